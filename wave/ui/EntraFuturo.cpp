/*
 * Runs the window in which a graph run is set up. carga_valores fills the controls from prefer.ini
 * and from the aspect file in use, and runs again whenever that file is chosen anew, so typed
 * values not yet accepted are replaced. aceptar takes them the other way: it checks the fields,
 * stores them, looks the place up and hands start, period and step to fija_periodo. Its results
 * are left in the shared states onda() and nucleo(), chiefly lugar_transito and ruta_grafico,
 * which cancela empties. One window at a time is kept in instancia(), until descarga or the
 * destructor gives it up.
 */
#include "wave/ui/EntraFuturo.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>
#include <optional>

#include "core/atlas.h"
#include "core/ayudas.h"
#include "core/estado.h"
#include "core/modo_llamada.h"
#include "core/numeros.h"
#include "core/textos.h"
#include "platform/qt/controles.h"
#include "platform/qt/dialogo_comun.h"
#include "platform/qt/dialogos.h"
#include "platform/qt/servicios.h"
#include "platform/qt/texto_qt.h"
#include "platform/reloj.h"
#include "platform/rutas.h"
#include "wave/aspectos_onda.h"
#include "wave/estado.h"
#include "wave/periodo.h"
#include "wave/ui/ajustes_onda.h"
#include "wave/ui/futuro.h"
#include "wave/ui/ordenes_onda.h"

namespace {

// The one slot for the window, returned by reference so that entra_futuro can fill it and descarga
// and the destructor can empty it.
EntraFuturo*& instancia() {
    static EntraFuturo* e = nullptr;
    return e;
}

std::string texto(const QLineEdit* caja) { return de_qstring(caja->text()); }
std::string texto(const QComboBox* c) { return de_qstring(c->currentText()); }
void pon(QLineEdit* caja, const std::string& t) { caja->setText(a_qstring(t)); }

// The aspect file in use, as prefer.ini names it, and its full path.
std::string archivo_aps() { return lee_prefer("Aspectos", "file"); }
// Worked out on each call rather than kept, since the menus can change the aspect file while the
// window is open.
std::string ruta_aps() { return ruta_nombrada(archivo_aps()); }

// A hook set in opciones_onda_ui() shows the dialog in place of exec, and its result is passed on
// as if exec had given it. The atlas service receives this same function.
int muestra_modal(QDialog& d) {
    if (opciones_onda_ui().muestra_modal) return opciones_onda_ui().muestra_modal(d);
    return d.exec();
}

const std::string kAyudaVentana = "\\english\\Help-Velkagraph.htm";

// Whether a number of the fields, rounded, fits the 16-bit whole numbers the calculation
// takes ("99999999" does not).
bool cabe(double x) { return cabe_en_entero(std::nearbyint(x)); }

}  // namespace

// Orders for menu entries, keyed by the object name of the action. The table is searched at the
// moment of the click, so an order may be entered after the window was built, and an entry with no
// order does nothing. Being static inside the function, the table exists by the first call,
// whichever source file makes it.
std::map<std::string, EntraFuturo::Orden>& EntraFuturo::ordenes() {
    static std::map<std::string, Orden> t;
    return t;
}

// Builds the window on first use, and again after descarga or the destructor has emptied the slot.
// The constructor loads the values, so the window returned is already filled.
EntraFuturo& entra_futuro() {
    if (!instancia()) instancia() = new EntraFuturo();
    return *instancia();
}

// Null when no window exists; unlike entra_futuro it does not build one.
EntraFuturo* entra_futuro_cargada() { return instancia(); }

// ---------------------------------------------------------------- construction

