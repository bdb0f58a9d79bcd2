#pragma once
// Pluto from a fixed Keplerian orbit with two empirical corrections of its longitude.
#include "calc/estado.h"

// Geocentric ecliptic longitude, degrees in [0, 360); leaves the latitude in
// latitud_astro and the heliocentric longitude in longitudes_helio(11). Reads dias_1900
// and dia_juliano.
double pluton(EstadoCalculo& c);

// The date-dependent drift added to Pluto's longitude, degrees, for a Julian day.
double deriva_pluton(double dia_juliano);
