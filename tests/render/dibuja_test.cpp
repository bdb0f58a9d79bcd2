/*
 * Checks the drawing helpers: the frame, text in a given face and size, a zodiac position with its
 * sign glyph, the glyph tables and the splitting of a longitude into sign, degrees and minutes.
 * The drawing tests run a helper on a recording canvas and compare its log with the expected
 * calls, so the order of the calls is tested as well as the result. Clearing the log after the
 * setup leaves the canvas state alone, which lets a test set a caller's font first and see it
 * restored.
 */
#include "render/dibuja.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/archivos.h"
#include "platform/lienzo_registro.h"
#include "render/estado.h"

namespace {

class Dibuja : public ::testing::Test {
protected:
    // The colours live in a global, so those set by one test would otherwise still be there in the
    // next.
    void SetUp() override { dibujo() = EstadoDibujo{}; }
};

TEST_F(Dibuja, MarcoTrazaElBordeExacto) {
    LienzoRegistro l(1000, 800);
    marco(l);
    // The far corner is the size less 30, here 970 and 770. A thick box comes first, then four
    // thin lines go round it from the top right corner; all but the first start where the previous
    // one ended, so their order cannot change.
    EXPECT_EQ(l.texto(),
              "DrawWidth = 5\n"
              "Line (15,15)-(970,770), 16776960, B\n"
              "DrawWidth = 1\n"
              "Line (970,15)-(970,770), 16711680\n"
              "Line -(15,770), 16711680\n"
              "Line -(15,15), 32768\n"
              "Line -(970,15), 32768\n");
    EXPECT_EQ(l.DrawWidth(), 1);
    EXPECT_EQ(l.CurrentX(), 970);
    EXPECT_EQ(l.CurrentY(), 15);
}

TEST_F(Dibuja, MarcoEnAreaDiminutaCruzaSusLineas) {
    LienzoRegistro l(40, 20);
    marco(l);
    // 40 - 30 = 10 and 20 - 30 = -10: the far corner is not clamped and lands left of and above
    // the near one.
    EXPECT_EQ(l.llamadas().at(1), "Line (15,15)-(10,-10), 16776960, B");
    EXPECT_EQ(l.llamadas().back(), "Line -(10,15), 32768");
}

TEST_F(Dibuja, EscribeCentradoRestauraCaraYTamano) {
    LienzoRegistro l(5000, 5000);
    l.FontName("Times");
    l.FontSize(9);
    l.olvida();
    // 12 points: "ABC" is 3 x 120 = 360 wide and 288 high on the recording target.
    escribe(1000, 500, "Voduzarezo", 12, "ABC", true, l);
    // Centring takes off half the extent each way: 1000 - 360 / 2 = 820 and 500 - 288 / 2 = 356.
    EXPECT_EQ(l.texto(),
              "FontName = \"Voduzarezo\"\n"
              "FontSize = 12\n"
              "FontName = \"Voduzarezo\"\n"
              "CurrentX = 820\n"
              "CurrentY = 356\n"
              "Print \"ABC\"\n"
              "FontName = \"Times\"\n"
              "FontSize = 9\n");
    EXPECT_EQ(l.FontName(), "Times");
    EXPECT_EQ(l.FontSize(), 9);
    // The print ended the line: the next line starts at the left edge below the text.
    EXPECT_EQ(l.CurrentX(), 0);
    EXPECT_EQ(l.CurrentY(), 356 + 288);
}

TEST_F(Dibuja, EscribeConCaraRechazadaUsaArialYVuelveALaAnterior) {
    LienzoRegistro l(5000, 5000);
    // Given in lower case although the call asks for "Voduzarezo": the canvas matches face names
    // without regard to case.
    l.rechaza_cara("voduzarezo");
    l.FontName("Times");
    l.FontSize(9);
    l.FontBold(true);
    l.ForeColor(255);
    l.olvida();
    escribe(100, 200, "Voduzarezo", 14, "A", false, l);
    // The face is requested both before and after the size, so the refusal and the fall back to
    // arial show up twice.
    EXPECT_EQ(l.texto(),
              "FontName = \"Voduzarezo\" (refused)\n"
              "FontName = \"arial\"\n"
              "FontSize = 14\n"
              "FontName = \"Voduzarezo\" (refused)\n"
              "FontName = \"arial\"\n"
              "CurrentX = 100\n"
              "CurrentY = 200\n"
              "Print \"A\"\n"
              "FontName = \"Times\"\n"
              "FontSize = 9\n");
    EXPECT_EQ(l.FontName(), "Times");
    EXPECT_EQ(l.FontSize(), 9);
    EXPECT_TRUE(l.FontBold());          // bold and colour are the caller's
    EXPECT_EQ(l.ForeColor(), 255u);
}

TEST_F(Dibuja, EscribeConTamanoInvalidoSigueYRestaura) {
    LienzoRegistro l(5000, 5000);
    l.olvida();
    escribe(10, 20, "Arial", 0, "x", false, l);   // a size of 0 is refused by the target
    // A refused size takes the same way out as a refused face: arial is chosen, the text is still
    // printed and the old font returns.
    EXPECT_EQ(l.llamadas().at(1), "FontName = \"arial\"");
    EXPECT_EQ(l.llamadas().at(5), "Print \"x\"");
    EXPECT_EQ(l.FontName(), "Arial");
    EXPECT_EQ(l.FontSize(), 10);
}

TEST_F(Dibuja, EscribePosicionTrazaExacta) {
    LienzoRegistro l(5000, 5000);
    dibujo().colores_signo[4] = 255;      // sign 5
    dibujo().color_forma = 8421504;
    l.ForeColor(65280);
    l.olvida();
    // 123.5 degrees: sign 5, "03", "30".
    escribe_posicion(1000, 2000, 10, 123.5, "R", 300, l);
    // Each piece is centred on y 2000, whatever its size. On x the centres are 1120 for the
    // degrees, 1300 for the sign, 1480 for the minutes and 1600 for the smaller R; the sign, 130
    // wide in size 13, thus starts at 1300 - 65 = 1235.
    EXPECT_EQ(l.texto(),
              "FontName = \"Arial\"\nFontSize = 10\nFontName = \"Arial\"\n"
              "CurrentX = 1020\nCurrentY = 1880\nPrint \"03\"\n"
              "FontName = \"Arial\"\nFontSize = 10\n"
              "ForeColor = 255\n"
              "FontName = \"Voduzarezo\"\nFontSize = 13\nFontName = \"Voduzarezo\"\n"
              "CurrentX = 1235\nCurrentY = 1844\nPrint \"5\"\n"
              "FontName = \"Arial\"\nFontSize = 10\n"
              "ForeColor = 8421504\n"
              "FontName = \"Arial\"\nFontSize = 10\nFontName = \"Arial\"\n"
              "CurrentX = 1380\nCurrentY = 1880\nPrint \"30\"\n"
              "FontName = \"Arial\"\nFontSize = 10\n"
              "FontName = \"Arial\"\nFontSize = 7\nFontName = \"Arial\"\n"
              "CurrentX = 1565\nCurrentY = 1916\nPrint \"R\"\n"
              "FontName = \"Arial\"\nFontSize = 10\n");
    // Unlike face and size, the colour is not given back: the chart's own colour stays set after
    // the call.
    EXPECT_EQ(l.ForeColor(), 8421504u);
}

TEST_F(Dibuja, GlifosDeCadaPunto) {
    // The explicit length keeps the NUL characters, which mark points without a symbol; without it
    // the string would end at the first one and be empty.
    const std::string esperado = std::string("\0ATBCDEFGHIX\0\0W", 15);
    for (int p = 0; p <= 14; ++p) EXPECT_EQ(caracter_punto(p), esperado[p]) << p;
    for (int p = 15; p <= 36; ++p) EXPECT_EQ(caracter_punto(p), '\0') << p;
    EXPECT_EQ(caracter_signo(1), '1');
    // The glyphs follow the character codes on from '1', so after '9' come ':', ';' and '<' for
    // signs 10 to 12.
    EXPECT_EQ(caracter_signo(12), '<');
}

TEST_F(Dibuja, GlifoDePuntoSinSimboloEscribeElCaracterCero) {
    LienzoRegistro l(5000, 5000);
    escribe_glifo(500, 500, 20, 12, l);
    EXPECT_EQ(l.llamadas().at(5), "Print \"" + std::string(1, '\0') + "\"");
    // Clears the log so that the indexes below count from the first call of the sign glyph.
    l.olvida();
    escribe_glifo_signo(500, 500, 20, 12, l);
    EXPECT_EQ(l.llamadas().at(0), "FontName = \"Voduzarezo\"");
    EXPECT_EQ(l.llamadas().at(5), "Print \"<\"");
    EXPECT_EQ(l.FontName(), "Arial");
}

TEST_F(Dibuja, ParteLongitud) {
    struct Caso { double lon; int signo; const char* grados; const char* minutos; };
    // Minutes are rounded after the split: 0.999 x 60 = 59.94 becomes 60 and carries, while the
    // 59.4 of 359.99 stays 59.
    const Caso casos[] = {
        {0, 1, "00", "00"},
        {29.999, 1, "30", "00"},      // the carry raises the degree, not the sign
        {360.2, 1, "00", "12"},       // sign 13 is lowered by 12
        {123.5, 5, "03", "30"},
        {359.99, 12, "29", "59"},
        {30, 2, "00", "00"},
        {45.25, 2, "15", "15"},
        {10.125, 1, "10", "08"},      // 7.5 minutes: halves go to the even neighbour
        {10.375, 1, "10", "22"},      // 22.5 minutes
    };
    for (const auto& c : casos) {
        int16_t s = 0;
        std::string g, m;
        parte_longitud(c.lon, s, g, m);
        EXPECT_EQ(s, c.signo) << c.lon;
        EXPECT_EQ(g, c.grados) << c.lon;
        EXPECT_EQ(m, c.minutos) << c.lon;
    }
    int16_t s = 0;
    std::string g, m;
    // 40000 is above 32767, the largest int16_t, and throws; the values that are not finite below
    // return a marker text instead.
    EXPECT_THROW(parte_longitud(40000.0, s, g, m), std::overflow_error);
    // no sign for a longitude that is not finite, and texts no file takes
    for (const double x : {std::nan(""), HUGE_VAL, -HUGE_VAL})
        for (auto parte : {parte_longitud, parte_longitud_minuto}) {
            // A value other than 0, set on each pass, so that a 0 left by the previous call cannot
            // satisfy the check.
            s = 7;
            parte(x, s, g, m);
            EXPECT_EQ(s, 0) << x;
            EXPECT_EQ(g, kTextoNoFinito) << x;
            EXPECT_EQ(m, kTextoNoFinito) << x;
        }
}

}  // namespace
