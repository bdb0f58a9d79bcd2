/*
 * Copies the chart on display into a separate window and lets its picture be saved as a BMP file.
 * The detach function may first refresh the shared record nucleo().reg_natal and run the callback
 * for the chart of the moment, because the suggested file name is built from that state. It then
 * sizes the window from the main drawing surface, draws the wheel on a private copy of the chart,
 * and adds the caption texts and longitude columns. Surface sizes are in twips and Qt sizes in
 * pixels, 15 twips to a pixel.
 */
#include "render/ui/Tv2.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMenuBar>
#include <QPalette>

#include <string>
#include <vector>

#include "calc/estado.h"
#include "core/ayudas.h"
#include "core/estado.h"
#include "core/personas.h"
#include "core/registro.h"
#include "core/textos.h"
#include "platform/qt/controles.h"
#include "platform/qt/dialogos.h"
#include "platform/qt/lienzo_qt.h"
#include "platform/qt/texto_qt.h"
#include "platform/qt/ventana_lienzo.h"
#include "platform/rutas.h"
#include "render/dibuja.h"
#include "render/estado.h"
#include "render/rueda.h"
#include "render/tabla_posiciones.h"
#include "render/ui/nombre_carta.h"

namespace {

// Hides or shows a control of the main window found by its name (a button or an action).
void visible(QWidget& ventana, const char* nombre, bool si) {
    if (QWidget* w = ventana.findChild<QWidget*>(nombre)) w->setVisible(si);
    if (QAction* a = ventana.findChild<QAction*>(nombre)) a->setVisible(si);
}

// The main window's caption from the character after its first "}" on, split at its
// first two "-": chart kind, harmonic, aspect file.
std::vector<std::string> partes_caption(const std::string& caption) {
    // A caption such as "X}Natal-5-abc-d" gives "Natal", "5" and "abc-d", since further dashes
    // stay in the third part. The vector has three entries from the start, so the caller may index
    // them even when dashes are absent.
    const std::size_t llave = caption.find('}');
    const std::string resto = llave == std::string::npos ? caption : caption.substr(llave + 1);
    std::vector<std::string> p(3);
    const std::size_t g1 = resto.find('-');
    // Without a first dash the second search is skipped: npos + 1 would wrap to 0 and search from
    // the start.
    const std::size_t g2 = g1 == std::string::npos ? g1 : resto.find('-', g1 + 1);
    p[0] = recorta(resto.substr(0, g1));
    if (g1 != std::string::npos) p[1] = recorta(resto.substr(g1 + 1, g2 == std::string::npos ? g2 : g2 - g1 - 1));
    if (g2 != std::string::npos) p[2] = recorta(resto.substr(g2 + 1));
    return p;
}

}  // namespace

Tv2::Tv2(QWidget* owner) : QMainWindow(owner) {
    setObjectName("Tv2");
    // Closing the window deletes it, so a pointer kept by the caller dangles from then on.
    setAttribute(Qt::WA_DeleteOnClose);
    if (owner) setWindowFlag(Qt::Window);

    mn_guardar = menuBar()->addAction(idioma("Datos Natales", "GuardaCarta"));
    mn_guardar->setObjectName("mn_guardar");
    mn_salir = menuBar()->addAction(idioma("Datos Natales", "Salir"));
    mn_salir->setObjectName("mn_salir");

    QWidget* centro = control<QWidget>(this, "centro");
    setCentralWidget(centro);
    Pic = control<VentanaLienzo>(centro, "Pic");
    TxDat = control<QLineEdit>(centro, "TxDat");

    connect(mn_guardar, &QAction::triggered, this, [this] { mn_guardar_Click(); });
    connect(mn_salir, &QAction::triggered, this, [this] { mn_salir_Click(); });
}

bool Tv2::mn_guardar_Click() {
    QDir().mkpath(QString::fromStdString(ruta_programa("BMP")));
    const QString ruta = TxDat->text();
    if (guarda_imagen(Pic->imagen(), QFile::encodeName(ruta).toStdString(), "BMP")) return true;
    mensaje(mensaje_no_escrito(QFile::encodeName(ruta).toStdString()), "", caja::exclamacion);
    return false;
}

void Tv2::mn_salir_Click() { close(); }

