// The positions window, offscreen: a fixture person with a photo, the photo's size and
// place, the frame, the table and the header on the window, the help button, and the
// main window's chart left as it was whatever the chart kind.
#include <algorithm>
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>

#include <cmath>
#include <filesystem>

#include "graph/ui/Comun.h"
#include "platform/qt/servicios.h"
#include "platform/qt/fuentes.h"
#include "platform/qt/lienzo_qt.h"
#include "platform/qt/ventana_lienzo.h"
#include "render/ui/posiciones.h"
#include "tests/common/aplicacion_qt.h"
#include "tests/render/carta_prueba.h"

namespace {

class Posiciones : public ConCartaDibujo {
protected:
    void SetUp() override {
        aplicacion_qt();
        ConCartaDibujo::SetUp();
        ASSERT_TRUE(registra_fuente("Voduzarezo.ttf"));
        std::filesystem::create_directories(VK_RENDERS_DIR);
        persona("Vk.jpg");
        // the shared result window, as the main window gives it
        servicios().nueva_ventana_resultado = [](QWidget* d) -> VentanaResultado* { return new Comun(d); };
    }
    void TearDown() override {
        delete ventana;
        servicios().nueva_ventana_resultado = {};
        ConCartaDibujo::TearDown();
    }

    // The fixture person with that photo, her chart computed as the main window has it.
    static void persona(const std::string& foto) {
        carta(kMadrid);
        asigna(nucleo().reg_natal.Foto, foto);
    }

    Comun* abre() {
        delete ventana;
        ventana = static_cast<Comun*>(ver_posiciones(nullptr, carta_prueba(), opciones_prueba()));
        return ventana;
    }

