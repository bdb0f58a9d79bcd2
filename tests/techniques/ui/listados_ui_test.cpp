// The listing commands from the main window's items: the transit list after its set-up
// window, the one-degree and the four primary-direction lists, the file each writes in
// the program folder and opens in the text viewer, the messages when there is nothing to
// list, no viewer or no residence in the atlas; and the probe writing the same files.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "core/atlas.h"
#include "core/ayudas.h"
#include "core/estado.h"
#include "core/registro.h"
#include "core/textos.h"
#include "platform/archivos.h"
#include "tests/common/orden.h"
#include "tests/techniques/ui/prueba_tecnicas.h"

namespace {

namespace fs = std::filesystem;

// The files of the program folder whose names begin so.
std::vector<std::string> archivos(const std::string& carpeta, const std::string& inicio) {
    std::vector<std::string> r;
    // rfind with position 0 can only match at the start, so this is a "begins with" test: "TR-"
    // accepts "TR-D_2024..." and refuses "1D_...". The order of the result is the directory's own
    // and is not sorted.
    for (const auto& e : fs::directory_iterator(carpeta))
        if (e.path().filename().string().rfind(inicio, 0) == 0) r.push_back(e.path().string());
    return r;
}

// A file that cannot be read gives an empty text, so a comparison with a real listing fails
// instead of throwing.
std::string lee(const std::string& ruta) { return lee_bytes(ruta).value_or(""); }

class OrdenesTecnicas : public PruebaTecnicas {
protected:
    // The set-up window's answer: the period from 1 March 2024, set D, confirmed.
    void confirma(const char* dias, QRadioButton* EntraPrognosis::*opcion) {
        // Nothing happens yet: the handler is kept and runs when a command opens the set-up
        // window, so confirma must be called before ejecuta. It stays in force for later commands
        // until replaced. The text pointer is captured as it is, which suits the literals passed
        // here. With a null opcion the buttons stay as the window loaded them.
        en_prognosis = [dias, opcion](EntraPrognosis& w) {
            w.Anio->setText("2024");
            w.Mes->setText("3");
            w.Dia->setText("1");
            w.TextPeriodo->setText(dias);
            if (opcion) (w.*opcion)->setChecked(true);
            w.ComAceptar->click();
        };
    }
};

TEST_F(OrdenesTecnicas, ListaDeTransitosEscritaYAbierta) {
    tv& t = muestra_persona();
    confirma("30", &EntraPrognosis::OpTodos);
    ASSERT_TRUE(t.ejecuta("Mn_lista_transitos"));
    EXPECT_EQ(modales, std::vector<std::string>{"EntraPrognosis"});
    EXPECT_TRUE(nucleo().modo_llamada.empty());
    // The name carries the set letter (D for OpTodos), then the date and time of the test's clock,
    // 5 March 2024 at 21:05 without padding zeros, then the person. The period's first day, 1
    // March, does not appear in it.
    const std::string ruta = carpeta->archivo("TR-D_2024-3-5_21-5_Clara_Abernathy.txt");
    ASSERT_EQ(abiertos, std::vector<std::string>{ruta});
    EXPECT_TRUE(mensajes.empty());
    const std::vector<std::string> lineas = parte(lee(ruta), '\n');
    ASSERT_GT(lineas.size(), 200u);
    // The listing uses CRLF and is split at "\n" alone, so an empty first line is left as "\r".
    EXPECT_EQ(lineas[0], "\r");
    EXPECT_EQ(lineas[1].substr(0, 8), "2024.03.");
    // The text ends with a line break, which leaves an empty last piece; the last real entry is
    // the one before it. Thirty days from 1 March reach 31 March, so that entry is still in March.
    EXPECT_EQ(lineas.back(), "");
    EXPECT_EQ(lineas[lineas.size() - 2].substr(0, 8), "2024.03.");
}

TEST_F(OrdenesTecnicas, CancelarNoHaceNada) {
    tv& t = muestra_persona();
    en_prognosis = [](EntraPrognosis& w) { w.ComCancelar->click(); };
    t.ejecuta("Mn_lista_transitos");
    EXPECT_TRUE(abiertos.empty());
    EXPECT_TRUE(mensajes.empty());
    EXPECT_TRUE(archivos(carpeta->ruta(), "TR-").empty());
}

TEST_F(OrdenesTecnicas, SinTransitosUnMensajeYNingunArchivo) {
    // All five flags are off before the window loads, and confirma with a null option checks
    // nothing, so the command really runs without a set of bodies.
    for (const char* k : {"usaVelo", "usaJupaPlu", "usaMenosLuna", "usaTodos", "usaLuna"}) escribe_prefer("Predic", k, "N");
    tv& t = muestra_persona();
    confirma("10", nullptr);   // no set of bodies chosen
    t.ejecuta("Mn_lista_transitos");
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_EQ(mensajes[0].texto, texto_idioma("Mensajes", "sintransitos"));
    EXPECT_TRUE(archivos(carpeta->ruta(), "TR-").empty());
    // a period beyond the whole numbers, and a month that does not exist, are told
    confirma("99999", &EntraPrognosis::OpLuna);
    t.ejecuta("Mn_lista_transitos");
    ASSERT_EQ(mensajes.size(), 2u);
    EXPECT_EQ(mensajes[1].texto, texto_idioma("Mensajes", "periodo_transitos"));
    // The period is a valid 10 this time, so month 14 is what gets refused. Messages pile up
    // across the three attempts, hence the counts 1, 2 and 3.
    en_prognosis = [](EntraPrognosis& w) {
        w.Mes->setText("14");
        w.TextPeriodo->setText("10");
        w.OpLuna->setChecked(true);
        w.ComAceptar->click();
    };
    t.ejecuta("Mn_lista_transitos");
    ASSERT_EQ(mensajes.size(), 3u);
    EXPECT_EQ(mensajes[2].texto, texto_idioma("Mensajes", "Mes"));
    EXPECT_TRUE(abiertos.empty());
}

TEST_F(OrdenesTecnicas, SinVisorElMensajeDiceDondeEstaElListado) {
    tv& t = muestra_persona();
    // The opener now reports failure; the listing must already be written by then, because it is
    // kept and the message gives its path.
    abre_visor = false;
    t.ejecuta("mn_grado");
    const std::string ruta = carpeta->archivo("1D_2024-3-5_21-5_Clara_Abernathy.txt");
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_EQ(mensajes[0].texto, texto_idioma_con("Mensajes", "listado_en", ruta));
    EXPECT_TRUE(fs::exists(ruta));
}

// The desktop's own opener, which finds no program for the listing (it exits 3): the
// message says where the listing is.
TEST_F(OrdenesTecnicas, UnAbridorQueFallaDiceDondeEstaElListado) {
    tv& t = muestra_persona();
    carpeta->escribe("abridor.sh", "#!/bin/sh\nexit 3\n");
    // The script needs its execute permission, or the test would meet a command that cannot start
    // instead of one that exits with 3.
    fs::permissions(carpeta->archivo("abridor.sh"), fs::perms::owner_all);
    // The test's recording opener is taken out first, so that the command set on the next line is
    // the one used.
    fija_abridor(nullptr);
    fija_orden_abridor(carpeta->archivo("abridor.sh"));
    t.ejecuta("Mn_Regio_SI");
    // The command is withdrawn before the first ASSERT, which would leave the test early and carry
    // the script over to later tests.
    fija_orden_abridor("");
    const std::string ruta = carpeta->archivo("PR_2024-3-5_21-5_Clara_Abernathy.txt");
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_EQ(mensajes[0].texto, texto_idioma_con("Mensajes", "listado_en", ruta));
    EXPECT_TRUE(fs::exists(ruta));
}

TEST_F(OrdenesTecnicas, UnNombreConBarrasDaUnListadoEnLaCarpetaDelPrograma) {
    asigna(nucleo().reg_natal.Nombre, "A/B");
    asigna(nucleo().reg_natal.Apellido, "..\\..\\etc");
    tv& t = muestra_persona();
    t.ejecuta("Mn_Placidus_NO");
    ASSERT_EQ(abiertos.size(), 1u);
    EXPECT_EQ(fs::path(abiertos[0]).parent_path(), fs::path(carpeta->ruta()));
    // Both kinds of slash are dropped and the dots stay: "A/B" becomes "AB" and "..\..\etc"
    // becomes "....etc". Without separators the dots cannot climb out of the folder, which the
    // parent path check confirms.
    EXPECT_EQ(fs::path(abiertos[0]).filename().string(), "PR_2024-3-5_21-5_AB_....etc.txt");
    EXPECT_TRUE(fs::exists(abiertos[0]));
}

TEST_F(OrdenesTecnicas, UnaResidenciaFueraDelAtlasSeDiceUnaVezSinVentana) {
    escribe_prefer("Predic", "reside", "Atlantis,Nowhere");
    int ventanas = 0;
    // Counts how often the atlas window is offered; the listing must report the unknown place by
    // message alone.
    servicios_atlas().muestra_ventana = [&] { ++ventanas; };
    tv& t = muestra_persona();
    confirma("5", &EntraPrognosis::OpLuna);
    t.ejecuta("Mn_lista_transitos");
    EXPECT_EQ(ventanas, 0);
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_NE(mensajes[0].texto.find(texto_idioma("Mensajes", "Nolugar")), std::string::npos);
    EXPECT_EQ(abiertos.size(), 1u);   // listed in universal time
    // The lambda refers to the local counter, so the services are reset before it goes out of
    // scope.
    servicios_atlas() = ServiciosAtlas{};
}

TEST_F(OrdenesTecnicas, LasDireccionesDeLosCincoMenus) {
    tv& t = muestra_persona();
    std::set<std::string> textos;
    // The minute goes into the file name. Moving the clock on by one for each menu gives the four
    // "PR_" listings names of their own, without "_2" endings.
    int minuto = 5;
    for (const char* menu : {"mn_grado", "Mn_Placidus_NO", "Mn_Placidus_SI", "Mn_regio_NO", "Mn_Regio_SI"}) {
        fija_reloj([minuto] {
            std::tm h{};
            // std::tm counts years from 1900 and months from 0, so 2 is March; the -1 below lets
            // mktime work out daylight saving.
            h.tm_year = 2024 - 1900;
            h.tm_mon = 2;
            h.tm_mday = 5;
            h.tm_hour = 21;
            h.tm_min = minuto;
            h.tm_isdst = -1;
            return std::mktime(&h);
        });
        ASSERT_TRUE(t.ejecuta(menu)) << menu;
        // One file is opened for each menu: minute 5 expects 1 and minute 9 expects 5.
        ASSERT_EQ(abiertos.size(), static_cast<size_t>(minuto - 4)) << menu;
        textos.insert(lee(abiertos.back()));
        ++minuto;
    }
    // The set drops equal texts, so a size of 5 proves that no two menus wrote the same listing.
    EXPECT_EQ(textos.size(), 5u);
    EXPECT_EQ(fs::path(abiertos[0]).filename().string(), "1D_2024-3-5_21-5_Clara_Abernathy.txt");
    EXPECT_EQ(fs::path(abiertos[1]).filename().string(), "PR_2024-3-5_21-6_Clara_Abernathy.txt");
    EXPECT_TRUE(mensajes.empty());
}

// Listings made within one minute keep each other: the second takes the name with "_2",
// the third "_3"; two primary-direction listings say in their titles which method made them.
TEST_F(OrdenesTecnicas, DosListadosDelMismoMinutoSeConservan) {
    tv& t = muestra_persona();
    confirma("30", &EntraPrognosis::OpTodos);
    struct Caso { const char* menu; const char* nombre; const char* metodo; };
    // The order matters, since endings are counted for each full name. The three primary-direction
    // menus share the "PR_" name and get none, "_2" and "_3", while "1D_" and "TR-D_" each start
    // their own count. The clock must stay at 21:05 for the whole run. A null method marks the
    // listings whose title is not checked.
    const Caso casos[] = {
        {"Mn_lista_transitos", "TR-D_2024-3-5_21-5_Clara_Abernathy", nullptr},
        {"mn_grado", "1D_2024-3-5_21-5_Clara_Abernathy", nullptr},
        {"Mn_Placidus_NO", "PR_2024-3-5_21-5_Clara_Abernathy", "PlacidusNO"},
        {"Mn_regio_NO", "PR_2024-3-5_21-5_Clara_Abernathy_2", "RegioNO"},
        {"Mn_Regio_SI", "PR_2024-3-5_21-5_Clara_Abernathy_3", "RegioSI"},
        {"mn_grado", "1D_2024-3-5_21-5_Clara_Abernathy_2", nullptr},
        {"Mn_lista_transitos", "TR-D_2024-3-5_21-5_Clara_Abernathy_2", nullptr},
    };
    std::vector<std::string> textos;
    for (const Caso& c : casos) {
        ASSERT_TRUE(t.ejecuta(c.menu)) << c.menu;
        ASSERT_FALSE(abiertos.empty());
        EXPECT_EQ(abiertos.back(), carpeta->archivo(std::string(c.nombre) + ".txt")) << c.menu;
        textos.push_back(lee(abiertos.back()));
        if (c.metodo) {
            const std::string titulo = textos.back().substr(0, textos.back().find("\r\n"));
            const std::string metodo = " [" + texto_idioma("Pantalla", c.metodo) + "]";
            EXPECT_EQ(titulo.rfind(" [Arc] ", 0), 0u) << titulo;
            // An "ends with" test; the size is compared first because the subtraction is unsigned
            // and would wrap for a title shorter than the method.
            EXPECT_TRUE(titulo.size() > metodo.size() && titulo.substr(titulo.size() - metodo.size()) == metodo)
                << titulo;
        }
    }
    EXPECT_TRUE(mensajes.empty());
    // every listing is there as it was written
    for (size_t i = 0; i < std::size(casos); ++i)
        EXPECT_EQ(lee(carpeta->archivo(std::string(casos[i].nombre) + ".txt")), textos[i]) << casos[i].nombre;
    // Rows 0 and 6 are the same transit command and rows 1 and 5 the same one-degree command, so
    // their texts agree; rows 2 and 3 use different methods and must differ.
    EXPECT_EQ(textos[0], textos[6]);
    EXPECT_EQ(textos[1], textos[5]);
    EXPECT_NE(textos[2], textos[3]);
}

TEST_F(OrdenesTecnicas, LaSondaEscribeElMismoArchivoQueElMenu) {
    tv& t = muestra_persona();
    const std::string sonda = std::string(VK_CARPETA_PROGRAMAS) + "/calcprobe ";
    const std::string comun = carpeta->ruta() + " natal.nat 1";

    // OpMenosLuna is set C. With confirma's fixed date this matches the probe's "C 1 3 2024 40":
    // set, day, month, year and number of days.
    confirma("40", &EntraPrognosis::OpMenosLuna);
    t.ejecuta("Mn_lista_transitos");
    ASSERT_EQ(abiertos.size(), 1u);
    const std::string menu_tr = lee(abiertos.back());
    // The menu's file is removed once its text is kept, so the file read below can only be the
    // probe's.
    fs::remove(abiertos.back());
    const std::string ruta_tr = ejecuta(sonda + "transits " + comun + " C 1 3 2024 40");
    // The probe prints the path of its file and a line break. An empty answer must stop here,
    // because size() - 1 below would wrap around.
    ASSERT_FALSE(ruta_tr.empty());
    // Dropping the last character removes the line break. Only the prefix is compared, so the date
    // and time in the probe's file name are left open.
    EXPECT_EQ(fs::path(ruta_tr.substr(0, ruta_tr.size() - 1)).filename().string().substr(0, 5), "TR-C_");
    EXPECT_EQ(lee(ruta_tr.substr(0, ruta_tr.size() - 1)), menu_tr);

    t.ejecuta("mn_grado");
    const std::string menu_1d = lee(abiertos.back());
    const std::string ruta_1d = ejecuta(sonda + "degree " + comun);
    EXPECT_EQ(lee(ruta_1d.substr(0, ruta_1d.size() - 1)), menu_1d);

    t.ejecuta("Mn_Regio_SI");
    const std::string menu_pr = lee(abiertos.back());
    // "regio lat" is the probe's wording for the Mn_Regio_SI menu.
    const std::string ruta_pr = ejecuta(sonda + "primary " + comun + " regio lat");
    EXPECT_EQ(lee(ruta_pr.substr(0, ruta_pr.size() - 1)), menu_pr);
    // "both" is not an accepted choice and must bring up the usage text; 2>&1 lets the test see it
    // on either output stream.
    EXPECT_NE(ejecuta(sonda + "primary " + comun + " regio both 2>&1").find("usage"), std::string::npos);
}

}  // namespace
