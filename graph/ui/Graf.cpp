/*
 * Shows score graphs in a window with a menu, a zoom mode and a time scroll bar, and leaves the
 * drawing itself to free functions that call back into the window for its caption, cursor and bar.
 * The path must be in nucleo().ruta_grafico before construction, because the constructor splits it
 * into datos.lista_rutas. Afterwards resizes, scale steps, zoom changes and bar moves meet in
 * resiza, which does nothing while datos.graf_cargado is false; activation sets that flag and
 * deactivation clears it. Menu items either run a method here or find a handler, by object name,
 * in a table shared by the graph windows. The same static record holds the shared window's
 * pointer, which unloading releases.
 */
#include "graph/ui/Graf.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>

#include <algorithm>

#include "core/ayudas.h"
#include "core/estado.h"
#include "core/modo_llamada.h"
#include "core/nombres.h"
#include "core/numeros.h"
#include "core/textos.h"
#include "graph/curva.h"
#include "graph/tablas.h"
#include "platform/qt/ajuste.h"
#include "platform/qt/controles.h"
#include "platform/qt/dialogos.h"
#include "platform/qt/lienzo_qt.h"
#include "platform/qt/texto_qt.h"
#include "platform/qt/ventana_lienzo.h"
#include "wave/aspectos_onda.h"
#include "wave/estado.h"

namespace {

// What every graph window shares: the command handlers, the shared window and the
// main window's hook.
struct EstadoGrafUi {
    // The keys are the object names of the menu actions plus the procedure names passed to
    // ejecuta, so renaming an action breaks its link to its handler.
    std::map<std::string, Graf::Orden> ordenes;
    // Not owned: the window deletes itself on closing, and Form_Unload resets this pointer.
    Graf* compartido = nullptr;
    std::function<void(bool)> habilita_cargar_multiple_tv;
    Cascada cascada;   // every graph window opens down and right of the last one open
};

EstadoGrafUi& grafui() {
    static EstadoGrafUi e;
    return e;
}

bool porcentaje_marcado() { return Val(lee_prefer("Predic", "porcentaje")) == 1; }

// The window's background: the grid's light yellow, the black labels and the blue month
// names all read on it.
constexpr Color kFondoGrafico = rgb(236, 236, 236);

}  // namespace

std::map<std::string, Graf::Orden>& Graf::ordenes() { return grafui().ordenes; }

std::function<void(bool)>& habilita_cargar_multiple_tv() { return grafui().habilita_cargar_multiple_tv; }

bool Graf::ejecuta(const std::string& nombre) {
    const auto& t = ordenes();
    const auto it = t.find(nombre);
    // A name can be present with an empty function, and calling one would throw
    // std::bad_function_call, so both cases return false.
    if (it == t.end() || !it->second) return false;
    it->second(*this);
    return true;
}

QAction* Graf::accion(const char* nombre, const std::string& caption) {
    // a caption "-" makes a separator line
    QAction* a = caption == "-" ? Mn_Archivo->addSeparator() : Mn_Archivo->addAction(a_qstring(caption));
    a->setObjectName(nombre);
    return a;
}

