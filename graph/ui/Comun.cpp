/*
 * Drives a general result window that other code sizes, fills and shows, together with the
 * aspect-colour editor that lives inside it. One static record holds the current shared window and
 * the replaceable services for help, colour choice and modal display. Activation is the central
 * moment: it settles the help button from the window's own word or the global mode word, and
 * refills the colour list if the editor frame is showing. A click on the list takes the angle out
 * of the item's text, looks up its language entry and paints the swatch; choosing a new colour
 * follows the same path and then stores the result. Callers must therefore set the words and show
 * the frame before the window is activated.
 */
#include "graph/ui/Comun.h"

#include <QCloseEvent>
#include <QColorDialog>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>

#include <string>
#include <utility>
#include <vector>

#include "core/ayudas.h"
#include "core/estado.h"
#include "core/modo_llamada.h"
#include "core/numeros.h"
#include "core/textos.h"
#include "platform/qt/controles.h"
#include "platform/qt/dialogos.h"
#include "platform/qt/lienzo_qt.h"
#include "platform/qt/texto_qt.h"
#include "platform/qt/ventana_lienzo.h"
#include "render/aspectos_natales.h"

namespace {

struct EstadoComunUi {
    Comun* compartido = nullptr;
    ServiciosComun servicios;
};

// The record is a local static, so it is built at the first call and does not depend on the
// initialisation order of other files.
EstadoComunUi& comunui() {
    static EstadoComunUi e;
    return e;
}

struct PaginaAyuda {
    const char* modo;
    const char* pagina;
};
constexpr PaginaAyuda kPaginas[] = {
    {"pareja", "\\English\\Help-Compatibility_explanation.htm"},
    {"amigos", "\\English\\Help-Friendship_explanation.htm"},
    {"natal", "\\English\\Help-Natal_BG_explanation.htm"},
    {"trans", "\\English\\Help-Transit_BG_explanation.htm"},
    {"mund", "\\English\\Help-Mundane_BG_explanation.htm"},
    {"leyenda", "\\English\\Help-Graph_legend.htm"},
};

// The highest "lista" key read for the angles.
constexpr int kUltimaLista = 100;

// The key (the angle) of the aspect selected in the list; nothing when none is.
std::optional<std::string> clave_elegida(const QListWidget& lista) {
    const QListWidgetItem* item = lista.currentItem();
    if (!item) return std::nullopt;
    // Fields count from zero here: an item reading "Trine,120" yields "120", the key that the
    // colour lookups use.
    return recorta(campo_n(de_qstring(item->text()), 1));
}

// The colour of an aspect's language entry: its third field when that is a 24-bit colour,
// else black.
Color color_de_entrada(const std::string& clave) {
    const std::vector<std::string> entrada = parte(entrada_aspecto(clave));
    const double valor = entrada.size() >= 3 ? Val(entrada[2]) : 0;
    // The range test comes before the conversion, so a negative or oversized number never reaches
    // the cast; 16777216, one past the limit, gives black.
    return valor >= 0 && valor <= 16777215 ? static_cast<Color>(CLng(valor)) : 0;
}

void pinta_muestra(QLabel* l, Color c) {
    QPalette p = l->palette();
    p.setColor(QPalette::Window, color_qt(c & 0xFFFFFF));
    l->setPalette(p);
}

}  // namespace

ServiciosComun& servicios_comun() { return comunui().servicios; }

std::string pagina_ayuda_comun(const std::string& modo) {
    // The comparison is case-sensitive: "Natal" matches no row and falls through to the empty
    // string, which ComAyuda_Click treats as having no page.
    for (const PaginaAyuda& p : kPaginas)
        if (modo == p.modo) return p.pagina;
    return {};
}

