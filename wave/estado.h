#pragma once
// State of the transit-wave engine: the loaded wave aspect file, the values of a run that
// the set-up window (or a research feature) leaves for the time loop, and the hooks
// through which the engine reaches the windows; and the settings a run reads once before
// its first step. The engine's routines receive both as parameters; the program keeps
// one EstadoOnda (onda()) that its windows fill.
#include <array>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "calc/estado.h"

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
    // The lines of angle 0 or more that may fit a distance in [k, k + 1) degrees, for k
    // = 0 to 359, in file order: the matcher tries only those.
    std::array<std::vector<int>, 360> lineas_por_grado{};
    double orbe_declinacion = 0;   // the largest orb of the lines of negative angle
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
    long lineas_grafico = 0;       // lines its graph file got

    // Where the last run spent its time, in seconds summed over its threads, when
    // medir_tiempos is set (the benchmark reads it; the clock is read a few times per
    // step): the bodies, the matching and scoring, the detail lines' text, and the
    // writing (totals, finished lines and the files).
    bool medir_tiempos = false;
    double tiempo_efemerides = 0, tiempo_coincidencias = 0, tiempo_texto = 0, tiempo_escritura = 0;
    int hilos_usados = 1;          // threads the last run computed its steps on

    // A run that is one part of a batch of like parts (a person of a random-chart run, of
    // an aspect file of the batch): the parts done before it, all the batch's parts, and
    // when the batch began (seconds of the day). The progress caption then estimates the
    // time left of the whole batch; with no parts it covers the run alone.
    struct TramoLote {
        double hechos = 0, total = 0;
        float inicio = 0;
    };
    TramoLote tramo;

    // Hooks to the windows; unset hooks do nothing. The time loop only reports progress
    // and errors through them; the caller opens the graph window after it.
    std::function<void(const std::string&)> pon_titulo;   // the main window's caption
    std::function<void()> pon_caption_tv;                 // the main window's normal caption
    // Opens the shared graph window on a graph file with the two curve colours.
    std::function<void(const std::string& ruta, long color_pos, long color_neg)> abre_grafico;
    // Shows a critical message box.
    std::function<void(const std::string& texto, const std::string& titulo)> mensaje_error;
    // Asked at every step: true abandons the run (the user stopped it).
    std::function<bool()> detenida;
    // The generator of the random dates: a research run seeds one for all its runs (tests
    // a fixed one); unset, the loop seeds one of its own from the clock.
    std::mt19937_64* azar = nullptr;
};

// The program's wave state, filled by its windows.
EstadoOnda& onda();

// What a run reads of the settings, the aspect file, the language file and the person,
// taken once before its first step (lee_ajustes_onda in wave/ui): the engine reads no
// settings file itself.
struct AjustesOnda {
    // prefer.ini
    std::string archivo;               // [Aspectos] file, as written there
    std::string ruta_aps;              // its full path
    std::string reside;                // [Predic] reside
    bool aleatorio = false;            // [Predic] random is "1": random dates of the period
    bool abre_ventana = false;         // [Predic] random is "0": the graph window follows a run
    double cuenta_aleatoria = 1;       // [Predic] nrandom
    bool cercania = false;             // [Puntos] factorb: the closeness factor
    bool factor = false;               // [Puntos] factor: the phase sums
    bool factipo = false;              // [Puntos] factipo: the phase sums by point
    // the aspect file
    double formula = 0;                // [puntos] formula
    int numformula = 0;                // [puntos] numformula
    double generico = 0;               // [Predic] generico
    float mediap = 0, median = 0;      // [Predic] mediap, median
    std::string graduar;               // [Predic] graduar
    long color_pos = 0, color_neg = 0; // [Ondas] colorp1, colorn1
    // the graph file's header and detail lines
    std::string sistema;               // the house system's name
    std::string tema;                  // the theme of a theme file ([Temas] tmNN)
    std::string nombre, apellido;      // the person, trimmed
    std::string lugar_mundial;         // the mundane header's place, "/" for its first ","
    std::string titulo_mundial;        // [Pantalla] posmundial
    std::array<std::string, 31> nombres_puntos{};   // by chart point 1 to 30
    std::string texto_error;           // [Mensajes] GenError
    // the progress caption
    std::string texto_armonico;        // [Mensajes] armonico
    float numero_armonico = 1;
    std::string asp_natal;             // the natal aspect file's name
    // the transit charts and their place
    OpcionesCarta opciones;            // chart kind, house system, unknown birth time
    std::string lugar;                 // place triple of the run; "" = no place
    bool usa_lugar_natal = false;      // the place and zone of the person instead
    float lon_natal = 0, lat_natal = 0;   // minutes of arc, west and north positive
    float zona_natal = 0;              // hours, universal time minus local time
    std::string ruta_grafico;          // the graph file to write
    std::string ruta_horas;            // horas.txt
    // A batch's run hands its text over instead of writing the files: what the graph
    // file would get (al_grafico: the header, then the steps, whole lines) and what
    // horas.txt would get (al_horas), as it is made. Both set, or neither. A run that
    // fails has handed over part of its text: the caller drops it.
    std::function<void(std::string_view)> al_grafico, al_horas;
    // The graph file finished as the wave driver leaves it: only its header and the lines
    // under 100 characters, with (copia_tgx) the full file beside it under the same name
    // ending in "x". Without depura the full file is written under ruta_grafico.
    bool depura = false;
    bool copia_tgx = false;
    // Threads for a long run (0: as many as pay; environment VK_HILOS_ONDA) and the
    // steps of each piece they take (0: the engine's own choice).
    int hilos = 0;
    int pasos_por_pieza = 0;
};