Graf::Graf(QWidget* owner) : QMainWindow(owner) {
    setObjectName("Graf");
    setAttribute(Qt::WA_DeleteOnClose);
    // Keeps a resize that arrives during construction from drawing before the bar, menu and
    // colours exist; the last line of the constructor lifts it.
    datos.graf_cargado = false;
    // until the first drawing names the graph, the window says what it is; titulo() keeps
    // the design caption the drawing looks for
    setWindowTitle(idioma("Datos Natales", "Periodo"));

    // size from the screen; the first window opens at its top-left corner, the next ones
    // cascade from there as they are shown
    if (const QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect r = s->geometry();
        // On a 1920 by 1080 screen this gives 1669 by 635, with the fractions cut.
        resize(static_cast<int>(r.width() / 1.15), static_cast<int>(r.height() / 1.7));
        move(s->availableGeometry().topLeft());
    }

    lienzo_graf = control<VentanaLienzo>(this, "lienzo_graf", true);
    lienzo_graf->BackColor(kFondoGrafico);
    setCentralWidget(lienzo_graf);
    // The filter follows the surface's own size, which differs from the window's by what the menu
    // bar takes.
    lienzo_graf->installEventFilter(this);
    connect(lienzo_graf, &VentanaLienzo::raton_pulsado, this, [this](double x, double y, Qt::MouseButton b) {
        // The buttons become the bit values 1, 2 and 4, and others become 0; popup_grafico tests
        // for 2.
        const int boton = b == Qt::LeftButton ? 1 : b == Qt::RightButton ? 2 : b == Qt::MiddleButton ? 4 : 0;
        Form_MouseDown(boton, static_cast<int>(QApplication::keyboardModifiers()), x, y);
    });

    Hs_Tiempo = new QScrollBar(Qt::Horizontal, lienzo_graf);
    Hs_Tiempo->setObjectName("Hs_Tiempo");
    Hs_Tiempo->setRange(0, 0);
    Hs_Tiempo->hide();
    connect(Hs_Tiempo, &QScrollBar::valueChanged, this, [this] {
        // Drawing may move the bar itself. Without this test the change would call resiza and
        // start another drawing inside the first.
        if (!dibujando_) Hs_Tiempo_Change();
    });

    // The same menu serves the menu bar and the right-click popup, so enabling or ticking an
    // action shows in both.
    Mn_Archivo = menuBar()->addMenu(idioma("Datos Natales", "Archivo"));
    Mn_Archivo->setObjectName("Mn_Archivo");
    Mn_Menu = accion("Mn_Menu", texto_idioma("Pantalla", "Menu_grafico"));
    Mn0000 = accion("Mn0000", "-");
    Mn_Mas = accion("Mn_Mas", texto_idioma("Pantalla", "escamas"));
    Mn_Menos = accion("Mn_Menos", texto_idioma("Pantalla", "escamenos"));
    Mn_zoom = accion("Mn_zoom", "Zoom");
    mn_0 = accion("mn_0", "-");
    Mn_Pon_comentario = accion("Mn_Pon_comentario", texto_idioma("Pantalla", "poncoment"));
    Mn_Ver_comentario = accion("Mn_Ver_comentario", texto_idioma("Pantalla", "vercoment"));
    Mn00 = accion("Mn00", "-");
    Mn_Mezclar_grafico = accion("Mn_Mezclar_grafico", texto_idioma("Pantalla", "mezclar"));
    Mn_deshacer = accion("Mn_deshacer", texto_idioma("Pantalla", "deshaz"));
    Mn_Guardar_multiple = accion("Mn_Guardar_multiple", texto_idioma("Pantalla", "guardar_mul"));
    Mn_Cargar_multiple = accion("Mn_Cargar_multiple", texto_idioma("Pantalla", "cargar_mul"));
    Mn_porcentaje = accion("Mn_porcentaje", texto_idioma("Pantalla", "porcentaje"));
    Mn000 = accion("Mn000", "-");
    Mn_Info = accion("Mn_Info", texto_idioma("Pantalla", "info"));
    Mn_describe_archivo = accion("Mn_describe_archivo", texto_idioma("Pantalla", "describe_arch"));
    Mn_Datos_Grafico = accion("Mn_Datos_Grafico", texto_idioma("Grafico", "Datos"));
    mn_Imprimir = accion("mn_Imprimir", texto_idioma("Pantalla", "Imprimir"));

    // The two ticked commands set their tick themselves: undo the automatic toggle first.
    Mn_zoom->setCheckable(true);
    Mn_porcentaje->setCheckable(true);
    Mn_porcentaje->setChecked(porcentaje_marcado());
    // Qt has already flipped the tick when this runs. From unticked, marcado arrives true, the
    // tick is put back to false, and Mn_zoom_Click reads that as zoom being off and turns it on.
    connect(Mn_zoom, &QAction::triggered, this, [this](bool marcado) {
        Mn_zoom->setChecked(!marcado);
        Mn_zoom_Click();
    });
    connect(Mn_porcentaje, &QAction::triggered, this, [this](bool marcado) {
        Mn_porcentaje->setChecked(!marcado);
        Mn_porcentaje_Click();
    });
    connect(Mn_Mas, &QAction::triggered, this, &Graf::Mn_Mas_Click);
    connect(Mn_Menos, &QAction::triggered, this, &Graf::Mn_Menos_Click);
    connect(Mn_Cargar_multiple, &QAction::triggered, this, &Graf::Mn_Cargar_multiple_Click);
    // These actions share one lambda, which captures the action and uses its object name as the
    // key; an action added here needs a handler registered under that same name.
    for (QAction* a : {Mn_Pon_comentario, Mn_Ver_comentario, Mn_Mezclar_grafico, Mn_deshacer, Mn_Guardar_multiple,
                       Mn_Info, Mn_describe_archivo, Mn_Datos_Grafico, mn_Imprimir}) {
        connect(a, &QAction::triggered, this, [this, a] { ejecuta(a->objectName().toStdString()); });
    }

    datos.lista_rutas = parte(nucleo().ruta_grafico);
    lienzo_graf->texto_transparente();
    // Slots and preference keys both run from 1 to 5, so colorp1 goes to colores_pos[1], and slot
    // 0 is not filled here.
    for (size_t i = 1; i <= 5; ++i) {
        datos.colores_pos[i] = color_numero(lee_prefer("Ondas", "colorp" + std::to_string(i)));
        datos.colores_neg[i] = color_numero(lee_prefer("Ondas", "colorn" + std::to_string(i)));
    }
    // the time axis names the months; a window opened before the main window loaded
    // the name tables loads them itself
    if (nucleo().nombres_meses[1].empty()) carga_tablas_nombres();
    datos.graf_cargado = true;
}

