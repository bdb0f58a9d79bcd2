/*
 * Draws the grid of a graph on a recording lienzo and checks the logged lines, labels and font
 * state against positions worked out here. The fixture's dibuja runs Reja on a window, and
 * de_color then picks out one part of the grid by its colour. Reja takes the scale, the percentage
 * flag and the record spacing by reference, so tests also check what it leaves in them. The
 * printer test calls Reja directly because it needs other page sizes.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/textos.h"
#include "graph/reja.h"
#include "tests/common/carpeta_prueba.h"
#include "tests/graph/grafico_prueba.h"

namespace {

// A window of 15000 x 10000 twips inside (15120 x 10120 outside).
constexpr double W = 15120, H = 10120, SH = 10000;
// The base line comes from the inside height, 10000 / 1.07 = 9345.8, while y_de scales values by
// the outside height.
constexpr double kBase = SH / 1.07;
// Values grow upwards and y grows downwards, hence the minus. At scale 5000 a value of 1000 lies
// 1435.5 twips above the base, at about 7910.3. The factor must stay a float: 1.41 as a double
// would move the top line by more than the 1e-6 the tests allow.
double y_de(double v, double escala) { return kBase - v * H / (1.41f * escala); }

class Reja_ : public ConCarpeta {
protected:
    void SetUp() override {
        ConCarpeta::SetUp();
        // Reja takes its mode from this preference, so a fixed start of 0 keeps the value labels
        // and mean lines; the percentage test overrides it.
        escribe_prefer("Predic", "porcentaje", "0");
    }
    // Draws the grid of the scale with five records and returns what was logged.
    LienzoRegistro dibuja(float& escala, DatosGraf& g, bool zoom = false, size_t registros = 5) {
        LienzoRegistro l(15000, 10000);
        l.FontName("Courier");
        l.FontSize(9);
        l.olvida();
        std::vector<std::string> r(registros, "2026,03,01,10:00");
        Reja(g, porcentaje, escala, r, paso_x, zoom, l);
        // Reja may change the font for its labels but has to put the caller's back.
        EXPECT_EQ(l.FontName(), "Courier");
        EXPECT_EQ(l.FontSize(), 9);
        return l;
    }
    bool porcentaje = false;
    float paso_x = 0;
};

// Colour tells the parts apart on a window: 14 for the grid, 12 and 9 for the negative and
// positive means, 3 for the 100 % line.
std::vector<Trazo> de_color(const std::vector<Trazo>& t, Color c) {
    std::vector<Trazo> r;
    std::copy_if(t.begin(), t.end(), std::back_inserter(r), [c](const Trazo& x) { return x.color == c; });
    return r;
}

TEST_F(Reja_, LineasYEtiquetasDeLaEscala) {
    DatosGraf g;
    g.media_pos = 2000;
    g.media_neg = 1000;
    float escala = 5000;
    LienzoRegistro l = dibuja(escala, g);
    EXPECT_FALSE(porcentaje);
    const auto rejilla = de_color(trazos(l), QBColor(14));
    ASSERT_EQ(rejilla.size(), 11u);
    // The side margin is 70 units of W / 1500: 70 x 10.08 = 705.6 twips on each side.
    const double fs = W / 1500;
    for (size_t k = 0; k < rejilla.size(); ++k) {
        EXPECT_NEAR(rejilla[k].y1, y_de(500.0 * k, 5000), 1e-6) << k;
        EXPECT_EQ(rejilla[k].y1, rejilla[k].y2);
        EXPECT_NEAR(rejilla[k].x1, 70 * fs, 1e-9);
        EXPECT_NEAR(rejilla[k].x2, W - 70 * fs, 1e-9);
    }
    const std::vector<std::string> etiquetas = {" 0",    " 500",  " 1000", " 1500", " 2000", " 2500",
                                                " 3000", " 3500", " 4000", " 4500", " 5000"};
    EXPECT_EQ(impresos(l), etiquetas);
    // the mean lines, dotted: negative in light red, positive in light blue
    const auto neg = de_color(trazos(l), QBColor(12)), pos = de_color(trazos(l), QBColor(9));
    ASSERT_EQ(neg.size(), 1u);
    ASSERT_EQ(pos.size(), 1u);
    EXPECT_NEAR(neg[0].y1, y_de(1000, 5000), 1e-6);
    EXPECT_NEAR(pos[0].y1, y_de(2000, 5000), 1e-6);
    const auto& ll = l.llamadas();
    const auto primera_media = std::find_if(ll.begin(), ll.end(), [](const std::string& s) {
        return s.find(", " + std::to_string(QBColor(12))) != std::string::npos;
    });
    // Stepping back one entry is valid only if the line found is not the first in the log.
    ASSERT_NE(primera_media, ll.begin());
    EXPECT_EQ(*(primera_media - 1), "DrawStyle = 2");
    EXPECT_EQ(l.DrawStyle(), EstiloLinea::solido);
    // the records' spacing over the width
    EXPECT_NEAR(paso_x, (W - 1 - 140 * fs) / 5, 1e-3);
}

TEST_F(Reja_, MediaCeroQuedaEnUnPunto) {
    DatosGraf g;
    float escala = 1000;
    LienzoRegistro l = dibuja(escala, g);
    // The means start at 0; Reja raises them to 1 and stores that in the caller's data, then draws
    // the line about 7 twips above the base.
    EXPECT_EQ(g.media_pos, 1);
    EXPECT_EQ(g.media_neg, 1);
    const auto pos = de_color(trazos(l), QBColor(9));
    ASSERT_EQ(pos.size(), 1u);
    EXPECT_NEAR(pos[0].y1, y_de(1, 1000), 1e-6);
}

TEST_F(Reja_, PorcentajesYLineaDelCien) {
    escribe_prefer("Predic", "porcentaje", "1");
    struct Caso { float escala; size_t lineas_cien; const char* primera; const char* ultima; };
    // Ten units make one per cent, so the 100 % line stands at value 1000. Scale 500 ends at 50 %
    // and has none; at scale 1000 it falls on the top line.
    const Caso casos[] = {
        {500, 0, " 0%", " 50%"},      {1000, 1, " 0%", " 100%"},   {2000, 1, " 0%", " 200%"},
        {3000, 1, " 0%", " 300%"},    {5000, 1, " 0%", " 500%"},   {7000, 1, " 0%", " 700%"},
        {10000, 1, " 0%", " 1000%"},  {20000, 1, " 0%", " 2000%"}, {40000, 1, " 0%", " 4000%"},
    };
    for (const auto& c : casos) {
        DatosGraf g;
        float escala = c.escala;
        LienzoRegistro l = dibuja(escala, g);
        EXPECT_TRUE(porcentaje);
        const auto cien = de_color(trazos(l), QBColor(3));
        ASSERT_EQ(cien.size(), c.lineas_cien) << c.escala;
        if (!cien.empty()) {
            EXPECT_NEAR(cien[0].y1, y_de(1000, c.escala), 1e-6) << c.escala;
        }
        const auto t = impresos(l);
        ASSERT_EQ(t.size(), 11u) << c.escala;
        EXPECT_EQ(t.front(), c.primera);
        EXPECT_EQ(t.back(), c.ultima);
        // no mean lines in percentage mode
        EXPECT_TRUE(de_color(trazos(l), QBColor(12)).empty());
    }
    // scale 3000: labels in steps of 30 %, the 100 % line drawn at the 90 % iteration
    DatosGraf g;
    float escala = 3000;
    LienzoRegistro l = dibuja(escala, g);
    EXPECT_EQ(impresos(l)[1], " 30%");
    const std::string t = l.texto();
    EXPECT_LT(t.find("Print \" 90%\""), t.find("Print \" 120%\""));
    // 8421376 is QBColor(3) as logged. A step of 300 never lands on 1000, so the line is drawn in
    // the step from 900 to 1200, ahead of that step's label.
    EXPECT_LT(t.find(", 8421376"), t.find("Print \" 90%\""));
    EXPECT_GT(t.find(", 8421376"), t.find("Print \" 60%\""));
}

TEST_F(Reja_, EscalasQueNoCuelganLaVentana) {
    struct Caso { float escala; size_t lineas; float queda; };
    // A step of 0 would never reach the scale, so small scales need another one: scale 3 goes 0,
    // 1, 2, 3 and gives four lines. Scale 0 becomes 50 in the caller's variable as well; the
    // others are left as passed.
    const Caso casos[] = {
        {0, 11, 50},      // no scale in the header: drawn as 50, and the window keeps 50
        {3, 4, 3},        // its tenth rounds to 0: every whole value up to the scale
        {0.2f, 1, 0.2f},  // only the base line
        {1e30f, 0, 1e30f},
        {-100, 0, -100},
    };
    for (const auto& c : casos) {
        DatosGraf g;
        float escala = c.escala;
        LienzoRegistro l = dibuja(escala, g);
        EXPECT_EQ(escala, c.queda) << c.escala;
        EXPECT_EQ(de_color(trazos(l), QBColor(14)).size(), c.lineas) << c.escala;
    }
}

TEST_F(Reja_, ImpresoraVerticalDesplazaYNegro) {
    DatosGraf g;
    float escala = 5000;
    std::vector<std::string> r(5, "2026,03,01,10:00");
    LienzoRegistro vertical(11000, 15000, 11900, 16840, true);
    Reja(g, porcentaje, escala, r, paso_x, false, vertical);
    // Same page measures as the upright one, so any difference in x comes from the orientation
    // alone.
    LienzoRegistro apaisada(11000, 15000, 11900, 16840, true);
    apaisada.Orientation(2);
    Reja(g, porcentaje, escala, r, paso_x, false, apaisada);
    const auto tv = de_color(trazos(vertical), QBColor(0)), ta = de_color(trazos(apaisada), QBColor(0));
    ASSERT_EQ(tv.size(), 11u);
    ASSERT_EQ(ta.size(), 11u);
    for (size_t k = 0; k < tv.size(); ++k) {
        EXPECT_NEAR(tv[k].x1 - ta[k].x1, 500, 1e-9);
        // On the printer the base rises to 0.9 of its height and the scale is widened by a tenth,
        // 5000 to 5500. Lines are thus about 1085.8 twips apart, starting from 12616.8.
        EXPECT_NEAR(tv[k].y1, 15000 / 1.07 * 0.9 - 500.0 * k * 16840 / (1.41f * 5500.0), 1e-6);
    }
}

TEST_F(Reja_, PasoDeLaVistaAmpliada) {
    DatosGraf g;
    float escala = 5000;
    dibuja(escala, g, true, 5);
    // Kept aside because the next drawing overwrites paso_x.
    const float cinco = paso_x;
    dibuja(escala, g, true, 22);
    EXPECT_EQ(paso_x, cinco);
    // The enlarged view always spaces for 21 gaps, 13708.8 / 21 = 652.8 twips, whether it is given
    // 5 records or 22.
    EXPECT_NEAR(paso_x, (W - 140 * W / 1500) / 21, 1e-3);
}

}  // namespace
