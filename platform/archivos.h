#pragma once
// Whole-file reading and safe whole-file writing of byte texts.
#include <optional>
#include <string>
#include <string_view>

// The bytes of a file, or nothing when it cannot be read.
std::optional<std::string> lee_bytes(const std::string& ruta);

// Writes the bytes to a temporary file beside ruta and renames it over ruta, so the
// old file stays whole if anything fails. Creates the file when missing.
bool escribe_bytes_seguro(const std::string& ruta, std::string_view bytes);

bool existe_normal(const std::string& ruta);    // a regular file
bool existe_carpeta(const std::string& ruta);
