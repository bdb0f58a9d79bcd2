#pragma once
// The families report. A families file holds harmonic families of aspect angles: section
// Fam<n> (n from 1), keys 1, 2, ... each "label,angle,width", the band of an entry
// reaching from angle - width to angle + width. The report widens or narrows every band by
// one percentage, lists the bands sorted by angle with those that overlap another marked
// "<<", sums each family's arc as a share of the circle, lists the scaled widths as orb
// lines of the natal aspect file ("angle=orb"), and, for a percentage other than 100,
// writes a copy of the file with the widths scaled.
//
// Plain code. The window side (the file choice, the percentage box, opening the report on
// the desktop) is techniques/ui.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/reloj.h"

// The report reads families 1 to 50 and at most keys 1 to 50 of each.
constexpr int kFamiliasInforme = 50;
constexpr int kClavesInforme = 50;

// One entry of a families file: key `clave` of section Fam<familia>.
struct EntradaFamilia {
    int familia = 0;
    int clave = 0;
    size_t linea = 0;        // its line in the file, from 1
    std::string etiqueta;    // field 0
    std::string angulo;      // field 1 as written, which the report copies
    double centro = 0;       // field 1, degrees, 0 to 360
    double ancho = 0;        // field 2, degrees, 0 to 180
};

// The entries of the families file at ruta in reading order: families 1 to 50, in each
// the keys from 1 up to the first missing or empty one (at most 50). Throws ErrorArchivo
// naming the file (and the line) when it cannot be read, holds no entry, or has an entry
// without a label, an angle from 0 to 360 and a width from 0 to 180.
std::vector<EntradaFamilia> lee_familias(const std::string& ruta);

// The percentage of an answer to the percentage box: its leading number rounded (halves
// to the even neighbour) without its sign; 0 or no number gives 100; above 200 gives 200.
int16_t porcentaje_familias(std::string_view respuesta);

// The band of an entry at percentage p: half-width x = p * width / 100 and the ends
// centre - x and centre + x reduced to [0, 360), in single precision as the report
// prints them.
struct Banda {
    float x = 0, lo = 0, hi = 0;
};
Banda banda(const EntradaFamilia& e, int16_t p);

// "<<" when the band of entries[propia] overlaps the band of any other entry at
// percentage p, else "". Bands are arcs of the circle: one across 0 degrees and one that
// holds another wholly count as overlapping too, within one family as well; only a
// family's entries at 0 and at 360 degrees, the two halves of one band, do not mark each
// other.
std::string marca_solape(const std::vector<EntradaFamilia>& entradas, size_t propia, int16_t p);

// The lines of a text (the empty lines at its end left out) sorted by the leading number
// of their third comma-separated field, read in single precision; lines of equal keys
// keep their order. Each line ends with CR LF and one more CR LF ends the text.
std::string ordena_por_campo(std::string_view texto);

// The report of the entries read from the file at ruta at percentage p (CR LF lines):
// the entry lines sorted by angle, two empty lines; the file and percentage, one line per
// family with its arc and its share of the circle, the totals, one empty line; the orb
// lines in reading order, two empty lines. A family's arc is p / 100 times the sum of its
// bands' own arcs: twice the width of each entry, once for an entry at 0 or 360 degrees
// (the half of the conjunction's band on that side of the circle).
std::string informe_familias(const std::vector<EntradaFamilia>& entradas, int16_t p, const std::string& ruta);

// The families file's text with the lines of the entries read from it rewritten as
// "key=label,angle,scaled width" (further fields dropped); every other line, sections,
// groups and comments included, as it stands. CR LF line ends.
std::string copia_escalada(std::string_view original, const std::vector<EntradaFamilia>& entradas, int16_t p);

// The report beside the families file: its path without the file name's extension
// (quita_extension), "_", year, month, day, hour and minute joined by "_", ".txt".
std::string nombre_informe_familias(std::string_view ruta, const MomentoLocal& ahora);
// The scaled copy beside it: its name without extension, "_", p, ".ini".
std::string nombre_copia_familias(std::string_view ruta, int16_t p);

// The whole report without windows: reads the families file, writes the report and, when
// p is not 100, the scaled copy beside it (each whole or not at all). Throws ErrorArchivo
// before writing anything when the file cannot be used, or when a file cannot be written.
struct InformeEscrito {
    std::string informe;
    std::string copia;   // "" when p is 100
};
InformeEscrito escribe_informe_familias(const std::string& ruta, int16_t p, const MomentoLocal& ahora);
