// The natal aspect definitions window driven by its controls, offscreen: what it lists and
// shows, what it writes to the file, and that the next drawing of the chart uses it.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "core/textos.h"
#include "platform/perfil.h"
#include "platform/qt/dialogos.h"
#include "render/rueda.h"
#include "render/ui/DefAspNat.h"
#include "tests/common/aplicacion_qt.h"
#include "tests/render/carta_prueba.h"
#include "tests/render/repaso.h"

namespace {

// Gives each test a chart, the path of its aspects file and message boxes that answer themselves.
// Messages land in mensajes, so a test can check that none appeared or what one said.
class VentanaAspectos : public ConCartaDibujo {
protected:
    void SetUp() override {
        // Qt needs its application object before any widget is built, so this comes before all
        // else.
        aplicacion_qt();
        ConCartaDibujo::SetUp();
        archivo = nucleo().archivo_asp_natal;   // the shipped natal.nas of the test folder
        // Starting from empty hooks keeps an answer left by another test from reaching this one.
        ganchos_dialogos() = GanchosDialogos{};
        ganchos_dialogos().mensaje = [this](const std::string& t, const std::string&, int) {
            mensajes.push_back(t);
            return caja::r_ok;
        };
    }
    // The message hook holds this fixture's address, so it has to go before the fixture does.
    void TearDown() override {
        ganchos_dialogos() = GanchosDialogos{};
        ConCartaDibujo::TearDown();
    }
    // Finds a control by both its type and its object name; renaming a control in the window
    // breaks the tests that ask for it.
    template <typename T>
    static T* control(DefAspNat& w, const char* nombre) {
        T* c = w.findChild<T*>(nombre);
        EXPECT_NE(c, nullptr) << nombre;
        return c;
    }
    // Selects the list line whose key (field 1) is clave.
    static void elige_linea(DefAspNat& w, const std::string& clave) {
        QListWidget* lista = control<QListWidget>(w, "Listasp_nat");
        for (int k = 0; k < lista->count(); ++k) {
            std::string c;
            // For "Square,90" the key is "90". A line that yields no key is passed over.
            if (clave_aspecto(lista->item(k)->text().toStdString(), c) && c == clave) {
                // Changing the current row makes the list send its selection signals, so the
                // window reacts as it would to a person's choice.
                lista->setCurrentRow(k);
                return;
            }
        }
        ADD_FAILURE() << "no line " << clave;
    }
    std::string archivo;
    std::vector<std::string> mensajes;
};

TEST_F(VentanaAspectos, CargaCaptionsLineasYElSol) {
    DefAspNat w;
    EXPECT_EQ(w.windowTitle(), "Natal aspects and orbs");
    EXPECT_EQ(control<QPushButton>(w, "ComNuevo")->text(), "&New aspect");
    EXPECT_EQ(control<QPushButton>(w, "ComOk")->text(), "OK");
    EXPECT_EQ(control<QPushButton>(w, "ComOrbe")->text(), "Store orb");
    EXPECT_EQ(control<QLabel>(w, "LabOrbe")->text(), "Orb");
    QListWidget* lista = control<QListWidget>(w, "Listasp_nat");
    const auto lineas = lineas_aspecto_natal(archivo);
    // The expected count is read from the same file the window loads, so the test follows the
    // shipped list if it grows.
    ASSERT_EQ(lista->count(), static_cast<int>(lineas.size()));
    EXPECT_EQ(lista->item(0)->text(), "Parallel,PA");
    EXPECT_TRUE(control<QRadioButton>(w, "OpPlaneta_0")->isChecked());
    for (int i = 0; i <= 12; ++i)
        EXPECT_NE(w.findChild<QRadioButton*>(QString("OpPlaneta_%1").arg(i)), nullptr) << i;
    EXPECT_EQ(control<QRadioButton>(w, "OpPlaneta_2")->text(), "B");   // the Moon's glyph
    EXPECT_EQ(control<QRadioButton>(w, "OpPlaneta_12")->text(), "M.C.");
    EXPECT_EQ(w.size(), QSize(327, 223));
    EXPECT_TRUE(control<QLineEdit>(w, "TextOrbe")->text().isEmpty());   // no line chosen yet
}

// Each point's caption is shown whole beside its mark, " AS." and "M.C." included, and no
// option runs into the list.
TEST_F(VentanaAspectos, CadaPuntoSeLeeEntero) {
    DefAspNat w;
    const QRect lista = control<QListWidget>(w, "Listasp_nat")->geometry();
    for (int i = 0; i <= 12; ++i) {
        QRadioButton* b = w.findChild<QRadioButton*>(QString("OpPlaneta_%1").arg(i));
        ASSERT_NE(b, nullptr) << i;
        // sizeHint is the width the button needs for its mark and caption in its font; a larger
        // value than the real width would mean a cut caption.
        EXPECT_LE(b->sizeHint().width(), b->width()) << b->text().toStdString();
        EXPECT_FALSE(b->geometry().intersects(lista)) << b->text().toStdString();
    }
}

TEST_F(VentanaAspectos, MuestraYGuardaElOrbeDeLaLuna) {
    // The section names the point, the key is the aspect's angle and the value is the orb. This is
    // written first so that the window has a known 6 to show.
    escribe_ini("MO", "90", "6", archivo);
    DefAspNat w;
    control<QRadioButton>(w, "OpPlaneta_2")->setChecked(true);
    elige_linea(w, "90");
    QLineEdit* orbe = control<QLineEdit>(w, "TextOrbe");
    EXPECT_EQ(orbe->text(), "6");
    orbe->setText("7");
    // Typing the 7 is not enough: the click on ComOrbe is what stores it, under the point and line
    // chosen at that moment.
    control<QPushButton>(w, "ComOrbe")->click();
    EXPECT_EQ(lee_ini("MO", "90", archivo), "7");
    EXPECT_TRUE(mensajes.empty());

    // another point for the same line shows its own orb; one without shows three blanks
    control<QRadioButton>(w, "OpPlaneta_0")->setChecked(true);
    // The line for 90 is still selected, so changing the point alone must refresh the orb.
    EXPECT_EQ(orbe->text().toStdString(), lee_ini("SU", "90", archivo));
    escribe_ini("NO", "90", "", archivo);
    perfil_olvida();
    // Option 1 goes with the NO section, whose orb for 90 was just emptied.
    control<QRadioButton>(w, "OpPlaneta_1")->setChecked(true);
    EXPECT_EQ(orbe->text(), "   ");
}

TEST_F(VentanaAspectos, NuevoAspectoAlFinalDeLaLista) {
    std::string titulo, pregunta;
    // Stands in for the input box: it keeps the prompt and title it was given and answers with a
    // complete "name,angle" line.
    ganchos_dialogos().entrada = [&](const std::string& t, const std::string& ti, const std::string&) {
        pregunta = t;
        titulo = ti;
        return std::string("Septile,51.43");
    };
    DefAspNat w;
    QListWidget* lista = control<QListWidget>(w, "Listasp_nat");
    const int antes = lista->count();
    control<QPushButton>(w, "ComNuevo")->click();
    EXPECT_EQ(titulo, "New aspect");   // the caption less its access-key mark
    EXPECT_EQ(pregunta, texto_idioma("Mensajes", "Nuevo_aspecto"));
    ASSERT_EQ(lista->count(), antes + 1);
    EXPECT_EQ(lista->item(antes)->text(), "Septile,51.43");
    // Keys count from 1 while rows count from 0, so the line at row antes is stored as
    // Aspecto(antes + 1).
    EXPECT_EQ(lee_ini("Aspectos", "Aspecto" + std::to_string(antes + 1), archivo), "Septile,51.43");
}

TEST_F(VentanaAspectos, UnOrbeQueNoLlegaAlFicheroSeDice) {
    // The path must be set before the window is built, since the constructor loads the list from
    // it.
    nucleo().archivo_asp_natal = carpeta->archivo("no_such_folder/natal.nas");
    carpeta->escribe("solo.nas", "[Aspectos]\r\nAspecto1=Square,90\r\n");
    DefAspNat w;   // an unreadable file lists nothing
    EXPECT_EQ(control<QListWidget>(w, "Listasp_nat")->count(), 0);
    nucleo().archivo_asp_natal = carpeta->archivo("solo.nas");
    // The list is reloaded by hand from a good file, because storing an orb needs a selected line.
    w.Carga_apsectos_natales();
    elige_linea(w, "90");
    // The window looks up the path when it stores, so switching it now sends the write to a folder
    // that doesn't exist.
    nucleo().archivo_asp_natal = carpeta->archivo("no_such_folder/natal.nas");
    control<QLineEdit>(w, "TextOrbe")->setText("5");
    aviso_escritura() = [](const std::string& t) { avisa_al_volver(t); };   // as the program sets it
    control<QPushButton>(w, "ComOrbe")->click();
    // avisa_al_volver leaves the message for the event loop, so nothing reaches mensajes until the
    // events are run.
    QCoreApplication::processEvents();
    // The notice is shared by the whole process; clearing it keeps it from later tests.
    aviso_escritura() = nullptr;
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_EQ(mensajes[0], texto_idioma_con("Mensajes", "no_escrito", carpeta->archivo("no_such_folder/natal.nas")) + " " +
                               texto_idioma("Mensajes", "causa_otra"));
}

TEST_F(VentanaAspectos, ElSiguienteDibujoUsaElOrbeEditado) {
    // Sun and Moon 100 degrees apart: no aspect with the shipped orbs; every other point
    // at one place, where it makes no line.
    auto& p = carta_prueba().posiciones_carta[0];
    for (int q = 1; q <= 23; ++q) p[q] = 200;
    // Option i of the window is position i + 1 here: OpPlaneta_0 is p[1], the Sun, and OpPlaneta_2
    // is p[3], the Moon.
    p[1] = 0;
    p[3] = 100;
    // Draws the whole wheel again on a fresh canvas and counts the square's lines, so two calls
    // differ only by what was stored between them.
    auto lineas_sol_luna = [&] {
        LienzoRegistro l(12000, 9000);
        dibuja_rueda(carta_prueba(), opciones_prueba(), 6000, 4500, carta_prueba().posiciones_carta, l);
        const Repaso r = repasa(l);
        // Radius of the circle where aspect lines start, 8100 / 4.1 or about 1975.6. Other strokes
        // in the same colour are left out because they don't begin on it.
        const double radio = 0.9 * 9000 / 4.1;
        int n = 0;
        for (const auto& t : r.de_color(255))   // the square's colour
            if (std::fabs(std::hypot(t.x1 - 6000, t.y1 - 4500) - radio) < 1e-6) ++n;
        return n;
    };
    // The starting count must be 0, or the single line found at the end would prove nothing.
    EXPECT_EQ(lineas_sol_luna(), 0);

    DefAspNat w;
    for (const char* punto : {"OpPlaneta_0", "OpPlaneta_2"}) {
        control<QRadioButton>(w, punto)->setChecked(true);
        elige_linea(w, "90");
        // The Sun and Moon are 100 - 90 = 10 degrees off a square, so an orb of 12 takes them in.
        // It is stored for both points.
        control<QLineEdit>(w, "TextOrbe")->setText("12");
        control<QPushButton>(w, "ComOrbe")->click();
    }
    control<QPushButton>(w, "ComOk")->click();
    EXPECT_EQ(w.result(), QDialog::Accepted);

    EXPECT_EQ(lineas_sol_luna(), 1);
}

}  // namespace
