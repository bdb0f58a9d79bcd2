#include "calc/ecuatorial.h"

#include <algorithm>
#include <cmath>

#include "calc/angulos.h"
#include "calc/estado.h"

namespace {

// How far the ecliptic point at lambda (radians) lies east of the meridian of a RAMC
// (radians): the east component of its direction, positive in the eastern half of the sky.
// The ecliptic meets the horizon, and the prime vertical, at two opposite points; this
// tells which is which.
double al_este(double lambda, double ramc, double cos_e) {
    return std::sin(lambda) * cos_e * std::cos(ramc) - std::cos(lambda) * std::sin(ramc);
}

}  // namespace

AngulosCarta angulos_de_ramc(double ramc, double eps, double latitud) {
    double se = std::sin(grados_a_rad(eps));
    double ce = std::cos(grados_a_rad(eps));
    double sr = std::sin(ramc), cr = std::cos(ramc);
    AngulosCarta a{};
    double t = std::atan(std::tan(ramc) / ce);
    if (t < 0) t += kPi;
    // The second half of the circle is told by the sign of the sine, as the tangent sees
    // it: a RAMC a hair below pi would otherwise be sent half a turn away.
    if (sr < 0) t += kPi;
    a.mc = mod360(rad_a_grados(t));
    // The arc tangent gives one of the two horizon crossings; within the polar circles it is
    // always the eastern one, beyond them it is the western one for part of the day.
    double asc = cuadrante(cr, -sr * ce - std::tan(grados_a_rad(latitud)) * se);
    if (al_este(asc, ramc, ce) < 0) asc += kPi;
    a.ascendente = mod360(rad_a_grados(asc));
    a.punto_este = mod360(rad_a_grados(cuadrante(cr, -sr * ce)));
    return a;
}

void angulos_carta(EstadoCalculo& c, const OpcionesCarta& o, double hora, double longitud, double latitud, double& ramc, double& oblicuidad_) {
    c.hora_universal = hora;
    ramc = tiempo_sidereo(c, hora, longitud);
    oblicuidad_ = oblicuidad(c);
    AngulosCarta a = angulos_de_ramc(ramc, oblicuidad_, latitud);

    auto& pos = c.posiciones_carta[c.carta_actual];
    auto& dec = c.declinaciones[c.carta_actual];
    pos[21] = a.mc;
    pos[12] = a.ascendente;
    pos[24] = a.punto_este;
    pos[15] = mod360(a.mc + 180);
    c.fondo_cielo = pos[15];
    pos[18] = mod360(a.ascendente + 180);

    // Ascendant, Descendant, MC, IC (from MC + 180) and East Point at latitude 0
    const int puntos[5] = {12, 18, 21, 15, 24};
    const double lon[5] = {pos[12], pos[18], pos[21], a.mc + 180, pos[24]};
    double alfa[5], delta[5];
    ecliptica_a_ecuatorial_varios(5, lon, nullptr, alfa, delta, oblicuidad_);
    for (int j = 0; j < 5; ++j) {
        c.ascensiones_rectas[puntos[j]] = alfa[j];
        dec[puntos[j]] = delta[j];
    }

    if (o.modo_ascension_recta && !o.meridianas_cero) {
        for (int p : {12, 21, 24, 25}) pos[p] = c.ascensiones_rectas[p];
    }
    if (c.carta_actual == 0) {
        // the natal Ascendant the zero-Aries systems of later charts turn by
        c.referencias_natales.ascendente = pos[12];
        c.referencias_natales.hay_ascendente = true;
    }
}

void calcula_vertex(EstadoCalculo& c, double latitud, double ramc, double eps) {
    double r = ramc + kPi;
    double e = grados_a_rad(eps);
    // The prime vertical is the horizon of the co-latitude under the opposite meridian; on
    // the equator it is the celestial equator, which the ecliptic meets at the equinoxes.
    double v = 0;
    if (latitud != 0) v = cuadrante(std::cos(r), -std::sin(r) * std::cos(e) - std::sin(e) / std::tan(grados_a_rad(latitud)));
    // The arc tangent gives one of the two crossings; where the latitude is below the
    // obliquity it is the eastern one for part of the day. The Vertex is the western one.
    if (al_este(v, ramc, std::cos(e)) > 0) v += kPi;
    double vx = mod360(v * kRadGrad);
    c.posiciones_carta[c.carta_actual][25] = vx;
    ecliptica_a_ecuatorial(vx, 0, c.ascensiones_rectas[25], c.declinaciones[c.carta_actual][25], eps);
}

void ecliptica_a_ecuatorial(double longitud, double latitud, double& ascension, double& declinacion,
                            double eps) {
    ecliptica_a_ecuatorial_varios(1, &longitud, &latitud, &ascension, &declinacion, eps);
}

void ecliptica_a_ecuatorial_varios(int n, const double* longitud, const double* latitud, double* ascension,
                                   double* declinacion, double eps) {
    // M = atan(tan b / sin l); alpha = atan(tan l cos(M + e) / cos M);
    // delta = atan(sin alpha tan(M + e)). cos M is taken as 1 / sqrt(1 + q^2) for
    // M = atan(q), and tangents as sines over cosines.
    constexpr int kLote = 16;
    const double er = eps * kGradRad;
    for (int base = 0; base < n; base += kLote) {
        const int m = std::min(kLote, n - base);
        const double* lon = longitud + base;
        double sl[kLote], cl[kLote], cos_m[kLote], sme[kLote], cme[kLote], a[kLote];
        for (int j = 0; j < m; ++j) {
            double lr = lon[j] * kGradRad;
            double br = latitud ? latitud[base + j] * kGradRad : 0;
            if (lr == 0) lr = 1e-25;
            if (br == 0) br = 1e-25;
            sl[j] = std::sin(lr);
            cl[j] = std::cos(lr);
            double q = std::tan(br) / sl[j];
            double mm = std::atan(q);
            cos_m[j] = 1 / std::sqrt(1 + q * q);
            sme[j] = std::sin(mm + er);
            cme[j] = std::cos(mm + er);
        }
        for (int j = 0; j < m; ++j) {
            double x = std::atan(sl[j] / cl[j] * cme[j] / cos_m[j]);
            if (x < 0) x += kPi;
            if (lon[j] > 180) x += kPi;
            a[j] = x;
        }
        for (int j = 0; j < m; ++j) {
            double d = std::atan(std::sin(a[j]) * (sme[j] / cme[j]));
            double ag = normaliza360(a[j] * kRadGrad);
            double dg = d * kRadGrad;
            double dif = std::fabs(ag - lon[j]);
            if (dif > 120 && dif < 240) {
                ag = mod360(ag + 180);
                dg = -dg;
            }
            ascension[base + j] = ag;
            declinacion[base + j] = dg;
        }
    }
}
