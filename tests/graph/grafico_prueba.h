#pragma once
// Graph files made by hand for the graph tests, and readers of what a recording lienzo
// logged.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/lienzo_registro.h"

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

// The date text and the hour of step k of such a graph.
std::pair<std::string, double> momento_prueba(int anio, int mes, int dia, double hora, double paso_dias, int k);

// What a recording lienzo logged.
struct Circulo { double x, y, r; unsigned long color; };
struct Trazo { double x1, y1, x2, y2; unsigned long color; };
std::vector<Circulo> circulos(const LienzoRegistro& l);
std::vector<Trazo> trazos(const LienzoRegistro& l);            // lines with an explicit colour
std::vector<std::string> impresos(const LienzoRegistro& l);    // texts of Print
