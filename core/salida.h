#pragma once
// Names of the files the program writes for the user (listings, tables, printed pages,
// pictures), made from persons' names and other texts of the program.
#include <string>
#include <string_view>

// A text fit to be part of a file name: "/", "\" (a folder separator wherever the
// program resolves its paths) and control characters are taken out.
std::string limpia_nombre_archivo(std::string_view texto);

// The text (Windows-1252) as a file-name part in the system's encoding.
std::string nombre_en_sistema(std::string_view texto);
