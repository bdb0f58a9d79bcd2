#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/ayudas.h"
#include "core/numeros.h"
#include "platform/archivos.h"

namespace {

TEST(Val, LecturaDelNumeroInicial) {
    struct Caso { const char* texto; double valor; };
    const Caso casos[] = {
        {"12", 12},        {"  -3.5xyz", -3.5}, {"3,5", 3},        {"", 0},
        {"abc", 0},        {" + 12.5", 12.5},   {"1 2 3", 123},    {"\t4\n5", 45},
        {"1.5E3", 1500},   {"2D-2", 0.02},      {"1E", 1},         {".5", 0.5},
        {"1.2.3", 1.2},    {"&H10", 16},        {"&HFFFF", -1},    {"&O17", 15},
        {"-0", 0},         {"24", 24},          {"05 ", 5},        {"-05", -5},
        {" 1E-06", 1e-6},  {"+", 0},            {"--1", 0},
        // a field of a detail line, read up to the comma; a sign before a sign reads 0
        {"+641.43,-2", 641.43}, {"-0.00,", 0},  {"+-1.23", 0},     {"1234567890123456", 1234567890123456},
        {"12 ", 12},       {"0.0012d", 0.0012}, {"3.0000000000000000000001", 3},
    };
    for (const auto& c : casos) EXPECT_DOUBLE_EQ(Val(c.texto), c.valor) << '"' << c.texto << '"';
}

TEST(Str, BlancoCifrasYExponente) {
    struct Caso { double x; const char* doble; const char* simple; };
    const Caso casos[] = {
        {12, " 12", " 12"},
        {-3.5, "-3.5", "-3.5"},
        {0.5, " .5", " .5"},
        {-0.25, "-.25", "-.25"},
        {0, " 0", " 0"},
        {1.0 / 3.0, " .333333333333333", " .3333333"},
        {2.0 / 3.0, " .666666666666667", " .6666667"},
        {0.000001, " 1E-06", " 1E-06"},
        {0.00001, " 1E-05", " 1E-05"},
        {0.0001, " .0001", " .0001"},
        {1.0 / 30.0, " .0333333333333333", " .03333334"},
        {1234567, " 1234567", " 1234567"},
        {12345678, " 12345678", " 1.234568E+07"},
        {1e15, " 1E+15", " 1E+15"},
        {123456789012345.0, " 123456789012345", " 1.234568E+14"},
        {-1.5e-7, "-1.5E-07", "-1.5E-07"},
        {100, " 100", " 100"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(Str(c.x), c.doble) << c.x;
        EXPECT_EQ(Str(static_cast<float>(c.x)), c.simple) << c.x;
    }
}

// A value that is not finite has no digits: every number text gives the mark that keeps
// it out of any file, never " 0" or " i.nf".
TEST(Str, ValorNoFinitoDaLaMarca) {
    const double nan = std::nan(""), inf = INFINITY;
    for (const double x : {nan, inf, -inf}) {
        const float f = static_cast<float>(x);
        std::string anadido;
        anade_Str(anadido, x);
        anade_fijo(anadido, x, 2);
        anade_fijo_simple(anadido, f, 3);
        for (const std::string& t : {Str(x), Str(f), Str_sin_blanco(x), Str_sin_blanco(f), formato_fijo(x, 5),
                                     formato_fijo_simple(f, 0), anadido, numero_texto(x, 2), grados_texto(x),
                                     juliano_a_fecha(x)})
            EXPECT_NE(t.find(kTextoNoFinito), std::string::npos) << x << ": " << t;
    }
    // finite values never give it
    for (const double x : {0.0, -0.0, 1e300, -1e-300, 2451545.0})
        for (const std::string& t : {Str(x), formato_fijo(x, 30), grados_texto(x), juliano_a_fecha(x)})
            EXPECT_EQ(t.find('\x7F'), std::string::npos) << x << ": " << t;
}

TEST(CInt, MitadesAlParYDesbordamiento) {
    struct Caso { double x; int esperado; };
    const Caso casos[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2}, {-2.5, -2},
                          {2.4999, 2}, {2.5001, 3}, {32767.4, 32767}, {-32768.4, -32768}};
    for (const auto& c : casos) EXPECT_EQ(CInt(c.x), c.esperado) << c.x;
    EXPECT_THROW(CInt(32767.5), std::overflow_error);
    EXPECT_THROW(CInt(-32768.6), std::overflow_error);
    EXPECT_EQ(CLng(100000.5), 100000);
    EXPECT_FALSE(cabe_en_entero(40000));
    EXPECT_TRUE(cabe_en_entero(-32768));
}

TEST(FormatoFijo, MitadesLejosDelCero) {
    struct Caso { double x; int d; const char* texto; };
    const Caso casos[] = {
        {2.5, 0, "3"},        {-2.5, 0, "-3"},       {0.5, 2, "0.50"},     {-3.14159, 3, "-3.142"},
        {1234.5, 2, "1234.50"}, {2.345, 2, "2.35"},  {-0.25, 1, "-0.3"},   {0.004, 2, "0.00"},
        {0.005, 2, "0.01"},   {-0.004, 2, "0.00"},   {9.999, 2, "10.00"},  {99.5, 0, "100"},
        {0, 3, "0.000"},      {1e-9, 2, "0.00"},     {123456789.125, 2, "123456789.13"},
        {0.05, 1, "0.1"},     {1.005, 2, "1.01"},
    };
    for (const auto& c : casos) EXPECT_EQ(formato_fijo(c.x, c.d), c.texto) << c.x << " " << c.d;
    // numbers read from files can be as large as a double goes: every digit is written
    EXPECT_EQ(formato_fijo(1e100, 2), "1" + std::string(100, '0') + ".00");
    EXPECT_EQ(formato_fijo(-1.7976931348623157e308, 30),
              "-179769313486232" + std::string(294, '0') + "." + std::string(30, '0'));
    EXPECT_EQ(formato_fijo_simple(-3.4e38f, 2), "-34" + std::string(37, '0') + ".00");
    EXPECT_EQ(formato_fijo(9.99999999999999e99, 0), "999999999999999" + std::string(85, '0'));
    EXPECT_EQ(formato_fijo(-1e-300, 30), "0." + std::string(30, '0'));
    EXPECT_EQ(formato_ceros(850, 4), "0850");
    EXPECT_EQ(formato_ceros(-44, 3), "-044");
}

}  // namespace

