#pragma once
// The house-system name as the main window and the chart header take it: besides the
// name (nombre_casas of core/nombres.h) it keeps which system is in force.
#include <cstdint>
#include <string>

#include "calc/estado.h"

// The language file's [Casas] name of system 1 to 22 with every "&" removed; "" for
// any other code. Also sets casas_cuadrantes (codes 1 to 22 only) and, unless the
// prime-vertical, right-ascension or heliocentric kind of the options is on, sistema_actual.
std::string nombre_sistema(int16_t codigo, const OpcionesCarta& o);

// Whether the system in force (sistema_actual) is one of the "0 Aries" systems 16 to 19,
// 21 and 22.
bool es_sistema_cero();
