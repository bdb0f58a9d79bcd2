#include "platform/lienzo.h"

#include <gtest/gtest.h>

#include "platform/lienzo_registro.h"

namespace {

TEST(Lienzo, PaletaDeDieciseisColores) {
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
    l.LineHasta(50, 60, 255, Caja::llena);
    EXPECT_EQ(l.CurrentX(), 50);
    l.Circle(700, 800, 90);
    EXPECT_EQ(l.CurrentX(), 700);
    EXPECT_EQ(l.CurrentY(), 800);
    l.FontSize(10);
    l.Print("abc", false);                // 3 bytes x 100 twips
    EXPECT_EQ(l.CurrentX(), 1000);
    EXPECT_EQ(l.CurrentY(), 800);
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
    EXPECT_THROW(l.FontName("nada"), FuenteRechazada);
    EXPECT_EQ(l.FontName(), "Times");
    EXPECT_EQ(l.llamadas().back(), "FontName = \"nada\" (refused)");
}

TEST(Lienzo, ValoresFueraDeRangoSeRechazan) {
    LienzoRegistro l(100, 100);
    EXPECT_THROW(l.FontSize(0), std::invalid_argument);
    EXPECT_THROW(l.FontSize(-3), std::invalid_argument);
    EXPECT_THROW(l.DrawWidth(0), std::invalid_argument);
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
    EXPECT_EQ(v.Width(), 220);
}

}  // namespace
