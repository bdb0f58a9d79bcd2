#pragma once
// The reference the wave is measured against: the bodies and houses of a loop of steps
// computed with the distribution's high-precision ephemeris library, reading its
// ephemeris files. Built only when the library and its files are on the machine
// (VK_REFERENCIA_EFEMERIDES); the program itself never links it.

// What one reference loop did.
struct RecorridoReferencia {
    bool bien = false;      // every body of every step came from the ephemeris files
    double suma = 0;        // of everything computed, so no step can be left out
};

// Steps `pasos` moments `paso_dias` apart from the Julian day (universal time)
// `juliano_inicio`: at each, the Sun, the Moon, the planets, Pluto and the true node
// (longitude, latitude and declination) and the house cusps and angles (Placidus) at
// longitud_este and latitud (degrees).
RecorridoReferencia recorre_referencia(double juliano_inicio, long pasos, double paso_dias, double longitud_este,
                                       double latitud);
