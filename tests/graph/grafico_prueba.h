#pragma once
// Graph files made by hand for the graph tests, and readers of what a recording lienzo
// logged.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/lienzo_registro.h"
#include "tests/common/carpeta_prueba.h"

// The header line of a transits-to-natal graph.
std::string cabecera_prueba(double paso_dias, double lapso_dias, const std::string& escala,
                            const std::string& nombre = "Ana", const std::string& apellido = "Ruiz",
                            const std::string& aspectos = "Aspect_Files\\x.aps");

// A total line as the writer writes it with the factor switch off:
// "DD-MM-YYYY HH.hh, + P, - N, +pp.pp%, -nn.nn%".
std::string linea_total(const std::string& fecha, double hora, float positivo, float negativo);

// A detail line of 23 fields for the same step (longer than any total line).
std::string linea_detalle(const std::string& fecha, double hora);

// The body of a graph: steps from the start moment at the step in days, each a
// detail line, its total line and an empty line; totales(k) gives step k's totals.
std::string pasos_prueba(int anio, int mes, int dia, double hora, double paso_dias, int pasos,
                         const std::function<std::pair<float, float>(int)>& totales);

// A set of two graphs of different periods, lengths and aspect files in the folder: a.tgr
// (20 daily steps from 1 March 2026, Aspect_Files\x.aps, comment "first") and b.tgr (15
// from 8 March, Aspect_Files\y.aps, comment "second"); their two paths. x.aps is the
// caller's.
std::pair<std::string, std::string> conjunto_de_dos_prueba(const CarpetaPrueba& carpeta);

// The date text and the hour of step k of such a graph.
std::pair<std::string, double> momento_prueba(int anio, int mes, int dia, double hora, double paso_dias, int k);

// What a recording lienzo logged.
struct Circulo { double x, y, r; unsigned long color; };
struct Trazo { double x1, y1, x2, y2; unsigned long color; };
std::vector<Circulo> circulos(const LienzoRegistro& l);
std::vector<Trazo> trazos(const LienzoRegistro& l);            // lines with an explicit colour
std::vector<std::string> impresos(const LienzoRegistro& l);    // texts of Print

// The box (twips) of each text Print wrote, from the positions and font sizes logged
// before it and the recording's fixed metrics (a line 24 x size high).
struct CajaTexto {
    double x, y, ancho, alto;
    std::string texto;
    // Whether the letters of the two texts would meet: the boxes overlap across, and the
    // bands of their letters (capitals and figures: from 0.19 to 0.9 of the font's size
    // below the line's top, as Arial has them) overlap down the page.
    bool toca(const CajaTexto& o) const {
        const double a = alto / 24 * 20, b = o.alto / 24 * 20;   // the font sizes, twips
        return x < o.x + o.ancho && o.x < x + ancho && y + 0.19 * a < o.y + 0.9 * b && o.y + 0.19 * b < y + 0.9 * a;
    }
};
std::vector<CajaTexto> cajas_impresas(const LienzoRegistro& l);
