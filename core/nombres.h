#pragma once
#include <string>
// The name tables of signs, months and chart points, from the language file.

// Fills nombres_puntos, nombres_signos, abrev_signos and nombres_meses of nucleo().
void carga_tablas_nombres();

// The display name of house system 1 to 22 (language [Casas], "&" removed); "" otherwise.
std::string nombre_casas(int codigo);
