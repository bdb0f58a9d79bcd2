// The main window draws the current person's chart: wheel, aspect lines from the natal
// aspect file named by the settings, the longitude columns and the element balance.
#include <gtest/gtest.h>

#include <QFrame>
#include <QImage>

#include "mainwin/tv.h"
#include "platform/qt/ventana_lienzo.h"
#include "tests/common/aplicacion_qt.h"
#include "tests/render/carta_prueba.h"

namespace {

class VentanaPrincipal : public ConCartaDibujo {
protected:
    void SetUp() override {
        aplicacion_qt();
        ConCartaDibujo::SetUp();
    }
};

// Pixels of the colour in the part of the picture from x0 to x1 (fractions of its width).
int pixeles(const QImage& im, Color c, double x0, double x1) {
    const QRgb buscado = qRgb(rojo_de(c), verde_de(c), azul_de(c)) & 0xFFFFFF;
    int n = 0;
    for (int y = 0; y < im.height(); ++y)
        for (int x = static_cast<int>(x0 * im.width()); x < static_cast<int>(x1 * im.width()); ++x)
            if ((im.pixel(x, y) & 0xFFFFFF) == buscado) ++n;
    return n;
}

TEST_F(VentanaPrincipal, DibujaRuedaColumnasYReparto) {
    escribe_prefer("Uso", "Vreparto", "1");
    tv w;   // its settings load names the natal aspect file and the chart colours
    EXPECT_EQ(nucleo().archivo_asp_natal, carpeta->archivo("natal.nas"));
    w.show();   // lays the canvas out (and draws the last person of the persons file)
    nucleo().reg_natal = registro_de(kMadrid);
    w.dibuja_carta(true);
    const QImage im = w.lienzo_carta->imagen().copy();
    w.lienzo_carta->guarda(std::string(VK_RENDERS_DIR) + "/ventana_principal.png");
    const EstadoDibujo& d = dibujo();
    // the bodies' column on the right: the Pluto glyph in its colour; on the wheel as well
    EXPECT_GT(pixeles(im, d.colores_planeta[10], 0.8, 1.0), 0);
    EXPECT_GT(pixeles(im, d.colores_planeta[10], 0.2, 0.8), 0);
    // the cusps' column on the left: sign glyphs in their colours
    EXPECT_GT(pixeles(im, d.colores_signo[3], 0.0, 0.15), 0);
    // the balance: the earth bar (light green) on the left, the fixed bar (blue) on the right
    EXPECT_GT(pixeles(im, QBColor(10), 0.0, 0.15), 30);
    EXPECT_GT(pixeles(im, QBColor(9), 0.8, 1.0), 30);
    // aspect lines in the middle in the language file's colours (trine blue, square red)
    EXPECT_GT(pixeles(im, 16711680, 0.3, 0.6) + pixeles(im, 255, 0.3, 0.6), 50);
}

// At its smallest the window still shows the balance whole beside the button bar: the
// yellow bar of the mutable signs lies left of the bar's strip.
TEST_F(VentanaPrincipal, EnSuTamanoMinimo) {
    escribe_prefer("Uso", "Vreparto", "1");
    tv w;
    w.show();
    w.resize(100, 100);   // the window keeps its smallest size
    nucleo().reg_natal = registro_de(kMadrid);
    asigna(nucleo().reg_natal.Lugar, "San Cristobal de las Casas de la Frontera Norte del Valle,ES/Spain");
    w.dibuja_carta(true);
    w.grab().save(QString::fromStdString(std::string(VK_RENDERS_DIR) + "/ventana_minima.png"));
    const QImage im = w.lienzo_carta->imagen().copy();
    const double libre = static_cast<double>(w.Frame1->x()) / im.width();
    EXPECT_GT(pixeles(im, QBColor(14), 0.75, libre), 30);
}

}  // namespace
