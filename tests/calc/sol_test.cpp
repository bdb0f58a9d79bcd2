#include <cmath>

#include "calc/angulos.h"
#include "calc/sol.h"
#include "tests/calc/fijo.h"

namespace {

using Sol = ConCalculo;

TEST_F(Sol, ElementosYLongitudAparente) {
    struct Caso {
        double jd, aparente;   // known to two decimals
    };
    for (const Caso& k : {Caso{2415020.0, 279.64}, Caso{2451545.0, 280.37}}) {
        fija_juliano(c(), k.jd);
        double l = sol_aparente(c());
        EXPECT_NEAR(l, k.aparente, 0.005) << k.jd;
        EXPECT_NEAR(c().longitudes_helio[1], mod360(l + 180), 1e-12);
        // what the planets read
        EXPECT_EQ(c().anomalia_media_sol, c().anomalia_media);
        EXPECT_EQ(c().radio_vector_sol, c().distancia_sol);
        EXPECT_DOUBLE_EQ(c().longitud_tierra, c().longitud_verdadera_sol + 3.14159265358979);
        EXPECT_NEAR(c().distancia_sol, 0.9833, 0.001);   // early January: near perihelion
    }
    fija_juliano(c(), 2415020.0);
    posicion_sol(c());
    EXPECT_EQ(c().excentricidad_orbita, 0.016751);
    EXPECT_NEAR(c().anomalia_media, 358.47583 * kGradRad, 1e-15);
}

TEST_F(Sol, KeplerResuelveLaEcuacion) {
    struct Caso {
        double m, e;
    };
    const Caso casos[] = {{0.5, 0.0167}, {3.0, 0.2056}, {-1.0, 0.0934}, {25.0, 0.05}, {6.2, 0.2}};
    for (const auto& k : casos) {
        c().anomalia_media = k.m;
        c().excentricidad_orbita = k.e;
        kepler(c());
        double mred = k.m - std::floor(k.m / 6.28318530717958) * 6.28318530717958;
        double ea = c().anomalia_excentrica;
        // the iteration stops once the residual is below 1e-6
        EXPECT_LT(std::fabs(ea - k.e * std::sin(ea) - mred), 1e-6) << k.m;
        EXPECT_EQ(c().residuo_kepler, ea - k.e * std::sin(ea) - mred);
        double v = 2 * std::atan(std::sqrt((1 + k.e) / (1 - k.e)) * std::tan(ea / 2));
        EXPECT_EQ(c().anomalia_verdadera, v);
        EXPECT_GT(v, -M_PI);
        EXPECT_LT(v, M_PI);
        EXPECT_EQ(c().anomalia_reducida, mred);
    }
    // a circle: E = M' and the true anomaly is M' brought into (-pi, pi)
    c().anomalia_media = 4.0;
    c().excentricidad_orbita = 0;
    kepler(c());
    EXPECT_EQ(c().anomalia_excentrica, 4.0);
    EXPECT_NEAR(c().anomalia_verdadera, 4.0 - 2 * M_PI, 1e-15);
}

TEST_F(Sol, NutacionAcotada) {
    double max_psi = 0, max_eps = 0;
    for (double jd = 2415020; jd < 2488070; jd += 37.3) {
        fija_juliano(c(), jd);
        double psi = nutacion(c());
        EXPECT_EQ(psi, c().nutacion_longitud);
        max_psi = std::max(max_psi, std::fabs(psi));
        max_eps = std::max(max_eps, std::fabs(c().nutacion_oblicuidad));
    }
    EXPECT_LT(max_psi, 0.0062);
    EXPECT_GT(max_psi, 0.004);
    EXPECT_LT(max_eps, 0.0031);
    EXPECT_GT(max_eps, 0.002);
}

TEST_F(Sol, NutacionDeUnaFechaPublicada) {
    // 1987 April 10, 0h TD: delta psi -3.788", delta epsilon +9.443" (low-precision terms
    // agree to about 0.5")
    fecha_a_juliano(c(), 1987, 4, 10, 0, 0, 0);
    nutacion(c());
    EXPECT_NEAR(c().nutacion_longitud * 3600, -3.788, 0.5);
    EXPECT_NEAR(c().nutacion_oblicuidad * 3600, 9.443, 0.5);
}

TEST_F(Sol, AparenteSinReducirJuntoAlPuntoVernal) {
    // Minutes around the March equinox of 2000: the apparent longitude goes through 0
    // without being reduced, while the Earth's heliocentric longitude always is.
    bool negativo = false;
    for (double jd = 2451623.75; jd < 2451623.90; jd += 0.0005) {
        fija_juliano(c(), jd);
        double l = sol_aparente(c());
        if (l < 0) negativo = true;
        EXPECT_GT(l, -0.1);
        EXPECT_LT(l, 360.1);
        EXPECT_GE(c().longitudes_helio[1], 0);
        EXPECT_LT(c().longitudes_helio[1], 360);
    }
    EXPECT_TRUE(negativo);
}

}  // namespace
