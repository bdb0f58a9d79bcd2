#pragma once
// Opening an address (a web page or a file) with the desktop's own program for it: the
// desktop's opener, xdg-open, is given the address.
#include <functional>
#include <string>

// Hands the address to the desktop's opener and waits for its answer, a few seconds at
// most (the windows keep painting meanwhile): true when the opener took it (it ended
// well, or it is still running, showing the file itself), false when it failed (no
// program for that kind of file, no opener at all). Tests replace the whole hand-over
// with fija_abridor, or only the program run as the opener with fija_orden_abridor.
bool abre_con_escritorio(const std::string& direccion);
// An empty function restores the desktop's opener.
void fija_abridor(std::function<bool(const std::string&)> abridor);
// The program run as the opener in place of xdg-open, and how long its answer is awaited
// (milliseconds); an empty program restores xdg-open and the usual wait.
void fija_orden_abridor(const std::string& programa, int espera_ms = 0);
