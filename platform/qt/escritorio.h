#pragma once
// Opening an address (a web page or a file) with the desktop's own program for it.
#include <functional>
#include <string>

// Hands the address to the desktop (a web page opens in the user's browser); true when
// the desktop took it. Tests replace the opener with fija_abridor.
bool abre_con_escritorio(const std::string& direccion);
// An empty function restores the desktop's opener.
void fija_abridor(std::function<bool(const std::string&)> abridor);
