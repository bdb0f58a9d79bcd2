#pragma once
// One QApplication for the window tests of this program.
#include <QApplication>

inline QApplication& aplicacion() {
    static int argc = 1;
    static char nombre[] = "helpviewer_tests";
    static char* argv[] = {nombre, nullptr};
    static QApplication app(argc, argv);
    return app;
}
