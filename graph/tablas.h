#pragma once
// Reading a graph file into the window's display tables, and the scale steps.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "graph/estado.h"
#include "wave/periodo.h"   // kLapsoMaximo

// The scale values, smallest first: one step moves to the neighbour in this list.
inline constexpr const char* kEscalas[] = {"500", "1000", "2000", "3000", "5000",
                                           "7000", "10000", "20000", "40000"};

// The header line of a graph file split at ","; empty when the file cannot be read.
std::vector<std::string> cabecera_grafico_archivo(const std::string& ruta);

// Whether a line of a graph file is a step total (or a step without matches): 6 to 89
// characters. Detail lines are longer.
bool es_linea_total(std::string_view linea);

// The time record of a total line: year, month, day and hour as the line writes them,
// and the hundredths of the hour as minutes: "01-02-2009 07.50, ..." gives
// "2009,02,01,07:30". Characters beyond a short line come out empty.
std::string registro_tiempo(std::string_view linea);

// Reads the graph file: sets paso_grafico, lapso_grafico, the scale (see the scale
// rule of a set), the person name (first name, a blank, surname), adds the mean levels
// of its aspect file to media_pos and media_neg, and appends its totals to totales_pos
// and totales_neg. Returns its time records. A header whose step or span (fields 0 and
// 1) is not a number of days above 0 and up to kLapsoMaximo throws ErrorArchivo naming
// the file and line 1, before anything is set.
std::vector<std::string> Graf_tablas(DatosGraf& g, float& escala, std::string& nombre,
                                     const std::string& ruta);

// The numeric value of header field 2, the graph's scale.
float lee_escala(const std::string& ruta);

// The scale one step up (direccion 1) or down (any other value) the scale list; a text
// not in the list, or at its end, comes back unchanged. Blanks around it are ignored.
std::string escala_siguiente(std::string_view actual, int direccion);

// Replaces the scale field of the graph file by the next scale of the list, keeping
// every other byte; the file is replaced whole or not at all. Returns the new scale
// text, or nothing when the file could not be read or written.
std::optional<std::string> reescribe_escala(const std::string& ruta, int direccion);
