#include "calc/casas.h"

#include <algorithm>
#include <cmath>

#include "calc/angulos.h"
#include "calc/ecuatorial.h"
#include "calc/estado.h"

namespace {

using Cuspides = double[13];   // cusps 1 to 12, degrees

std::array<double, kPuntos>& tabla(EstadoCalculo& ec) { return ec.posiciones_carta[ec.carta_actual]; }

double cuspide_de(const EstadoCalculo& ec, double lambda) { return mod360(lambda * kRadGrad + ec.desfase_casas); }

// House angle H_k = 30 k + 60 degrees, radians.
double angulo_casa(int k) { return (30.0 * k + 60) * kGradRad; }

// Writes the cusps of a quadrant system; when the system had no answer for this place
// (a NaN from an arc sine or cosine out of range), equal houses instead.
void escribe_cuspides(EstadoCalculo& ec, const Cuspides& c) {
    for (int k = 1; k <= 12; ++k)
        if (!std::isfinite(c[k])) {
            casas_iguales(ec);
            return;
        }
    auto& p = tabla(ec);
    for (int k = 1; k <= 12; ++k) p[11 + k] = c[k];
}

// Beyond 90 degrees minus the obliquity part of the ecliptic never rises or never sets:
// the semi-arcs that Koch and Placidus divide do not exist for every RAMC, and where the
// formulas still give numbers the cusps come out of order. Those places get equal houses.
bool sin_semiarcos(double latitud, double e) { return std::fabs(latitud) > kPi / 2 - e; }

// 30-degree steps from cusp 1.
void iguales_desde(EstadoCalculo& ec, double cuspide1) {
    auto& p = tabla(ec);
    p[12] = cuspide1;
    for (int k = 2; k <= 12; ++k) p[11 + k] = mod360(p[10 + k] + 30);
}

// The natal point a zero-Aries system turns by. The natal chart's node, Moon and
// Ascendant come from what was kept before slot 0 was itself turned.
double referencia_natal(const EstadoCalculo& c, int punto) {
    const auto& r = c.referencias_natales;
    if (c.carta_actual != 0) {
        if (punto == 2 && r.hay_cuerpos) return r.nodo;
        if (punto == 3 && r.hay_cuerpos) return r.luna;
        if (punto == 12 && r.hay_ascendente) return r.ascendente;
    }
    return c.posiciones_carta[0][punto];
}

// Bodies 0 to 11 of the slot turned back by ref.
void gira_cuerpos(EstadoCalculo& ec, double ref) {
    auto& p = tabla(ec);
    for (int q = 0; q <= 11; ++q) p[q] = mod360(p[q] - ref);
}

void cero_aries(EstadoCalculo& ec, double ref) {
    gira_cuerpos(ec, ref);
    iguales_desde(ec, 0);
}

}  // namespace

void sistema_casas(EstadoCalculo& c, const OpcionesCarta& o, double latitud, double ramc, double oblicuidad) {
    if (c.carta_actual == 0) {
        auto& r = c.referencias_natales;
        r.nodo = c.posiciones_carta[0][2];
        r.luna = c.posiciones_carta[0][3];
        r.ascendente = c.posiciones_carta[0][12];
        r.hay_cuerpos = r.hay_ascendente = true;
    }
    const int codigo = sistema_elegido(o);
    if (codigo == kCasasSolNatal) {
        casas_sol_natal(c);
        return;
    }
    ejecuta_sistema_casas(c, codigo, latitud, ramc, oblicuidad);
}

int sistema_elegido(const OpcionesCarta& o) {
    if (o.hora_desconocida) return kCasasSolNatal;
    if (o.modo_ascension_recta) return 4;
    if (o.modo_ascension || o.modo_horizonte || o.modo_meridiana) return 1;
    if (o.modo_helio) return 11;
    return o.sistema_casas;
}

bool gira_los_cuerpos(int codigo) { return (codigo >= 16 && codigo <= 19) || codigo == 21 || codigo == 22; }