EntraFuturo::EntraFuturo() : QDialog(nullptr) {
    setObjectName("EntraFuturo");
    setModal(true);

    auto caja = [this](const char* nombre, int ancho) { return nueva_caja(this, nombre, ancho); };
    auto etiqueta = [this](const char* nombre) { return control<QLabel>(this, nombre); };
    auto boton = [this](const char* nombre) { return nuevo_boton(this, nombre); };
    auto lista = [this](const char* nombre, bool editable) { return nueva_lista(this, nombre, editable); };

    auto* anio = caja("Año", 700);
    auto* mes = caja("Mes", 450);
    auto* dia = caja("Dia", 450);
    auto* hora = caja("TextHoraPro", 1300);
    auto* periodo = caja("TextPeriodo", 700);
    Anio = anio;
    Mes = mes;
    Dia = dia;
    TextHoraPro = hora;
    TextPeriodo = periodo;
    Lugar = caja("Lugar", 2400);
    TextSalto = caja("TextSalto", 700);
    ComboPais = lista("ComboPais", true);
    ComboPais->setMinimumWidth(pixeles(2400));
    ComboDias = lista("ComboDias", false);
    ComboSalto = lista("ComboSalto", false);

    // Entering a date field selects what a new value replaces.
    anio->al_entrar = [this] { Anio->setSelection(0, 4); };
    // Each hook copies its own pointer c; a reference to the loop variable would dangle as soon as
    // the loop ends.
    for (CajaTexto* c : {mes, dia, periodo}) c->al_entrar = [c] { c->setSelection(0, 2); };
    hora->al_salir = [this] { TextHoraPro_LostFocus(); };

    OpTraNat = control<QRadioButton>(this, "OpTraNat");
    OpTraTra = control<QRadioButton>(this, "OpTraTra");
    Opambos = control<QRadioButton>(this, "Opambos");
    auto marca = [this](const char* nombre) { return control<QCheckBox>(this, nombre); };
    ChecFactor = marca("ChecFactor");
    ChecFactorb = marca("ChecFactorb");
    ChecTipoAsp = marca("ChecTipoAsp");
    ChecFormula = marca("ChecFormula");
    ComAceptar = boton("ComAceptar");
    ComCancelar = boton("ComCancelar");
    ComAyuda = boton("ComAyuda");
    ComAyuda->setText("?");

    Label2 = etiqueta("Label2");
    Label3 = etiqueta("Label3");
    Label4 = etiqueta("Label4");
    LabComienzo = etiqueta("LabComienzo");
    LabPeriodo = etiqueta("LabPeriodo");
    LabSalto = etiqueta("LabSalto");
    LabHoraPro = etiqueta("LabHoraPro");
    LabLugar = etiqueta("LabLugar");
    LabPais = etiqueta("LabPais");

    // menus
    barra_menus = control<QMenuBar>(this, "barra_menus");
    Mn_Archivo = barra_menus->addMenu(QString());
    Mn_Archivo->setObjectName("Mn_Archivo");
    // Captions start empty here and get their words in carga_valores, which runs at the end of the
    // constructor.
    Mn_Archivo_Aspectos = accion(Mn_Archivo, "Mn_Archivo_Aspectos", {});
    Mn_elige_archivo = accion(Mn_Archivo, "Mn_elige_archivo", {});
    Mn_Guardar_como = accion(Mn_Archivo, "Mn_Guardar_como", {});
    Mn_Archivo->addSeparator()->setObjectName("Mn0");
    // The object names of this action and the next three are the keys looked up in ordenes();
    // renaming one cuts it off from its order.
    Mn_investigar = accion(Mn_Archivo, "Mn_investigar", {});
    mn_rnd_natal = accion(Mn_Archivo, "mn_rnd_natal", {});
    Mn_Lote = accion(Mn_Archivo, "Mn_Lote", {});
    Mn_Media_mundial = accion(Mn_Archivo, "Mn_Media_mundial", {});
    Mn_Archivo->addSeparator()->setObjectName("Mnada");
    mn_salir = accion(Mn_Archivo, "mn_salir", {});
    Mn_Atlas = barra_menus->addAction(QString());
    Mn_Atlas->setObjectName("Mn_Atlas");
    Mn_Preferencias = barra_menus->addMenu(QString());
    Mn_Preferencias->setObjectName("Mn_Preferencias");
    Mn_residencia = accion(Mn_Preferencias, "Mn_residencia", {});
    Mn_guardar_hora = accion(Mn_Preferencias, "Mn_guardar_hora", {}, true);
    Mn_centrar_fecha = accion(Mn_Preferencias, "Mn_centrar_fecha", {}, true);
    Mn_ColorMas = accion(Mn_Preferencias, "Mn_ColorMas", {});
    Mn_ColorMenos = accion(Mn_Preferencias, "Mn_ColorMenos", {});
    MnRandom = accion(Mn_Preferencias, "MnRandom", {}, true);
    Mn_porcentaje = accion(Mn_Preferencias, "Mn_porcentaje", {}, true);
    Mn_Comentario = accion(Mn_Preferencias, "Mn_Comentario", {});
    Mn_Graduar = Mn_Preferencias->addMenu(QString());
    Mn_Graduar->setObjectName("Mn_Graduar");
    // The scales are plain figures and need no translation, so their captions are given here and
    // carga_valores leaves them alone.
    Mn500 = accion(Mn_Graduar, "Mn500", "500", true);
    Mn1000 = accion(Mn_Graduar, "Mn1000", "1000", true);
    Mn2000 = accion(Mn_Graduar, "Mn2000", "2000", true);
    Mn3000 = accion(Mn_Graduar, "Mn3000", "3000", true);
    Mn5000 = accion(Mn_Graduar, "Mn5000", "5000", true);
    Mn7000 = accion(Mn_Graduar, "Mn7000", "7000", true);
    Mn10000 = accion(Mn_Graduar, "Mn10000", "10000", true);
    Mn20000 = accion(Mn_Graduar, "Mn20000", "20000", true);
    Mn40000 = accion(Mn_Graduar, "Mn40000", "40000", true);

    // layout
    auto* raiz = new QVBoxLayout(this);
    // A QDialog has no menu bar of its own; giving it to the layout reserves the room above the
    // grid.
    raiz->setMenuBar(barra_menus);
    auto* g = new QGridLayout();
    raiz->addLayout(g);
    g->addWidget(LabComienzo, 0, 0, 1, 6);
    g->addWidget(Label2, 1, 0);
    g->addWidget(Label3, 1, 1);
    g->addWidget(Label4, 1, 2);
    g->addWidget(LabHoraPro, 1, 3, 1, 2);
    g->addWidget(Anio, 2, 0);
    g->addWidget(Mes, 2, 1);
    g->addWidget(Dia, 2, 2);
    g->addWidget(TextHoraPro, 2, 3, 1, 2);
    g->addWidget(LabLugar, 3, 0, 1, 3);
    g->addWidget(LabPais, 3, 3, 1, 3);
    g->addWidget(Lugar, 4, 0, 1, 3);
    g->addWidget(ComboPais, 4, 3, 1, 3);
    g->addWidget(LabPeriodo, 5, 0, 1, 3);
    g->addWidget(LabSalto, 5, 3, 1, 3);
    g->addWidget(TextPeriodo, 6, 0);
    g->addWidget(ComboDias, 6, 1, 1, 2);
    g->addWidget(TextSalto, 6, 3);
    g->addWidget(ComboSalto, 6, 4, 1, 2);
    g->addWidget(OpTraNat, 7, 0, 1, 2);
    g->addWidget(OpTraTra, 7, 2, 1, 2);
    g->addWidget(Opambos, 7, 4, 1, 2);
    g->addWidget(ChecFactor, 8, 0, 1, 2);
    g->addWidget(ChecFactorb, 8, 2, 1, 2);
    g->addWidget(ChecTipoAsp, 8, 4, 1, 2);
    g->addWidget(ChecFormula, 9, 0, 1, 6);
    auto* botones = new QHBoxLayout();
    raiz->addLayout(botones);
    botones->addWidget(ComAceptar);
    botones->addWidget(ComCancelar);
    botones->addStretch();
    botones->addWidget(ComAyuda);

    // commands
    connect(ComAceptar, &QPushButton::clicked, this, &EntraFuturo::ComAceptar_Click);
    connect(ComCancelar, &QPushButton::clicked, this, &EntraFuturo::ComCancelar_Click);
    connect(ComAyuda, &QPushButton::clicked, this, &EntraFuturo::ComAyuda_Click);
    // clicked answers the user but not setChecked, so carga_valores can set the boxes without
    // starting these handlers. The same holds for triggered on the menu actions below.
    connect(ChecFactor, &QCheckBox::clicked, this, &EntraFuturo::ChecFactor_Click);
    connect(ChecTipoAsp, &QCheckBox::clicked, this, &EntraFuturo::ChecTipoAsp_Click);
    connect(mn_salir, &QAction::triggered, this, &EntraFuturo::mn_salir_Click);
    connect(Mn_Archivo_Aspectos, &QAction::triggered, this, &EntraFuturo::Mn_Archivo_Aspectos_Click);
    connect(Mn_elige_archivo, &QAction::triggered, this, &EntraFuturo::Mn_elige_archivo_Click);
    connect(Mn_ColorMas, &QAction::triggered, this, &EntraFuturo::Mn_ColorMas_Click);
    connect(Mn_ColorMenos, &QAction::triggered, this, &EntraFuturo::Mn_ColorMenos_Click);
    connect(Mn_Comentario, &QAction::triggered, this, &EntraFuturo::Mn_Comentario_Click);
    connect(Mn_Atlas, &QAction::triggered, this, &EntraFuturo::Mn_Atlas_Click);
    connect(Mn_residencia, &QAction::triggered, this, &EntraFuturo::Mn_residencia_Click);
    // These two decide from the mark they carried: undo Qt's own toggle first.
    connect(Mn_guardar_hora, &QAction::triggered, this, [this](bool marcado) {
        // For an unmarked item Qt has already set the mark and passes true; setting it back to
        // false lets the handler see the item unmarked and mark it itself. setChecked does not
        // emit triggered, so this does not call itself again.
        Mn_guardar_hora->setChecked(!marcado);
        Mn_guardar_hora_Click();
    });
    connect(Mn_centrar_fecha, &QAction::triggered, this, [this](bool marcado) {
        Mn_centrar_fecha->setChecked(!marcado);
        Mn_centrar_fecha_Click();
    });
    const std::pair<QAction*, const char*> escalas[] = {{Mn500, "500"},     {Mn1000, "1000"},   {Mn2000, "2000"},
                                                         {Mn3000, "3000"},   {Mn5000, "5000"},   {Mn7000, "7000"},
                                                         {Mn10000, "10000"}, {Mn20000, "20000"}, {Mn40000, "40000"}};
    // item and valor are copied under their own names because a C++17 lambda cannot capture
    // structured bindings directly. The copied pointers stay good after the array is gone: the
    // actions belong to the menu and the texts are literals.
    for (const auto& [item, valor] : escalas)
        connect(item, &QAction::triggered, this, [this, item = item, valor = valor] { escala(item, valor); });
    for (QAction* a : {Mn_investigar, mn_rnd_natal, Mn_Lote, Mn_Media_mundial}) {
        connect(a, &QAction::triggered, this, [this, a] {
            const auto it = ordenes().find(a->objectName().toStdString());
            if (it != ordenes().end() && it->second) it->second(*this);
        });
    }

    // Comes last because it writes into the boxes, lists and menus made above.
    carga_valores();
    unsetCursor();
}

