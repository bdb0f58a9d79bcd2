/*
 * Checks the drawing surface by running it on LienzoRegistro, a canvas that keeps its calls as
 * lines of text. A test makes its calls, then reads the state back from the canvas and the log
 * through texto() or llamadas(); olvida() empties the log after the setup and leaves the state
 * alone. LienzoMargen is tried on top of such a canvas, so its effect is read from the page's log,
 * in page coordinates.
 */
#include "platform/lienzo.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/lienzo_margen.h"
#include "platform/lienzo_registro.h"

namespace {

TEST(Lienzo, PaletaDeDieciseisColores) {
    // Colours are 0xBBGGRR: entry 1, 0x800000, is a dark blue and entry 12, 0x0000FF, is full red.
    const Color esperado[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                0x008080, 0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00,
                                0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    for (int n = 0; n < 16; ++n) EXPECT_EQ(QBColor(n), esperado[n]) << n;
    EXPECT_EQ(QBColor(9), rgb(0, 0, 255));     // red in the low byte
    EXPECT_EQ(rojo_de(QBColor(12)), 255);
    EXPECT_EQ(azul_de(QBColor(12)), 0);
}

TEST(Lienzo, PosicionActualTrasCadaOperacion) {
    LienzoRegistro l(2000, 1000);
    l.Line(10, 20, 300, 400);
    EXPECT_EQ(l.CurrentX(), 300);
    EXPECT_EQ(l.CurrentY(), 400);
    // LineHasta starts at the current point, here (300,400), and a filled box still leaves the
    // position at its second corner.
    l.LineHasta(50, 60, 255, Caja::llena);
    EXPECT_EQ(l.CurrentX(), 50);
    l.Circle(700, 800, 90);
    EXPECT_EQ(l.CurrentX(), 700);
    EXPECT_EQ(l.CurrentY(), 800);
    l.FontSize(10);
    l.Print("abc", false);                // 3 bytes x 100 twips
    EXPECT_EQ(l.CurrentX(), 1000);
    EXPECT_EQ(l.CurrentY(), 800);
    // Without the false, Print ends its line: X returns to 0 and Y grows by 24 x the font size,
    // 800 + 240 = 1040.
    l.Print("abc");
    EXPECT_EQ(l.CurrentX(), 0);
    EXPECT_EQ(l.CurrentY(), 1040);
    l.Cls();
    EXPECT_EQ(l.CurrentX(), 0);
    EXPECT_EQ(l.CurrentY(), 0);
    EXPECT_EQ(l.texto(),
              "Line (10,20)-(300,400)\n"
              "Line -(50,60), 255, BF\n"
              "Circle (700,800), 90\n"
              "FontSize = 10\n"
              "Print \"abc\";\n"
              "Print \"abc\"\n"
              "Cls\n");
}

TEST(Lienzo, CaraRechazadaConservaLaAnterior) {
    LienzoRegistro l(100, 100);
    l.FontName("Times");
    l.rechaza_cara("Nada");
    // The refusal of "Nada" holds in any case, and the failed call is still logged, spelt as it
    // was asked.
    EXPECT_THROW(l.FontName("nada"), FuenteRechazada);
    EXPECT_EQ(l.FontName(), "Times");
    EXPECT_EQ(l.llamadas().back(), "FontName = \"nada\" (refused)");
}

TEST(Lienzo, ValoresFueraDeRangoSeRechazan) {
    LienzoRegistro l(100, 100);
    EXPECT_THROW(l.FontSize(0), std::invalid_argument);
    EXPECT_THROW(l.FontSize(-3), std::invalid_argument);
    EXPECT_THROW(l.DrawWidth(0), std::invalid_argument);
    // A rejected value changes neither the state, which keeps its starting 10 and 1, nor the log.
    EXPECT_EQ(l.FontSize(), 10);
    EXPECT_EQ(l.DrawWidth(), 1);
    EXPECT_TRUE(l.llamadas().empty());
}

TEST(Lienzo, TextoTransparenteImprimeUnBlancoSinSalto) {
    LienzoRegistro l(100, 100);
    l.FontTransparent(false);
    l.CurrentX(50);
    l.olvida();
    l.texto_transparente();
    EXPECT_EQ(l.texto(), "Print \" \";\nFontTransparent = True\n");
    // One blank at size 10 is 100 wide, so X goes from 50 to 150.
    EXPECT_EQ(l.CurrentX(), 150);
    EXPECT_TRUE(l.FontTransparent());
}

TEST(Lienzo, ImpresoraRegistrada) {
    LienzoRegistro p(11000, 15000, 11906, 16838, true);
    EXPECT_TRUE(p.es_impresora());
    p.Orientation(2);
    p.NewPage();
    p.EndDoc();
    EXPECT_EQ(p.Orientation(), 2);
    EXPECT_EQ(p.texto(), "Orientation = 2\nNewPage\nEndDoc\n");
    LienzoRegistro v(100, 100);
    EXPECT_FALSE(v.es_impresora());
    // With no outer size given, Width is the inner 100 plus 120.
    EXPECT_EQ(v.Width(), 220);
}

// A part of a page: the drawing sees the part's size, lands shifted by its corner on the
// page with the colour, line and font it set, and a face the page refuses is refused.
TEST(LienzoMargen, DibujaDentroDeLaPaginaConSuEstado) {
    LienzoRegistro hoja(10000, 14000, 12000, 16000, true);
    hoja.ForeColor(255);
    LienzoMargen m(hoja, 300, 500, 9400, 13000);
    EXPECT_EQ(m.Width(), 9400);
    EXPECT_EQ(m.ScaleHeight(), 13000);
    EXPECT_TRUE(m.es_impresora());
    EXPECT_EQ(m.ForeColor(), 255u);   // it starts from the page's state
    hoja.olvida();
    m.DrawWidth(3);
    m.ForeColor(QBColor(1));
    // The far corner lands at 300 + 9400 = 9700 and 500 + 13000 = 13500. The empty colour takes
    // the ForeColor set above, 0x800000 or 8388608.
    m.Line(0, 0, 9400, 13000, {}, Caja::borde);
    m.Circle(100, 200, 50, QBColor(4));
    m.FontName("Times");
    m.FontSize(12);
    m.CurrentX(10);
    m.CurrentY(20);
    m.Print("ab", false);
    EXPECT_EQ(m.CurrentX(), 10 + 240);   // the page's metrics
    EXPECT_EQ(m.TextHeight("x"), 24 * 12);
    // Looks for a call anywhere in the page's log, so the order of the calls is not checked.
    auto contiene = [&](const std::string& llamada) {
        const auto& v = hoja.llamadas();
        return std::find(v.begin(), v.end(), llamada) != v.end();
    };
    EXPECT_TRUE(contiene("Line (300,500)-(9700,13500), 8388608, B"));
    EXPECT_TRUE(contiene("Circle (400,700), 50, 128"));
    EXPECT_TRUE(contiene("DrawWidth = 3"));
    EXPECT_TRUE(contiene("FontName = \"Times\""));
    EXPECT_TRUE(contiene("FontSize = 12"));
    EXPECT_TRUE(contiene("CurrentX = 310"));
    EXPECT_TRUE(contiene("CurrentY = 520"));
    EXPECT_TRUE(contiene("Print \"ab\";"));

    hoja.rechaza_cara("Nada");
    EXPECT_THROW(m.FontName("Nada"), FuenteRechazada);
    EXPECT_EQ(m.FontName(), "Times");
    m.EndDoc();
    EXPECT_EQ(hoja.llamadas().back(), "EndDoc");
}

}  // namespace
