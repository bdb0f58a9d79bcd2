#pragma once
// The help viewer's command line: one text "page, width, height", sizes in twips.
#include <cstdint>
#include <string>
#include <string_view>

// Window size used when the command line gives none that a window can take.
constexpr int16_t kTamanoDefecto = 7000;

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
// read as a positive whole number of 16 bits, gives kTamanoDefecto.
LineaAyuda lee_linea_ayuda(std::string_view linea, const std::string& carpeta);
