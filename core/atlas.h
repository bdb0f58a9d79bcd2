#pragma once
// The atlas: places with their coordinates and time-zone rule (atlas.ini), the history
// of each rule's offsets (HORA.ini) and the list of countries (paises.txt), all in the
// program folder; and the plain logic of the atlas window.
//
// HORA.ini: one section per rule; keys 0, 1, 2 ... in the order of time, each
// "DD Mon YYYY,hh:mm,+hhmmss": the date and time of a change and the new offset (local
// time minus universal time). The "hh:mm" is read on the local clock, the one of the two
// clocks meeting at the change that reads later (the new clock when clocks go forward,
// the old one when they go back). A local time skipped by a forward change, or repeated
// by a backward one, therefore takes the offset in force before the change; every other
// local time takes the offset the IANA database gives it. Entry 0 starts local mean time,
// entry 1 ends it (even where the new clock, a capital's mean time, kept its offset).
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/reloj.h"

// What the look-up needs of the windows: the atlas window, message boxes and the mouse
// pointer. The window layer installs them (conecta_atlas in core/ui/FormAtlas.h); tests
// install their own. Unset services do nothing (an unset window gives no answer).
struct ServiciosAtlas {
    // Shows the atlas window modally; its answer is left in modo_llamada.
    std::function<void()> muestra_ventana;
    // A message box: text, and the platform's button and icon flags (aviso::critico ...).
    std::function<void(const std::string& texto, int botones)> mensaje;
    // The hourglass pointer on (true) or off.
    std::function<void(bool)> reloj_arena;
};
ServiciosAtlas& servicios_atlas();

// Flags of a message box, as the platform layer takes them.
namespace aviso {
inline constexpr int solo_ok = 0;
inline constexpr int critico = 16;
}

// What zona_horaria gives for a rule whose history in HORA.ini is damaged (after the
// message naming the file and line); busca_lugar then answers false.
inline constexpr float kZonaFallida = 99999.0f;
// The largest offset a zone of HORA.ini may give, hours either way.
inline constexpr long kZonaMaxima = 14;

// A place at a date and local clock time. lugar is the place and the country joined by
// a comma (the country also as "code/name" or as its code). Found: latitude and
// longitude in minutes of arc (north and WEST positive), the offset in hours (universal
// time minus local time) and the zone name ("LMT" when local mean time applied, else
// ""). When the atlas lacks the place the atlas window is offered; with no answer from
// it the "Nolugar" message is shown and the result is false, the outputs unchanged.
// Never touches the ephemeris clocks.
bool busca_lugar(int anio, int mes, int dia, int hora, int minuto, std::string_view lugar,
                 std::string& zona_nombre, float& longitud, float& latitud, float& zona);
bool consulta_atlas(int anio, int mes, int dia, int hora, int minuto, std::string_view lugar,
                    std::string& zona_nombre, float& longitud, float& latitud, float& zona);

// A place whose coordinates in atlas.ini are no numbers or lie off the globe, or whose
// zone history in HORA.ini is damaged, is refused by every look-up with a message naming
// the file and the line (through the message service), and nothing is taken from it.

// Forgets the atlas files held in memory (atlas.ini, HORA.ini): the next look-up reads
// them again even when rewritten within one tick of the file clock.
void olvida_atlas();

// The local clock time at a place of the atlas at an instant (seconds since 1970), whatever
// zone the desktop runs on: the place's zone history gives the offset in force at the local
// time found, and local = universal time minus that offset. The outputs and the atlas window
// as busca_lugar; local is left unchanged when the place is not found.
bool hora_local_en(std::time_t instante, std::string_view lugar, MomentoLocal& local, std::string& zona_nombre,
                   float& longitud, float& latitud, float& zona);

// The offset (hours, universal time minus local time) of a rule of HORA.ini at a Julian
// day of local clock time. Before entry 1 (or after the only entry) local mean time:
// from longitud_oeste (minutes of arc, west positive) when given, else from reg_natal's
// longitude; the rule and reg_natal.Zona then become "LMT". Before entry 0, or for a
// rule HORA.ini lacks: 0. After the last entry: the last entry's offset. A rule holding
// a line feed is cut before it.
float zona_horaria(double dia_juliano, std::string& regla);
float zona_horaria(double dia_juliano, std::string& regla, float longitud_oeste);
// The same for a rule given as a constant (what becomes of the rule is not returned).
float zona_horaria(double dia_juliano, std::string_view regla);

// One HORA.ini entry as "Julian day,offset in seconds", both as Str writes them.
std::string fecha_cambio_hora(std::string_view entrada);
// The same numbers without the trip through text.
struct CambioHora {
    double dia_juliano = 0;
    long segundos = 0;      // local time minus universal time
};
CambioHora lee_cambio_hora(std::string_view entrada);
// The same for an entry of the file: nothing when the offset (a sign and hhmmss) holds no
// number of hours, minutes or seconds above 59, or lies beyond kZonaMaxima hours. The
// offset of entry 0 (inicio_lmt), the start of local mean time, is never used (the place's
// longitude gives it) and may lie further: places by the date line had such clocks.
std::optional<CambioHora> lee_cambio_hora_comprobado(std::string_view entrada, bool inicio_lmt = false);

