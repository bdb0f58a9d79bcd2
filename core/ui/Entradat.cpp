/*
 * Runs the modal window where birth data are listed, typed, looked up in an atlas, saved and
 * deleted. carga opens the persons file, llena_nombres fills the list, muestra_datos copies a
 * record into the boxes, and Guarda_Natal turns the boxes back into nucleo().reg_natal and, on a
 * save, into the file. Look-ups change that shared record too, so muestra_entradat puts the former
 * person back unless MeVoy accepted one. One window is current at a time: instancia() holds it
 * until descarga clears the slot and leaves the deletion to the event loop.
 */
#include "core/ui/Entradat.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "core/atlas.h"
#include "core/ayudas.h"
#include "core/estado.h"
#include "core/modo_llamada.h"
#include "core/nacimiento.h"
#include "core/numeros.h"
#include "core/personas.h"
#include "core/registro.h"
#include "core/textos.h"
#include "core/ui/FormAtlas.h"
#include "core/ui/FormNombre.h"
#include "platform/archivos.h"
#include "platform/qt/ajuste.h"
#include "platform/qt/controles.h"
#include "platform/qt/dialogo_comun.h"
#include "platform/qt/dialogos.h"
#include "platform/qt/servicios.h"
#include "platform/qt/texto_qt.h"
#include "platform/rutas.h"
#include "platform/texto1252.h"

namespace {

// The slot for the current window, shared by reference. It is null from the moment the window is
// unloaded, even while the object still waits to be deleted.
Entradat*& instancia() {
    static Entradat* e = nullptr;
    return e;
}

std::string texto(const QLineEdit* caja) { return de_qstring(caja->text()); }

const std::string kAyuda = "\\English\\Help-Natal_data.htm";

// The record's place and country: cut at the first NUL, without trailing blanks.
std::string lugar_del_registro(const RegistroNatal& r) {
    std::string t = quita_nulos(campo(r.Lugar));
    // quita_nulos keeps blanks that stand before a NUL, so they are cut here. In a text of blanks
    // alone the search gives npos, npos + 1 wraps to 0 and the whole text is erased.
    t.erase(t.find_last_not_of(' ') + 1);
    return t;
}

}  // namespace

OpcionesEntradat& opciones_entradat() {
    static OpcionesEntradat o;
    return o;
}

namespace {
int muestra_modal(QDialog& d) {
    if (opciones_entradat().muestra_modal) return opciones_entradat().muestra_modal(d);
    return d.exec();
}
}  // namespace

Entradat& entradat() {
    if (!instancia()) {
        auto* e = new Entradat();
        // Entered before carga runs, because carga can reach descarga, which clears the slot. That
        // is why e is returned and not *instancia(), which may be null by then; the object still
        // exists, since deleteLater puts its deletion off.
        instancia() = e;
        e->carga();   // may already unload the window (ruta_grafico "ULT")
        return *e;
    }
    return *instancia();
}

Entradat* entradat_cargada() { return instancia(); }

namespace {
// Set when MeVoy makes the chosen person the current one.
bool& persona_aceptada() {
    static bool a = false;
    return a;
}
}  // namespace

bool muestra_entradat() {
    // The person current before: a window cancelled, closed or left without a chosen
    // person keeps it, not whoever it showed or saved last.
    const RegistroNatal persona = nucleo().reg_natal;
    // Cleared before entradat() is called, since the load of a new window can already run MeVoy
    // and accept a person.
    persona_aceptada() = false;
    Entradat& e = entradat();
    if (instancia() == &e) muestra_modal(e);   // else left during its load
    if (!persona_aceptada()) {
        nucleo().reg_natal = persona;
    }
    return persona_aceptada();
}

// ---------------------------------------------------------------- construction

