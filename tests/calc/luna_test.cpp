/*
 * Checks the Moon and its true node against known values and over a long span of dates. Each test
 * sets the instant with fija_juliano first, since luna and nodo_verdadero take nothing but the
 * state. luna returns the longitude and leaves the latitude in latitud_astro, so that is read
 * after it.
 */
#include "calc/angulos.h"
#include "calc/luna.h"
#include "tests/calc/fijo.h"

namespace {

using Luna = ConCalculo;

struct CasoLuna {
    double dias_1900, luna, latitud, nodo;   // known to four decimals
};
constexpr CasoLuna casos[] = {
    {36525.0, 223.3179, 5.1713, 123.9247},
    {33704.5, 133.1616, -3.2293, 273.7371},
    {0.0, 265.2934, 0.4609, 260.2945},
    {-36525.0, 329.1916, -4.6018, 34.2929},
};

TEST_F(Luna, ValoresPublicados) {
    for (bool directas : {false, true}) {
        for (const auto& k : casos) {
            c() = EstadoCalculo{};
            // Set after the reset, which would otherwise undo it.
            c().series_directas = directas;
            fija_juliano(c(), 2415020.0 + k.dias_1900);
            EXPECT_NEAR(luna(c()), k.luna, 5e-5) << k.dias_1900;
            EXPECT_NEAR(c().latitud_astro, k.latitud, 5e-5) << k.dias_1900;
            EXPECT_NEAR(nodo_verdadero(c()), k.nodo, 5e-5) << k.dias_1900;
        }
    }
}

TEST_F(Luna, ResultadosEnSuIntervalo) {
    for (double d = -200000; d < 200000; d += 997.77) {
        fija_juliano(c(), 2415020.0 + d);
        double l = luna(c());
        EXPECT_GE(l, 0) << d;
        EXPECT_LE(l, 360) << d;
        EXPECT_LT(std::fabs(c().latitud_astro), 5.35) << d;
        double n = nodo_verdadero(c());
        EXPECT_GE(n, 0) << d;
        EXPECT_LT(n, 360) << d;
    }
}

TEST_F(Luna, NodoNoTocaElEstado) {
    fija_juliano(c(), 2451545.0);
    // 7.5 is beyond the 5.35 degrees the sweep allows the Moon, so it cannot pass for a computed
    // latitude.
    c().latitud_astro = 7.5;
    nodo_verdadero(c());
    EXPECT_EQ(c().latitud_astro, 7.5);
}

}  // namespace
