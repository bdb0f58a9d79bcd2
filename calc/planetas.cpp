#include "calc/planetas.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "calc/angulos.h"
#include "calc/estado.h"
#include "calc/series.h"
#include "calc/sol.h"

namespace {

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
const series::Sumas& sumas_exteriores(EstadoCalculo& c, int i, const series::Argumentos& tiempo) {
    CacheSeriesExteriores& k = c.cache_series;
    if (!k.valida || k.siglos != c.siglos_1900 || k.directas != c.series_directas) {
        series::Sumas s[8];
        if (c.series_directas) {
            for (int p = 4; p <= 7; ++p) s[p] = series::suma_directa(p, tiempo);
        } else {
            series::suma_rapida_exteriores(tiempo, s);
        }
        for (int p = 4; p <= 7; ++p) k.sumas[p] = s[p];
        k.siglos = c.siglos_1900;
        k.directas = c.series_directas;
        k.valida = true;
    }
    return k.sumas[i];
}

// The mean anomalies of planets 1 to 7 less their motion over the light time tau (days),
// radians, in m[1] to m[7].
void anomalias_medias(const EstadoCalculo& c, double tau, double (&m)[8]) {
    const auto& el = c.elementos_orbitales;
    m[0] = 0;
    for (int k = 1; k <= 7; ++k)
        m[k] = (el[k - 1].longitud_media - el[k - 1].perihelio - tau * el[k - 1].movimiento_diario) * kGradRad;
}

// What the planets of one call share: the arguments of its time and, for the inner
// planets on the quick road, the multiples of their base angles before any light time
// (every first pass reads those: its light time is 0), of which the Sun's anomaly and
// Venus's long-period argument serve the second passes too.
struct Comunes {
    series::Argumentos tiempo;
    Multiplos m[series::kBases];
};

// interiores: the bits (1 << i) of the inner planets the call computes.
void prepara_comunes(const EstadoCalculo& c, unsigned interiores, Comunes& k) {
    series::argumentos_de_tiempo(c.siglos_1900, k.tiempo);
    if (c.series_directas || interiores == 0) return;
    std::array<int, series::kBases> h{};
    for (int i = 1; i <= 3; ++i) {
        if (!(interiores & (1u << i))) continue;
        const std::array<int, series::kBases>& hi = series::hasta(i);
        for (int b = 0; b < series::kBases; ++b) h[b] = std::max(h[b], hi[b]);
    }
    double m[8];
    anomalias_medias(c, 0, m);
    series::Argumentos a = k.tiempo;
    for (int j = 1; j <= 7; ++j) a.x[series::bM1 + j - 1] = m[j];
    a.x[series::bMS] = c.anomalia_media_sol;
    for (int b = 0; b < series::kBases; ++b)
        if (h[b]) k.m[b].calcula(a.x[b], h[b]);
}

}  // namespace

void elementos_planetas(EstadoCalculo& c) {
    double t = c.siglos_1900;
    for (int i = 1; i <= 7; ++i) {
        const PolinomiosPlaneta& p = polinomios[i - 1];
        ElementosOrbitales& e = c.elementos_orbitales[i - 1];
        e.longitud_media = 360 * frac(t * p.r) + p.l0 + p.c2 * t * t + p.c3 * t * t * t;
        normaliza_longitud_media(c, i);
        e.movimiento_diario = p.q + p.k / 36525;
        e.perihelio = polinomio(p.peri, t);
        e.excentricidad = polinomio(p.exc, t);
        e.inclinacion = polinomio(p.inc, t);
        e.nodo = polinomio(p.nodo, t);
        e.semieje = p.semieje;
    }
}

