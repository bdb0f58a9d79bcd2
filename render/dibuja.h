#pragma once
// Text and glyph primitives on which every text of the charts, tables and graphs rests.
// All draw on the lienzo given last; coordinates are twips, sizes points.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/lienzo.h"

// The astrology font's face. Its characters: sign n is code 48 + n ("1" to "<");
// Sun "A", node "T", Moon to Neptune "B" to "I", Pluto "X", point 14 (the Earth in
// place of the Sun in heliocentric charts) "W"; every other point code 0.
inline constexpr const char* kCaraAstro = "Voduzarezo";
char caracter_punto(int punto);
char caracter_signo(int signo);

// Writes text at (x, y) in that face and size: centred on (x, y) when centrar, else
// with its top-left corner there. Afterwards the lienzo has its former face and size.
// A step that fails (a face the lienzo refuses) sets the face "arial" and the next
// step runs; only reading the former face and size may throw. Bold and colour are
// the lienzo's as they stand.
void escribe(float x, float y, std::string_view cara, float tamano, std::string_view texto,
             bool centrar, lienzo& l);

// Width and height of a text in that face and size, measured as escribe writes it; the
// lienzo keeps its face and size.
struct MedidaTexto {
    double ancho = 0, alto = 0;
};
MedidaTexto mide_texto(std::string_view cara, float tamano, std::string_view texto, lienzo& l);

// The text as it fits in `ancho` twips in the lienzo's current font: whole when it fits,
// else cut short and ended with "..." (just "..." when nothing else fits).
std::string corta_a_ancho(std::string_view texto, double ancho, const lienzo& l);

// Puts the current position at (x, y), or, when centrar, at (x - TextWidth/2,
// y - TextHeight/2) in the lienzo's current font.
void situa_texto(float x, float y, bool centrar, std::string_view texto, lienzo& l);

// Prints the text at the current position; the position moves to the next line.
void imprime_texto(std::string_view texto, lienzo& l);

// The coloured frame inside the edges of the drawing area: with w = ScaleWidth - 30 and
// h = ScaleHeight - 30, a 5-pixel box from (15, 15) to (w, h) in palette colour 11, then
// 1-pixel lines (w,15)-(w,h)-(15,h) in colour 9 and on to (15,15)-(w,15) in colour 2.
// Leaves DrawWidth 1 and the current position at (w, 15). Tiny areas give crossed lines.
void marco(lienzo& l);
// How far in from the bottom and right edges the frame reaches, twips: its 5-pixel line
// centred 30 twips in.
constexpr double kBordeMarco = 30 + 5 * 15 / 2.0;

// The glyph of a chart point (1 Sun ... 11 Pluto, 14 Earth) centred at (x, y).
void escribe_glifo(float x, float y, float tamano, int16_t punto, lienzo& l);
// The glyph of sign 1 to 12 centred at (x, y).
void escribe_glifo_signo(float x, float y, float tamano, int16_t signo, lienzo& l);

// A zodiac position along a row, each text centred: the degrees at x + 0.4 step in
// Arial, the sign glyph at x + step in the astrology font at 1.3 x size in the sign's
// colour, the minutes at x + 1.6 step in Arial in color_forma, the suffix at
// x + 2 step in Arial at 0.7 x size. Leaves ForeColor at color_forma.
void escribe_posicion(float x, float y, float tamano, double longitud, std::string_view sufijo,
                      float paso, lienzo& l);

// Splits an angle in degrees into sign 1 to 12 and two-digit degree and minute texts:
// 29.999 gives 1, "30", "00" (the carry does not move the sign); 360.2 gives 1, "00", "12".
// Throws std::overflow_error beyond the 16-bit range.
void parte_longitud(double longitud, int16_t& signo, std::string& grados, std::string& minutos);
// The same split of a position rounded to the whole minute first, so that the texts never
// read 60 minutes or 30 degrees: the carry moves into the degrees and on into the next
// sign (59.99999 gives 3, "00", "00"; 359.99999 gives 1, "00", "00"). Any finite angle.
void parte_longitud_minuto(double longitud, int16_t& signo, std::string& grados, std::string& minutos);