// Covers a window deleted without being closed. The child actions still exist at this point,
// because QObject deletes children after this body.
Graf::~Graf() { Form_Unload(); }

// ---- drawing ----

void Graf::archivo_grafico(bool zoom, const std::string& ruta, lienzo& l, int numero, Color color_pos,
                           Color color_neg) {
    // The former value is restored, not simply false, so a drawing started from within another
    // leaves the flag set until the outer one ends.
    const bool antes = dibujando_;
    dibujando_ = true;
    ::archivo_grafico(datos, *this, zoom, ruta, l, numero, color_pos, color_neg);
    dibujando_ = antes;
}

void Graf::dibuja_graficos(bool zoom, lienzo& l) {
    const bool antes = dibujando_;
    dibujando_ = true;
    ::dibuja_graficos(datos, *this, zoom, l);
    dibujando_ = antes;
}

void Graf::resiza(bool zoom) {
    if (!datos.graf_cargado) return;
    dibuja_graficos(zoom, *lienzo_graf);
    Mn_Pon_comentario->setEnabled(true);
    // With no path the handler is asked to load a list. The comment item is disabled after the
    // handler returns, overriding what a redraw inside it may have set.
    if (nucleo().ruta_grafico.empty()) {
        ejecuta("Cargar_Gmultiple");
        Mn_Pon_comentario->setEnabled(false);
    }
}

void Graf::cambia_escala(int direccion) {
    if (datos.lista_rutas.size() < 2) return;
    // In "[1],a,b" element 0 is the list marker, so the scale that changes is that of a, the first
    // graph.
    const std::string ruta = recorta(datos.lista_rutas[1]);
    if (ruta.empty()) return;
    const std::optional<std::string> nueva = reescribe_escala(ruta, direccion);
    if (!nueva) return;   // the file could not be rewritten: it stays as it was
    const float e = static_cast<float>(Val(*nueva));
    datos.escala_grafico = e;
    resiza(datos.zoom_activo);
    // The redraw works on datos itself, so the value is set again to keep the new step whatever
    // the drawing left there.
    datos.escala_grafico = e;
}

// ---- events ----

bool Graf::event(QEvent* e) {
    // Qt also sends Show when a minimised window is restored; the flag keeps that from moving a
    // window the user has placed.
    if (e->type() == QEvent::Show && !colocada_) {
        colocada_ = true;
        grafui().cascada.coloca(*this);
    }
    if (e->type() == QEvent::WindowActivate) Form_Activate();
    if (e->type() == QEvent::WindowDeactivate) Form_Deactivate();
    return QMainWindow::event(e);
}

bool Graf::eventFilter(QObject* o, QEvent* e) {
    if (o == lienzo_graf && e->type() == QEvent::Resize) Form_Resize();
    return QMainWindow::eventFilter(o, e);
}

