#include "calc/pluton.h"

#include <cmath>

#include "calc/angulos.h"
#include "calc/estado.h"

namespace {

// The orbit, as the routine has always held it.
constexpr double orbita[10] = {
    0.00397943,   // 0 rate of the mean longitude, degrees per day
    454.68,       // 1 mean longitude at d = 0, degrees
    0.250236,     // 2 eccentricity
    224.04756,    // 3 longitude of the perihelion, degrees
    0,            // 4 rate of the perihelion, degrees per day
    16,           // 5 iterations of Kepler's equation
    0,            // 6 rate of the node, degrees per day
    109.7764,     // 7 longitude of the ascending node, degrees
    17.17047,     // 8 inclination, degrees
    39.438712,    // 9 semi-major axis, AU
};

// Longitude of (x, y) in radians, [0, 2 pi).
double longitud_de(double x, double y) {
    if (x == 0) return y < 0 ? 4.712388980384685 : 1.570796326794895;
    if (x < 0) return std::atan(y / x) + kPi;
    double l = std::atan(y / x);
    if (y < 0) l += kDosPi;
    return l;
}

}  // namespace

double deriva_pluton(double j) {
    // The single instant 2458850.5 belongs to the later range.
    if (j > 2451545.5 && j < 2458850.5) return (j - 2433283.5) / 36525 * 0.3;
    if (j >= 2458850.5) return (j - 2433283.5) / 36525 * 0.58;
    return 0;
}

double pluton(EstadoCalculo& c) {
    const double k = kGradRad;
    double deriva = deriva_pluton(c.dia_juliano);
    double d = c.dias_1900 - 364.5;

    // the Sun
    double ls = normaliza360(278.965 + 0.985647342 * d);
    double g = 281.235 + 0.0000469 * d;
    double ms = ls - g;
    double nus = ms + 1.91934 * std::sin(ms * k) + 0.02 * std::sin(2 * ms * k);
    double lams = normaliza360(g + nus);
    double rs = 0.999721 / (1 + 0.01675 * std::cos(nus * k));
    double xs = rs * std::cos(lams * k), ys = rs * std::sin(lams * k);

    // Pluto
    const double e = orbita[2];
    double l = normaliza360(orbita[0] * d + orbita[1]);
    double w = normaliza360(orbita[4] * d + orbita[3]);
    double om = normaliza360(orbita[6] * d + orbita[7]);
    double m = normaliza360(l - w) * k;
    double ea = m;
    for (int n = 0; n < static_cast<int>(orbita[5]); ++n) ea = m + e * std::sin(ea);
    double cos_nu = (std::cos(ea) - e) / (1 - e * std::cos(ea));
    double eg = ea * kRadGrad;
    double nu = calc::acos(cos_nu) * kRadGrad;
    if (eg > 180) nu = 360 - nu;
    double u = (nu + w - om) * k;
    double r = orbita[9] * (1 - e * std::cos(eg * k));
    double omr = om * k, inc = orbita[8] * k;
    double su = std::sin(u), cu = std::cos(u);
    double so = std::sin(omr), co = std::cos(omr), si = std::sin(inc), ci = std::cos(inc);
    double x = r * (cu * co - su * so * ci);
    double y = r * (su * co * ci + cu * so);
    double z = r * su * si;

    double xg = x + xs, yg = y + ys;
    double lambda = normaliza360(longitud_de(xg, yg) * kRadGrad);
    c.latitud_astro = std::atan(z / std::sqrt(xg * xg + yg * yg)) * kRadGrad;
    lambda += (51 * std::cos(((d / 365.25 + 1) - 95) * kPi / 130) + 33 - 57.84) / 60;
    c.longitudes_helio[11] = normaliza360(longitud_de(x, y) * kRadGrad);
    return mod360(lambda + deriva);
}
