#pragma once
// Display names of the house systems, shared by the main window, the chart header and
// the graph-file writer.
#include <cstdint>
#include <string>

// The language file's [Casas] name of system 1 to 22 with every "&" removed; "" for
// any other code. Also sets casas_cuadrantes (codes 1 to 22 only) and, unless the
// prime-vertical, right-ascension or heliocentric kind is on, sistema_actual.
std::string nombre_sistema(int16_t codigo);

// The [Casas] key of system 1 to 22 ("Campanus" ... "MeridianasCero"); "" otherwise.
std::string clave_sistema(int codigo);
