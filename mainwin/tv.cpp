// The main window's life: creation, load, activation, resize and close, the exit command,
// the button bar and the command table.
#include "mainwin/tv.h"

#include <QAction>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>

#include <cmath>

#include "calc/estado.h"
#include "core/ayudas.h"
#include "core/estado.h"
#include "core/textos.h"
#include "graph/ui/Graf.h"
#include "mainwin/conexiones.h"
#include "mainwin/iconos.h"
#include "platform/qt/controles.h"
#include "platform/qt/dialogos.h"
#include "platform/qt/fuentes.h"
#include "platform/qt/texto_qt.h"
#include "platform/qt/ventana_lienzo.h"
#include "render/estado.h"

namespace {

tv*& instancia() {
    static tv* t = nullptr;
    return t;
}

// Pixels to twips (15 twips a pixel).
double tw(int puntos) { return puntos * 15.0; }

// Design sizes of the bar, twips.
constexpr int kAnchoFrame = 600, kAltoFrame = 8265, kArribaFrame = -105;
constexpr int kAnchoBoton = 450, kAltoBoton = 420;
constexpr int kAltoCommand8 = 1575, kArribaCommand8 = 135;
constexpr int kArribaCommand5 = 7680;

// The smallest outer size the window keeps, twips.
constexpr double kAnchoMinimo = 9000, kAltoMinimo = 8375;

// A burst of resize events (a user dragging the frame) redraws the chart once, this long
// after the last of them, ms.
constexpr int kEsperaRedibujo = 60;

QPushButton* boton(QWidget* padre, const char* nombre, int alto_twips) {
    auto* b = control<QPushButton>(padre, nombre);
    b->setFocusPolicy(Qt::NoFocus);
    b->resize(pixeles(kAnchoBoton), pixeles(alto_twips));
    b->setIcon(icono_boton(nombre, b->size()));
    b->setIconSize(b->size() - QSize(6, 6));
    return b;
}

}  // namespace

OpcionesTv& opciones_tv() {
    static OpcionesTv o;
    return o;
}

tv& ventana_tv() {
    if (!instancia()) new tv();   // the constructor makes itself the program's window
    return *instancia();
}

tv* ventana_tv_si_existe() { return instancia(); }

std::map<std::string, tv::Orden>& tv::ordenes() {
    static std::map<std::string, Orden> tabla;
    return tabla;
}

bool tv::ejecuta(const std::string& nombre) {
    const auto& tabla = ordenes();
    if (auto i = tabla.find(nombre); i != tabla.end() && i->second) {
        i->second(*this);
        return true;
    }
    if (auto i = propias_.find(nombre); i != propias_.end()) {
        i->second();
        return true;
    }
    return false;
}

// ---------------------------------------------------------------- the window's definition

tv::tv() {
    if (!instancia()) instancia() = this;
    setObjectName("tv");
    setAttribute(Qt::WA_DeleteOnClose, false);
    crea_lienzo();
    crea_botones();
    crea_menus();
    conecta_espejos();
    registra_propias();

    temporizador_tamano_.setSingleShot(true);
    temporizador_tamano_.setInterval(kEsperaRedibujo);
    connect(&temporizador_tamano_, &QTimer::timeout, this, [this] { redibuja_por_tamano(); });

    // The graph window switches the load-list command; the other parts reach the window
    // through the program's services, and their commands join the command table.
    habilita_cargar_multiple_tv() = [this](bool si) { Mn_Cargar_multiple->setEnabled(si); };
    conecta_servicios();
    conecta_ordenes(*this);

    Form_Load();
}

tv::~tv() {
    temporizador_tamano_.stop();
    if (dibujo().lienzo_tv == lienzo_carta) dibujo().lienzo_tv = nullptr;
    if (instancia() == this) {
        instancia() = nullptr;
        habilita_cargar_multiple_tv() = nullptr;
    }
}

void tv::crea_lienzo() {
    // The chart is drawn into a picture the canvas keeps, so it survives covering and
    // uncovering without a repaint handler of the window's.
    lienzo_carta = control<VentanaLienzo>(this, "lienzo_tv", true);
    setCentralWidget(lienzo_carta);
    dibujo().lienzo_tv = lienzo_carta;

    LabDefColor = control<QLabel>(lienzo_carta, "LabDefColor");
    LabDefColor->setWordWrap(true);
    LabDefColor->setAutoFillBackground(true);
    LabDefColor->setFrameShape(QFrame::Box);
    LabDefColor->setTextFormat(Qt::PlainText);
    // The label stands beside the mouse; it must not take the chart's mouse events.
    LabDefColor->setAttribute(Qt::WA_TransparentForMouseEvents);
    LabDefColor->hide();

    // The mouse over the chart names what lies under it; a click colours it in colour mode.
    lienzo_carta->setMouseTracking(true);
    connect(lienzo_carta, &VentanaLienzo::raton_movido, this, [this](double x, double y) { Form_MouseMove(x, y); });
    connect(lienzo_carta, &VentanaLienzo::raton_pulsado, this,
            [this](double x, double y, Qt::MouseButton) { Form_MouseDown(x, y); });
}

