#include "platform/qt/lienzo_qt.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QImage>

#include <filesystem>
#include <regex>

#include "platform/qt/ventana_lienzo.h"
#include "tests/common/aplicacion_qt.h"

namespace {

QApplication& aplicacion() { return aplicacion_qt(); }

class LienzoQt : public ::testing::Test {
protected:
    void SetUp() override { aplicacion(); }
    std::string temporal(const std::string& nombre) const {
        return (std::filesystem::path(::testing::TempDir()) / nombre).string();
    }
};

// Pixels of the colour inside the rectangle (pixel coordinates, bounds included).
int cuenta(const QImage& im, QColor c, QRect r) {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (im.pixelColor(x, y) == c) ++n;
    return n;
}

TEST_F(LienzoQt, ImagenTwipsYColores) {
    LienzoImagen l(200, 100);
    EXPECT_EQ(l.ScaleWidth(), 3000);
    EXPECT_EQ(l.Height(), 1500);
    // A horizontal red line at y = 300 twips (pixel 20) from x 150 to 1500 (pixels 10 to 100).
    l.Line(150, 300, 1500, 300, rgb(255, 0, 0));
    // A filled blue box over pixels 120..140 x 50..70, in ForeColor.
    l.ForeColor(rgb(0, 0, 255));
    l.Line(1800, 750, 2100, 1050, {}, Caja::llena);
    const QImage& im = l.imagen();
    EXPECT_EQ(im.pixelColor(50, 20), QColor(255, 0, 0));
    EXPECT_EQ(im.pixelColor(50, 23), QColor(255, 255, 255));
    EXPECT_GE(cuenta(im, QColor(255, 0, 0), QRect(10, 19, 91, 3)), 88);
    EXPECT_EQ(cuenta(im, QColor(0, 0, 255), QRect(121, 51, 19, 19)), 19 * 19);
    EXPECT_EQ(cuenta(im, QColor(0, 0, 255), QRect(0, 0, 115, 100)), 0);
}

TEST_F(LienzoQt, AnchoDeLineaEnPixelesYCirculo) {
    LienzoImagen l(200, 200);
    l.DrawWidth(5);
    l.Line(300, 1500, 2700, 1500, QBColor(11));
    l.DrawWidth(1);
    l.Circle(1500, 1500, 900, QBColor(12));   // radius 60 pixels around (100, 100)
    const QImage& im = l.imagen();
    int grosor = 0;
    for (int y = 90; y <= 110; ++y) grosor += im.pixelColor(70, y) == QColor(0, 255, 255);
    EXPECT_EQ(grosor, 5);
    EXPECT_EQ(im.pixelColor(100, 40), QColor(255, 0, 0));     // top of the circle
    EXPECT_EQ(im.pixelColor(100, 160), QColor(255, 0, 0));    // bottom
    EXPECT_EQ(im.pixelColor(100, 70), QColor(255, 255, 255)); // inside stays empty
}

TEST_F(LienzoQt, TextoYMedidas) {
    LienzoImagen l(400, 200);
    l.FontName("DejaVu Sans");
    l.FontSize(10);
    const double ancho10 = l.TextWidth("Velkaris"), alto10 = l.TextHeight("Velkaris");
    l.FontSize(20);
    EXPECT_NEAR(l.TextWidth("Velkaris") / ancho10, 2.0, 0.15);
    EXPECT_NEAR(l.TextHeight("x") / alto10, 2.0, 0.15);
    // 10 points are 200 twips: a line is a little more than that.
    EXPECT_GT(alto10, 200);
    EXPECT_LT(alto10, 300);
    l.ForeColor(rgb(0, 128, 0));
    l.CurrentX(300);
    l.CurrentY(300);
    l.Print("Velkaris");
    EXPECT_EQ(l.CurrentX(), 0);
    EXPECT_DOUBLE_EQ(l.CurrentY(), 300 + l.TextHeight("Velkaris"));
    const QImage& im = l.imagen();
    int tinta = 0;
    for (int y = 0; y < im.height(); ++y)
        for (int x = 0; x < im.width(); ++x)
            if (im.pixelColor(x, y) != QColor(255, 255, 255)) {
                ++tinta;
                EXPECT_GE(x, 19);   // nothing left of or above the text's corner (20, 20)
                EXPECT_GE(y, 19);
            }
    EXPECT_GT(tinta, 100);
}

TEST_F(LienzoQt, TextoEnWindows1252) {
    EXPECT_EQ(texto_de_1252("\x80 \xE9\xF1\xB0"), QString::fromUtf8("€ éñ°"));
    EXPECT_EQ(texto_de_1252("\x93x\x94"), QString::fromUtf8("“x”"));
}

TEST_F(LienzoQt, ClsPintaElFondo) {
    LienzoImagen l(50, 50);
    l.Line(0, 0, 700, 700, rgb(0, 0, 0), Caja::llena);
    l.BackColor(rgb(10, 20, 30));
    l.CurrentX(100);
    l.Cls();
    EXPECT_EQ(l.CurrentX(), 0);
    EXPECT_EQ(cuenta(l.imagen(), QColor(10, 20, 30), QRect(0, 0, 50, 50)), 2500);
}

TEST_F(LienzoQt, GuardaPngYBmp) {
    LienzoImagen l(64, 32);
    l.Line(0, 0, 300, 300, rgb(200, 0, 0), Caja::llena);
    for (const char* ext : {"png", "bmp"}) {
        const std::string ruta = temporal(std::string("lienzo.") + ext);
        ASSERT_TRUE(l.guarda(ruta)) << ext;
        QImage leida(QString::fromStdString(ruta));
        ASSERT_FALSE(leida.isNull()) << ext;
        EXPECT_EQ(leida.size(), QSize(64, 32));
        EXPECT_EQ(leida.pixelColor(5, 5), QColor(200, 0, 0)) << ext;
        QFile f(QString::fromStdString(ruta));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.read(2), QByteArray(std::string(ext) == "png" ? "\x89P" : "BM"));
    }
    EXPECT_FALSE(l.guarda("/no/such/folder/x.png"));
}