Comun::Comun(QWidget* owner) : VentanaResultado(owner) {
    setObjectName("Comun");
    // Closing destroys the object, so a pointer or reference to this window must not outlive its
    // closing.
    setAttribute(Qt::WA_DeleteOnClose);
    setSizeGripEnabled(false);

    // The surface fills the window; the controls stand on it.
    lienzo_comun = control<VentanaLienzo>(this, "lienzo_comun", true);
    lienzo_comun->setGeometry(rect());

    Pic = control<VentanaLienzo>(this, "Pic");
    Pic->hide();

    Image1 = control<QLabel>(this, "Image1");
    Image1->hide();

    for (std::size_t i = 0; i < LabParche.size(); ++i) {
        LabParche[i] = control<QLabel>(this, ("LabParche_" + std::to_string(i)).c_str());
        LabParche[i]->hide();
    }
    for (std::size_t i = 0; i < LabPach.size(); ++i) {
        LabPach[i] = control<QLabel>(this, ("LabPach_" + std::to_string(i)).c_str());
        LabPach[i]->hide();
    }

    Frm_color_asp = control<QGroupBox>(this, "Frm_color_asp");
    // The numbers are x, y, width and height. The frame ends at 120 + 4700 = 4820 across and 60 +
    // 2550 = 2610 down, inside the 5050 by 3135 that abre_colores_aspecto sets.
    Frm_color_asp->setGeometry(en_pixeles(120, 60, 4700, 2550));
    ListAspectos = control<QListWidget>(Frm_color_asp, "ListAspectos");
    ListAspectos->setGeometry(en_pixeles(120, 240, 2500, 2160));
    LabColor = control<QLabel>(Frm_color_asp, "LabColor");
    // Without this the label would not paint its Window palette colour, and pinta_muestra would
    // change nothing on screen.
    LabColor->setAutoFillBackground(true);
    LabColor->setFrameShape(QFrame::Box);
    LabColor->setGeometry(en_pixeles(2760, 240, 1800, 600));
    ComNuevo = control<QPushButton>(Frm_color_asp, "ComNuevo");
    ComNuevo->setGeometry(en_pixeles(2760, 1020, 1800, 495));
    ComAceptar = control<QPushButton>(Frm_color_asp, "ComAceptar");
    ComAceptar->setGeometry(en_pixeles(2760, 1800, 1800, 495));
    // The explicit hide matters: Form_Activate asks isVisibleTo, which reports true for a child
    // that was not hidden itself, even inside a hidden window.
    Frm_color_asp->hide();

    ComAyuda = nuevo_boton(this, "ComAyuda");
    ComAyuda->setText(idioma("Pantalla", "ayuda"));
    ComAyuda->setGeometry(en_pixeles(0, 0, 1215, 405));

    connect(ComAyuda, &QPushButton::clicked, this, [this] { ComAyuda_Click(); });
    connect(ListAspectos, &QListWidget::itemClicked, this, [this] { ListAspectos_Click(); });
    connect(ComNuevo, &QPushButton::clicked, this, [this] { ComNuevo_Click(); });
    connect(ComAceptar, &QPushButton::clicked, this, [this] { ComAceptar_Click(); });
}

Comun::~Comun() {
    // Separate windows are destroyed through here too, so the shared pointer is dropped only when
    // it points at this one.
    if (comunui().compartido == this) comunui().compartido = nullptr;
}

lienzo& Comun::superficie() { return *lienzo_comun; }

// Fifteen twips make one pixel and fractions are cut: 5050 by 3135 becomes 336 by 209. The surface
// is resized here as well because Qt holds back the resize event of a hidden window until it is
// shown, while callers may draw before that.
void Comun::tamano(double ancho, double alto) {
    resize(static_cast<int>(ancho / 15), static_cast<int>(alto / 15));
    lienzo_comun->setGeometry(rect());
}

void Comun::posicion(double izquierda, double arriba) {
    move(static_cast<int>(izquierda / 15), static_cast<int>(arriba / 15));
}

void Comun::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    lienzo_comun->setGeometry(rect());
}

bool Comun::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) Form_Activate();
    return QDialog::event(e);
}

void Comun::closeEvent(QCloseEvent* e) {
    termina();
    QDialog::closeEvent(e);
}

void Comun::termina() {
    if (terminado_) return;
    terminado_ = true;
    Image1->hide();
    for (QLabel* l : LabParche) l->hide();
}

void Comun::palabra_ayuda(const std::string& palabra) {
    // An empty word does not hide the button here; the next activation decides from the global
    // mode word.
    palabra_ = palabra;
    ComAyuda->setEnabled(true);
    if (!palabra_.empty()) ComAyuda->show();
}

void Comun::Form_Activate() {
    // This is a reference, so the clear() below empties the program-wide word and not a copy.
    std::string& modo = nucleo().modo_llamada;
    if (!palabra_.empty()) {
        ComAyuda->show();
    } else if (modo == modo::ver_dibujo) {
        ComAyuda->hide();
        modo.clear();
    } else {
        ComAyuda->show();
    }
    if (Frm_color_asp->isVisibleTo(this)) rellena_colores();
}

