#include "calc/planetas.h"

#include <cmath>

#include "calc/angulos.h"
#include "calc/estado.h"
#include "calc/series.h"
#include "calc/sol.h"

namespace {

double frac(double x) { return x - std::floor(x); }

// The polynomials of the mean elements, one column of the source table per planet.
struct PolinomiosPlaneta {
    double r, l0, c2, c3;          // mean longitude: 360 frac(T r) + l0 + c2 T^2 + c3 T^3
    double q, k;                   // daily motion q + k / 36525
    double peri[4];                // perihelion: 1, T, T^2, T^3
    double exc[4];                 // eccentricity
    double inc[4];                 // inclination
    double nodo[4];                // ascending node
    double semieje;
};

constexpr PolinomiosPlaneta polinomios[7] = {
    // Mercury
    {415.2057519, 178.179078, 0.0003011, 0,
     4.09237708983915, 0.0003011,
     {75.899697, 1.5554889, 0.0002947, 0},
     {0.20561421, 0.00002046, 0.00000003, 0},
     {7.002881, 0.0018608, -0.0000183, 0},
     {47.145944, 1.1852083, 0.0001739, 0},
     0.3870986},
    // Venus
    {162.5533664, 342.767053, 0.0003097, 0,
     1.602168730773763, 0.0003097,
     {130.163833, 1.4080361, -0.0009764, 0},
     {0.00682069, -0.00004774, 0.000000091, 0},
     {3.393631, 0.0010058, -0.000001, 0},
     {75.779647, 0.89985, 0.00041, 0},
     0.7233316},
    // Mars
    {53.17137642, 293.737334, 0.0003107, 0,
     0.5240710700675185, 0.0003107,
     {334.218203, 1.8407584, 0.0001299, -0.00000119},
     {0.0933129, 0.000092064, 0.000000077, 0},
     {1.850333, -0.000675, 0.0000126, 0},
     {48.786442, 0.7709917, -0.0000014, -0.00000533},
     1.5236883},
    // Jupiter
    {8.434172183, 238.049257, 0.0003347, -0.00000165,
     0.08312941922293213, 0.00033305,
     {12.720972, 1.6099617, 0.00105627, -0.00000343},
     {0.04833475, 0.00016418, -0.0000004676, -0.0000000017},
     {1.308736, -0.0056961, 0.0000039, 0},
     {99.443414, 1.01053, 0.00035222, -0.00000851},
     5.202561},
    // Saturn
    {3.398638567, 266.564377, 0.0003245, -0.0000058,
     0.03349787555829512, 0.0003187,
     {91.098214, 1.9584158, 0.00082636, 0.00000461},
     {0.05589232, -0.0003455, -0.000000728, 0.00000000074},
     {2.492519, -0.0039189, -0.00001549, 0.00000004},
     {112.790414, 0.8731951, -0.00015218, -0.00000531},
     9.554747},
    // Uranus
    {1.194065406, 244.19747, 0.000316, -0.0000006,
     0.01176902268073778, 0.00031539999999999997,
     {171.548692, 1.4844328, 0.0002372, -0.00000061},
     {0.0463444, -0.00002658, 0.000000077, 0},
     {0.772464, 0.0006253, 0.0000395, 0},
     {73.477111, 0.4986678, 0.0013117, 0},
     19.21814},
    // Neptune
    {0.6107942056, 84.457994, 0.0003205, -0.0000006,
     0.006020148329269673, 0.00031989999999999997,
     {46.727364, 1.4245744, 0.00039082, -0.000000605},
     {0.00899704, 0.00000633, -0.000000002, 0},
     {1.779242, -0.0095436, -0.0000091, 0},
     {130.681389, 1.098935, 0, -0.000004718},
     30.10957},
};

double polinomio(const double (&c)[4], double t) { return c[0] + c[1] * t + c[2] * t * t + c[3] * t * t * t; }

// The perturbations of one pass, scaled for use: radians, AU and plain numbers.
struct Perturbaciones {
    double dL = 0, dM = 0, de = 0, da = 0, db = 0, lon = 0, rad = 0;
};

Perturbaciones escala(int i, const series::Sumas& s, double excentricidad) {
    Perturbaciones p;
    p.dL = s.dL * kGradRad;
    if (i >= 4) p.dM = p.dL - kGradRad * s.B / excentricidad;
    p.de = s.de * 0.0000001;
    p.da = i == 6 ? s.da : s.da * 0.000001;
    p.db = s.db * kGradRad;
    p.lon = s.lon;
    p.rad = i >= 6 ? s.rad * 0.000001 : s.rad;
    return p;
}

// The outer planets' series depend on T alone: summed once for all four and kept.
const series::Sumas& sumas_exteriores(int i) {
    EstadoCalculo& c = calculo();
    CacheSeriesExteriores& k = c.cache_series;
    if (!k.valida || k.siglos != c.siglos_1900 || k.directas != c.series_directas) {
        series::Argumentos a;
        series::argumentos_de_tiempo(c.siglos_1900, a);
        series::Sumas s[8];
        if (c.series_directas) {
            for (int p = 4; p <= 7; ++p) s[p] = series::suma_directa(p, a);
        } else {
            series::suma_rapida_exteriores(a, s);
        }
        for (int p = 4; p <= 7; ++p) k.sumas[p] = s[p];
        k.siglos = c.siglos_1900;
        k.directas = c.series_directas;
        k.valida = true;
    }
    return k.sumas[i];
}

}  // namespace

