// Start-up: the splash, the three-second wait, the main window, the donation reminder.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>

#include "core/estado.h"
#include "core/textos.h"
#include "core/ui/FormDonar.h"
#include "mainwin/arranque.h"
#include "mainwin/frmSplash.h"
#include "mainwin/tv.h"
#include "platform/perfil.h"
#include "platform/qt/escritorio.h"
#include "platform/qt/ventana_lienzo.h"
#include "render/estado.h"
#include "tests/common/carpeta_prueba.h"
#include "tests/common/aplicacion_qt.h"

namespace {

QApplication& aplicacion() { return aplicacion_qt(); }

// processEvents alone does not run a deleteLater requested at the same loop level, so the deferred
// deletions are sent explicitly. Call it before checking that a window is gone.
void borra_pendientes() {
    aplicacion().processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class Arranque : public ConCarpeta {
protected:
    // The drawing state, the start-up options and the opener are shared by the whole process, so
    // each test begins by setting them afresh. The wait drops to 0.2 seconds.
    void SetUp() override {
        ConCarpeta::SetUp();
        aplicacion();
        dibujo() = EstadoDibujo{};
        opciones_arranque() = OpcionesArranque{};
        opciones_arranque().segundos_espera = 0.2;
        // Stands in for showing a dialog modally: it notes the object name and closes the dialog
        // at once, so Main does not block waiting for a user.
        opciones_arranque().muestra_modal = [this](QDialog& d) {
            modales.push_back(d.objectName().toStdString());
            d.close();
            return 0;
        };
        // Addresses are recorded instead of being opened on the desktop.
        fija_abridor([this](const std::string& d) {
            abiertas.push_back(d);
            return true;
        });
    }
    void TearDown() override {
        // The main window is deleted, not just closed, so that the next test starts without one.
        // The opener and the options are reset afterwards because their lambdas hold this fixture.
        delete ventana_tv_si_existe();
        for (QWidget* w : QApplication::topLevelWidgets()) w->close();
        borra_pendientes();
        fija_abridor({});
        opciones_arranque() = OpcionesArranque{};
        ConCarpeta::TearDown();
    }
    std::vector<std::string> modales;
    std::vector<std::string> abiertas;
};

// Sends a move and then a press at the same pixel, directly and synchronously. The move is needed
// because the donation window acts on the last position the mouse moved to, not on the press.
void pulsa(QWidget* w, QPointF pixel) {
    QMouseEvent mover(QEvent::MouseMove, pixel, w->mapToGlobal(pixel), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &mover);
    QMouseEvent pulsar(QEvent::MouseButtonPress, pixel, w->mapToGlobal(pixel), Qt::LeftButton,
                       Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &pulsar);
}

// Gives the first visible splash, or null; one that is closed but not yet deleted does not count.
frmSplash* splash_abierto() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* s = qobject_cast<frmSplash*>(w); s && s->isVisible()) return s;
    return nullptr;
}

TEST_F(Arranque, MainMuestraLaVentanaPrincipalYCierraElSplash) {
    // A wrong language file is set first, so the check after Main shows that Main itself replaces
    // it.
    nucleo().archivo_idioma = "otro.ini";
    QElapsedTimer reloj;
    reloj.start();
    Main();
    EXPECT_GE(reloj.elapsed(), 200);
    EXPECT_EQ(nucleo().archivo_idioma, "velkac_en.ini");
    ASSERT_NE(ventana_tv_si_existe(), nullptr);
    EXPECT_TRUE(ventana_tv().isVisible());
    EXPECT_TRUE(ventana_tv().windowTitle().startsWith("Velkaris  {"));   // the main window's caption
    borra_pendientes();
    EXPECT_EQ(splash_abierto(), nullptr);
    EXPECT_TRUE(modales.empty());   // the shipped prefer.ini asks for no reminder
}

TEST_F(Arranque, RecordatorioDeDonacionSoloConDonarUno) {
    // The value is read as a number and rounded: " 1.2" counts as 1 and shows the reminder, while
    // "2" does not. A null valor removes the key, which stands for a preference file without it.
    struct Caso { const char* valor; bool muestra; };
    // a number beyond the 16-bit whole numbers asks for no reminder and stops nothing
    const Caso casos[] = {{"1", true},      {" 1.2", true},     {"0", false},      {"2", false},
                          {"99999", false}, {"-1e300", false}, {nullptr, false}};
    for (const auto& c : casos) {
        if (c.valor)
            escribe_prefer("Uso", "donar", c.valor);
        else
            perfil_borra_clave("Uso", "donar", ruta_prefer());
        modales.clear();
        Main();
        EXPECT_EQ(modales.size(), c.muestra ? 1u : 0u) << (c.valor ? c.valor : "absent");
        if (c.muestra && !modales.empty()) {
            EXPECT_EQ(modales[0], "FormDonar");
        }
        EXPECT_TRUE(ventana_tv().isVisible());   // the reminder comes after the main window
        // The main window stays open from one case to the next, so Main also runs with it already
        // there; only the other windows are closed.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != &ventana_tv()) w->close();
        borra_pendientes();
    }
}

