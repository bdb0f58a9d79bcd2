#pragma once
// The program folder and the resolution of the paths the program spells Windows-style:
// "\" becomes "/" and every name is matched without regard to case against what is on disk.
#include <string>
#include <string_view>

// The folder holding the programs and their files, without a trailing separator.
const std::string& carpeta_programa();
void fija_carpeta_programa(std::string carpeta);

// A path with "\" turned into "/" and each existing component found whatever its case;
// components that do not exist yet keep the spelling given.
std::string resuelve_ruta(std::string_view ruta);

// A file of the program folder: carpeta_programa() + "/" + rel, resolved.
std::string ruta_programa(std::string_view rel);

// A file a user or a file names: a full path (holding ":" or starting with "/") stands as
// it is, any other name is a file of the program folder. Resolved either way.
bool es_ruta_completa(std::string_view nombre);
std::string ruta_nombrada(std::string_view nombre);

// The folder of the running executable.
std::string carpeta_ejecutable();

// Equal letter by letter, ASCII letters matched without regard to case.
bool iguales_sin_caso(std::string_view a, std::string_view b);
