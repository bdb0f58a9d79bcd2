#pragma once
// The Sun and the nutation for the instant in siglos_1900.
#include "calc/estado.h"

// The Sun's true geometric longitude and radius vector (longitud_verdadera_sol,
// distancia_sol), with the perturbations by Venus, Jupiter and the Moon.
void posicion_sol(EstadoCalculo& c);

// Kepler's equation for anomalia_media and excentricidad_orbita: leaves
// anomalia_excentrica and anomalia_verdadera (radians).
void kepler(EstadoCalculo& c);

// Kepler's equation by Newton's method to a residual below 1e-6, and the true anomaly.
struct SolucionKepler {
    double reducida;     // the mean anomaly brought into [0, 2 pi)
    double excentrica;   // eccentric anomaly
    double verdadera;    // true anomaly, (-pi, pi)
    double residuo;      // last residual
};
// n equations at once, stepped together so their iterations overlap; each one goes
// through exactly the steps it would take alone.
void soluciones_kepler(const double* anomalia_media, const double* excentricidad, SolucionKepler* sol, int n);

// posicion_sol, then keeps what the planets read: anomalia_media_sol, radio_vector_sol,
// longitud_tierra. Returns the true longitude, radians in [0, 2 pi].
double sol(EstadoCalculo& c);

// Nutation in longitude (returned, degrees) and in obliquity (nutacion_oblicuidad).
double nutacion(EstadoCalculo& c);

// Apparent longitude of the Sun in degrees, not reduced (it may fall a hair below 0 or
// above 360); sets longitudes_helio(1), the Earth seen from the Sun.
double sol_aparente(EstadoCalculo& c);
