#pragma once
// The Moon and its true node for the clocks already set.
#include "calc/estado.h"

// The Moon's geocentric ecliptic longitude in degrees, [0, 360]; leaves its ecliptic
// latitude in latitud_astro. Reads siglos_1900 and dias_1900.
double luna(EstadoCalculo& c);

// Longitude of the true ascending node, degrees in [0, 360). Reads siglos_1900.
double nodo_verdadero(EstadoCalculo& c);
