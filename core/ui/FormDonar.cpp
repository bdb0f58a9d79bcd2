/*
 * Draws the donation picture once, when the window is built, and turns clicks on it into actions.
 * The buttons are only painted: each mouse move stores a position, and a click passes the last one
 * to zona_donar to learn which area was hit. The drawing and the hit test hold the same
 * coordinates separately, so they must change together.
 */
#include "core/ui/FormDonar.h"

#include "core/textos.h"
#include "platform/qt/texto_qt.h"
#include "platform/qt/escritorio.h"
#include "platform/qt/lienzo_qt.h"
#include "platform/qt/controles.h"
#include "platform/qt/ventana_lienzo.h"
#include "render/dibuja.h"

ZonaDonar zona_donar(double x, double y) {
    // Both areas share this height band, and the bounds themselves are outside: (3000, 8000) is
    // donar, while (1155, 8000) and the gap at (5000, 8000) are ninguna.
    if (y <= 7450 || y >= 8350) return ZonaDonar::ninguna;
    if (x > 1155 && x < 4890) return ZonaDonar::donar;
    if (x > 5730 && x < 8880) return ZonaDonar::cerrar;
    return ZonaDonar::ninguna;
}

std::string pagina_donar() { return lee_prefer("Uso", "donar_pagina"); }

namespace {

// The picture: a title, a few lines of text, and the two areas drawn as buttons.
void dibuja_donacion(lienzo& l) {
    l.BackColor(rgb(250, 246, 232));
    l.Cls();
    l.ForeColor(rgb(12, 18, 48));
    l.FontBold(true);
    escribe(600, 500, "Arial", 18, texto_idioma("Pantalla", "donar_titulo"), false, l);
    l.FontBold(false);
    float y = 1500;
    // Rows lie at y = 1500, 2000 and so on to 4000; an empty text draws nothing but still uses up
    // its row.
    for (int i = 1; i <= 6; ++i, y += 500) {
        const std::string linea = texto_idioma("Pantalla", "donar_texto" + std::to_string(i));
        if (!linea.empty()) escribe(600, y, "Arial", 11, linea, false, l);
    }
    struct Boton { double x1, x2; Color fondo; const char* clave; };
    const Boton botones[] = {{1155, 4890, rgb(40, 120, 60), "donar_boton"},
                             {5730, 8880, rgb(120, 120, 130), "donar_cerrar"}};
    for (const Boton& b : botones) {
        l.Line(b.x1, 7450, b.x2, 8350, b.fondo, Caja::llena);
        l.ForeColor(rgb(255, 255, 255));
        l.FontBold(true);
        // The caption goes to the middle of the box: x = (1155 + 4890) / 2 = 3022.5 for the first,
        // and 7900 is halfway between 7450 and 8350.
        escribe(static_cast<float>((b.x1 + b.x2) / 2), 7900, "Arial", 12,
                texto_idioma("Pantalla", b.clave), true, l);
        l.FontBold(false);
    }
}

}  // namespace

FormDonar::FormDonar(QWidget* owner) : QDialog(owner) {
    setObjectName("FormDonar");
    // close() also deletes the window, so it must be created with new and not used after closing.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(idioma("Pantalla", "donar_titulo"));
    Picture1 = control<VentanaLienzo>(this, "Picture1");
    // Without tracking, Qt reports moves only while a button is held, and Form_Click would act on
    // an old position.
    Picture1->setMouseTracking(true);
    Picture1->setGeometry(0, 0, 608, 580);   // 9120 x 8700 twips
    setFixedSize(608, 580);
    dibuja_donacion(*Picture1);
    connect(Picture1, &VentanaLienzo::raton_movido, this,
            [this](double x, double y) { Form_MouseMove(x, y); });
    connect(Picture1, &VentanaLienzo::raton_pulsado, this, [this] { Form_Click(); });
}

void FormDonar::Form_MouseMove(double x, double y) {
    x_ = x;
    y_ = y;
}

void FormDonar::Form_Click() {
    switch (zona_donar(x_, y_)) {
    case ZonaDonar::donar:
        abre_con_escritorio(pagina_donar());
        close();
        break;
    case ZonaDonar::cerrar:
        close();
        break;
    case ZonaDonar::ninguna:
        break;
    }
}