void Comun::ComAyuda_Click() {
    // one help page per showing
    ComAyuda->setEnabled(false);
    std::string& modo = nucleo().modo_llamada;
    const std::string pagina = pagina_ayuda_comun(palabra_.empty() ? modo : palabra_);
    if (!pagina.empty() && servicios_comun().presenta_ayuda) {
        // The service takes both sizes by non-const reference, so they have to be variables;
        // whatever it writes back is not used.
        int ancho = 11135, alto = 3510;
        servicios_comun().presenta_ayuda(pagina, ancho, alto);
    }
    modo.clear();
}

void Comun::rellena_colores() {
    setWindowTitle(idioma("Nombres", "ColorAsp"));
    Frm_color_asp->setTitle(QString());
    ComNuevo->setText(idioma("Nombres", "CambiarColor"));
    ComAceptar->setText(idioma("Pantalla", "Aceptar"));

    std::string angulos;
    // Pieces are joined without a separator, so each must bring its own comma: "0,60," followed by
    // "90,120" gives "0,60,90,120". The first empty key ends the reading, and later ones are
    // ignored.
    for (int n = 0; n <= kUltimaLista; ++n) {
        const std::string t = texto_idioma("Aspectos", "lista" + std::to_string(n));
        if (t.empty()) break;
        angulos += t;
    }
    // Every activation fills the list again: it starts empty so nothing is listed twice.
    ListAspectos->clear();
    if (angulos.empty()) return;
    const std::vector<std::string> elementos = parte(angulos);
    for (std::size_t k = 0; k < elementos.size(); ++k) {
        const std::string entrada = entrada_aspecto(Str(Val(elementos[k])));
        // the item is the entry up to its second comma: name and angle
        const std::size_t c1 = entrada.find(',');
        // For "Trine,120,255" the commas are at 5 and 9, so the item becomes "Trine,120". A
        // missing first comma carries npos into c2, and the entry is skipped.
        const std::size_t c2 = c1 == std::string::npos ? c1 : entrada.find(',', c1 + 1);
        if (c2 == std::string::npos) continue;   // no usable entry for this angle
        // Passing the list as parent both appends the item and makes the list its owner, so
        // clear() deletes it.
        QListWidgetItem* item = new QListWidgetItem(a_qstring(entrada.substr(0, c2)), ListAspectos);
        // This is the position among the angles, not the row: if the second angle is skipped, row
        // 1 holds 2.
        item->setData(Qt::UserRole, static_cast<int>(k));
    }
}

void Comun::ListAspectos_Click() {
    if (const std::optional<std::string> clave = clave_elegida(*ListAspectos))
        pinta_muestra(LabColor, color_de_entrada(*clave));
}

void Comun::ComNuevo_Click() {
    // Nothing is selected: there is no aspect to give the colour to.
    const std::optional<std::string> clave = clave_elegida(*ListAspectos);
    if (!clave) return;
    const Color inicial = color_de_entrada(*clave);

    std::optional<Color> elegido;
    if (servicios_comun().elige_color) {
        elegido = servicios_comun().elige_color(inicial);
    } else {
        const QColor c = QColorDialog::getColor(color_qt(inicial), this);
        // Qt's dialog returns an invalid colour on cancel, which leaves elegido empty just as a
        // cancelled service does.
        if (c.isValid()) elegido = rgb(c.red(), c.green(), c.blue());
    }
    if (!elegido) {
        mensaje(texto_idioma("Mensajes", "No_Hay_Archivo"), "Error", caja::exclamacion);
        return;
    }
    pinta_muestra(LabColor, *elegido);
    guarda_color_aspecto(*clave, *elegido);
}

void Comun::ComAceptar_Click() {
    Frm_color_asp->hide();
    close();
}

Comun& comun_compartido() {
    EstadoComunUi& u = comunui();
    if (!u.compartido) u.compartido = new Comun();
    return *u.compartido;
}

Comun* comun_compartido_si_existe() { return comunui().compartido; }

void abre_colores_aspecto(QWidget* owner) {
    Comun& c = comun_compartido();
    // Passing the flags keeps it a separate window; setParent with the owner alone would reset
    // them and embed it as a child.
    if (owner && c.parentWidget() != owner) c.setParent(owner, c.windowFlags() | Qt::Dialog);
    c.palabra_ayuda({});   // the editor has no help page
    c.tamano(5050, 3135);
    // The frame is shown before the window so that the first activation finds it visible and fills
    // the list.
    c.Frm_color_asp->show();
    nucleo().modo_llamada = std::string(modo::ver_dibujo);
    c.setModal(true);
    // c must not be touched after this: exec() deletes a dialog marked WA_DeleteOnClose when it
    // returns.
    if (servicios_comun().muestra_modal)
        servicios_comun().muestra_modal(c);
    else
        c.exec();
}
