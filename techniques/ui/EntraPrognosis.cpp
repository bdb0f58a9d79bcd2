/*
 * Builds and runs the modal dialog that collects a start date, a period in days and a set of
 * bodies. The constructor creates the controls, lays them out and connects the buttons, then fills
 * them from the language texts, the stored settings, the residence and today's date. Accepting
 * writes the choices to the settings and marks the call mode before the dialog closes, so the code
 * that showed it finds both ready. Cancelling only closes it.
 */
#include "techniques/ui/EntraPrognosis.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <initializer_list>

#include "core/atlas.h"
#include "core/ayudas.h"
#include "core/estado.h"
#include "core/hora_ampm.h"
#include "core/modo_llamada.h"
#include "core/numeros.h"
#include "core/textos.h"
#include "platform/qt/controles.h"
#include "platform/qt/servicios.h"
#include "platform/qt/texto_qt.h"
#include "platform/reloj.h"
#include "techniques/prognosis.h"

namespace {
// This pair converts between the boxes' QString and the std::string used by the settings and the
// core functions.
std::string texto(const QLineEdit* caja) { return de_qstring(caja->text()); }
void pon(QLineEdit* caja, const std::string& t) { caja->setText(a_qstring(t)); }
}  // namespace

EntraPrognosis::EntraPrognosis(QWidget* dueno) : QDialog(dueno) {
    setObjectName("EntraPrognosis");
    setModal(true);

    // Both helpers make the dialog the parent, so Qt deletes these controls with it and no
    // destructor is needed.
    auto caja = [this](const char* nombre, int ancho) { return nueva_caja(this, nombre, ancho); };
    auto etiqueta = [this](const char* nombre) { return control<QLabel>(this, nombre); };
    Anio = caja("Año", 700);
    Mes = caja("Mes", 450);
    Dia = caja("Dia", 450);
    auto* hora = caja("TextHoraPro", 1300);
    // Runs when the box is left; the load also calls the same handler directly, so the first text
    // shown has the normal form too.
    hora->al_salir = [this] { TextHoraPro_LostFocus(); };
    hora->setText("12:00 pm");
    TextHoraPro = hora;
    TextPeriodo = caja("TextPeriodo", 700);
    TextPeriodo->setText("30");
    Lugar = caja("Lugar", 2400);
    ComboPais = nueva_lista(this, "ComboPais", true);
    ComboPais->setMinimumWidth(pixeles(2400));
    ComboDias = nueva_lista(this, "ComboDias", false);
    Label2 = etiqueta("Label2");
    Label3 = etiqueta("Label3");
    Label4 = etiqueta("Label4");
    LabComienzo = etiqueta("LabComienzo");
    LabPeriodo = etiqueta("LabPeriodo");
    LabHoraPro = etiqueta("LabHoraPro");
    LabLugar = etiqueta("LabLugar");
    LabPais = etiqueta("LabPais");

    Frame1 = control<QGroupBox>(this, "Frame1");
    // The options are children of Frame1, not of the dialog: Qt makes radio buttons with the same
    // parent exclude one another, and conjunto() counts on at most one being checked.
    OpVelo = control<QRadioButton>(Frame1, "OpVelo");
    OpJupaPlu = control<QRadioButton>(Frame1, "OpJupaPlu");
    OpMenosLuna = control<QRadioButton>(Frame1, "OpMenosLuna");
    OpTodos = control<QRadioButton>(Frame1, "OpTodos");
    OpLuna = control<QRadioButton>(Frame1, "OpLuna");
    auto* opciones = new QVBoxLayout(Frame1);
    for (QRadioButton* o : {OpVelo, OpJupaPlu, OpMenosLuna, OpTodos, OpLuna}) opciones->addWidget(o);

    ComAceptar = nuevo_boton(this, "ComAceptar");
    ComCancelar = nuevo_boton(this, "ComCancelar");
    ComAyuda = nuevo_boton(this, "ComAyuda");
    ComAyuda->setText("?");

    // The listing runs from 0 h universal time of the start day for whole days, at the
    // residence stored in the settings: the time, the period's unit and the residence are
    // shown for reference only.
    for (QWidget* w : std::initializer_list<QWidget*>{TextHoraPro, ComboDias, Lugar, ComboPais}) solo_muestra(*w);

    auto* raiz = new QVBoxLayout(this);
    auto* g = new QGridLayout();
    raiz->addLayout(g);
    g->addWidget(LabComienzo, 0, 0, 1, 4);
    g->addWidget(Label2, 1, 0);
    g->addWidget(Label3, 1, 1);
    g->addWidget(Label4, 1, 2);
    g->addWidget(LabHoraPro, 1, 3);
    g->addWidget(Anio, 2, 0);
    g->addWidget(Mes, 2, 1);
    g->addWidget(Dia, 2, 2);
    g->addWidget(TextHoraPro, 2, 3);
    g->addWidget(LabPeriodo, 3, 0, 1, 4);
    g->addWidget(TextPeriodo, 4, 0);
    g->addWidget(ComboDias, 4, 1, 1, 2);
    g->addWidget(LabLugar, 5, 0, 1, 2);
    g->addWidget(LabPais, 5, 2, 1, 2);
    g->addWidget(Lugar, 6, 0, 1, 2);
    g->addWidget(ComboPais, 6, 2, 1, 2);
    raiz->addWidget(Frame1);
    auto* botones = new QHBoxLayout();
    raiz->addLayout(botones);
    botones->addWidget(ComAceptar);
    botones->addWidget(ComCancelar);
    botones->addStretch();
    botones->addWidget(ComAyuda);

    connect(ComAceptar, &QPushButton::clicked, this, &EntraPrognosis::ComAceptar_Click);
    connect(ComCancelar, &QPushButton::clicked, this, &EntraPrognosis::ComCancelar_Click);
    connect(ComAyuda, &QPushButton::clicked, this, &EntraPrognosis::ComAyuda_Click);

    // Last, because the load writes to controls created above and would otherwise use pointers not
    // yet set.
    carga();
}

