#pragma once
// The data listing commands: writing and opening the listing of a data file, and the
// graph window's listing of one graph of its set (the main window's command, which lists
// a file chosen in the dialog, is with the other wave commands).
#include <string>
#include <vector>

// Opens the listing of ruta (its path ending in "txt") with the desktop's text viewer;
// where the desktop has none, says in a message box where the listing is.
void lista_grafico(const std::string& ruta);

// Writes the listing of a data file and opens it. A file that is not there is named in a
// message instead, and so is a listing that cannot be written.
void muestra_listado(const std::string& ruta);

// The graph window's data command on its set of graphs (element 0 the list marker,
// graphs from 1): the graph, asked for by number when the set holds more than one; its
// full listing (the .tgx beside it, which only advanced-mode runs write) listed.
void datos_grafico(const std::vector<std::string>& lista_rutas);
