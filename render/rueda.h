#pragma once
// The chart wheel: zodiac ring with degree ticks and sign glyphs, the bodies spread so
// their glyphs do not overlap, retrograde marks, pointer ticks to each body's exact place,
// the house cusps with labels by house system and chart kind, arrows and circles at the
// angles, the zenith distances of MC and IC, and the natal aspect lines in the middle.
//
// Geometry: s = 0.9 x the smaller of ScaleWidth and ScaleHeight, f = the smaller of Width
// and Height (font base), q = mod360(630 - Ascendant of slot carta_actual). Longitude L is
// drawn at screen angle L + q, the point at radius r lying at (cx + r sin a, cy + r cos a),
// so the Ascendant is on the left and the MC near the top.
#include <array>
#include <cstdint>
#include <string>

#include "calc/estado.h"
#include "platform/lienzo.h"

using TablaPosiciones = std::array<std::array<double, 37>, 2>;

// The chart c on the lienzo, centred near (cx, cy): on any lienzo but the printer it
// refreshes and clears it, writes the header at (120, 1), its lines kept short of the
// wheel, and moves the centre to 0.93 cx; with recalcula the chart of reg_natal is
// computed into c first (calcula_carta_persona). On the main window's lienzo
// (dibujo().lienzo_tv) the wheel and the two longitude columns stand as
// disposicion_principal places them, and the element block is added (when prefer.ini
// [Uso] Vreparto is "1"). Afterwards c is the
// chart the wheel was drawn from, its planetas_carta the displayed (spread) longitudes.
void dibuja_carta(EstadoCalculo& c, const OpcionesCarta& o, bool recalcula, float cx, float cy, lienzo& l);

// How far the wheel's outer circle lies from its centre, for the side of the square its
// proportions come from (the smaller of ScaleWidth and ScaleHeight).
double radio_rueda(double lado);

// The main window's layout on its canvas l: the two longitude columns (at the places
// columna_longitud takes, the bodies' one kept clear of the strip dibujo().franja_tv
// that the button bar covers at the right) and the wheel, at 0.93 of the half width and
// as large as the smaller side allows where that leaves it clear of the columns, else as
// large as the room between them allows, centred there. The drawing and the mouse-over
// read the wheel's place from here.
struct DisposicionPrincipal {
    float rueda_x = 0, rueda_y = 0;   // the wheel's centre, twips
    double lado = 0;                  // the side its proportions come from, twips
    float casas_x = 0, cuerpos_x = 0, columnas_y = 0, tamano = 0;
};
DisposicionPrincipal disposicion_principal(const lienzo& l);

// The wheel of slot carta_actual (of c) of posiciones, centred at (cx, cy); c's
// planetas_carta get the displayed places, its daily motions give the retrograde marks.
// Leaves the lienzo in Arial 8.25, not bold, ForeColor color_forma, DrawWidth 1. Houses
// (cusps, labels, arrows, aspects to cusps) are drawn only with harmonic 1, a house system
// and no heliocentric kind.
void dibuja_rueda(EstadoCalculo& c, const OpcionesCarta& o, float cx, float cy, const TablaPosiciones& posiciones,
                  lienzo& l);

// The frame circles and degree ticks of the wheel in color_forma (black when negro), the
// ticks turned by the chart's Ascendant; while dibujo().modo_zenith it draws the zenith
// chart's frame with its rings and S, E, N, W.
void marco_rueda(bool negro, double ascendente, float cx, float cy, lienzo& l);

// Spreads the displayed longitudes P (bodies 1 to 11; in the heliocentric kind bodies 2 and
// 3 take no part) so that no two lie closer than 6 degrees: each close pair is pushed apart
// to 6.1 degrees, pass after pass until nothing moves, measuring across 0 Aries on the
// circle; then the bodies are put back in the order of their true longitudes. A displayed
// longitude stays within a few degrees of its true one and may fall below 0 or above 360.
// Always ends; non-finite values are left as they are.
void separa_cuerpos(std::array<double, 12>& P, const std::array<double, 12>& longitudes, bool helio);

// The 24-character cusp label text (characters 2h-1 and 2h label cusp h) for the marked
// house system and the chart kind.
std::string etiquetas_cuspides(const OpcionesCarta& o);

// Whether the wheel shows houses: harmonic not above 1, a house system other than "no
// houses" marked, and not the heliocentric kind.
bool casas_visibles(const OpcionesCarta& o);
