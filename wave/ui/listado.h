#pragma once
// The data listing: a graph file (.tgr, .tgx) or a research report (.inv) turned into a
// text a person reads, one line per scored aspect with its time, points, positions,
// aspect, orb and scores, and one per time step with its totals. Plain code; the name
// tables of the program (nucleo().nombres_signos) must be loaded.
#include <optional>
#include <string>
#include <string_view>

// The language texts of the listing: [Pantalla] nombrefile, para and Laborbe.
struct TextosListado {
    std::string nombrefile, para, laborbe;
};
TextosListado textos_listado();

// The listing's path: a graph file's or report's (.tgx, .tgr, .inv) with its last three
// characters replaced by "txt"; any other name keeps them and gets ".txt" after it, so that
// a listing takes the place neither of the file it lists nor of a file of another kind.
std::string ruta_listado(std::string_view ruta);
// A research report: the path, in capitals, contains ".INV".
bool es_informe(std::string_view ruta);

// The time text of a time key ("12-03-2017 14.50[ 1.0]" gives "12-03-2017 14:30"; hour
// "24" is written "00") and its zone text ("[ 1.0]", "" without brackets).
std::string texto_hora_listado(std::string_view clave);
std::string texto_zona_listado(std::string_view clave);

// The head lines of the listing for the input's first line, each without its line end.
std::string cabecera_listado(std::string_view primera, bool informe, const TextosListado& t);
// The listing line of one further input line (without line end); nothing for a line
// that gives none.
std::optional<std::string> linea_listado(std::string_view linea, bool informe, const TextosListado& t);

// The whole listing of an input text, CR LF line ends (tests and the fuzzer use it; the
// file writer below goes line by line through the same rules).
std::string listado(std::string_view contenido, bool informe, const TextosListado& t);

// Writes the listing of the file at ruta beside it (replacing an older one, whole or not
// at all). False, and nothing written, when the file does not exist or cannot be read,
// or the listing cannot be written.
bool Presenta_archivo(const std::string& ruta);