void normaliza_longitud_media(EstadoCalculo& c, int i) {
    double& l = c.elementos_orbitales.at(static_cast<size_t>(i - 1)).longitud_media;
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

namespace {

// One planet through its two passes (the second corrected for light time).
struct Planeta {
    int i = 0;
    const ElementosOrbitales* e = nullptr;
    double om = 0, sin_inc = 0, cos_inc = 0;
    double tau = 0;
    Perturbaciones p;
    double anomalia = 0, excentricidad = 0;   // what Kepler's equation is solved for
    double r = 0, l = 0, s = 0, delta = 0;
    double cos_beta = 0, sin_delta = 0, cos_delta = 0;
};

Planeta inicia(EstadoCalculo& c, int i) {
    Planeta q;
    q.i = i;
    q.e = &c.elementos_orbitales.at(static_cast<size_t>(i - 1));
    q.om = q.e->nodo * kGradRad;
    double inc = q.e->inclinacion * kGradRad;
    q.sin_inc = std::sin(inc);
    q.cos_inc = std::cos(inc);
    return q;
}

// Mean anomalies with the light time found so far, perturbations, Kepler's inputs.
void prepara(EstadoCalculo& c, Planeta& q, const Comunes& comunes, int paso) {
    double m[8];
    anomalias_medias(c, q.tau, m);
    series::Sumas sumas;
    if (q.i >= 4) {
        sumas = sumas_exteriores(c, q.i, comunes.tiempo);
    } else if (c.series_directas) {
        series::Argumentos a = comunes.tiempo;
        for (int k = 1; k <= 7; ++k) a.x[series::bM1 + k - 1] = m[k];
        a.x[series::bMS] = c.anomalia_media_sol;
        sumas = series::suma_directa(q.i, a);
    } else {
        // the first pass reads the shared multiples; the second its own of the anomalies
        const Multiplos* pm[series::kBases];
        for (int b = 0; b < series::kBases; ++b) pm[b] = &comunes.m[b];
        Multiplos propios[7];
        if (paso > 0) {
            const std::array<int, series::kBases>& h = series::hasta(q.i);
            for (int k = 1; k <= 7; ++k) {
                const int b = series::bM1 + k - 1;
                if (!h[b]) continue;
                propios[k - 1].calcula(m[k], h[b]);
                pm[b] = &propios[k - 1];
            }
        }
        sumas = series::suma_rapida(q.i, pm, comunes.tiempo.nu);
    }
    q.p = escala(q.i, sumas, q.e->excentricidad);
    q.excentricidad = q.e->excentricidad + q.p.de;
    q.anomalia = m[q.i] + q.p.dM;
}

// The shared values a pass leaves, as the routine that solves Kepler's equation on them.
void deja_en_estado(EstadoCalculo& c, const Planeta& q, const SolucionKepler& k) {
    c.correccion_longitud = q.p.lon;
    c.correccion_radio = q.p.rad;
    c.excentricidad_orbita = q.excentricidad;
    c.anomalia_media = q.anomalia;
    c.anomalia_reducida = k.reducida;
    c.residuo_kepler = k.residuo;
    c.anomalia_excentrica = k.excentrica;
    c.anomalia_verdadera = k.verdadera;
}

// Radius vector, heliocentric place and the light time for the next pass.
void termina(EstadoCalculo& c, Planeta& q, const SolucionKepler& k) {
    const ElementosOrbitales& e = *q.e;
    const double R = c.radio_vector_sol;
    const double ex = q.excentricidad;
    double v = k.verdadera;
    q.r = (e.semieje + q.p.da) * (1 - ex * ex) / (1 + ex * std::cos(v));
    double u = kGradRad * (kRadGrad * v + e.perihelio + kRadGrad * (q.p.dL - q.p.dM));
    q.r += q.p.rad;
    double su = std::sin(u - q.om), cu = std::cos(u - q.om);
    q.s = su * q.sin_inc;
    double beta = asin_seguro(q.s) + q.p.db;
    double l = std::atan(su * q.cos_inc / cu) + q.om + kGradRad * q.p.lon;
    if (cu < 0) l += kPi;
    if (l < 0) l += kDosPi;
    if (l > kDosPi) l -= kDosPi;
    q.l = l;
    c.longitud_heliocentrica = l * kRadGrad;
    c.longitudes_helio[static_cast<size_t>(q.i + 3)] = c.longitud_heliocentrica;
    q.delta = l - c.longitud_tierra;
    q.cos_beta = std::cos(beta);
    q.sin_delta = std::sin(q.delta);
    q.cos_delta = std::cos(q.delta);
    double rho2 = R * R + q.r * q.r - 2 * R * q.r * q.cos_beta * q.cos_delta;
    q.tau = std::sqrt(rho2) * 0.005775518;
}

// Geocentric longitude in degrees; the latitude goes to latitud_astro.
double geocentrica(EstadoCalculo& c, const Planeta& q) {
    const double R = c.radio_vector_sol, r = q.r, cb = q.cos_beta;
    double lambda;
    if (q.i >= 3)
        lambda = std::atan(R * q.sin_delta / (r * cb - R * q.cos_delta)) + q.l;
    else
        lambda = std::atan(-r * cb * q.sin_delta / (R - r * cb * q.cos_delta)) + c.longitud_tierra + kPi;
    lambda = dentro_de_vuelta(lambda, kDosPi);
    c.latitud_astro = latitud_geocentrica(r, cb, q.s, lambda, q.l, R, q.delta);
    return lambda * kRadGrad;
}

}  // namespace

double posicion_planeta(EstadoCalculo& c, int i) {
    Planeta q = inicia(c, i);
    Comunes comunes;
    prepara_comunes(c, i <= 3 ? 1u << i : 0u, comunes);
    for (int paso = 0; paso < 2; ++paso) {
        prepara(c, q, comunes, paso);
        SolucionKepler k;
        soluciones_kepler(&q.anomalia, &q.excentricidad, &k, 1);
        deja_en_estado(c, q, k);
        termina(c, q, k);
    }
    return geocentrica(c, q);
}

void posiciones_planetas(EstadoCalculo& c, double (&longitud)[8], double (&latitud)[8], double (&heliocentrica)[8],
                         unsigned planetas) {
    // the planets asked for, in order; each one's passes do not depend on the others
    Planeta q[7];
    int n = 0;
    for (int i = 1; i <= 7; ++i)
        if (planetas & (1u << i)) q[n++] = inicia(c, i);
    if (n == 0) return;
    Comunes comunes;
    prepara_comunes(c, planetas & 0xEu, comunes);
    for (int paso = 0; paso < 2; ++paso) {
        double m[7], e[7];
        SolucionKepler k[7];
        for (int j = 0; j < n; ++j) {
            prepara(c, q[j], comunes, paso);
            m[j] = q[j].anomalia;
            e[j] = q[j].excentricidad;
        }
        soluciones_kepler(m, e, k, n);
        for (int j = 0; j < n; ++j) termina(c, q[j], k[j]);
        deja_en_estado(c, q[n - 1], k[n - 1]);
    }
    for (int j = 0; j < n; ++j) {
        const int i = q[j].i;
        longitud[i] = geocentrica(c, q[j]);
        latitud[i] = c.latitud_astro;
        heliocentrica[i] = q[j].l * kRadGrad;
    }
}