// After descarga the slot is already empty and may even hold a newer window by the time this one
// is deleted, hence the comparison before clearing it.
EntraFuturo::~EntraFuturo() {
    if (instancia() == this) instancia() = nullptr;
}

QAction* EntraFuturo::accion(QMenu* menu, const char* nombre, const QString& caption, bool marca) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(nombre);
    a->setCheckable(marca);
    return a;
}

// The step in force lives in the shared run state, not in the window, so it outlives the window;
// aceptar falls back on it when no step unit is chosen.
double EntraFuturo::salto_dias() const { return onda().salto_dias; }
void EntraFuturo::salto_dias(double dias) { onda().salto_dias = dias; }

// ---------------------------------------------------------------- loading

void EntraFuturo::carga_valores() {
    EstadoNucleo& n = nucleo();
    // Each load puts the window back at this distance from the main window; with no main window it
    // stays where it is.
    if (const QWidget* principal = ventana_principal())
        move(principal->x() + pixeles(100), principal->y() + pixeles(660));

    // start moment: now, or the presets last stored
    if (lee_prefer("Predic", "horact") != "0") {
        // Only the exact text "0" turns this off; any other answer, an empty one included, means
        // the present moment. The marks for centring and percentage below are read by the same
        // rule.
        Mn_guardar_hora->setChecked(true);
        const MomentoLocal m = ahora_local();
        pon(TextHoraPro, std::to_string(m.hora) + ":" + formato_ceros(m.minuto, 2));
        pon(Anio, std::to_string(m.anio));
        pon(Mes, std::to_string(m.mes));
        pon(Dia, std::to_string(m.dia));
    } else {
        Mn_guardar_hora->setChecked(false);
        pon(TextHoraPro, lee_prefer("Predic", "hora"));
        pon(Anio, lee_prefer("Predic", "anio"));
        pon(Mes, lee_prefer("Predic", "mes"));
        pon(Dia, lee_prefer("Predic", "dia"));
    }
    Mn_centrar_fecha->setChecked(lee_prefer("Predic", "centrar_fecha") != "0");
    Mn_porcentaje->setChecked(lee_prefer("Predic", "porcentaje") != "0");

    // captions
    Label2->setText(idioma("Datos Natales", "Anio"));
    Label3->setText(idioma("Datos Natales", "Mes"));
    Label4->setText(idioma("Datos Natales", "Dia"));
    ComAceptar->setText(idioma("Datos Natales", "Aceptgraf"));
    ComCancelar->setText(idioma("Datos Natales", "Cancelar"));
    LabComienzo->setText(idioma("Datos Natales", "Comienzo"));
    LabPeriodo->setText(idioma("Datos Natales", "Durante"));
    LabLugar->setText(idioma("Datos Natales", "Lugar"));
    LabPais->setText(idioma("Datos Natales", "Pais"));
    Mn_Preferencias->setTitle(idioma("Datos Natales", "Preferencias"));
    Mn_Archivo->setTitle(idioma("Datos Natales", "Archivo"));
    mn_salir->setText(idioma("Datos Natales", "Salir"));
    ChecFactorb->setText(idioma("Grafico", "Orbe"));
    ChecFactor->setText(idioma("Grafico", "Factor"));
    ChecTipoAsp->setText(idioma("Grafico", "Tipo"));
    LabSalto->setText(idioma("Grafico", "Salto"));
    LabHoraPro->setText(idioma("Grafico", "Hora"));
    OpTraNat->setText(idioma("Grafico", "tranat"));
    OpTraTra->setText(idioma("Grafico", "tratra"));
    Opambos->setText(idioma("Grafico", "ambos"));
    Mn_Archivo_Aspectos->setText(idioma("Grafico", "Archivo"));
    Mn_Graduar->setTitle(idioma("Grafico", "gradmax"));
    Mn_Guardar_como->setText(idioma("Grafico", "guarda_como"));
    Mn_ColorMas->setText(idioma("Grafico", "colorp"));
    Mn_ColorMenos->setText(idioma("Grafico", "colorn"));
    Mn_elige_archivo->setText("&" + idioma("Pantalla", "elige_ar_asp"));
    Mn_guardar_hora->setText(idioma("Pantalla", "horactual"));
    Mn_centrar_fecha->setText(idioma("Pantalla", "centrar"));
    Mn_porcentaje->setText(idioma("Pantalla", "porcentaje"));
    Mn_investigar->setText(idioma("Pantalla", "medianat"));
    mn_rnd_natal->setText(idioma("Pantalla", "randomnat"));
    Mn_Media_mundial->setText(idioma("Pantalla", "media_mundial"));
    Mn_Lote->setText(idioma("Pantalla", "lote"));
    Mn_Atlas->setText(idioma("Pantalla", "menu_atlas"));
    MnRandom->setText(idioma("Pantalla", "aleatorio"));
    Mn_Comentario->setText(idioma("Pantalla", "comentario_aps"));
    Mn_residencia->setText(a_qstring(texto_idioma("Pantalla", "residen") + " [" + lee_prefer("Predic", "reside") + "]"));
    ChecFormula->setText(idioma("Pantalla", "formulasn"));
    // The person's name is added further down, once it is known whether the run concerns a person
    // at all.
    std::string titulo = texto_idioma("Datos Natales", "Periodo") + " [" + archivo_aps() + "]";

    // unit lists; the item data is the unit code
    ComboDias->clear();
    // The order of the items matters, because aceptar passes the index on as the unit: 0 minutes,
    // 1 hours, 2 days, 3 months, 4 years. The step list stops at days.
    for (int i = 0; i <= 4; ++i)
        ComboDias->addItem(a_qstring(texto_idioma("Datos Natales", "tiempo" + std::to_string(i))), i);
    ComboSalto->clear();
    for (int i = 0; i <= 2; ++i)
        ComboSalto->addItem(a_qstring(texto_idioma("Datos Natales", "salto" + std::to_string(i))), i);

    // place: the residence, or the place last chosen in the atlas
    const std::vector<std::string> lugar = parte(n.lugar_residencia);
    // The residence is one text, place and country with a comma between, as the two atlas handlers
    // write it. A text without a country leaves that field empty.
    pon(Lugar, lugar.empty() ? std::string() : lugar[0]);
    const std::string pais = lugar.size() > 1 ? lugar[1] : std::string();

    // switches and presets of the aspect file in use
    const std::string aps = ruta_aps();
    ChecFactorb->setChecked(std::abs(dame_factorb(aps)) != 0);
    ChecFactor->setChecked(std::abs(dame_factor(aps)) != 0);
    ChecTipoAsp->setChecked(std::abs(dame_factipo(aps)) != 0);
    ChecFormula->setChecked(lee_ini("Puntos", "numformula", aps) == "2");
    // Period, step, their units and the kind of run are read from the aspect file, so changing the
    // file changes them all together.
    pon(TextPeriodo, lee_ini("Predic", "periodo", aps));
    const double tiempo = Val(lee_ini("Predic", "tiempo", aps));
    ComboDias->setCurrentIndex(tiempo >= 0 && tiempo <= 4 ? static_cast<int>(std::nearbyint(tiempo)) : -1);
    pon(TextSalto, lee_ini("Predic", "salto", aps));
    const double tsalto = Val(lee_ini("Predic", "tsalto", aps)) - 1;
    // The file counts step units from 1 and the list from 0: a stored 3 becomes index 2, days,
    // while a stored 0 becomes -1 and selects nothing. The period unit above is stored without
    // that shift.
    ComboSalto->setCurrentIndex(tsalto >= 0 && tsalto <= 2 ? static_cast<int>(std::nearbyint(tsalto)) : -1);
    const std::string opcion = lee_ini("Predic", "opcion", aps);
    // A value other than 1, 2 or 3 leaves the three buttons as they were.
    if (opcion == "1") OpTraNat->setChecked(true);
    if (opcion == "2") OpTraTra->setChecked(true);
    if (opcion == "3") Opambos->setChecked(true);

    // scale: the five usual ones are marked (and written back)
    const std::string graduar = lee_ini("Predic", "graduar", aps);
    const std::pair<const char*, QAction*> marcadas[] = {
        {"500", Mn500}, {"1000", Mn1000}, {"2000", Mn2000}, {"5000", Mn5000}, {"10000", Mn10000}};
    for (const auto& [valor, item] : marcadas) {
        if (graduar != valor) continue;
        // The nine scale marks do not exclude one another by themselves, so all are cleared before
        // the right one is set.
        desactiva_graduaciones(graduar);
        item->setChecked(true);
    }

    llena_paises();
    // Must follow llena_paises, which empties the list and drops the selection. As edit text the
    // country need not be one of the listed ones.
    ComboPais->setEditText(a_qstring(pais));

    // easy mode keeps the expert fields out of reach
    const bool facil = Val(lee_prefer("Uso", "facil1avanza2")) == 1;
    for (QWidget* w : std::initializer_list<QWidget*>{LabPeriodo, TextPeriodo, ComboDias, LabSalto, TextSalto, ComboSalto})
        w->setEnabled(!facil);
    // Disabling the menu's own action shuts the whole menu, the choice of aspect file and mn_salir
    // with it; the Cancel button remains.
    Mn_Archivo->menuAction()->setEnabled(!facil);
    if (facil)
        for (QWidget* w : std::initializer_list<QWidget*>{ChecFactorb, ChecFactor, ChecTipoAsp, OpTraNat, OpTraTra, Opambos})
            w->setEnabled(false);

    // a transits-to-transits file runs that kind, and then no person is named
    if (mayusculas(archivo_aps()).find("TR-TR") != std::string::npos) OpTraTra->setChecked(true);
    // Asked only now because either the stored kind of run or the file's name may have marked
    // OpTraTra.
    if (!OpTraTra->isChecked()) {
        auto limpio = [](std::string t) {
            t = quita_nulos(t);
            // For a text of blanks alone find_last_not_of gives npos, and npos + 1 wraps round to
            // 0, so the whole text is erased as wanted.
            t.erase(t.find_last_not_of(' ') + 1);
            return t;
        };
        titulo += " " + limpio(campo(n.reg_natal.Nombre)) + " " + limpio(campo(n.reg_natal.Apellido));
    }
    setWindowTitle(a_qstring(titulo));

    // Brings the hour just loaded into the form a typed one gets when the box is left.
    TextHoraPro_LostFocus();
}

