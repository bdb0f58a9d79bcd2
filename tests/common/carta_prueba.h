#pragma once
// The chart and chart options a test works on, as the main window keeps its own: one of
// each for the test program, which the fixtures make fresh.
#include "calc/estado.h"

inline EstadoCalculo& carta_prueba() {
    static EstadoCalculo c;
    return c;
}

inline OpcionesCarta& opciones_prueba() {
    static OpcionesCarta o;
    return o;
}