Entradat::Entradat() : QDialog(nullptr) {
    setObjectName("Entradat");
    setModal(true);

    auto caja = [this](const char* nombre) { return control<CajaTexto>(this, nombre); };
    auto etiqueta = [this](const char* nombre) { return control<QLabel>(this, nombre); };
    auto boton = [this](const char* nombre) { return nuevo_boton(this, nombre); };
    auto lista = [this](const char* nombre, bool editable) { return nueva_lista(this, nombre, editable); };

    ComboNombre = lista("ComboNombre", true);
    Frame1 = control<QGroupBox>(this, "Frame1");
    // Both buttons have Frame1 as parent, which makes Qt treat them as one exclusive pair.
    OpMasculino = control<QRadioButton>(Frame1, "OpMasculino");
    OpFemenino = control<QRadioButton>(Frame1, "OpFemenino");
    Anio = caja("Año");
    Mes = caja("Mes");
    Dia = caja("Dia");
    Hora = caja("Hora");
    Minutos = caja("Minutos");
    Segundos = caja("Segundos");
    ComboAMPM = lista("ComboAMPM", false);
    ComboHora = lista("ComboHora", false);
    ComboPais = lista("ComboPais", true);
    Lugar = caja("Lugar");
    ComGuardar = boton("ComGuardar");
    ComCancelar = boton("ComCancelar");
    ComSalir = boton("ComSalir");
    ComBorrar = boton("ComBorrar");
    ComAyuda = boton("ComAyuda");
    Zona = caja("Zona");
    HusoHor = caja("HusoHor");
    HusoMin = caja("HusoMin");
    LonGra = caja("LonGra");
    LonMin = caja("LonMin");
    LonSeg = caja("LonSeg");
    LonEW = caja("LonEW");
    LatGra = caja("LatGra");
    LatMin = caja("LatMin");
    LatSeg = caja("LatSeg");
    LatNS = caja("LatNS");
    AmPm = caja("AmPm");
    Label1 = etiqueta("Label1");
    Label2 = etiqueta("Label2");
    Label3 = etiqueta("Label3");
    Label4 = etiqueta("Label4");
    Label5 = etiqueta("Label5");
    Label6 = etiqueta("Label6");
    Label7 = etiqueta("Label7");
    Label8 = etiqueta("Label8");
    Label9 = etiqueta("Label9");
    Label11 = etiqueta("Label11");
    Label12 = etiqueta("Label12");
    Label13 = etiqueta("Label13");
    Label14 = etiqueta("Label14");
    Label15 = etiqueta("Label15");
    Label16 = etiqueta("Label16");
    Label17 = etiqueta("Label17");
    Label18 = etiqueta("Label18");
    Label19 = etiqueta("Label19");
    Label20 = etiqueta("Label20");
    Label21 = etiqueta("Label21");
    Label22 = etiqueta("Label22");
    Label23 = etiqueta("Label23");
    LabPais = etiqueta("LabPais");

    barra_menus = control<QMenuBar>(this, "barra_menus");
    DatArchivo = barra_menus->addMenu(QString());
    DatArchivo->setObjectName("DatArchivo");
    auto accion = [this](const char* nombre) { return control<QAction>(this, nombre); };
    Mn_Natal = accion("Mn_Natal");
    Mn_foto = accion("Mn_foto");
    mn_salir = accion("mn_salir");
    DatArchivo->addAction(Mn_Natal);
    DatArchivo->addAction(Mn_foto);
    DatArchivo->addAction(mn_salir);
    Mn_nombre = accion("Mn_nombre");
    Mn_Atlas = accion("Mn_Atlas");
    MnAyuda = accion("MnAyuda");
    MnAyuda->setText("&?");
    barra_menus->addAction(Mn_nombre);
    barra_menus->addAction(Mn_Atlas);
    barra_menus->addAction(MnAyuda);
    Mn_datos = control<QMenu>(this, "Mn_datos");
    mn_guardar = accion("mn_guardar");
    mn_guardar->setShortcut(QKeySequence("Ctrl+S"));
    Mn_Borrar = accion("Mn_Borrar");
    Mn_datos->addAction(mn_guardar);
    Mn_datos->addAction(Mn_Borrar);
    addAction(mn_guardar);   // its shortcut works though its menu is not shown

    // The signs of minutes and seconds of arc.
    for (QLabel* l : {Label17, Label22}) l->setText("'");
    for (QLabel* l : {Label18, Label23}) l->setText("''");
    ComAyuda->setIcon(style()->standardIcon(QStyle::SP_TitleBarContextHelpButton));
    ComAyuda->setIconSize(QSize(22, 21));

    situa_controles();

    // Entry rules of the boxes.
    const std::pair<QLineEdit*, CajaNatal> reglas[] = {
        {Anio, CajaNatal::anio},         {Mes, CajaNatal::mes},         {Dia, CajaNatal::dia},
        {Hora, CajaNatal::hora},         {Minutos, CajaNatal::minutos}, {Segundos, CajaNatal::segundos},
        {HusoHor, CajaNatal::huso_hor},  {HusoMin, CajaNatal::huso_min}, {LonGra, CajaNatal::lon_gra},
        {LonMin, CajaNatal::lon_min},    {LonSeg, CajaNatal::lon_seg},  {LatGra, CajaNatal::lat_gra},
        {LatMin, CajaNatal::lat_min},    {LatSeg, CajaNatal::lat_seg},  {LatNS, CajaNatal::lat_ns},
        {LonEW, CajaNatal::lon_ew},
    };
    for (const auto& [c, tipo] : reglas) {
        QLineEdit* box = c;
        const int t = static_cast<int>(tipo);
        // textChanged comes from setText as well as from typing, so values put in by muestra_datos
        // or busca_atlas pass the same rule.
        connect(box, &QLineEdit::textChanged, this, [this, box, t] { regla(box, t); });
    }
    for (QLineEdit* c : {AmPm, LatNS, LonEW, Zona}) {
        // The cast holds because caja() made these boxes as CajaTexto. Zona and AmPm have no entry
        // in reglas, so this handler is what marks their edits as unsaved.
        auto* ct = static_cast<CajaTexto*>(c);
        ct->mayusculas = true;
        ct->al_teclear = [] { nucleo().datos_cambiados = true; };
    }
    // Each box holds no more than its record field, so nothing typed is cut when stored.
    // A number box has one place more, for the blank the program's own numbers start with
    // (" 10"): what is stored is its value, which the box's rule keeps in range, rewritten
    // to the field's width. The name box holds surname, comma, blank and first name, each
    // piece checked against its field at the save.
    using R = RegistroNatal;
    // Place and country share one field of 126 bytes with a comma between them, so either box
    // stops at 125. Two long texts can still be too much together, which the save reports as
    // lugar_largo. The name box takes 25 + 2 + 25 = 52.
    const std::pair<QLineEdit*, size_t> largos[] = {
        {Anio, sizeof R::Anio + 1},       {Mes, sizeof R::Mes + 1},         {Dia, sizeof R::Dia + 1},
        {Hora, sizeof R::Hora + 1},       {Minutos, sizeof R::Minutos + 1}, {Segundos, sizeof R::Segundos + 1},
        {HusoHor, sizeof R::HusoHor + 1}, {HusoMin, sizeof R::HusoMin + 1}, {LonGra, sizeof R::LonGra + 1},
        {LonMin, sizeof R::LonMin + 1},   {LonSeg, sizeof R::LonSeg + 1},   {LatGra, sizeof R::LatGra + 1},
        {LatMin, sizeof R::LatMin + 1},   {LatSeg, sizeof R::LatSeg + 1},   {Zona, sizeof R::Zona},
        {LonEW, sizeof R::LonEW},         {LatNS, sizeof R::LatNS},         {AmPm, sizeof R::TipoHora},
        {Lugar, sizeof R::Lugar - 1},     {ComboPais->lineEdit(), sizeof R::Lugar - 1},
        {ComboNombre->lineEdit(), sizeof R::Apellido + 2 + sizeof R::Nombre},
    };
    for (const auto& [c, largo] : largos) c->setMaxLength(static_cast<int>(largo));
    // Coordinates or zone typed by hand belong to the place the box holds then.
    for (QLineEdit* c : {Zona, HusoHor, HusoMin, LonGra, LonMin, LonSeg, LonEW, LatGra, LatMin, LatSeg, LatNS})
        connect(c, &QLineEdit::textEdited, this, [this] { lugar_coordenadas_ = lugar_y_pais(); });

    static_cast<CajaTexto*>(Zona)->al_entrar = [this] { Zona->setSelection(0, 3); };
    static_cast<CajaTexto*>(Lugar)->al_entrar = [this] { Lugar_GotFocus(); };
    static_cast<CajaTexto*>(Lugar)->al_salir = [this] { Lugar_LostFocus(); };

    // Commands.
    connect(ComboNombre, &QComboBox::activated, this, [this](int i) {
        // activated is emitted for a choice of the user, not for setCurrentIndex. Code that
        // chooses a row therefore calls pon_ListIndex and then ComboNombre_Click itself.
        indice_lista_ = i;
        ComboNombre_Click();
    });
    // A name typed by hand no longer stands for the row chosen before, so the row is forgotten.
    connect(ComboNombre->lineEdit(), &QLineEdit::textEdited, this, [this] { indice_lista_ = -1; });
    connect(ComboHora, &QComboBox::activated, this, [this](int) { ComboHora_Click(); });
    // The zone box shows the zone of the moment typed as soon as it changes, the zone that
    // Save would store.
    for (QLineEdit* c : {Anio, Mes, Dia, Hora, Minutos, Segundos})
        connect(c, &QLineEdit::textEdited, this, [this] { zona_de_nuevo(); });
    // ComboHora's own handler was connected earlier and Qt calls slots in that order, so the time
    // boxes are already set for the new choice when the zone is looked up again.
    for (QComboBox* c : {ComboAMPM, ComboHora})
        connect(c, &QComboBox::activated, this, [this](int) { zona_de_nuevo(); });
    connect(ComGuardar, &QPushButton::clicked, this, [this] { ComGuardar_Click(); });
    connect(ComCancelar, &QPushButton::clicked, this, [this] { ComCancelar_Click(); });
    connect(ComSalir, &QPushButton::clicked, this, [this] { ComSalir_Click(); });
    connect(ComBorrar, &QPushButton::clicked, this, [this] { ComBorrar_Click(); });
    connect(ComAyuda, &QPushButton::clicked, this, [this] { ComAyuda_Click(); });
    connect(Mn_Natal, &QAction::triggered, this, [this] { fileNatal(); });
    connect(Mn_foto, &QAction::triggered, this, [this] { Mn_foto_Click(); });
    connect(mn_salir, &QAction::triggered, this, [this] { mn_salir_Click(); });
    connect(Mn_nombre, &QAction::triggered, this, [this] { Mn_nombre_Click(); });
    connect(Mn_Atlas, &QAction::triggered, this, [this] { Mn_Atlas_Click(); });
    connect(MnAyuda, &QAction::triggered, this, [this] { ComAyuda_Click(); });
    connect(mn_guardar, &QAction::triggered, this, [this] { mn_guardar_Click(); });
    connect(Mn_Borrar, &QAction::triggered, this, [this] { Mn_Borrar_Click(); });

    pon_textos();
}

Entradat::~Entradat() {
    // The test matters because deletion comes late: by then a new window may hold the slot, and it
    // must not be cleared for the old one.
    if (instancia() == this) instancia() = nullptr;
}

