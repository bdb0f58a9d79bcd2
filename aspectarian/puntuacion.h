#pragma once
// The aspect-score bar graphs and the compatibility run, without windows: one pair of
// charts scored at one moment by the wave engine with a bar-graph aspect file, and the
// current person scored against every other person of a persons file.
//
// A run switches prefer.ini [Aspectos] file to its aspect file and back, sets [Predic]
// nrandom to 1, copies the file's scoring switches into [Puntos] (the engine reads them
// there) and leaves the engine's graph in tmp.tgx of the program folder, whose first total
// line it reads back (the compatibility run keeps each partner's graph in memory and
// leaves the last one there when it ends).
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "aspectarian/barras.h"
#include "calc/estado.h"
#include "core/registro.h"

// The five bar graphs.
enum TipoBarras : int16_t { kBarrasNatal = 0, kBarrasTransitos, kBarrasMundial, kBarrasSinastria, kBarrasAmistad };
struct DatosTipoBarras {
    const char* aspectos;   // the aspect file, relative to the program folder
    int16_t modo_motor;     // 1 transits to the first chart, 2 transits among themselves
    const char* palabra;    // the mode word of the result window's help page
    const char* menu;       // the main window's menu item
    const char* ayuda_eleccion;   // the help page of a partner choice ("" for none)
};
// Kinds 0 to 4; any other value gives kind 0.
const DatosTipoBarras& datos_tipo_barras(int tipo);
// The aspect file of the compatibility run: synastry.aps for kind 3, friends.aps otherwise.
std::string aspectos_compatibilidad(int tipo);

// The moment scored and the place of its chart.
struct PedidoBarras {
    std::string aspectos;          // the aspect file, relative to the program folder
    int16_t modo_motor = 1;
    EstadoCalculo primera;         // the first chart in slot 0
    OpcionesCarta opciones;        // the chart options of the run
    double inicio_juliano = 0;     // Julian day plus half a day of the moment
    std::string lugar_transito;    // minutes of arc west and north, zone; "" with usa_registro
    bool usa_registro = false;     // place and zone of the second chart from `segunda`
    RegistroNatal segunda;         // the record the run's settings read (the second person)
    bool interruptores_numericos = false;   // [Puntos] written as "1"/"0" (the compatibility run)
};
// The engine's totals of the moment (nothing when its graph has no total line or the run
// was abandoned), with the aspect file's mean levels [Predic] mediap and median.
struct PuntuacionBarras {
    std::optional<TotalMomento> total;
    double mediap = 0, median = 0;
};
// A damaged aspect file throws ErrorArchivo (carga_aspectos) before anything is scored.
PuntuacionBarras puntua_barras(const PedidoBarras& p);

// The moment of a person's birth as the engine takes a start: the Julian day plus half a
// day of the birth in universal time, with the record's own zone, as its chart is cast.
double inicio_nacimiento(const RegistroNatal& r);
// The same for a local moment and a zone (universal time minus local time, hours).
double inicio_local(int anio, int mes, int dia, double hora, double zona);

// The chart of a person record into slot `ranura` of c, under the chart options with the
// house system of the settings (prefer.ini [Casas] sistema), the record untouched. False
// when a position came out as no number.
bool carta_registro(EstadoCalculo& c, int16_t ranura, const RegistroNatal& persona, const OpcionesCarta& opciones);

// The compatibility run: the person of record `actual` against every other record of the
// persons file, in file order. Before each partner `sigue` is told how many are done of
// how many (false stops the run); each result goes to `resultado` as it is scored. A
// damaged aspect file throws ErrorArchivo before any partner is scored.
struct ResultadoPareja {
    int registro = 0;
    std::string titulo;
    std::optional<ValoresBarras> valores;   // nothing when the graph had no total line
};
struct CorridaCompatibilidad {
    bool hecha = false;                 // the current person could be read and cast
    bool detenida = false;              // stopped by sigue
    int puntuadas = 0;
    std::vector<std::string> danados;   // "12 (Lee, Ann: Month)" for each record skipped (etiqueta_campo)
    std::string no_escrito;             // the message when the last graph could not be left in tmp.tgx
};
CorridaCompatibilidad corre_compatibilidad(int tipo, const std::string& ruta_personas, int actual,
                                           const OpcionesCarta& opciones, bool porcentaje,
                                           const std::function<bool(int hechas, int total)>& sigue,
                                           const std::function<void(const ResultadoPareja&)>& resultado);
