#pragma once
// Windows-1252, the encoding of the program's texts and files, to Unicode: one table for
// the window boundary (platform/qt/texto_qt.h) and for the names of files the program
// writes.
#include <string>
#include <string_view>

// The Unicode code point of a byte: bytes 0x80-0x9F are the Windows-1252 letters and signs
// (euro, curly quotes, S caron ...); the five codes that table leaves empty stay the
// control characters of their own value, like every other byte.
char32_t unicode_1252(unsigned char b);

// The byte that writes a code point, or 0 when Windows-1252 cannot write it.
unsigned char byte_1252(char32_t u);

// A Windows-1252 text in UTF-8 (the encoding of file names on the system); the UTF-8 runs
// of ruta_en_texto stand as they are.
std::string utf8_de_1252(std::string_view texto);

// A path as the filesystem names it (UTF-8), for a text that a window or a page shows: "/"
// for every "\", letters Windows-1252 writes as its bytes, and runs of letters it cannot
// write (Cyrillic, Greek ...) kept in UTF-8 between kInicioUtf8 and kFinUtf8, which the
// window boundary (a_qstring) shows as they are. Bytes that are no UTF-8 stay as they are
// (a name taken from a Windows-1252 file). Never for a path to open or store: those keep
// the filesystem's bytes.
inline constexpr char kInicioUtf8 = '\x0E';
inline constexpr char kFinUtf8 = '\x0F';
std::string ruta_en_texto(std::string_view ruta);

// Letters in the other case by tables of our own, never by the C library's locale (under
// a Turkish desktop "I" and "i" are no pair there). ASCII letters only, for names on disk
// and command lines, which are UTF-8:
constexpr char mayuscula_ascii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }
constexpr char minuscula_ascii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }
// and every Windows-1252 letter (accented letters, S and Z caron, OE, Y diaeresis), for the
// program's own texts and the names in its files. Letters: a-z, and the accented range
// 0xE0-0xFE less 0xF7 pair with 0xC0-0xDE less 0xD7; s, oe and z caron (0x9A, 0x9C, 0x9E)
// with 0x8A, 0x8C, 0x8E; y diaeresis (0xFF) with 0x9F. Kept as tables, read inline: the
// readers of the large files fold every name they meet.
namespace texto1252 {
constexpr unsigned char mayuscula_de(unsigned char c) {
    if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 32);
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<unsigned char>(c - 32);
    if (c == 0x9A || c == 0x9C || c == 0x9E) return static_cast<unsigned char>(c - 16);
    if (c == 0xFF) return 0x9F;
    return c;
}
constexpr unsigned char minuscula_de(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + 32);
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<unsigned char>(c + 32);
    if (c == 0x8A || c == 0x8C || c == 0x8E) return static_cast<unsigned char>(c + 16);
    if (c == 0x9F) return 0xFF;
    return c;
}
struct Tabla {
    unsigned char b[256];
};
template <unsigned char (*f)(unsigned char)>
constexpr Tabla tabla() {
    Tabla t{};
    for (int c = 0; c < 256; ++c) t.b[c] = f(static_cast<unsigned char>(c));
    return t;
}
inline constexpr Tabla kMayusculas = tabla<mayuscula_de>();
inline constexpr Tabla kMinusculas = tabla<minuscula_de>();
}  // namespace texto1252
inline char mayuscula_1252(char c) { return static_cast<char>(texto1252::kMayusculas.b[static_cast<unsigned char>(c)]); }
inline char minuscula_1252(char c) { return static_cast<char>(texto1252::kMinusculas.b[static_cast<unsigned char>(c)]); }