void tv::crea_botones() {
    Frame1 = control<QFrame>(lienzo_carta, "Frame1");
    Frame1->setFrameShape(QFrame::StyledPanel);
    Frame1->setAutoFillBackground(true);
    Frame1->setGeometry(0, pixeles(kArribaFrame), pixeles(kAnchoFrame), pixeles(kAltoFrame));
    // the strip the bar covers at the canvas's right edge (see coloca_botones): the drawing
    // keeps its columns and element block out of it
    dibujo().franja_tv = kAnchoFrame - 10;

    Command8 = boton(lienzo_carta, "Command8", kAltoCommand8);
    Command8->move(0, pixeles(kArribaCommand8));
    Command9 = boton(lienzo_carta, "Command9", kAltoBoton);
    Command4 = boton(lienzo_carta, "Command4", kAltoBoton);
    Command1 = boton(lienzo_carta, "Command1", kAltoBoton);
    Command3 = boton(lienzo_carta, "Command3", kAltoBoton);
    Command2 = boton(lienzo_carta, "Command2", kAltoBoton);
    Command7 = boton(lienzo_carta, "Command7", kAltoBoton);
    for (int i = 0; i < 5; ++i) {
        const std::string nombre = "Command_barra_" + std::to_string(i);
        Command_barra[i] = boton(lienzo_carta, nombre.c_str(), kAltoBoton);
    }
    Command10 = boton(lienzo_carta, "Command10", kAltoBoton);
    Command6 = boton(lienzo_carta, "Command6", kAltoBoton);
    Command5 = boton(lienzo_carta, "Command5", kAltoBoton);
    Command5->move(0, pixeles(kArribaCommand5));
    // Command2 and Command7 share a slot; the natal chart is the first shown, so the
    // button for the chart of the moment stands there.
    Command2->hide();

    for (QPushButton* b : lienzo_carta->findChildren<QPushButton*>()) {
        connect(b, &QPushButton::clicked, this, [this, n = b->objectName().toStdString()] { ejecuta(n); });
    }
}

// The check marks that the drawing reads are mirrored into its state whoever sets them.
void tv::conecta_espejos() {
    for (int codigo = 1; codigo <= 22; ++codigo) {
        connect(item_sistema(codigo), &QAction::toggled, this, [this] {
            int16_t marcado = 0;
            for (int c = 1; c <= 22 && !marcado; ++c)
                if (item_sistema(c)->isChecked()) marcado = static_cast<int16_t>(c);
            dibujo().sistema_marcado = marcado;
            opciones.meridianas_cero = Mn_Meridianas_cero->isChecked();
        });
    }
    connect(mn_mc_zenith, &QAction::toggled, this, [](bool si) { dibujo().mc_zenith_marcado = si; });
    connect(Mn_ahora, &QAction::toggled, this, [](bool si) { dibujo().ahora_marcado = si; });
}

// ---------------------------------------------------------------- load

void tv::Form_Load() {
    dibujo().modo_posiciones = false;

    // At start the window restores one of two chart kinds: the ecliptic only when [Uso]
    // aRecta is "0", else (an absent key too) right ascension.
    OpcionesCarta& o = opciones;
    const bool recta = lee_prefer("Uso", "aRecta") != "0";
    o.modo_ascension_recta = recta;
    o.modo_ecliptica = !recta;
    (recta ? mn_Ascension_Recta : mn_ecliptica)->setChecked(true);
    // The window starts on the natal chart of the last person.
    pon_carta_mostrada(false);

    // Size and place from the screen: 63 % by 65 %, centred across, a fifth down.
    QSize pantalla(800, 600);
    if (const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen()) pantalla = s->geometry().size();
    activada = false;
    resize(static_cast<int>(0.63 * pantalla.width()), static_cast<int>(0.65 * pantalla.height()));
    aplica_minimo();
    const QSize fuera = frameGeometry().size();
    move((pantalla.width() - fuera.width()) / 2, (pantalla.height() - fuera.height()) / 5);

    mn_Ver->setEnabled(false);

    // The astrology font is a file of the program folder, available to this process only.
    if (!fuente_disponible("Voduzarezo")) registra_fuente("Voduzarezo.ttf");

    Toma_Preferencias();
    casas_visibles = !mn_Nocasas->isChecked();
}