void Entradat::situa_controles() {
    // The client area of 6780 x 3690 twips lies below the menu bar.
    const int y0 = barra_menus->sizeHint().height();
    barra_menus->setGeometry(0, 0, pixeles(6780), y0);
    setFixedSize(pixeles(6780), y0 + pixeles(3690));
    auto situa = [y0](QWidget* w, int l, int t, int an, int al) {
        w->setGeometry(en_pixeles(l, t, an, al).translated(0, y0));
    };

    situa(ComboNombre, 1635, 75, 3300, 315);
    situa(Frame1, 5265, -60, 1275, 585);
    // Children of Frame1 count from the frame's corner, so these two places take no shift for the
    // menu bar.
    OpMasculino->setGeometry(en_pixeles(45, 135, 1185, 195));
    OpFemenino->setGeometry(en_pixeles(45, 360, 1185, 195));
    situa(Anio, 120, 915, 555, 285);
    situa(Mes, 750, 915, 330, 285);
    situa(Dia, 1170, 915, 330, 285);
    situa(Hora, 1830, 915, 330, 285);
    situa(Minutos, 2265, 915, 330, 285);
    situa(Segundos, 2745, 915, 330, 285);
    situa(ComboAMPM, 3225, 900, 885, 315);
    situa(ComboHora, 4260, 900, 2445, 315);
    situa(ComboPais, 1230, 1380, 2445, 315);
    situa(Lugar, 4290, 1380, 2415, 285);
    situa(ComGuardar, 105, 1755, 6585, 330);
    situa(ComCancelar, 5070, 2310, 1515, 315);
    situa(ComSalir, 5070, 2685, 1515, 330);
    situa(ComBorrar, 5070, 3075, 1515, 330);
    situa(Zona, 1440, 2310, 465, 285);
    situa(HusoHor, 2205, 2295, 330, 285);
    situa(HusoMin, 3195, 2295, 330, 285);
    situa(LonGra, 1440, 2655, 465, 285);
    situa(LonMin, 2220, 2655, 330, 285);
    situa(LonSeg, 3195, 2655, 330, 285);
    situa(LonEW, 3960, 2640, 330, 285);
    situa(LatGra, 1440, 3015, 465, 285);
    situa(LatMin, 2205, 3015, 330, 285);
    situa(LatSeg, 3195, 3030, 330, 285);
    situa(LatNS, 3975, 3015, 330, 285);
    situa(AmPm, 2340, 4095, 330, 285);
    situa(ComAyuda, 60, 2400, 420, 825);
    // below the client area: never seen
    AmPm->hide();
    Label8->hide();

    situa(Label1, 120, 120, 1485, 255);
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The captions of the date and time stand centred over their boxes, so that the fitting
    // of their texts can spread them either way (left-aligned from their design places,
    // "Hour" ran into "Min.").
    const std::pair<QLabel*, QLineEdit*> sobre_cajas[] = {{Label2, Anio},  {Label3, Mes},     {Label4, Dia},
                                                          {Label5, Hora}, {Label6, Minutos}, {Label7, Segundos}};
    for (const auto& [etiqueta, caja] : sobre_cajas) {
        etiqueta->setGeometry(caja->x(), y0 + pixeles(600), caja->width(), pixeles(255));
        etiqueta->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    }
    situa(LabPais, 120, 1410, 1080, 255);
    situa(Label12, 3720, 1410, 555, 255);
    situa(Label9, 525, 2340, 900, 255);
    situa(Label14, 2565, 2340, 600, 255);
    situa(Label11, 3555, 2340, 900, 255);
    situa(Label13, 525, 2700, 900, 255);
    situa(Label19, 525, 3060, 900, 255);
    for (QLabel* l : {Label9, Label13, Label19}) l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    situa(Label15, 1935, 2655, 240, 255);
    situa(Label17, 2580, 2655, 240, 255);
    situa(Label18, 3555, 2655, 300, 255);
    situa(Label16, 4320, 2655, 600, 255);
    situa(Label20, 1935, 3015, 240, 255);
    situa(Label22, 2565, 3015, 240, 255);
    situa(Label23, 3555, 3030, 300, 255);
    situa(Label21, 4335, 3015, 600, 255);
    situa(Label8, 1500, 4125, 750, 255);

    auto colorea = [](QLabel* l, const QColor& c) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, c);
        l->setPalette(p);
    };
    for (QLabel* l : {Label1, Label2, Label3, Label4, Label5, Label6, Label7, LabPais, Label12})
        colorea(l, QColor(0, 0, 255));
    for (QLabel* l : {Label9, Label13, Label19}) colorea(l, QColor(128, 0, 128));
    for (QLabel* l : {Label11, Label14, Label15, Label16, Label17, Label18, Label20, Label21, Label22, Label23})
        colorea(l, QColor(0, 0, 128));

    QWidget* orden[] = {ComboNombre, OpMasculino, OpFemenino, Anio,    Mes,     Dia,     Hora,    Minutos,
                        Segundos,    ComboAMPM,   ComboHora,  ComboPais, Lugar, ComGuardar, ComCancelar, ComSalir,
                        ComBorrar,   Zona,        HusoHor,    HusoMin, LonGra,  LonMin,  LonSeg,  LonEW,
                        LatGra,      LatMin,      LatSeg,     LatNS,   AmPm,    ComAyuda};
    // setTabOrder links one pair, so the chain has to be built from the first widget to the last.
    for (size_t i = 1; i < std::size(orden); ++i) setTabOrder(orden[i - 1], orden[i]);
}

// ---------------------------------------------------------------- captions

void Entradat::pon_textos() {
    const std::string grado(1, '\xB0');
    Label15->setText(a_qstring(grado));
    Label20->setText(a_qstring(grado));
    setWindowTitle(a_qstring(texto_idioma("Datos Natales", "Datos").substr(0, 13) + " [natal.nat]"));
    Mn_Natal->setText(idioma("Datos Natales", "Natal"));
    mn_salir->setText(idioma("Datos Natales", "Salir"));
    ComSalir->setText(idioma("Datos Natales", "Aceptar"));
    Mn_datos->setTitle(idioma("Datos Natales", "MnDatos"));
    Mn_nombre->setText(idioma("Datos Natales", "Busca"));
    mn_guardar->setText(idioma("Datos Natales", "ComAcep"));
    Mn_foto->setText(idioma("Pantalla", "foto"));
    Mn_Atlas->setText(idioma("Pantalla", "menu_atlas"));
    Hora->setToolTip(idioma("Datos Natales", "hora_ayuda"));
    Minutos->setToolTip(idioma("Datos Natales", "minutos_ayuda"));
    Segundos->setToolTip(idioma("Datos Natales", "minutos_ayuda"));
    ComboAMPM->setToolTip(idioma("Datos Natales", "ampm_ayuda"));
    Label8->setText(idioma("Datos Natales", "ampm"));
    Label16->setText(idioma("Datos Natales", "este_oeste"));
    Label21->setText(idioma("Datos Natales", "norte_sur"));
    ComGuardar->setText(idioma("Datos Natales", "ComAcep"));
    ComBorrar->setText(idioma("Datos Natales", "Borrar"));
    Mn_Borrar->setText(idioma("Datos Natales", "Borrar"));
    ComCancelar->setText(idioma("Datos Natales", "Cancelar"));
    Label1->setText(a_qstring(texto_idioma("Datos Natales", "Apellido") + ", " + texto_idioma("Datos Natales", "Nombre")));
    Label2->setText(idioma("Datos Natales", "Anio"));
    Label3->setText(idioma("Datos Natales", "Mes"));
    Label4->setText(idioma("Datos Natales", "Dia"));
    Label5->setText(idioma("Datos Natales", "Hora"));
    Label6->setText(idioma("Datos Natales", "Minutos"));
    Label7->setText(idioma("Datos Natales", "Seg"));
    Label9->setText(idioma("Datos Natales", "Zona"));
    Label12->setText(idioma("Datos Natales", "Lugar"));
    Label11->setText(idioma("Datos Natales", "Minutos"));
    Label14->setText(idioma("Datos Natales", "Horas"));
    Label13->setText(idioma("Datos Natales", "Longitud"));
    Label19->setText(idioma("Datos Natales", "Latitud"));
    LabPais->setText(idioma("Datos Natales", "Pais"));
    DatArchivo->setTitle(idioma("Datos Natales", "DatArchivo"));
    OpMasculino->setText(idioma("Datos Natales", "OpSexo(0)"));
    OpFemenino->setText(idioma("Datos Natales", "OpSexo(1)"));
    ComboHora->clear();
    // The order of the rows carries meaning: row 0 is the unknown time for ComboHora_Click and
    // Guarda_Natal, and muestra_datos ties rows 1 and 2 to the stored types "01" and "02".
    for (const char* clave : {"Desco", "Desco1", "Desco2", "Desco3"}) ComboHora->addItem(idioma("Datos Natales", clave));
    // Qt makes the first item added to an empty list the current one; -1 undoes that, so no type
    // of time looks chosen.
    ComboHora->setCurrentIndex(-1);
    ComboAMPM->clear();
    ComboAMPM->addItems({"AM", "PM"});
    ComboAMPM->setCurrentIndex(-1);
    ajusta_textos();
}

