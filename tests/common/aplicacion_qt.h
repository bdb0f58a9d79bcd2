#pragma once
// One QApplication for the window tests of a test program. It is never destroyed:
// tearing it down among the other static objects at exit is not safe.
#include <QApplication>

inline QApplication& aplicacion_qt() {
    static int argc = 1;
    static char nombre[] = "velkaris_tests";
    static char* argv[] = {nombre, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}
