#include <bitset>
#include <cmath>
#include <vector>

#include "calc/casas.h"
#include "calc/luna.h"
#include "calc/posiciones.h"
#include "calc/sol.h"
#include "tests/calc/fijo_carta.h"

namespace {

struct Lugar {
    double anio, mes, dia, hora, longitud, latitud;
};
constexpr Lugar madrid{1992, 4, 12, 10.5, 3.7, 40.4166667};

class Posiciones : public ConCarta {
protected:
    void SetUp() override {
        ConCarta::SetUp();
        sistema("6");
    }
    // A full chart as the driver computes it, into slot carta.
    void carta(const Lugar& l, int16_t slot = 0) {
        c().carta_actual = slot;
        fecha_a_juliano(c(), l.anio, l.mes, l.dia, l.hora, 0, 0);
        double ramc, eps;
        angulos_carta(c(), o(), l.hora, l.longitud, l.latitud, ramc, eps);
        calcula_vertex(c(), l.latitud, ramc, eps);
        ramc_ = ramc;
        eps_ = eps;
        posiciones_fecha(c(), o(), l.anio, l.mes, l.dia, l.hora, l.latitud, ramc, eps, slot);
    }
    double ramc_ = 0, eps_ = 0;
};

TEST(PosicionesReglas, MovimientoDiarioYParteDeFortuna) {
    struct Mov {
        double despues, antes, velocidad;
    };
    for (const Mov& m : {Mov{0.5, 359.5, 1}, Mov{359.5, 0.5, -1}, Mov{100, 87, 13}, Mov{87, 100, -13},
                         Mov{180, 0, 180}, Mov{0, 180, -180}})
        EXPECT_DOUBLE_EQ(movimiento_en_un_dia(m.despues, m.antes), m.velocidad) << m.despues << " " << m.antes;
    struct Fortuna {
        double asc, luna, sol, parte;
    };
    for (const Fortuna& f : {Fortuna{10, 5, 300, 75}, Fortuna{350, 300, 10, 280}, Fortuna{100, 50, 20, 130}})
        EXPECT_DOUBLE_EQ(parte_de_fortuna(f.asc, f.luna, f.sol), f.parte);
}

TEST_F(Posiciones, VelocidadesPorElDiaSiguiente) {
    // the last day of a month: the first pass counts day 32 into February
    Lugar l{2000, 1, 31, 6, -2.35, 48.85};
    carta(l);
    const auto radix = c().posiciones_carta[0];
    const auto vel = c().velocidades;
    const double dif = c().diferencia_diaria;
    c().carta_actual = 1;
    carta({2000, 2, 1, 6, -2.35, 48.85}, 1);
    const auto manana = c().posiciones_carta[1];
    for (int i = 1; i <= 11; ++i) {
        EXPECT_NEAR(vel[i], movimiento_en_un_dia(manana[i], radix[i]), 1e-9) << i;
        EXPECT_GE(vel[i], -180);
        EXPECT_LE(vel[i], 180);
    }
    EXPECT_EQ(dif, vel[1]);
    EXPECT_NEAR(vel[1], 1.01, 0.01);    // the Sun in winter
    EXPECT_GT(vel[3], 11);              // the Moon
    EXPECT_LT(std::fabs(vel[11]), 0.05);
    // the clocks are those of the day itself
    fecha_a_juliano(c(), 2000, 1, 31, 6, 0, 0);
    double jd = c().dia_juliano;
    carta(l);
    EXPECT_EQ(c().dia_juliano, jd);
}

TEST_F(Posiciones, VelocidadesJuntoAlCambioDeCalendario) {
    // From 1582 October 25, 12:00 to October 26, 12:00 the day itself is read in the
    // Julian calendar and the next day in the Gregorian one, ten days earlier: the speeds
    // are still those of one day forward, no body goes backwards.
    struct Caso {
        double dia, hora;
    };
    for (const Caso& k : {Caso{25, 18}, Caso{26, 0}, Caso{26, 11.5}, Caso{14, 6}, Caso{27, 6}}) {
        carta({1582, 10, k.dia, k.hora, -12.5, 41.9});
        const auto& v = c().velocidades;
        EXPECT_NEAR(v[1], 1.0, 0.03) << k.dia << " " << k.hora;
        EXPECT_GT(v[3], 11) << k.dia << " " << k.hora;
        EXPECT_EQ(c().diferencia_diaria, v[1]);
        // the chart itself stays that of the date asked
        const double jd = c().dia_juliano;
        fecha_a_juliano(c(), 1582, 10, k.dia, k.hora, 0, 0);
        EXPECT_EQ(c().dia_juliano, jd);
    }
}

TEST_F(Posiciones, PuntosDerivadosYConversion) {
    carta(madrid);
    const auto& p = c().posiciones_carta[0];
    EXPECT_NEAR(p[26], mod360(parte_de_fortuna(p[12], p[3], p[1])), 1e-9);
    EXPECT_NEAR(p[30], mod360(p[2] + 180), 1e-12);
    EXPECT_NEAR(p[31], mod360(p[12] + 270), 1e-12);
    EXPECT_NEAR(p[32], mod360(p[12] + 90), 1e-12);
    for (int q = 0; q < kPuntos; ++q) {
        EXPECT_GE(p[q], 0) << q;
        EXPECT_LT(p[q], 360) << q;
    }
    for (int q = 12; q < kPuntos; ++q) {
        double a, d;
        ecliptica_a_ecuatorial(p[q], 0, a, d, eps_);
        EXPECT_NEAR(c().ascensiones_rectas[q], a, 1e-9) << q;
        EXPECT_NEAR(c().declinaciones[0][q], d, 1e-9) << q;
    }
    for (int i = 1; i <= 11; ++i) {
        double a, d;
        ecliptica_a_ecuatorial(p[i], c().latitudes[i], a, d, eps_);
        EXPECT_NEAR(distancia_angular(c().ascensiones_rectas[i], a), 0, 1e-9) << i;
        EXPECT_NEAR(c().declinaciones[0][i], d, 1e-9) << i;
        EXPECT_EQ(c().planetas_carta[i], 0);   // only the driver fills it
    }
    EXPECT_EQ(c().latitudes[1], 0);
    EXPECT_EQ(c().latitudes[2], 0);
    // Sun, node and Moon sit at the Earth in a heliocentric view
    EXPECT_NEAR(c().longitudes_helio[1], mod360(p[1] + 180), 1e-9);
    EXPECT_EQ(c().longitudes_helio[2], c().longitudes_helio[1]);
    EXPECT_EQ(c().longitudes_helio[3], c().longitudes_helio[1]);
    // Placidus from the setting, through the angles of the chart
    EXPECT_NEAR(distancia_angular(p[21], angulos_de_ramc(ramc_, eps_, madrid.latitud).mc), 0, 1e-9);
}

TEST_F(Posiciones, Armonicos) {
    carta(madrid);
    const auto radix = c().posiciones_carta[0];
    o().numero_armonico = 1;
    carta(madrid);
    EXPECT_EQ(c().posiciones_carta[0], radix);
    for (float n : {2.0f, 5.0f, 7.5f}) {
        o().numero_armonico = n;
        carta(madrid);
        for (int q = 0; q < kPuntos; ++q)
            EXPECT_NEAR(c().posiciones_carta[0][q], mod360(static_cast<double>(n) * radix[q]), 1e-7) << n << " " << q;
    }
    // a point at 200 in a second harmonic is at 40
    EXPECT_NEAR(mod360(2.0 * 200), 40, 0);
}

TEST_F(Posiciones, ClaseHeliocentrica) {
    o().modo_helio = true;
    o().modo_ecliptica = false;
    carta(madrid);
    const auto& p = c().posiciones_carta[0];
    EXPECT_NEAR(p[1], mod360(c().longitudes_helio[1]), 1e-12);
    EXPECT_EQ(p[2], p[1]);
    EXPECT_EQ(p[3], p[1]);
    for (int i = 4; i <= 11; ++i) EXPECT_EQ(p[i], c().longitudes_helio[i]) << i;
    for (int k = 12; k <= 23; ++k) EXPECT_EQ(p[k], 0) << k;
    // the Earth is opposite the geocentric Sun
    o() = OpcionesCarta{};
    carta(madrid);
    EXPECT_NEAR(distancia_angular(p[1] + 180, c().longitudes_helio[1]), 0, 1e-9);
}

TEST_F(Posiciones, ClaseAscensionRecta) {
    carta(madrid);
    const auto ecliptica = c().posiciones_carta[0];
    double d_;
    o().modo_ascension_recta = true;
    carta(madrid);
    const auto& p = c().posiciones_carta[0];
    for (int q = 0; q < kPuntos; ++q) EXPECT_EQ(p[q], c().ascensiones_rectas[q]) << q;
    // slot 1 keeps the chart before the change; the bodies there are ecliptic
    for (int i = 1; i <= 11; ++i) EXPECT_NEAR(c().posiciones_carta[1][i], ecliptica[i], 1e-9) << i;
    // the East Point, which no house system of this kind rewrites, is converted once
    // more: the right ascension of its right ascension
    double ra_ep, ra_ra_ep;
    ecliptica_a_ecuatorial(ecliptica[24], 0, ra_ep, d_, eps_);
    ecliptica_a_ecuatorial(ra_ep, 0, ra_ra_ep, d_, eps_);
    EXPECT_NEAR(p[24], ra_ra_ep, 1e-9);
    // houses are the meridian system, the MC on its own right ascension
    double mc_ra, d;
    ecliptica_a_ecuatorial(ecliptica[21], 0, mc_ra, d, eps_);
    EXPECT_NEAR(distancia_angular(p[21], ramc_ * kRadGrad), 0, 1e-6);
    for (int k = 1; k < 12; ++k) EXPECT_NEAR(mod360(p[12 + k] - p[11 + k]), 30, 1e-6) << k;
}

TEST_F(Posiciones, MeridianasCeroCopiaAlaRanura1) {
    carta(madrid);
    const auto ecliptica = c().posiciones_carta[0];
    o().meridianas_cero = true;
    sistema("22");
    carta(madrid);
    const auto& p = c().posiciones_carta[0];
    // the slot went over to right ascensions, then turned by the East Point's
    double ep_ra, d;
    ecliptica_a_ecuatorial(angulos_de_ramc(ramc_, eps_, madrid.latitud).punto_este, 0, ep_ra, d, eps_);
    for (int i = 1; i <= 11; ++i)
        EXPECT_NEAR(distancia_angular(p[i], c().ascensiones_rectas[i] - ep_ra), 0, 1e-9) << i;
    for (int k = 12; k <= 23; ++k) EXPECT_NEAR(p[k], 30.0 * (k - 12), 1e-9) << k;
    // slot 1 received the ecliptic chart before the change
    for (int i = 1; i <= 11; ++i) EXPECT_NEAR(c().posiciones_carta[1][i], ecliptica[i], 1e-9) << i;
}

TEST_F(Posiciones, PrimerVerticalConLaLatitudEnRadianes) {
    o().modo_ascension = true;
    o().modo_ecliptica = false;
    for (double lat : {40.4166667, -33.9, 60.0}) {
        Lugar l = madrid;
        l.latitud = lat;
        c() = EstadoCalculo{};
        carta(l);
        const auto& p = c().posiciones_carta[0];
        // Along the prime vertical: the meridian falls on the zenith (MC, 270) and the nadir
        // (IC, 90), the horizon on the east (Ascendant, 0) and west (Descendant, 180) points;
        // the houses are Campanus, whose cusp 1 lies a millionth of a degree off.
        EXPECT_NEAR(p[21], 270, 1e-6) << lat;
        EXPECT_NEAR(p[15], 90, 1e-6) << lat;
        EXPECT_NEAR(distancia_angular(p[12], 0), 0, 1e-4) << lat;
        EXPECT_NEAR(distancia_angular(p[18], 180), 0, 1e-4) << lat;
        // the Vertex is on the western half
        EXPECT_GT(p[25], 90) << lat;
        EXPECT_LT(p[25], 270) << lat;
        for (int q = 0; q < kPuntos; ++q) {
            EXPECT_TRUE(std::isfinite(p[q]));
            EXPECT_GE(p[q], 0);
            EXPECT_LT(p[q], 360);
        }
    }
    // the ecliptic longitudes stay at hand
    o() = OpcionesCarta{};
    const auto pv = c().longitudes_eclipticas;
    Lugar l = madrid;
    l.latitud = 60;
    carta(l);
    for (int q : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 24, 25, 26, 30, 31, 32})
        EXPECT_NEAR(pv[q], c().posiciones_carta[0][q], 1e-9) << q;
}

