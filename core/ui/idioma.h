#pragma once
// Texts of the language file for the windows' captions.
#include <QString>

#include <string_view>

#include "core/textos.h"
#include "platform/qt/texto_qt.h"

// A text of the language file by section and key (texto_idioma), as a Qt string.
inline QString idioma(std::string_view seccion, std::string_view clave) {
    return a_qstring(texto_idioma(seccion, clave));
}
