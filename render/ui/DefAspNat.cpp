/*
 * Lets the user set, for each pair of natal aspect and chart point, the orb kept in the aspect
 * file. The constructor places the controls, connects them and fills the list; from then on a
 * change of point or of line reads the matching orb from the file into the text box, and the orb
 * button writes the box back for the current pair. The window holds no copy of the data beyond
 * what its controls show, so closing it saves nothing further.
 */
#include "render/ui/DefAspNat.h"

#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

#include <string>

#include "core/estado.h"
#include "core/textos.h"
#include "platform/qt/ajuste.h"
#include "platform/qt/controles.h"
#include "platform/qt/dialogos.h"
#include "platform/qt/fuentes.h"
#include "platform/qt/texto_qt.h"
#include "render/aspectos_natales.h"
#include "render/dibuja.h"

namespace {

// One option button: its corner in the layout units that en_pixeles converts, its caption and the
// face for it.
struct Opcion {
    int izquierda, arriba;
    const char* texto;
    bool astro;   // a glyph of the astrology font, else a text in Arial
};
// The position in this table is the point index handed to codigo_punto_ventana, so reordering the
// entries would attach orbs to other points.
constexpr Opcion kOpciones[13] = {
    {180, 180, "A", true},   {180, 630, "T", true},    {180, 990, "B", true},   {180, 1395, "C", true},
    {180, 1710, "D", true},  {180, 2115, "E", true},   {180, 2520, "F", true},  {180, 2925, "G", true},
    {1125, 180, "H", true},  {1125, 630, "I", true},   {1125, 990, "X", true},  {1125, 1350, " AS.", false},
    {1125, 1665, "M.C.", false},
};

// Asked for at each use instead of being kept, so reads and writes go to the file in use at that
// moment.
const std::string& archivo() { return nucleo().archivo_asp_natal; }

}  // namespace

DefAspNat::DefAspNat(QWidget* owner) : QDialog(owner) {
    setObjectName("DefAspNat");
    setModal(true);
    setFixedSize(pixeles(4905), pixeles(3345));
    // The face must be registered before the loop below assigns it to the glyph buttons.
    if (!fuente_disponible(kCaraAstro)) registra_fuente("Voduzarezo.ttf");

    for (int i = 0; i < 13; ++i) {
        const Opcion& o = kOpciones[i];
        QRadioButton* b = control<QRadioButton>(this, ("OpPlaneta_" + std::to_string(i)).c_str());
        b->setText(QString::fromLatin1(o.texto));
        QFont f(o.astro ? kCaraAstro : "Arial");
        f.setPointSizeF(o.astro ? 15.75 : 12);
        f.setBold(true);
        b->setFont(f);
        b->setGeometry(en_pixeles(o.izquierda, o.arriba, 780, o.astro ? 390 : 330));
        OpPlaneta[static_cast<std::size_t>(i)] = b;
        // toggled also fires for the button that loses its mark; without the test each change of
        // point would load the orb of the old point as well.
        connect(b, &QRadioButton::toggled, this, [this, i](bool marcado) {
            if (marcado) OpPlaneta_Click(i);
        });
    }
    Listasp_nat = control<QListWidget>(this, "Listasp_nat");
    Listasp_nat->setGeometry(en_pixeles(2115, 180, 2580, 1500));
    QFont lista = Listasp_nat->font();
    lista.setPointSizeF(9.75);
    Listasp_nat->setFont(lista);
    ComNuevo = nuevo_boton(this, "ComNuevo");
    ComNuevo->setGeometry(en_pixeles(2115, 1755, 2580, 420));
    LabOrbe = control<QLabel>(this, "LabOrbe");
    LabOrbe->setGeometry(en_pixeles(1350, 2340, 570, 240));
    TextOrbe = control<QLineEdit>(this, "TextOrbe");
    TextOrbe->setGeometry(en_pixeles(2085, 2295, 735, 360));
    ComOrbe = nuevo_boton(this, "ComOrbe");
    ComOrbe->setGeometry(en_pixeles(2895, 2250, 1815, 465));
    ComOk = nuevo_boton(this, "ComOk");
    ComOk->setGeometry(en_pixeles(1365, 2835, 3345, 465));

    connect(Listasp_nat, &QListWidget::currentRowChanged, this, [this](int) { Listasp_nat_Click(); });
    connect(ComNuevo, &QPushButton::clicked, this, [this] { ComNuevo_Click(); });
    connect(ComOrbe, &QPushButton::clicked, this, [this] { ComOrbe_Click(); });
    connect(ComOk, &QPushButton::clicked, this, [this] { ComOk_Click(); });

    // Load: a quarter of the screen from its top-left corner, captions, the list, the Sun.
    if (QScreen* pantalla = QGuiApplication::primaryScreen()) {
        // On a 1920 x 1080 screen the window opens at (480, 270). With no primary screen its
        // position is left to the system.
        const QRect r = pantalla->geometry();
        move(r.width() / 4, r.height() / 4);
    }
    setWindowTitle(idioma("Pantalla", "AspNatal"));
    ComNuevo->setText(idioma("Pantalla", "Nuevo_aspecto"));
    ComOk->setText(idioma("Pantalla", "Aceptar"));
    ComOrbe->setText(idioma("Pantalla", "Gorbe"));
    LabOrbe->setText(idioma("Pantalla", "LabOrbe"));
    // " AS." and "M.C." in Arial: where the desktop draws them in a wider face, they take
    // the room before the list or a smaller size rather than lose their last letters.
    ajusta_opciones(*this);
    Carga_apsectos_natales();
    // Done after the signals are connected, so this already runs OpPlaneta_Click(0), which leaves
    // the orb box alone while no line is current.
    OpPlaneta[0]->setChecked(true);
}