// Takes one country from each line of paises.txt. The text is split at the line feed, so a
// carriage return before it has to be dropped, or it would become part of the name; blank lines
// add no item.
void EntraFuturo::llena_paises() {
    ComboPais->clear();
    for (const std::string& l : parte(lee_archivo(ruta_programa("paises.txt")), '\n')) {
        std::string linea = l;
        if (!linea.empty() && linea.back() == '\r') linea.pop_back();
        if (linea.empty()) continue;
        ComboPais->addItem(a_qstring(linea));
    }
    // Qt selects the first item added to an empty list; this takes that choice back, so no country
    // is proposed by accident.
    ComboPais->setCurrentIndex(-1);
}

void EntraFuturo::TextHoraPro_LostFocus() { pon(TextHoraPro, normaliza_hora(texto(TextHoraPro))); }

// Stores the three menu marks on every call, and the four check boxes only when modo is 1. aceptar
// calls it with 1, Mn_guardar_hora_Click with 0, where the window has not been accepted yet.
void EntraFuturo::Por_Defecto(int16_t modo) {
    auto uno_cero = [](bool si) { return si ? "1" : "0"; };
    escribe_prefer("Predic", "horact", uno_cero(Mn_guardar_hora->isChecked()));
    escribe_prefer("Predic", "centrar_fecha", uno_cero(Mn_centrar_fecha->isChecked()));
    escribe_prefer("Predic", "porcentaje", uno_cero(Mn_porcentaje->isChecked()));
    if (modo != 1) return;
    auto valor = [](const QCheckBox* c) { return Str(c->isChecked() ? 1.0 : 0.0); };
    escribe_prefer("Puntos", "factorb", valor(ChecFactorb));
    escribe_prefer("Puntos", "factor", valor(ChecFactor));
    escribe_prefer("Puntos", "factipo", valor(ChecTipoAsp));
    // The mark is stored as 2 or 0, not 1 or 0; 2 is also the value carga_valores looks for in the
    // aspect file.
    escribe_prefer("Puntos", "numformula", ChecFormula->isChecked() ? "2" : "0");
}

