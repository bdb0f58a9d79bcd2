#pragma once
// Mercury to Neptune (planets 1 to 7, chart points 4 to 10) from their mean orbital
// elements, perturbation series and Kepler's equation, corrected for light time.
#include "calc/estado.h"

// Fills records 0 to 6 of elementos_orbitales for siglos_1900.
void elementos_planetas(EstadoCalculo& c);

// Reduces the mean longitude of record i - 1 (i = 1 to 8) into [0, 360]: a positive
// multiple of 360 becomes 0, a negative one 360.
void normaliza_longitud_media(EstadoCalculo& c, int i);

// Geocentric ecliptic longitude of planet i (1 to 7), degrees in [0, 360]; leaves the
// geocentric latitude in latitud_astro and the heliocentric longitude in
// longitud_heliocentrica and longitudes_helio(i + 3). Needs elementos_planetas and the
// Sun (sol or sol_aparente) of the same clocks. No nutation is added.
double posicion_planeta(EstadoCalculo& c, int i);

// Planets 1 to 7 at once, each exactly as posicion_planeta gives it, with their Kepler
// iterations stepped together: geocentric longitude, latitude and heliocentric
// longitude (degrees) in element i. Leaves the shared values as calling posicion_planeta
// for 1 to 7 in turn does. With planetas, only the planets i whose bit (1 << i) is set
// are computed (each still exactly so); the other elements are left as they were.
constexpr unsigned kTodosLosPlanetas = 0xFE;   // bits 1 to 7
void posiciones_planetas(EstadoCalculo& c, double (&longitud)[8], double (&latitud)[8], double (&heliocentrica)[8],
                         unsigned planetas = kTodosLosPlanetas);

// Geocentric latitude (degrees) of a planet at heliocentric distance r, latitude cosine
// cos_beta and sine s (before its latitude perturbation), geocentric longitude lambda and
// heliocentric longitude l (radians), with the Earth at distance R and delta = l minus
// the Earth's heliocentric longitude.
double latitud_geocentrica(double r, double cos_beta, double s, double lambda, double l, double R, double delta);
