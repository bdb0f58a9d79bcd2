#pragma once
// The name tables of signs, months and chart points, from the language file, and the
// house system of the settings.
#include <cstdint>
#include <string>

// Fills nombres_puntos, nombres_signos, abrev_signos and nombres_meses of nucleo().
void carga_tablas_nombres();

// The display name of house system 1 to 22 (language [Casas], "&" removed); "" otherwise.
std::string nombre_casas(int codigo);

// The house-system code in prefer.ini [Casas] sistema; 0 when absent, not a whole number
// or beyond the 16-bit range.
int16_t codigo_sistema_prefer();