// Clears every mark and writes valor as the scale of the aspect file in use, so each file keeps
// its own. The caller must mark its item afterwards, since a mark set before would be lost here.
void EntraFuturo::desactiva_graduaciones(const std::string& valor) {
    for (QAction* a : {Mn500, Mn1000, Mn2000, Mn3000, Mn5000, Mn7000, Mn10000, Mn20000, Mn40000}) a->setChecked(false);
    escribe_ini("Predic", "graduar", valor, ruta_aps());
}

void EntraFuturo::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Shown again after it was hidden: the presets of the aspect file in use, as a new
    // load gives them (a load has just done so the first time).
    if (!recien_cargada_) carga_valores();
    // Lowered once the window has been shown, so that the next showing loads afresh.
    recien_cargada_ = false;
    ayuda_si_marcada(kAyudaVentana);
    unsetCursor();
}

// ---------------------------------------------------------------- acceptance

void EntraFuturo::aceptar(uint8_t& modo) {
    // modo comes in as the kind of call. 0, used by the accept button, also tests whether the
    // period can be drawn and asks for a graph file; 8 skips the place and the random count; 1
    // skips the random count alone. It goes out as 250 when the random count is not given or not
    // usable. Every early return leaves the window open for another try, because only done() at
    // the end closes it.
    EstadoNucleo& n = nucleo();
    EstadoOnda& o = onda();

    // ruta_grafico may arrive holding a number, which is taken as the period code; one that does
    // not fit 16 bits counts as 0. The field is then emptied, ready for the path elige_grafico may
    // put there. A code of 1 or more skips the check of the typed fields just below.
    const double codigo = Val(n.ruta_grafico);
    codigo_periodo = cabe(codigo) ? CInt(codigo) : 0;
    n.ruta_grafico.clear();

    // what was typed is refused in a box named by this window; the atlas's refusals too
    const TituloAvisos titulo(de_qstring(windowTitle()));
    auto falla = [](const std::string& clave) { mensaje(texto_idioma("Mensajes", clave), "", caja::ok | caja::critico); };
    if (codigo_periodo < 1) {
        const std::string clave = comprueba_campos(texto(Anio), texto(Mes), texto(Dia), texto(TextHoraPro),
                                                   texto(TextPeriodo), texto(TextSalto));
        // An empty answer means the fields are good; otherwise it is the key of the message, which
        // falla looks up.
        if (!clave.empty()) {
            if (clave == "Periodo") unsetCursor();
            falla(clave);
            return;
        }
    }
    // Numbers the calculation cannot take are refused whatever the period code (a
    // year such as 99999 would overflow the date arithmetic).
    const double anio = Val(texto(Anio)), mes = Val(texto(Mes)), dia = Val(texto(Dia));
    const HoraInicio hora = lee_hora_inicio(texto(TextHoraPro));
    // These limits must come before the CInt conversions made for the place lookup, which work on
    // 16-bit numbers.
    if (!cabe(anio)) return falla("Anio");
    if (!cabe(mes)) return falla("Mes");
    if (!cabe(dia)) return falla("Dia");
    if (!cabe(hora.hora) || !cabe(hora.minutos) || !cabe(hora.centesimas)) return falla("Hora");

    // A 6 with the unit hours is a step of 0.25 days. With no unit chosen the typed number is not
    // used, and the step or period in force stays.
    const double salto = dias_de_salto(Val(texto(TextSalto)), ComboSalto->currentIndex()).value_or(o.salto_dias);
    const double periodo =
        dias_de_periodo(Val(texto(TextPeriodo)), ComboDias->currentIndex()).value_or(o.periodo_dias);
    // A period the graph window cannot draw is refused now, not after a run made for nothing;
    // so is a step too fine for the period, whose run would end short of it without a word.
    const bool aleatorio = lee_prefer("Predic", "random") == "1";
    if (!aleatorio && periodo > 0) {
        // The span tested is the period plus one step. Ten thousand years are 3652500 days, just
        // the limit, so with a step of one day the sum is 3652501 and is refused. Only mode 0 is
        // held to this limit; the test of the step applies in every mode. Random runs and periods
        // of 0 or less skip both.
        if (modo == 0 && !lapso_dibujable(periodo + salto)) return falla("periodo_largo");
        if (!pasos_alcanzan(periodo + salto, salto)) return falla("salto_corto");
    }
    // The date goes on as text: the year is read back from its last four characters.
    const std::string fecha = formato_ceros(static_cast<long long>(std::nearbyint(dia)), 2) + "/" +
                              formato_ceros(static_cast<long long>(std::nearbyint(mes)), 2) + "/" + texto(Anio);

    // Storing starts here, after the refusals above, which therefore leave prefer.ini as it was. A
    // place not found below comes later, and by then the typed values have been stored.
    Por_Defecto(1);
    escribe_prefer("Predic", "anio", texto(Anio));
    escribe_prefer("Predic", "mes", texto(Mes));
    escribe_prefer("Predic", "dia", texto(Dia));
    escribe_prefer("Predic", "hora", texto(TextHoraPro));
    escribe_prefer("Predic", "Lugar", texto(Lugar));
    escribe_prefer("Predic", "Pais", texto(ComboPais));
    escribe_prefer("Predic", "periodo", texto(TextPeriodo));
    escribe_prefer("Predic", "tiempo", Str(static_cast<double>(ComboDias->currentIndex())));
    escribe_prefer("Predic", "salto", texto(TextSalto));
    // Written one higher than the index, as carga_valores expects to find it in the aspect file.
    // With no unit chosen the stored one is left alone, whereas the period unit above is written
    // even as -1.
    if (ComboSalto->currentIndex() >= 0)
        escribe_prefer("Predic", "tsalto", Str(static_cast<double>(ComboSalto->currentIndex() + 1)));
    if (OpTraNat->isChecked())
        escribe_prefer("Predic", "opcion", "1");
    else if (OpTraTra->isChecked())
        escribe_prefer("Predic", "opcion", "2");
    else if (Opambos->isChecked())
        escribe_prefer("Predic", "opcion", "3");

    // Stays 0 in mode 8, where no place is looked up: fija_periodo then takes the typed hour as
    // universal time.
    float zona = 0;
    if (modo != 8) {
        std::string zona_nombre;
        float lon = 0, lat = 0;
        const std::string lugar = texto(Lugar) + "," + texto(ComboPais);
        if (!busca_lugar(CInt(anio), CInt(mes), CInt(dia), CInt(hora.hora), CInt(hora.minutos), lugar, zona_nombre,
                         lon, lat, zona)) {
            // The place of an earlier run must not survive a failed lookup.
            o.lugar_transito.clear();
            mensaje(texto_idioma("Mensajes", "Nolugar"), "", caja::ok);
            return;
        }
        o.lugar_transito = triple_lugar(lon, lat, zona);
    }

    const double anio_inicio = Val(fecha.size() >= 4 ? std::string_view(fecha).substr(fecha.size() - 4) : fecha);
    const double mes_inicio = Val(std::string_view(fecha).substr(3, 2));
    const double dia_inicio = Val(std::string_view(fecha).substr(0, 2));
    // fija_periodo wants hundredths of an hour, not minutes: half past ten goes in as 10 and 50.
    // The zone found for the place turns this local time into universal time.
    fija_periodo(onda(), anio_inicio, mes_inicio, dia_inicio, static_cast<int>(hora.hora), static_cast<int>(hora.centesimas),
                 zona, periodo, salto, Mn_centrar_fecha->isChecked());

    // Random runs ask how many dates to make, with 50 proposed. An empty answer ends the attempt
    // without a word.
    if (aleatorio && modo != 8 && modo != 1) {
        const std::string cuenta =
            entrada_texto(texto_idioma("Pantalla", "genfechas"), texto_idioma("Pantalla", "medianat"), "50");
        if (cuenta.empty()) {
            o.lugar_transito.clear();
            modo = 250;
            return;
        }
        // the run scores as many dates as asked for, and only a count it can make
        const std::optional<long> n = lee_cuenta_aleatoria(cuenta);
        // An answer that gives no usable count is refused with a message. In this block n is the
        // count and hides the core state of the same name.
        if (!n) {
            o.lugar_transito.clear();
            modo = 250;
            falla("cuenta_azar");
            return;
        }
        escribe_cuenta_aleatoria(*n);
    }
    // When no graph file is chosen the transit place is emptied, as cancela does, yet the window
    // still closes as accepted.
    if (modo == 0 && !aleatorio && !elige_grafico()) o.lugar_transito.clear();
    done(QDialog::Accepted);
}