void Graf::closeEvent(QCloseEvent* e) {
    Form_Unload();
    e->accept();
}

void Graf::Form_Activate() { datos.graf_cargado = true; }

void Graf::Form_Deactivate() {
    datos.comentario_grafico.clear();
    datos.graf_cargado = false;   // resizes wait until the window is active again
    quita_modo();
}

void Graf::Form_MouseDown(int boton, int, double x, double y) {
    datos.media_pos = 0;
    datos.media_neg = 0;
    // Mouse positions arrive in twips while mapToGlobal needs pixels: x = 3000 becomes 200.
    raton_ = QPoint(static_cast<int>(x / 15), static_cast<int>(y / 15));
    popup_grafico(boton);
}

void Graf::popup_grafico(int boton) {
    if (boton != 2) return;
    // The setting lives in the preferences, which another graph window may have changed, so the
    // tick is read afresh before the menu opens.
    Mn_porcentaje->setChecked(porcentaje_marcado());
    Mn_Archivo->popup(lienzo_graf->mapToGlobal(raton_));
}

void Graf::Form_Resize() {
    datos.media_pos = 0;
    datos.media_neg = 0;
    if (datos.graf_cargado) resiza(datos.zoom_activo);
}

void Graf::Form_Unload() {
    if (descargado_) return;   // a window closed twice unloads once
    descargado_ = true;
    datos.lista_rutas.clear();
    EstadoGrafUi& u = grafui();
    // Releasing the pointer at closing, not at deletion, matters because Qt may delete the window
    // later; graf_compartido then creates a new one instead of returning this one.
    if (u.compartido == this) u.compartido = nullptr;
    quita_modo();
    if (u.habilita_cargar_multiple_tv) u.habilita_cargar_multiple_tv(true);
    Mn_Cargar_multiple->setEnabled(true);
}

void Graf::Hs_Tiempo_Change() {
    lienzo_graf->Refresh();
    resiza(true);
}

// ---- menu commands ----

void Graf::Mn_Mas_Click() { cambia_escala(2); }

// The number is a direction along the scale list, not an amount; Mn_Mas_Click passes 2 to go the
// opposite way.
void Graf::Mn_Menos_Click() { cambia_escala(1); }

void Graf::Mn_zoom_Click() {
    if (datos.graf_cargado) {
        // Tick, bar and zoom_activo change together, and none of them changes while the window is
        // inactive; resiza below returns at once in that case.
        if (Mn_zoom->isChecked()) {
            Mn_zoom->setChecked(false);
            Hs_Tiempo->hide();
            datos.zoom_activo = false;
        } else {
            Mn_zoom->setChecked(true);
            Hs_Tiempo->show();
            datos.zoom_activo = true;
        }
    }
    lienzo_graf->Refresh();
    resiza(datos.zoom_activo);
}

void Graf::Mn_porcentaje_Click() {
    if (!datos.graf_cargado) return;
    // A stored value other than exactly "1" turns into "1", and "1" turns into "0".
    escribe_prefer("Predic", "porcentaje", lee_prefer("Predic", "porcentaje") != "1" ? "1" : "0");
    resiza(datos.zoom_activo);
}

void Graf::Mn_Cargar_multiple_Click() { ejecuta("Cargar_Gmultiple"); }

// ---- what the drawing asks of the window ----