void Entradat::ajusta_textos() {
    // The boxes first, each with the widest text it takes (a negative zone keeps its sign in
    // view), then the captions into the room left.
    const std::pair<QLineEdit*, const char*> cajas[] = {
        {Anio, "8888"}, {Mes, "12"},      {Dia, "31"},     {Hora, " 12"},  {Minutos, "59"}, {Segundos, "59"},
        {Zona, "LMT"},  {HusoHor, "-10"}, {HusoMin, "45"}, {LonGra, "179"}, {LonMin, "59"},  {LonSeg, "59"},
        {LonEW, "W"},   {LatGra, " 89"},  {LatMin, "59"},  {LatSeg, "59"},  {LatNS, "N"},
    };
    for (const auto& [caja, muestra] : cajas) ajusta_caja(*caja, QString::fromLatin1(muestra));
    ajusta_listas(*this);
    ajusta_etiquetas(*this);
    ajusta_opciones(*this);
}

void Entradat::pon_caption() {
    setWindowTitle(a_qstring(texto_idioma("Datos Natales", "Datos").substr(0, 13) + " [" + ruta_en_texto(nucleo().archivo_natal) + "]"));
}

// ---------------------------------------------------------------- load and activation

void Entradat::carga() {
    EstadoNucleo& n = nucleo();
    if (const QWidget* principal = ventana_principal())
        move(principal->x() + pixeles(100), principal->y() + pixeles(660));
    const int r = ultimo_nombre();
    n.revisar_lugar = true;

    n.archivo_natal = lee_ini("Aspectos", "file_nat", ruta_prefer());
    if (n.archivo_natal.empty()) n.archivo_natal = "natal.nat";
    escribe_prefer("Aspectos", "file_nat", n.archivo_natal);
    escribe_prefer("Nombres", "ultimo", Str(static_cast<double>(r)));

    // A persons file that cannot be used gives way to the default one, once; when that
    // fails too the window opens with an empty list.
    if (!abre_archivo_personas(ruta_archivo_natal(n.archivo_natal))) {
        n.archivo_natal = "natal.nat";
        abre_archivo_personas(ruta_archivo_natal(n.archivo_natal));
    }
    RegistroNatal reg;
    // Read into a local record, so a number that the file does not hold leaves reg_natal as it
    // was.
    if (lee_registro(ruta_archivo_natal(n.archivo_natal), r, reg)) n.reg_natal = reg;
    // 0 makes llena_nombres choose the person remembered in the settings instead of a current
    // record.
    n.registro_actual = 0;
    pon_caption();
    // llena_nombres answers true for a file without persons, so the hook runs just for an empty
    // list.
    if (llena_nombres() && opciones_entradat().carta_ahora) opciones_entradat().carta_ahora();
    llena_paises();
    // Has to come last: MeVoy takes the row llena_nombres has chosen and then unloads the window,
    // so nothing may use it as the current one afterwards.
    if (n.ruta_grafico == modo::ultimo) MeVoy();
}

void Entradat::changeEvent(QEvent* e) {
    QDialog::changeEvent(e);
    // Qt sends this event both when the window gains and when it loses activation; the second test
    // keeps the gain, and the third leaves out a window already unloaded.
    if (e->type() != QEvent::ActivationChange || !isActiveWindow() || descargada_) return;
    if (contiene(nucleo().modo_llamada, "COMPARA")) return;
    ayuda_si_marcada(kAyuda);
}

// ---------------------------------------------------------------- unloading

void Entradat::descarga() {
    if (descargada_) return;
    // Set before the steps below, so that a close event they may cause, or a second command, finds
    // the work done and returns.
    descargada_ = true;
    if (instancia() == this) instancia() = nullptr;
    // Ends the exec of muestra_modal. The result code is Rejected even for a chosen person: the
    // choice travels in persona_aceptada, not here.
    done(QDialog::Rejected);
    hide();
    // A plain delete would destroy the window while a slot or event of its own is still running.
    deleteLater();
}

void Entradat::closeEvent(QCloseEvent* e) {
    e->accept();
    descarga();
}

void Entradat::keyPressEvent(QKeyEvent* e) {
    // Esc does not close the window: it has no cancel key.
    if (e->key() == Qt::Key_Escape) {
        e->ignore();
        return;
    }
    QDialog::keyPressEvent(e);
}

// ---------------------------------------------------------------- entry rules

void Entradat::regla(QLineEdit* caja, int tipo) {
    const auto c = static_cast<CajaNatal>(tipo);
    // Values set before the window is shown are not edits. Later fills by muestra_datos do pass
    // here with the window visible, which is why ComboNombre_Click clears the mark afterwards.
    if (isVisible() && marca_cambio(c)) nucleo().datos_cambiados = true;
    // Emptying the box changes its text and so enters this rule once more; on that second pass the
    // text is already empty, no further signal follows and the calls end.
    if (!valor_aceptado(c, texto(caja), texto(Mes), texto(Anio))) caja->setText(QString());
}

// ---------------------------------------------------------------- the person list

bool Entradat::pon_ListIndex(int i) {
    // Rows count from 0. A number outside the list changes nothing and answers false, so the
    // caller knows that no person was chosen.
    if (i < 0 || i >= ComboNombre->count()) return false;
    ComboNombre->setCurrentIndex(i);
    ComboNombre->setEditText(ComboNombre->itemText(i));
    indice_lista_ = i;
    return true;
}

void Entradat::agranda_lista() {
    ComboNombre->setMaxVisibleItems(
        lineas_lista(ComboNombre->count(), 2.0 * 3690, 75, 315, pixeles(315) - 8));
}

