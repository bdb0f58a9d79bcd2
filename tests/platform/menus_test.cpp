// Menu bars on the colours their window is given: captions readable on a dark window and on
// a light one, as a person sees them drawn.
#include "platform/qt/menus.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QMenuBar>

#include "tests/common/aplicacion_qt.h"

namespace {

// Pixels of the menu's caption on the bar far enough from the bar's background to read.
int pixeles_legibles(QMenuBar& barra, QAction* menu) {
    const QImage im = barra.grab(barra.actionGeometry(menu)).toImage();
    const int fondo = qGray(barra.palette().color(QPalette::Window).rgb());
    int n = 0;
    for (int y = 0; y < im.height(); ++y)
        for (int x = 0; x < im.width(); ++x)
            if (std::abs(qGray(im.pixel(x, y)) - fondo) > 110) ++n;
    return n;
}

TEST(MenusLegibles, SobreLosColoresDeSuVentana) {
    aplicacion_qt();
    menus_legibles_siempre();
    QMainWindow w;
    QAction* salir = w.menuBar()->addAction("E&xit");
    w.menuBar()->addAction("&Black on white");
    w.menuBar()->addAction("&Print")->setEnabled(false);
    w.resize(400, 200);
    w.show();
    QMenuBar& barra = *w.menuBar();
    const QColor texto_sistema = barra.palette().color(QPalette::ButtonText);

    struct Caso {
        QColor fondo, texto;
    };
    const Caso casos[] = {
        {QColor(0, 8, 16), Qt::white},        // the zenith chart's dark blue
        {QColor(255, 255, 255), Qt::black},   // its black-on-white version
        {QColor(0, 0, 170), Qt::white},       // a chart colour a user chose
        {QColor(255, 255, 85), Qt::black},
    };
    for (const Caso& c : casos) {
        QPalette p = w.palette();
        p.setColor(QPalette::Window, c.fondo);
        w.setPalette(p);
        QApplication::processEvents();
        EXPECT_EQ(barra.palette().color(QPalette::Window), c.fondo);
        EXPECT_EQ(barra.palette().color(QPalette::Active, QPalette::ButtonText), c.texto) << c.fondo.name().toStdString();
        EXPECT_GT(pixeles_legibles(barra, salir), 40) << c.fondo.name().toStdString();
        // a greyed caption lies between the two
        const int gris = qGray(barra.palette().color(QPalette::Disabled, QPalette::ButtonText).rgb());
        EXPECT_GT(gris, std::min(qGray(c.fondo.rgb()), qGray(c.texto.rgb())));
        EXPECT_LT(gris, std::max(qGray(c.fondo.rgb()), qGray(c.texto.rgb())));
    }

    // a bar that reads well already keeps the desktop's colours
    QMainWindow corriente;
    corriente.menuBar()->addAction("E&xit");
    corriente.show();
    EXPECT_EQ(corriente.menuBar()->palette().color(QPalette::ButtonText), texto_sistema);
}

}  // namespace
