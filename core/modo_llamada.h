#pragma once
// The small protocol of commands and answers that windows leave for one another in
// modo_llamada and ruta_grafico (kept in nucleo()). A value lives until the next writer.
#include <string>
#include <string_view>
#include <vector>

namespace modo {
// modo_llamada
inline constexpr std::string_view personal = "#P";       // personal period graphs
inline constexpr std::string_view mundial = "#M";        // mundane period graphs
inline constexpr std::string_view ver_dibujo = "#VD";    // a Comun window without help button
inline constexpr std::string_view savechart = "savechart";
inline constexpr std::string_view compara = ", COMPARA";     // appended: a partner is being chosen
inline constexpr std::string_view cancelnat = ",CANCELNAT";  // appended: no person was chosen
inline constexpr std::string_view no_estado = "no_estado";   // before the atlas window is shown
inline constexpr std::string_view prognosis = "prognosis";
inline constexpr std::string_view munrnd = "munrnd";
inline constexpr std::string_view natal = "natal";       // bar-graph help pages by mode
inline constexpr std::string_view trans = "trans";
inline constexpr std::string_view mund = "mund";
inline constexpr std::string_view pareja = "pareja";
inline constexpr std::string_view amigos = "amigos";
// ruta_grafico
inline constexpr std::string_view cancelado = "#C";      // the list dialog was cancelled
inline constexpr std::string_view ultimo = "ULT";        // reopen the last person
inline constexpr std::string_view marca_lista = "[1],";  // before a list of graph paths
}  // namespace modo

// Empties modo_llamada.
void quita_modo();

// A mark appended to a value is tested by containment, never by equality.
bool contiene(std::string_view valor, std::string_view marca);

// Place triple: longitude (west positive), latitude (north positive), zone (universal
// time minus local time), each written by Str and joined by ",".
std::string triple_lugar(double lon, double lat, double zona);
std::string triple_lugar(float lon, float lat, float zona);
struct TripleLugar { double lon = 0, lat = 0, zona = 0; };
TripleLugar lee_triple(std::string_view valor);

// The atlas window's answer, split at ",": 0 region, 1 latitude, 2 longitude, 3 zone,
// 4 time-zone rule, 5 place, 6 region, 7 latitude text, 8 longitude text, 9 zone,
// 10 daylight-saving mark, 11 country. Place and country are trimmed.
struct RespuestaAtlas {
    std::vector<std::string> campos;
    bool hay_lugar() const { return campos.size() > 5; }
    std::string lugar() const;
    std::string pais() const;   // "" unless there are more than 11 fields
};
RespuestaAtlas lee_respuesta_atlas(std::string_view valor);

// The theme number the wave driver leaves after a run: characters 7 and 8 of the value
// it was called with ("" for shorter values).
std::string tema_de_modo(std::string_view valor);
