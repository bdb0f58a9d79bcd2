#pragma once
// The graph window's two small files: the list of a set of graphs (.tgm) and the one-line
// comment of a graph (.tcm). Plain rules and file work, no windows.
#include <optional>
#include <string>
#include <vector>

// A list file as the window reads it back.
struct ListaLeida {
    std::vector<std::string> rutas;      // element 0 empty (the marker), then one path a line
    std::vector<std::string> faltan;     // paths of the list whose graph file is gone
    std::string error;                   // why the file cannot be used; "" when it can
};

// Largest list and comment file read, bytes, and longest path of a list.
inline constexpr std::size_t kMaxListaGraficos = 256 * 1024;
inline constexpr std::size_t kMaxComentario = 4096;
inline constexpr std::size_t kMaxRuta = 4096;

// Reads a list file: its first line (the marker) is skipped, every other line is a graph
// path; an empty last line ends the set. A file that is missing, empty, larger than
// kMaxListaGraficos, holds a NUL or another control character, a line longer than kMaxRuta, or
// no path at all is refused with the reason in error (named by the file and line). Paths
// whose file is gone are left out of the set and named in faltan.
ListaLeida lee_lista_graficos(const std::string& ruta);

// The text a list file holds for a set: element 0 and every non-empty element, each with
// CR LF, then one CR LF more; a set of element 0 alone is one empty line.
std::string texto_lista_graficos(const std::vector<std::string>& lista_rutas);

// The name a file dialog's answer gives: trimmed, with the extension (".TGM", ".TGR")
// added when the name itself has no "." (a "." in a folder's name does not count).
std::string con_extension(const std::string& respuesta, const std::string& extension);

// Writes the comment of a graph: a non-empty text is the file's one line; an empty text
// removes the comment file. The file is replaced whole or not at all. False when the
// graph has no comment file or it cannot be written or removed (the cause is then noted
// for mensaje_no_escrito).
bool escribe_comentario(const std::string& ruta_grafico, const std::string& texto);

// The comment of a graph as the window shows it; nothing when the comment file is
// missing or empty; error holds why a comment file that is there cannot be read (too
// large, binary).
struct ComentarioLeido {
    std::string texto;
    std::string error;
};
ComentarioLeido lee_comentario_grafico(const std::string& ruta_grafico);
