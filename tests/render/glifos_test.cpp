// The astrology font as the program draws it: registered from the program folder for
// this process, every glyph code drawing ink of its own, and a sheet of all glyphs
// written as glifos_voduzarezo.png beside the test program for a person to look at.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>

#include <set>

#include "platform/qt/fuentes.h"
#include "platform/qt/lienzo_qt.h"
#include "render/dibuja.h"
#include "render/estado.h"
#include "tests/common/carpeta_prueba.h"
#include "tests/common/aplicacion_qt.h"

namespace {

QApplication& aplicacion() { return aplicacion_qt(); }

class Glifos : public ConCarpeta {
protected:
    void SetUp() override {
        ConCarpeta::SetUp();
        aplicacion();
        dibujo() = EstadoDibujo{};
        ASSERT_TRUE(registra_fuente("Voduzarezo.ttf"));
    }
};

// Dark pixels of the image (the glyph's ink on white).
int tinta(const QImage& im) {
    int n = 0;
    for (int y = 0; y < im.height(); ++y)
        for (int x = 0; x < im.width(); ++x)
            if (qGray(im.pixel(x, y)) < 128) ++n;
    return n;
}

QImage glifo(char c, const char* cara = kCaraAstro) {
    LienzoImagen l(80, 80);
    escribe(600, 600, cara, 30, std::string(1, c), true, l);
    return l.imagen().copy();
}

// The 24 codes: twelve signs, then Sun, node, Moon to Neptune, Pluto, Earth.
const std::string kCodigos = "123456789:;<ATBCDEFGHIXW";

TEST_F(Glifos, LaCaraQuedaDisponibleParaEsteProceso) {
    EXPECT_TRUE(fuente_disponible("Voduzarezo"));
    EXPECT_TRUE(fuente_disponible("VODUZAREZO"));
    EXPECT_TRUE(registra_fuente("Voduzarezo.ttf"));   // a second call is harmless
    EXPECT_FALSE(registra_fuente("no_such_font.ttf"));
}

TEST_F(Glifos, CadaCodigoDibujaSuPropioSimbolo) {
    std::set<QByteArray> distintos;
    for (char c : kCodigos) {
        const QImage im = glifo(c);
        EXPECT_GT(tinta(im), 40) << "code " << int(c);
        // not the letter or digit of a substituted face
        EXPECT_NE(im, glifo(c, "DejaVu Sans")) << "code " << int(c);
        distintos.insert(QByteArray(reinterpret_cast<const char*>(im.constBits()),
                                    static_cast<qsizetype>(im.sizeInBytes())));
    }
    EXPECT_EQ(distintos.size(), kCodigos.size());
}

TEST_F(Glifos, PuntosSinSimboloNoDibujanNada) {
    for (int16_t p : {0, 12, 13, 15, 21}) {
        LienzoImagen l(80, 80);
        escribe_glifo(600, 600, 30, p, l);
        EXPECT_EQ(tinta(l.imagen()), 0) << p;
    }
}

TEST_F(Glifos, HojaDeTodosLosGlifos) {
    // One row of signs, one of points, each glyph in the colour palette's dark blue.
    LienzoImagen l(13 * 50, 2 * 60);
    l.ForeColor(QBColor(1));
    for (int16_t s = 1; s <= 12; ++s) escribe_glifo_signo(750.0f * s, 450, 24, s, l);
    const int16_t puntos[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 14};
    for (int i = 0; i < 12; ++i) escribe_glifo(750.0f * (i + 1), 1350, 24, puntos[i], l);
    ASSERT_TRUE(l.guarda("glifos_voduzarezo.png"));
    EXPECT_GT(tinta(l.imagen()), 24 * 40);
    EXPECT_EQ(l.FontName(), "Arial");   // escribe put the face back
}

}  // namespace
