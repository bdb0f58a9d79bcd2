#pragma once
// Primary directions: the chart points carried along their diurnal circles under their
// pole (Placidus or Regiomontanus), by arcs of up to 100 degrees, direct and converse;
// every time a directed point passes an aspect (0, 180, 120, 90, 60, 30, 150 degrees) of
// a natal point, the date is listed, a degree of arc being a year of the Sun's motion
// after birth. The PR_ listing of the program folder, sorted by date (ordena_listado).
//
// A directed point moves to the ecliptic longitude whose oblique ascension (descension,
// west of the meridian) under the point's pole is the point's own plus or minus the arc.
// Each aspect is listed once, at the arc where the directed point reaches the aspect
// point exactly. A point that never rises or sets at the birth latitude has no pole and no
// direction; the listing names it after the title.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "calc/estado.h"
#include "core/nacimiento.h"
#include "techniques/listado_fechado.h"

// The points directed and aspected, in the listing's order: the Sun, the true node, the
// Moon, Mercury to Pluto, the Ascendant and the MC.
inline constexpr int kPuntosPrimarios[13] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 21};
inline constexpr int kAngulosPrimarios[7] = {0, 180, 120, 90, 60, 30, 150};
inline constexpr int kArcoMaximo = 100;   // degrees

// The natal chart the directions start from: the birth moment and place of the data, the
// ecliptic kind without houses (only the Ascendant and the MC are used). Leaves the RAMC
// (radians) and the obliquity (degrees) of the birth.
void carta_primarias(EstadoCalculo& c, const DatosNacimiento& d, double& ramc, double& oblicuidad);

// A point ready to be directed.
struct PuntoDirigido {
    bool circumpolar = false;   // never rises or sets at the latitude: no direction
    bool occidental = false;    // west of the meridian: its oblique descension is used
    double polo = 0;            // degrees, with the sign of the latitude
    double oblicua = 0;         // oblique ascension (descension) under the pole, degrees
};
// alfa, delta: the point's right ascension and declination; latitud and ramc in degrees.
PuntoDirigido prepara_punto(double alfa, double delta, double latitud, double ramc, bool placidus);

// The ecliptic longitude of the point directed by an arc (degrees), direct or converse.
double longitud_dirigida(const PuntoDirigido& p, double arco, bool directa, double oblicuidad);

// The arc in [0, 360) at which the directed point reaches an ecliptic longitude; nothing
// when that longitude never rises or sets under the point's pole.
std::optional<double> arco_hasta(const PuntoDirigido& p, double longitud, bool directa, double oblicuidad);

// The aspects a directed point passes going from anterior to actual, the shorter way
// round, reaching the aspect point at actual or before (none when it does not move): the
// angle and the aspect point, in the order of kAngulosPrimarios.
struct AspectoPasado {
    int angulo = 0;
    double punto = 0;
};
std::vector<AspectoPasado> aspectos_pasados(double natal, double actual, double anterior);

struct DireccionPrimaria {
    double arco = 0;          // degrees
    double dia_juliano = 0;   // the date the arc stands for
    int natal = 0, angulo = 0, dirigido = 0;
    bool directa = false;
};
struct Primarias {
    std::vector<DireccionPrimaria> direcciones;   // in the order found: arc step, converse
                                                  // before direct, directed point, natal point
    std::vector<int> circumpolares;               // points without a direction
    double clave = 0;                             // the Sun's motion the day after birth, degrees
    bool placidus = true;                         // the pole: Placidus, else Regiomontanus
    bool con_latitud = false;                     // the bodies kept their ecliptic latitude
};

// The directions of a natal chart (slot 0, its latitudes, dia_juliano the birth instant
// and diferencia_diaria, as carta_primarias leaves them). latitud: the birth latitude,
// degrees north; ramc in radians, oblicuidad in degrees. con_latitud: the bodies keep
// their ecliptic latitude (the Ascendant and the MC never have one).
Primarias calcula_direcciones(const EstadoCalculo& natal, double latitud, double ramc, double oblicuidad,
                              bool con_latitud, bool placidus);

// The listing's title: " [Arc] ", the key as number text, " [", the method (pole and
// latitude, as the menu names it), "]"; then, a line each, the points without a direction.
std::string titulo_primarias(const Primarias& p, const NombresListado& nombres);
// The lines before sorting: after CR LF each, the date (dd-mm-yyyy, as the program reads
// dates), the natal point and the angle, the directed point, " [c]" converse or " [d]".
std::string lineas_primarias(const Primarias& p, const NombresListado& nombres);
// The listing's text: the title, then the lines sorted by date.
std::string texto_primarias(const Primarias& p, const NombresListado& nombres);

// The run of one of the four menu commands: the natal chart of the person's birth data,
// its directions and the listing at the moment `ahora`, in the program folder (a new
// file: one of the same minute is kept, escribe_listado_nuevo).
Listado lista_primarias(const RegistroNatal& persona, bool con_latitud, bool placidus, const MomentoLocal& ahora);
