#include "platform/qt/lienzo_qt.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QFile>
#include <QImage>
#include <QPainter>

#include <cerrno>
#include <cmath>
#include <filesystem>
#include <functional>
#include <regex>
#include <tuple>

#include "platform/qt/texto_qt.h"
#include "platform/qt/ventana_lienzo.h"
#include "tests/common/aplicacion_qt.h"
#include "tests/common/fallo_disco.h"
#include "tests/common/margenes_pdf.h"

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

// The same picture drawn straight on a QImage the way an outline is drawn: a pen of
// the given width with round ends, no smoothing. Coordinates in pixels.
QImage referencia(QSize tamano, const std::function<void(QPainter&)>& dibuja) {
    QImage im(tamano, QImage::Format_RGB32);
    im.fill(Qt::white);
    QPainter p(&im);
    p.setRenderHint(QPainter::Antialiasing, false);
    dibuja(p);
    return im;
}

QPen pluma_redonda(int ancho) {
    QPen pen(Qt::black);
    pen.setWidthF(ancho);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

// Pixels of colour c in a that have no pixel of that colour within one pixel in b.
int sin_vecino(const QImage& a, const QImage& b, QColor c) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixelColor(x, y) != c) continue;
            bool cerca = false;
            for (int dy = -1; dy <= 1 && !cerca; ++dy)
                for (int dx = -1; dx <= 1 && !cerca; ++dx)
                    if (b.valid(x + dx, y + dy) && b.pixelColor(x + dx, y + dy) == c) cerca = true;
            n += !cerca;
        }
    return n;
}

// A circle too small for its outline to leave an inside is drawn as the disc that
// outline covers: every pixel within the outline's outer edge painted, none beyond it,
// and the same pixels as the outline itself within one.
TEST_F(LienzoQt, CirculoPequenoEsElDiscoDeSuContorno) {
    struct Caso { double cx, cy, radio; int ancho; bool como_contorno; };   // pixels
    const Caso casos[] = {
        {20, 20, 20 / 15.0, 2, true},          // a point of a graph curve
        {20.5, 20.5, 20 / 15.0, 2, true},      // centred on a pixel
        {20.3, 19.8, 20 / 15.0, 2, true},
        {20.7, 20.2, 1.0, 3, true},
        {20.1, 20.6, 2.4, 4, true},
        {20.9, 20.1, 8.0, 17, true},
        // Qt strokes an outline this much wider than its circle hollow and ragged
        {20.4, 20.4, 0.2, 6, false},
    };
    for (const auto& c : casos) {
        LienzoImagen l(40, 40);
        l.DrawWidth(c.ancho);
        l.Circle(c.cx * 15, c.cy * 15, c.radio * 15, rgb(0, 0, 0));
        const QImage& im = l.imagen();
        const QColor negro(0, 0, 0), blanco(255, 255, 255);
        const double borde = c.radio + c.ancho / 2.0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x) {
                const double d = std::hypot(x + 0.5 - c.cx, y + 0.5 - c.cy);
                if (d < borde - 1) {
                    ASSERT_EQ(im.pixelColor(x, y), negro) << x << "," << y << " " << c.radio;
                }
                if (d > borde + 1) {
                    ASSERT_EQ(im.pixelColor(x, y), blanco) << x << "," << y << " " << c.radio;
                }
            }
        if (!c.como_contorno) continue;
        const QImage ref = referencia(QSize(40, 40), [&](QPainter& p) {
            p.setPen(pluma_redonda(c.ancho));
            p.drawEllipse(QPointF(c.cx, c.cy), c.radio, c.radio);
        });
        EXPECT_EQ(sin_vecino(im, ref, negro), 0) << c.cx << " " << c.radio;
        EXPECT_EQ(sin_vecino(ref, im, negro), 0) << c.cx << " " << c.radio;
    }
}

// Circles whose inside shows keep a real outline at every width.
TEST_F(LienzoQt, CirculoGrandeConservaSuInterior) {
    struct Caso { double radio; int ancho; };   // pixels
    for (const Caso c : {Caso{3, 2}, Caso{5, 4}, Caso{15, 2}, Caso{60, 2}, Caso{60, 5}}) {
        LienzoImagen l(200, 200);
        l.DrawWidth(c.ancho);
        l.Circle(100.5 * 15, 100.5 * 15, c.radio * 15, QBColor(12));
        const QImage& im = l.imagen();
        EXPECT_EQ(im.pixelColor(100, 100), QColor(255, 255, 255)) << c.radio << " " << c.ancho;
        EXPECT_EQ(im.pixelColor(100, static_cast<int>(100.5 - c.radio)), QColor(255, 0, 0)) << c.radio;
        EXPECT_EQ(im.pixelColor(static_cast<int>(100.5 + c.radio), 100), QColor(255, 0, 0)) << c.radio;
    }
}

