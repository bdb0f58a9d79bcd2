#pragma once
// The legend page of a set of graphs: for every graph its aspect file, person, time step,
// (for a transits-among-themselves graph) place and house system, and the two mean levels
// in the colours of its curves. Drawn on any lienzo; the graph window puts it in the
// shared result window.
#include <string>
#include <vector>

#include "platform/lienzo.h"

// The page's size in twips for a set (lista_rutas: element 0 the marker): n x 1300 + 700
// high for a set whose last index is n, and 1.5 times the widest aspect-file name plus
// 150 wide, at least 3500. The widths are measured in the lienzo's current font.
struct TamanoLeyenda {
    double ancho = 0, alto = 0;
};
TamanoLeyenda tamano_leyenda(const std::vector<std::string>& lista_rutas, const lienzo& l);

// The step line's value: a step under a day in hours (a Single, written with the
// platform's number text; a text holding ".9" is rounded to the whole hour), else the
// header's field as stored; with the unit the language file gives for each.
std::string texto_paso_leyenda(const std::string& campo_paso);

// Draws the blocks of the set from the top of the lienzo (y from 50, 200 twips a line,
// x = 150, Arial 8). A graph file that cannot be read, or whose header is too short, is
// named with the language file's "file does not exist" text and the page goes on.
// Leaves the lienzo's foreground colour as it was.
void dibuja_leyenda(const std::vector<std::string>& lista_rutas, lienzo& l);
