#pragma once
// One QApplication for the window tests of a test program, with the windows' texts from
// the language file as the program has them. It is never destroyed: tearing it down
// among the other static objects at exit is not safe.
#include <QApplication>

#include "core/textos.h"
#include "platform/qt/texto_qt.h"

inline QApplication& aplicacion_qt() {
    static int argc = 1;
    static char nombre[] = "velkaris_tests";
    static char* argv[] = {nombre, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    if (!fuente_idioma()) fuente_idioma() = [](std::string_view s, std::string_view k) { return texto_idioma(s, k); };
    return *app;
}
