// The research commands as a user runs them: from the main window's menus and from the
// menus of the wave set-up window, with the file dialog, the count box, the desktop, the
// sound and the progress window answered by the test.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/ayudas.h"
#include "core/estado.h"
#include "core/nombres.h"
#include "core/numeros.h"
#include "core/textos.h"
#include "mainwin/tv.h"
#include "platform/qt/dialogos.h"
#include "platform/qt/dialogo_comun.h"
#include "platform/qt/escritorio.h"
#include "platform/qt/servicios.h"
#include "platform/qt/texto_qt.h"
#include "platform/rutas.h"
#include "research/aleatorio.h"
#include "research/corrida.h"
#include "research/ui/ordenes_investigacion.h"
#include "tests/common/fallo_disco.h"
#include "tests/research/investigacion_prueba.h"
#include "tests/wave/ui/prueba_onda.h"
#include "wave/estado.h"
#include "wave/ui/EntraFuturo.h"

namespace fs = std::filesystem;
using namespace investigacion_prueba;

namespace {

void pon(QLineEdit* c, const std::string& t) { c->setText(a_qstring(t)); }

class Investigar : public PruebaOnda {
protected:
    void SetUp() override {
        PruebaOnda::SetUp();
        prepara(*carpeta);
        fija_abridor([this](const std::string& d) {
            abiertos.push_back(d);
            return true;
        });
        opciones_investigacion_ui().semilla = 1234;
        dialogo = [this](const DialogoComun& d) {
            pedidos.push_back(d.FileName);
            titulos.push_back(d.DialogTitle);
            carpetas.push_back(d.InitDir);
            if (elecciones.empty()) return std::string();   // cancelled
            const std::string r = elecciones.front();
            elecciones.erase(elecciones.begin());
            return r;
        };
    }
    void TearDown() override {
        fija_abridor({});
        opciones_investigacion_ui().semilla.reset();
        opciones_investigacion_ui().al_progreso = nullptr;
        PruebaOnda::TearDown();
    }
    // The set-up window filled in, as the user leaves it before a research command.
    static void rellena(EntraFuturo& w) {
        pon(w.Anio, "2024");
        pon(w.Mes, "3");
        pon(w.Dia, "5");
        pon(w.TextHoraPro, "11:30 PM");
        pon(w.TextPeriodo, "5");
        w.ComboDias->setCurrentIndex(4);   // years
        pon(w.TextSalto, "1");
        w.ComboSalto->setCurrentIndex(2);
        pon(w.Lugar, "Madrid");
        w.ComboPais->setEditText("Spain");
    }
    // The wave graph command with the set-up window, in which the user picks a menu item.
    void desde_ventana(QAction* EntraFuturo::*item) {
        en_ventana = [item](EntraFuturo& w) {
            rellena(w);
            (w.*item)->trigger();
        };
        ventana_tv().Command4->click();
    }

