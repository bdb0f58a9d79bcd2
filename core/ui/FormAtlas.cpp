/*
 * Lists the places of one country in an editable box and hands the choice back through the shared
 * nucleo() state. The country comes from lugar_atlas, so picking another one rewrites that string
 * and rellena_formulario lists again. Combo1 shows readable lines while List2 holds the raw ones;
 * a pick copies the raw line to LabInfo_Tag, and a successful save sets it too. OK and save turn
 * that tag into modo_llamada, which reject() empties. conecta_atlas plugs the dialog, the message
 * box and the wait pointer into the place look-up.
 */
#include "core/ui/FormAtlas.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/atlas.h"
#include "core/ayudas.h"
#include "core/estado.h"
#include "core/textos.h"
#include "platform/qt/servicios.h"
#include "platform/qt/controles.h"
#include "platform/qt/dialogos.h"
#include "platform/qt/texto_qt.h"
#include "platform/rutas.h"

namespace {

// Drops leading blanks only: "  a b" gives "a b". A text of nothing but blanks gives "", since
// substr(npos) would throw.
std::string sin_blancos_delante(const std::string& t) {
    size_t a = t.find_first_not_of(' ');
    return a == std::string::npos ? std::string() : t.substr(a);
}
}  // namespace

FormAtlas::FormAtlas(QWidget* owner) : QDialog(owner) {
    setObjectName("FormAtlas");
    setModal(true);

    ComboPaises = nueva_lista(this, "ComboPaises", false);
    // the place box completes what is typed from the country's places
    Combo1 = control<QComboBox>(this, "Combo1");
    Combo1->setEditable(true);
    // Enter in the box must not add a row: Combo1's rows carry indexes into List2, and the two
    // have to stay in step.
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    List2 = control<QListWidget>(this, "List2");
    List2->hide();
    LabInfo = control<QLabel>(this, "LabInfo");
    LabDescrib = control<QLabel>(this, "LabDescrib");
    LabDescrib->setWordWrap(true);
    LabPais = control<QLabel>(this, "LabPais");
    LabLugar = control<QLabel>(this, "LabLugar");
    ComOk = nuevo_boton(this, "ComOk");
    ComGuardar = nuevo_boton(this, "ComGuardar");
    ComCancelar = nuevo_boton(this, "ComCancelar");
    ComAyuda = nuevo_boton(this, "ComAyuda");

    connect(Combo1, &QComboBox::activated, this, [this](int) { Combo1_Click(); });
    connect(ComboPaises, &QComboBox::activated, this, [this](int) { ComboPaises_Click(); });
    connect(ComOk, &QPushButton::clicked, this, [this] { ComOk_Click(); });
    connect(ComGuardar, &QPushButton::clicked, this, [this] { ComGuardar_Click(); });
    connect(ComCancelar, &QPushButton::clicked, this, [this] { ComCancelar_Click(); });
    connect(ComAyuda, &QPushButton::clicked, this, [this] { ComAyuda_Click(); });

    // Load
    const std::string& lugar = nucleo().lugar_atlas;
    size_t coma = lugar.find(',');
    setWindowTitle(coma != std::string::npos ? a_qstring(lugar.substr(0, coma)) : idioma("Pantalla", "datos_atlas"));
    prepara_formulario();
    Lista_paises();
    // Needed here because setCurrentIndex in Lista_paises does not emit activated, so
    // ComboPaises_Click does not run by itself.
    rellena_formulario();
}

void FormAtlas::prepara_formulario() {
    auto* rejilla = new QGridLayout;
    rejilla->addWidget(LabPais, 0, 0);
    rejilla->addWidget(ComboPaises, 0, 1);
    rejilla->addWidget(LabLugar, 1, 0);
    rejilla->addWidget(Combo1, 1, 1);
    rejilla->setColumnStretch(1, 1);
    auto* botones = new QHBoxLayout;
    for (QPushButton* b : {ComOk, ComGuardar, ComCancelar, ComAyuda}) botones->addWidget(b);
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(LabInfo);
    todo->addWidget(LabDescrib);
    todo->addLayout(rejilla);
    todo->addLayout(botones);
    resize(640, 220);
}

void FormAtlas::Lista_paises() {
    ComboPaises->clear();
    const std::string pais = pais_de_lugar_atlas(nucleo().lugar_atlas);
    const std::vector<std::string> lineas = lee_paises();
    for (size_t i = 0; i < lineas.size(); ++i) ComboPaises->addItem(a_qstring(lineas[i]), static_cast<int>(i));
    ComboPaises->setCurrentIndex(indice_pais(lineas, pais));
}

