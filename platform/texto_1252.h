#pragma once
// Windows-1252, the encoding of the program's texts and files, and Unicode.
#include <string>
#include <string_view>

// The Unicode character of a byte; the five codes the table leaves empty pass through as
// the control characters of the same number.
char16_t unicode_de_1252(unsigned char byte);

// A Windows-1252 text as UTF-8: the system's encoding of file names.
std::string utf8_de_1252(std::string_view texto);
