#include "calc/sol.h"

#include <cmath>

#include "calc/angulos.h"
#include "calc/estado.h"
#include "calc/multiplos.h"

namespace {

// One term of the nutation: coefficient (c0 + c1 T) arc seconds on the multiples
// of L, L', M, M' and Omega.
struct TerminoNutacion {
    int8_t l, lp, m, mp, om;
    double c0, c1;
};

// Nutation in longitude, sine terms.
constexpr TerminoNutacion nutacion_en_longitud[] = {
    // L, L', M, M', Om,  coefficient, per century
    {0, 0, 0, 0, 1, -17.2327, -0.01737},
    {2, 0, 0, 0, 0, -1.2729, -0.00013},
    {0, 0, 0, 0, 2, 0.2088, 0},
    {0, 2, 0, 0, 0, -0.2037, 0},
    {0, 0, 1, 0, 0, 0.1261, -0.00031},
    {0, 0, 0, 1, 0, 0.0675, 0},
    {2, 0, 1, 0, 0, -0.0497, 0.00012},
    {0, 2, 0, 0, -1, -0.0342, 0},
    {0, 2, 0, 1, 0, -0.0261, 0},
    {2, 0, -1, 0, 0, 0.0214, 0},
    {2, -2, 0, 1, 0, -0.0149, 0},
    {2, 0, 0, 0, -1, 0.0124, 0},
    {0, 2, 0, -1, 0, 0.0114, 0},
};

// Nutation in obliquity, cosine terms.
constexpr TerminoNutacion nutacion_en_oblicuidad[] = {
    {0, 0, 0, 0, 1, 9.21, 0.00091},
    {2, 0, 0, 0, 0, 0.5522, -0.00029},
    {0, 0, 0, 0, 2, -0.0904, 0},
    {0, 2, 0, 0, 0, 0.0884, 0},
    {2, 0, 1, 0, 0, 0.0216, 0},
    {0, 2, 0, 0, -1, 0.0183, 0},
    {0, 2, 0, 1, 0, 0.0113, 0},
    {2, 0, -1, 0, 0, -0.0093, 0},
    {2, 0, 0, 0, -1, -0.0066, 0},
};

}  // namespace

void soluciones_kepler(const double* anomalia_media, const double* excentricidad, SolucionKepler* sol, int n) {
    constexpr int kMax = 8;
    double se[kMax], ce[kMax], r[kMax];
    bool sigue[kMax];
    for (int j = 0; j < n; ++j) {
        double m = anomalia_media[j] - std::floor(anomalia_media[j] / kDosPi) * kDosPi;
        double ea = m;
        se[j] = std::sin(ea);   // sine and cosine of each iterate together: the cosine
        ce[j] = std::cos(ea);   // serves the next step
        r[j] = ea - excentricidad[j] * se[j] - m;
        sol[j].reducida = m;
        sol[j].excentrica = ea;
        sigue[j] = std::fabs(r[j]) >= 1e-6;
    }
    // Newton's steps converge within a few for the eccentricities of the Sun and the
    // planets; an eccentricity of a date far outside the theories' range (from 1 up, or a
    // large negative one) may never converge, and the steps stop at a bound then.
    constexpr int kMaxPasos = 100;
    bool alguno = true;
    for (int paso = 0; alguno && paso < kMaxPasos; ++paso) {
        alguno = false;
        for (int j = 0; j < n; ++j) {
            if (!sigue[j]) continue;
            const double e = excentricidad[j];
            r[j] = r[j] / (1 - e * ce[j]);
            double ea = sol[j].excentrica - r[j];
            se[j] = std::sin(ea);
            ce[j] = std::cos(ea);
            r[j] = ea - e * se[j] - sol[j].reducida;
            sol[j].excentrica = ea;
            sigue[j] = std::fabs(r[j]) >= 1e-6;
            alguno = alguno || sigue[j];
        }
    }
    for (int j = 0; j < n; ++j) {
        const double e = excentricidad[j];
        sol[j].residuo = r[j];
        sol[j].verdadera = 2 * std::atan(std::sqrt((1 + e) / (1 - e)) * std::tan(sol[j].excentrica / 2));
    }
}