void Graf::puntero_ocupado(bool ocupado) {
    if (ocupado)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void Graf::habilita_zoom(bool si) { Mn_zoom->setEnabled(si); }

void Graf::habilita_mezclar(bool si) { Mn_Mezclar_grafico->setEnabled(si); }

// isHidden reads the bar's own state; isVisible would be false for a shown bar whenever the window
// itself is not on screen.
bool Graf::barra_visible() const { return !Hs_Tiempo->isHidden(); }

int Graf::barra_maximo() const { return Hs_Tiempo->maximum(); }

void Graf::barra_maximo(int m) {
    // Lowering the maximum can pull the value down, for example from 80 to a new limit of 50, and
    // the signal would ask for another redraw.
    const QSignalBlocker b(Hs_Tiempo);
    Hs_Tiempo->setMaximum(m);
}

int Graf::barra_valor() const { return Hs_Tiempo->value(); }

void Graf::barra_cambios(int registros) {
    Hs_Tiempo->setSingleStep(registros);
    Hs_Tiempo->setPageStep(registros);
}

void Graf::coloca_barra() {
    // Sizes and place in twips of the whole window, as the drawing measures it; the bar
    // is then kept inside the drawing surface so it can always be reached.
    const int ancho = std::max(1, lienzo_graf->width() * 9 / 10);
    const int alto = Hs_Tiempo->sizeHint().height();
    const double W = lienzo_graf->Width(), H = lienzo_graf->Height();
    const double left = W - 1.05 * ancho * 15.0, top = H - 2.859 * alto * 15.0;
    // This is the distance from the outer corner of the window frame to the surface: the surface's
    // place in the window plus the frame's thickness. Subtracting it turns window positions into
    // surface positions.
    const QPoint origen = lienzo_graf->mapTo(this, QPoint(0, 0)) + (geometry().topLeft() - frameGeometry().topLeft());
    int x = static_cast<int>(left / 15) - origen.x();
    int y = static_cast<int>(top / 15) - origen.y();
    // The inner max keeps the upper limit from falling below 0, since std::clamp is undefined when
    // its limits cross; a surface narrower than the bar puts it at 0.
    x = std::clamp(x, 0, std::max(0, lienzo_graf->width() - ancho));
    y = std::clamp(y, 0, std::max(0, lienzo_graf->height() - alto));
    Hs_Tiempo->setGeometry(x, y, ancho, alto);
}

void Graf::titulo(const std::string& t) {
    // The text is kept as given because the drawing reads it back through titulo(); until the
    // first drawing it differs from the caption on screen.
    titulo_ = t;
    setWindowTitle(a_qstring(t));
}

void Graf::carga_comentario() { ejecuta("carga_comentario"); }

void Graf::rechaza(const std::string& mensaje) {
    // The latest refusal is recorded even when no box follows. Only the previous text is compared,
    // so the sequence A, A, B, A opens three boxes.
    rechazo = mensaje;
    if (mensaje == rechazo_visto_) return;
    // Marked before the box opens, so a redraw while it is on screen does not open a second one
    // for the same text.
    rechazo_visto_ = mensaje;
    ::mensaje(mensaje, "", caja::critico);
}

// ---- opening ----

Graf* abre_graf(const std::string& ruta, QWidget* owner) {
    nucleo().ruta_grafico = ruta;
    // The window deletes itself when closed, so the returned pointer is valid only until then.
    Graf* g = new Graf(owner);
    g->show();
    g->raise();
    return g;
}

void abre_lista_graficos() {
    EstadoNucleo& n = nucleo();
    // The empty path is what makes the window ask: its first resize reaches resiza, which then
    // runs Cargar_Gmultiple.
    n.ruta_grafico.clear();
    // A shared window the graph writer loaded and never showed has read an older path:
    // the list is asked by a window that loads now.
    if (Graf* viejo = graf_compartido_si_existe(); viejo && !viejo->isVisible()) {
        // Closing runs Form_Unload, which empties the shared slot, so graf_compartido below builds
        // a window that reads the cleared path. The repeated deletion request is harmless, as Qt
        // deletes the object once.
        viejo->close();
        viejo->deleteLater();
    }
    Graf& g = graf_compartido();
    g.show();
    g.raise();
    // modo::cancelado in the path field marks a cancelled question, and the window then has
    // nothing to show.
    if (n.ruta_grafico == modo::cancelado) g.close();
}

Graf& graf_compartido() {
    EstadoGrafUi& u = grafui();
    if (!u.compartido) u.compartido = new Graf();
    return *u.compartido;
}

Graf* graf_compartido_si_existe() { return grafui().compartido; }

void conecta_grafico_onda() {
    onda().abre_grafico = [](const std::string& ruta, long color_pos, long color_neg) {
        // The shared window is looked up at each call and not captured, so a window closed in
        // between is replaced. It is drawn into but not shown here.
        Graf& g = graf_compartido();
        // The mask keeps the low 24 bits of each long: -1 becomes 16777215.
        g.archivo_grafico(false, ruta, *g.lienzo_graf, 0, static_cast<Color>(color_pos) & 0xFFFFFF,
                          static_cast<Color>(color_neg) & 0xFFFFFF);
    };
}