void ejecuta_sistema_casas(EstadoCalculo& ec, int codigo, double latitud, double ramc, double oblicuidad) {
    switch (codigo) {
        case 1: casas_campanus(ec, latitud, ramc, oblicuidad); break;
        case 2: casas_iguales(ec); break;
        case 3: casas_koch(ec, ramc, latitud, oblicuidad); break;
        case 4: casas_meridianas(ec, ramc, oblicuidad); break;
        case 5: casas_morinus(ec, ramc, oblicuidad); break;
        case 6: casas_placidus(ec, latitud, ramc, oblicuidad); break;
        case 7: casas_porfirio(ec); break;
        case 8: casas_regiomontanus(ec, ramc, latitud, oblicuidad); break;
        case 9: casas_topocentricas(ec, ramc, latitud, oblicuidad); break;
        case 10: casas_solares(ec); break;
        case 11: sin_casas(ec); break;
        case 12: casas_alcabitus(ec, latitud, ramc, oblicuidad); break;
        case 13: casas_avertex(ec); break;
        case 14: casas_nodo(ec); break;
        case 15: casas_lunares(ec); break;
        case 16: casas_lunares_cero(ec); break;
        case 17: casas_nodo_cero(ec); break;
        case 18: casas_avertex_cero(ec); break;
        case 19: casas_iguales_cero(ec); break;
        case 20: casas_punto_este(ec); break;
        case 21: casas_punto_este_cero(ec); break;
        case 22: casas_meridianas_cero(ec); break;
        default: break;   // the cusps stay as they were
    }
}

void declinaciones_cuspides(EstadoCalculo& c, double oblicuidad) {
    const auto& p = c.posiciones_carta[c.carta_actual];
    auto& d = c.declinaciones[c.carta_actual];
    double se = std::sin(oblicuidad * kGradRad);
    for (int q = 12; q <= 23; ++q) d[q] = calc::asin(std::sin(p[q] * kGradRad) * se) * kRadGrad;
}

// ---- quadrant systems

void casas_meridianas(EstadoCalculo& ec, double ramc, double e) {
    Cuspides c{};
    for (int k = 1; k <= 12; ++k) {
        double r = ramc + angulo_casa(k);
        c[k] = cuspide_de(ec, cuadrante(std::sin(r), std::cos(r) * std::cos(e)));
    }
    escribe_cuspides(ec, c);
}

void casas_morinus(EstadoCalculo& ec, double ramc, double e) {
    Cuspides c{};
    for (int k = 1; k <= 12; ++k) {
        double r = ramc + angulo_casa(k);
        c[k] = cuspide_de(ec, cuadrante(std::sin(r) * std::cos(e), std::cos(r)));
    }
    escribe_cuspides(ec, c);
}

void casas_regiomontanus(EstadoCalculo& ec, double ramc, double phi, double e) {
    Cuspides c{};
    for (int k = 1; k <= 12; ++k) {
        double h = angulo_casa(k);
        double r = ramc + h;
        c[k] = cuspide_de(ec, 
            cuadrante(std::sin(r), std::cos(r) * std::cos(e) - std::tan(phi) * std::sin(h) * std::sin(e)));
    }
    escribe_cuspides(ec, c);
}

void casas_campanus(EstadoCalculo& ec, double phi, double ramc, double e) {
    Cuspides c{};
    for (int k = 1; k <= 12; ++k) {
        // the extra millionth of a degree keeps the tangent finite at 90 and 270
        double h = (30.0 * k + 60.000001) * kGradRad;
        double a = std::atan(std::cos(phi) * std::tan(h));
        if (a < 0) a += kPi;
        if (std::sin(h) < 0) a += kPi;
        double r = a + ramc;
        c[k] = cuspide_de(ec, 
            cuadrante(std::sin(r), std::cos(r) * std::cos(e) - std::tan(phi) * std::sin(a) * std::sin(e)));
    }
    escribe_cuspides(ec, c);
}

void casas_koch(EstadoCalculo& ec, double ramc, double phi, double e) {
    if (sin_semiarcos(phi, e)) {
        casas_iguales(ec);
        return;
    }
    // ascensional difference of the MC degree; no answer beyond the polar circles
    double x = calc::asin(std::tan(phi) * std::tan(e) * std::sin(ramc));
    Cuspides c{};
    for (int k = 1; k <= 12; ++k) {
        double a = mod360(30.0 * k + 60);
        double s, f;
        if (a < 180) {
            s = 1;
            f = a / 90 - 1;
        } else {
            s = -1;
            f = a / 90 - 3;
        }
        double r = mod360(ramc * kRadGrad + a + f * x * kRadGrad) * kGradRad;
        c[k] = cuspide_de(ec, cuadrante(std::sin(r), std::cos(e) * std::cos(r) - s * std::tan(phi) * std::sin(e)));
    }
    escribe_cuspides(ec, c);
}

