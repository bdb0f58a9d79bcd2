/*
 * Builds a modal dialog with ten colour swatches and three file boxes, placed at fixed positions
 * worked out in twips and turned into pixels. The swatches and boxes carry no signal connections:
 * the dialog filters their events, and eventFilter turns a mouse release into color_Click or
 * Text_Click. Each of these runs the shared common dialog, writes the answer to the preferences
 * and then shows it or shows it first and writes it, so nothing waits for the closing buttons.
 */
#include "graph/ui/MezclaGraf.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QScreen>

#include <string>

#include "core/numeros.h"
#include "core/textos.h"
#include "graph/curva.h"
#include "platform/qt/controles.h"
#include "platform/qt/dialogo_comun.h"
#include "platform/qt/dialogos.h"
#include "platform/qt/lienzo_qt.h"
#include "platform/qt/servicios.h"
#include "platform/qt/texto_qt.h"

namespace {

// The design places, twips.
constexpr double kMuestraX[2] = {600, 1800};   // the + and - columns
// A step of 420 with a height of 300 leaves 120 twips between swatches; the fifth runs from 2100
// to 2400, above the buttons at 2700.
constexpr double kMuestraY = 420, kMuestraPaso = 420, kMuestraAncho = 900, kMuestraAlto = 300;
constexpr double kTextoX = 3000, kTextoAncho = 3300, kTextoAlto = 315;
constexpr double kAncho = 6600, kAlto = 3300;

// Reading and writing both build their key here, so the two stay in step: true and 3 give
// "colorp3".
std::string clave_color(bool positivo, int k) { return (positivo ? "colorp" : "colorn") + std::to_string(k); }

}  // namespace

// The mask drops the bits above the three colour bytes. Without the auto-fill a label would leave
// its Window colour unpainted and the swatch would not show it.
void pinta_muestra(QLabel* l, long color) {
    QPalette p = l->palette();
    p.setColor(QPalette::Window, color_qt(static_cast<Color>(color) & 0xFFFFFF));
    l->setPalette(p);
    l->setAutoFillBackground(true);
}

MezclaGraf::MezclaGraf(QWidget* owner) : QDialog(owner) {
    setObjectName("MezclaGraf");
    setModal(true);
    // close() then only hides the window, so the object and its controls stay valid for whoever
    // holds it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFixedSize(pixeles(kAncho), pixeles(kAlto));
    // the menu text without its access-key mark
    const std::string caption = texto_idioma("grafico", "mezclar");
    // Drops the first character, whatever it is; the test for an empty text is needed because
    // substr(1) would throw on it.
    setWindowTitle(a_qstring(caption.empty() ? caption : caption.substr(1)));

    LabMas = control<QLabel>(this, "Labp");
    LabMas->setText("+");
    LabMas->setAlignment(Qt::AlignCenter);
    LabMas->setGeometry(en_pixeles(kMuestraX[0], 120, kMuestraAncho, 240));
    LabMenos = control<QLabel>(this, "Labn");
    LabMenos->setText("-");
    LabMenos->setAlignment(Qt::AlignCenter);
    LabMenos->setGeometry(en_pixeles(kMuestraX[1], 120, kMuestraAncho, 240));
    // Indexes run from 1 to match the control names and preference keys, so element 0 stays null.
    // Swatch 3 stands at 420 + 2 * 420 = 1260 twips.
    for (int k = 1; k <= 5; ++k) {
        for (const bool positivo : {true, false}) {
            const std::string nombre = std::string(positivo ? "Labp" : "Labn") + std::to_string(k);
            QLabel* l = control<QLabel>(this, nombre.c_str());
            l->setFrameShape(QFrame::Box);
            l->setGeometry(en_pixeles(kMuestraX[positivo ? 0 : 1], kMuestraY + (k - 1) * kMuestraPaso, kMuestraAncho,
                                      kMuestraAlto));
            l->setCursor(Qt::PointingHandCursor);
            l->installEventFilter(this);
            pinta_muestra(l, static_cast<long>(color_numero(lee_prefer("ondas", clave_color(positivo, k)))));
            (positivo ? Labp : Labn)[static_cast<size_t>(k)] = l;
        }
    }
    for (int k = 1; k <= 3; ++k) {
        QLineEdit* t = control<QLineEdit>(this, ("Text" + std::to_string(k)).c_str());
        t->setReadOnly(true);
        // Steps of 630 twips put the three boxes at 420, 1050 and 1680.
        t->setGeometry(en_pixeles(kTextoX, kMuestraY + (k - 1) * kMuestraPaso * 1.5, kTextoAncho, kTextoAlto));
        t->installEventFilter(this);
        Text[static_cast<size_t>(k)] = t;
    }
    ComAceptar = nuevo_boton(this, "ComAceptar");
    ComAceptar->setText(idioma("Pantalla", "Aceptar"));
    ComCancelar = nuevo_boton(this, "ComCancelar");
    ComCancelar->setText(idioma("datos Natales", "Cancelar"));
    ComAyuda = nuevo_boton(this, "ComAyuda");
    ComAyuda->setText(idioma("Pantalla", "ayuda"));
    const double y = kAlto - 600;
    ComAceptar->setGeometry(en_pixeles(kTextoX, y, 1000, 400));
    ComCancelar->setGeometry(en_pixeles(kTextoX + 1150, y, 1000, 400));
    ComAyuda->setGeometry(en_pixeles(kTextoX + 2300, y, 1000, 400));
    // a caption wider than its button keeps the button wide enough to show it
    for (QPushButton* b : {ComAceptar, ComCancelar, ComAyuda})
        b->resize(std::max(b->width(), b->sizeHint().width()), b->height());
    connect(ComAceptar, &QPushButton::clicked, this, [this] { close(); });
    connect(ComCancelar, &QPushButton::clicked, this, [this] { close(); });
    connect(ComAyuda, &QPushButton::clicked, this, [this] { ComAyuda_Click(); });

    // centred on the screen
    if (const QScreen* s = QGuiApplication::primaryScreen()) {
        // The available area leaves out taskbars and may not begin at 0, hence the added r.x() and
        // r.y().
        const QRect r = s->availableGeometry();
        move(r.x() + (r.width() - width()) / 2, r.y() + (r.height() - height()) / 2);
    }
}

