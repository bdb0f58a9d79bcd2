#pragma once
// Windows-1252 texts of the program to and from Qt's strings, at the window boundary.
#include <QString>

#include <functional>
#include <string>
#include <string_view>

// Bytes 0x80-0x9F are the Windows-1252 letters and signs (euro, curly quotes, S caron ...);
// the five codes that table leaves empty pass through as the control characters. The UTF-8
// runs of a path's letters that Windows-1252 cannot write (ruta_en_texto) show as they are.
QString a_qstring(std::string_view cp1252);
// Characters Windows-1252 cannot write become "?".
std::string de_qstring(const QString& texto);
// Those characters of a text, each once, by their code points ("U+0418 U+0130"), to name
// them before de_qstring would write "?" in their place; empty when there are none.
std::string sin_byte_1252(const QString& texto);

// The program's texts by section and key as the windows show them. The look-up is the
// language file's (texto_idioma), installed at start-up; unset, every text is empty.
using FuenteIdioma = std::function<std::string(std::string_view seccion, std::string_view clave)>;
FuenteIdioma& fuente_idioma();
QString idioma(std::string_view seccion, std::string_view clave);
