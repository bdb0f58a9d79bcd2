#include <gtest/gtest.h>

#include <QAction>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/ayudas.h"
#include "platform/texto1252.h"
#include "research/ui/ordenes_investigacion.h"
#include "tests/common/comando_prueba.h"
#include "tests/mainwin/ventana_prueba.h"
#include "tests/research/serie_prueba.h"


namespace {

// The gamblers' calendar as a user drives it: the file dialog, the calendar in the browser
// and the grade list in the text viewer. The dialog and the desktop answer through hooks.
class CalendarioJugador : public VentanaPrueba, protected GanchosComando {
protected:
    void SetUp() override {
        VentanaPrueba::SetUp();
        pon();
        carpeta->escribe("series/marzo.tgx", serie_prueba::serie(1, 3, 2026, 31, 3));
    }
    void TearDown() override {
        quita();
        VentanaPrueba::TearDown();
    }
};

TEST_F(CalendarioJugador, EscribeYAbreAmbos) {
    crea();   // the main window loads the month names; the test's dialog stays plugged in
    elegido = carpeta->archivo("series/marzo.tgx");
    calendario_jugador();
    ASSERT_EQ(peticiones.size(), 1u);
    EXPECT_EQ(peticiones[0].flags, 4);
    EXPECT_EQ(peticiones[0].titulo, "Choose a score series (.tgx) to grade");
    EXPECT_EQ(peticiones[0].nombre, "*.tgx");
    EXPECT_EQ(peticiones[0].filtro, "*.tgx");
    EXPECT_EQ(abiertos, (std::vector<std::string>{carpeta->archivo("series/marzo.htm"), carpeta->archivo("series/marzo.tgg")}));
    EXPECT_TRUE(mensajes.empty());
    EXPECT_NE(carpeta->lee("series/marzo.htm").find("March 2026"), std::string::npos);

    escritorio = false;
    calendario_jugador();
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_EQ(mensajes[0].texto, "The result was written to:\n" + carpeta->archivo("series/marzo.htm") + "\n" +
                                     carpeta->archivo("series/marzo.tgg"));
}

// A folder named in letters beyond ASCII is named in the message as the file system names it.
TEST_F(CalendarioJugador, UnaCarpetaConAcentosSeNombraComoEs) {
    crea();
    carpeta->escribe("Prüfung Серии/marzo.tgx", serie_prueba::serie(1, 3, 2026, 31, 3));
    elegido = carpeta->archivo("Prüfung Серии/marzo.tgx");
    escritorio = false;
    calendario_jugador();
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_EQ(mensajes[0].texto, "The result was written to:\n" + ruta_en_texto(carpeta->archivo("Prüfung Серии/marzo.htm")) +
                                     "\n" + ruta_en_texto(carpeta->archivo("Prüfung Серии/marzo.tgg")));
}

TEST_F(CalendarioJugador, SoloUnaSerieTgx) {
    carpeta->escribe("series/marzo.tgr", serie_prueba::serie(1, 3, 2026, 2, 3));
    elegido = carpeta->archivo("series/marzo.tgr");
    calendario_jugador();
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_EQ(mensajes[0].texto, "The gamblers' calendar grades a score series with the extension .tgx:\n" +
                                     carpeta->archivo("series/marzo.tgr") + "\nNothing was written.");
    EXPECT_TRUE(abiertos.empty());
    EXPECT_EQ(archivos_de(carpeta->archivo("series")), (std::set<std::string>{"marzo.tgr", "marzo.tgx"}));

    elegido.reset();   // cancelled
    calendario_jugador();
    EXPECT_EQ(mensajes.size(), 1u);
}

// The main window keeps the menu item hidden; the command it runs is the calendar.
TEST_F(CalendarioJugador, ElMenuOculto) {
    dialogo_archivo() = nullptr;
    tv& t = crea();
    t.show();
    EXPECT_FALSE(t.Mn_Jugar->isVisible());
    std::vector<std::string> pedidos;
    t.CommonDialog.respuesta = [&](const DialogoComun& d) {
        pedidos.push_back(d.DialogTitle + " " + d.Filter);
        return carpeta->archivo("series/marzo.tgx");
    };
    t.Mn_Jugar->trigger();
    EXPECT_EQ(pedidos, std::vector<std::string>{"Choose a score series (.tgx) to grade *.tgx"});
    EXPECT_EQ(abiertos.size(), 2u);
    EXPECT_TRUE(existe_archivo(carpeta->archivo("series/marzo.tgg")));
}

}  // namespace