// ---------------------------------------------------------------- activation

void tv::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    // Some desktops never report the first activation of a new window; its first showing
    // stands for it.
    if (!activado_una_vez_ && !e->spontaneous()) Form_Activate();
}

void tv::changeEvent(QEvent* e) {
    QMainWindow::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) Form_Activate();
}

void tv::Form_Activate() {
    activado_una_vez_ = true;
    Mn_conv_atlas->setVisible(false);
    Mn_Jugar->setVisible(false);
    if (!activada && !calculando_grafico) {
        Presenta_ultimo();
        activada = true;
    }
}

// ---------------------------------------------------------------- resize

void tv::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    Form_Resize();
}

void tv::aplica_minimo() {
    // A minimised, maximised or full-screen window keeps the size the desktop gave it.
    if (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) return;
    const QSize fuera = frameGeometry().size();
    const QSize marco = fuera - size();
    int ancho = fuera.width(), alto = fuera.height();
    if (tw(ancho) < kAnchoMinimo) ancho = static_cast<int>(std::ceil(kAnchoMinimo / 15));
    if (tw(alto) < kAltoMinimo) alto = static_cast<int>(std::ceil(kAltoMinimo / 15));
    if (ancho != fuera.width() || alto != fuera.height()) resize(ancho - marco.width(), alto - marco.height());
}

void tv::Form_Resize() {
    aplica_minimo();
    coloca_botones();
    if (activada) temporizador_tamano_.start();
}

void tv::redibuja_por_tamano() {
    if (!activada) return;
    ++redibujos_tamano_;
    if (es_ahora)
        Mn_ahora_Click();
    else
        Presenta_ultimo();
}

// ---------------------------------------------------------------- button bar

void tv::coloca_botones() {
    const double sw = lienzo_carta->ScaleWidth();
    Frame1->move(pixeles(sw - (kAnchoFrame - 10)), pixeles(kArribaFrame));
    // The bar spans a fixed height (from below Command8 to Command5's design place); only
    // its horizontal place follows the window.
    const double y0 = kAltoCommand8 + 210;
    const double x = sw - (kAnchoBoton + 60);
    const double paso = (kArribaCommand5 - y0) / 12;
    auto pon = [&](QPushButton* b, int k, const std::string& ayuda) {
        b->move(pixeles(x), pixeles(y0 + k * paso));
        b->setToolTip(a_qstring(quita_ampersand(ayuda)));
    };
    auto caption = [](const QAction* a) { return de_qstring(a->text()); };
    pon(Command9, 0, texto_idioma("Datos Natales", "entrar"));
    Command4->move(pixeles(x), pixeles(y0 + 1 * paso));
    pon(Command1, 2, texto_idioma("Nombres", "Color_carta"));
    pon(Command3, 3, caption(Mn_Posiciones));
    pon(Command2, 4, caption(Mn_Grafico_Natal));
    pon(Command7, 4, caption(Mn_ahora));
    const QAction* barras[5] = {Mn_Grafico_natnat, Mn_Grafico_tranat, Mn_Grafico_tratra, Mn_Compatibilidad,
                                Mn_Amistad};
    for (int i = 0; i < 5; ++i) pon(Command_barra[i], 5 + i, caption(barras[i]));
    pon(Command10, 10, texto_idioma("Datos Natales", "GuardaCarta"));
    pon(Command6, 11, texto_idioma("Pantalla", "Imprimir"));
    pon(Command5, 12, "?");
    Command8->move(pixeles(x), Command8->y());
}

// ---------------------------------------------------------------- closing

void tv::closeEvent(QCloseEvent* e) {
    QMainWindow::closeEvent(e);
    Form_Unload();
}

void tv::Form_Unload() {
    // The main window lives as long as the program: closing it ends everything, without
    // the exit question.
    if (opciones_tv().termina)
        opciones_tv().termina();
    else
        QCoreApplication::exit(0);
}

void tv::mn_salir_Click() {
    if (mensaje(texto_idioma("Temas", "end"), "", caja::si_no) != caja::r_si) return;
    activa_sistema();
    Form_Unload();
}

// ---------------------------------------------------------------- the window's own commands

