#pragma once
// The positions pass: bodies, derived points, houses, chart kinds and harmonic for one
// chart slot. The chart angles and Vertex of the same instant and slot must be in the
// table first (angulos_carta, calcula_vertex).
#include <bitset>
#include <cstdint>

#include "calc/estado.h"

// Full pass for a date and universal time (hours): the ephemeris for the next day and for
// the day itself (daily speeds), Part of Fortune, South node, the points 90 degrees from
// the Ascendant, houses, equatorial coordinates, chart kind and harmonic.
// latitud and oblicuidad in degrees, ramc in radians.
void posiciones_fecha(EstadoCalculo& c, const OpcionesCarta& o, double anio, double mes, double dia, double hora,
                      double latitud, double ramc, double oblicuidad, int16_t carta);

// One pass for the instant already in the clocks: bodies and houses only, then the
// declinations of the cusps. The wave engine calls it at every step.
void posiciones_momento(EstadoCalculo& c, const OpcionesCarta& o, double latitud, double ramc, double oblicuidad,
                        int16_t carta);

// posiciones_momento for a caller that reads only the points of `puntos` (bit q for
// point q): each of them gets exactly what the whole pass gives it, the bodies outside
// the set are not computed and keep what they had. When a cusp is asked for, or the house
// system turns the bodies, the whole pass runs.
void posiciones_momento_puntos(EstadoCalculo& c, const OpcionesCarta& o, double latitud, double ramc,
                               double oblicuidad, int16_t carta, const std::bitset<kPuntos>& puntos);

// The one-day motion from two longitudes, brought into [-180, 180].
double movimiento_en_un_dia(double despues, double antes);

// Part of Fortune, Ascendant + Moon - Sun, brought once into range.
double parte_de_fortuna(double ascendente, double luna, double sol);
