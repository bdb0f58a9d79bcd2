// From the main window, as a user does it: the aspectarian from its menu item, the five
// bar-graph buttons, the partner chosen in the real natal data window, and the
// compatibility run from the File menu. The main window's chart and current person stay
// as they were.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QPushButton>

#include <algorithm>
#include <string>
#include <vector>

#include "aspectarian/ui/FormAspectario.h"
#include "aspectarian/ui/FormGraficoBarras.h"
#include "aspectarian/ui/servicios_aspectario.h"
#include "core/ui/Entradat.h"
#include "graph/ui/Comun.h"
#include "mainwin/tv.h"
#include "platform/qt/dialogos.h"
#include "platform/qt/escritorio.h"
#include "platform/qt/fuentes.h"
#include "tests/common/aplicacion_qt.h"
#include "tests/render/carta_prueba.h"

namespace {

// Runs the real main window offscreen with the desktop opener and the message box replaced, so its
// commands go through their own wiring without anything outside answering. SetUp installs the
// replacements before the window is built and shown; the test then copies the chart and current
// person, fires each command, and compares against those copies after the groups of commands that
// could disturb them. Result windows are found by searching the application's top-level widgets,
// so TearDown has to remove them or they would be counted by a later test.
class DesdeTv : public ConCartaDibujo {
protected:
    void SetUp() override {
        aplicacion_qt();
        ConCartaDibujo::SetUp();
        ASSERT_TRUE(registra_fuente("Voduzarezo.ttf"));
        fija_abridor([](const std::string&) { return true; });
        ganchos_dialogos() = GanchosDialogos{};
        ganchos_dialogos().mensaje = [this](const std::string& t, const std::string&, int) {
            mensajes.push_back(t);
            return caja::r_ok;
        };
        servicios_aspectario() = ServiciosAspectario{};
        w = new tv();
        w->show();   // its first activation shows the last person of the persons file
    }
    void TearDown() override {
        // Guarded pointers, because deleting one window may destroy another in the list; its entry
        // then turns null and is skipped instead of being deleted twice.
        QList<QPointer<QWidget>> abiertas;
        for (QWidget* v : QApplication::topLevelWidgets()) abiertas << v;
        for (const QPointer<QWidget>& v : abiertas)
            if (v && v != w && (qobject_cast<Comun*>(v) || qobject_cast<FormAspectario*>(v) ||
                                qobject_cast<FormGraficoBarras*>(v)))
                delete v;
        delete w;
        if (Entradat* e = entradat_cargada()) e->descarga();
        // Deferred deletions normally wait for an event loop, and none is running here, so pending
        // ones are flushed before the hooks and the base fixture go.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        fija_abridor({});
        ganchos_dialogos() = GanchosDialogos{};
        // Drops the modal hook, whose lambda refers to a local variable of a test body that has
        // already ended.
        opciones_entradat() = OpcionesEntradat{};
        servicios_aspectario() = ServiciosAspectario{};
        ConCartaDibujo::TearDown();
    }
    static std::vector<Comun*> comunes() {
        std::vector<Comun*> v;
        for (QWidget* t : QApplication::topLevelWidgets())
            if (auto* c = qobject_cast<Comun*>(t); c && c->isVisible()) v.push_back(c);
        return v;
    }
    // What the commands must leave as it was.
    void sin_cambios() {
        EXPECT_EQ(w->carta.posiciones_carta, carta_antes.posiciones_carta);
        EXPECT_EQ(bytes_registro(nucleo().reg_natal), bytes_registro(persona_antes));
        EXPECT_EQ(lee_prefer("Nombres", "ultimo"), "1");
    }

    tv* w = nullptr;
    // Filled by the test body once the window has been shown; sin_cambios() means nothing before
    // that.
    EstadoCalculo carta_antes;
    RegistroNatal persona_antes;
    std::vector<std::string> mensajes;
};

TEST_F(DesdeTv, ElAspectarioYLasBarrasDesdeLaVentanaPrincipal) {
    carta_antes = w->carta;
    persona_antes = nucleo().reg_natal;
    const std::string nombre = quita_nulos(campo(persona_antes.Nombre));
    ASSERT_EQ(nombre, "Clara");

    w->Mn_Aspectario->trigger();
    FormAspectario* a = form_aspectario_si_existe();
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->isVisible());
    a->ComAhora->click();
    a->grab().save(QString::fromStdString(std::string(VK_RENDERS_DIR) + "/aspectario_ventana.png"));
    sin_cambios();

    // the five buttons of the bar
    const char* palabras[] = {"natal", "trans", "mund"};
    for (int k = 0; k < 3; ++k) {
        w->Command_barra[static_cast<std::size_t>(k)]->click();
        EXPECT_EQ(nucleo().modo_llamada, palabras[k]);
        // Each click adds a window and keeps the earlier ones: after k = 2 there are three.
        EXPECT_EQ(comunes().size(), static_cast<std::size_t>(k + 1));
    }
    std::vector<std::string> titulos;
    for (Comun* c : comunes()) {
        titulos.push_back(c->windowTitle().toStdString());
        if (c->windowTitle() == "Natal chart. Clara")
            c->grab().save(QString::fromStdString(std::string(VK_RENDERS_DIR) + "/barras_ventana.png"));
    }
    // Top-level widgets come in no promised order, so the titles are sorted before being compared
    // by position.
    std::sort(titulos.begin(), titulos.end());
    ASSERT_EQ(titulos.size(), 3u);
    EXPECT_EQ(titulos[0], "Natal chart. Clara");
    // Only the beginning is compared, since the clock is not fixed in this fixture.
    EXPECT_EQ(titulos[1].rfind("Transits to natal [", 0), 0u) << titulos[1];
    EXPECT_EQ(titulos[2].rfind("Transits to transits (mundane) [", 0), 0u) << titulos[2];

    // compatibility with Tomás, picked in the natal data window
    int elegidas = 0;
    // Stands in for the dialog's modal loop, which would otherwise wait for a user.
    opciones_entradat().muestra_modal = [&](QDialog& d) {
        auto& e = static_cast<Entradat&>(d);
        ++elegidas;
        e.ComboNombre->setCurrentIndex(1);
        // Qt does not emit activated when the index is set from code, so the signal of a user's
        // pick is sent by hand. Index 1 is record 2, checked below as "penultimo".
        emit e.ComboNombre->activated(1);
        e.ComSalir->click();
        return 0;
    };
    w->Command_barra[3]->click();
    EXPECT_EQ(elegidas, 1);
    ASSERT_EQ(comunes().size(), 4u);
    bool tomas = false;
    for (Comun* c : comunes()) tomas = tomas || c->windowTitle() == QString::fromUtf8("Tomás Ávila");
    EXPECT_TRUE(tomas);
    EXPECT_EQ(lee_prefer("Nombres", "penultimo"), "2");
    sin_cambios();

    // everyone of the persons file
    EXPECT_TRUE(w->Mn_sinastria_archivo->isVisible());
    // Returning true lets the run continue to the last partner; false would stop it.
    servicios_aspectario().progreso = [](int, int) { return true; };
    w->Mn_sinastria_archivo->trigger();
    // The four windows already open stay, and the run adds one per partner, leaving out the
    // current person: 4 + 4 = 8.
    EXPECT_EQ(comunes().size(), 4u + 4u);
    EXPECT_TRUE(mensajes.empty());
    sin_cambios();
}

}  // namespace
