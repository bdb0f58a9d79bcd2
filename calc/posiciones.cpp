#include "calc/posiciones.h"

#include <array>
#include <cmath>

#include "calc/angulos.h"
#include "calc/casas.h"
#include "calc/ecuatorial.h"
#include "calc/estado.h"
#include "calc/luna.h"
#include "calc/planetas.h"
#include "calc/pluton.h"
#include "calc/sol.h"

namespace {

using Fila = std::array<double, 12>;   // bodies 1 to 11

// Bodies 1 to 11 as bits of a mask: bit i is body i.
constexpr unsigned kTodosLosCuerpos = 0xFFE;
constexpr unsigned kBitsPlanetas = 0x7F0;   // bodies 4 to 10, planets 1 to 7

// One pass over the bodies of the mask into fila, with their latitudes, right ascensions
// and declinations (slot carta) in the tables; bodies outside the mask keep what they
// had. The planets get the nutation in longitude on their longitude and the nutation in
// obliquity on their latitude.
void pasa_cuerpos(EstadoCalculo& c, Fila& fila, double oblicuidad, int16_t carta,
                  unsigned cuerpos = kTodosLosCuerpos) {
    // the planets are seen from the Earth, which the Sun's pass places
    if (cuerpos & (2u | kBitsPlanetas)) {
        fila[1] = sol_aparente(c);
        c.latitudes[1] = 0;
    }
    if (cuerpos & 8u) fila[3] = luna(c);
    if (cuerpos & 4u) {
        fila[2] = nodo_verdadero(c);
        c.latitudes[2] = 0;
    }
    if (cuerpos & 8u) c.latitudes[3] = c.latitud_astro;
    if (cuerpos & kBitsPlanetas) {
        elementos_planetas(c);
        double lon[8], lat[8], helio[8];
        posiciones_planetas(c, lon, lat, helio, (cuerpos & kBitsPlanetas) >> 3);
        for (int i = 1; i <= 7; ++i) {
            if (!(cuerpos & (1u << (i + 3)))) continue;
            fila[i + 3] = lon[i] + c.nutacion_longitud;
            c.latitudes[i + 3] = lat[i] + c.nutacion_oblicuidad;
            c.longitudes_helio[i + 3] = helio[i];
        }
    }
    if (cuerpos & (1u << 11)) {
        fila[11] = pluton(c);
        c.latitudes[11] = c.latitud_astro;
    }
    // each body converted with its latitude (the Sun and the node at 0); every
    // conversion is independent of the others
    double lon[11], lat[11], ar[11], dec[11];
    int cual[11], n = 0;
    for (int i = 1; i <= 11; ++i) {
        if (!(cuerpos & (1u << i))) continue;
        lon[n] = fila[i];
        lat[n] = c.latitudes[i];
        cual[n++] = i;
    }
    ecliptica_a_ecuatorial_varios(n, lon, lat, ar, dec, oblicuidad);
    for (int k = 0; k < n; ++k) {
        c.ascensiones_rectas[cual[k]] = ar[k];
        c.declinaciones[carta][cual[k]] = dec[k];
    }
}

// Prime vertical position of an ecliptic point, degrees: the point's azimuthal angle in
// the prime vertical, counted from the East Point.
double primer_vertical(double longitud, double latitud, double oblicuidad, double ramc, double phi) {
    double alfa, delta;
    ecliptica_a_ecuatorial(longitud, latitud, alfa, delta, oblicuidad);
    double h = alfa * kGradRad - ramc;
    double y = std::sin(h);
    double x = std::cos(h) * std::cos(phi) + std::sin(phi) * std::tan(delta * kGradRad);
    double t;
    if (x == 0)
        t = y > 0 ? 90 : (y < 0 ? 270 : 0);   // on the axis the quotient has no value
    else {
        t = std::atan(y / x) * kRadGrad;
        if (t < 0) t += 180;
        if (y < 0) t += 180;
    }
    return mod360(t - 90);
}

}  // namespace

double movimiento_en_un_dia(double despues, double antes) {
    double d = despues - antes;
    if (d < -180)
        d += 360;
    else if (d > 180)
        d -= 360;
    return d;
}

double parte_de_fortuna(double ascendente, double luna, double sol) {
    double f = ascendente + luna - sol;
    if (f < 0)
        f += 360;
    else if (f > 360)
        f -= 360;
    return f;
}