bool Entradat::llena_nombres() {
    EstadoNucleo& n = nucleo();
    ComboNombre->clear();
    indice_lista_ = -1;
    const std::vector<RegistroNatal> personas = lee_personas(ruta_archivo_natal(n.archivo_natal));
    // The answer is true when the file has no persons and false when the list was filled, whether
    // or not a row could be chosen.
    if (personas.empty()) return true;
    for (const RegistroNatal& p : personas) {
        n.reg_natal = p;
        ComboNombre->addItem(a_qstring(texto_persona(p)));
    }
    ComboNombre->setCurrentIndex(-1);
    ComboNombre->setEditText(QString());
    agranda_lista();
    bool elegido = false;
    // Record numbers start at 1 and rows at 0, so record 3 is row 2. With a current record that
    // row is chosen, except under savechart, where none is; with 0 the remembered person is taken.
    if (n.registro_actual != 0) {
        if (n.modo_llamada != modo::savechart) {
            elegido = pon_ListIndex(n.registro_actual - 1);
            if (!elegido) elegido = pon_ListIndex(n.registro_actual);
        }
    } else {
        elegido = pon_ListIndex(ultimo_nombre() - 1);
    }
    if (elegido) ComboNombre_Click();
    return false;
}

void Entradat::ComboNombre_Click() {
    if (ListIndex() == -1) return;
    muestra_datos();
    // Filling the boxes has set off their rules and may have marked the data as changed, so the
    // mark is cleared after the fill, not before.
    nucleo().datos_cambiados = false;
}

void Entradat::muestra_datos() {
    const int i = ListIndex();
    if (i < 0) return;
    EstadoNucleo& n = nucleo();
    RegistroNatal& r = n.reg_natal;
    // lee_registro touches r just on success, so after a failed read the boxes and reg_natal still
    // show the same person.
    if (!lee_registro(ruta_archivo_natal(n.archivo_natal), i + 1, r)) return;

    // A field never written holds NULs; a box shows what comes before them, from its first
    // letter (the trailing blanks of a field would scroll a narrow box past it).
    auto pon = [](QLineEdit* caja, const std::string& valor) {
        caja->setText(a_qstring(valor.substr(0, valor.find('\0'))));
        caja->setCursorPosition(0);
    };
    ComboNombre->setEditText(a_qstring(texto_persona(r)));
    ComboNombre->lineEdit()->setCursorPosition(0);   // a long name shows its beginning
    (campo(r.Sexo) == "M" ? OpMasculino : OpFemenino)->setChecked(true);
    // The rule of a box also receives the texts of Mes and Anio. Year and month go in before the
    // day, or a 31 would be judged with the month of the person shown before.
    pon(Anio, campo(r.Anio));
    pon(Mes, campo(r.Mes));
    pon(Dia, campo(r.Dia));
    const std::string hora = campo(r.Hora);
    const double h = Val(hora);
    // The record holds hours of a 24-hour clock and the boxes show 12: 15 becomes 3 PM, 12 stays
    // 12 PM and 0 becomes 12 AM. The 24 of an unknown time passes here too and is dealt with by
    // hora_desconocida below.
    if (h > 11) {
        ComboAMPM->setCurrentIndex(1);
        pon(Hora, h > 12 ? Str(h - 12) : hora);
    } else {
        ComboAMPM->setCurrentIndex(0);
        pon(Hora, h == 0 ? "12" : hora);
    }
    pon(Minutos, campo(r.Minutos));
    pon(Segundos, campo(r.Segundos));
    pon(AmPm, campo(r.TipoHora));
    pon(Zona, campo(r.Zona));
    pon(HusoHor, campo(r.HusoHor));
    pon(HusoMin, campo(r.HusoMin));
    pon(LonGra, campo(r.LonGra));
    pon(LonEW, campo(r.LonEW));
    pon(LonMin, campo(r.LonMin));
    pon(LonSeg, campo(r.LonSeg));
    pon(LatGra, campo(r.LatGra));
    pon(LatNS, campo(r.LatNS));
    pon(LatMin, campo(r.LatMin));
    pon(LatSeg, campo(r.LatSeg));

    const std::string tipo = campo(r.TipoHora);
    if (tipo == "00") {
        ComboHora->setCurrentIndex(0);
        hora_desconocida();
    } else {
        // A type other than "00", "01" or "02", an unwritten field included, shows the last row.
        ComboHora->setCurrentIndex(tipo == "01" ? 1 : tipo == "02" ? 2 : 3);
        hora_conocida();
    }

    const std::string lugar = lugar_del_registro(r);
    const size_t coma = lugar.find(',');
    if (coma != std::string::npos) {
        Lugar->setText(a_qstring(lugar.substr(0, coma)));
        ComboPais->setEditText(a_qstring(lugar.substr(coma + 1)));
    }
    // Remembers which place the coordinates in the boxes belong to. busca_atlas compares with it
    // before it clears them for a place it cannot find.
    lugar_coordenadas_ = lugar;
    // The stored zone did not come from a look-up in this window, so zona_de_nuevo must leave it
    // alone until busca_atlas succeeds.
    busqueda_.reset();
    n.registro_actual = i + 1;
    // A photo chosen for someone else is not this person's: saving keeps the record's own.
    n.foto_actual.clear();
}

void Entradat::hora_desconocida() {
    // A disabled box refuses typing but is still read by lee_campos, so its text has to be set as
    // well.
    Hora->setEnabled(false);
    Hora->setText("24");   // the hour box's rule empties it again
    Minutos->setEnabled(false);
    Minutos->setText("00");
    Segundos->setEnabled(false);
    Segundos->setText("00");
}

void Entradat::hora_conocida() {
    Hora->setEnabled(true);
    Minutos->setEnabled(true);
    Segundos->setEnabled(true);
}

void Entradat::ComboHora_Click() {
    if (ComboHora->currentIndex() == 0) hora_desconocida();
    else hora_conocida();
}

void Entradat::llena_paises() {
    ComboPais->clear();
    if (!existe_archivo(ruta_programa("paises.txt"))) {
        mensaje("PAISES.TXT", "", caja::critico);
        return;
    }
    for (const std::string& linea : lee_paises()) ComboPais->addItem(a_qstring(linea));
    const std::string lugar = lugar_del_registro(nucleo().reg_natal);
    const size_t coma = lugar.find(',');
    ComboPais->setCurrentIndex(-1);
    // The country is what follows the first comma of the stored place; a place without a comma is
    // shown whole. It is read from reg_natal, so carga calls this after the person has been
    // loaded.
    ComboPais->setEditText(a_qstring(coma == std::string::npos ? lugar : lugar.substr(coma + 1)));
}

// ---------------------------------------------------------------- storing

namespace {
// Takes the texts as they stand, without checks or conversion of the hour. tipo_hora is the row of
// ComboHora, so it is -1 when nothing is chosen there.
CamposNatales lee_campos(const Entradat& e) {
    CamposNatales c;
    c.nombre = de_qstring(e.ComboNombre->currentText());
    c.masculino = e.OpMasculino->isChecked();
    c.anio = texto(e.Anio);
    c.mes = texto(e.Mes);
    c.dia = texto(e.Dia);
    c.hora = texto(e.Hora);
    c.ampm = de_qstring(e.ComboAMPM->currentText());
    c.minutos = texto(e.Minutos);
    c.segundos = texto(e.Segundos);
    c.tipo_hora = e.ComboHora->currentIndex();
    c.zona = texto(e.Zona);
    c.huso_hor = texto(e.HusoHor);
    c.huso_min = texto(e.HusoMin);
    c.lon_gra = texto(e.LonGra);
    c.lon_min = texto(e.LonMin);
    c.lon_seg = texto(e.LonSeg);
    c.lon_ew = texto(e.LonEW);
    c.lat_gra = texto(e.LatGra);
    c.lat_min = texto(e.LatMin);
    c.lat_seg = texto(e.LatSeg);
    c.lat_ns = texto(e.LatNS);
    c.lugar = texto(e.Lugar);
    c.pais = de_qstring(e.ComboPais->currentText());
    return c;
}

// Names the file and why it was not written (full disk, read-only, unreadable).
void aviso_no_escrito(const std::string& ruta) {
    mensaje(mensaje_no_escrito(ruta), texto_idioma("Mensajes", "GenError"), caja::critico);
}

// A refusal of what was typed, named by the window it was typed in.
void aviso_campos(const QWidget& ventana, const std::string& texto) {
    mensaje(texto, de_qstring(ventana.windowTitle()), caja::critico);
}

}  // namespace

