#pragma once
// The help viewer's command line: one text "page, width, height", sizes in twips.
#include <cstdint>
#include <string>
#include <string_view>

// Window size used when the command line gives none that a window can take.
constexpr int16_t kTamanoDefecto = 7000;
// What of a command line is read, bytes: no path of a page is longer, and another
// program may pass anything.
constexpr size_t kLineaMaxima = 4096;
// The longest caption, characters.
constexpr int kTituloMaximo = 260;

struct LineaAyuda {
    std::string pagina;              // the text before the first comma, without surrounding blanks
    std::string titulo;              // the command line up to and including ".htm" (any case)
    int16_t ancho = kTamanoDefecto;  // outer width of the window, twips
    int16_t alto = kTamanoDefecto;   // outer height of the window, twips
};

// The command line that stands for an empty one: the start page of the program folder.
std::string linea_defecto(const std::string& carpeta);

// Reads a command line. An empty (or all-blank) line stands for linea_defecto(carpeta);
// an empty page field gives the start page. A missing size field, or one that does not
// read as a positive whole number of 16 bits, gives kTamanoDefecto. Only the first
// kLineaMaxima bytes are read; control characters of the caption become blanks and it is
// cut at kTituloMaximo characters.
LineaAyuda lee_linea_ayuda(std::string_view linea, const std::string& carpeta);

// Whether a path lies inside a folder, both taken as absolute paths with "." and ".."
// steps and symbolic links of existing parts resolved: a page handed to the viewer is
// shown only from its help folder.
bool dentro_de_carpeta(const std::string& ruta, const std::string& carpeta);