void casas_placidus(EstadoCalculo& ec, double phi, double ramc, double e) {
    if (sin_semiarcos(phi, e)) {
        casas_iguales(ec);
        return;
    }
    const auto& p = tabla(ec);
    Cuspides c{};
    c[4] = mod360(p[21] + 180);
    c[1] = mod360(p[12]);
    struct Intermedia {
        int cuspide;
        double inicio, divisor;
        bool superior;
    };
    const Intermedia intermedias[] = {
        {11, 30, 3, true},
        {12, 60, 1.5, true},
        {2, 120, 1.5, false},
        {3, 150, 3, false},
    };
    double te = std::tan(e), tp = std::tan(phi);
    // Each cusp is iterated until its right ascension moves by less than 1e-10 degrees
    // times cos e, so that its longitude moves by less than 1e-10 degrees. Near the polar
    // circles the steps shrink slowly (some 70 steps at 66.5 degrees of latitude); the
    // bound only matters within a hair of the circle, where the steps stop shrinking.
    constexpr int kMaxPasos = 1000;
    const double cambio_minimo = 1e-10 * kGradRad * std::cos(e);
    // The four iterations are independent of one another: stepping them together lets
    // the processor overlap them (each step waits on the sine and arc cosine before it).
    double r[4];
    for (int j = 0; j < 4; ++j) r[j] = ramc + intermedias[j].inicio * kGradRad;
    for (int paso = 0; paso < kMaxPasos; ++paso) {
        double cambio = 0;
        for (int j = 0; j < 4; ++j) {
            const Intermedia& m = intermedias[j];
            double u = std::sin(r[j]) * te * tp;
            double nueva = m.superior ? ramc + acos_var(-u) / m.divisor : ramc + kPi - acos_var(u) / m.divisor;
            cambio = std::max(cambio, std::fabs(nueva - r[j]));
            r[j] = nueva;
        }
        if (!(cambio >= cambio_minimo)) break;   // a NaN ends it too
    }
    double lam[13] = {};
    for (int j = 0; j < 4; ++j) {
        double l = std::atan(std::tan(r[j]) / std::cos(e));
        if (l < 0) l += kPi;
        if (std::sin(r[j]) < 0) l += kPi;
        lam[intermedias[j].cuspide] = l * kRadGrad;
    }
    c[5] = mod360(lam[11] + 180);
    c[6] = mod360(lam[12] + 180);
    c[2] = lam[2];
    c[3] = lam[3];
    const double desfase = ec.desfase_casas;
    for (int k = 1; k <= 6; ++k) c[k] = mod360(c[k] + desfase);
    for (int k = 7; k <= 12; ++k) c[k] = mod360(c[k - 6] + 180);
    escribe_cuspides(ec, c);
}

void casas_topocentricas(EstadoCalculo& ec, double ramc, double phi, double e) {
    const auto& p = tabla(ec);
    double tp = std::tan(phi);
    const double polos[4] = {0, std::atan(tp / 3), std::atan(2 * tp / 3), phi};
    Cuspides c{};
    c[4] = (p[21] + 180) * kGradRad;
    struct Paso {
        int polo, cuspide;
        bool opuesta;   // stored half a turn on
    };
    const Paso pasos[5] = {{1, 5, true}, {2, 6, true}, {3, 1, false}, {2, 2, false}, {1, 3, false}};
    for (int j = 0; j < 5; ++j) {
        double r = ramc + 30.0 * (j + 1) * kGradRad;
        // With A = atan(tan P / cos R), cos A tan R / cos(A + e) is, since cos A > 0, the
        // quotient below; this form keeps its digits where A is next to 90 degrees (R next
        // to 90 or 270) and the other loses them.
        double l = std::atan(std::sin(r) / (std::cos(r) * std::cos(e) - std::tan(polos[pasos[j].polo]) * std::sin(e)));
        if (l < 0) l += kPi;
        if (std::sin(r) < 0) l += kPi;
        c[pasos[j].cuspide] = pasos[j].opuesta ? l + kPi : l;
    }
    for (int k = 1; k <= 6; ++k) {
        c[k] = cuspide_de(ec, c[k]);
        c[k + 6] = mod360(c[k] + 180);
    }
    escribe_cuspides(ec, c);
}

void casas_porfirio(EstadoCalculo& ec) {
    const auto& p = tabla(ec);
    const double asc = p[12], mc = p[21];
    Cuspides c{};
    c[1] = asc;
    double q = asc - mc;
    if (q < 0) q += 360;
    double d = q / 3;
    c[5] = mod360(mc + 180 + d);
    c[6] = mod360(mc + 180 + 2 * d);
    double ic = mod360(mc + 180);
    double q2 = ic - asc;
    if (q2 < 0) q2 += 360;
    double d2 = q2 / 3;
    for (int j = 1; j <= 3; ++j) c[j + 1] = mod360(asc + j * d2);
    for (int j = 1; j <= 6; ++j) c[j + 6] = mod360(c[j] + 180);
    const double desfase = ec.desfase_casas;
    for (int k = 1; k <= 12; ++k) c[k] = mod360(c[k] + desfase);
    escribe_cuspides(ec, c);
}

