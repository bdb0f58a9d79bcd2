#pragma once
// The legend page of a set of graphs: for every graph its aspect file, person, time step,
// (for a transits-among-themselves graph) place and house system, and the two mean levels
// in the colours of its curves. Drawn on any lienzo; the graph window puts it in the
// shared result window, with the window's help button in its top right corner.
#include <optional>
#include <string>
#include <vector>

#include "platform/lienzo.h"

// One text of the page: its top-left corner (twips), its colour (none: the page's own) and
// its width and height as measured.
struct TextoLeyenda {
    double x = 0, y = 0;
    std::optional<Color> color;
    std::string texto;
    double ancho = 0, alto = 0;
};

struct PaginaLeyenda {
    std::vector<TextoLeyenda> textos;
    double ancho = 0, alto = 0;          // the page's size, twips
    double boton_x = 0, boton_y = 0;     // where the help button goes, its top-left corner
};

// The page of a set (lista_rutas: element 0 the marker), measured on l in Arial 8 (l's font
// is put back). Blocks of lines 200 twips apart from y = 50, at x = 150; a graph file that
// cannot be read, or whose header is too short, is named with the language file's "file
// does not exist" text and the page goes on. The page is n x 1300 + 700 high for a set
// whose last index is n, and 1.5 times the widest aspect-file name plus 150 wide, at least
// 3500; larger where its texts need it, so that every text keeps 150 twips from the right
// and bottom edges and none comes near the help button (ancho_boton x alto_boton, twips) in
// the top right corner. The negative mean level starts after the positive one ends.
PaginaLeyenda compone_leyenda(const std::vector<std::string>& lista_rutas, lienzo& l, double ancho_boton = 0,
                              double alto_boton = 0);

// The step line's value: a step under a day in hours (a Single, written with the
// platform's number text; a text holding ".9" is rounded to the whole hour), else the
// header's field as stored; with the unit the language file gives for each.
std::string texto_paso_leyenda(const std::string& campo_paso);

// Writes the page's texts on l (Arial 8). Leaves the lienzo's foreground colour as it was.
void dibuja_leyenda(const PaginaLeyenda& pagina, lienzo& l);