    Comun* ventana = nullptr;
};

// Pixels of exactly that colour within the rectangle.
int pixeles(const QImage& im, Color c, QRect r) {
    const QRgb buscado = qRgb(rojo_de(c), verde_de(c), azul_de(c)) & 0xFFFFFF;
    r = r.intersected(im.rect());
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if ((im.pixel(x, y) & 0xFFFFFF) == buscado) ++n;
    return n;
}

// Pixels that differ from the colour within the rectangle.
int distintos(const QImage& im, Color fondo, QRect r) {
    return r.intersected(im.rect()).width() * r.intersected(im.rect()).height() - pixeles(im, fondo, r);
}

// Where the table stands, in pixels: its reference at (1400, 400) twips, its boxes from
// 90 units left of it to 1070 right and 387 down, a unit being the window's width / 1200.
QRect area_tabla(const Comun& w) {
    const double u = w.frameGeometry().width() * 15.0 / 1200;
    return QRect(QPoint(static_cast<int>((1400 - 90 * u) / 15), static_cast<int>((400 - 20 * u) / 15)),
                 QPoint(static_cast<int>((1400 + 1070 * u) / 15), static_cast<int>((400 + 387 * u) / 15)));
}

TEST(PasosYFoto, TamanosDeLaVentanaYDeLaFoto) {
    // step 0: nothing, in the centre; step 6: 57.6 % of the screen, centred
    const RectanguloTwips r0 = paso_posiciones(0, 18000, 12000);
    EXPECT_DOUBLE_EQ(r0.ancho, 0);
    EXPECT_DOUBLE_EQ(r0.alto, 0);
    EXPECT_DOUBLE_EQ(r0.izquierda, 9000);
    EXPECT_DOUBLE_EQ(r0.arriba, 6000);
    const RectanguloTwips r6 = paso_posiciones(6, 18000, 12000);
    EXPECT_NEAR(r6.ancho, 0.576 * 18000, 1e-9);
    EXPECT_NEAR(r6.alto, 0.576 * 12000, 1e-9);
    EXPECT_NEAR(r6.izquierda + r6.ancho / 2, 9000, 1e-9);
    EXPECT_NEAR(r6.arriba + r6.alto / 2, 6000, 1e-9);

    struct Caso { double ancho, alto, esperado_ancho, esperado_alto; };
    const Caso casos[] = {
        {400, 300, 3800, 2850},   // wider than high: 3800 wide
        {300, 400, 1425, 1900},   // higher than wide: 1900 high
        {500, 500, 1900, 1900},   // square: as the high ones
        {0, 0, 0, 0},             // no picture: no size, no division by zero
    };
    for (const Caso& c : casos) {
        const TamanoTwips t = tamano_foto(c.ancho, c.alto);
        EXPECT_DOUBLE_EQ(t.ancho, c.esperado_ancho) << c.ancho << "x" << c.alto;
        EXPECT_DOUBLE_EQ(t.alto, c.esperado_alto) << c.ancho << "x" << c.alto;
    }
}

// The last step grows, where the screen has room, until the table's boxes end inside the
// window and the tallest photo starts below them; a screen with room to spare keeps 57.6 %.
TEST(PasosYFoto, ElUltimoPasoMuestraTablaYFotoEnteras) {
    struct Caso { int ancho_px, alto_px; double foto_alta; bool cabe; };
    const Caso casos[] = {
        {1366, 768, 1900, true},    // 57.6 % cuts the table and lays the photo over it
        {1366, 768, 2850, true},    // a wide photo (4:3) stands taller than a high one
        {1366, 768, 0, true},       // none: room for a high one all the same
        {1920, 1080, 1900, true},
        {1920, 1080, 3700, true},
        {3840, 2160, 1900, true},   // 57.6 % is enough
        {800, 600, 1900, false},    // no room: the whole screen, no more
    };
    for (const Caso& c : casos) {
        const double pw = c.ancho_px * 15.0, ph = c.alto_px * 15.0;
        const RectanguloTwips paso = paso_posiciones(6, pw, ph);
        const RectanguloTwips r = cabe_contenido(paso, pw, ph, c.foto_alta);
        EXPECT_GE(r.ancho, paso.ancho) << c.ancho_px;
        EXPECT_GE(r.alto, paso.alto) << c.ancho_px;
        EXPECT_LE(r.ancho, pw) << c.ancho_px;
        EXPECT_LE(r.alto, ph) << c.ancho_px;
        EXPECT_NEAR(r.izquierda + r.ancho / 2, pw / 2, 1e-9) << c.ancho_px;
        EXPECT_NEAR(r.arriba + r.alto / 2, ph / 2, 1e-9) << c.ancho_px;
        const double u = r.ancho / 1200;
        const bool tabla_dentro = 1400 + 1070 * u <= r.ancho - 150;
        const bool foto_debajo = r.alto / 1.37 - std::max(c.foto_alta, 1900.0) / 2.0 >= 400 + 387 * u;
        EXPECT_EQ(tabla_dentro && foto_debajo, c.cabe) << c.ancho_px;
        if (c.ancho_px == 3840) {
            EXPECT_DOUBLE_EQ(r.ancho, paso.ancho);
            EXPECT_DOUBLE_EQ(r.alto, paso.alto);
        }
    }
}

TEST_F(Posiciones, PersonaConFoto) {
    Comun* w = abre();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), "Maria Lopez");
    EXPECT_FALSE(dibujo().modo_posiciones);

    // the last step: 57.6 % of the screen, grown for the table and the photo where the
    // screen has room, in its centre
    const QSize s = QGuiApplication::primaryScreen()->availableGeometry().size();
    const RectanguloTwips ultimo =
        cabe_contenido(paso_posiciones(6, s.width() * 15.0, s.height() * 15.0), s.width() * 15.0, s.height() * 15.0);
    EXPECT_NEAR(w->width(), ultimo.ancho / 15, 1.5);
    EXPECT_NEAR(w->height(), ultimo.alto / 15, 1.5);

    // the photo (240 x 300, higher than wide): 1900 twips high, 1520 wide, centred across,
    // its middle at the window's height / 1.37
    QLabel* im = w->findChild<QLabel*>("Image1");
    ASSERT_NE(im, nullptr);
    EXPECT_TRUE(im->isVisible());
    EXPECT_TRUE(im->hasScaledContents());
    EXPECT_FALSE(im->pixmap().isNull());
    EXPECT_EQ(im->height(), 1900 / 15);
    EXPECT_EQ(im->width(), 1520 / 15);
    EXPECT_NEAR(im->x() + im->width() / 2.0, w->frameGeometry().width() / 2.0, 1.5);
    EXPECT_NEAR(im->y() + im->height() / 2.0, w->frameGeometry().height() / 1.37, 1.5);

    // the help button in the bottom-right corner, 150 twips (10 pixels) from the edges
    QPushButton* ayuda = w->findChild<QPushButton*>("ComAyuda");
    ASSERT_NE(ayuda, nullptr);
    EXPECT_TRUE(ayuda->isVisible());
    EXPECT_EQ(ayuda->x() + ayuda->width(), w->width() - 10);
    EXPECT_EQ(ayuda->y() + ayuda->height(), w->height() - 10);

    // What was drawn: the frame in light cyan along the edges, the table at the top, the
    // header below its left part.
    const QImage dibujo_ = w->lienzo_comun->imagen().copy();
    const Color fondo = dibujo().color_fondo;
    const int W = w->width(), H = w->height();
    EXPECT_GT(pixeles(dibujo_, QBColor(11), QRect(0, 0, W, 4)), W / 2);
    EXPECT_GT(pixeles(dibujo_, QBColor(11), QRect(0, 0, 4, H)), H / 2);
    const QRect tabla = area_tabla(*w);
    EXPECT_GT(distintos(dibujo_, fondo, tabla), tabla.width() * tabla.height() / 40);
    // the Sun's glyph of the table in its colour
    EXPECT_GT(pixeles(dibujo_, dibujo().colores_planeta[0], tabla), 0);
    // the header's last lines (coordinates, house system) below the table, left of the photo
    const double u = w->frameGeometry().width() / 1200.0;
    const QRect cabecera(static_cast<int>(250 * u), static_cast<int>(470 * u), static_cast<int>(150 * u),
                         static_cast<int>(90 * u));
    EXPECT_GT(distintos(dibujo_, fondo, cabecera), 50);

    w->grab().save(QString::fromStdString(std::string(VK_RENDERS_DIR) + "/ventana_posiciones.png"));
}