#include <cstdlib>
#include <random>

namespace {

// Val reads plain decimals with a fast road of its own: it must give exactly what the
// C library's correctly rounded reading gives, for every length of number.
TEST(Val, IgualALaLecturaExactaDeLaBiblioteca) {
    std::mt19937_64 azar(7);
    std::uniform_real_distribution<double> u(-1e6, 1e6);
    char buf[64];
    for (int i = 0; i < 20000; ++i) {
        double x = u(azar) / std::pow(10.0, static_cast<double>(i % 12));
        std::snprintf(buf, sizeof buf, "%.*f", i % 19, x);
        EXPECT_EQ(Val(buf), std::strtod(buf, nullptr)) << buf;
    }
    EXPECT_EQ(Val("0.1"), 0.1);
    EXPECT_EQ(Val("123456789012345678"), 123456789012345678.0);
    EXPECT_EQ(Val("-0.000000000000000000000000123"), -1.23e-25);
}

}  // namespace

namespace {

// formato_fijo and formato_fijo_simple are the short roads for "the number text of x read
// back and formatted": they must give the same texts as that road.
TEST(FormatoFijo, IgualQueElTextoDelNumeroReleido) {
    std::mt19937_64 azar(11);
    std::uniform_real_distribution<double> u(-400, 400);
    for (int i = 0; i < 20000; ++i) {
        double x = std::round(u(azar) * 1000) / 1000 + (i % 3 == 0 ? 0.0005 : 0.0);
        float f = static_cast<float>(x);
        EXPECT_EQ(formato_fijo(x, 2), formato_fijo(Val(Str(x)), 2)) << x;
        EXPECT_EQ(formato_fijo_simple(f, 2), formato_fijo(Val(Str(f)), 2)) << f;
    }
    EXPECT_EQ(formato_fijo_simple(2.345f, 2), "2.35");
    EXPECT_EQ(formato_fijo_simple(1e-6f, 2), "0.00");
}

// Single-precision values a few steps of their own spacing from a rounding half, at every
// magnitude and number of decimals, and at the top of a decade: the 7-digit text decides.
TEST(FormatoFijo, SimpleJuntoALasMitades) {
    std::mt19937_64 azar(17);
    std::uniform_int_distribution<int> cifras(0, 999999);
    for (int d = 0; d <= 8; ++d) {
        for (int e = -4; e <= 8; ++e) {
            for (int i = 0; i < 60; ++i) {
                const double mitad = (std::pow(10.0, e) * (1 + cifras(azar) / 1e6) + 0.5 / std::pow(10.0, d));
                float f = static_cast<float>(std::round(mitad * std::pow(10.0, d)) / std::pow(10.0, d) -
                                             0.5 / std::pow(10.0, d));
                for (int k = 0; k < 6; ++k) f = std::nextafter(f, -1.0f);
                for (int k = 0; k < 12; ++k, f = std::nextafter(f, 1e30f)) {
                    for (float g : {f, -f}) {
                        EXPECT_EQ(formato_fijo_simple(g, d), formato_fijo(Val(Str(g)), d)) << g << " " << d;
                        std::string s = "x";
                        anade_fijo_simple(s, g, d);
                        EXPECT_EQ(s, "x" + formato_fijo_simple(g, d));
                    }
                }
            }
        }
    }
    for (float f : {9.999995f, 99.99995f, 0.9999995f, 1e-45f, 3.4e38f})
        EXPECT_EQ(formato_fijo_simple(f, 2), formato_fijo(Val(Str(f)), 2)) << f;
}

}  // namespace