// Discs are cut at the image's edges, and one far outside draws nothing.
TEST_F(LienzoQt, DiscoFueraDeLaImagen) {
    LienzoImagen l(30, 30);
    l.DrawWidth(8);
    l.Circle(-15, -15, 15, rgb(0, 0, 255));             // centre just off the top-left corner
    l.Circle(1e12, 1e12, 15, rgb(0, 0, 255));
    l.Circle(-1e12, 300, 15, rgb(0, 0, 255));
    const QImage& im = l.imagen();
    EXPECT_EQ(im.pixelColor(0, 0), QColor(0, 0, 255));
    EXPECT_EQ(im.pixelColor(2, 2), QColor(0, 0, 255));
    EXPECT_EQ(cuenta(im, QColor(0, 0, 255), QRect(0, 0, 30, 30)),
              cuenta(im, QColor(0, 0, 255), QRect(0, 0, 6, 6)));
}

// Wide lines keep their colour and width and end where round ends would, within a pixel;
// above 4 pixels the ends stay round. A wide line of no length shows nothing.
TEST_F(LienzoQt, LineasAnchasYSusExtremos) {
    struct Caso { QPointF a, b; int ancho; };   // pixels
    const Caso casos[] = {
        {{10.3, 20.6}, {50.2, 20.6}, 2},
        {{10.5, 10.5}, {50.5, 35.2}, 2},
        {{30.2, 5.5}, {31.0, 35.7}, 3},
        {{10.5, 30.5}, {50.5, 12.5}, 4},
        {{20.4, 20.4}, {20.6, 20.9}, 2},   // shorter than its width
        {{12.5, 20.5}, {48.5, 20.5}, 6},
        {{25.5, 25.5}, {25.5, 25.5}, 3},   // no length
    };
    for (const auto& c : casos) {
        LienzoImagen l(60, 40);
        l.DrawWidth(c.ancho);
        l.Line(c.a.x() * 15, c.a.y() * 15, c.b.x() * 15, c.b.y() * 15, rgb(0, 0, 0));
        const QImage& im = l.imagen();
        const QImage ref = referencia(QSize(60, 40), [&](QPainter& p) {
            p.setPen(pluma_redonda(c.ancho));
            p.drawLine(c.a, c.b);
        });
        const QColor negro(0, 0, 0);
        EXPECT_EQ(sin_vecino(im, ref, negro), 0) << c.a.x() << " " << c.ancho;
        EXPECT_EQ(sin_vecino(ref, im, negro), 0) << c.a.x() << " " << c.ancho;
        EXPECT_EQ(cuenta(im, negro, QRect(0, 0, 60, 40)) == 0, cuenta(ref, negro, QRect(0, 0, 60, 40)) == 0)
            << c.a.x() << " " << c.ancho;
    }
    // 8 pixels wide from (20.5, 20.5): a square end would cover the pixel at (17, 17)
    LienzoImagen l(60, 40);
    l.DrawWidth(8);
    l.Line(20.5 * 15, 20.5 * 15, 40.5 * 15, 20.5 * 15, rgb(0, 0, 0));
    EXPECT_EQ(l.imagen().pixelColor(17, 17), QColor(255, 255, 255));
    EXPECT_EQ(l.imagen().pixelColor(17, 20), QColor(0, 0, 0));
}

// The pen follows every change of colour, width and style between lines.
TEST_F(LienzoQt, LaPlumaSigueAlEstado) {
    LienzoImagen l(100, 60);
    l.DrawStyle(EstiloLinea::punteado);
    l.Line(150, 150, 1350, 150, rgb(0, 0, 0));        // y 10, dotted
    l.DrawStyle(EstiloLinea::solido);
    l.Line(150, 450, 1350, 450, rgb(0, 0, 0));        // y 30, same colour, solid
    l.DrawWidth(3);
    l.Line(150, 750, 1350, 750, rgb(0, 0, 0));        // y 50, 3 wide
    l.Line(0, 0, 0, 0, rgb(0, 0, 0));
    l.DrawWidth(1);
    l.Line(1350, 150, 1350, 750, rgb(255, 0, 0));     // x 90, red
    const QImage& im = l.imagen();
    const int puntos = cuenta(im, QColor(0, 0, 0), QRect(10, 10, 80, 1));
    EXPECT_GT(puntos, 20);
    EXPECT_LT(puntos, 60);
    EXPECT_GE(cuenta(im, QColor(0, 0, 0), QRect(10, 30, 80, 1)), 79);
    int grosor = 0;
    for (int y = 45; y <= 55; ++y) grosor += im.pixelColor(50, y) == QColor(0, 0, 0);
    EXPECT_EQ(grosor, 3);
    EXPECT_GE(cuenta(im, QColor(255, 0, 0), QRect(90, 12, 1, 36)), 36);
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
    EXPECT_EQ(a_qstring("\x80 \xE9\xF1\xB0"), QString::fromUtf8("€ éñ°"));
    EXPECT_EQ(a_qstring("\x93x\x94"), QString::fromUtf8("“x”"));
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
        // the printable area 10 mm inside every edge of the sheet
        const double diez_mm = 10 * 1440 / 25.4;
        EXPECT_NEAR(p.ScaleWidth(), p.Width() - 2 * diez_mm, 2);
        EXPECT_NEAR(p.ScaleHeight(), p.Height() - 2 * diez_mm, 2);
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
    // the frame round the printable area lies 10 mm inside the sheet (within a pixel)
    const auto margenes = margenes_de_tinta(ruta);
    if (!margenes) GTEST_SKIP() << "pdftoppm is missing";
    ASSERT_EQ(margenes->size(), 1u);
    for (double m : {(*margenes)[0].izquierda, (*margenes)[0].arriba, (*margenes)[0].derecha, (*margenes)[0].abajo})
        EXPECT_NEAR(m, 10, 0.3);
}

