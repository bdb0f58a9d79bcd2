#pragma once
// The graph file of a wave run and its writer.
#include <string>
#include <string_view>
#include <vector>

// Time text of an hour of the day: a blank, two hour digits, the separator, two digits
// of hundredths (" 14.50"). An hour of 24 or more loses 24 in the caller's variable.
std::string hora_texto(double& hora, std::string_view separador);

// "[" whole hours "." hundredths "]" of a zone: 1 gives "[ 1.0]", -5.5 gives "[-6.50]".
std::string texto_zona(float zona);

// The lines of the last run's scratch text as the writer walks them: an empty entry in
// front, then one entry per line (empty ones included). They view onda().temporal.
std::vector<std::string_view> lee_temporal();

// The last index of the run of lines that share the start line's key (its text up to
// and including the first comma).
int agrupa_lineas(const std::vector<std::string_view>& lista, int inicio);

// Writes the graph file named by ruta_grafico from the scratch lines of the last run,
// then opens the graph window when prefer.ini [Predic] random is "0". False when the
// file cannot be written (the old one is then left whole).
bool escribe_grafico(double paso);

// The header line of the graph file for a run of the given step.
std::string cabecera_grafico(float paso);