bool Entradat::revisa_para_guardar(const CamposNatales& c) {
    // Tested on the texts of the boxes and not on c, whose strings have already been converted and
    // no longer show which letters had no byte.
    const std::string fuera = sin_byte_1252(ComboNombre->currentText() + Lugar->text() + ComboPais->currentText() +
                                            Zona->text());
    if (!fuera.empty()) {
        aviso_campos(*this, texto_idioma_con("Mensajes", "no_1252", fuera));
        return false;
    }
    switch (revisa_guardado(c)) {
        case FalloCampos::hora: aviso_campos(*this, texto_idioma("Mensajes", "hora_natal")); return false;
        case FalloCampos::minutos: aviso_campos(*this, texto_idioma("Mensajes", "minutos_natal")); return false;
        case FalloCampos::nombre_largo:
            // The limit named in the message is the size of the field itself, 25, so the two
            // cannot drift apart.
            aviso_campos(*this, texto_idioma_con("Mensajes", "nombre_largo", std::to_string(sizeof RegistroNatal{}.Apellido)));
            return false;
        case FalloCampos::lugar_largo:
            aviso_campos(*this, texto_idioma_con("Mensajes", "lugar_largo", std::to_string(sizeof RegistroNatal{}.Lugar)));
            return false;
        default: return true;
    }
}

// Turns the boxes into reg_natal. On entry guardar says whether the file is written too; on return
// it says whether the work was done. Lugar_LostFocus passes false, to have the record and
// modo_llamada ready without saving, while Pre_Guarda_Natal passes true.
void Entradat::Guarda_Natal(bool& guardar) {
    const bool escribir = guardar;
    // Set to false first, so the early returns below report a refusal without further care.
    guardar = false;
    EstadoNucleo& n = nucleo();
    // Must come before lee_campos, so that the record gets the zone of the moment now typed.
    if (escribir) zona_de_nuevo();
    CamposNatales c = lee_campos(*this);

    const char* fallo = nullptr;
    // Name, month and day stop a look-up as well as a save. Other failures are left to
    // revisa_para_guardar, which runs when the file is to be written.
    switch (revisa_campos(c)) {
        case FalloCampos::nombre: fallo = "Nombre"; break;
        case FalloCampos::mes: fallo = "Mes"; break;
        case FalloCampos::dia: fallo = "Dia"; break;
        default: break;   // the others are the save's own checks
    }
    if (fallo) {
        if (!sin_avisos_) aviso_campos(*this, texto_idioma("Mensajes", fallo));
        return;
    }

    c.nombre = normaliza_nombre(c.nombre);
    if (escribir && !revisa_para_guardar(c)) return;

    const std::string ruta = ruta_archivo_natal(n.archivo_natal);
    const std::vector<RegistroNatal> personas = lee_personas(ruta);
    // 0 stands for no current record: the person gets the number after the last one, which
    // escribe_registro accepts as an append.
    if (n.registro_actual == 0) n.registro_actual = static_cast<int>(personas.size()) + 1;
    guardar = true;

    ComboNombre->setEditText(a_qstring(c.nombre));
    std::string apellido, nombre;
    separa_nombre(c.nombre, apellido, nombre);

    // The person's own record when the names are already in the file; a new person
    // starts from an empty record, not from the residence and reserved fields of
    // whoever was read last.
    RegistroNatal r;
    for (size_t i = 0; i < personas.size(); ++i) {
        // The first record with the same names is overwritten, even if the caller had set the
        // number of a new one. Starting from its copy keeps the fields that have no box here.
        if (mismo_nombre(personas[i], apellido, nombre)) {
            n.registro_actual = static_cast<int>(i) + 1;
            r = personas[i];
            break;
        }
    }

    bool hora_a_cero = false;
    hora_24(c.hora, c.ampm, c.tipo_hora == 0, &hora_a_cero);
    if (hora_a_cero) Hora->setText("0");
    llena_registro(c, n.foto_actual, r);
    // Set before the write, so a failed write leaves the new data here; Pre_Guarda_Natal puts the
    // former person back in that case.
    n.reg_natal = r;

    if (escribir) {
        if (!guarda_persona(ruta, n.registro_actual, n.reg_natal)) {
            aviso_no_escrito(ruta);
            guardar = false;
            return;
        }
        // The boxes are emptied once the person is in the file; Pre_Guarda_Natal then fills them
        // again from the sorted list.
        ComboNombre->setEditText(QString());
        indice_lista_ = -1;
        for (QLineEdit* caja : {Anio, Mes, Dia, Hora, Minutos, Segundos, AmPm}) caja->clear();
        // Blanks the photo in memory alone: the file already has it.
        asigna(n.reg_natal.Foto, "");
    }
    // The place of the person just stored goes into modo_llamada, as a computed chart
    // leaves it for the windows that follow.
    const DatosNacimiento d = lee_nacimiento(n.reg_natal);
    n.modo_llamada = triple_lugar(d.longitud, d.latitud, d.zona);
}

// The whole save: stores the person through Guarda_Natal, sorts the file, moves the remembered
// record numbers along and shows the person again. A refusal ends it before the sort, with
// registro_actual and reg_natal as they were on entry.
bool Entradat::Pre_Guarda_Natal() {
    EstadoNucleo& n = nucleo();
    // The house-system check reads the latitude of the person about to be stored.
    n.lat_grados = recorta(texto(LatGra));
    if (opciones_entradat().comprueba_colapso) opciones_entradat().comprueba_colapso();
    const std::string ruta = ruta_archivo_natal(n.archivo_natal);
    // A save refused or not written changes neither the list, which names only persons
    // of the file, nor the record shown, nor the person leaving would make current.
    const int registro_antes = n.registro_actual;
    const RegistroNatal persona_antes = n.reg_natal;
    // One past the last record, so the person is appended unless Guarda_Natal finds the same names
    // in the file.
    n.registro_actual = cuenta_registros(ruta) + 1;

    bool guardar = true;
    Guarda_Natal(guardar);
    if (!guardar) {
        n.registro_actual = registro_antes;
        n.reg_natal = persona_antes;
        return false;
    }

    bool ordenado = true;
    std::vector<int> numeros;
    const int pos = ordena_cartas(ruta, &ordenado, &numeros);
    if (!ordenado) aviso_no_escrito(ruta);
    // numeros gives the new number of old record k at k - 1: with {2, 1, 3}, a remembered 1
    // becomes 2. A number outside the table stays, so an empty table changes nothing.
    renumera_ultimos(ruta, [&numeros](int k) {
        return k >= 1 && k <= static_cast<int>(numeros.size()) ? numeros[static_cast<size_t>(k) - 1] : k;
    });
    // The list is refilled from the sorted file, the stored person chosen.
    if (pos >= 0) n.registro_actual = pos + 1;
    pon_caption();
    // Reads registro_actual to choose the row, so the number of the sorted place has to be set
    // first.
    llena_nombres();
    muestra_datos();
    return true;
}

bool Entradat::ComGuardar_Click() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool guardada = mn_guardar_Click();
    QApplication::restoreOverrideCursor();
    return guardada;
}

