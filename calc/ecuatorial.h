#pragma once
// The angles of a chart and the passage from ecliptic to equatorial coordinates.
// All write the slot carta_actual of the position tables.
#include "calc/estado.h"

// MC, Ascendant and East Point (degrees) for a right ascension of the meridian (radians),
// an obliquity (degrees) and a latitude (degrees). The Ascendant is the eastern crossing of
// the ecliptic and the horizon at every latitude, beyond the polar circles too.
struct AngulosCarta {
    double mc, ascendente, punto_este;
};
AngulosCarta angulos_de_ramc(double ramc, double oblicuidad, double latitud);

// Computes points 12 (Ascendant), 15 (IC), 18 (Descendant), 21 (MC) and 24 (East Point)
// of the slot with their right ascensions and declinations, for universal time hora
// (hours) at longitud (degrees, positive west) and latitud (degrees). Returns the RAMC
// (radians) in ramc and the mean obliquity (degrees) in oblicuidad. siglos_1900 must
// hold the instant of the chart.
void angulos_carta(EstadoCalculo& c, const OpcionesCarta& o, double hora, double longitud, double latitud, double& ramc, double& oblicuidad);

// Point 25, the Vertex, with its right ascension and declination: the western crossing of
// the ecliptic and the prime vertical, at every latitude (on the equator the western
// equinox).
void calcula_vertex(EstadoCalculo& c, double latitud, double ramc, double oblicuidad);

// Right ascension in [0, 360) and declination in [-90, 90] of an ecliptic position.
void ecliptica_a_ecuatorial(double longitud, double latitud, double& ascension, double& declinacion,
                            double oblicuidad);

// The same for n positions (latitud null: all at latitude 0), computed stage by stage
// over all of them so the independent computations overlap; each result is exactly the
// one ecliptica_a_ecuatorial gives.
void ecliptica_a_ecuatorial_varios(int n, const double* longitud, const double* latitud, double* ascension,
                                   double* declinacion, double oblicuidad);