// Asks for the graph file to write and, when grafico_elegido accepts the name, puts the path in
// ruta_grafico and returns true. Otherwise the path stays empty, as aceptar left it.
bool EntraFuturo::elige_grafico() {
    DialogoComun& d = dialogo_comun();
    d.Flags = 4;   // no read-only box
    d.DialogTitle = de_qstring(Mn_Guardar_como->text());
    d.FileName = "*.tgr";
    d.Filter = "*.tgr";
    try {
        d.ShowSave();
    } catch (const DialogoCancelado&) {
        // a cancel reported as an error leaves the pattern, which means no file
    }
    // Read after the try block so that a cancel and a confirmed name take the same way:
    // grafico_elegido decides both from the text alone.
    const std::string nombre = d.FileName;
    // The dialog object is shared with the other commands, so this title is not left behind for
    // them.
    d.DialogTitle.clear();
    const std::optional<std::string> elegido = grafico_elegido(nombre);
    if (elegido) nucleo().ruta_grafico = *elegido;
    return elegido.has_value();
}

// What aceptar leaves in modo is not looked at here: an acceptance that was called off simply
// leaves the window open.
void EntraFuturo::ComAceptar_Click() {
    uint8_t modo = 0;
    aceptar(modo);
}

// Cancel stores nothing and checks nothing: the window closes and no graph is computed.
void EntraFuturo::cancela() {
    onda().lugar_transito.clear();
    nucleo().ruta_grafico.clear();
    done(QDialog::Rejected);
}

