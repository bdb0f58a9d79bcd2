#pragma once
// The wave aspect file: loading, the switch readers, the two matchers and the scoring text.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "calc/estado.h"
#include "wave/estado.h"

// The point codes of aspect files, index 0 to 26.
inline constexpr std::string_view kCodigosAps =
    "XX,SU,NO,MO,ME,VE,MA,JU,SA,UR,NE,PL,AS,02,03,IC,05,06,DS,08,09,MC,11,12,EP,VX,PF";
// The folder of the personal aspect files for a birth-time precision (the natal data
// window's list index: 0 and 1 unknown, 2 may vary over one hour, 3 exact), relative to
// the program folder and ending in "\"; any other value is taken as unknown, whose files
// score no natal cusp.
std::string carpeta_precision(int precision);

// Asking carga_aspectos for this code loads simbolic.aps of the program folder.
constexpr int16_t kArchivoSimbolico = 19618;

// Loads the aspect file of that full path (or, when cual is kArchivoSimbolico, simbolic.aps
// of the program folder) into o; returns in cual the index of the last aspect line (-1
// when there is none). A file with a value out of range (an aspect line's angle beyond
// -2 to 360 or orb beyond 0 to 360, a pair cell's selector or a switch of
// [Puntos] factor, factorb or factipo beyond a 16-bit whole number), and a file without
// aspect lines that holds binary bytes (no aspect file at all), throw ErrorArchivo naming
// the file and the line; o and cual are then as they were. A missing file loads as empty.
void carga_aspectos(EstadoOnda& o, const std::string& ruta, int16_t& cual);

// Copies into o the part of cargado that carga_aspectos fills (the aspect file as loaded),
// so a file loaded once serves many runs; o's other values and hooks stay.
void toma_aspectos(EstadoOnda& o, const EstadoOnda& cargado);
void toma_aspectos(EstadoOnda& o, EstadoOnda&& cargado);   // the same, taking cargado's values

// [Puntos] factor, factorb, factipo of a file as the negative of their value: "1" gives -1;
// a value out of range (see carga_aspectos) gives 0.
int dame_factor(const std::string& archivo);
int dame_factorb(const std::string& archivo);
int dame_factipo(const std::string& archivo);

// Fields 0 to 3 of the aspect line and the scoring triple of selector s (1 to 25), seven
// fields joined by ","; "" for a selector outside 1 to 25 or a line too short for it.
std::string texto_puntuacion(std::string_view linea, int selector);

// Type letters a and b take part in one phase sum: equal, or either is "c".
bool comodin_tipo(std::string_view a, std::string_view b);

// The matchers over the aspect file loaded in o: desde and hasta are the longitudes of
// the pair (see the time loop), clave and seccion the point indices of the pair cell
// [seccion] clave; the declination matcher reads the declinations of the chart's slots 1
// (seccion) and 0 (clave). They give the match text, "" when nothing matches, the aspect
// code (-3 none, -1 parallel, -2 contra-parallel, else the angle) and the distance.
std::string busca_aspecto_longitud(const EstadoOnda& o, double desde, double hasta, int clave, int seccion,
                                   int16_t& codigo, double& distancia);
std::string busca_aspecto_declinacion(const EstadoOnda& o, const EstadoCalculo& c, double desde, double hasta,
                                      int clave, int seccion, int16_t& codigo, double& distancia);

// What the matchers found, for callers that build their own texts (the time loop).
struct Coincidencia {
    int16_t codigo = -3;
    double distancia = 0;
    int linea = -1;        // aspect line
    int selector = 0;      // of the pair cell
};
bool coincide_longitud(const EstadoOnda& o, double desde, double hasta, int clave, int seccion, Coincidencia& c);
bool coincide_declinacion(const EstadoOnda& o, const EstadoCalculo& carta, double desde, double hasta, int clave,
                          int seccion, Coincidencia& c);
// Quick answers for a loop over many pairs, each the first test of its matcher: no line
// of angle 0 or more can fit the distance `distancia` (hasta - desde, plus 360 when
// negative); no line of negative angle can fit declinations d0 and d1.
inline double distancia_longitud(double desde, double hasta) {
    double d = hasta - desde;
    return d < 0 ? d + 360 : d;
}
inline bool longitud_sin_aspecto(const EstadoOnda& o, double distancia) {
    return distancia >= 0 && distancia <= 360 && o.lineas_por_grado[distancia < 359 ? static_cast<size_t>(distancia) : 359].empty();
}
inline bool declinacion_sin_aspecto(const EstadoOnda& o, double d0, double d1) {
    return std::fabs(std::fabs(d0) - std::fabs(d1)) >= o.orbe_declinacion && o.orbe_declinacion <= 999;
}

// The match text of a found match, as the matchers return it.
std::string texto_coincidencia(const EstadoOnda& o, const Coincidencia& c, int clave, int seccion, bool declinacion);
