#pragma once
// The zenith chart: a person's chart as seen from the birth place. Every point is placed by
// its direction on the horizon and by its zenith distance (the arc between the point and
// the zenith of the birth place); the ten bodies are listed from nearest to farthest from
// the zenith with their mean and the zenith strength ZE% (and its complement ZA%); a
// triangular table gives the aspects, by true angular distance on the sky, between the
// zenith ZE and the bodies and among the bodies, with the orbs of the natal aspect file.
//
// The chart is computed from two charts of its own, both without harmonic: the horizon
// kind (directions) and the ecliptic kind (right ascensions and declinations). Whatever
// the main window shows is left alone.
//
// Angles are degrees. Directions D follow the horizon chart kind turned half a circle:
// D = 90 is south, 180 east, 270 north, 0 west; a point is drawn at screen angle 270 + D.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "calc/estado.h"
#include "core/registro.h"
#include "platform/lienzo.h"

// One cell of the aspect table: points a < b (indices 0 to 10, see punto_tabla_zenith).
struct AspectoZenith {
    int16_t a = 0, b = 0;
    double angulo = 0;      // the aspect's angle
    std::string nombre;     // field 0 of the language file's [Aspectos] entry of the angle
};

struct CartaZenith {
    double longitud0 = 0, latitud0 = 0;        // the birth place (zenith), east and north positive
    std::array<double, kPuntos> direccion{};    // D(p)
    std::array<double, 33> culmina{};           // east longitude over which point p culminates,
                                                // in (-180, 180], single precision
    std::array<double, 33> declinacion{};
    std::array<double, 33> distancia{};         // zenith distance z(p), [0, 180]; point 19 unused
    // Entry 0 is the zenith itself (distance 0); entries 1 to 10 the bodies, nearest
    // first, bodies at equal distance in point order.
    std::array<int16_t, 11> lista{};
    double media = 0;     // mean zenith distance of the ten bodies
    double ze = 0, za = 0;   // 100 - 100 m / 180 and its complement, per cent
    std::vector<AspectoZenith> aspectos;
};

// The eleven points of the aspect table, index 0 to 10: 0 the zenith (point 0 here), 1 the
// Sun, k = 2 to 10 chart point k + 1 (Moon to Pluto); their codes "ZE", "SU", "MO" ... "PL"
// name the sections of the natal aspect file that hold their orbs.
int16_t punto_tabla_zenith(int k);
std::string codigo_tabla_zenith(int k);

// The zenith chart of the person of the record, with the orbs of the natal aspect file
// (full path; a missing file gives no aspects).
CartaZenith calcula_zenith(const RegistroNatal& r, const std::string& archivo_asp_natal);

// The list, its mean and ZE% / ZA% from the zenith distances of the ten bodies.
void ordena_lista_zenith(CartaZenith& z);

// Where a point is drawn around the centre (cx, cy), twips: at 46.5 twips a degree of
// zenith distance (the horizon at 4185), a point below the horizon folded back (at
// 180 - z) and drawn grey; in the screen direction 270 + D.
struct MarcaZenith {
    double x, y, radio;
    bool bajo;   // below the horizon
};
MarcaZenith marca_zenith(double distancia, double direccion, double cx, double cy);

// Great-circle distance between two places on the sphere (latitudes and longitudes),
// [0, 180]; the arc cosine is taken of a value kept within [-1, 1], and a distance below
// 1e-05 is 0.
double separacion_zenith(double lat_a, double lon_a, double lat_b, double lon_b);

// The angle texts (field 1) of the natal aspect file's lines, in file order; lines whose
// field 1 is missing or does not begin with a number (the declination aspects PA and AP)
// are left out.
std::vector<std::string> angulos_zenith(const std::string& archivo_asp_natal);

// The aspect of the points a and b of the table (indices 0 to 10) that a separation fits:
// the first angle of the list for which both points have an orb above 0 in the natal
// aspect file and angle - orb < separacion < angle + orb, orb being the mean of the two
// (single precision). Returns that angle and sets nombre to field 0 of the language
// file's [Aspectos] entry of the angle (keyed by the angle's number text); -1, nombre
// untouched, when none fits.
double Calcula_aspecto_Def3(int16_t a, int16_t b, const std::vector<std::string>& angulos, double separacion,
                            std::string& nombre, const std::string& archivo_asp_natal);

// Draws the zenith chart on the lienzo, laid out for its outer size: the background and
// main colour of the scheme (fondo_bn: black on white, else white on dark blue), the
// header of the person of r and the zenith frame, the sign ring, the points, the list with
// its summary lines and the aspect table. Colours of signs and bodies from dibujo().
void dibuja_zenith(const CartaZenith& z, const RegistroNatal& r, bool fondo_bn, lienzo& l);

// The text an aspect cell of the table shows: the name as the language file holds it, cut
// to the characters that fit the cell's width in Arial 9 on that lienzo ("Sesqui" of
// "Sesquiquadrate"). The lienzo's font is left as it was.
std::string texto_celda_zenith(const std::string& nombre, lienzo& l);