bool Entradat::mn_guardar_Click() {
    EstadoNucleo& n = nucleo();
    const bool cambiados = n.datos_cambiados;
    n.datos_cambiados = false;
    // Edits that were refused or could not be written are still unsaved: leaving must ask.
    if (Pre_Guarda_Natal()) return true;
    n.datos_cambiados = cambiados;
    return false;
}

// ---------------------------------------------------------------- deleting

void Entradat::Borrar() {
    EstadoNucleo& n = nucleo();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::string apellido, nombre;
    // The person to delete is the one named in the box at this moment, which may have been typed
    // and not chosen from the list.
    separa_nombre(de_qstring(ComboNombre->currentText()), apellido, nombre);
    bool escrito = true;
    std::vector<int> quitados = borra_personas(ruta_archivo_natal(n.archivo_natal), apellido, nombre, &escrito);
    // When the file was not written nobody has left it, so the list and the remembered numbers
    // must stay too.
    if (!escrito) quitados.clear();
    if (!quitados.empty()) {
        llena_nombres();
        update();
    }
    // Restored before the message below, so that it is not shown under the wait cursor.
    QApplication::restoreOverrideCursor();
    if (!escrito) aviso_no_escrito(ruta_archivo_natal(n.archivo_natal));
    if (quitados.empty()) return;   // nobody left the file: the current person stays
    renumera_ultimos(ruta_archivo_natal(n.archivo_natal), [&quitados](int k) { return ultimo_tras_borrar(k, quitados); });
}

void Entradat::ComBorrar_Click() {
    std::string titulo = texto_idioma("Datos Natales", "Borrar");
    if (!titulo.empty()) titulo.erase(0, 1);
    if (mensaje(texto_idioma("Mensajes", "Borrar"), titulo, caja::si_no + caja::exclamacion) == caja::r_si) Borrar();
}

void Entradat::Mn_Borrar_Click() {
    nucleo().datos_cambiados = false;
    Borrar();
}

// ---------------------------------------------------------------- leaving

void Entradat::MeVoy() {
    EstadoNucleo& n = nucleo();
    // Answering anything but yes keeps the window open with its edits.
    if (n.datos_cambiados && mensaje(texto_idioma("Pantalla", "salir_sin"), "", caja::si_no) != caja::r_si) return;
    // The person made current is the chosen one as the file holds it: a place look-up or
    // edits left unsaved have put the boxes' data into reg_natal.
    RegistroNatal guardada;
    // Without a chosen row, or with a record that cannot be read, nobody is accepted: the window
    // still unloads, and muestra_entradat puts the former person back. ultimo stores the record
    // number, row + 1.
    if (ComboNombre->count() > 0 && ListIndex() >= 0 &&
        lee_registro(ruta_archivo_natal(n.archivo_natal), ListIndex() + 1, guardada)) {
        n.reg_natal = guardada;
        persona_aceptada() = true;
        escribe_prefer("Nombres", "ultimo", Str(static_cast<double>(ListIndex() + 1)));
        escribe_prefer("Aspectos", "file_nat", n.archivo_natal);
        if (opciones_entradat().persona_elegida) opciones_entradat().persona_elegida();
    }
    descarga();
}

void Entradat::ComSalir_Click() {
    nucleo().lat_grados = recorta(texto(LatGra));
    MeVoy();
}

void Entradat::ComCancelar_Click() {
    // Appended, so that the text already in modo_llamada stays in front of the mark of the cancel.
    nucleo().modo_llamada += modo::cancelnat;
    descarga();
}

void Entradat::mn_salir_Click() { descarga(); }

void Entradat::ComAyuda_Click() { presenta_ayuda(kAyuda, 11135, 3510); }

// ---------------------------------------------------------------- other windows

void Entradat::Mn_nombre_Click() {
    FormNombre f(this);
    muestra_modal(f);
}

void Entradat::fileNatal() {
    EstadoNucleo& n = nucleo();
    ayuda_si_marcada("\\English\\Help-Natal_Data_Natal.htm");
    DialogoComun& d = dialogo_comun();
    const TituloDialogo titulo(d, texto_idioma("Pantalla", "titulo_personas"));
    d.Flags = 4;
    // The pattern is also the sign of no choice: if it comes back unchanged, the test further down
    // leaves without touching the file in use.
    d.FileName = "*.nat";
    d.Filter = "*.nat";
    try {
        d.ShowOpen();
    } catch (const std::exception& e) {
        mensaje(e.what(), texto_idioma("Mensajes", "No_Hay_Archivo"), caja::critico);
        return;
    }
    std::string nombre = d.FileName.empty() ? "natal.nat" : d.FileName;
    if (nombre.find(".nat") == std::string::npos) {
        // the extension is that of the file's name, not a dot in a folder's
        const size_t inicio = nombre.find_last_of("\\/") == std::string::npos ? 0 : nombre.find_last_of("\\/") + 1;
        // The search starts after the last separator: "datos.v2\ana.txt" loses ".txt" and becomes
        // "datos.v2\ana.nat", with the dot of the folder untouched.
        const size_t punto = nombre.find('.', inicio);
        if (punto != std::string::npos) nombre.erase(punto);
        nombre += ".nat";
    }
    if (nombre.empty() || nombre == "*.nat") return;
    const std::string elegido = ruta_relativa(nombre);
    // The new file is opened before archivo_natal changes, so a failure needs nothing undone.
    if (!abre_archivo_personas(ruta_archivo_natal(elegido))) {
        // the file in use stays in use
        mensaje(texto_error_sistema(errno), texto_idioma("Mensajes", "No_Hay_Archivo"), caja::critico);
        return;
    }
    n.archivo_natal = elegido;
    pon_caption();
    ComboNombre->clear();
    llena_nombres();
    escribe_prefer("Aspectos", "file_nat", n.archivo_natal);
}

void Entradat::Mn_foto_Click() {
    EstadoNucleo& n = nucleo();
    ayuda_si_marcada("\\English\\Help-Natal_file_photo.htm");
    DialogoComun& d = dialogo_comun();
    const TituloDialogo titulo(d, texto_idioma("Pantalla", "titulo_foto"));
    d.Flags = 4;
    d.FileName = "*.jpg";
    d.Filter = "*.jpg";
    try {
        d.ShowOpen();
    } catch (const std::exception& e) {
        mensaje(e.what(), texto_idioma("Mensajes", "No_Hay_Archivo"), caja::critico);
        return;
    }
    if (!d.FileName.empty() && d.FileName != "*.jpg") {
        asigna(n.reg_natal.Foto, nombre_archivo(d.FileName));
        // Read back from the field, so foto_actual is what the record can hold: a name of 60
        // characters is kept as its first 50, and the blanks that pad a short one are dropped.
        n.foto_actual = quita_nulos(campo(n.reg_natal.Foto));
    }
    // Saves at once, so the photo goes into the record with the boxes' data. The refill after a
    // successful save clears foto_actual again through muestra_datos.
    mn_guardar_Click();
}

void Entradat::Mn_Atlas_Click() {
    EstadoNucleo& n = nucleo();
    const std::string previo = texto(Lugar);
    n.lugar_atlas = de_qstring(ComboPais->currentText());
    // Carries the request to FormAtlas and is read again below, when the form has gone, as a list
    // parted by commas.
    n.modo_llamada = std::string(modo::no_estado);
    {
        FormAtlas f(this);
        muestra_modal(f);
    }
    const std::vector<std::string> p = parte(n.modo_llamada, ',');
    // Piece 5 is the place and piece 11 the country. A shorter answer, or an empty place, falls
    // back to what the box held before.
    n.lugar_atlas = p.size() >= 6 ? recorta(p[5]) : previo;
    if (n.lugar_atlas.empty()) n.lugar_atlas = previo;
    if (p.size() >= 12) ComboPais->setEditText(a_qstring(p[11]));
    // Puts the place into the box and checks the country. Text set by code moves no focus, so the
    // look-up that leaving the box would start is called by hand.
    comprueba_pais(true);
    Lugar_LostFocus();
}

