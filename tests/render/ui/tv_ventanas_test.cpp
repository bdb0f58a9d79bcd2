// From the main window, as a user does it: the positions button, the print menu, the
// detach command and the aspect-colour menu reach their windows, and what they leave.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>

#include <filesystem>
#include <vector>

#include "graph/ui/Comun.h"
#include "mainwin/tv.h"
#include "platform/qt/dialogos.h"
#include "platform/qt/escritorio.h"
#include "platform/qt/fuentes.h"
#include "render/ui/PrCarta.h"
#include "render/ui/Tv2.h"
#include "tests/common/aplicacion_qt.h"
#include "tests/render/carta_prueba.h"

namespace {

// Each test gets a shown main window with dialogs, printing and file opening replaced by hooks.
// Those hooks are global and outlive a test, so TearDown resets them.
class DesdeLaVentanaPrincipal : public ConCartaDibujo {
protected:
    void SetUp() override {
        aplicacion_qt();
        ConCartaDibujo::SetUp();
        ASSERT_TRUE(registra_fuente("Voduzarezo.ttf"));
        // Records each path handed to the opener and reports success, so nothing is launched. The
        // lambda holds this fixture's pointer and must be cleared before the fixture goes.
        fija_abridor([this](const std::string& d) {
            abiertos.push_back(d);
            return true;
        });
        ganchos_dialogos() = GanchosDialogos{};
        ganchos_dialogos().mensaje = [](const std::string&, const std::string&, int) { return caja::r_ok; };
        opciones_impresion() = OpcionesImpresion{};
        // With no printer reported, and the dialog's print button clicked instead of waiting in a
        // modal loop, printing runs through without a user.
        opciones_impresion().hay_impresora = [] { return false; };
        opciones_impresion().muestra_modal = [](QDialog& d) {
            static_cast<PrCarta&>(d).ComImprimir->click();
            return 0;
        };
        w = new tv();
        w->show();   // its first activation shows the last person of the persons file
    }
    void TearDown() override {
        // deleting a window deletes its own pop-ups, which the list of windows holds too
        QList<QPointer<QWidget>> abiertas;
        for (QWidget* v : QApplication::topLevelWidgets()) abiertas << v;
        // A QPointer turns null when its widget is destroyed, so a pop-up that went with its owner
        // is skipped, not deleted twice.
        for (const QPointer<QWidget>& v : abiertas)
            if (v && v != w && (qobject_cast<Comun*>(v) || qobject_cast<Tv2*>(v) || qobject_cast<PrCarta*>(v))) delete v;
        delete w;
        fija_abridor({});
        ganchos_dialogos() = GanchosDialogos{};
        opciones_impresion() = OpcionesImpresion{};
        // A test's hook captures its locals by reference, so it must not outlast that test.
        servicios_comun().muestra_modal = nullptr;
        ConCartaDibujo::TearDown();
    }

    // Hidden windows are returned too, which is why the tests check isVisible separately.
    template <typename T>
    static std::vector<T*> ventanas() {
        std::vector<T*> v;
        for (QWidget* t : QApplication::topLevelWidgets())
            if (T* x = qobject_cast<T*>(t)) v.push_back(x);
        return v;
    }

    tv* w = nullptr;
    std::vector<std::string> abiertos;
};

TEST_F(DesdeLaVentanaPrincipal, PosicionesImpresionYCartaIndependiente) {
    const std::string persona = quita_nulos(campo(nucleo().reg_natal.Nombre));
    // An empty name would make the startsWith check below pass for any title.
    ASSERT_FALSE(persona.empty());

    w->Command3->click();
    const auto comunes = ventanas<Comun>();
    ASSERT_EQ(comunes.size(), 1u);
    EXPECT_TRUE(comunes[0]->isVisible());
    EXPECT_TRUE(comunes[0]->windowTitle().startsWith(QString::fromStdString(persona)));
    EXPECT_FALSE(dibujo().modo_posiciones);

    w->MnImprime_carta->trigger();
    ASSERT_EQ(abiertos.size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(abiertos[0]));
    EXPECT_EQ(abiertos[0].rfind(carpeta->ruta(), 0), 0u);   // in the program folder

    w->mn_independizar->trigger();
    const auto independientes = ventanas<Tv2>();
    ASSERT_EQ(independientes.size(), 1u);
    EXPECT_TRUE(independientes[0]->isVisible());
    EXPECT_TRUE(w->Command2->isHidden());
    EXPECT_FALSE(w->Command7->isHidden());
    // The save comes first; TxDat is then read as the path of the file it left.
    EXPECT_TRUE(independientes[0]->mn_guardar_Click());
    EXPECT_TRUE(std::filesystem::exists(independientes[0]->TxDat->text().toStdString()));
}

TEST_F(DesdeLaVentanaPrincipal, ColoresDeAspectosConElDialogoDeLaVentana) {
    int mostrada = 0;
    servicios_comun().muestra_modal = [&](QDialog& d) {
        ++mostrada;
        auto& c = static_cast<Comun&>(d);
        // The hook replaces showing the dialog, so the activation handler is called by hand.
        c.Form_Activate();
        const auto cuadratura = c.ListAspectos->findItems("H4-Square,90", Qt::MatchExactly);
        EXPECT_EQ(cuadratura.size(), 1);
        // EXPECT does not stop the lambda, so an empty result must leave here before front() is
        // called.
        if (cuadratura.isEmpty()) return 0;
        c.ListAspectos->setCurrentItem(cuadratura.front());
        // Selecting a row in code emits no click, so the handler is called directly.
        c.ListAspectos_Click();
        c.ComNuevo->click();
        c.ComAceptar->click();
        return 0;
    };
    w->CommonDialog.respuesta = [](const DialogoComun& d) {
        EXPECT_EQ(d.Color, 255);   // opened on the square's colour
        return std::string("65280");
    };
    w->ejecuta("Mn_Color_asp");
    // Without this count, a hook that was never called would skip its own checks unnoticed.
    EXPECT_EQ(mostrada, 1);
    // The colour dialog's reply is stored as given, under the angle that ends the chosen row, 90.
    EXPECT_EQ(lee_prefer("ColoresAspecto", "90"), "65280");
    // the main window's dialog is left as other features expect it
    EXPECT_FALSE(w->CommonDialog.CancelError);
}

}  // namespace
