/*
 * Shows a person's zenith chart in its own window and prints it. cartaZenith checks the aspect
 * file, computes the chart, opens and sizes the window, and draws through a scaling canvas; the
 * window keeps the record, the chart and the layout size. Printing redraws from those kept values
 * on a page canvas, without computing again. The background command opens a further window through
 * cartaZenith. The replaceable services decide whose chart is shown and whether a printer is taken
 * to exist.
 */
#include "techniques/ui/FormZenith.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QLayout>
#include <QMenuBar>
#include <QPalette>
#include <QPrinterInfo>
#include <QScreen>

#include <algorithm>

#include "core/ayudas.h"
#include "core/estado.h"
#include "core/textos.h"
#include "platform/archivos.h"
#include "platform/lienzo_escala.h"
#include "platform/qt/controles.h"
#include "platform/qt/dialogos.h"
#include "platform/qt/escritorio.h"
#include "platform/qt/lienzo_qt.h"
#include "platform/qt/servicios.h"
#include "platform/qt/texto_qt.h"
#include "platform/qt/ventana_lienzo.h"
#include "platform/rutas.h"
#include "render/aspectos_natales.h"
#include "techniques/exporta_mapa.h"

namespace {

// The window's outer size as the chart's layout expects it, twips.
constexpr double kAnchoExterior = 16000, kAltoExterior = 10500;

// The hourglass while a chart is computed and drawn.
class Reloj {
public:
    // Qt stacks override cursors, so each one set needs exactly one restore. The destructor gives
    // it on early returns too, and copying is deleted because a copy would restore twice.
    Reloj() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Reloj() { QApplication::restoreOverrideCursor(); }
    Reloj(const Reloj&) = delete;
    Reloj& operator=(const Reloj&) = delete;
};

}  // namespace

// One shared instance, made at the first call; a service set in it holds for later charts and
// prints.
ServiciosZenith& servicios_zenith() {
    static ServiciosZenith s;
    return s;
}

FormZenith::FormZenith(QWidget* owner) : QMainWindow(owner) {
    setObjectName("FormZenith");
    // The window deletes itself when closed, so a pointer returned by cartaZenith must not be used
    // after that.
    setAttribute(Qt::WA_DeleteOnClose);
    if (owner) setWindowFlag(Qt::Window);
    setWindowTitle("Zenith");

    mn_salir = menuBar()->addAction(idioma("Datos Natales", "Salir"));
    mn_salir->setObjectName("mn_salir");
    mn_fondo = menuBar()->addAction(idioma("Pantalla", "Fondobn"));
    mn_fondo->setObjectName("mn_fondo");
    mn_Imprimir = menuBar()->addAction(idioma("Pantalla", "Imprimir"));
    mn_Imprimir->setObjectName("mn_Imprimir");
    // Hidden until cartaZenith decides: the black on white chart shows this command, the dark one
    // shows mn_fondo instead.
    mn_Imprimir->setVisible(false);

    lienzo_zenith = control<VentanaLienzo>(this, "lienzo_zenith", true);
    setCentralWidget(lienzo_zenith);

    connect(mn_salir, &QAction::triggered, this, [this] { mn_salir_Click(); });
    connect(mn_fondo, &QAction::triggered, this, [this] { mn_fondo_Click(); });
    connect(mn_Imprimir, &QAction::triggered, this, [this] { mn_Imprimir_Click(); });
}

void FormZenith::mn_salir_Click() { close(); }

// Flips the flag and opens another window in that mode; this window's picture is not redrawn.
void FormZenith::mn_fondo_Click() {
    fondo_bn = !fondo_bn;
    cartaZenith(fondo_bn);
}

std::string ruta_pdf_zenith(const RegistroNatal& r) {
    return carpeta_programa() + "/" + utf8_de_1252("Zenith_" + nombre_persona_archivo(r)) + ".pdf";
}

