/*
 * Checks the house cusps that the numbered systems compute, against tabulated examples, closed
 * formulas and an independent sphere model in esfera. A typical case runs in a fixed order:
 * angulos stores the angles of the current chart slot, corre runs one system by its code, and
 * cuspides hands back the cusps indexed from 1. The cusps share storage with the angles, cusp k at
 * point 11 + k, so a run writes over the Ascendant at 12 and the MC at 21. For that reason the
 * loops cast the angles again before a quadrant system runs and copy the slot when the old angles
 * are still wanted. The later cases follow the zero-Aries systems, which also turn the bodies, and
 * the choice of a system from settings and chart kind.
 */
#include <cmath>

#include "calc/casas.h"
#include "tests/calc/esfera.h"
#include "tests/calc/fijo_carta.h"

namespace {

using Casas = ConCarta;

// In degrees. 90 minus this is 66.56, the latitude that 66.5 and 66.6 lie on either side of in the
// polar cases below.
constexpr double kEps = 23.44;

// Takes degrees and hands on radians, with latitude ahead of RAMC in the call, the reverse of the
// order here. It works on the slot named by carta_actual and reads the angles already stored
// there, so they have to match the RAMC, latitude and obliquity given.
void corre(EstadoCalculo& c, int codigo, double ramc_grados, double lat, double eps = kEps) {
    ejecuta_sistema_casas(c, codigo, lat * kGradRad, ramc_grados * kGradRad, eps * kGradRad);
}

struct CasoEjemplo {
    int codigo;
    const char* nombre;
    // Two decimals is why the comparisons allow 0.005, half a unit of the last place.
    double c2, c3;   // two decimals
};
const CasoEjemplo ejemplo[] = {
    {6, "Placidus", 214.76, 245.57},   {3, "Koch", 217.31, 246.63},      {8, "Regiomontanus", 212.94, 242.91},
    {1, "Campanus", 219.34, 249.93},   {9, "Topocentric", 214.79, 245.66}, {7, "Porphyry", 218.39, 248.79},
    {12, "Alcabitus", 220.64, 250.70}, {4, "Meridian", 222.45, 251.53},
};

TEST_F(Casas, EjemploRamc100Latitud40) {
    for (const auto& k : ejemplo) {
        // Cast again for each system, because the previous run left its own cusps in points 12 to
        // 23. Checking the two angles first separates a wrong starting angle from a wrong division
        // of the quadrant.
        angulos(100, kEps, 40);
        EXPECT_NEAR(c().posiciones_carta[0][12], 187.99, 0.005);
        EXPECT_NEAR(c().posiciones_carta[0][21], 99.19, 0.005);
        corre(c(), k.codigo, 100, 40);
        auto cu = cuspides();
        EXPECT_NEAR(cu[2], k.c2, 0.005) << k.nombre;
        EXPECT_NEAR(cu[3], k.c3, 0.005) << k.nombre;
    }
}

// Cusp 1 on the Ascendant and cusp 10 on the MC, cusps 4 and 7 opposite them.
TEST_F(Casas, CuadrantesPasanPorLosAngulos) {
    struct Sistema {
        int codigo;
        double tol;
    };
    // Meridian (4) and Morinus (5) are left out because their first cusp is not tied to the
    // Ascendant. Campanus (1) gets a wider tolerance than the others.
    const Sistema sistemas[] = {{1, 2e-5}, {3, 1e-9}, {6, 1e-9}, {7, 1e-9}, {8, 1e-9}, {9, 1e-9}, {12, 1e-9}};
    for (const auto& s : sistemas) {
        for (double lat : {-60.0, -33.9, 0.0, 12.5, 40.0, 51.5, 65.0}) {
            for (double ramc = 0; ramc < 360; ramc += 17.5) {
                angulos(ramc, kEps, lat);
                // A copy and not a reference: corre writes the cusps into the same points, and a
                // reference would compare them with themselves.
                const auto p = c().posiciones_carta[0];
                corre(c(), s.codigo, ramc, lat);
                auto cu = cuspides();
                EXPECT_NEAR(distancia_angular(cu[1], p[12]), 0, s.tol) << s.codigo << " " << lat << " " << ramc;
                EXPECT_NEAR(distancia_angular(cu[10], p[21]), 0, s.tol) << s.codigo << " " << lat << " " << ramc;
                EXPECT_NEAR(distancia_angular(cu[4], cu[10]), 180, s.tol) << s.codigo;
                EXPECT_NEAR(distancia_angular(cu[7], cu[1]), 180, s.tol) << s.codigo;
                // the cusps go round the circle in order
                double total = 0;
                // k % 12 + 1 leads from cusp 12 back to cusp 1. Each forward gap lies in 0 to 360,
                // so the sum is a whole number of turns, and it is one turn only if the order
                // holds. With cusps at 10, 70, 40, 100 and on in order, the gaps 60, 330, 60 and
                // the remaining 270 add up to 720.
                for (int k = 1; k <= 12; ++k) total += mod360(cu[k % 12 + 1] - cu[k]);
                EXPECT_NEAR(total, 360, 1e-6) << s.codigo << " " << lat << " " << ramc;
            }
        }
    }
}

TEST_F(Casas, OpuestasExactasEnPlacidusTopocentricasYPorfirio) {
    for (int codigo : {6, 9, 7}) {
        angulos(233, kEps, 48);
        corre(c(), codigo, 233, 48);
        auto cu = cuspides();
        // Compared almost to the last bit, since in these systems the opposite cusp should be the
        // same number plus 180 and not a separate solution.
        for (int k = 1; k <= 6; ++k) EXPECT_DOUBLE_EQ(cu[k + 6], mod360(cu[k] + 180)) << codigo << " " << k;
    }
}

TEST_F(Casas, MeridianasDividenElEcuador) {
    for (double ramc : {0.0, 100.0, 181.0, 300.0}) {
        angulos(ramc, kEps, 40);
        const auto p = c().posiciones_carta[0];
        corre(c(), 4, ramc, 40);
        auto cu = cuspides();
        // Cusp 1 falls on the East Point (24), not on the Ascendant, because this division takes
        // no account of latitude.
        EXPECT_NEAR(distancia_angular(cu[1], p[24]), 0, 1e-9);
        EXPECT_NEAR(distancia_angular(cu[10], p[21]), 0, 1e-9);
        for (int k = 1; k <= 12; ++k) {
            double alfa, delta;
            ecliptica_a_ecuatorial(cu[k], 0, alfa, delta, kEps);
            // Cusp 10 has the right ascension of the RAMC itself and cusp 1 lies 270 behind it,
            // which is 90 ahead. For RAMC 0 the raw target of cusp 1 is -270, so the comparison
            // has to be by angular distance.
            EXPECT_NEAR(distancia_angular(alfa, ramc + 30 * (k - 10)), 0, 1e-9) << ramc << " " << k;
        }
    }
}

TEST_F(Casas, MorinusDivideElEcuadorPorCirculosDeLatitud) {
    // cusp k is the ecliptic longitude of the equator point at RAMC + 30 (k - 10)
    for (double ramc : {10.0, 100.0, 250.0}) {
        angulos(ramc, kEps, 40);
        const auto p = c().posiciones_carta[0];
        corre(c(), 5, ramc, 40);
        auto cu = cuspides();
        for (int k = 1; k <= 12; ++k) {
            double a = (ramc + 30 * (k - 10)) * M_PI / 180, e = kEps * M_PI / 180;
            // atan2 keeps the quadrant that a plain arc tangent would lose. For RAMC 10 and cusp
            // 10 it gives about 9.19, while the MC lies near 10.88.
            double lon = std::atan2(std::sin(a) * std::cos(e), std::cos(a)) * 180 / M_PI;
            EXPECT_NEAR(distancia_angular(cu[k], lon), 0, 1e-9) << k;
        }
        // Morinus houses meet neither angle. This can only be tested away from RAMC 0 and 180,
        // where cusp 10 and the MC coincide.
        EXPECT_GT(distancia_angular(cu[1], p[12]), 0.1);
        EXPECT_GT(distancia_angular(cu[10], p[21]), 0.1);
    }
}

// At latitude 0 the ascensional differences vanish, so systems that divide the sphere by time or
// by great circles all cut the equator into equal 30 degree parts.
TEST_F(Casas, EnElEcuadorLosCuadrantesDanLasMeridianas) {
    for (double ramc : {20.0, 135.0, 250.0}) {
        angulos(ramc, kEps, 0);
        corre(c(), 4, ramc, 0);
        auto meridianas = cuspides();
        for (int codigo : {3, 6, 8, 9, 12, 1}) {
            angulos(ramc, kEps, 0);
            corre(c(), codigo, ramc, 0);
            auto cu = cuspides();
            double tol = codigo == 1 ? 2e-6 : 1e-9;   // Campanus's millionth of a degree
            for (int k = 1; k <= 12; ++k)
                EXPECT_NEAR(distancia_angular(cu[k], meridianas[k]), 0, tol) << codigo << " " << ramc << " " << k;
        }
        angulos(ramc, kEps, 0);
        corre(c(), 7, ramc, 0);
        // Porphyry is the exception: it trisects the ecliptic arcs between the angles, not arcs of
        // the equator, so its cusp 2 stays apart even here.
        EXPECT_GT(distancia_angular(cuspides()[2], meridianas[2]), 0.01);
    }
}

TEST_F(Casas, PorfirioDelEjemplo) {
    auto& p = c().posiciones_carta[0];
    // From MC 280 forward to Ascendant 10 is 90 degrees across zero, so the thirds are 30 and
    // cusps 11 and 12 come to 310 and 340. Taking 10 - 280 without the wrap would give -270.
    p[12] = 10;
    p[21] = 280;
    casas_porfirio(c());
    auto cu = cuspides();
    // Entry 0 is a filler, so that the index is the cusp number.
    const double esperadas[13] = {0, 10, 40, 70, 100, 130, 160, 190, 220, 250, 280, 310, 340};
    for (int k = 1; k <= 12; ++k) EXPECT_NEAR(cu[k], esperadas[k], 1e-9) << k;
}

TEST_F(Casas, AlcabitusConLaAscensionDelAscendenteCruzandoCero) {
    // Ascendant at 350 (right ascension about 351), MC at 265 (about 264.5)
    auto& p = c().posiciones_carta[0];
    p[12] = 350;
    p[21] = 265;
    // Called directly, with the angles set by hand. The expected values below rest only on the
    // stored Ascendant, the stored MC and the obliquity, not on the two zeros.
    casas_alcabitus(c(), 0, 0, kEps * kGradRad);
    auto cu = cuspides();
    double a12, a21, d;
    ecliptica_a_ecuatorial(350, 0, a12, d, kEps);
    ecliptica_a_ecuatorial(265, 0, a21, d, kEps);
    // The diurnal arc is about 350.8 - 264.6 = 86.3 in right ascension, so cusp 11 has to lie a
    // third of it, about 28.8, beyond the MC, near 293.3.
    double diurno = mod360(a12 - a21);
    EXPECT_GT(diurno, 0);
    EXPECT_LT(diurno, 180);
    double a11;
    ecliptica_a_ecuatorial(cu[11], 0, a11, d, kEps);
    EXPECT_NEAR(distancia_angular(a11, a21 + diurno / 3), 0, 1e-9);
    EXPECT_EQ(cu[1], 350);
    EXPECT_EQ(cu[10], 265);
}

// Where Koch and Placidus have no answer the chart gets equal houses, never a NaN.
TEST_F(Casas, MasAllaDelCirculoPolarCasasIguales) {
    // 66.5 is still inside the circle for this obliquity, and 95 is no real latitude but must
    // still give finite cusps in range.
    for (double lat : {66.5, 70.0, -70.0, 89.0, 95.0}) {
        int iguales = 0;
        for (double ramc = 0; ramc < 360; ramc += 5) {
            for (int codigo : {1, 3, 4, 5, 6, 7, 8, 9, 12}) {
                angulos(ramc, kEps, lat);
                const auto p = c().posiciones_carta[0];
                corre(c(), codigo, ramc, lat);
                auto cu = cuspides();
                bool todas = true;
                for (int k = 1; k <= 12; ++k) {
                    ASSERT_TRUE(std::isfinite(cu[k])) << codigo << " " << lat << " " << ramc;
                    EXPECT_GE(cu[k], 0);
                    EXPECT_LT(cu[k], 360);
                    // Equal houses are measured from the Ascendant saved before the run.
                    todas = todas && std::fabs(distancia_angular(cu[k], p[12] + 30 * (k - 1))) < 1e-9;
                }
                if (todas) ++iguales;
                // where Koch's ascensional difference does not exist: equal houses
                double u = std::tan(lat * M_PI / 180) * std::tan(kEps * M_PI / 180) * std::sin(ramc * M_PI / 180);
                if (codigo == 3 && std::fabs(u) > 1) {
                    EXPECT_TRUE(todas) << lat << " " << ramc;
                }
            }
        }
        // Inside the circle no fallback is promised, so latitude 66.5 is exempt.
        if (std::fabs(lat) > 66.6) {
            EXPECT_GT(iguales, 0) << lat;
        }
    }
}

// Placidus against its definition, the trisected semi-arcs, solved by bisection apart from
// the code: the iteration runs until the cusp stands still, also between 60 degrees and
// the polar circle where ten steps are far from enough.
TEST_F(Casas, PlacidusContraLosSemiarcos) {
    for (double eps : {23.44, 22.1, 24.3}) {
        // The limit moves with the obliquity, so the extreme latitudes are built from it. The
        // fixed 65.0 stays inside even for 24.3, where the limit is 65.7.
        const double circulo = 90 - eps;
        for (double lat : {-circulo + 0.01, -60.0, -33.9, 0.5, 12.5, 40.0, 51.5, 60.0, 63.0, 65.0,
                           circulo - 0.5, circulo - 0.05, circulo - 0.01}) {
            for (double ramc = 0.25; ramc < 360; ramc += 7.5) {
                angulos(ramc, eps, lat);
                // The same obliquity has to go to angulos, corre and the reference, or the angles
                // and cusps would belong to different skies.
                corre(c(), 6, ramc, lat, eps);
                auto cu = cuspides();
                const auto ref = esfera::placidus(ramc, eps, lat);
                for (int k : {11, 12, 2, 3}) {
                    EXPECT_NEAR(distancia_angular(cu[k], ref.cuspide[k]), 0, 1e-9)
                        << "cusp " << k << " lat " << lat << " RAMC " << ramc << " eps " << eps;
                    // The reference is asked only for cusps 11, 12, 2 and 3; their opposites 5, 6,
                    // 8 and 9 are checked as those values plus 180.
                    EXPECT_NEAR(distancia_angular(cu[k < 7 ? k + 6 : k - 6], ref.cuspide[k]), 180, 1e-9) << k;
                }
                EXPECT_NEAR(distancia_angular(cu[1], esfera::ascendente(ramc, eps, lat)), 0, 1e-9) << lat << " " << ramc;
                EXPECT_NEAR(distancia_angular(cu[10], esfera::medio_cielo(ramc, eps, lat)), 0, 1e-9) << lat << " " << ramc;
            }
        }
    }
}

// Beyond 90 degrees minus the obliquity Koch and Placidus give equal houses from the
// Ascendant (the eastern horizon crossing) for every RAMC, not only where their formulas
// break down; just inside, they are quadrant houses in order.
TEST_F(Casas, KochYPlacidusMasAllaDelCirculoSiempreIguales) {
    for (int codigo : {3, 6}) {
        for (double lat : {66.6, 67.0, 70.0, 80.0, 89.5, -66.6, -70.0, -85.0}) {
            for (double ramc = 0.5; ramc < 360; ramc += 1) {
                angulos(ramc, kEps, lat);
                corre(c(), codigo, ramc, lat);
                auto cu = cuspides();
                // The expected Ascendant comes from the sphere model, so an Ascendant on the
                // western crossing would fail here even if the houses were evenly spaced.
                const double asc = esfera::ascendente(ramc, kEps, lat);
                for (int k = 1; k <= 12; ++k)
                    ASSERT_NEAR(distancia_angular(cu[k], asc + 30 * (k - 1)), 0, 1e-9)
                        << codigo << " lat " << lat << " RAMC " << ramc << " cusp " << k;
            }
        }
        for (double lat : {66.5, -66.5}) {
            for (double ramc = 0.5; ramc < 360; ramc += 1) {
                angulos(ramc, kEps, lat);
                corre(c(), codigo, ramc, lat);
                auto cu = cuspides();
                double total = 0;
                for (int k = 1; k <= 12; ++k) total += mod360(cu[k % 12 + 1] - cu[k]);
                EXPECT_NEAR(total, 360, 1e-6) << codigo << " " << lat << " " << ramc;
                // Equal houses would also add up to 360, so this gap is what shows that the
                // quadrant method really ran.
                EXPECT_GT(std::fabs(mod360(cu[2] - cu[1]) - 30), 1e-3) << codigo << " " << lat << " " << ramc;
            }
        }
    }
}

// The two systems built on the Vertex, at a latitude below the obliquity and a RAMC where
// the arc tangent alone gives the eastern crossing of the prime vertical.
TEST_F(Casas, CasasDelVertexEnLatitudBaja) {
    // At RAMC 90 the vernal point has hour angle 90 and declination 0, so it stands due west on
    // the prime vertical. The Vertex is therefore 0 and cusp 1 of system 13 is 180.
    const double vertex = esfera::vertex(90, kEps, 10);
    angulos(90, kEps, 10);
    corre(c(), 13, 90, 10);
    EXPECT_NEAR(distancia_angular(cuspides()[1], vertex + 180), 0, 1e-9);

    c() = EstadoCalculo{};
    angulos(90, kEps, 10);
    auto& p = c().posiciones_carta[0];
    p[1] = 100;
    corre(c(), 18, 90, 10);
    // System 18 turns the chart so that the point opposite the Vertex becomes 0: the body at 100
    // goes to 100 - 180, which is 280.
    EXPECT_NEAR(distancia_angular(p[1], 100 - (vertex + 180)), 0, 1e-9);
    EXPECT_NEAR(distancia_angular(cuspides()[1], 0), 0, 1e-9);
}

TEST_F(Casas, SistemasIgualesDesdeSuPunto) {
    struct Caso {
        int codigo;
        int punto;     // point of the slot cusp 1 starts from
        // Only the Vertex needs it: 200 + 180 is 380, so cusp 1 of system 13 is at 20.
        double mas;    // plus this
    };
    const Caso casos[] = {{2, 12, 0}, {10, 1, 0}, {13, 25, 180}, {14, 2, 0}, {15, 3, 0}, {20, 24, 0}};
    // In slot 1 the natal slot is left at zero, so a system that read its starting point from slot
    // 0 would show up.
    for (int slot : {0, 1}) {
        for (const auto& k : casos) {
            c() = EstadoCalculo{};
            c().carta_actual = static_cast<int16_t>(slot);
            auto& p = c().posiciones_carta[slot];
            p[1] = 355;
            p[2] = 123.4;
            p[3] = 10.25;
            p[12] = 10;
            p[24] = 8.5;
            p[25] = 200;
            corre(c(), k.codigo, 0, 40);
            auto cu = cuspides();
            EXPECT_DOUBLE_EQ(cu[1], mod360(p[k.punto] + k.mas)) << k.codigo;
            for (int j = 2; j <= 12; ++j) EXPECT_NEAR(mod360(cu[j] - cu[j - 1]), 30, 1e-9) << k.codigo << " " << j;
        }
    }
    // the examples: Ascendant 10 gives 10, 40 ... 340; Sun 355 gives 355, 25, 55 ... 325
    corre(c(), 10, 0, 40);
    // These runs go on in the state the loop left: slot 1 is current and its Sun is still at 355.
    auto cu = cuspides();
    EXPECT_EQ(cu[1], 355);
    EXPECT_EQ(cu[2], 25);
    EXPECT_EQ(cu[12], 325);
    // The run just before put cusp 1, 355, into point 12, so the Ascendant has to be set again
    // before system 2 starts from it.
    c().posiciones_carta[1][12] = 10;
    corre(c(), 2, 0, 40);
    cu = cuspides();
    for (int k = 1; k <= 12; ++k) EXPECT_NEAR(cu[k], 10 + 30 * (k - 1), 1e-9);
}

TEST_F(Casas, SinCasasYCodigosFueraDeRango) {
    auto& p = c().posiciones_carta[0];
    // Values from 7 to 84, none of them zero, tell cusps left alone by an unknown code from cusps
    // cleared by system 11.
    for (int k = 1; k <= 12; ++k) p[11 + k] = 7 * k;
    for (int codigo : {0, 23, -1, 99}) {
        corre(c(), codigo, 100, 40);
        for (int k = 1; k <= 12; ++k) EXPECT_EQ(p[11 + k], 7 * k) << codigo;
    }
    corre(c(), 11, 100, 40);
    for (int k = 1; k <= 12; ++k) EXPECT_EQ(p[11 + k], 0);
}

struct CasoCero {
    int codigo;
    int punto;   // natal point turned by (plus 180 for the Vertex)
};
const CasoCero casos_cero[] = {{16, 3}, {17, 2}, {18, 25}, {19, 12}, {21, 24}, {22, 24}};

// A natal chart in slot 0 and a transiting chart in slot 1 with the given bodies.
void llena(std::array<double, kPuntos>& p, double base) {
    for (int q = 1; q <= 11; ++q) p[q] = mod360(base + 31.7 * q);
    p[12] = mod360(base + 100);
    p[24] = mod360(base + 97);
    p[25] = mod360(base + 275);
    p[26] = 1.5;
}

TEST_F(Casas, CeroAriesEnLaRanuraNatal) {
    for (const auto& k : casos_cero) {
        c() = EstadoCalculo{};
        auto& p = c().posiciones_carta[0];
        llena(p, 0);
        const auto antes = p;
        // The Vertex systems turn by its opposite: 275 + 180 wraps to 95. The other codes turn by
        // the point itself.
        double ref = k.punto == 25 ? mod360(antes[25] + 180) : antes[k.punto];
        corre(c(), k.codigo, 0, 40);
        // Point 0 is turned along with the bodies, while the East Point, the Vertex and point 26
        // keep their values.
        for (int q = 0; q <= 11; ++q) EXPECT_NEAR(p[q], mod360(antes[q] - ref), 1e-9) << k.codigo << " " << q;
        for (int q : {24, 25, 26}) EXPECT_EQ(p[q], antes[q]) << k.codigo;
        auto cu = cuspides();
        if (k.codigo == 18) {
            EXPECT_NEAR(cu[1], mod360(antes[25] + 180 - ref), 1e-9);
        } else {
            // By distance, because rounding may leave the cusp just under 360.
            EXPECT_NEAR(distancia_angular(cu[1], 0), 0, 1e-9) << k.codigo;
        }
        for (int j = 2; j <= 12; ++j) EXPECT_NEAR(mod360(cu[j] - cu[j - 1]), 30, 1e-9);
    }
    // the example: Ascendant 100, a body at 50 goes to 310
    c() = EstadoCalculo{};
    c().posiciones_carta[0][12] = 100;
    c().posiciones_carta[0][5] = 50;
    casas_iguales_cero(c());
    EXPECT_NEAR(c().posiciones_carta[0][5], 310, 1e-12);
}

// The natal chart turned by a zero-Aries system still turns the transits of slot 1 by
// its own point as the sky had it.
TEST_F(Casas, CeroAriesDeTransitosGiraPorElPuntoNatal) {
    for (const auto& k : casos_cero) {
        c() = EstadoCalculo{};
        auto& natal = c().posiciones_carta[0];
        llena(natal, 0);
        // The natal points as they stood before any turn. After the run with k.codigo slot 0 holds
        // turned values, and c() is not reset before the transits because their turn depends on
        // what the natal stage left in it.
        const auto natal_cielo = natal;
        // the natal chart goes through the house stage first
        sistema("2");
        c().carta_actual = 0;
        sistema_casas(c(), o(), 40 * kGradRad, 0, kEps * kGradRad);
        corre(c(), k.codigo, 0, 40);

        c().carta_actual = 1;
        auto& tr = c().posiciones_carta[1];
        llena(tr, 42);
        const auto tr_cielo = tr;
        corre(c(), k.codigo, 0, 40);
        double ref = k.punto == 25 ? mod360(natal_cielo[25] + 180) : natal_cielo[k.punto];
        // For code 19 the natal Ascendant is 100 and transiting body 1 is at 73.7, so it goes to
        // 333.7.
        for (int q = 1; q <= 11; ++q) EXPECT_NEAR(tr[q], mod360(tr_cielo[q] - ref), 1e-9) << k.codigo << " " << q;
        auto cu = cuspides();
        // Cusp 1 follows the transiting chart's own point after the turn, where the system has
        // one. For code 18 that is 317 + 180 - 95, or 42.
        switch (k.codigo) {
            case 16: EXPECT_EQ(cu[1], tr[3]); break;   // the turned transiting Moon
            case 17: EXPECT_EQ(cu[1], tr[2]); break;
            case 18: EXPECT_NEAR(cu[1], mod360(tr_cielo[25] + 180 - ref), 1e-9); break;
            default: EXPECT_EQ(cu[1], 0); break;
        }
    }
    // codes 21 and 22 are the same computation
    c() = EstadoCalculo{};
    llena(c().posiciones_carta[0], 5);
    c().carta_actual = 1;
    llena(c().posiciones_carta[1], 77);
    auto copia = c().posiciones_carta[1];
    corre(c(), 21, 0, 40);
    auto con21 = c().posiciones_carta[1];
    // The first run turned slot 1 in place, so the second has to start from the saved copy.
    c().posiciones_carta[1] = copia;
    corre(c(), 22, 0, 40);
    EXPECT_EQ(con21, c().posiciones_carta[1]);
}

TEST_F(Casas, DespachoPorHoraDesconocidaClaseYAjuste) {
    // Resets the calculation state but not the options, so a chart kind set beforehand survives.
    // Slot 0 is filled even for slot 1, as an unknown birth time needs the natal Sun. angulos
    // comes last so that real angles replace the made-up ones.
    auto prepara = [&](int slot) {
        c() = EstadoCalculo{};
        c().carta_actual = static_cast<int16_t>(slot);
        llena(c().posiciones_carta[0], 0);
        if (slot == 1) llena(c().posiciones_carta[1], 50);
        angulos(100, kEps, 40);
    };
    // the house system as the windows cast a chart: the setting of prefer.ini
    auto despacha = [&] {
        // The system is set on a copy, leaving the shared options as the case prepared them.
        OpcionesCarta con_sistema = o();
        con_sistema.sistema_casas = codigo_sistema_prefer();
        sistema_casas(c(), con_sistema, 40 * kGradRad, 100 * kGradRad, kEps * kGradRad);
    };
    sistema("6");
    // unknown birth time: equal houses from the natal Sun, whatever the kind or setting
    for (int slot : {0, 1}) {
        // Kind 0 is the plain chart, 1 heliocentric, 2 right ascension. Cusp 1 must be 31.7, the
        // natal Sun, in both slots; the Sun of slot 1 would give 81.7.
        for (int kind = 0; kind < 3; ++kind) {
            o() = OpcionesCarta{};
            o().hora_desconocida = true;
            if (kind == 1) o().modo_helio = true;
            if (kind == 2) o().modo_ascension_recta = true;
            prepara(slot);
            despacha();
            auto cu = cuspides();
            for (int j = 1; j <= 12; ++j)
                EXPECT_NEAR(cu[j], mod360(c().posiciones_carta[0][1] + 30 * (j - 1)), 1e-9) << slot << " " << kind;
        }
    }
    o() = OpcionesCarta{};

    struct Caso {
        const char* que;
        void (*fija)(OpcionesCarta&);
        const char* sistema;
        int codigo;   // what must run
    };
    // Halves round to the even number, hence 6.5 to 6 but 7.5 to 8, and blanks around the number
    // are accepted. The kind rows keep setting 6, so a kind that did not override it would show as
    // Placidus.
    const Caso casos[] = {
        {"setting 6", [](OpcionesCarta&) {}, "6", 6},
        {"setting 12", [](OpcionesCarta&) {}, "12", 12},
        {"setting 6.5 rounds to 6", [](OpcionesCarta&) {}, "6.5", 6},
        {"setting 7.5 rounds to 8", [](OpcionesCarta&) {}, " 7.5 ", 8},
        {"right ascension kind", [](OpcionesCarta& o) { o.modo_ascension_recta = true; }, "6", 4},
        {"prime vertical kind", [](OpcionesCarta& o) { o.modo_ascension = true; }, "6", 1},
        {"horizon kind", [](OpcionesCarta& o) { o.modo_ascension = o.modo_horizonte = true; }, "6", 1},
        {"meridian kind", [](OpcionesCarta& o) { o.modo_meridiana = true; }, "6", 1},
        {"heliocentric kind", [](OpcionesCarta& o) { o.modo_helio = true; }, "6", 11},
    };
    for (const auto& k : casos) {
        o() = OpcionesCarta{};
        k.fija(o());
        sistema(k.sistema);
        prepara(0);
        despacha();
        auto hecho = cuspides();
        // The direct run needs the same fresh chart, since the first one replaced its angles. Both
        // then follow one computation and are compared exactly.
        prepara(0);
        corre(c(), k.codigo, 100, 40);
        EXPECT_EQ(hecho, cuspides()) << k.que;
    }
    o() = OpcionesCarta{};
    for (const char* malo : {"", "abc", "0", "23", "99999", "6x"}) {
        sistema(malo);
        prepara(0);
        // Written after prepara, which stores angles in this range. An unusable setting must run
        // no system, so the marker has to survive in all twelve points.
        for (int j = 12; j <= 23; ++j) c().posiciones_carta[0][j] = 1.25;
        despacha();
        for (int j = 12; j <= 23; ++j) EXPECT_EQ(c().posiciones_carta[0][j], 1.25) << "'" << malo << "'";
    }
    // the setting is read afresh: a change of the file is seen at the next chart
    sistema("2");
    prepara(0);
    despacha();
    EXPECT_NEAR(mod360(cuspides()[2] - cuspides()[1]), 30, 1e-9);
    sistema("6");
    prepara(0);
    despacha();
    // For this chart Placidus puts cusp 1 at 187.99 and cusp 2 at 214.76, a gap of 26.77, well
    // away from 30.
    EXPECT_GT(std::fabs(mod360(cuspides()[2] - cuspides()[1]) - 30), 0.5);
}

TEST_F(Casas, DeclinacionesDeLasCuspides) {
    auto& p = c().posiciones_carta[0];
    for (int q = 12; q <= 23; ++q) p[q] = 30.0 * (q - 12);
    // The obliquity goes in as degrees here, unlike the radians that the house routines take.
    declinaciones_cuspides(c(), kEps);
    for (int q = 12; q <= 23; ++q) {
        double esperada = std::asin(std::sin(p[q] * M_PI / 180) * std::sin(kEps * M_PI / 180)) * 180 / M_PI;
        EXPECT_NEAR(c().declinaciones[0][q], esperada, 1e-12) << q;
    }
    EXPECT_NEAR(c().declinaciones[0][15], kEps, 1e-12);   // cusp 4 at 90
}

}  // namespace