Tv2* mn_independizar_Click(QWidget& ventana, const lienzo& tv, const EstadoCalculo& carta, const OpcionesCarta& o,
                           const std::function<void()>& carta_ahora) {
    escribe_prefer("Predic", "nrandom", "1");
    if (!o.modo_meridiana) {
        RegistroNatal r;
        // The local record takes the read, so a failed one leaves reg_natal as it was.
        if (lee_registro(ruta_archivo_natal(nucleo().archivo_natal), ultimo_nombre(), r)) nucleo().reg_natal = r;
    }
    // The point is measured on the main surface but used in a picture 0.75 as wide and 0.9 as
    // high: 1 / 2.55 / 0.75 is about 0.52, so it falls just past the middle of the new picture
    // when inner and outer sizes are close.
    const float x = static_cast<float>(tv.ScaleWidth() / 2.55);
    const float y = static_cast<float>(tv.ScaleHeight() / 2.15);
    const bool es_ahora = dibujo().ahora_marcado;
    // The chart of the moment is made before the window is named: its file name holds the
    // moment's date and time, not the birth data of the person just read.
    if (es_ahora && carta_ahora) carta_ahora();

    Tv2* w = new Tv2(&ventana);
    w->TxDat->setText(QString::fromStdString(ruta_programa("BMP") + "/" +
                                             nombre_en_sistema(nombre_archivo_carta(es_ahora, o)) + ".bmp"));
    w->show();

    // colours and sizes from the main window
    w->resize(static_cast<int>(tv.Width() * 0.75 / 15), static_cast<int>(tv.Height() * 0.95 / 15));
    QPalette paleta = w->palette();
    paleta.setColor(QPalette::Window, color_qt(tv.BackColor()));
    paleta.setColor(QPalette::WindowText, color_qt(tv.ForeColor()));
    w->setPalette(paleta);
    VentanaLienzo& pic = *w->Pic;
    pic.BackColor(tv.BackColor());
    pic.ForeColor(tv.ForeColor());
    // For a surface of 12000 by 9000 twips the window is 600 by 570 pixels and the picture 600 by
    // 540.
    pic.setGeometry(0, 0, static_cast<int>(tv.Width() * 0.75 / 15), static_cast<int>(tv.Height() * 0.9 / 15));
    QWidget* centro = w->centralWidget();
    const int alto_texto = w->TxDat->sizeHint().height();
    // The path box lies along the bottom edge, and raise() keeps it above the picture where the
    // two overlap.
    w->TxDat->setGeometry(0, std::max(0, centro->height() - alto_texto), centro->width(), alto_texto);
    w->TxDat->raise();

    // The window's own chart, computed from the person read; the longitude columns below
    // compute it again on it, the angles last without the chart kind's projection or the
    // harmonic.
    EstadoCalculo c = carta;
    dibuja_carta(c, o, true, x, y, pic);

    visible(ventana, "Command2", false);
    visible(ventana, "Command7", true);

    const std::string caption = de_qstring(ventana.windowTitle());
    const std::size_t llave = caption.find('}');
    w->setWindowTitle(a_qstring(llave == std::string::npos ? caption : caption.substr(llave + 1)));

    // The texts are placed by the outer frame: with W 9000 and H 8640 they stand at x 7826 and y
    // 160, about 376, and 576.
    const double W = w->frameGeometry().width() * 15.0, H = w->frameGeometry().height() * 15.0;
    const std::vector<std::string> partes = partes_caption(caption);
    const float xc = static_cast<float>(W / 1.15);
    escribe(xc, static_cast<float>(H / 54), "Arial", 11, partes[0], true, pic);
    escribe(xc, static_cast<float>(H / 23), "Arial", 11, partes[1], true, pic);
    escribe(xc, static_cast<float>(H / 15), "Arial", 11, partes[2], true, pic);

    const double ancho_interior = centro->width() * 15.0, alto_interior = centro->height() * 15.0;
    float tamano = static_cast<float>(W / 1200);
    float cx = static_cast<float>(ancho_interior / 20), cy = static_cast<float>(alto_interior / 5);
    columna_longitud(c, o, 0, cx, cy, tamano, pic);
    cx = static_cast<float>(ancho_interior / 1.09);
    // Set again so that both columns start a fifth of the way down, whatever the first call leaves
    // in cy.
    cy = static_cast<float>(alto_interior / 5);
    columna_longitud(c, o, 1, cx, cy, tamano, pic);
    return w;
}