TEST_F(Posiciones, SinFotoOFotoIlegible) {
    struct Caso {
        const char* foto;
        const char* contenido;   // written to the program folder under that name; null: none
    };
    const Caso casos[] = {
        {"", nullptr},                        // no photo name: no picture, no frame
        {"no_existe.jpg", nullptr},           // a photo that is not there: the same
        {"roto.jpg", "this is no picture"},   // a file that is no picture: no picture, the table all the same
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.foto);
        if (c.contenido) carpeta->escribe(c.foto, c.contenido);
        persona(c.foto);
        Comun* w = abre();
        EXPECT_FALSE(w->Image1->isVisible());
        const QImage im = w->lienzo_comun->imagen().copy();
        const bool hay_archivo = c.contenido != nullptr;
        EXPECT_EQ(pixeles(im, QBColor(11), QRect(0, 0, w->width(), 4)) > 0, hay_archivo);
        EXPECT_GT(pixeles(im, dibujo().colores_planeta[0], area_tabla(*w)), 0);
    }
}

// The window's table computes charts of its own and, in the projected chart kinds,
// exchanges slot 0 with the ecliptic longitudes: the main window's chart must come back
// as it was, whatever the kind.
TEST_F(Posiciones, DejaLaCartaComoLaEncontro) {
    struct Caso {
        const char* nombre;
        void (*prepara)(OpcionesCarta&);
    };
    const Caso casos[] = {
        {"ecliptica", [](OpcionesCarta&) {}},
        {"ascension_recta",
         [](OpcionesCarta& o) {
             o.modo_ecliptica = false;
             o.modo_ascension_recta = true;
         }},
        {"primer_vertical",
         [](OpcionesCarta& o) {
             o.modo_ecliptica = false;
             o.modo_ascension = true;
         }},
        {"heliocentrica",
         [](OpcionesCarta& o) {
             o.modo_ecliptica = false;
             o.modo_helio = true;
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        opciones_prueba() = OpcionesCarta{};
        c.prepara(opciones_prueba());
        const OpcionesCarta tipo = opciones_prueba();
        persona("Vk.jpg");
        const EstadoCalculo antes = carta_prueba();
        // the projected kinds hold something else than the ecliptic places in slot 0,
        // so the window's exchanges would show
        if (tipo.modo_ascension_recta) {
            ASSERT_NE(antes.posiciones_carta[0], antes.posiciones_carta[1]);
        }
        if (tipo.modo_ascension) {
            ASSERT_NE(antes.posiciones_carta[0][1], antes.longitudes_eclipticas[1]);
        }
        abre();
        const EstadoCalculo& despues = carta_prueba();
        EXPECT_EQ(despues.posiciones_carta, antes.posiciones_carta);
        EXPECT_EQ(despues.longitudes_eclipticas, antes.longitudes_eclipticas);
        EXPECT_EQ(despues.declinaciones, antes.declinaciones);
        EXPECT_EQ(despues.velocidades, antes.velocidades);
        EXPECT_EQ(despues.planetas_carta, antes.planetas_carta);
        EXPECT_EQ(despues.dia_juliano, antes.dia_juliano);
        // the chart kind is the user's still
        EXPECT_EQ(opciones_prueba().modo_ascension_recta, tipo.modo_ascension_recta);
        EXPECT_EQ(opciones_prueba().modo_ascension, tipo.modo_ascension);
        EXPECT_EQ(opciones_prueba().modo_helio, tipo.modo_helio);
        EXPECT_FALSE(dibujo().modo_posiciones);
    }
}

TEST_F(Posiciones, CadaLlamadaAbreUnaVentanaNueva) {
    Comun* a = static_cast<Comun*>(ver_posiciones(nullptr, carta_prueba(), opciones_prueba()));
    Comun* b = static_cast<Comun*>(ver_posiciones(nullptr, carta_prueba(), opciones_prueba()));
    EXPECT_NE(a, b);
    EXPECT_TRUE(a->isVisible());
    EXPECT_TRUE(b->isVisible());
    delete a;
    delete b;
}

}  // namespace