bool FormZenith::mn_Imprimir_Click() {
    const ServiciosZenith& s = servicios_zenith();
    // A service that is set answers in place of Qt's default printer. Without a printer the page
    // goes to a PDF.
    const bool sistema = s.hay_impresora ? s.hay_impresora() : !QPrinterInfo::defaultPrinter().isNull();
    const std::string pdf = sistema ? std::string() : ruta_pdf_zenith(registro);
    bool escrito = false;
    {
        // the page reaches its file only when complete: a failure leaves any earlier one
        Reloj reloj;
        LienzoImpresora impresora(pdf);
        impresora.Orientation(2);
        // The chart as this window laid it out, black on white, as large as the page allows.
        const LienzoEscala::Encaje e =
            LienzoEscala::encaja(ancho, alto, impresora.ScaleWidth(), impresora.ScaleHeight());
        LienzoEscala pagina(impresora, ancho, alto, ancho_ext, alto_ext, e.escala, e.x0, e.y0);
        dibuja_zenith(carta, registro, true, pagina);
        impresora.EndDoc();
        // Asked after EndDoc, which ends the page, and kept in a variable because the canvas is
        // gone after this block. The hourglass ends there too, before any message appears.
        escrito = impresora.pdf_escrito();
    }
    if (pdf.empty()) return true;
    if (escrito) {
        // The file is already written, so failing to open it only brings a message saying where it
        // is, and the result is still true.
        if (!abre_con_escritorio(pdf))
            mensaje(texto_idioma_con("Mensajes", "listado_en", de_qstring(QString::fromStdString(pdf))), "",
                    caja::informacion);
        return true;
    }
    mensaje(mensaje_no_escrito(de_qstring(QString::fromStdString(pdf))), "", caja::exclamacion);
    return false;
}

FormZenith* cartaZenith(bool fondo_bn) {
    Reloj reloj;
    const ServiciosZenith& s = servicios_zenith();
    const RegistroNatal r = s.persona ? s.persona() : nucleo().reg_natal;
    // a damaged natal aspect file is refused, naming its line: no chart is made from it
    if (const std::string error = lee_orbes_natales(nucleo().archivo_asp_natal).error; !error.empty()) {
        mensaje(error, "", caja::exclamacion);
        return nullptr;
    }

    auto* w = new FormZenith(ventana_principal());
    w->registro = r;
    w->carta = calcula_zenith(r, nucleo().archivo_asp_natal);
    w->dibujado_bn = fondo_bn;
    w->mn_Imprimir->setVisible(fondo_bn);
    w->mn_fondo->setVisible(!fondo_bn);
    // Shown before measuring, since the frame's size is known only once the window system has
    // given it one.
    w->show();

    // The outer size the layout is made for, within the screen the window opens on.
    const QRect marco = w->frameGeometry(), interior = w->geometry();
    int ancho = pixeles(kAnchoExterior), alto = pixeles(kAltoExterior);
    if (const QScreen* pantalla = w->screen()) {
        const QRect libre = pantalla->availableGeometry();
        ancho = std::min(ancho, libre.width());
        alto = std::min(alto, libre.height());
        // resize takes the size inside the frame, so the frame's share is taken off: 1000 outside
        // with 16 of frame leaves 984.
        w->resize(ancho - (marco.width() - interior.width()), alto - (marco.height() - interior.height()));
        const QRect f = w->frameGeometry();
        // a window's position is that of its frame
        w->move(std::clamp(f.left(), libre.left(), std::max(libre.left(), libre.right() + 1 - f.width())),
                std::clamp(f.top(), libre.top(), std::max(libre.top(), libre.bottom() + 1 - f.height())));
    } else {
        w->resize(ancho, alto);
    }
    // Applies the new size to the canvas now; its measurements are read below, before the event
    // loop could do it.
    if (QLayout* l = w->layout()) l->activate();

    const Color fondo = fondo_bn ? rgb(255, 255, 255) : rgb(0, 8, 16);
    QPalette paleta = w->palette();
    paleta.setColor(QPalette::Window, color_qt(fondo));
    w->setPalette(paleta);

    // The layout is made for the full outer size; on a smaller screen the same picture is
    // drawn smaller.
    VentanaLienzo& l = *w->lienzo_zenith;
    w->ancho_ext = kAnchoExterior;
    w->alto_ext = kAltoExterior;
    // The layout's drawing area is the full outer size less the canvas's own border: a difference
    // of 240 gives 16000 - 240 = 15760.
    w->ancho = kAnchoExterior - (l.Width() - l.ScaleWidth());
    w->alto = kAltoExterior - (l.Height() - l.ScaleHeight());
    l.BackColor(fondo);
    l.Cls();
    const LienzoEscala::Encaje e = LienzoEscala::encaja(w->ancho, w->alto, l.ScaleWidth(), l.ScaleHeight());
    // The scale is capped at 1: a fit of 0.8 shrinks the picture, one of 1.3 leaves it at its own
    // size.
    LienzoEscala superficie(l, w->ancho, w->alto, w->ancho_ext, w->alto_ext, std::min(1.0, e.escala),
                            std::max(0.0, e.x0), 0);
    dibuja_zenith(w->carta, r, fondo_bn, superficie);
    l.Refresh();
    return w;
}
