// The prognosis set-up window driven by its controls' names: what its load shows, what
// confirming stores and answers, Cancel, the time box, easy mode; and its picture.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <filesystem>

#include "core/atlas.h"
#include "core/estado.h"
#include "core/textos.h"
#include "platform/qt/servicios.h"
#include "platform/qt/texto_qt.h"
#include "platform/rutas.h"
#include "tests/techniques/ui/prueba_tecnicas.h"

namespace {

std::string texto(const QLineEdit* c) { return de_qstring(c->text()); }

class VentanaPrognosis : public PruebaTecnicas {};

TEST_F(VentanaPrognosis, LaCargaMuestraLoGuardadoYElDiaDeHoy) {
    escribe_prefer("Predic", "prgperiodo", "45");
    escribe_prefer("Predic", "usaTodos", "S");
    EntraPrognosis w;
    EXPECT_EQ(w.windowTitle(), "Prognosis");
    // The child is found by its object name "Año", with the ñ, while the member is spelled Anio;
    // both must lead to the same box.
    EXPECT_EQ(w.findChild<QLineEdit*>("Año"), w.Anio);
    EXPECT_EQ(texto(w.Anio), "2024");
    EXPECT_EQ(texto(w.Mes), "3");
    EXPECT_EQ(texto(w.Dia), "5");
    EXPECT_EQ(texto(w.TextPeriodo), "45");
    // The clock text comes back in twelve-hour form with its suffix, and the same normalising is
    // exercised on typed values in LaHoraYElModoFacil.
    EXPECT_EQ(texto(w.TextHoraPro), "12:00 PM");   // the design text, normalised
    EXPECT_EQ(texto(w.Lugar), "Madrid");
    EXPECT_EQ(de_qstring(w.ComboPais->currentText()), "Spain");
    EXPECT_EQ(w.ComboPais->count(), static_cast<int>(lee_paises().size()));
    ASSERT_EQ(w.ComboDias->count(), 5);
    // Index 2 is the third of the five units, and its caption must be the language file's
    // "tiempo2" entry, so reordering the list breaks this pair of checks.
    EXPECT_EQ(w.ComboDias->currentIndex(), 2);
    EXPECT_EQ(de_qstring(w.ComboDias->currentText()), texto_idioma("Datos Natales", "tiempo2"));
    EXPECT_TRUE(w.OpTodos->isChecked());
    // conjunto() turns the checked radio button into a letter: OpTodos gives 'D', and no button
    // checked gives 0, as a later test shows.
    EXPECT_EQ(w.conjunto(), 'D');
    // captions from the language file
    EXPECT_EQ(de_qstring(w.Label2->text()), texto_idioma("Datos Natales", "Anio"));
    EXPECT_EQ(de_qstring(w.ComAceptar->text()), texto_idioma("Datos Natales", "Aceptgraf"));
    EXPECT_EQ(de_qstring(w.Frame1->title()), texto_idioma("Mensajes", "planetas"));
    EXPECT_EQ(de_qstring(w.OpJupaPlu->text()), texto_idioma("Datos Natales", "usaJupaPlu"));
    EXPECT_EQ(de_qstring(w.LabHoraPro->text()), texto_idioma("Grafico", "Hora"));
    EXPECT_TRUE(w.TextPeriodo->isEnabled());
}

TEST_F(VentanaPrognosis, AceptarGuardaLasNueveClavesYContesta) {
    escribe_prefer("Predic", "usaJupaPlu", "N");
    escribe_prefer("Predic", "usaVelo", "S");
    escribe_prefer("Predic", "usaMenosLuna", "S");   // two by hand: the last one read is shown
    // A marker value, so that the change to "prognosis" can only come from confirming.
    nucleo().modo_llamada = "antes";
    EntraPrognosis w;
    EXPECT_TRUE(w.OpMenosLuna->isChecked());
    EXPECT_FALSE(w.OpVelo->isChecked());
    w.TextPeriodo->setText("60");
    // Only the period and the day are edited; the month 3 and the year 2024 in the table below are
    // those the load put in the boxes.
    w.Dia->setText("7");
    w.ComAceptar->click();
    EXPECT_EQ(nucleo().modo_llamada, "prognosis");
    // Four keys hold the period and the date, five hold one flag for each radio button. Confirming
    // rewrites all five flags, so usaVelo, stored as "S" by hand, ends as "N" and a single "S" is
    // left, on the button that was checked.
    const std::pair<const char*, const char*> claves[] = {
        {"prgperiodo", "60"}, {"prgdia", "7"},       {"prgmes", "3"},    {"prgano", "2024"}, {"usaVelo", "N"},
        {"usaJupaPlu", "N"},  {"usaMenosLuna", "S"}, {"usaTodos", "N"}, {"usaLuna", "N"}};
    for (const auto& [k, v] : claves) EXPECT_EQ(lee_prefer("Predic", k), v) << k;
}

TEST_F(VentanaPrognosis, SinOpcionSeGuardanCincoNoYCancelarNoToca) {
    // The flags are cleared before the window is built because its load reads them; otherwise a
    // stored "S" could check a button.
    for (const char* k : {"usaVelo", "usaJupaPlu", "usaMenosLuna", "usaTodos", "usaLuna"}) escribe_prefer("Predic", k, "N");
    EntraPrognosis w;
    EXPECT_EQ(w.conjunto(), 0);
    w.ComAceptar->click();
    for (const char* k : {"usaVelo", "usaJupaPlu", "usaMenosLuna", "usaTodos", "usaLuna"})
        EXPECT_EQ(lee_prefer("Predic", k), "N") << k;

    // The marker must survive Cancel, which shows that the caller gets no "prognosis" answer.
    nucleo().modo_llamada = "antes";
    EntraPrognosis c;
    c.TextPeriodo->setText("999");
    c.OpLuna->setChecked(true);
    c.ComCancelar->click();
    EXPECT_EQ(nucleo().modo_llamada, "antes");
    // The window held 999 and a checked OpLuna when it was cancelled; the stored values are still
    // the 30 and the "N" from before it opened.
    EXPECT_EQ(lee_prefer("Predic", "prgperiodo"), "30");
    EXPECT_EQ(lee_prefer("Predic", "usaLuna"), "N");
}

TEST_F(VentanaPrognosis, LaHoraYElModoFacil) {
    EntraPrognosis w;
    w.TextHoraPro->setText("21:05");
    // The handler is called directly, so the test needs neither a visible window nor a real change
    // of focus.
    w.TextHoraPro_LostFocus();
    EXPECT_EQ(texto(w.TextHoraPro), "09:05 PM");
    w.TextHoraPro->setText("10:75");
    w.TextHoraPro_LostFocus();
    // Minutes above 59 are brought down to 59, so 75 becomes 59, and here the hour 10 stays
    // without a suffix.
    EXPECT_EQ(texto(w.TextHoraPro), "10:59");

    // Easy mode is set before the second window is built, and that window is the one whose period
    // controls come up disabled.
    escribe_prefer("Uso", "facil1avanza2", "1");
    escribe_prefer("Predic", "prgperiodo", "30");
    EntraPrognosis f;
    EXPECT_FALSE(f.LabPeriodo->isEnabled());
    EXPECT_FALSE(f.TextPeriodo->isEnabled());
    EXPECT_FALSE(f.ComboDias->isEnabled());
    // Confirming reads the period box even while it is disabled, so the stored period must pass
    // through unchanged.
    f.ComAceptar->click();
    EXPECT_EQ(lee_prefer("Predic", "prgperiodo"), "30");   // the stored period, unchanged
}

// The time, the period's unit, the place and the country are shown only: what a user types
// or picks there changes nothing, and the window stores what it stored before.
TEST_F(VentanaPrognosis, LoQueSoloSeMuestraNoSeCambia) {
    EntraPrognosis w;
    // The window has to be on screen before focus and input are tried, so the test waits until it
    // is exposed.
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    const std::string hora = texto(w.TextHoraPro), lugar = texto(w.Lugar);
    for (QLineEdit* c : {w.TextHoraPro, w.Lugar}) {
        EXPECT_TRUE(c->isReadOnly()) << c->objectName().toStdString();
        EXPECT_EQ(c->focusPolicy(), Qt::NoFocus);
        // setFocus works in spite of Qt::NoFocus, which only bars focus by Tab or click, and
        // keyClicks sends its keys straight to the widget. What keeps the text unchanged here is
        // therefore the read-only flag.
        c->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(c, "03:30 pm, Canada");
    }
    EXPECT_EQ(texto(w.TextHoraPro), hora);
    EXPECT_EQ(texto(w.Lugar), lugar);
    for (QComboBox* c : {w.ComboDias, w.ComboPais}) {
        EXPECT_FALSE(c->isEnabled()) << c->objectName().toStdString();
        // A disabled widget drops mouse and key events. An enabled combo box would move on
        // Key_Down and would jump to a matching entry on the typed letters.
        QTest::mouseClick(c, Qt::LeftButton);
        QTest::keyClick(c, Qt::Key_Down);
        QTest::keyClicks(c, "Canada");
    }
    EXPECT_EQ(de_qstring(w.ComboDias->currentText()), texto_idioma("Datos Natales", "tiempo2"));
    EXPECT_EQ(de_qstring(w.ComboPais->currentText()), "Spain");
    // the period and the body set stay the user's to choose
    EXPECT_TRUE(w.TextPeriodo->isEnabled());
    EXPECT_FALSE(w.TextPeriodo->isReadOnly());
    EXPECT_TRUE(w.Frame1->isEnabled());
}

// "?" opens the window's help page, which the program ships.
TEST_F(VentanaPrognosis, AyudaAbreSuPagina) {
    const auto antes = servicios().presenta_ayuda;
    std::vector<std::string> paginas;
    // The replacement only records the page. It holds a reference to the local vector, so the
    // earlier service is put back before the test ends.
    servicios().presenta_ayuda = [&](const std::string& p, int, int) { paginas.push_back(p); };
    EntraPrognosis w;
    w.ComAyuda->click();
    servicios().presenta_ayuda = antes;
    EXPECT_EQ(paginas, std::vector<std::string>{"\\English\\Help-Prognosis.htm"});
    // The page name uses backslashes; ruta_programa must turn it into a path that exists here.
    // at(0) throws if no page was asked for, which fails the test instead of reading past the end.
    EXPECT_TRUE(std::filesystem::is_regular_file(ruta_programa(paginas.at(0))));
}

TEST_F(VentanaPrognosis, ImagenDeLaVentana) {
    escribe_prefer("Predic", "prgperiodo", "90");
    escribe_prefer("Predic", "usaTodos", "S");
    std::filesystem::create_directories(VK_RENDERS_DIR);
    EntraPrognosis w;
    w.show();
    // Pending layout and paint events are handled first, so that the grabbed picture and the
    // widths below are those of the laid-out window.
    QCoreApplication::processEvents();
    const QImage im = w.grab().toImage();
    EXPECT_GT(im.width(), 200);
    // every caption fits its control
    for (QWidget* c : std::initializer_list<QWidget*>{w.OpVelo, w.OpMenosLuna, w.ComAceptar, w.LabComienzo})
        EXPECT_GE(c->width(), c->sizeHint().width()) << c->objectName().toStdString();
    im.save(QString::fromStdString(std::string(VK_RENDERS_DIR) + "/entra_prognosis.png"));
}

}  // namespace