// Finds the control by comparing pointers, then passes the event on to the base class, so the
// label or box still handles the release itself.
bool MezclaGraf::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::MouseButtonRelease) {
        for (int k = 1; k <= 5; ++k) {
            if (o == Labp[static_cast<size_t>(k)]) color_Click(true, k);
            if (o == Labn[static_cast<size_t>(k)]) color_Click(false, k);
        }
        for (int k = 1; k <= 3; ++k)
            if (o == Text[static_cast<size_t>(k)]) Text_Click(k);
    }
    return QDialog::eventFilter(o, e);
}

// The dialog object is shared, so CancelError is put back on both ways out. While it is set, a
// cancel arrives as DialogoCancelado, which is how it is told from a chosen colour.
void MezclaGraf::color_Click(bool positivo, int k) {
    DialogoComun& d = dialogo_comun();
    const bool cancel_error = d.CancelError;
    d.CancelError = true;
    // The dialog opens on the stored colour, read again at each click.
    d.Color = static_cast<long>(color_numero(lee_prefer("ondas", clave_color(positivo, k))));
    try {
        d.ShowColor();
    } catch (const DialogoCancelado&) {
        d.CancelError = cancel_error;
        return;   // the curve keeps its colour
    }
    d.CancelError = cancel_error;
    // Stored as a decimal number: pure red, 255 in the low byte, becomes the text for 255. The
    // swatch is painted from that same text, so it shows what was stored.
    const std::string texto = Str(static_cast<double>(d.Color & 0xFFFFFF));
    escribe_prefer("Ondas", clave_color(positivo, k), texto);
    pinta_muestra((positivo ? Labp : Labn)[static_cast<size_t>(k)], static_cast<long>(Val(texto)));
}

void MezclaGraf::Text_Click(int k) {
    DialogoComun& d = dialogo_comun();
    const TituloDialogo titulo(d, texto_idioma("Pantalla", "titulo_grafico"));
    d.Flags = 4;
    // The pattern goes in as the name, so getting it back unchanged means that no file was picked.
    d.FileName = "*.tgr";
    d.Filter = "*.tgr";
    bool elegido = false;
    try {
        d.ShowOpen();
        elegido = !d.FileName.empty() && d.FileName != "*.tgr";
    } catch (const DialogoCancelado&) {
    }
    // A cancel, an empty name and the bare pattern all end here, with the box and its stored key
    // left as they were.
    if (!elegido) {
        mensaje(texto_idioma("Mensajes", "No_Hay_Archivo"), "", caja::ok | caja::critico);
        return;
    }
    Text[static_cast<size_t>(k)]->setText(a_qstring(d.FileName));
    escribe_prefer("Ondas", "file" + std::to_string(k), d.FileName);
}

void MezclaGraf::ComAyuda_Click() { presenta_ayuda("\\english\\Help-Pref_Colors_MG.htm", 11135, 3510); }