namespace {

// A plain reference for the fixed-decimal rule: the text of the C library with `cifras`
// significant digits (15, or 7 for a single), then rounding half away from zero done by
// hand on the digit string.
std::string fijo_de_referencia(double x, int d, int cifras = 15) {
    if (x == 0) return d > 0 ? "0." + std::string(static_cast<size_t>(d), '0') : "0";
    const int p = cifras;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", p - 1, std::fabs(x));
    std::string s(buf);
    int exp = std::atoi(s.c_str() + s.find('e') + 1);
    std::string dig = s.substr(0, 1) + s.substr(2, static_cast<size_t>(p - 1));   // value dig * 10^(exp-p+1)
    // as an integer string scaled by 10^d: shift so the last kept digit is units
    int corrimiento = exp - (p - 1) + d;   // power of ten of dig's last digit, scaled
    std::string entero;
    bool sube = false;
    if (corrimiento >= 0) {
        entero = dig + std::string(static_cast<size_t>(corrimiento), '0');
    } else {
        int quita = -corrimiento;
        if (quita > p) { entero = "0"; }
        else {
            entero = quita == p ? "0" : dig.substr(0, static_cast<size_t>(p - quita));
            sube = dig[static_cast<size_t>(p - quita)] >= '5';
        }
    }
    if (sube) {
        int k = static_cast<int>(entero.size()) - 1;
        while (k >= 0 && entero[static_cast<size_t>(k)] == '9') entero[static_cast<size_t>(k--)] = '0';
        if (k < 0) entero = "1" + entero; else ++entero[static_cast<size_t>(k)];
    }
    entero.erase(0, std::min(entero.find_first_not_of('0'), entero.size()));
    if (static_cast<int>(entero.size()) <= d) entero = std::string(static_cast<size_t>(d) + 1 - entero.size(), '0') + entero;
    std::string r = entero.substr(0, entero.size() - static_cast<size_t>(d));
    if (d > 0) r += "." + entero.substr(entero.size() - static_cast<size_t>(d));
    bool cero = r.find_first_not_of("0.") == std::string::npos;
    return (x < 0 && !cero ? "-" : "") + r;
}

TEST(FormatoFijo, IgualQueLaReferencia) {
    std::mt19937_64 azar(3);
    std::uniform_real_distribution<double> u(-1, 1);
    for (int i = 0; i < 30000; ++i) {
        double x = u(azar) * std::pow(10.0, static_cast<double>(i % 14 - 6));
        if (i % 4 == 0) x = std::round(x * 1000) / 1000 + 0.0005;   // near the halves
        int d = i % 6;
        EXPECT_EQ(formato_fijo(x, d), fijo_de_referencia(x, d)) << x << " " << d;
    }
}

// The quick road must write, byte for byte, what the long road writes, and its whole
// number must be the text's digits: each value of the table, its neighbours one spacing
// away, their negatives, at every number of decimals it takes, in double and in single
// precision; the long road itself is held to the reference.
TEST(FormatoFijo, ElCaminoRapidoEscribeLoQueElLargo) {
    const double valores[] = {
        0.5,    1.5,     2.5,    0.05,    0.005,     0.125,    0.0125,    1.005,     2.345,      4.35,
        0.285,  1.015,   8.345,  0.995,   9.5,       9.95,     9.995,     99.995,    999.9995,   59.99,
        59.995, 59.9949, 59.9951, 59.999999, 59.5,   29.995,   359.995,   359.99999, 0.0049999, 0.0050001,
        1e-9,   1e-3,    1234.5, 123456789.125,      12345678.999999995, 99999999999999.5,    9.9999999999999e13,
        1e13,   1e14,    1e15,   1e20,   1.7976931348623157e308,         4.9e-324,  0.1,       1.0 / 3,   2.0 / 3,
    };
    auto digitos = [](std::string t) {
        t.erase(std::remove(t.begin(), t.end(), '-'), t.end());
        t.erase(std::remove(t.begin(), t.end(), '.'), t.end());
        return std::stoull(t);
    };
    long decididos = 0;
    std::vector<double> todos;
    for (double v : valores)
        for (double w : {std::nextafter(v, 0.0), v, std::nextafter(v, 1e308)})
            for (double x : {w, -w}) todos.push_back(x);
    for (double x : {0.0, -0.0, std::nan(""), std::numeric_limits<double>::infinity()}) todos.push_back(x);
    for (const double x : todos) {
        for (int d = 0; d <= 9; ++d) {
            const std::string largo = formato_fijo_por_cifras(x, d, 15);
            if (std::isfinite(x) && std::fabs(x) < 1e21) {
                EXPECT_EQ(largo, fijo_de_referencia(x, d)) << x << " " << d;
            }
            EXPECT_EQ(formato_fijo(x, d), largo) << x << " " << d;
            std::string s = "x";
            anade_fijo(s, x, d);
            EXPECT_EQ(s, "x" + largo) << x << " " << d;
            char out[kFijoRapido];
            unsigned long long entero = 0;
            int n = fijo_rapido(out, x, d, entero);
            if (n > 0) {
                ++decididos;
                EXPECT_EQ(std::string(out, static_cast<size_t>(n)), largo) << x << " " << d;
                EXPECT_EQ(entero, digitos(largo)) << x << " " << d;
            }
            const float f = static_cast<float>(x);
            const std::string largo_simple = formato_fijo_por_cifras(f, d, 7);
            if (std::isfinite(f) && f != 0) {
                EXPECT_EQ(largo_simple, fijo_de_referencia(f, d, 7)) << f << " " << d;
            }
            EXPECT_EQ(formato_fijo_simple(f, d), largo_simple) << f << " " << d;
            n = fijo_rapido_simple(out, f, d, entero);
            if (n > 0) {
                EXPECT_EQ(std::string(out, static_cast<size_t>(n)), largo_simple) << f << " " << d;
                EXPECT_EQ(entero, digitos(largo_simple)) << f << " " << d;
            }
        }
    }
    EXPECT_GT(decididos, 500);   // the quick road is taken, not only left
    // exact halves, what it cannot hold, and beyond 8 decimals: the long road writes them
    char out[kFijoRapido];
    unsigned long long entero = 0;
    for (double x : {0.0, 0.125, -0.005, 1e15, std::nan(""), std::numeric_limits<double>::infinity()})
        EXPECT_EQ(fijo_rapido(out, x, 2, entero), 0) << x;
    EXPECT_EQ(fijo_rapido(out, 1.5, 9, entero), 0);
    EXPECT_EQ(fijo_rapido_simple(out, 2.345f, 2, entero), 0);   // a half in its seven digits
    ASSERT_EQ(fijo_rapido_simple(out, -0.004f, 2, entero), 4);  // rounds to no digit: no sign
    EXPECT_EQ(std::string(out, 4), "0.00");
    EXPECT_EQ(entero, 0u);
    // carries through every nine, into a new first digit
    struct Caso {
        double x;
        int d;
        const char* texto;
    };
    const Caso acarreos[] = {{59.996, 2, "60.00"},        {-59.996, 2, "-60.00"},        {9.9996, 3, "10.000"},
                             {0.9999996, 6, "1.000000"}, {99999.99996, 4, "100000.0000"}, {-0.995, 2, "-1.00"}};
    for (const Caso& c : acarreos) {
        EXPECT_EQ(formato_fijo(c.x, c.d), c.texto) << c.x;
        EXPECT_EQ(formato_fijo_por_cifras(c.x, c.d, 15), c.texto) << c.x;
    }
}

// Random values at every magnitude, near halves or not: the quick road, where it decides,
// writes the long road's text.
TEST(CifrasAntes, DigitosConCerosDelanteYHastaElFinal) {
    struct Caso {
        unsigned long long v;
        int minimo;
        const char* texto;
    };
    const Caso casos[] = {
        {0, 0, "0"},        {0, 1, "0"},         {0, 3, "000"},       {7, 1, "7"},
        {7, 2, "07"},       {42, 1, "42"},       {42, 5, "00042"},    {100, 1, "100"},
        {999, 2, "999"},    {1005, 6, "001005"}, {12345678, 1, "12345678"},
        {18446744073709551615ull, 1, "18446744073709551615"},
    };
    for (const Caso& c : casos) {
        char buf[32];
        char* fin = buf + sizeof buf;
        char* p = cifras_antes(fin, c.v, c.minimo);
        EXPECT_EQ(std::string(p, fin), c.texto) << c.v << " " << c.minimo;
    }
}

TEST(FormatoFijo, ElCaminoRapidoAlAzar) {
    std::mt19937_64 azar(31);
    std::uniform_real_distribution<double> u(-1, 1);
    long decididos = 0;
    for (int i = 0; i < 40000; ++i) {
        double x = u(azar) * std::pow(10.0, static_cast<double>(i % 16 - 6));
        if (i % 4 == 0) x = std::round(x * 1000) / 1000 + 0.0005;   // halves
        const int d = i % 10;
        char out[kFijoRapido];
        unsigned long long entero = 0;
        int n = fijo_rapido(out, x, d, entero);
        if (n > 0) {
            ++decididos;
            ASSERT_EQ(std::string(out, static_cast<size_t>(n)), formato_fijo_por_cifras(x, d, 15)) << x << " " << d;
        }
        const float f = static_cast<float>(x);
        n = fijo_rapido_simple(out, f, d, entero);
        if (n > 0) {
            ASSERT_EQ(std::string(out, static_cast<size_t>(n)), formato_fijo_por_cifras(f, d, 7)) << f << " " << d;
        }
    }
    EXPECT_GT(decididos, 20000);
}

}  // namespace

