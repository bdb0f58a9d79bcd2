/*
 * Checks how a calendar date becomes the day and century counts held in the calculation state, how
 * sidereal time and obliquity follow from those counts, and how the angle helpers behave at their
 * limits. The clock tests share the fixture's state, so a date or Julian day is set there before
 * anything that depends on the century is asked for. The angle tests need no state and run without
 * the fixture.
 */
#include <cmath>
#include <limits>

#include "calc/angulos.h"
#include "tests/calc/fijo.h"

namespace {

using Tiempo = ConCalculo;

struct CasoFecha {
    const char* que;
    double y, m, d, h, mi, s;
    double dia_juliano;
};

// The calendar changes at 1582-10-26 12:00, not on the 15th. Read as Gregorian, October 15 at 0:00
// would be 2299160.5; the table expects 2299170.5, ten days more.
constexpr CasoFecha fechas[] = {
    {"epoch 1899-12-31 12:00", 1899, 12, 31, 12, 0, 0, 2415020.0},
    {"2000-01-01 12:00", 2000, 1, 1, 12, 0, 0, 2451545.0},
    {"last Julian day 1582-10-04", 1582, 10, 4, 0, 0, 0, 2299159.5},
    {"1582-10-15 read as Julian, eleven days on", 1582, 10, 15, 0, 0, 0, 2299170.5},
    {"first Gregorian instant 1582-10-26 12:00", 1582, 10, 26, 12, 0, 0, 2299172.0},
    {"1582-10-27 0:00", 1582, 10, 27, 0, 0, 0, 2299172.5},
    {"year 1 January 1 (Julian)", 1, 1, 1, 0, 0, 0, 1721423.5},
    {"1992-04-12 0:00", 1992, 4, 12, 0, 0, 0, 2448724.5},
    {"minutes and seconds", 1987, 4, 10, 19, 21, 0, 2446896.30625},
    {"1957-10-04 19:26:24", 1957, 10, 4, 19, 26, 24, 2436116.31},
};

TEST_F(Tiempo, DiaJulianoDeFechas) {
    for (const auto& f : fechas) {
        c() = EstadoCalculo{};
        double r = fecha_a_juliano(c(), f.y, f.m, f.d, f.h, f.mi, f.s);
        // 1e-8 of a day is under a millisecond, yet well above the spacing of doubles near 2.4
        // million, about 5e-10.
        EXPECT_NEAR(c().dia_juliano, f.dia_juliano, 1e-8) << f.que;
        EXPECT_NEAR(c().dias_1900, c().dia_juliano - 2415020, 1e-9) << f.que;
        EXPECT_DOUBLE_EQ(c().siglos_1900, c().dias_1900 / 36525) << f.que;
        EXPECT_DOUBLE_EQ(r, c().dias_1900 - 364.5) << f.que;
    }
}

// Exact equality is possible because these instants have exact binary values: 2451545 - 2415020 =
// 36525 days, which is one century.
TEST_F(Tiempo, EpocaYSigloExactos) {
    EXPECT_EQ(fecha_a_juliano(c(), 1899, 12, 31, 12, 0, 0), -364.5);
    EXPECT_EQ(c().siglos_1900, 0.0);
    fecha_a_juliano(c(), 2000, 1, 1, 12, 0, 0);
    EXPECT_EQ(c().siglos_1900, 1.0);
}

// Pairs of dates that must give the same clocks: the count is linear in every field.
struct ParFechas {
    double a[6], b[6];
};
// Fields may run past their range or below it: January 32 is February 1, hour -3 is 21:00 of the
// day before, and 25.5 hours is 1:30 of the next day. Year -1 counts the same as year 0.
constexpr ParFechas iguales[] = {
    {{2000, 1, 32, 0, 0, 0}, {2000, 2, 1, 0, 0, 0}},
    {{2000, 1, 1, -3, 0, 0}, {1999, 12, 31, 21, 0, 0}},
    {{-1, 3, 1, 0, 0, 0}, {0, 3, 1, 0, 0, 0}},
    {{1999, 12, 31, 25.5, 0, 0}, {2000, 1, 1, 1, 30, 0}},
};

TEST_F(Tiempo, FechasEquivalentes) {
    for (const auto& p : iguales) {
        fecha_a_juliano(c(), p.a[0], p.a[1], p.a[2], p.a[3], p.a[4], p.a[5]);
        // Kept aside because the second call overwrites the same state.
        double ja = c().dia_juliano;
        fecha_a_juliano(c(), p.b[0], p.b[1], p.b[2], p.b[3], p.b[4], p.b[5]);
        EXPECT_NEAR(ja, c().dia_juliano, 1e-9) << p.a[0] << "-" << p.a[1] << "-" << p.a[2];
    }
}

TEST_F(Tiempo, TiempoSidereoYOblicuidad) {
    struct Caso {
        double jd, hora, longitud, ramc_grados, oblicuidad;
    };
    // RAMC = ((hora + 6.646065556 + 2400.051262 T + 2.5806e-5 T^2) 15 - longitud) mod 360
    const Caso casos[] = {
        {2415020.0, 0, 0, 99.69098334, 23.45229444},
        {2415020.0, 12, 0, 279.69098334, 23.45229444},
        {2451545.0, 12, 3.7, 276.76030043, 23.43928080},
        {2451545.0, 12, -150, 70.46030043, 23.43928080},
    };
    // The longitude is subtracted, so west is positive. For the third case T = 1 and the bracket
    // is 2418.697353 hours, or 36280.460300 degrees; less 3.7 and less 100 turns that leaves
    // 276.760300.
    for (const auto& k : casos) {
        fija_juliano(c(), k.jd);
        double r = tiempo_sidereo(c(), k.hora, k.longitud);
        EXPECT_NEAR(r * 57.29577951308238, k.ramc_grados, 1e-7) << k.jd << " " << k.longitud;
        EXPECT_EQ(c().ramc, r);
        EXPECT_GE(r, 0);
        EXPECT_LT(r, 2 * M_PI);
        EXPECT_NEAR(oblicuidad(c()), k.oblicuidad, 1e-8);
        EXPECT_EQ(c().oblicuidad_media, oblicuidad(c()));
    }
}

TEST(Angulos, Mod360YFamilia) {
    struct Caso {
        double x, mod360;
    };
    for (const Caso& k : {Caso{-30, 330}, Caso{360, 0}, Caso{725, 5}, Caso{0, 0}, Caso{-720, 0}, Caso{359.5, 359.5}}) {
        EXPECT_DOUBLE_EQ(mod360(k.x), k.mod360) << k.x;
        EXPECT_DOUBLE_EQ(normaliza360(k.x), k.mod360) << k.x;
    }
    EXPECT_NEAR(mod2pi(-1), 6.28318530717958 - 1, 1e-15);
    EXPECT_EQ(rad_a_grados(1), 57.2957795130823);
    EXPECT_EQ(grados_a_rad(1), 0.0174532925199433);
    EXPECT_NEAR(calc::asin(0.5), M_PI / 6, 1e-15);
    EXPECT_NEAR(calc::acos(0.5), M_PI / 3, 1e-14);
    // Starts away from zero so the test shows that the argument itself is cleared, besides the 0
    // returned.
    double lat = 12;
    EXPECT_EQ(latitud_cero(lat), 0);
    EXPECT_EQ(lat, 0);
}

TEST(Angulos, AsinSeguroFinitoEnLosExtremos) {
    EXPECT_TRUE(std::isfinite(asin_seguro(1)));
    EXPECT_TRUE(std::isfinite(asin_seguro(-1)));
    // Arcsine is steep at its ends: an argument short of 1 by 1e-6 already moves the result by
    // about 1.4e-3, hence a far looser tolerance here than at 0.3.
    EXPECT_NEAR(asin_seguro(1), M_PI / 2, 2e-3);
    EXPECT_NEAR(asin_seguro(0.3), std::asin(0.3), 1e-6);
}

TEST(Angulos, AcosVarPorSuTexto) {
    struct Caso {
        double x, esperado;
    };
    // The neighbouring doubles on each side of 1. Just above 1 the arctangent formula would take
    // the root of a negative number.
    const double uno_menos = std::nextafter(1.0, 0.0);
    const double uno_mas = std::nextafter(1.0, 2.0);
    const Caso casos[] = {
        {1, 0},
        {-1, 4 * std::atan(1.0)},
        {0, 2 * std::atan(1.0)},
        {0.5, std::atan(-0.5 / std::sqrt(0.75)) + 2 * std::atan(1.0)},
        // numbers that print as "1" or "-1" take the exact answers, never a NaN
        {uno_menos, 0},
        {uno_mas, 0},
        {-uno_mas, 4 * std::atan(1.0)},
        {0.99999, std::atan(-0.99999 / std::sqrt(1 - 0.99999 * 0.99999)) + 2 * std::atan(1.0)},
    };
    for (const auto& k : casos) EXPECT_DOUBLE_EQ(acos_var(k.x), k.esperado) << k.x;
}

TEST(Angulos, CuadranteDaElAnguloTambienSobreLosEjes) {
    const double pi = 3.14159265358979;
    struct Caso {
        double y, x, angulo;
    };
    // Angles run from 0 up to 2 pi, so (-1, 1) gives 7 pi / 4 and not -pi / 4. A negative zero in
    // x must not flip the result, as dividing y by it would.
    const Caso casos[] = {
        {1, 1, pi / 4},      {1, -1, 3 * pi / 4}, {-1, -1, 5 * pi / 4}, {-1, 1, 7 * pi / 4},
        {1, 0, pi / 2},      {1, -0.0, pi / 2},   {-1, 0, 3 * pi / 2},  {-1, -0.0, 3 * pi / 2},
        {0, 1, 0},           {0, -1, pi},
    };
    for (const auto& k : casos) EXPECT_NEAR(cuadrante(k.y, k.x), k.angulo, 1e-14) << k.y << "," << k.x;
}

}  // namespace