TEST_F(Posiciones, MomentoSoloCuerposYCasas) {
    carta(madrid);
    const auto completo = c().posiciones_carta[0];
    auto& p = c().posiciones_carta[1];
    for (int q = 0; q < kPuntos; ++q) p[q] = -5;   // marks
    c().carta_actual = 1;
    fecha_a_juliano(c(), madrid.anio, madrid.mes, madrid.dia, madrid.hora, 0, 0);
    double ramc, eps;
    angulos_carta(c(), o(), madrid.hora, madrid.longitud, madrid.latitud, ramc, eps);
    calcula_vertex(c(), madrid.latitud, ramc, eps);
    posiciones_momento(c(), o(), madrid.latitud, ramc, eps, 1);
    for (int q = 1; q <= 23; ++q) EXPECT_NEAR(distancia_angular(p[q], completo[q]), 0, 1e-9) << q;
    for (int q : {26, 30, 31, 32}) EXPECT_EQ(p[q], -5) << q;
    for (int q = 12; q <= 23; ++q) {
        double d = std::asin(std::sin(p[q] * M_PI / 180) * std::sin(eps * M_PI / 180)) * 180 / M_PI;
        EXPECT_NEAR(c().declinaciones[1][q], d, 1e-9) << q;
    }
}

// A pass for some points gives each of them, its right ascension and its declination,
// exactly what the whole pass gives; the bodies it was not asked for keep what they had.
TEST_F(Posiciones, MomentoDeAlgunosPuntosComoElEntero) {
    struct Caso {
        std::vector<int> puntos;
        int sistema;
    };
    const Caso casos[] = {
        {{2, 7, 8, 9, 10, 11}, 6},   // node and the slow planets
        {{1}, 6},
        {{3}, 6},
        {{4, 5, 6}, 6},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 6},
        {{3, 12, 21}, 6},   // cusps: the whole pass
        {{3, 5}, 16},       // a zero-Aries system turns the bodies: the whole pass
        {{24, 25}, 6},
    };
    for (const Caso& caso : casos) {
        for (double jd : {2451545.0, 2461041.37, 2433283.9}) {
            sistema(std::to_string(caso.sistema).c_str());
            carta(madrid);   // the natal chart the zero-Aries systems turn by
            EstadoCalculo entera = c(), parcial = c();
            auto pasa = [&](EstadoCalculo& x, const std::bitset<kPuntos>* puntos) {
                x.carta_actual = 1;
                fija_juliano(x, jd);
                double ramc, eps;
                angulos_carta(x, o(), 6.5, madrid.longitud, madrid.latitud, ramc, eps);
                calcula_vertex(x, madrid.latitud, ramc, eps);
                if (puntos) posiciones_momento_puntos(x, o(), madrid.latitud, ramc, eps, 1, *puntos);
                else posiciones_momento(x, o(), madrid.latitud, ramc, eps, 1);
            };
            std::bitset<kPuntos> puntos;
            for (int q : caso.puntos) puntos.set(static_cast<size_t>(q));
            for (int q = 1; q <= 11; ++q) parcial.posiciones_carta[1][q] = -5;   // marks
            pasa(entera, nullptr);
            pasa(parcial, &puntos);
            const bool todo = caso.sistema == 16 || puntos[12];
            for (int q = 1; q <= 25; ++q) {
                if (!todo && !puntos[static_cast<size_t>(q)] && q <= 11) {
                    EXPECT_EQ(parcial.posiciones_carta[1][q], -5) << q;
                    continue;
                }
                if (!todo && q >= 12 && q <= 23) continue;   // no houses asked for
                EXPECT_EQ(parcial.posiciones_carta[1][q], entera.posiciones_carta[1][q]) << q << " " << jd;
                EXPECT_EQ(parcial.declinaciones[1][q], entera.declinaciones[1][q]) << q << " " << jd;
                if (q <= 11) {
                    EXPECT_EQ(parcial.ascensiones_rectas[q], entera.ascensiones_rectas[q]) << q;
                }
            }
        }
    }
}

