#pragma once
// Shared state of the transit-wave engine: the loaded wave aspect file, the values of a
// run that the set-up window (or a research feature) leaves for the time loop, and the
// hooks through which the engine reaches the windows. One program-wide instance; tests
// assign a fresh one.
#include <array>
#include <functional>
#include <string>
#include <vector>

// The scoring of one aspect line for one selector, prepared once.
struct Puntuacion {
    bool existe = false;              // the line is long enough for the selector
    bool nula = false;                // the scoring text holds "0,0,d": never scores
    std::string texto;                // fields 0 to 3 and the triple, joined by ","
    std::string sin_blancos;          // the same without blanks, as detail lines carry it
    double positivo = 0, negativo = 0;   // the triple's factors
};

// One aspect line of the file, split once at loading so the time loop compares numbers.
struct LineaAspecto {
    bool vacia = true;
    float angulo = 0;                 // degrees; -1 parallel, -2 contra-parallel
    float orbe = 0;                   // degrees
    double angulo_texto = 0, orbe_texto = 0;   // the same fields read as doubles, for scoring
    std::vector<std::string> campos;  // the line split at ","
    std::vector<Puntuacion> puntuaciones;       // by selector 1 to 25 (element 0 unused)
};

// One pair cell, split once.
struct CeldaPar {
    bool vacia = true;
    int selector = 0;                 // field 4 as a whole number
    double peso_pos = 0, peso_neg = 0;   // fields 0 and 2
    std::string sin_blancos;          // the cell without blanks
};

struct EstadoOnda {
    // the loaded wave aspect file
    std::vector<std::string> lineas_aspecto;                     // [Aspectos] 0, 1, ...
    std::array<std::array<std::string, 27>, 27> celdas_pares{};   // [section][key], 1 to 26
    std::vector<std::string> codigos_aps;                        // the 27 point codes
    int ultima_linea = -1;                                       // last aspect line index
    std::vector<LineaAspecto> lineas;                            // lineas_aspecto split
    std::vector<int> lineas_longitud;                            // lines of angle 0 or more
    std::vector<int> lineas_declinacion;                         // lines of negative angle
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

    // Where the last run spent its time, in seconds, when medir_tiempos is set (the
    // benchmark reads it; the clock is read a few times per step).
    bool medir_tiempos = false;
    double tiempo_efemerides = 0, tiempo_coincidencias = 0, tiempo_escritura = 0;

    // Hooks to the windows; unset hooks do nothing.
    std::function<void(const std::string&)> pon_titulo;   // the main window's caption
    std::function<void()> pon_caption_tv;                 // the main window's normal caption
    // Opens the shared graph window on a graph file with the two curve colours.
    std::function<void(const std::string& ruta, long color_pos, long color_neg)> abre_grafico;
    // Shows a critical message box.
    std::function<void(const std::string& texto, const std::string& titulo)> mensaje_error;
};

EstadoOnda& onda();
