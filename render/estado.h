#pragma once
// Shared state of the chart drawing: the chart colours and names the main window loads
// from prefer.ini and the language file, the flags it keeps for the drawing, and the
// drawing module's one scratch value. One program-wide instance; tests assign a fresh one.
#include <array>
#include <cstdint>
#include <string>

#include "platform/lienzo.h"

struct EstadoDibujo {
    // Chart palette (prefer.ini [Color]; a missing key is 0, black), loaded by the main
    // window's settings load.
    std::array<Color, 12> colores_signo{};     // element n - 1: sign n ("Signo" n)
    std::array<Color, 11> colores_planeta{};   // element p - 1: body p ("Planeta" p)
    Color color_forma = 0;                     // lines and texts ("forma")
    Color color_fondo = rgb(255, 255, 255);    // background ("fondo")

    // Display names the main window keeps: the house system in use and the chart kind.
    std::string nombre_sistema_casas;
    std::string nombre_coordenadas;
    // The house system last chosen (0 before any choice), kept by nombre_sistema, and
    // whether the code last named is a quadrant system.
    int16_t sistema_actual = 0;
    bool casas_cuadrantes = false;

    // True only while the zenith chart is drawn (its header then names the zenith chart).
    bool modo_zenith = false;
    // Mirror of the check mark of the main window's "chart of the moment" menu.
    bool ahora_marcado = false;
    // Mirrors of the main window's house-system menu (the code 1 to 22 of the item that
    // carries the check mark, 0 for none) and of its zenith-distance menu ([Uso] distzenith).
    int16_t sistema_marcado = 0;
    bool mc_zenith_marcado = false;
    // The main window's drawing surface: there dibuja_carta adds the longitude columns and
    // the element block, and the element block takes its smaller unit.
    const lienzo* lienzo_tv = nullptr;
    // Twips at the right edge of that surface that the main window's button bar covers.
    double franja_tv = 0;
    // True while the positions window is drawn: the longitude columns then show the chart
    // as ecliptic and geocentric.
    bool modo_posiciones = false;

    // The last position situa_texto computed (single precision, as the text routines
    // keep it); nothing else reads it.
    float situa_x = 0, situa_y = 0;
};

EstadoDibujo& dibujo();