void posiciones_fecha(EstadoCalculo& c, const OpcionesCarta& o, double anio, double mes, double dia, double hora,
                      double latitud, double ramc, double oblicuidad, int16_t carta) {
    Fila fila[2] = {};
    // The next day is one day on in the day count, not the calendar's next date: where the
    // calendar changes (1582 October 26, 12:00) that date is read in the other calendar,
    // ten days earlier, and every body would seem to go backwards.
    fecha_a_juliano(c, anio, mes, dia, hora, 0, 0);
    fija_juliano(c, c.dia_juliano + 1);
    pasa_cuerpos(c, fila[1], oblicuidad, carta);
    fecha_a_juliano(c, anio, mes, dia, hora, 0, 0);
    pasa_cuerpos(c, fila[0], oblicuidad, carta);
    c.diferencia_diaria = movimiento_en_un_dia(fila[1][1], fila[0][1]);

    auto& p = c.posiciones_carta[carta];
    // points desde .. desde + n - 1 at latitude 0
    auto convierte = [&](int desde, int n) {
        ecliptica_a_ecuatorial_varios(n, &p[desde], nullptr, &c.ascensiones_rectas[desde], &c.declinaciones[carta][desde],
                                      oblicuidad);
    };
    for (int i = 1; i <= 11; ++i) p[i] = fila[0][i];
    c.longitudes_helio[1] = mod360(p[1] + 180);
    c.longitudes_helio[2] = c.longitudes_helio[1];
    c.longitudes_helio[3] = c.longitudes_helio[1];
    c.desfase_casas = 0;

    p[26] = parte_de_fortuna(p[12], p[3], p[1]);
    p[30] = mod360(p[2] + 180);
    p[31] = mod360(p[12] + 270);
    p[32] = mod360(p[12] + 90);
    convierte(24, 3);   // East Point, Vertex, Part of Fortune
    convierte(30, 3);   // South node, Ascendant + 270 and + 90
    for (int i = 1; i <= 11; ++i) c.velocidades[i] = movimiento_en_un_dia(fila[1][i], fila[0][i]);

    if (o.meridianas_cero) {
        for (int q = 0; q < kPuntos; ++q) {
            c.posiciones_carta[1][q] = p[q];
            p[q] = c.ascensiones_rectas[q];
        }
    }
    sistema_casas(c, o, latitud * kGradRad, ramc, oblicuidad * kGradRad);
    for (int q = 0; q < kPuntos; ++q) p[q] = mod360(p[q]);
    convierte(12, kPuntos - 12);

    if (o.modo_ascension) {
        const double phi = latitud * kGradRad;
        for (int q = 0; q < kPuntos; ++q) {
            double beta = q < 12 ? c.latitudes[q] : 0;
            c.longitudes_eclipticas[q] = p[q];
            p[q] = primer_vertical(p[q], beta, oblicuidad, ramc, phi);
        }
    } else if (o.modo_ascension_recta && !o.meridianas_cero) {
        for (int q = 0; q < kPuntos; ++q) {
            c.posiciones_carta[1][q] = p[q];
            p[q] = c.ascensiones_rectas[q];
        }
    } else if (o.modo_helio) {
        for (int i = 1; i <= 11; ++i) p[i] = c.longitudes_helio[i];
    }

    if (o.numero_armonico > 1) {
        const double n = static_cast<double>(o.numero_armonico);
        for (int q = 0; q < kPuntos; ++q) p[q] = mod360(n * p[q]);
    }
}

void posiciones_momento(EstadoCalculo& c, const OpcionesCarta& o, double latitud, double ramc, double oblicuidad,
                        int16_t carta) {
    Fila fila{};
    pasa_cuerpos(c, fila, oblicuidad, carta);
    auto& p = c.posiciones_carta[carta];
    for (int i = 1; i <= 11; ++i) p[i] = fila[i];
    sistema_casas(c, o, latitud * kGradRad, ramc, oblicuidad * kGradRad);
    declinaciones_cuspides(c, oblicuidad);
}

void posiciones_momento_puntos(EstadoCalculo& c, const OpcionesCarta& o, double latitud, double ramc,
                               double oblicuidad, int16_t carta, const std::bitset<kPuntos>& puntos) {
    // The cusps come from the whole pass, and so do bodies that a zero-Aries system turns
    // (and the natal references that slot 0 keeps).
    bool casas = carta == 0 || gira_los_cuerpos(sistema_elegido(o));
    for (int q = 12; q <= 23; ++q) casas = casas || puntos[static_cast<size_t>(q)];
    if (casas) {
        posiciones_momento(c, o, latitud, ramc, oblicuidad, carta);
        return;
    }
    unsigned cuerpos = 0;
    for (int i = 1; i <= 11; ++i)
        if (puntos[static_cast<size_t>(i)]) cuerpos |= 1u << i;
    Fila fila{};
    pasa_cuerpos(c, fila, oblicuidad, carta, cuerpos);
    auto& p = c.posiciones_carta[carta];
    for (int i = 1; i <= 11; ++i)
        if (cuerpos & (1u << i)) p[i] = fila[i];
}
