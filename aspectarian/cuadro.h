#pragma once
// The aspect grid on a lienzo (the aspectarian window or the printer): 22 columns and 22
// rows of cells w by h twips from the origin (x0, y0), the point glyphs and labels along
// the top row and the left column, the aspect of a pair in its cell, the titles of the
// chart mode, and text written downwards. Point j owns column j + 1 (centre x0 + 1.5w +
// j w), point i row i (centre y0 + h/2 + i h); the strip left of the grid carries the
// row title and the line above it the column title.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "aspectarian/puntos.h"
#include "platform/lienzo.h"

// The cell size: 425 by 425 twips on the printer, 550 by 425 on any other lienzo.
struct MedidasCuadro {
    double w = 550, h = 425;
};
MedidasCuadro medidas_cuadro(const lienzo& l);

// The colours the grid is drawn in: the window's text colour (lines, labels and titles;
// black on the printer) and the glyph colours of the bodies 1 to 11 (element p - 1).
struct ColoresCuadro {
    Color texto = 0;
    std::array<Color, 11> planetas{};
};

// The empty grid with its labels: glyphs of the bodies in their colours, the two-letter
// codes of points 12 to 21 in the text colour.
void dibuja_cuadro(float x0, float y0, const ColoresCuadro& colores, lienzo& l);

// An aspect in the cell of its pair (row i, column j): the harmonic number of the aspect's
// name at the cell's centre, or the declination mark towards its lower right corner, each
// in the aspect's colour.
void dibuja_celda(const AspectoHallado& a, float x0, float y0, lienzo& l);

// Writes the text downwards one character at a time, each centred at (x, y0 + 200 k),
// k = 1, 2 ...
void cadena_vertical(lienzo& l, float x, float y0, float w, std::string_view texto);

// The titles of a mode after its pairs: the column title centred at (x0 + a w, y0 - h/2),
// a = 2 for the moment and 3 otherwise; the row title, when there is one, downwards at
// x0 + 0.6 w. Black on the printer, else the text colour.
void dibuja_titulos(int16_t modo, std::string_view columna, std::string_view fila, float x0, float y0,
                    Color color_texto, lienzo& l);

// A mode's aspects: its pairs visited with the tests (recorre_pares), each aspect drawn
// in its cell. The grid itself is drawn first by the caller.
void dibuja_aspectos(ContextoAspectos& x, const TablasAspectario& t, int16_t modo, float x0, float y0, lienzo& l);
