#include <cmath>
#include <random>

#include "calc/angulos.h"
#include "calc/ecuatorial.h"
#include "tests/calc/esfera.h"
#include "tests/calc/fijo.h"

namespace {

using AngulosDeCarta = ConCalculo;

constexpr double kRamc180 = 180 * 0.0174532925199433;   // what tiempo_sidereo gives for 180

struct CasoRamc {
    const char* que;
    double ramc, eps, lat;
    double mc, asc, ep;   // degrees; tolerance 0.005
};

const CasoRamc casos_ramc[] = {
    {"example RAMC 100, 40 N", 100 * kGradRad, 23.44, 40, 99.19, 187.99, 190.88},
    // RAMC 0: the East Point's quotient is 1 / 0; the answer is 90
    {"RAMC 0 at 40 N", 0, 23.44, 40, 0, 108.46, 90},
    {"RAMC 0 on the equator", 0, 23.44, 0, 0, 90, 90},
    // RAMC 180 as the sidereal time produces it lies a hair below pi
    {"RAMC 180 at 40 N", kRamc180, 23.44, 40, 180, 251.54, 270},
    {"RAMC 180 on the equator", kRamc180, 23.44, 0, 180, 270, 270},
    {"RAMC pi at 40 S", M_PI, 23.44, -40, 180, 288.46, 270},
};

TEST_F(AngulosDeCarta, AngulosDesdeElRamc) {
    for (const auto& k : casos_ramc) {
        AngulosCarta a = angulos_de_ramc(k.ramc, k.eps, k.lat);
        EXPECT_NEAR(distancia_angular(a.mc, k.mc), 0, 0.005) << k.que << " MC " << a.mc;
        EXPECT_NEAR(distancia_angular(a.ascendente, k.asc), 0, 0.005) << k.que << " ASC " << a.ascendente;
        EXPECT_NEAR(distancia_angular(a.punto_este, k.ep), 0, 0.005) << k.que << " EP " << a.punto_este;
        for (double v : {a.mc, a.ascendente, a.punto_este}) {
            EXPECT_GE(v, 0) << k.que;
            EXPECT_LT(v, 360) << k.que;
        }
    }
}

TEST_F(AngulosDeCarta, MedioCieloSigueAlRamc) {
    // Around the circle the MC never strays more than 2.5 degrees from the RAMC.
    for (double g = 0; g < 360; g += 0.25) {
        AngulosCarta a = angulos_de_ramc(g * 0.0174532925199433, 23.44, 51.5);
        EXPECT_LT(distancia_angular(a.mc, g), 2.5) << g;
    }
    AngulosCarta a = angulos_de_ramc(M_PI + 0.1, 23.44, 51.5);
    EXPECT_GT(a.mc, 180);
    EXPECT_LT(a.mc, 270);
}

TEST_F(AngulosDeCarta, AngulosCartaEscribeLaRanura) {
    fecha_a_juliano(c(), 1992, 4, 12, 0, 0, 0);
    c().carta_actual = 1;
    c().posiciones_carta[1][25] = 123.0;   // the Vertex is not this routine's
    double ramc = 0, eps = 0;
    angulos_carta(c(), o(), 0, 3.7, 40.4166667, ramc, eps);
    const auto& p = c().posiciones_carta[1];
    EXPECT_EQ(ramc, c().ramc);
    EXPECT_EQ(eps, c().oblicuidad_media);
    EXPECT_EQ(c().hora_universal, 0);
    AngulosCarta a = angulos_de_ramc(ramc, eps, 40.4166667);
    EXPECT_EQ(p[21], a.mc);
    EXPECT_EQ(p[12], a.ascendente);
    EXPECT_EQ(p[24], a.punto_este);
    EXPECT_DOUBLE_EQ(p[15], mod360(a.mc + 180));
    EXPECT_DOUBLE_EQ(p[18], mod360(a.ascendente + 180));
    EXPECT_EQ(c().fondo_cielo, p[15]);
    EXPECT_EQ(p[25], 123.0);
    EXPECT_EQ(c().posiciones_carta[0][12], 0);   // slot 0 untouched
    for (int q : {12, 15, 18, 21, 24}) {
        double alfa, delta;
        ecliptica_a_ecuatorial(p[q], 0, alfa, delta, eps);
        EXPECT_NEAR(c().ascensiones_rectas[q], alfa, 1e-9) << q;
        EXPECT_NEAR(c().declinaciones[1][q], delta, 1e-9) << q;
    }
    // the axes are opposite in both coordinates
    EXPECT_NEAR(distancia_angular(c().ascensiones_rectas[12], c().ascensiones_rectas[18]), 180, 1e-9);
    EXPECT_NEAR(c().declinaciones[1][12], -c().declinaciones[1][18], 1e-9);
    EXPECT_NEAR(c().declinaciones[1][21], -c().declinaciones[1][15], 1e-9);
}

TEST_F(AngulosDeCarta, EnElEcuadorAscendenteEsPuntoEsteYVertexElEquinoccioDelOeste) {
    fecha_a_juliano(c(), 2000, 1, 1, 12, 0, 0);
    c().posiciones_carta[0][25] = 77.0;   // from an earlier chart: must not stay
    double ramc = 0, eps = 0;
    angulos_carta(c(), o(), 12, 0, 0, ramc, eps);
    calcula_vertex(c(), 0, ramc, eps);
    EXPECT_NEAR(c().posiciones_carta[0][12], c().posiciones_carta[0][24], 1e-12);
    // on the equator the prime vertical is the celestial equator
    double vx = c().posiciones_carta[0][25];
    EXPECT_NEAR(distancia_angular(vx, esfera::vertex(ramc * kRadGrad, eps, 0)), 0, 1e-9);
    EXPECT_TRUE(vx == 0 || vx == 180) << vx;
    double alfa, delta;
    ecliptica_a_ecuatorial(vx, 0, alfa, delta, eps);
    EXPECT_EQ(c().ascensiones_rectas[25], alfa);
    EXPECT_EQ(c().declinaciones[0][25], delta);
    // RAMC 90: the vernal point is setting; RAMC 270: it is rising, the autumnal one sets
    for (double g : {90.0, 270.0}) {
        calcula_vertex(c(), 0, g * kGradRad, 23.44);
        EXPECT_EQ(c().posiciones_carta[0][25], g == 90 ? 0 : 180);
    }
}

// Random charts against the sky worked out from first principles: the Ascendant is the
// eastern crossing of ecliptic and horizon at every latitude, also beyond the polar
// circles; the Vertex is the western crossing of ecliptic and prime vertical, also below
// a latitude equal to the obliquity.
TEST_F(AngulosDeCarta, AngulosContraLaEsfera) {
    std::mt19937 azar(22);
    std::uniform_real_distribution<double> ramc_g(0, 360), lat_g(-89.9, 89.9), eps_g(22.0, 24.5);
    int asc_polares = 0, vertex_bajos = 0;
    for (int i = 0; i < 5000; ++i) {
        const double ramc = ramc_g(azar), eps = eps_g(azar);
        const double lat = i % 2 ? lat_g(azar) : lat_g(azar) * eps / 90;   // half of them below the obliquity
        AngulosCarta a = angulos_de_ramc(ramc * kGradRad, eps, lat);
        EXPECT_NEAR(distancia_angular(a.ascendente, esfera::ascendente(ramc, eps, lat)), 0, 1e-9)
            << "RAMC " << ramc << " lat " << lat << " eps " << eps;
        EXPECT_NEAR(distancia_angular(a.mc, esfera::medio_cielo(ramc, eps, lat)), 0, 1e-9) << ramc << " " << lat;
        EXPECT_NEAR(distancia_angular(a.punto_este, esfera::ascendente(ramc, eps, 0)), 0, 1e-9) << ramc;
        c() = EstadoCalculo{};
        calcula_vertex(c(), lat, ramc * kGradRad, eps);
        EXPECT_NEAR(distancia_angular(c().posiciones_carta[0][25], esfera::vertex(ramc, eps, lat)), 0, 1e-9)
            << "RAMC " << ramc << " lat " << lat << " eps " << eps;
        // the charts where the arc tangent alone gives the other crossing
        const double t = std::tan(lat * kGradRad) * std::tan(eps * kGradRad) * std::sin(ramc * kGradRad);
        if (t < -1) ++asc_polares;
        if (std::tan(eps * kGradRad) / std::tan(lat * kGradRad) * std::sin(ramc * kGradRad) > 1) ++vertex_bajos;
    }
    EXPECT_GT(asc_polares, 50);
    EXPECT_GT(vertex_bajos, 200);
}

// A chart cast at 10 degrees north with the Vertex where the arc tangent alone gives the
// eastern crossing: the Vertex, its coordinates and the houses built on it.
TEST_F(AngulosDeCarta, VertexYSusCasasEnUnaCartaDeLatitudBaja) {
    const double lat = 10, ramc = 90 * kGradRad, eps = 23.44;
    calcula_vertex(c(), lat, ramc, eps);
    const double vx = c().posiciones_carta[0][25];
    const double esperado = esfera::vertex(90, eps, lat);
    EXPECT_NEAR(distancia_angular(vx, esperado), 0, 1e-9);
    double alfa, delta;
    esfera::ecuatoriales(esperado, eps, alfa, delta);
    EXPECT_NEAR(distancia_angular(c().ascensiones_rectas[25], alfa), 0, 1e-9);
    EXPECT_NEAR(c().declinaciones[0][25], delta, 1e-9);
    // west of the meridian: its hour angle lies between 0 and 180
    EXPECT_GT(mod360(90 - alfa), 0);
    EXPECT_LT(mod360(90 - alfa), 180);
}

struct CasoEcuatorial {
    double lon, lat, eps, alfa, delta, tol;
};
const CasoEcuatorial casos_ecuatoriales[] = {
    {90, 0, 23.44, 90, 23.44, 1e-9},
    {270, 0, 23.44, 270, -23.44, 1e-9},
    {180, 0, 23.44, 180, 0, 1e-9},
    {180.0001, 0, 23.44, 180.0000917477, -0.0000397789, 1e-9},
    // Pollux, from the published example: lambda 113.215630, beta 6.684170, eps 23.4392911
    {113.215630, 6.684170, 23.4392911, 116.328942, 28.026183, 1e-5},
    {350, -5, 23.44, 352.7939243402, -8.5559889815, 1e-9},
};

TEST_F(AngulosDeCarta, EclipticaAEcuatorial) {
    for (const auto& k : casos_ecuatoriales) {
        double a, d;
        ecliptica_a_ecuatorial(k.lon, k.lat, a, d, k.eps);
        EXPECT_NEAR(a, k.alfa, k.tol) << k.lon << "," << k.lat;
        EXPECT_NEAR(d, k.delta, k.tol) << k.lon << "," << k.lat;
        EXPECT_GE(a, 0);
        EXPECT_LT(a, 360);
    }
    double a, d;
    ecliptica_a_ecuatorial(0, 0, a, d, 23.44);
    EXPECT_LT(std::fabs(a), 1e-20);
    EXPECT_LT(std::fabs(d), 1e-20);
}

TEST_F(AngulosDeCarta, EclipticaAEcuatorialCoincideConLaFormulaCerrada) {
    for (double lon = 0.5; lon < 360; lon += 7.3) {
        for (double lat : {-60.0, -5.0, 0.0, 3.0, 45.0}) {
            double a, d;
            ecliptica_a_ecuatorial(lon, lat, a, d, 23.44);
            double l = lon * M_PI / 180, b = lat * M_PI / 180, e = 23.44 * M_PI / 180;
            double ea = std::atan2(std::sin(l) * std::cos(e) - std::tan(b) * std::sin(e), std::cos(l)) * 180 / M_PI;
            double ed = std::asin(std::sin(b) * std::cos(e) + std::cos(b) * std::sin(e) * std::sin(l)) * 180 / M_PI;
            EXPECT_NEAR(distancia_angular(a, ea), 0, 1e-9) << lon << "," << lat;
            EXPECT_NEAR(d, ed, 1e-9) << lon << "," << lat;
        }
    }
}

TEST_F(AngulosDeCarta, ClaseAscensionRecta) {
    fecha_a_juliano(c(), 1992, 4, 12, 0, 0, 0);
    c().ascensiones_rectas[25] = 55.5;   // from an earlier calculation
    o().modo_ascension_recta = true;
    double ramc, eps;
    angulos_carta(c(), o(), 0, 3.7, 40.4, ramc, eps);
    const auto& p = c().posiciones_carta[0];
    for (int q : {12, 21, 24}) EXPECT_EQ(p[q], c().ascensiones_rectas[q]) << q;
    EXPECT_EQ(p[25], 55.5);
    EXPECT_NE(p[12], angulos_de_ramc(ramc, eps, 40.4).ascendente);
    // with house system 22 ticked the angles stay ecliptic longitudes
    o().meridianas_cero = true;
    angulos_carta(c(), o(), 0, 3.7, 40.4, ramc, eps);
    EXPECT_EQ(p[12], angulos_de_ramc(ramc, eps, 40.4).ascendente);
    EXPECT_EQ(p[21], angulos_de_ramc(ramc, eps, 40.4).mc);
}

}  // namespace
