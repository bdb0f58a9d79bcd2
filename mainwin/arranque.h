#pragma once
// The program's start: the splash for three seconds, the main window, the start help
// page when the user wants it, and the donation reminder when the settings ask for it.
#include <functional>

class QDialog;

// What tests change: the wait, and how a modal window is shown (exec by default).
struct OpcionesArranque {
    double segundos_espera = 3.0;
    std::function<int(QDialog&)> muestra_modal;
};
OpcionesArranque& opciones_arranque();

// The entry of the program, run once a QApplication exists; returns with the main
// window shown (the caller then runs the event loop).
void Main();