TEST_F(Arranque, UnClicEnElSplashLoCierraAntesDeTiempo) {
    // The splash goes at the click, well before the wait ends (the margin is wide: a
    // loaded machine may run the click late, but never seconds late).
    opciones_arranque().segundos_espera = 3.0;
    QElapsedTimer reloj;
    reloj.start();
    // Stays at -1 if the splash is not destroyed during Main, which the first check below catches.
    qint64 cerrado = -1;
    // Main returns only after the wait, so the click is scheduled beforehand and fires from the
    // event loop that runs inside Main.
    QTimer::singleShot(100, [&] {
        frmSplash* s = splash_abierto();
        // A failed assertion here leaves only the lambda; Main goes on and cerrado keeps its -1.
        ASSERT_NE(s, nullptr);
        QObject::connect(s, &QObject::destroyed, [&] { cerrado = reloj.elapsed(); });
        pulsa(s->Picture1, QPointF(30, 30));
    });
    Main();
    EXPECT_GE(cerrado, 0);
    EXPECT_LT(cerrado, 2500);
    // The click removes the splash but does not shorten the wait: Main still takes the full three
    // seconds.
    EXPECT_GE(reloj.elapsed(), 3000);
    EXPECT_TRUE(ventana_tv().isVisible());
}

TEST_F(Arranque, UnaTeclaCierraElSplash) {
    // The splash deletes itself on closing, and the QPointer turns null when that happens. The key
    // is tried twice, once sent to the picture and once to the window itself, as either may hold
    // the focus.
    QPointer<frmSplash> s = new frmSplash();
    s->show();
    QKeyEvent tecla(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
    QApplication::sendEvent(s->Picture1, &tecla);
    borra_pendientes();
    EXPECT_TRUE(s.isNull());
    QPointer<frmSplash> otro = new frmSplash();
    otro->show();
    QApplication::sendEvent(otro.data(), &tecla);
    borra_pendientes();
    EXPECT_TRUE(otro.isNull());
}

TEST_F(Arranque, ElSplashEscribeLaVersionEnBlanco) {
    QPointer<frmSplash> s = new frmSplash();
    const std::string version = version_programa();
    // The version is three parts joined by two dots, with no blanks.
    EXPECT_EQ(version.find(' '), std::string::npos);
    EXPECT_EQ(std::count(version.begin(), version.end(), '.'), 2);
    EXPECT_EQ(s->Picture1->ForeColor(), QBColor(15));
    // The version at (2580, 2190) twips: white ink right of and below pixel (172, 146).
    const QImage& im = s->Picture1->imagen();
    // Twips divide by 15: 2580 gives 172 and 2190 gives 146. Pixels with a grey above 200 count as
    // ink in a box 58 wide and 20 high; a threshold of 10 leaves room for differences between
    // fonts.
    int blancos = 0;
    for (int y = 146; y < 166; ++y)
        for (int x = 172; x < 230; ++x) blancos += qGray(im.pixel(x, y)) > 200;
    EXPECT_GT(blancos, 10);
    // The band just above must hold no bright pixel, so text drawn too high fails even if part of
    // it reaches the box.
    int arriba = 0;
    for (int y = 130; y < 145; ++y)
        for (int x = 172; x < 230; ++x) arriba += qGray(im.pixel(x, y)) > 200;
    EXPECT_EQ(arriba, 0);
    s->close();
    borra_pendientes();
}

TEST_F(Arranque, AreasDeLaVentanaDeDonacion) {
    // Positions are in twips and the limits are exclusive. The left area opens the page and closes
    // the window: x 1155 is outside and 1156 inside, while y 7450 and 8350 are both outside. The
    // right area only closes: x 5730 is outside, 8879 inside and 8880 outside.
    struct Caso { double x, y; bool abre, cierra; };
    const Caso casos[] = {
        {3000, 7900, true, true},     {1155, 7900, false, false}, {1156, 7900, true, true},
        {3000, 7450, false, false},   {3000, 8350, false, false}, {4890, 7900, false, false},
        {5000, 7900, false, false},   {6000, 8000, false, true},  {5730, 8000, false, false},
        {8879, 8349, false, true},    {8880, 8000, false, false}, {3000, 7000, false, false},
    };
    for (const auto& c : casos) {
        abiertas.clear();
        // Each case needs a new window, because a click in either area destroys it; a window that
        // survives is closed at the end of the round.
        QPointer<FormDonar> f = new FormDonar();
        f->show();
        f->Form_MouseMove(c.x, c.y);
        f->Form_Click();
        borra_pendientes();
        EXPECT_EQ(abiertas.size(), c.abre ? 1u : 0u) << c.x << "," << c.y;
        EXPECT_EQ(f.isNull(), c.cierra) << c.x << "," << c.y;
        if (f) f->close();
        borra_pendientes();
    }
}

TEST_F(Arranque, ElClicActuaDondeSeMovioElRaton) {
    // The address comes from the preferences, so a value set here shows that the click opens the
    // configured page.
    escribe_prefer("Uso", "donar_pagina", "https://example.org/dona");
    QPointer<FormDonar> f = new FormDonar();
    f->show();
    pulsa(f->Picture1, QPointF(200, 520));   // 3000, 7800 twips: the donate area
    borra_pendientes();
    ASSERT_EQ(abiertas.size(), 1u);
    EXPECT_EQ(abiertas[0], "https://example.org/dona");
    EXPECT_TRUE(f.isNull());
    // A click without a move over the window acts on no position: nothing happens.
    QPointer<FormDonar> g = new FormDonar();
    g->show();
    g->Form_Click();
    borra_pendientes();
    EXPECT_FALSE(g.isNull());
    // The count is still the one from the first window's click.
    EXPECT_EQ(abiertas.size(), 1u);
}

}  // namespace