// Whatever is drawn beyond the printable area (a curve far above its graph's scale, on
// either page of a document) leaves no ink outside it: the page keeps its margins.
TEST_F(LienzoQt, ImpresoraNoPintaFueraDeSuArea) {
    const std::string ruta = temporal("fuera.pdf");
    {
        LienzoImpresora p(ruta);
        p.Orientation(2);
        for (int pagina = 0; pagina < 2; ++pagina) {
            if (pagina == 1) p.NewPage();
            p.DrawWidth(3);
            p.Line(-5000, -5000, p.ScaleWidth() + 5000, p.ScaleHeight() + 5000, QBColor(0));
            p.Line(p.ScaleWidth() / 2, p.ScaleHeight() / 2, p.ScaleWidth() / 2, -90000, QBColor(2));
            for (double x = 0; x < p.ScaleWidth(); x += 500) p.Circle(x, -20 - x / 100, 20, QBColor(4));   // a curve's points
            p.Circle(p.ScaleWidth() / 3, -30000, 20, QBColor(4));
            p.FontSize(40);
            p.CurrentX(p.ScaleWidth() - 300);
            p.CurrentY(p.ScaleHeight() - 200);
            p.Print("Velkaris");
        }
        p.EndDoc();
    }
    const auto margenes = margenes_de_tinta(ruta);
    if (!margenes) GTEST_SKIP() << "pdftoppm is missing";
    ASSERT_EQ(margenes->size(), 2u);
    // no ink beyond the area's edge, where the frame of a page lies (within a rendered pixel)
    for (const MargenesTinta& m : *margenes)
        for (double borde : {m.izquierda, m.arriba, m.derecha, m.abajo}) EXPECT_GE(borde, 9.6);
}

// A picture or page that cannot be written whole (a full disk, an I/O error) is reported
// and leaves the file of before as it was: nothing half-written takes its place.
TEST_F(LienzoQt, UnaImagenOPaginaQueNoCabeDejaLaAnterior) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string carpeta = dir.path().toStdString();
    VentanaLienzo v;
    v.resize(40, 30);
    struct Caso { const char* nombre; std::function<bool(const std::string&)> guarda; };
    LienzoImagen imagen(64, 32);
    imagen.Line(0, 0, 300, 300, rgb(200, 0, 0), Caja::llena);
    const Caso casos[] = {
        {"imagen.png", [&](const std::string& r) { return imagen.guarda(r); }},
        {"imagen.bmp", [&](const std::string& r) { return imagen.guarda(r); }},
        {"ventana.bmp", [&](const std::string& r) { return v.guarda(r); }},
        {"pagina.pdf", [](const std::string& r) {
             LienzoImpresora p(r);
             p.Line(0, 0, 1440, 1440, QBColor(9), Caja::borde);
             p.EndDoc();
             return p.pdf_escrito();
         }},
    };
    for (const Caso& c : casos) {
        const std::string ruta = carpeta + "/" + c.nombre;
        ASSERT_TRUE(c.guarda(ruta)) << c.nombre;
        QFile f(QString::fromStdString(ruta));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray antes = f.readAll();
        f.close();
        for (const auto& [paso, error, causa] : {std::tuple{PasoArchivo::escribe, ENOSPC, CausaFallo::lleno},
                                                 std::tuple{PasoArchivo::sincroniza, EIO, CausaFallo::otra}}) {
            {
                const FalloDisco fallo(ruta, paso, error);
                EXPECT_FALSE(c.guarda(ruta)) << c.nombre << " " << error;
            }
            EXPECT_EQ(ultima_causa_fallo(), causa) << c.nombre;
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), antes) << c.nombre;
            f.close();
        }
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 4) << QDir(dir.path()).entryList().join(",").toStdString();
}

TEST_F(LienzoQt, ImpresoraApaisada) {
    LienzoImpresora p(temporal("apaisada.pdf"));
    p.Orientation(2);
    EXPECT_EQ(p.Orientation(), 2);
    EXPECT_NEAR(p.Width(), 16838, 2);
    EXPECT_NEAR(p.Height(), 11906, 2);
}

}  // namespace
