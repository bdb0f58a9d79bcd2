/*
 * Shows a frameless start window and paints its picture. The constructor builds the canvas and
 * ends in Form_Load, which sets the language file, creates the main window through ventana_tv()
 * and only then paints, the version last so that it lies over the picture. A click or a key closes
 * the window, which also deletes it.
 */
#include "mainwin/frmSplash.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

#include <cmath>

#include "core/estado.h"
#include "mainwin/tv.h"
#include "platform/qt/controles.h"
#include "platform/qt/ventana_lienzo.h"
#include "render/dibuja.h"

#ifndef VK_VERSION
#define VK_VERSION "0.0.0"
#endif

std::string version_programa() { return VK_VERSION; }

frmSplash::frmSplash() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint) {
    setObjectName("frmSplash");
    setAttribute(Qt::WA_DeleteOnClose);
    Picture1 = control<VentanaLienzo>(this, "Picture1");
    Picture1->setGeometry(0, 0, 480, 300);
    setFixedSize(480, 300);
    connect(Picture1, &VentanaLienzo::raton_pulsado, this, [this] { close(); });
    connect(Picture1, &VentanaLienzo::tecla_pulsada, this, [this] { close(); });
    Form_Load();
}

void frmSplash::Form_Load() {
    nucleo().archivo_idioma = "velkac_en.ini";
    if (const QScreen* pantalla = QGuiApplication::primaryScreen()) {
        const QRect r = pantalla->geometry();
        // The size was fixed before Form_Load, so on a 1920 by 1080 screen the offsets are 720 and
        // 390; r.x() and r.y() count when the screen does not begin at 0, 0.
        move(r.x() + (r.width() - width()) / 2, r.y() + (r.height() - height()) / 2);
    }
    Picture1->ForeColor(QBColor(15));
    // The main window is created and loaded here, before the splash shows.
    ventana_tv().pon_caption_tv();
    dibuja_inicio(*Picture1);
    escribe(2580, 2190, "Arial", 10, version_programa(), false, *Picture1);
}

void frmSplash::keyPressEvent(QKeyEvent*) { close(); }

void dibuja_inicio(lienzo& l) {
    // A night sky: a dark blue field, faint stars, the zodiac ring on the right with the
    // twelve sign glyphs, and the program's name on the left.
    const Color antes = l.ForeColor();
    l.BackColor(rgb(12, 18, 48));
    l.Cls();
    // The fixed seed gives the same stars at each drawing, and the remainders below keep them
    // inside 7200 by 4500 twips.
    unsigned semilla = 7;
    for (int i = 0; i < 90; ++i) {
        semilla = semilla * 1103515245u + 12345u;
        const double x = (semilla >> 8) % 7200, y = (semilla >> 4) % 4500;
        const int brillo = 90 + static_cast<int>(semilla % 120);
        l.Line(x, y, x + 15, y + 15, rgb(brillo, brillo, brillo + 30), Caja::llena);
    }
    const double cx = 5250, cy = 2250, r0 = 1750, r1 = 1300;
    l.DrawWidth(2);
    l.Circle(cx, cy, r0, rgb(200, 170, 90));
    l.DrawWidth(1);
    l.Circle(cx, cy, r1, rgb(200, 170, 90));
    l.Circle(cx, cy, 450, rgb(120, 110, 160));
    for (int s = 0; s < 12; ++s) {
        // Sine goes to x and cosine to y, so s = 0 draws a spoke from (5250, 3550) to (5250,
        // 4000); its glyph stands 15 degrees further on, midway between the rings at radius 1525.
        const double a = s * 30 * M_PI / 180;
        l.Line(cx + r1 * std::sin(a), cy + r1 * std::cos(a), cx + r0 * std::sin(a),
               cy + r0 * std::cos(a), rgb(200, 170, 90));
        const double m = a + 15 * M_PI / 180, rm = (r0 + r1) / 2;
        l.ForeColor(rgb(235, 215, 150));
        escribe_glifo_signo(static_cast<float>(cx + rm * std::sin(m)),
                            static_cast<float>(cy + rm * std::cos(m)), 14,
                            static_cast<int16_t>(s + 1), l);
    }
    l.ForeColor(rgb(255, 255, 255));
    l.FontBold(true);
    escribe(450, 1250, "DejaVu Serif", 30, "Velkaris", false, l);
    l.FontBold(false);
    l.ForeColor(antes);
}