void casas_alcabitus(EstadoCalculo& ec, double /*latitud*/, double /*ramc*/, double e) {
    const auto& p = tabla(ec);
    const double eg = e * kRadGrad;
    double alfa_a, alfa_m, dec;
    ecliptica_a_ecuatorial(p[12], 0, alfa_a, dec, eg);
    ecliptica_a_ecuatorial(p[21], 0, alfa_m, dec, eg);
    if (alfa_a < alfa_m) alfa_a += 360;
    double diurno = alfa_a - alfa_m;
    double nocturno = alfa_m + 180 - alfa_a;
    double alfa[13] = {};
    alfa[11] = mod360(alfa_m + diurno / 3);
    alfa[12] = mod360(alfa_m + 2 * diurno / 3);
    alfa[2] = mod360(alfa_m - 180 - 2 * nocturno / 3);
    alfa[3] = mod360(alfa_m - 180 - nocturno / 3);
    alfa[5] = mod360(alfa[11] + 180);
    alfa[6] = mod360(alfa[12] + 180);
    alfa[8] = mod360(alfa[2] + 180);
    alfa[9] = mod360(alfa[3] + 180);
    Cuspides c{};
    c[1] = p[12];
    c[10] = p[21];
    c[4] = mod360(p[21] + 180);
    c[7] = mod360(p[12] + 180);
    for (int k : {2, 3, 5, 6, 8, 9, 11, 12}) {
        double l = std::atan(std::tan(alfa[k] * kGradRad) / std::cos(e)) * kRadGrad;
        if (l < 0) l += 180;
        if (std::fabs(l - alfa[k]) > 90) l += 180;
        c[k] = l;
    }
    escribe_cuspides(ec, c);
}

// ---- equal systems

void casas_iguales(EstadoCalculo& ec) {
    auto& p = tabla(ec);
    double base = mod360(p[12] - 30);
    const double desfase = ec.desfase_casas;
    for (int k = 1; k <= 12; ++k) p[11 + k] = mod360(base + 30 * k + desfase);
}

void casas_solares(EstadoCalculo& ec) { iguales_desde(ec, tabla(ec)[1]); }
void casas_nodo(EstadoCalculo& ec) { iguales_desde(ec, tabla(ec)[2]); }
void casas_lunares(EstadoCalculo& ec) { iguales_desde(ec, tabla(ec)[3]); }
void casas_punto_este(EstadoCalculo& ec) { iguales_desde(ec, tabla(ec)[24]); }
void casas_avertex(EstadoCalculo& ec) { iguales_desde(ec, mod360(tabla(ec)[25] + 180)); }

void sin_casas(EstadoCalculo& ec) {
    auto& p = tabla(ec);
    for (int k = 1; k <= 12; ++k) p[11 + k] = 0;
}

void casas_sol_natal(EstadoCalculo& ec) {
    auto& p = tabla(ec);
    const double sol = ec.posiciones_carta[0][1];
    for (int k = 1; k <= 12; ++k) p[11 + k] = mod360(sol + 30 * (k - 1));
}

// ---- zero-Aries systems

void casas_iguales_cero(EstadoCalculo& ec) { cero_aries(ec, referencia_natal(ec, 12)); }
void casas_punto_este_cero(EstadoCalculo& ec) { cero_aries(ec, referencia_natal(ec, 24)); }
void casas_meridianas_cero(EstadoCalculo& ec) { cero_aries(ec, referencia_natal(ec, 24)); }

void casas_lunares_cero(EstadoCalculo& ec) {
    gira_cuerpos(ec, referencia_natal(ec, 3));
    iguales_desde(ec, tabla(ec)[3]);
}

void casas_nodo_cero(EstadoCalculo& ec) {
    gira_cuerpos(ec, referencia_natal(ec, 2));
    iguales_desde(ec, tabla(ec)[2]);
}

void casas_avertex_cero(EstadoCalculo& ec) {
    double ref = mod360(ec.posiciones_carta[0][25] + 180);
    gira_cuerpos(ec, ref);
    iguales_desde(ec, mod360(tabla(ec)[25] + 180 - ref));
}