namespace {

// Single-precision values are written from their 7 significant digits: the same digits
// the C library gives, also at the top of a decade where the binary values are sparse.
TEST(Str, SimpleConSieteCifrasComoLaBiblioteca) {
    std::mt19937_64 azar(5);
    std::uniform_real_distribution<double> u(0.1, 10);
    char buf[64];
    for (int i = 0; i < 30000; ++i) {
        float f = static_cast<float>(u(azar) * std::pow(10.0, static_cast<double>(i % 9 - 3)));
        if (i % 2) f = -f;
        std::snprintf(buf, sizeof buf, "%.6e", static_cast<double>(f));
        EXPECT_EQ(Val(Str(f)), Val(buf)) << buf;
        EXPECT_EQ(formato_fijo_simple(f, 2), formato_fijo(Val(buf), 2)) << buf;
    }
}

}  // namespace

namespace {

// Double-precision values are written from their 15 significant digits: the same digits
// the C library gives, over the whole range of magnitudes the program meets.
TEST(Str, DobleConQuinceCifrasComoLaBiblioteca) {
    std::mt19937_64 azar(9);
    std::uniform_real_distribution<double> u(1, 10);
    char buf[64];
    for (int i = 0; i < 40000; ++i) {
        double x = u(azar) * std::pow(10.0, static_cast<double>(i % 30 - 15));
        if (i % 7 == 0) x = std::round(x * 1e6) / 1e6;   // short decimals and halves
        std::snprintf(buf, sizeof buf, "%.14e", x);
        EXPECT_EQ(Val(Str(x)), std::strtod(buf, nullptr)) << buf;
    }
}

}  // namespace