void kepler(EstadoCalculo& c) {
    SolucionKepler k;
    soluciones_kepler(&c.anomalia_media, &c.excentricidad_orbita, &k, 1);
    c.anomalia_reducida = k.reducida;
    c.residuo_kepler = k.residuo;
    c.anomalia_excentrica = k.excentrica;
    c.anomalia_verdadera = k.verdadera;
}

void posicion_sol(EstadoCalculo& c) {
    const double k = kGradRad;
    double t = c.siglos_1900, t2 = t * t;
    double l = 279.69668 + 0.0003025 * t2 + 360 * frac(100.0021359 * t);
    double m = 358.47583 - (0.00015 + 3.3e-6 * t) * t2 + 360 * frac(99.99736042 * t);
    double e = 0.016751 - 4.18e-5 * t - 1.26e-7 * t2;
    c.excentricidad_orbita = e;
    c.anomalia_media = m * k;
    kepler(c);

    double a = (153.23 + 360 * frac(62.55209472 * t)) * k;
    double b = (216.57 + 360 * frac(125.1041894 * t)) * k;
    double cj = (312.69 + 360 * frac(91.56766028 * t)) * k;
    double d = (350.74 - 0.00144 * t2 + 360 * frac(1236.853095 * t)) * k;
    double ee = (231.19 + 20.2 * t) * k;
    double h = (353.4 + 360 * frac(183.1353208 * t)) * k;
    c.correccion_longitud = 0.00134 * std::cos(a) + 0.00154 * std::cos(b) + 0.002 * std::cos(cj) +
                            0.00179 * std::sin(d) + 0.00178 * std::sin(ee);
    c.correccion_radio = 5.43e-6 * std::sin(a) + 1.575e-5 * std::sin(b) + 1.627e-5 * std::sin(cj) +
                         3.076e-5 * std::cos(d) + 9.27e-6 * std::sin(h);

    double theta = (l - m + c.correccion_longitud) * k + c.anomalia_verdadera;
    c.distancia_sol = (1 - e * std::cos(c.anomalia_excentrica)) * 1.0000002 + c.correccion_radio;
    c.longitud_verdadera_sol = dentro_de_vuelta(theta, kDosPi);
}

double sol(EstadoCalculo& c) {
    posicion_sol(c);
    c.anomalia_media_sol = c.anomalia_media;
    c.radio_vector_sol = c.distancia_sol;
    c.longitud_tierra = c.longitud_verdadera_sol + kPi;
    return c.longitud_verdadera_sol;
}

double nutacion(EstadoCalculo& c) {
    double t = c.siglos_1900, t2 = t * t;
    double l = 279.697 + 0.000303 * t2 + 360 * frac(100.0021358 * t);
    double lp = 270.434 - 0.001133 * t2 + 360 * frac(1336.855231 * t);
    double m = 358.476 - 0.00015 * t2 + 360 * frac(99.99736056 * t);
    double mp = 296.105 + 0.009192 * t2 + 360 * frac(1325.552359 * t);
    double om = 259.183 + 0.002078 * t2 - 360 * frac(5.372616667 * t);

    // The arguments are whole combinations of five angles (at most twice each): their
    // sines and cosines come from the multiples of the five.
    const Multiplos ml(l * kGradRad, 2), mlp(lp * kGradRad, 2), mm(m * kGradRad, 1), mmp(mp * kGradRad, 1),
        mom(om * kGradRad, 2);
    auto giro = [&](const TerminoNutacion& x) {
        return ml.giro(x.l) * mlp.giro(x.lp) * mm.giro(x.m) * mmp.giro(x.mp) * mom.giro(x.om);
    };
    double dpsi = 0, deps = 0;
    for (const auto& x : nutacion_en_longitud) dpsi += (x.c0 + x.c1 * t) * giro(x).s;
    for (const auto& x : nutacion_en_oblicuidad) deps += (x.c0 + x.c1 * t) * giro(x).c;
    c.nutacion_longitud = dpsi / 3600;
    c.nutacion_oblicuidad = deps / 3600;
    return c.nutacion_longitud;
}

double sol_aparente(EstadoCalculo& c) {
    nutacion(c);
    double theta = sol(c);
    double lambda = theta * kRadGrad + c.nutacion_longitud - 0.00569;
    c.longitudes_helio[1] = mod360(lambda + 180);
    return lambda;
}