TEST_F(LienzoQt, VentanaConservaSuDibujo) {
    VentanaLienzo v;
    v.resize(120, 80);
    v.show();
    v.Line(150, 150, 600, 600, rgb(0, 0, 255), Caja::llena);
    aplicacion().processEvents();
    v.hide();
    v.resize(200, 150);   // larger: the drawing stays at the top left
    v.show();
    aplicacion().processEvents();
    const QImage pantalla = v.grab().toImage();
    EXPECT_EQ(pantalla.pixelColor(20, 20), QColor(0, 0, 255));
    EXPECT_EQ(pantalla.pixelColor(150, 120), QColor(255, 255, 255));
    EXPECT_EQ(v.ScaleWidth(), 3000);
    EXPECT_FALSE(v.es_impresora());
}

TEST_F(LienzoQt, ImpresoraEscribeUnaPaginaPdfA4) {
    const std::string ruta = temporal("pagina.pdf");
    std::filesystem::remove(ruta);
    {
        LienzoImpresora p(ruta);
        EXPECT_TRUE(p.es_impresora());
        EXPECT_EQ(p.Orientation(), 1);
        EXPECT_NEAR(p.Width(), 11906, 2);    // A4: 210 x 297 mm
        EXPECT_NEAR(p.Height(), 16838, 2);
        EXPECT_LT(p.ScaleWidth(), p.Width());
        EXPECT_GT(p.ScaleWidth(), p.Width() - 1000);
        p.Line(0, 0, p.ScaleWidth(), p.ScaleHeight(), QBColor(9), Caja::borde);
        p.FontName("DejaVu Sans");
        p.FontSize(12);
        p.CurrentX(1440);
        p.CurrentY(1440);
        p.Print("Velkaris");
        p.Cls();   // the page is never cleared
        p.EndDoc();
    }
    QFile f(QString::fromStdString(ruta));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const std::string pdf = f.readAll().toStdString();
    EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
    const std::regex pagina("/Type\\s*/Page[^s]");
    EXPECT_EQ(std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), pagina),
                            std::sregex_iterator()), 1);
    EXPECT_NE(pdf.find("/MediaBox [0 0 595"), std::string::npos);
}

TEST_F(LienzoQt, ImpresoraApaisada) {
    LienzoImpresora p(temporal("apaisada.pdf"));
    p.Orientation(2);
    EXPECT_EQ(p.Orientation(), 2);
    EXPECT_NEAR(p.Width(), 16838, 2);
    EXPECT_NEAR(p.Height(), 11906, 2);
}

}  // namespace
