// The scaled surface: what a drawing made for a window becomes on the target, call by call,
// and how a surface is fitted into a page.
#include "platform/lienzo_escala.h"

#include <gtest/gtest.h>

#include "platform/lienzo_registro.h"

namespace {

TEST(LienzoEscala, CadaLlamadaEscaladaYMovida) {
    LienzoRegistro destino(20000, 12000, 21000, 13000, true);
    LienzoEscala l(destino, 10000, 6000, 11000, 6500, 2, 100, 50);
    EXPECT_EQ(l.ScaleWidth(), 10000);
    EXPECT_EQ(l.ScaleHeight(), 6000);
    EXPECT_EQ(l.Width(), 11000);
    EXPECT_EQ(l.Height(), 6500);
    EXPECT_FALSE(l.es_impresora());   // it stands for the window it imitates
    destino.olvida();

    l.ForeColor(255);
    l.Line(10, 20, 30, 40);
    l.Circle(100, 200, 50, rgb(0, 255, 0));
    l.FontName("Courier");
    l.FontSize(9);
    l.CurrentX(500);
    l.CurrentY(600);
    l.Print("ab", false);
    EXPECT_EQ(destino.texto(),
              "ForeColor = 255\nBackColor = 16777215\nDrawWidth = 1\nDrawStyle = 0\nFontSize = 20\nFontBold = False\n"
              "Line (120,90)-(160,130), 255\n"
              "Circle (300,450), 100, 65280\n"
              "FontName = \"Courier\"\n"
              "ForeColor = 255\nBackColor = 16777215\nDrawWidth = 1\nDrawStyle = 0\nFontSize = 18\nFontBold = False\n"
              "CurrentX = 1100\nCurrentY = 1250\nPrint \"ab\";\n");
    // text measures come back in the surface's units: 10 x 18 twips a byte on the target
    EXPECT_EQ(l.TextWidth("ab"), 180);
    EXPECT_EQ(l.TextHeight("ab"), 24 * 9);
    // the current position is the surface's own
    EXPECT_EQ(l.CurrentX(), 500 + 180);
}

TEST(LienzoEscala, EncajeEnLaPagina) {
    struct Caso {
        double ancho, alto, ancho_destino, alto_destino;
        double escala, x0;
    };
    const Caso casos[] = {
        {16000, 10000, 16000, 11000, 1, 0},         // the width governs
        {16000, 10000, 8000, 11000, 0.5, 0},
        {16000, 10000, 32000, 10000, 1, 8000},      // the height governs: centred across
        {15880, 9870, 15398, 10958, 15398 / 15880.0, 0},   // a window's picture on A4 landscape
    };
    for (const Caso& k : casos) {
        const LienzoEscala::Encaje e = LienzoEscala::encaja(k.ancho, k.alto, k.ancho_destino, k.alto_destino);
        EXPECT_DOUBLE_EQ(e.escala, k.escala);
        EXPECT_DOUBLE_EQ(e.x0, k.x0);
        EXPECT_EQ(e.y0, 0);
        EXPECT_LE(e.escala * k.ancho, k.ancho_destino + 1e-9);
        EXPECT_LE(e.escala * k.alto, k.alto_destino + 1e-9);
    }
    LienzoRegistro destino(100, 100);
    EXPECT_THROW(LienzoEscala(destino, 10, 10, 10, 10, 0, 0, 0), std::invalid_argument);
}

}  // namespace