void DefAspNat::Carga_apsectos_natales() {
    // Lines are appended, so a list that is already filled has to be cleared first, as
    // ComNuevo_Click does.
    for (const std::string& linea : lineas_aspecto_natal(archivo())) Listasp_nat->addItem(a_qstring(linea));
}

int DefAspNat::punto_elegido() const {
    // Radio buttons sharing a parent exclude one another, so the first marked one found is the
    // only one.
    for (int i = 0; i < 13; ++i)
        if (OpPlaneta[static_cast<std::size_t>(i)]->isChecked()) return i;
    return -1;
}

void DefAspNat::Rellena_Combinacion(int16_t& i) {
    QListWidgetItem* item = Listasp_nat->currentItem();
    if (!item) return;
    std::string orbe;
    // The full text of the line identifies the aspect, and the box is rewritten only when the
    // lookup succeeds.
    if (lee_orbe_natal(archivo(), codigo_punto_ventana(i), de_qstring(item->text()), orbe))
        TextOrbe->setText(a_qstring(orbe));
}

void DefAspNat::Listasp_nat_Click() {
    int16_t i = static_cast<int16_t>(punto_elegido());
    // With no point marked the index is -1, which must not reach codigo_punto_ventana.
    if (i >= 0) Rellena_Combinacion(i);
}

void DefAspNat::OpPlaneta_Click(int indice) {
    // The index comes from the signal, so punto_elegido is not needed here; only the line may be
    // absent.
    if (!Listasp_nat->currentItem()) return;
    int16_t i = static_cast<int16_t>(indice);
    Rellena_Combinacion(i);
}

void DefAspNat::ComOrbe_Click() {
    const int i = punto_elegido();
    QListWidgetItem* item = Listasp_nat->currentItem();
    if (i < 0 || !item) return;
    const std::string linea = de_qstring(item->text());
    std::string clave;
    // The key itself is not used further; the call serves to turn away lines that have none before
    // anything is written.
    if (!clave_aspecto(linea, clave)) return;
    // an orb that does not reach the file is told, with the file and why, by the settings writer
    guarda_orbe_natal(archivo(), codigo_punto_ventana(i), linea, de_qstring(TextOrbe->text()));
}

void DefAspNat::ComNuevo_Click() {
    const std::string titulo = texto_idioma("Pantalla", "Nuevo_aspecto");
    const std::string pregunta = texto_idioma("Mensajes", "Nuevo_aspecto");
    // The window title is the button's caption without its first character. The test for an empty
    // text is needed because substr(1) on an empty string throws.
    const std::string respuesta = entrada_texto(pregunta, titulo.empty() ? titulo : titulo.substr(1));
    // The count must be taken before the list is cleared, as it tells how many lines are there
    // now.
    nuevo_aspecto_natal(archivo(), static_cast<std::size_t>(Listasp_nat->count()), respuesta);   // told if it fails
    // Reading the file again shows what it really holds, even when the addition failed. The
    // selection goes with the old items, so a line must be chosen again before an orb can be
    // stored.
    Listasp_nat->clear();
    Carga_apsectos_natales();
}

// Orbs and new lines are already in the file; a number typed but not stored with ComOrbe is
// dropped.
void DefAspNat::ComOk_Click() { accept(); }