void EntraPrognosis::carga() {
    setWindowTitle("Prognosis");
    const std::pair<QLabel*, const char*> etiquetas[] = {
        {Label2, "Anio"}, {Label3, "Mes"}, {Label4, "Dia"}, {LabComienzo, "Comienzo"}, {LabPeriodo, "Durante"},
        {LabLugar, "Lugar"}, {LabPais, "Pais"}};
    for (const auto& [e, clave] : etiquetas) e->setText(idioma("Datos Natales", clave));
    ComAceptar->setText(idioma("Datos Natales", "Aceptgraf"));
    ComCancelar->setText(idioma("Datos Natales", "Cancelar"));
    LabHoraPro->setText(idioma("Grafico", "Hora"));
    // Pairs each button with its key by position. The same order is used by conjunto() and by the
    // code that stores the letter, so a change in one place must be made in all of them. The key
    // serves both as the caption's name in the language texts and as the setting's name.
    const std::pair<QRadioButton*, const char*> opciones[] = {{OpVelo, kClavesConjunto[0]},
                                                               {OpJupaPlu, kClavesConjunto[1]},
                                                               {OpMenosLuna, kClavesConjunto[2]},
                                                               {OpTodos, kClavesConjunto[3]},
                                                               {OpLuna, kClavesConjunto[4]}};
    for (const auto& [o, clave] : opciones) o->setText(idioma("Datos Natales", clave));
    Frame1->setTitle(idioma("Mensajes", "planetas"));

    ComboDias->clear();
    for (int i = 0; i <= 4; ++i)
        ComboDias->addItem(a_qstring(texto_idioma("Datos Natales", "tiempo" + std::to_string(i))), i);

    // The place is the first part and the country the second; either box stays blank when its part
    // is absent, so a residence not yet set does not index past the end.
    const std::vector<std::string> residencia = parte(nucleo().lugar_residencia);
    pon(Lugar, residencia.empty() ? std::string() : residencia[0]);
    const std::string pais = residencia.size() > 1 ? residencia[1] : std::string();

    // Replaces the 30 that the constructor put in the box.
    pon(TextPeriodo, lee_prefer("Predic", "prgperiodo"));
    // Index 2 is the entry captioned by tiempo2. It only labels the period, since the number
    // stored is always taken as days.
    ComboDias->setCurrentIndex(2);
    // the buttons exclude one another: the last key holding "S" stays chosen
    for (const auto& [o, clave] : opciones)
        if (lee_prefer("Predic", clave) == "S") o->setChecked(true);

    ComboPais->clear();
    for (const std::string& l : lee_paises()) ComboPais->addItem(a_qstring(l));
    // Comes after the list is filled: Qt makes the first item added to an empty list current,
    // which would overwrite the text. The country need not be among the lines.
    ComboPais->setEditText(a_qstring(pais));

    // In the easy mode the period cannot be edited, but the box still holds the stored value, and
    // accepting writes that value back unchanged.
    const bool facil = Val(lee_prefer("Uso", "facil1avanza2")) == 1;
    for (QWidget* w : std::initializer_list<QWidget*>{LabPeriodo, TextPeriodo}) w->setEnabled(!facil);

    // the start shown is always today's
    const MomentoLocal m = ahora_local();
    // The stored prgdia, prgmes and prgano are not read here; accepting replaces them with
    // whatever these boxes then hold.
    pon(Anio, std::to_string(m.anio));
    pon(Mes, std::to_string(m.mes));
    pon(Dia, std::to_string(m.dia));

    TextHoraPro_LostFocus();
}

// Turns the position of the checked button into a letter: OpMenosLuna is at index 2, so it gives
// 'A' + 2 = 'C'. With none checked the result stays 0, and storing it writes "N" to all five keys.
char EntraPrognosis::conjunto() const {
    char r = 0;
    const QRadioButton* opciones[] = {OpVelo, OpJupaPlu, OpMenosLuna, OpTodos, OpLuna};
    for (int i = 0; i < 5; ++i)
        if (opciones[i]->isChecked()) r = static_cast<char>('A' + i);
    return r;
}

void EntraPrognosis::ComAceptar_Click() {
    // The values follow the field order of AjustesPrognosis: period, day, month, year, set. The
    // first four are all strings, so swapping two would still compile and store them under the
    // wrong keys. Nothing is checked here; lee_periodo_transitos judges the numbers when the list
    // runs.
    guarda_prognosis({texto(TextPeriodo), texto(Dia), texto(Mes), texto(Anio), conjunto()});
    // Set before accept(), so the mode is already in place when the modal call returns.
    nucleo().modo_llamada = std::string(modo::prognosis);
    accept();
}

void EntraPrognosis::ComCancelar_Click() { reject(); }

void EntraPrognosis::ComAyuda_Click() { presenta_ayuda(kAyudaPrognosis, 11135, 3510); }

void EntraPrognosis::TextHoraPro_LostFocus() { pon(TextHoraPro, normaliza_hora(texto(TextHoraPro))); }
