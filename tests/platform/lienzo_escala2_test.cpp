// A window canvas on a screen scaled by 2, as high-density screens run the program: the
// picture holds the screen's own pixels and lines, discs and letters are drawn on them, not
// drawn at half the resolution and enlarged. (Its own test program: the scale is fixed when
// the application starts.)
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>

#include <functional>
#include <memory>

#include "platform/qt/ventana_lienzo.h"
#include "tests/common/aplicacion_qt.h"

namespace {

QApplication& aplicacion_escala_2() {
    static const bool escala = qputenv("QT_SCALE_FACTOR", "2");
    (void)escala;
    return aplicacion_qt();
}

class LienzoEscala2 : public ::testing::Test {
protected:
    void SetUp() override {
        aplicacion_escala_2();
        v = std::make_unique<VentanaLienzo>();
        v->resize(120, 80);
        v->show();
        aplicacion_escala_2().processEvents();
    }
    std::unique_ptr<VentanaLienzo> v;
};

bool tinta(const QImage& im, int x, int y) { return im.pixelColor(x, y) != QColor(255, 255, 255); }

// Whether some pair of the picture's rows 2k, 2k+1 (or columns, across) differ: a picture
// drawn at half the resolution and enlarged has every pair alike.
bool distingue_pares(const QImage& im, bool filas) {
    const int n = filas ? im.height() : im.width(), m = filas ? im.width() : im.height();
    for (int k = 0; k + 1 < n; k += 2)
        for (int i = 0; i < m; ++i)
            if (filas ? tinta(im, i, k) != tinta(im, i, k + 1) : tinta(im, k, i) != tinta(im, k + 1, i)) return true;
    return false;
}

TEST_F(LienzoEscala2, LaImagenTieneLosPixelesDeLaPantalla) {
    ASSERT_EQ(v->devicePixelRatioF(), 2.0);
    const QImage& im = v->imagen();
    EXPECT_EQ(im.devicePixelRatio(), 2.0);
    const QSize logico = im.deviceIndependentSize().toSize();
    EXPECT_EQ(im.size(), logico * 2);
    EXPECT_TRUE(logico.expandedTo(QSize(120, 80)) == logico);
    // the layout and its twips are those of a screen of scale 1
    EXPECT_EQ(v->ScaleWidth(), 120 * 15.0);
    EXPECT_EQ(v->ScaleHeight(), 80 * 15.0);

    // a larger window: the picture grows in the screen's pixels and keeps its drawing
    v->Line(150, 150, 300, 300, rgb(0, 0, 255), Caja::llena);
    v->resize(logico.width() + 10, 100);
    aplicacion_escala_2().processEvents();
    EXPECT_EQ(v->imagen().size(), QSize(2 * logico.width() + 20, 2 * logico.height()));
    EXPECT_EQ(v->imagen().pixelColor(25, 25), QColor(0, 0, 255));
}

// Each drawing leaves steps of one screen pixel, not of two; a line of one pixel of the
// layout is two of the screen's wide, as thick as on a screen of scale 1; and the window
// shows the picture pixel for pixel.
TEST_F(LienzoEscala2, LineasDiscosYLetrasEnLosPixelesDeLaPantalla) {
    struct Caso {
        const char* nombre;
        std::function<void(VentanaLienzo&)> dibuja;
    };
    const Caso casos[] = {
        {"sloping line", [](VentanaLienzo& l) { l.Line(150, 150, 1650, 900, rgb(0, 0, 0)); }},
        {"disc", [](VentanaLienzo& l) { l.DrawWidth(6); l.Circle(900, 600, 30, rgb(0, 0, 0)); }},
        {"letters", [](VentanaLienzo& l) { l.FontName("DejaVu Sans"); l.FontSize(14); l.CurrentX(150); l.CurrentY(150); l.Print("Velkaris 1819"); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        v->DrawWidth(1);
        v->Cls();
        c.dibuja(*v);
        const QImage im = v->imagen().convertToFormat(QImage::Format_RGB32);
        EXPECT_TRUE(distingue_pares(im, true));
        EXPECT_TRUE(distingue_pares(im, false));
        aplicacion_escala_2().processEvents();
        QImage pantalla = v->grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(pantalla.size(), QSize(240, 160));
        pantalla.setDevicePixelRatio(1);
        QImage copia = im.copy(0, 0, 240, 160);
        copia.setDevicePixelRatio(1);
        EXPECT_EQ(pantalla, copia);
    }

    // a level line one pixel of the layout thick at y = 20: two rows of the screen, at
    // row 40 within one
    v->Cls();
    v->Line(150, 300, 1500, 300, rgb(255, 0, 0));
    const QImage& im = v->imagen();
    int filas = 0;
    for (int y = 30; y <= 50; ++y)
        if (im.pixelColor(100, y) == QColor(255, 0, 0)) {
            ++filas;
            EXPECT_NEAR(y, 40, 1);
        }
    EXPECT_EQ(filas, 2);
}

}  // namespace