// Latitude and longitude of an atlas value (fields 1 and 2), degrees north and east
// positive; nothing when either holds no number or lies beyond 90 or 180 degrees.
struct CoordenadasAtlas {
    double latitud = 0, longitud = 0;
};
std::optional<CoordenadasAtlas> coordenadas_atlas(std::string_view latitud, std::string_view longitud);

// The history of one rule of HORA.ini, read once for many look-ups: its entries in the
// order of time, and the local mean time of the place that uses it before entry 1.
struct HistoriaZona {
    std::vector<CambioHora> cambios;   // entries 0, 1, ... up to the first repeat or gap
    float lmt = 0;                     // hours, universal time minus local mean time
    std::string fallo;                 // the message of a damaged entry; no changes then
};
// longitud_oeste: the place's longitude in minutes of arc, west positive. A damaged entry
// gives its message (fallo, and the message service) and a history without changes.
HistoriaZona historia_zona(std::string_view regla, float longitud_oeste);
// The offset at a Julian day of local clock time, as zona_horaria gives it.
float zona_en_local(const HistoriaZona& h, double dia_juliano_local);
// The offset in force at an instant of universal time (Julian day). A change's instant is
// its local clock time less the larger of the offsets on either side of it (HORA.ini gives
// the time on the clock that reads later), so the hour a clock repeats, and the hour after
// a change, get the offset their own instant had.
float zona_en_universal(const HistoriaZona& h, double dia_juliano_universal);

// A place as the atlas holds it, looked up without window: its coordinates in minutes of
// arc (north and WEST positive) and the HORA.ini rule of its zone; nothing when the atlas
// lacks it (lugar as busca_lugar takes it), or after the message of a damaged entry of
// the place or of its zone history.
struct LugarAtlas {
    float longitud = 0, latitud = 0;
    std::string regla;
};
std::optional<LugarAtlas> lugar_en_atlas(std::string_view lugar);

// Sets key=value in the section of an .ini file read and written whole (written through
// a temporary file and a rename). False when the file cannot be written.
bool guarda_atlas(std::string_view seccion, std::string_view clave, std::string_view valor,
                  std::string_view archivo);

// The two-letter code of a country from paises.txt ("code/name" lines), whatever the
// case: a line whose code, name or whole text is the country wins, else the first line
// containing it. The country itself when no line does; "" for "".
std::string codigo_pais(std::string_view pais);

// ---------------------------------------------------------------- the atlas window's logic

// The lines of paises.txt.
std::vector<std::string> lee_paises();
// The country the window starts from: the trimmed part after the comma when lugar_atlas
// splits into exactly two parts, else the whole of it.
std::string pais_de_lugar_atlas(std::string_view lugar_atlas);
// The line selected for that country: the last line (from 0) not greater, upper-cased,
// than the upper-cased country; -1 when none is.
int indice_pais(const std::vector<std::string>& lineas, std::string_view pais);
// The section header of the country named in lugar_atlas (after its comma): "[" code or
// accent-free name "]"; of a country line ("code/name") directly with de_linea_pais.
std::string cabecera_pais(std::string_view lugar_atlas);
std::string cabecera_de_linea_pais(std::string_view linea_pais);
// The raw lines (upper case, "NAME=region,lat,lon,zone,rule") of the section with that
// header in an upper-cased atlas text, in file order. A line whose coordinates
// coordenadas_atlas refuses is left out; its message (atlas.ini and the line) goes to
// rechazos when given.
std::vector<std::string> lineas_de_seccion(std::string_view atlas, std::string_view cabecera,
                                           std::vector<std::string>* rechazos = nullptr);
// The line the window lists for a raw line: place, region, latitude, longitude, zone,
// rule joined by ", " (40N25-style coordinates).
std::string linea_mostrada(std::string_view linea_cruda);
// 40.41667 with 'N', 'S' gives " 40N25"; negative values take the second letter.
std::string texto_coordenada(double valor, char positiva, char negativa);
// A typed display line turned into an atlas value ("" after the coordinate message).
std::string enklava_linea(std::string_view linea);

// Whether HORA.ini holds a history for the rule (any case): a place stored with a rule it
// lacks would get the offset 0 at every look-up.
bool hora_tiene_regla(std::string_view regla);
// The window's answer: the raw line upper-cased, ", ", the place box, ",", the country box.
std::string respuesta_atlas(std::string_view linea_cruda, std::string_view texto_lugar,
                            std::string_view texto_pais);