// ---------------------------------------------------------------- country and place

void Entradat::Lugar_GotFocus() { comprueba_pais(false); }

void Entradat::comprueba_pais(bool desde_atlas) {
    EstadoNucleo& n = nucleo();
    const QString c = ComboPais->currentText().toUpper();
    // Without the list of countries there is nothing to check against.
    bool ok = !existe_archivo(ruta_programa("paises.txt"));
    const std::vector<std::string> lineas = ok ? std::vector<std::string>{} : lee_paises();
    for (const std::string& linea : lineas) {
        const QString l = a_qstring(linea);
        const QString L = l.toUpper();
        if (c == L) {
            ok = true;
            break;
        }
        // A line may hold two names parted by "/". Typing the second one is enough: for a line
        // "A/B", a typed "b" matches and the box receives the whole "A/B". contains merely spares
        // the split for lines that cannot match.
        if (L.contains(c)) {
            const int barra = l.indexOf('/');
            const QString nombre = barra < 0 ? l : l.mid(barra + 1);
            if (nombre.toUpper() == c) {
                ComboPais->setEditText(l);
                ok = true;
                break;
            }
        }
    }
    if (!ok) {
        mensaje(texto_idioma("Mensajes", "nopais"), de_qstring(windowTitle()), caja::exclamacion);
        // Set before setFocus, because moving the focus out of the place box runs Lugar_LostFocus,
        // which must find the look-up switched off while the country is not known.
        n.revisar_lugar = false;
        ComboPais->setFocus();
    } else {
        n.revisar_lugar = true;
    }
    // Only the atlas command brings a place: on an ordinary arrival in the place box
    // what the user typed there stays.
    if (!desde_atlas || n.lugar_atlas.empty()) return;
    if (n.lugar_atlas[0] != '\0') Lugar->setText(a_qstring(quita_nulos(n.lugar_atlas)));
    // A place brought by the atlas is looked up even if the country was refused above.
    n.revisar_lugar = true;
}

void Entradat::Lugar_LostFocus() {
    // Messages shown during the look-up can move the focus and bring control back here;
    // buscando_lugar_ stops that second entry.
    if (!nucleo().revisar_lugar || buscando_lugar_) return;
    buscando_lugar_ = true;
    // Two rounds, because the coordinates come after the record is built. The first search fills
    // the boxes; the second Guarda_Natal carries them into reg_natal and modo_llamada. Its answer
    // is not tested, so a missing name does not prevent the look-up, and the second round is
    // silent so that the same refusal is not shown twice.
    for (int vez = 0; vez < 2; ++vez) {
        bool guardar = false;
        sin_avisos_ = vez > 0;
        Guarda_Natal(guardar);
        sin_avisos_ = false;
        // Letters without a Windows-1252 byte (a Turkish capital dotted I) would be looked up
        // as "?" and stored as such: they are named, as the save names them, and nothing is
        // looked up.
        const std::string fuera = sin_byte_1252(Lugar->text() + ComboPais->currentText());
        if (!fuera.empty()) {
            if (vez == 0) aviso_campos(*this, texto_idioma_con("Mensajes", "no_1252", fuera));
            break;
        }
        // A place the atlas does not know is not asked for a second time.
        if (!busca_atlas(lugar_y_pais())) break;
    }
    buscando_lugar_ = false;
}

std::string Entradat::lugar_y_pais() const { return texto(Lugar) + "," + de_qstring(ComboPais->currentText()); }

void Entradat::zona_de_nuevo() {
    // Without a successful look-up for the very place now in the boxes there is no found zone to
    // renew, and a stored or hand-typed one stays.
    if (!busqueda_ || busqueda_->lugar != lugar_y_pais()) return;
    // A zone typed over the one found is the user's.
    if (Zona->text() != busqueda_->zona || HusoHor->text() != busqueda_->huso_hor ||
        HusoMin->text() != busqueda_->huso_min)
        return;
    // a date still being typed ("2" of "29", a month left empty) is no moment to look up
    const CamposNatales c = lee_campos(*this);
    if (recorta(c.anio).empty() || Val(c.dia) < 1 || Val(c.dia) > dias_del_mes(c.mes, c.anio)) return;
    // The same moment gives the same zone, so the call made before a save costs no second search
    // when nothing was changed.
    if (instante_busqueda(c) == busqueda_->instante) return;
    busca_atlas(busqueda_->lugar, true);
}

// Asks the atlas for the place at the moment typed and fills the boxes. With solo_zona the
// coordinates and the name of the place stay, and just the zone is renewed. False means the place
// was not found.
bool Entradat::busca_atlas(const std::string& lugar, bool solo_zona) {
    const TituloAvisos titulo(de_qstring(windowTitle()));   // the atlas's refusals of the place typed here
    const InstanteLocal t = instante_busqueda(lee_campos(*this));
    std::string zona_nombre;
    float lon = 0, lat = 0, zona = 0;
    if (!consulta_atlas(t.anio, t.mes, t.dia, t.hora, t.minuto, lugar, zona_nombre, lon, lat, zona)) {
        busqueda_.reset();
        // The coordinates and zone of another place must not pass for this one's.
        if (lugar != lugar_coordenadas_) {
            for (QLineEdit* c : {LatGra, LatMin, LatSeg, LatNS, LonGra, LonMin, LonSeg, LonEW, Zona, HusoHor, HusoMin})
                c->clear();
            // From now on the emptied boxes belong to this place. A second failure for it neither
            // clears coordinates typed by hand in the meantime nor repeats the message.
            lugar_coordenadas_ = lugar;
            if (!sin_avisos_) mensaje(texto_idioma("Mensajes", "lugar_borrado"), "", caja::exclamacion);
        }
        return false;
    }
    if (!solo_zona) {
        const GradosMinutos gl = grados_minutos(lat), go = grados_minutos(lon);
        LatGra->setText(a_qstring(Str(static_cast<double>(gl.grados))));
        LatMin->setText(QString::number(gl.minutos));
        LatSeg->setText(QString::number(gl.segundos));
        LatNS->setText(lat < 0 ? "S" : "N");
        LonGra->setText(a_qstring(Str(static_cast<double>(go.grados))));
        LonMin->setText(QString::number(go.minutos));
        LonSeg->setText(QString::number(go.segundos));
        // West counts as positive here: a lon of -2.5 shows E and one of 70 shows W.
        LonEW->setText(lon < 0 ? "E" : "W");
    }
    Zona->setText(a_qstring(zona_nombre));
    std::string horas, minutos;
    texto_zona(zona, horas, minutos);
    HusoHor->setText(a_qstring(horas));
    HusoMin->setText(a_qstring(minutos));
    if (!solo_zona) {
        const std::vector<std::string> p = parte(nucleo().modo_llamada, ',');
        if (p.size() >= 6) Lugar->setText(a_qstring(recorta(p[5])));
    }
    // Taken after the place box may have received the atlas's own spelling, so that later
    // comparisons with the boxes match.
    lugar_coordenadas_ = lugar_y_pais();
    // Keeps the zone as the boxes show it, after their rules have run, and the moment it was found
    // for. zona_de_nuevo compares both: a differing text means the user typed over it, a differing
    // moment means it must be looked up again.
    busqueda_ = Busqueda{lugar_coordenadas_, t, Zona->text(), HusoHor->text(), HusoMin->text()};
    return true;
}
