#pragma once
// What the aspectarian and the bar graphs reach of the main window and of the natal data
// window. The main window sets them when it is created (mainwin/conexiones.cpp); tests set
// their own. An unset service answers nothing.
#include <functional>
#include <optional>

#include "calc/estado.h"
#include "core/registro.h"

struct ServiciosAspectario {
    // The chart the main window shows, and its chart options: the natal grid and the bar
    // graphs start from a copy; the main window's own chart is never changed.
    std::function<EstadoCalculo()> carta_actual;
    std::function<OpcionesCarta()> opciones_carta;
    // The natal data window shown modally for a partner choice: true when the user accepted
    // a person, which then stands in reg_natal (and prefer.ini [Nombres] ultimo); the main
    // window's chart stays as it is.
    std::function<bool()> elige_pareja;
    // The record of the present moment at the residence (the chart of the moment's record);
    // false when the atlas gave no place.
    std::function<bool(RegistroNatal&)> registro_ahora;
    // Whether a system printer is set up; unset: asks the system.
    std::function<bool()> hay_impresora;
    // Told before each partner of the compatibility run how many are done of how many;
    // false stops the run. Unset: a progress window with a button to stop.
    std::function<bool(int hechas, int total)> progreso;
};
ServiciosAspectario& servicios_aspectario();

// The main window's chart (or, without a main window, the chart of reg_natal) and options.
EstadoCalculo carta_principal();
OpcionesCarta opciones_principales();

// The current person: record prefer.ini [Nombres] ultimo of the persons file in use, with
// its number. A number outside the file is told to the user and gives nothing.
std::optional<RegistroNatal> persona_actual(int& numero);

// Whether a person's birth data can be cast (campo_danado); when not, the user is told
// which file, record and field.
bool registro_util(const RegistroNatal& r, int numero);

// The partner chosen in the natal data window (elige_pareja) for the current person of
// record `actual`: afterwards reg_natal and the persons file in use are those of before,
// prefer.ini [Nombres] penultimo names the partner and ultimo the current person again.
// Nothing when the user chose nobody; then no setting has changed.
std::optional<RegistroNatal> elige_pareja_para(int actual);
