/*
 * Drops separators and control characters from text meant for file names, and turns Windows-1252
 * text into UTF-8.
 */
#include "core/salida.h"

#include "platform/texto1252.h"

std::string limpia_nombre_archivo(std::string_view texto) {
    std::string r;
    r.reserve(texto.size());
    for (const char ch : texto) {
        const auto b = static_cast<unsigned char>(ch);
        if (ch == '/' || ch == '\\' || b < 32 || b == 127) continue;
        r += ch;
    }
    return r;
}

std::string nombre_en_sistema(std::string_view texto) { return utf8_de_1252(texto); }
