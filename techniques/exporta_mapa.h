#pragma once
// The great-circle export: the geometry of a chart laid on the Earth for a map viewer's text
// import, as six comma-separated text files in a new folder of the program folder named
// after the person and the present moment:
//   great_circles_N_A.txt        the poles of the horizon, local meridian, prime vertical and
//                                ecliptic, and six meridians 30 degrees apart
//   planets_&_points_N_A.txt     every chart point over the place where it culminates
//                                (longitude from its right ascension, latitude its
//                                declination), and the poles PE, PV, PM
//   Five_great_circles_N_A.txt   horizon, ecliptic, prime vertical, local meridian and
//                                equator as tracks of points five degrees apart, then the
//                                same points as labelled waypoints
//   Distances_DM_N_A.txt, Distances_DD_N_A.txt   the angular distances between the points
//                                in degrees and minutes and in decimal degrees (triangles)
//   Planetary_distances_N_A.txt  the same as a list of pairs
// (N and A the person's first name and surname.) Coordinates are degrees, longitudes east
// positive, latitudes north positive; lines end with CR LF.
#include <array>
#include <string>

#include "calc/estado.h"
#include "core/registro.h"
#include "platform/reloj.h"

// The places of one chart: the birth place, the sidereal angle and the poles, and the
// place of every exported point by PuntoCarta (0 to 32).
struct GeometriaMapa {
    double lon0 = 0, lat0 = 0;     // the birth place
    double s = 0;                  // the sidereal angle less lon0 (RA - s - lon0 is RA less the
                                   // Greenwich sidereal angle), degrees
    double lon_pm = 0;             // pole of the local meridian, at latitude 0
    double lat_pv = 0;             // pole of the prime vertical, at longitude lon0
    double lat_ep = 0, lon_ep = 0; // pole of the ecliptic
    // Latitude and longitude of each point as the points file writes them (ZA at the
    // longitude lon0 + 180 in [0, 360)), and the ecliptic longitude of its position text.
    std::array<double, 33> lat{}, lon{}, posicion{};
};

// The geometry of the chart in slot 0 of carta (the chart kind it holds), for the birth
// place of the record. carta is the caller's copy: the West Point (26), the Anti-vertex (27),
// the South node's right ascension (30) and the declinations of ZE and ZA (28, 29) are
// written into it.
GeometriaMapa geometria_mapa(EstadoCalculo& carta, const RegistroNatal& r);

// A point of the great circle around a centre at 90 degrees from it, at a bearing (all
// degrees); the latitude in [-90, 90], the longitude before it is folded (the files fold it
// with pasa180).
struct LugarMapa {
    double lat, lon;
};
LugarMapa punto_gran_circulo(double lat_centro, double lon_centro, double rumbo);

// The angular distance of points a and b (PuntoCarta numbers) as the distance files give
// it: 180 for the pairs of opposite points, 0 below 1e-05. ZA is taken at its antipode
// longitude folded into [-180, 180].
double distancia_mapa(const GeometriaMapa& g, int a, int b);

// The texts of the six files, each as written (the final line end of the writing included).
std::string texto_great_circles(const GeometriaMapa& g);
std::string texto_planets_points(const GeometriaMapa& g, const std::string& nombre_sistema_casas);
std::string texto_five_great_circles(const GeometriaMapa& g);
std::string texto_matriz_distancias(const GeometriaMapa& g, bool decimal);
std::string texto_lista_distancias(const GeometriaMapa& g);

// The person's part of the file names: first name, "_" and surname, each trimmed and
// without the characters a file name cannot hold (Windows-1252).
std::string nombre_persona_archivo(const RegistroNatal& r);

// The folder's name for the person and the moment (Name_Surname_2024_3_5_9_7), in the
// system's encoding; characters a file name cannot hold are left out.
std::string nombre_carpeta_mapa(const RegistroNatal& r, const MomentoLocal& m);

// The export: a new folder in carpeta_base (named as above, with "_2", "_3" ... when one
// of that name exists) and the six files in it, in the order above. The files are written
// into a temporary folder that takes that name only when all six are whole, so a failure
// leaves no folder (ultima_causa_fallo tells why), and an existing folder is never replaced;
// temporary folders that a killed export left in carpeta_base are removed first. The chart
// is the caller's and is not changed.
struct ResultadoMapa {
    bool escrito = false;
    std::string carpeta;     // the folder made ("" when the export failed)
    std::string fallido;     // the file that could not be written (as it would stand in the
                             // folder), or the folder
};
ResultadoMapa exporta_mapa(const EstadoCalculo& carta, const RegistroNatal& r, const std::string& nombre_sistema_casas,
                           const MomentoLocal& ahora, const std::string& carpeta_base);