void EntraFuturo::ComCancelar_Click() { cancela(); }
void EntraFuturo::mn_salir_Click() { cancela(); }
// Qt calls reject for the Escape key, so Escape too empties the shared state. cancela ends through
// done(), not reject(), and so does not come back here.
void EntraFuturo::reject() { cancela(); }

void EntraFuturo::closeEvent(QCloseEvent* e) {
    // Closing the window counts as Cancel, unless descarga has already ended the dialog.
    if (!descargada_) cancela();
    e->accept();
}

void EntraFuturo::ComAyuda_Click() {
    presenta_ayuda(kAyudaVentana, 11135, 3510);
}

// Gives the window up for good and acts only once. The slot is emptied at the start, so
// entra_futuro() builds a new window even while this one awaits deletion. deleteLater leaves the
// object alive until control is back in the event loop, which lets a handler of the window itself
// make this call. The flag is set before done(), so that a close event arriving from here on does
// not cancel again.
void EntraFuturo::descarga() {
    if (descargada_) return;
    descargada_ = true;
    if (instancia() == this) instancia() = nullptr;
    onda().lugar_transito.clear();
    done(QDialog::Rejected);
    hide();
    deleteLater();
}

// ---------------------------------------------------------------- menus

void EntraFuturo::Mn_Archivo_Aspectos_Click() {
    ayuda_si_marcada("\\english\\Help-VG_Aspect_File.htm");
    DialogoComun& d = dialogo_comun();
    const TituloDialogo titulo(d, texto_idioma("Pantalla", "titulo_aps"));
    d.Flags = 4;
    d.FileName = "*.aps";
    d.Filter = "*.aps";
    d.InitDir = carpeta_programa() + "\\Aspect_files";
    try {
        d.ShowOpen();
        // A name still equal to the pattern means no file was picked, and the stored one stays.
        if (mayusculas(d.FileName) != "*.APS") escribe_prefer("Aspectos", "file", ruta_relativa(d.FileName));
    } catch (const DialogoCancelado&) {
        // nothing chosen: the file in use stays
    }
    // Runs after a cancel as well, so fields typed but not accepted return to their stored values
    // even then.
    carga_valores();
}