    std::vector<std::string> elecciones;   // the dialog's answers, in order
    std::vector<std::string> pedidos;      // the patterns it was shown with
    std::vector<std::string> titulos;      // its titles
    std::vector<std::string> carpetas;     // the folders it started in ("": the program folder)
    std::vector<std::string> abiertos;     // what went to the desktop
};

// ---------------------------------------------------------------- the events list

TEST_F(Investigar, ListaDesdeElMenu) {
    const std::string caption = de_qstring(ventana_tv().windowTitle());
    const std::string aps = lee_prefer("Aspectos", "file");
    elecciones = {carpeta->archivo("eventos")};   // typed without its extension
    ventana_tv().Mn_investigar->trigger();
    EXPECT_EQ(pedidos, std::vector<std::string>{"*.dat"});
    // it asks for a research list where the sample list lives; the next chooser starts
    // where the dialog stood before
    EXPECT_EQ(titulos, std::vector<std::string>{"Choose a research list"});
    EXPECT_EQ(carpetas, std::vector<std::string>{carpeta->archivo("invest")});
    EXPECT_EQ(dialogo_comun().InitDir, "");
    EXPECT_EQ(dialogo_comun().DialogTitle, "");
    // the report of the minute of the start (5 March, 21:05), in the invest folder, opened
    const std::string informe = carpeta->archivo("invest/03052105.inv");
    EXPECT_EQ(abiertos, std::vector<std::string>{informe});
    const std::vector<std::string> l = lineas(carpeta->lee("invest/03052105.inv"));
    ASSERT_GT(l.size(), 10u);
    EXPECT_EQ(l[0].rfind(" 1,Ana,Prueba,dia.aps", 0), 0u) << l[0];
    EXPECT_EQ(l[l.size() - 10], std::string(67, '_'));
    EXPECT_EQ(l[l.size() - 9], carpeta->archivo("eventos.dat"));
    EXPECT_EQ(sonidos, std::vector<std::string>{ruta_programa("termina.wav")});
    EXPECT_EQ(lee_prefer("Predic", "random"), "0");
    EXPECT_TRUE(mensajes.empty());
    EXPECT_EQ(de_qstring(ventana_tv().windowTitle()), caption);
    EXPECT_EQ(lee_prefer("Aspectos", "file"), aps);
    EXPECT_EQ(quita_nulos(campo(nucleo().reg_natal.Apellido)), "Abernathy");
}

// Two runs started within one minute keep both reports: the second is named with "_2".
TEST_F(Investigar, DosInformesDelMismoMinutoSeConservan) {
    elecciones = {carpeta->archivo("eventos.dat"), carpeta->archivo("eventos.dat")};
    ventana_tv().Mn_investigar->trigger();
    const std::string primero = carpeta->lee("invest/03052105.inv");
    ventana_tv().Mn_investigar->trigger();
    EXPECT_EQ(abiertos, (std::vector<std::string>{carpeta->archivo("invest/03052105.inv"),
                                                  carpeta->archivo("invest/03052105_2.inv")}));
    EXPECT_EQ(carpeta->lee("invest/03052105.inv"), primero);
    EXPECT_EQ(carpeta->lee("invest/03052105_2.inv"), primero);
    EXPECT_GT(primero.size(), 1000u);
    EXPECT_TRUE(mensajes.empty());
}

// The reports go to the program folder's invest folder, made when missing, whatever the
// working folder; a cancelled dialog writes nothing; a list that cannot be read is named.
TEST_F(Investigar, CarpetaCanceladoYListaIlegible) {
    fs::remove_all(carpeta->archivo("invest"));
    ventana_tv().Mn_investigar->trigger();   // cancelled
    EXPECT_FALSE(fs::exists(carpeta->archivo("invest")));
    EXPECT_TRUE(abiertos.empty());
    EXPECT_TRUE(sonidos.empty());

    const fs::path antes = fs::current_path();
    fs::create_directories(carpeta->archivo("otra"));
    fs::current_path(carpeta->archivo("otra"));
    elecciones = {carpeta->archivo("eventos.dat")};
    ventana_tv().Mn_investigar->trigger();
    fs::current_path(antes);
    EXPECT_TRUE(fs::is_regular_file(carpeta->archivo("invest/03052105.inv")));
    EXPECT_TRUE(fs::is_empty(carpeta->archivo("otra")));
    // the aspect files went with the folder: every event is named, none scored
    size_t nombrados = 0;
    for (const std::string& l : lineas(carpeta->lee("invest/03052105.inv"))) nombrados += l.rfind("! ", 0) == 0;
    EXPECT_EQ(nombrados, 5u);

    elecciones = {carpeta->archivo("no_hay.dat")};
    ventana_tv().Mn_investigar->trigger();
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_NE(mensajes[0].texto.find(carpeta->archivo("no_hay.dat")), std::string::npos) << mensajes[0].texto;
    EXPECT_EQ(mensajes[0].botones, caja::ok | caja::critico);
}

// ---------------------------------------------------------------- random charts

// The random-chart run from the set-up window: the persons file, the aspect file and the
// count chosen; as many dates per person as asked for; the same seed, the same report;
// the report opened; no graph drawn afterwards.
TEST_F(Investigar, CartasAlAzarDesdeLaVentana) {
    elecciones = {carpeta->archivo("prueba.nat"), carpeta->archivo("invest/dia.aps")};
    respuestas = {std::string("5")};
    desde_ventana(&EntraFuturo::mn_rnd_natal);
    EXPECT_EQ(pedidos, (std::vector<std::string>{"*.nat", "*.aps"}));
    EXPECT_EQ(titulos, (std::vector<std::string>{"Choose the persons file for the random charts",
                                                 "Choose the aspect file for the random charts"}));
    ASSERT_EQ(entradas.size(), 1u);
    EXPECT_EQ(entradas[0].texto, texto_idioma("Pantalla", "genfechas"));
    EXPECT_EQ(entradas[0].titulo, texto_idioma("Pantalla", "randomnat"));
    EXPECT_EQ(entradas[0].defecto, "50");
    EXPECT_EQ(lee_prefer("Predic", "nrandom"), "4");
    EXPECT_EQ(abiertos, std::vector<std::string>{carpeta->archivo("tmp.rnd")});
    const std::vector<std::string> l = lineas(carpeta->lee("tmp.rnd"));
    size_t personas = 0;
    for (const std::string& x : l) personas += x.rfind("->,", 0) == 0;
    EXPECT_EQ(personas, 3u);
    ASSERT_EQ(l.size(), 3u * 6 + 6);
    EXPECT_NE(l.at(l.size() - 2).find(" 3 x 5"), std::string::npos) << l.at(l.size() - 2);
    EXPECT_EQ(l.back(), "5 " + texto_idioma("Datos Natales", "tiempo4"));
    EXPECT_TRUE(ventanas_grafico().empty());
    EXPECT_EQ(entra_futuro_cargada(), nullptr);
    EXPECT_TRUE(mensajes.empty());

    const std::string primero = carpeta->lee("tmp.rnd");
    elecciones = {carpeta->archivo("prueba.nat"), carpeta->archivo("invest/dia.aps")};
    respuestas = {std::string("5")};
    desde_ventana(&EntraFuturo::mn_rnd_natal);
    EXPECT_EQ(carpeta->lee("tmp.rnd"), primero);
}

// Cancels at each question, an aspect file that cannot be used and a count that is no
// count: nothing is run or written, and no graph follows.
TEST_F(Investigar, CartasAlAzarCanceladas) {
    struct Caso {
        std::vector<std::string> elecciones;
        std::vector<std::optional<std::string>> respuestas;
        const char* mensaje;
    };
    carpeta->escribe("vacio.aps", "[Aspectos]\r\n0=\r\n");
    const std::vector<Caso> casos = {
        {{}, {}, ""},
        {{carpeta->archivo("prueba.nat")}, {}, ""},
        {{carpeta->archivo("prueba.nat"), carpeta->archivo("vacio.aps")}, {}, "inv_sin_aspectos"},
        {{carpeta->archivo("prueba.nat"), carpeta->archivo("invest/dia.aps")}, {}, ""},
        {{carpeta->archivo("prueba.nat"), carpeta->archivo("invest/dia.aps")}, {std::string("")}, ""},
        {{carpeta->archivo("prueba.nat"), carpeta->archivo("invest/dia.aps")}, {std::string("-3")}, "cuenta_azar"},
    };
    for (const Caso& c : casos) {
        elecciones = c.elecciones;
        respuestas = c.respuestas;
        mensajes.clear();
        desde_ventana(&EntraFuturo::mn_rnd_natal);
        EXPECT_FALSE(fs::exists(carpeta->archivo("tmp.rnd"))) << c.elecciones.size();
        EXPECT_TRUE(abiertos.empty());
        EXPECT_TRUE(ventanas_grafico().empty());
        if (*c.mensaje) {
            ASSERT_EQ(mensajes.size(), 1u) << c.mensaje;
            EXPECT_EQ(mensajes[0].texto.rfind(texto_idioma("Mensajes", c.mensaje), 0), 0u) << mensajes[0].texto;
            // a count refused is named by the box it was typed in
            if (std::string(c.mensaje) == "cuenta_azar") {
                EXPECT_EQ(mensajes[0].titulo, texto_idioma("Pantalla", "randomnat"));
            }
        } else {
            EXPECT_TRUE(mensajes.empty()) << (mensajes.empty() ? "" : mensajes[0].texto);
        }
    }
}

// The progress window's Cancel stops the run: the report says so, the aspect file keeps
// its keys, the caption is the main window's again.
TEST_F(Investigar, CancelarDetieneLaCorrida) {
    const std::string caption = de_qstring(ventana_tv().windowTitle());
    const std::string antes = carpeta->lee("invest/dia.aps");
    std::vector<std::string> etiquetas;
    opciones_investigacion_ui().al_progreso = [&](QProgressDialog& d) {
        etiquetas.push_back(de_qstring(d.labelText()));
        EXPECT_EQ(d.objectName(), "progreso_investigacion");
        EXPECT_EQ(d.windowTitle(), a_qstring(texto_idioma("Pantalla", "randomnat")));
        QPushButton* cancelar = d.findChild<QPushButton*>();
        ASSERT_NE(cancelar, nullptr);
        EXPECT_EQ(cancelar->text(), a_qstring(texto_idioma("Datos Natales", "cancelar")));
        cancelar->click();
    };
    elecciones = {carpeta->archivo("prueba.nat"), carpeta->archivo("invest/dia.aps")};
    respuestas = {std::string("200")};
    desde_ventana(&EntraFuturo::mn_rnd_natal);
    ASSERT_EQ(etiquetas.size(), 1u);
    EXPECT_EQ(etiquetas[0].rfind("Velkaris   [", 0), 0u) << etiquetas[0];
    const std::vector<std::string> l = lineas(carpeta->lee("tmp.rnd"));
    ASSERT_FALSE(l.empty());
    EXPECT_EQ(l[0], linea_fallo("detenido", ""));
    EXPECT_EQ(carpeta->lee("invest/dia.aps"), antes);
    EXPECT_EQ(de_qstring(ventana_tv().windowTitle()), caption);
}

// The batch (its menu item is kept hidden): the count asked once and kept as asked, the
// persons file chosen, one report per folder, a message naming them.
TEST_F(Investigar, LoteDeLasTresCarpetas) {
    const std::string aps = carpeta->lee("invest/dia.aps");
    for (const CarpetaLote& c : kCarpetasLote) {
        fs::remove_all(carpeta->archivo(std::string("Aspect_Files/") + c.carpeta));
        carpeta->escribe(std::string("Aspect_Files/") + c.carpeta + "/uno.aps", aps);
    }
    carpeta->escribe("tmp.rnd", "left by an earlier run");
    elecciones = {carpeta->archivo("prueba.nat")};
    respuestas = {std::string("2")};
    desde_ventana(&EntraFuturo::Mn_Lote);
    EXPECT_EQ(pedidos, std::vector<std::string>{"*.nat"});
    EXPECT_EQ(lee_prefer("Predic", "nrandom"), "1");
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_EQ(mensajes[0].texto, texto_idioma("Mensajes", "escrito_en") + "\n" + carpeta->archivo("time_unknown.rnd") + "\n" +
                                     carpeta->archivo("time_may_vary_over_1_hour.rnd") + "\n" +
                                     carpeta->archivo("exact_birth_time.rnd"));
    for (const CarpetaLote& c : kCarpetasLote) {
        const std::vector<std::string> l = lineas(carpeta->lee(c.informe));
        ASSERT_EQ(l.size(), 3u * 3 + 6) << carpeta->lee(c.informe);
        EXPECT_EQ(l[3 * 3 + 1], std::string("Aspect_Files/") + c.carpeta + "/uno.aps");
    }
    EXPECT_TRUE(ventanas_grafico().empty());
}

// A full disk while the report tmp.rnd is written, for each run that writes it: the user
// is told why, nothing is opened, and the report of an earlier run stays whole.
TEST_F(Investigar, UnDiscoLlenoEnElInformeSeDiceConSuCausa) {
    const std::string aps = carpeta->lee("invest/dia.aps");
    for (const CarpetaLote& c : kCarpetasLote) {
        fs::remove_all(carpeta->archivo(std::string("Aspect_Files/") + c.carpeta));
        carpeta->escribe(std::string("Aspect_Files/") + c.carpeta + "/uno.aps", aps);
    }
    escribe_prefer("Aspectos", "file", "Aspect_Files\\Mundane\\1_Day-100-Mundane.aps");
    struct Caso {
        const char* nombre;
        std::function<void()> corre;
    };
    const std::vector<Caso> casos = {
        {"random charts",
         [this] {
             elecciones = {carpeta->archivo("prueba.nat"), carpeta->archivo("invest/dia.aps")};
             respuestas = {std::string("2")};
             desde_ventana(&EntraFuturo::mn_rnd_natal);
         }},
        {"batch",
         [this] {
             elecciones = {carpeta->archivo("prueba.nat")};
             respuestas = {std::string("2")};
             desde_ventana(&EntraFuturo::Mn_Lote);
         }},
        {"world mean",
         [this] {
             respuestas = {std::string("2")};
             ventana_tv().Mn_Media_mundial->trigger();
         }},
    };
    const std::string rnd = carpeta->archivo("tmp.rnd");
    for (const Caso& c : casos) {
        carpeta->escribe("tmp.rnd", "left by an earlier run");
        mensajes.clear();
        abiertos.clear();
        {
            const FalloDisco lleno("tmp.rnd", PasoArchivo::escribe, ENOSPC);
            c.corre();
        }
        EXPECT_EQ(carpeta->lee("tmp.rnd"), "left by an earlier run") << c.nombre;
        EXPECT_TRUE(abiertos.empty()) << c.nombre;
        ASSERT_EQ(mensajes.size(), 1u) << c.nombre;
        EXPECT_EQ(mensajes[0].texto,
                  texto_idioma_con("Mensajes", "no_escrito", rnd) + " " + texto_idioma("Mensajes", "causa_lleno"))
            << c.nombre;
    }
}

// The set-up window's graph at random dates: the count asked, the mean shown; when the
// window is not accepted the setting goes back.
TEST_F(Investigar, GraficoAlAzarDeLaVentana) {
    escribe_prefer("Predic", "random", "0");
    en_ventana = [](EntraFuturo& w) {
        rellena(w);
        w.Mn_investigar->trigger();   // count cancelled: the window stays
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(lee_prefer("Predic", "random"), "0");
        w.ComCancelar->click();
    };
    ventana_tv().Command4->click();
    EXPECT_TRUE(mensajes.empty());

    respuestas = {std::string("4")};
    desde_ventana(&EntraFuturo::Mn_investigar);
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_NE(mensajes[0].texto.find(texto_idioma("Mensajes", "cartas") + " 4\r\n"), std::string::npos) << mensajes[0].texto;
    EXPECT_EQ(lee_prefer("Predic", "random"), "0");
}

// ---------------------------------------------------------------- the world mean

TEST_F(Investigar, MediaMundialDesdeElMenuPrincipal) {
    escribe_prefer("Aspectos", "file", "Aspect_Files\\Mundane\\1_Day-100-Mundane.aps");
    respuestas = {std::string("6")};
    ventana_tv().Mn_Media_mundial->trigger();
    ASSERT_EQ(entradas.size(), 1u);
    EXPECT_EQ(entradas[0].titulo, texto_idioma("Pantalla", "medianat"));
    EXPECT_EQ(entra_futuro_cargada(), nullptr);   // used without being shown
    ASSERT_EQ(mensajes.size(), 1u);
    const std::vector<std::string> l = lineas(carpeta->lee("tmp.rnd"));
    ASSERT_EQ(l.size(), 6u + 5);
    const std::vector<std::string> mundo = parte(l[6]);
    EXPECT_EQ(mensajes[0].texto, "Aspect_Files\\Mundane\\1_Day-100-Mundane.aps\r\n" + texto_idioma("Mensajes", "cartas") +
                                     " 6\r\n" + texto_idioma("Nombres", "punmed") + "+" + mundo[1].substr(1) + "  -" +
                                     mundo[2].substr(1));
    EXPECT_EQ(mensajes[0].botones, caja::ok);
    EXPECT_EQ(lee_prefer("Predic", "random"), "0");
    EXPECT_EQ(lee_prefer("Predic", "opcion"), "2");
    EXPECT_TRUE(onda().lugar_transito.empty());

    // the count not given: nothing happens and the setting is back
    mensajes.clear();
    std::remove(carpeta->archivo("tmp.rnd").c_str());
    ventana_tv().Mn_Media_mundial->trigger();
    EXPECT_TRUE(mensajes.empty());
    EXPECT_FALSE(fs::exists(carpeta->archivo("tmp.rnd")));
    EXPECT_EQ(lee_prefer("Predic", "random"), "0");
}

TEST_F(Investigar, MediaMundialDesdeLaVentana) {
    escribe_prefer("Aspectos", "file", "Aspect_Files\\Mundane\\1_Day-100-Mundane.aps");
    respuestas = {std::string("3")};
    desde_ventana(&EntraFuturo::Mn_Media_mundial);
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_NE(mensajes[0].texto.find(texto_idioma("Mensajes", "cartas") + " 3\r\n"), std::string::npos);
    EXPECT_TRUE(ventanas_grafico().empty());
    // the place of the window names the listing's place
    EXPECT_NE(carpeta->lee("tmp.tgx").find("Madrid/Spain"), std::string::npos);
    EXPECT_EQ(lineas(carpeta->lee("tmp.rnd")).size(), 3u + 5);
}

}  // namespace