void elementos_planetas() {
    EstadoCalculo& c = calculo();
    double t = c.siglos_1900;
    for (int i = 1; i <= 7; ++i) {
        const PolinomiosPlaneta& p = polinomios[i - 1];
        ElementosOrbitales& e = c.elementos_orbitales[i - 1];
        e.longitud_media = 360 * frac(t * p.r) + p.l0 + p.c2 * t * t + p.c3 * t * t * t;
        normaliza_longitud_media(i);
        e.movimiento_diario = p.q + p.k / 36525;
        e.perihelio = polinomio(p.peri, t);
        e.excentricidad = polinomio(p.exc, t);
        e.inclinacion = polinomio(p.inc, t);
        e.nodo = polinomio(p.nodo, t);
        e.semieje = p.semieje;
    }
}

void normaliza_longitud_media(int i) {
    double& l = calculo().elementos_orbitales.at(static_cast<size_t>(i - 1)).longitud_media;
    double x = std::fabs(l);
    double t = (x / 360 - std::floor(x / 360)) * 360;
    if (l < 0) t = 360 - t;
    l = t;
}

double latitud_geocentrica(double r, double cos_beta, double s, double lambda, double l, double R, double delta) {
    double sd = std::sin(delta);
    if (std::fabs(sd) >= 1e-6) return std::atan(r * cos_beta * s * std::sin(lambda - l) / (cos_beta * R * sd)) * kRadGrad;
    // Near conjunction or opposition the two sines vanish together (0 / 0 at the exact
    // alignment, and lambda - l has lost its digits just before it). Their ratio is the
    // Earth's distance over the planet's distance from the Earth in the ecliptic plane.
    double rc = r * cos_beta;
    double proyeccion = std::sqrt(rc * rc + R * R - 2 * rc * R * std::cos(delta));
    if (proyeccion == 0) return 0;
    return std::atan(r * s / proyeccion) * kRadGrad;
}

double posicion_planeta(int i) {
    EstadoCalculo& c = calculo();
    const auto& el = c.elementos_orbitales;
    const ElementosOrbitales& e = el.at(static_cast<size_t>(i - 1));
    double tau = 0;
    double r = 0, l = 0, s = 0, delta = 0;
    double cos_beta = 0, sin_delta = 0, cos_delta = 0;
    const double R = c.radio_vector_sol;
    const double om = e.nodo * kGradRad;
    const double inc = e.inclinacion * kGradRad;
    const double sin_inc = std::sin(inc), cos_inc = std::cos(inc);
    for (int paso = 0; paso < 2; ++paso) {
        double m[8] = {};
        for (int k = 1; k <= 7; ++k)
            m[k] = (el[k - 1].longitud_media - el[k - 1].perihelio - tau * el[k - 1].movimiento_diario) * kGradRad;

        series::Sumas sumas;
        if (i >= 4) {
            sumas = sumas_exteriores(i);
        } else {
            series::Argumentos a;
            for (int k = 1; k <= 7; ++k) a.x[series::bM1 + k - 1] = m[k];
            a.x[series::bMS] = c.anomalia_media_sol;
            series::argumentos_de_tiempo(c.siglos_1900, a);
            sumas = c.series_directas ? series::suma_directa(i, a) : series::suma_rapida(i, a);
        }
        Perturbaciones p = escala(i, sumas, e.excentricidad);
        c.correccion_longitud = p.lon;
        c.correccion_radio = p.rad;

        double ex = e.excentricidad + p.de;
        c.excentricidad_orbita = ex;
        c.anomalia_media = m[i] + p.dM;
        kepler();
        double v = c.anomalia_verdadera;
        r = (e.semieje + p.da) * (1 - ex * ex) / (1 + ex * std::cos(v));
        double u = 0.017453292519943278 * (57.29577951308238 * v + e.perihelio + 57.29577951308238 * (p.dL - p.dM));
        r += c.correccion_radio;
        double su = std::sin(u - om), cu = std::cos(u - om);
        s = su * sin_inc;
        double beta = asin_seguro(s) + p.db;
        l = std::atan(su * cos_inc / cu) + om + kGradRad * c.correccion_longitud;
        if (cu < 0) l += kPi;
        if (l < 0) l += kDosPi;
        if (l > kDosPi) l -= kDosPi;
        c.longitud_heliocentrica = l * kRadGrad;
        c.longitudes_helio[static_cast<size_t>(i + 3)] = c.longitud_heliocentrica;
        delta = l - c.longitud_tierra;
        cos_beta = std::cos(beta);
        sin_delta = std::sin(delta);
        cos_delta = std::cos(delta);
        double rho2 = R * R + r * r - 2 * R * r * cos_beta * cos_delta;
        tau = std::sqrt(rho2) * 0.005775518;
    }
    const double cb = cos_beta;
    double lambda;
    if (i >= 3)
        lambda = std::atan(R * sin_delta / (r * cb - R * cos_delta)) + l;
    else
        lambda = std::atan(-r * cb * sin_delta / (R - r * cb * cos_delta)) + c.longitud_tierra + kPi;
    while (lambda < 0) lambda += kDosPi;
    while (lambda > kDosPi) lambda -= kDosPi;
    c.latitud_astro = latitud_geocentrica(r, cb, s, lambda, l, R, delta);
    return lambda * kRadGrad;
}