TEST_F(Posiciones, MomentoDejaElSolSinReducir) {
    // minutes after the March equinox of 2000 the apparent Sun is a hair below 0
    c().carta_actual = 1;
    bool bajo_cero = false;
    for (double jd = 2451623.78; jd < 2451623.85; jd += 0.002) {
        fija_juliano(c(), jd);
        double ramc, eps;
        angulos_carta(c(), o(), 0, 0, 40, ramc, eps);
        posiciones_momento(c(), o(), 40, ramc, eps, 1);
        if (c().posiciones_carta[1][1] < 0) bajo_cero = true;
    }
    EXPECT_TRUE(bajo_cero);
}

TEST_F(Posiciones, SinNaNEnNingunaClaseNiLatitud) {
    struct Clase {
        const char* que;
        void (*fija)(OpcionesCarta&);
    };
    const Clase clases[] = {
        {"ecliptic", [](OpcionesCarta&) {}},
        {"right ascension", [](OpcionesCarta& o) { o.modo_ascension_recta = true; }},
        {"prime vertical", [](OpcionesCarta& o) { o.modo_ascension = true; }},
        {"horizon", [](OpcionesCarta& o) { o.modo_ascension = o.modo_horizonte = true; }},
        {"heliocentric", [](OpcionesCarta& o) { o.modo_helio = true; }},
        {"harmonic 3", [](OpcionesCarta& o) { o.numero_armonico = 3; }},
    };
    for (const char* s : {"6", "3", "9", "1", "12"}) {
        sistema(s);
        for (const auto& k : clases) {
            o() = OpcionesCarta{};
            k.fija(o());
            for (double lat : {-89.99, -70.0, -66.5, 0.0, 23.44, 66.5, 70.0, 89.99}) {
                for (double hora : {0.0, 7.3, 18.9}) {
                    c() = EstadoCalculo{};
                    carta({1984, 6, 21, hora, 0, lat});
                    const auto& c0 = c();
                    auto finito = [](const auto& t) {
                        for (double v : t)
                            if (!std::isfinite(v)) return false;
                        return true;
                    };
                    ASSERT_TRUE(finito(c0.posiciones_carta[0]) && finito(c0.declinaciones[0]) &&
                                finito(c0.ascensiones_rectas) && finito(c0.latitudes) && finito(c0.velocidades))
                        << s << " " << k.que << " " << lat << " " << hora;
                }
            }
        }
    }
}

}  // namespace