void tv::registra_propias() {
    auto& p = propias_;
    p["mn_salir"] = [this] { mn_salir_Click(); };
    // help (tv_ayuda.cpp)
    p["Command5"] = [this] { Command5_Click(); };
    p["mn_glosario"] = [this] { mn_glosario_Click(); };
    p["Mn_manual"] = [this] { Mn_manual_Click(); };
    p["mn_lee_esto"] = [this] { mn_lee_esto_Click(); };
    p["Mn_Ayuda_SN"] = [this] { Mn_Ayuda_SN_Click(); };
    p["mn_acerca"] = [this] { mn_acerca_Click(); };
    // modes (tv_preferencias.cpp)
    p["Mn_uso_facil"] = [this] { Mn_uso_facil_Click(); };
    p["Mn_uso_avanzado"] = [this] { Mn_uso_avanzado_Click(); };
    // buttons and small commands (tv_ordenes.cpp)
    p["Command10"] = [this] { ejecuta("mn_Guardar_carta"); };
    p["Command2"] = [this] { ejecuta("Mn_Grafico_Natal"); };
    p["Command7"] = [this] { ejecuta("Mn_ahora"); };
    p["Command4"] = [this] { ejecuta("Mn_Grafico_Futuro"); };
    const char* barras[5] = {"Mn_Grafico_natnat", "Mn_Grafico_tranat", "Mn_Grafico_tratra", "Mn_Compatibilidad",
                             "Mn_Amistad"};
    for (int i = 0; i < 5; ++i) p["Command_barra_" + std::to_string(i)] = [this, n = std::string(barras[i])] { ejecuta(n); };
    p["Command3"] = [this] { Command3_Click(); };
    p["Mn_Posiciones"] = [this] { Command3_Click(); };
    p["Command6"] = [this] { Command6_Click(); };
    p["MnImprime_carta"] = [this] { Command6_Click(); };
    p["Command9"] = [this] { Command9_Click(); };
    p["Mn_Entra_Datos"] = [this] { Command9_Click(); };
    p["Mn_asp_natales"] = [this] { Mn_asp_natales_Click(); };
    p["Mn_Archivo"] = [this] { Mn_Archivo_Click(); };
    p["Mn_Preferencias"] = [this] { Mn_Archivo_Click(); };
    p["mn_Ver"] = [this] { mn_Ver_Click(); };
    p["mn_Imprimir"] = [this] { mn_Imprimir_Click(); };
    p["Mn_Calcula_detalle"] = [] {};
    // charts (tv_cartas.cpp)
    p["Mn_Grafico_Natal"] = [this] { Mn_Grafico_Natal_Click(); };
    p["Mn_ahora"] = [this] { Mn_ahora_Click(); };
    // house systems (tv_casas.cpp)
    for (int codigo = 1; codigo <= 22; ++codigo)
        p[item_sistema(codigo)->objectName().toStdString()] = [this, codigo] { sistema_casas_Click(codigo); };
    // chart kinds, harmonic and toggles (tv_tipos.cpp)
    p["mn_ecliptica"] = [this] { mn_ecliptica_Click(); };
    p["mn_Ascension_Recta"] = [this] { mn_Ascension_Recta_Click(); };
    p["mn_Ascension"] = [this] { Mn_Ascension_Click(); };
    p["mn_horizont"] = [this] { mn_horizont_Click(); };
    p["mn_meridiana"] = [this] { mn_meridiana_Click(); };
    p["mn_helio"] = [this] { mn_helio_Click(); };
    p["Mn_armonico"] = [this] { Mn_armonico_Click(); };
    p["Mn_Describe"] = [this] { Mn_Describe_Click(); };
    p["mn_mc_zenith"] = [this] { mn_mc_zenith_Click(); };
    p["mn_Ver_Reparto"] = [this] { mn_Ver_Reparto_Click(); };
    // colour mode (tv_color.cpp)
    p["Mn_Color_Carta"] = [this] { Mn_Color_Carta_Click(); };
    p["Command1"] = [this] { Command1_Click(); };
    // charts stored as persons, person and file commands (tv_personas.cpp, tv_combinadas.cpp)
    p["mn_Guardar_carta"] = [this] { mn_Guardar_carta_Click(); };
    p["mn_casasahora_planetasnatales"] = [this] { mn_casasahora_planetasnatales_Click(); };
    p["mn_casasnatales_planetasahora"] = [this] { mn_casasnatales_planetasahora_Click(); };
    p["mn_casasnatales_planetassinastria"] = [this] { mn_casasnatales_planetassinastria_Click(); };
    p["mn_casassinastria_planetasnatales"] = [this] { mn_casassinastria_planetasnatales_Click(); };
    p["mn_penultimo"] = [this] { mn_penultimo_Click(); };
    p["Mn_Archivo_Aspectos"] = [this] { Mn_Archivo_Aspectos_Click(); };
    p["Mn_conv_atlas"] = [this] { Mn_conv_atlas_Click(); };
}