void EntraFuturo::Mn_elige_archivo_Click() {
    const auto& asistente = opciones_onda_ui().asistente;
    if (!asistente) return;
    const std::string entrada = asistente();
    if (entrada.empty()) return;
    // The two parts are joined with nothing between them, so the assistant's answer has to begin
    // with its own separator. An empty answer has already left the file in use unchanged.
    escribe_prefer("Aspectos", "file", ruta_relativa(carpeta_programa() + entrada));
    carga_valores();
}

// Lets the user change the colour stored under clave in the aspect file. The file's present colour
// is offered first, and the new one is written back as a decimal number.
void EntraFuturo::color_curva(const char* clave) {
    ayuda_si_marcada("\\English\\Help-VG_Prefer_Curve_colors.htm");
    DialogoComun& d = dialogo_comun();
    const std::string aps = ruta_aps();
    d.Color = static_cast<long>(Val(lee_ini("Predic", clave, aps)));
    // Asks for a cancel to arrive as DialogoCancelado, so that it can be told from confirming the
    // colour already there.
    d.CancelError = true;
    try {
        d.ShowColor();
    } catch (const DialogoCancelado&) {
        return;   // cancelled: the curve keeps its colour
    }
    escribe_ini("Predic", clave, Str(static_cast<double>(d.Color)), aps);
}

void EntraFuturo::Mn_ColorMas_Click() { color_curva("colorp1"); }
void EntraFuturo::Mn_ColorMenos_Click() { color_curva("colorn1"); }

void EntraFuturo::Mn_Comentario_Click() {
    const std::string aps = ruta_aps();
    const std::string actual = lee_ini("Predic", "comentario", aps);
    // The menu entry's own words serve as both title and prompt, without the ampersand that marks
    // its shortcut letter.
    const std::string caption = quita_ampersand(de_qstring(Mn_Comentario->text()));
    // Cancel keeps the comment; an empty answer clears it.
    const std::optional<std::string> respuesta = pide_texto(caption, caption, actual);
    if (!respuesta) return;
    escribe_ini("Predic", "comentario", *respuesta, aps);
}

// The order matters: clearing the marks afterwards would take this one away too. Choosing the
// scale already marked makes Qt unmark it first, and the last line marks it again.
void EntraFuturo::escala(QAction* item, const char* valor) {
    desactiva_graduaciones(valor);
    item->setChecked(true);
}

// Switching off only removes the mark; the fields keep their values. Switching on has to store the
// mark before reloading, because carga_valores reads it from prefer.ini and would otherwise bring
// back the stored start instead of the present moment. The reload replaces the other typed fields
// as well.
void EntraFuturo::Mn_guardar_hora_Click() {
    if (Mn_guardar_hora->isChecked()) {
        Mn_guardar_hora->setChecked(false);
        return;
    }
    Mn_guardar_hora->setChecked(true);
    Por_Defecto(0);
    carga_valores();
}

void EntraFuturo::Mn_centrar_fecha_Click() {
    ayuda_si_marcada("\\English\\Help-VG_Prefer_Center_date.htm");
    // Only the mark changes here. aceptar reads it for fija_periodo, and Por_Defecto stores it.
    Mn_centrar_fecha->setChecked(!Mn_centrar_fecha->isChecked());
}

void EntraFuturo::Mn_Atlas_Click() {
    EstadoNucleo& n = nucleo();
    // modo_llamada carries both question and answer: it is set before the atlas is shown and read
    // back as the reply afterwards.
    n.modo_llamada = std::string(modo::no_estado);
    if (servicios().muestra_atlas) servicios().muestra_atlas(this, muestra_modal);
    const RespuestaAtlas r = lee_respuesta_atlas(n.modo_llamada);
    if (!r.hay_lugar()) {
        // With no place chosen, the stored residence becomes the current place again, while the
        // fields on screen stay as they are.
        n.lugar_residencia = lee_prefer("Predic", "reside");
        return;
    }
    // Kept with a comma between the two, the form carga_valores splits at its next load, so the
    // choice survives a reload.
    n.lugar_residencia = r.lugar() + "," + r.pais();
    ComboPais->setEditText(a_qstring(r.pais()));
    pon(Lugar, r.lugar());
}

void EntraFuturo::Mn_residencia_Click() {
    ayuda_si_marcada("\\English\\Help-VG_Prefer_Residence.htm");
    EstadoNucleo& n = nucleo();
    if (servicios().muestra_atlas) servicios().muestra_atlas(this, muestra_modal);
    const RespuestaAtlas r = lee_respuesta_atlas(n.modo_llamada);
    // Without a chosen place neither the stored residence nor the fields change.
    if (!r.hay_lugar()) return;
    ComboPais->setEditText(a_qstring(r.pais()));
    pon(Lugar, r.lugar());
    const std::string reside = r.lugar() + "," + r.pais();
    // Stored before toma_preferencias is called, so that a reading of prefer.ini there already
    // finds the new residence.
    escribe_prefer("Predic", "reside", reside);
    if (servicios().toma_preferencias) servicios().toma_preferencias();
    n.lugar_residencia = reside;   // what the main window's settings load takes from [Predic] reside
    Mn_residencia->setText(a_qstring(texto_idioma("Pantalla", "residen") + " [" + reside + "]"));
}

// The type box may stay marked only together with the factor box, so unmarking the factor takes
// the type with it. Marking the factor leaves the type as it is.
void EntraFuturo::ChecFactor_Click() {
    if (!ChecFactor->isChecked()) ChecTipoAsp->setChecked(false);
}

// The other half of that rule: a mark set here while the factor is off is removed at once.
void EntraFuturo::ChecTipoAsp_Click() {
    if (!ChecFactor->isChecked()) ChecTipoAsp->setChecked(false);
}
