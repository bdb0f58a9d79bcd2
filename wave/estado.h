#pragma once
// Shared state of the transit-wave engine: the loaded wave aspect file, the values of a
// run that the set-up window (or a research feature) leaves for the time loop, and the
// hooks through which the engine reaches the windows. One program-wide instance; tests
// assign a fresh one.
#include <array>
#include <functional>
#include <string>
#include <vector>

// One aspect line of the file, split once at loading so the time loop compares numbers.
struct LineaAspecto {
    bool vacia = true;
    float angulo = 0;                 // degrees; -1 parallel, -2 contra-parallel
    float orbe = 0;                   // degrees
    std::vector<std::string> campos;  // the line split at ","
};

// One pair cell, split once.
struct CeldaPar {
    bool vacia = true;
    int selector = 0;                 // field 4 as a whole number
};

struct EstadoOnda {
    // the loaded wave aspect file
    std::vector<std::string> lineas_aspecto;                     // [Aspectos] 0, 1, ...
    std::array<std::array<std::string, 27>, 27> celdas_pares{};   // [section][key], 1 to 26
    std::vector<std::string> codigos_aps;                        // the 27 point codes
    int ultima_linea = -1;                                       // last aspect line index
    std::vector<LineaAspecto> lineas;                            // lineas_aspecto split
    std::array<std::array<CeldaPar, 27>, 27> celdas{};           // celdas_pares split

    // values of a run
    double periodo_dias = 0;       // the period plus one step, days
    double inicio_juliano = 0;     // Julian day of the start plus one half day
    std::string fecha_inicio;      // DD-MM-YYYY
    double salto_dias = 0;         // the step, days; 0 = one step over the whole period
    std::string lugar_transito;    // minutes of arc west and north, zone in hours; "" = cancelled
    bool usa_lugar_natal = false;  // take place and zone from the person record
    bool opcion_tra_nat = true;    // the set-up window's transits-to-natal option is selected

    // the scratch file temporal.txt kept in memory between the loop and the writer
    std::string temporal;
    long pasos = 0;                // steps computed by the last run

    // Hooks to the windows; unset hooks do nothing.
    std::function<void(const std::string&)> pon_titulo;   // the main window's caption
    std::function<void()> pon_caption_tv;                 // the main window's normal caption
    // Opens the shared graph window on a graph file with the two curve colours.
    std::function<void(const std::string& ruta, long color_pos, long color_neg)> abre_grafico;
    // Shows a critical message box.
    std::function<void(const std::string& texto, const std::string& titulo)> mensaje_error;
};

EstadoOnda& onda();
