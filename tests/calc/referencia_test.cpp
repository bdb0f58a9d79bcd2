// The bodies against an independent ephemeris from 1800 to 2100. The Parts' own examples
// check the series digit by digit at a few instants; this checks that every body stays
// within the accuracy its theory can give across three centuries, which a wrong term or
// a wrong rate would break somewhere.
#include <cmath>
#include <map>

#include "calc/angulos.h"
#include "calc/luna.h"
#include "calc/planetas.h"
#include "calc/pluton.h"
#include "calc/sol.h"
#include "tests/calc/fijo.h"
#include "tests/calc/referencia_efemerides.h"

namespace {

using Referencia = ConCalculo;

struct Tolerancia {
    double longitud, latitud;
};

// Degrees. The Moon takes no correction from universal to dynamical time, which is worth
// up to half a minute of arc at the ends of the range; Saturn's series is the shortest
// for its size; Pluto is a fixed ellipse with empirical corrections made for the 20th and
// early 21st centuries (and the reference is given only from 1900 to 2040).
const std::map<int, Tolerancia> kTolerancias = {
    {1, {0.01, 0.005}},  {3, {0.06, 0.01}},  {4, {0.03, 0.008}}, {5, {0.03, 0.008}},
    {6, {0.03, 0.008}},  {7, {0.03, 0.008}}, {8, {0.1, 0.01}},   {9, {0.03, 0.008}},
    {10, {0.03, 0.008}}, {11, {0.25, 0.15}},
};

// Longitude and latitude of every body at one instant, in the order of the positions
// pass (the planets take the Sun's nutation, as the pass adds it).
std::map<int, Tolerancia> posiciones(double jd, EstadoCalculo& c) {
    std::map<int, Tolerancia> p;
    fija_juliano(c, jd);
    p[1] = {sol_aparente(c), 0};
    const double lon_luna = luna(c);
    p[3] = {lon_luna, c.latitud_astro};
    elementos_planetas(c);
    for (int i = 1; i <= 7; ++i) {
        const double lon = posicion_planeta(c, i) + c.nutacion_longitud;
        p[i + 3] = {lon, c.latitud_astro};
    }
    const double lon_pluton = pluton(c);
    p[11] = {lon_pluton, c.latitud_astro};
    return p;
}

TEST_F(Referencia, CadaCuerpoDentroDeLaPrecisionDeSuTeoria) {
    double jd = 0;
    std::map<int, Tolerancia> p;
    for (const PosicionReferencia& r : kReferencia) {
        if (r.jd != jd) {
            jd = r.jd;
            p = posiciones(jd, c());
        }
        const Tolerancia& t = kTolerancias.at(r.punto);
        EXPECT_LE(distancia_angular(p[r.punto].longitud, r.longitud), t.longitud)
            << "point " << r.punto << " at JD " << jd << ": " << p[r.punto].longitud << " vs " << r.longitud;
        EXPECT_NEAR(p[r.punto].latitud, r.latitud, t.latitud) << "point " << r.punto << " at JD " << jd;
    }
}

}  // namespace
