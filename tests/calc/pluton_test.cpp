/*
 * Checks Pluto's position against known values and over a long sweep, and the stepwise drift
 * deriva_pluton by itself. pluton works from the instant set by fija_juliano, returns the
 * longitude and leaves the latitude in latitud_astro and the heliocentric longitude in slot 11 of
 * longitudes_helio.
 */
#include "calc/angulos.h"
#include "calc/pluton.h"
#include "tests/calc/fijo.h"

namespace {

using Pluton = ConCalculo;

struct CasoPluton {
    double jd, longitud, latitud, helio, tol;   // helio < 0: not given
};
constexpr CasoPluton casos[] = {
    {2415020.0, 75.2508, -9.7557, 76.7115, 5e-5},
    {2451545.0, 251.4190, 10.8645, -1, 5e-5},
    {2451546.5, 251.6213, -1000, -1, 5e-5},
    {2458851.5, 292.6217, -1000, -1, 5e-5},
};

TEST_F(Pluton, ValoresPublicados) {
    for (const auto& k : casos) {
        fija_juliano(c(), k.jd);
        EXPECT_NEAR(pluton(c()), k.longitud, k.tol) << k.jd;
        // -1000 marks an instant with no latitude given.
        if (k.latitud > -1000) {
            EXPECT_NEAR(c().latitud_astro, k.latitud, k.tol) << k.jd;
        }
        if (k.helio >= 0) {
            EXPECT_NEAR(c().longitudes_helio[11], k.helio, k.tol) << k.jd;
        }
    }
}

TEST(PlutonDeriva, SaltosEnLosUmbrales) {
    EXPECT_EQ(deriva_pluton(2415020.0), 0);
    // The first threshold still belongs to the earlier range: the drift is 0 here and jumps to
    // 0.15 just after. The second, 2458850.5, already belongs to the later one, where it goes from
    // about 0.21 to 0.406.
    EXPECT_EQ(deriva_pluton(2451545.5), 0);
    EXPECT_NEAR(deriva_pluton(2451546.5), 0.15, 5e-5);
    EXPECT_NEAR(deriva_pluton(2451545.5 + 1e-6), 0.15, 1e-5);
    EXPECT_NEAR(deriva_pluton(2458850.5 - 1e-6), 0.21, 0.01);
    EXPECT_NEAR(deriva_pluton(2458851.5), 0.4060, 5e-5);
    // the threshold instant itself takes the later range, not 0
    EXPECT_NEAR(deriva_pluton(2458850.5), deriva_pluton(2458850.5 + 1e-6), 1e-6);
}

TEST_F(Pluton, SinValoresFueraDeRango) {
    // The span takes in both drift thresholds.
    for (double jd = 2000000; jd < 2600000; jd += 1234.5) {
        fija_juliano(c(), jd);
        double l = pluton(c());
        EXPECT_GE(l, 0) << jd;
        EXPECT_LT(l, 360) << jd;
        EXPECT_LT(std::fabs(c().latitud_astro), 18) << jd;
        EXPECT_GE(c().longitudes_helio[11], 0);
        EXPECT_LT(c().longitudes_helio[11], 360);
    }
}

}  // namespace
