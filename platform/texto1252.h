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

// A Windows-1252 text in UTF-8 (the encoding of file names on the system).
std::string utf8_de_1252(std::string_view texto);
