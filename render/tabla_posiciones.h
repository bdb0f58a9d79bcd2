#pragma once
// The positions table: two framed boxes listing, for the current chart, the longitude,
// daily motion, latitude, right ascension, declination and heliocentric longitude of the
// bodies (rows Sun, Moon, Mercury ... Pluto), and the longitude, right ascension and
// declination of cusps 1 to 6 and of AS, MC, EZ (Ascendant + 270), EP and VX. Its columns
// also serve the main window, which draws two longitude columns beside the wheel.
//
// Layout unit u = Width / 1200; rows are 37 u apart, row 0 holding the titles ([Datos
// Natales] Longitud, Avance, Latitud, ARecta, Declina, Helioc). Every text is centred, in
// Arial at size u. Values are read from slot 0.
//
// The cusp columns compute the chart of reg_natal again (calcula_carta_persona) into the
// chart they are given while they draw; afterwards it holds the last of those
// calculations. Give them a copy of a chart that must stay as it was.
#include <cstdint>
#include <string>

#include "calc/estado.h"
#include "platform/lienzo.h"

// The whole table with its top-left reference at (x, y); x is left at the running x of
// the last column.
void tabla_posiciones(EstadoCalculo& c, const OpcionesCarta& o, float& x, float& y, lienzo& l);

// Part 1: the bodies' longitudes, each row the body's glyph in its colour and its position
// with "R" when it moves backward (x is scaled by 0.97, 1.15 on the printer, in place);
// on a lienzo that is not the printer, outside the heliocentric kind, also the node and the
// Part of Fortune ("PF"). In the heliocentric kind the Earth's glyph stands first and the
// Moon and the node are left out. Part 5: the right ascensions of the cusp rows. Any other
// part: the longitudes of the cusp rows with labels "01" ... "06", AS, MC, EZ, EP, VX
// (no VX on the printer). Rows are 37 x tamano apart; glyphs and labels stand
// 50 x tamano x 0.35 (0.7 on the printer) left of x.
void columna_longitud(EstadoCalculo& c, const OpcionesCarta& o, int16_t parte, float& x, float& y, float& tamano,
                      lienzo& l);

// Kind 1 declinations, 2 latitudes, 3 daily motions of the bodies; 4 or more declinations
// of the cusp rows. Each value reads " +12°05 '" (the cusp rows 1 to 6 without the blank
// before the apostrophe), with the whole degrees however many.
void columna_grados(EstadoCalculo& c, const OpcionesCarta& o, int16_t tipo, float x, float y, lienzo& l);

// The bodies' right ascensions, drawn as zodiac positions.
void columna_ascension(const EstadoCalculo& c, float x, float y, lienzo& l);

// The bodies' heliocentric longitudes.
void columna_helio(const EstadoCalculo& c, float x, float y, lienzo& l);

// " 15 º  Aries 30' ": degrees, the ordinal sign, the sign's name, the minutes.
std::string texto_longitud(double longitud);

// A degree-and-minute text from a decimal number text: "12.5" gives "+12°30'", "-3.25"
// gives "-3°15'", "123.45" gives "+123°27'", "5" gives "+5° 0'". The decimals are taken as
// hundredths and turned into minutes cut, not rounded. The argument is trimmed in place.
std::string formato_numero(std::string& texto);
