// The bar graphs on a recording surface: the eight factor bars with a largest total of 0
// or below; the two score bars with totals of 0 and in percentage mode with a mean of 0;
// and the first total line of an engine graph.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "aspectarian/barras.h"
#include "aspectarian/puntuacion.h"
#include "platform/lienzo_registro.h"
#include "tests/common/carpeta_prueba.h"

namespace {

std::vector<std::string> rectangulos(const LienzoRegistro& l) {
    std::vector<std::string> r;
    for (const std::string& c : l.llamadas())
        if (c.find(", BF") != std::string::npos) r.push_back(c);
    return r;
}

// The calls drawn with the bars' line width 7.
std::vector<std::string> anchas(const LienzoRegistro& l) {
    std::vector<std::string> r;
    bool dentro = false;
    for (const std::string& c : l.llamadas()) {
        if (c.rfind("DrawWidth = ", 0) == 0) dentro = c == "DrawWidth = 7";
        else if (dentro) r.push_back(c);
    }
    return r;
}

int cuenta(const LienzoRegistro& l, const std::string& parte) {
    return static_cast<int>(std::count_if(l.llamadas().begin(), l.llamadas().end(),
                                          [&](const std::string& c) { return c.find(parte) != std::string::npos; }));
}

TEST(BarrasFactores, AlturaPorElMayorTotal) {
    LienzoRegistro l(8880, 7080, 9000, 7500);
    dibuja_barras_factores({10, 5, 0, -2.5, 10, 1, 2, 3}, l);
    const std::vector<std::string> r = rectangulos(l);
    ASSERT_EQ(r.size(), 8u);
    // H = 7500: base 6000, the largest (10) reaches 3750 above it
    EXPECT_EQ(r[0], "Line (1035,2250)-(1755,6000), 55295, BF");
    EXPECT_NE(r[2].find("(2835,6000)-(3555,6000)"), std::string::npos) << r[2];   // a total of 0: height 0
    EXPECT_NE(r[3].find(",6937.5)-(4455,6000), 65535, BF"), std::string::npos) << r[3];   // a negative total goes down
    EXPECT_EQ(cuenta(l, "Print \"F11\""), 1);
    EXPECT_EQ(cuenta(l, "Print \"-2.50\""), 1);
}

TEST(BarrasFactores, SinNingunTotalPositivoNoHayDivision) {
    LienzoRegistro l(8880, 7080, 9000, 7500);
    dibuja_barras_factores({0, 0, 0, 0, 0, 0, 0, 0}, l);
    EXPECT_TRUE(rectangulos(l).empty());
    EXPECT_EQ(cuenta(l, "Print \"0.00\""), 8);
    EXPECT_EQ(cuenta(l, "Print \"AP\""), 1);
    // every total below 0: the nearest to 0 reaches half the height, upwards
    LienzoRegistro m(8880, 7080, 9000, 7500);
    dibuja_barras_factores({-1, -2, -1, -1, -1, -1, -1, -1}, m);
    const std::vector<std::string> r = rectangulos(m);
    ASSERT_EQ(r.size(), 8u);
    EXPECT_NE(r[0].find("(1035,2250)-(1755,6000)"), std::string::npos) << r[0];
    EXPECT_NE(r[1].find("(1935,-1500)-(2655,6000)"), std::string::npos) << r[1];
}

TEST(BarrasPuntuacion, ValoresAbsolutosYPorcentajes) {
    struct Caso {
        double p, n;
        bool porcentaje;
        double mediap, median;
        double vp, vn;
        const char* sufijo;
    };
    const Caso casos[] = {
        {12.5, -3.25, false, 50, 50, 12.5, 3.25, ""},
        {12.5, -3.25, true, 50, 25, 25, 13, "%"},
        {12.5, -3.25, true, 0, 25, 0, 13, "%"},   // no mean: no percentage, no division
        {12.5, -3.25, true, 50, -1, 25, 0, "%"},
    };
    for (const Caso& c : casos) {
        const ValoresBarras v = valores_barras({c.p, c.n}, c.porcentaje, c.mediap, c.median);
        EXPECT_DOUBLE_EQ(v.positivo, c.vp);
        EXPECT_DOUBLE_EQ(v.negativo, c.vn);
        EXPECT_EQ(v.sufijo, c.sufijo);
    }
}

TEST(BarrasPuntuacion, DosBarrasConSombra) {
    LienzoRegistro l(2380, 2080, 2500, 2500);
    dibuja_barras_puntuacion(ValoresBarras{12.5, 3.25, ""}, FormaBarras::grafico, l);
    EXPECT_EQ(cuenta(l, "Print \"12.50\""), 1);
    EXPECT_EQ(cuenta(l, "Print \"3.25\""), 1);
    // from the base line H / 1.4 the taller bar reaches five sixths of it: up to y0 / 6;
    // each bar after its grey shadow 45 twips to the left
    const std::vector<std::string> b = anchas(l);
    ASSERT_EQ(b.size(), 4u);
    EXPECT_EQ(b[0], "Line (788.3333333333334,1785.7142857142858)-(788.3333333333334,297.6190476190477), 8421504");
    EXPECT_EQ(b[1], "Line (833.3333333333334,1785.7142857142858)-(833.3333333333334,297.6190476190477), 16711680");
    EXPECT_NE(b[2].find(", 8421504"), std::string::npos);
    EXPECT_NE(b[3].find("-(1666.6666666666667,1398.8095238095239), 255"), std::string::npos) << b[3];
}

TEST(BarrasPuntuacion, TotalesCeroYSinLineaDeTotales) {
    for (const auto& v : {std::optional<ValoresBarras>(ValoresBarras{0, 0, "%"}), std::optional<ValoresBarras>()}) {
        for (FormaBarras f : {FormaBarras::grafico, FormaBarras::compatibilidad}) {
            LienzoRegistro l(2380, 2080, 2500, 2500);
            dibuja_barras_puntuacion(v, f, l);
            EXPECT_EQ(cuenta(l, "DrawWidth = 7"), 1);
            EXPECT_TRUE(anchas(l).empty()) << "no bar, not even a dot";
            EXPECT_EQ(cuenta(l, "Print \"0.00%\""), v && f == FormaBarras::grafico ? 2 : 0);
            EXPECT_EQ(cuenta(l, "Print \" 0%\""), v && f == FormaBarras::compatibilidad ? 2 : 0);
        }
    }
}

TEST(BarrasPuntuacion, LaCompatibilidadEscribeEnterosPares) {
    LienzoRegistro l(2380, 2080, 2500, 2500);
    dibuja_barras_puntuacion(ValoresBarras{12.5, 13.5, "%"}, FormaBarras::compatibilidad, l);
    EXPECT_EQ(cuenta(l, "Print \" 12%\""), 1);
    EXPECT_EQ(cuenta(l, "Print \" 14%\""), 1);
    EXPECT_EQ(cuenta(l, ", 8421504"), 0);   // no shadows
}

class Grafico : public ConCarpeta {};

TEST_F(Grafico, PrimeraLineaDeTotales) {
    carpeta->escribe("a.tgx",
                     "1E-06, 1E-06,5000,Maria,Lopez,Aspect_Files\\Bar_Graphs\\natal.aps, Madrid,Spain, Placidus,\r\n"
                     "12-04-1992 09.50[-1.0],Sun,120.01,1,3,2,1,2,1,3,H3-Trine,120,2,0.8,1,0,a,0.5,0,a,+1.20,-0.00,0.99\r\n"
                     "short\r\n"
                     "12-04-1992 09.50, +12.5, -3.25, +25.00%, -13.00%\r\n"
                     "12-04-1992 09.51, +99, -99, +1%, -1%\r\n");
    const std::optional<TotalMomento> t = lee_total_grafico(carpeta->archivo("a.tgx"));
    ASSERT_TRUE(t);
    EXPECT_EQ(t->positivo, 12.5);
    EXPECT_EQ(t->negativo, -3.25);
    carpeta->escribe("b.tgx", "header only, +1, -1\r\n");
    EXPECT_FALSE(lee_total_grafico(carpeta->archivo("b.tgx")));
    EXPECT_FALSE(lee_total_grafico(carpeta->archivo("no_hay.tgx")));
}

}  // namespace
