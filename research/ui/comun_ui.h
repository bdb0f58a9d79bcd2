#pragma once
// What the research commands share at the window boundary.
#include <optional>
#include <string>

#include "calc/estado.h"

// The file the user picks in the shared open dialog for a pattern ("*.nat"), the
// read-only box hidden, titled with the language file's [Pantalla] text of clave_titulo
// (what it asks for) and starting in `carpeta` ("": where the dialog stands); nothing when
// cancelled.
std::optional<std::string> elige_de_patron(const char* patron, const char* clave_titulo,
                                           const std::string& carpeta = {});

// The main window's chart options, as plugged in (the defaults without a main window).
OpcionesCarta opciones_carta_principal();

// Opens a file a run wrote in the text viewer, or says where it is.
void muestra_resultado(const std::string& ruta);