void FormAtlas::rellena_formulario() {
    LabInfo->setText(idioma("Pantalla", "datos_atlas"));
    LabDescrib->setText(idioma("Pantalla", "datos_atlas2"));
    LabPais->setText(idioma("Datos Natales", "Pais"));
    LabLugar->setText(idioma("Datos Natales", "Lugar"));
    ComOk->setText(idioma("Pantalla", "acepta_lugar"));
    ComGuardar->setText(idioma("Pantalla", "guarda_lugar"));
    ComCancelar->setText(idioma("Datos Natales", "cancelar"));
    ComAyuda->setText(idioma("Pantalla", "ayuda"));

    const std::string& lugar = nucleo().lugar_atlas;
    // Without a comma there is no country to list: the captions are set, but both lists,
    // texto_atlas_ and cabecera_ stay as they were, which on first use means empty.
    if (lugar.find(',') == std::string::npos) return;
    texto_atlas_ = mayusculas(lee_archivo(ruta_programa("atlas.ini")));
    cabecera_ = cabecera_pais(lugar);
    Combo1->clear();
    List2->clear();
    int k = 0;
    std::vector<std::string> rechazos;
    const std::vector<std::string> lineas = lineas_de_seccion(texto_atlas_, cabecera_, &rechazos);
    for (const std::string& cruda : lineas) {
        // k ties the two lists together: the third place carries 2 in Combo1 and sits in row 2 of
        // List2, which is how Combo1_Click gets from a shown line to its raw one.
        Combo1->addItem(a_qstring(linea_mostrada(cruda)), k);
        auto* item = new QListWidgetItem(a_qstring(cruda), List2);
        item->setData(Qt::UserRole, k);
        ++k;
    }
    // Qt makes the first row added to an empty box the current one; without this reset the first
    // place would look chosen although no pick had set LabInfo_Tag.
    Combo1->setCurrentIndex(-1);
    Combo1->setEditText(QString());
    // the places of the country are listed without the damaged ones; the first is named
    if (!rechazos.empty()) mensaje(rechazos.front(), "", caja::critico);
}

void FormAtlas::Combo1_Click() {
    bool ok = false;
    int k = Combo1->currentData().toInt(&ok);
    if (!ok || k < 0 || k >= List2->count()) return;
    LabInfo_Tag = de_qstring(List2->item(k)->text());
    LabInfo->setProperty("Tag", a_qstring(LabInfo_Tag));
}

void FormAtlas::ComboPaises_Click() {
    // The place before the comma may be empty: the comma is then found at position 0, which is
    // enough for rellena_formulario to go on and list the country.
    nucleo().lugar_atlas = "," + de_qstring(ComboPaises->currentText());
    rellena_formulario();
}

void FormAtlas::ComOk_Click() {
    // With nothing picked or stored yet, OK does nothing and the window stays open.
    if (LabInfo_Tag.empty()) return;
    nucleo().modo_llamada =
        respuesta_atlas(LabInfo_Tag, de_qstring(Combo1->currentText()), de_qstring(ComboPaises->currentText()));
    accept();
}

// The typed text must pass the comma test, the Windows-1252 test, enklava_linea and the rule test,
// in that order, before atlas.ini is written. The window stays open after a save, so a later
// Cancel still clears the answer, while the stored line remains.
void FormAtlas::ComGuardar_Click() {
    const std::string t = de_qstring(Combo1->currentText());
    if (t.empty()) return;
    const TituloAvisos titulo(de_qstring(windowTitle()));   // a coordinate typed badly is refused here
    const size_t coma = t.find(',');
    if (coma != std::string::npos) {
        // letters without a Windows-1252 byte would be stored in atlas.ini as "?"
        const std::string fuera = sin_byte_1252(Combo1->currentText());
        if (!fuera.empty()) {
            mensaje(texto_idioma_con("Mensajes", "no_1252_atlas", fuera), de_qstring(windowTitle()), caja::critico);
            return;
        }
        // the look-up trims the place it is asked for: a key with blanks would never match
        const std::string nombre = recorta(t.substr(0, coma));
        const std::string valor = sin_blancos_delante(enklava_linea(t));
        if (!valor.empty()) {
            // the rule is the value's last field (after the zone)
            const std::string regla = valor.substr(valor.rfind(',') + 1);
            if (!hora_tiene_regla(regla)) {
                mensaje(texto_idioma_con("Mensajes", "regla_sin_hora", regla), de_qstring(windowTitle()), caja::critico);
                return;
            }
            // with no country listed yet, the place goes to the country the box shows
            std::string cabecera = cabecera_.empty() ? cabecera_de_linea_pais(de_qstring(ComboPaises->currentText()))
                                                     : cabecera_;
            if (guarda_atlas(cabecera, nombre, valor, ruta_programa("atlas.ini"))) {
                // the answer names the place just stored
                LabInfo_Tag = nombre + "=" + valor;
                LabInfo->setProperty("Tag", a_qstring(LabInfo_Tag));
            } else {
                mensaje(mensaje_no_escrito(ruta_programa("atlas.ini")), "", caja::critico);
            }
        }
    }
    if (!LabInfo_Tag.empty())
        nucleo().modo_llamada = respuesta_atlas(LabInfo_Tag, t, de_qstring(ComboPaises->currentText()));
}

void FormAtlas::ComCancelar_Click() { reject(); }

void FormAtlas::reject() {
    // no answer of an earlier use of the window may stand for this one's
    nucleo().modo_llamada.clear();
    QDialog::reject();
}

void FormAtlas::ComAyuda_Click() {
    presenta_ayuda("\\english\\Help-Atlas.htm", 11135, 3510);
}

void conecta_atlas() {
    ServiciosAtlas& s = servicios_atlas();
    s.muestra_ventana = [] {
        // A new dialog is built for each call and exec() blocks until it closes; its result code
        // is dropped because the answer travels in modo_llamada.
        FormAtlas ventana(QApplication::activeWindow());
        ventana.exec();
    };
    s.mensaje = [](const std::string& texto, int botones) { mensaje(texto, "", botones); };
    s.reloj_arena = [](bool si) {
        // Qt stacks override cursors, so these checks keep repeated calls from piling them up:
        // starting from none, two calls with true push one cursor and a single false removes it.
        if (si && !QApplication::overrideCursor()) QApplication::setOverrideCursor(Qt::WaitCursor);
        if (!si && QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    };
}
