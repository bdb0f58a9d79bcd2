#pragma once
// The chart angles and Placidus cusps worked out from first principles, written apart from
// the calculation core: directions in the sky as unit vectors in equatorial coordinates,
// great circles by their poles, crossings by cross products and the semi-arc conditions
// solved by bisection. Degrees at the interface, the standard library's trigonometry inside.
#include <cmath>

namespace esfera {

struct V3 {
    double x, y, z;
};
inline V3 operator-(V3 a) { return {-a.x, -a.y, -a.z}; }
inline double punto(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline V3 cruz(V3 a, V3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }

constexpr double kRad = M_PI / 180;

inline double en_360(double g) {
    g = std::fmod(g, 360.0);
    return g < 0 ? g + 360 : g;
}

// The observer's frame for a sidereal time (the RAMC, degrees) and a latitude (degrees).
struct Lugar {
    V3 cenit, norte, este;
};
inline Lugar lugar(double ramc, double latitud) {
    double r = ramc * kRad, f = latitud * kRad;
    return {{std::cos(f) * std::cos(r), std::cos(f) * std::sin(r), std::sin(f)},
            {-std::sin(f) * std::cos(r), -std::sin(f) * std::sin(r), std::cos(f)},
            {-std::sin(r), std::cos(r), 0}};
}

inline V3 polo_ecliptica(double eps) { return {0, -std::sin(eps * kRad), std::cos(eps * kRad)}; }

inline V3 en_ecliptica(double lambda, double eps) {
    double l = lambda * kRad, e = eps * kRad;
    return {std::cos(l), std::sin(l) * std::cos(e), std::sin(l) * std::sin(e)};
}

// Ecliptic longitude of a direction on the ecliptic, degrees in [0, 360).
inline double longitud(V3 v, double eps) {
    double e = eps * kRad;
    return en_360(std::atan2(v.y * std::cos(e) + v.z * std::sin(e), v.x) / kRad);
}

// Right ascension (degrees, [0, 360)) and declination (degrees) of an ecliptic longitude.
inline void ecuatoriales(double lambda, double eps, double& alfa, double& delta) {
    V3 v = en_ecliptica(lambda, eps);
    alfa = en_360(std::atan2(v.y, v.x) / kRad);
    delta = std::asin(v.z) / kRad;
}

// Where the ecliptic crosses the horizon in the east.
inline double ascendente(double ramc, double eps, double latitud) {
    Lugar l = lugar(ramc, latitud);
    V3 v = cruz(polo_ecliptica(eps), l.cenit);
    if (punto(v, l.este) < 0) v = -v;
    return longitud(v, eps);
}

// Where the ecliptic crosses the upper meridian (the half of the meridian circle that
// holds the RAMC on the equator).
inline double medio_cielo(double ramc, double eps, double latitud) {
    Lugar l = lugar(ramc, latitud);
    V3 v = cruz(polo_ecliptica(eps), l.este);
    V3 meridiano{std::cos(ramc * kRad), std::sin(ramc * kRad), 0};
    if (punto(v, meridiano) < 0) v = -v;
    return longitud(v, eps);
}

// Where the ecliptic crosses the prime vertical (the circle through the zenith and the
// east and west points) in the west.
inline double vertex(double ramc, double eps, double latitud) {
    Lugar l = lugar(ramc, latitud);
    V3 v = cruz(polo_ecliptica(eps), l.norte);
    if (punto(v, l.este) > 0) v = -v;
    return longitud(v, eps);
}

// The longitude in the forward arc from `desde` to `hasta` (degrees) where f changes sign
// from negative to positive, by bisection to well below 1e-10 degrees.
template <class F>
double biseca(double desde, double hasta, F f) {
    double a = 0, b = en_360(hasta - desde);
    for (int i = 0; i < 200 && b - a > 1e-13; ++i) {
        double m = (a + b) / 2;
        if (f(en_360(desde + m)) < 0)
            a = m;
        else
            b = m;
    }
    return en_360(desde + (a + b) / 2);
}

// Placidus cusps 11, 12, 2 and 3 (index = cusp; the others are left 0): the ecliptic points
// that have gone one and two thirds of their diurnal semi-arc from the upper meridian
// towards the rising horizon, and one and two thirds of their nocturnal semi-arc from the
// lower meridian back towards the horizon.
struct Placidus {
    double cuspide[13] = {};
};
inline Placidus placidus(double ramc, double eps, double latitud) {
    Placidus r;
    const double mc = medio_cielo(ramc, eps, latitud), asc = ascendente(ramc, eps, latitud);
    const double tf = std::tan(latitud * kRad);
    // the point's right ascension past the upper meridian, (-180, 180], and its semi-arcs
    auto medida = [&](double lambda, double& pasado, double& diurno) {
        double alfa, delta;
        ecuatoriales(lambda, eps, alfa, delta);
        pasado = en_360(alfa - ramc + 180) - 180;
        diurno = std::acos(-tf * std::tan(delta * kRad)) / kRad;
    };
    for (double fraccion : {1.0 / 3, 2.0 / 3}) {
        int k = fraccion < 0.5 ? 11 : 12;
        r.cuspide[k] = biseca(mc, asc, [&](double lambda) {
            double pasado, diurno;
            medida(lambda, pasado, diurno);
            return pasado - fraccion * diurno;
        });
        k = fraccion < 0.5 ? 3 : 2;
        r.cuspide[k] = biseca(asc, mc + 180, [&](double lambda) {
            double pasado, diurno;
            medida(lambda, pasado, diurno);
            double nocturno = 180 - diurno;
            return en_360(pasado) - (180 - fraccion * nocturno);
        });
    }
    return r;
}

}  // namespace esfera
