#pragma once
// What the research runs share: the hooks through which a run reports its progress and
// learns that the user stopped it, the natal chart of a person of a persons file as a
// value of its own, the look-up of an event's place, the files a list may name, and one
// run of the wave engine on a state of its own. Plain code: the windows plug the hooks in.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "calc/estado.h"
#include "core/registro.h"
#include "wave/estado.h"

// The windows' side of a long run; unset hooks do nothing.
struct GanchosCorrida {
    std::function<void(const std::string& texto)> pon_titulo;   // the progress caption
    std::function<void()> pon_caption;                           // the normal caption again
    std::function<bool()> detenida;                              // the user asked to stop
};

// The natal chart of a person record in slot 0 of c, under the chart options with the
// house system of the settings (prefer.ini [Casas] sistema). Nothing of the program's
// state is touched. When the record's birth data cannot be used (a field out of its range,
// a position that is no number) the result names the field or the fault, and c is not to
// be used.
std::optional<std::string> carta_de_registro(EstadoCalculo& c, const RegistroNatal& r, const OpcionesCarta& o);

// The wave engine's start value (Julian day plus half a day) of a calendar date and an
// hour of universal time (which may lie outside 0 to 24).
double inicio_universal(double anio, double mes, double dia, double hora_ut);

// The date text of a start as the research runs set it: DD/MM/ and the year as given.
std::string fecha_inicio_texto(int dia, int mes, std::string_view anio);

// A place and country at a local date and time from the atlas, without the atlas window
// or a message (a batch names what it cannot find in its report): the longitude and
// latitude in minutes of arc (west and north positive) and the zone (universal time minus
// local time). The current person and modo_llamada stay as they were.
struct LugarEvento {
    float longitud = 0, latitud = 0, zona = 0;
};
std::optional<LugarEvento> lugar_evento(int anio, int mes, int dia, int hora, int minuto, std::string_view lugar);

// The full path of a file named inside a folder: a relative name ("\" or "/" between its
// parts), no part "..", no full path, no drive; nothing otherwise. Whether the file exists
// is not asked.
std::optional<std::string> ruta_dentro(const std::string& carpeta, std::string_view nombre);

// One run of the wave engine on a state of its own, the hooks of the run plugged in and
// the engine's error message kept instead of shown.
class CorridaOnda {
public:
    CorridaOnda(const GanchosCorrida& g, std::mt19937_64* azar);
    // Loads an aspect file (full path); false when it holds no aspect line, or when it is
    // damaged (error() then names the file and line). A file this run has loaded before is
    // taken from memory: a run does not change its aspect files.
    bool carga(const std::string& ruta);
    // Runs the engine over a copy of the natal chart; false when abandoned: error() then
    // says why, unless the user stopped the run.
    bool corre(const AjustesOnda& a, const EstadoCalculo& natal, int16_t modo, int16_t contador);
    bool detenida() const;
    const std::string& error() const { return error_; }
    EstadoOnda o;   // the aspect file and the period the caller sets

private:
    GanchosCorrida g_;
    std::string error_;
    std::map<std::string, EstadoOnda> cargados_;
    std::string en_uso_;   // the file whose tables o holds
};

// One line of a report naming what failed: the reason's text of the language file and
// the detail, on one line, without commas (so no reader takes it for a score line).
std::string linea_fallo(std::string_view motivo, std::string_view detalle);
// The same line for a message already made.
std::string linea_aviso(std::string_view texto);
