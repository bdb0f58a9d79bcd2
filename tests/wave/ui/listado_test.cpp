// The data listing: a graph file and a research report turned into their readable text,
// the listing's name, a missing input, and the commands that write and open listings (the
// graph window's, with its choice among a set, and the main window's).
#include <gtest/gtest.h>

#include <QApplication>

#include <filesystem>
#include <string>
#include <vector>

#include "core/estado.h"
#include "core/nombres.h"
#include "core/textos.h"
#include "graph/ui/Graf.h"
#include "mainwin/tv.h"
#include "platform/qt/escritorio.h"
#include "platform/texto1252.h"
#include "tests/wave/ui/prueba_onda.h"
#include "wave/ui/datos_grafico.h"
#include "wave/ui/listado.h"

namespace fs = std::filesystem;

namespace {

// A graph file as a run writes it: the header, total lines in both forms (with and
// without percentages), steps without matches (one at hour 24), an empty line, a
// longitude and a parallel detail line and a detail line too short to list.
const char* const kGrafico =
    " .04166667, 7.04166666666667,3000,Clara,Abernathy,Aspect_Files\\X\\1_Week-100.aps, Madrid,Spain, Placidus,\r\n"
    "12-03-2017 14.50, + 1880.59, - 1031.07, +283.20%, -102.02%\r\n"
    "12-03-2017 14.50, + 18.5, - 10.25\r\n"
    "\r\n"
    "12-03-2017 09.25,+0,-0 \r\n"
    "12-03-2017 24.00,+0,-0\r\n"
    "01-03-2024 11.00[-1.0],Sun,121.58,1,8,1,1,1,1,2,Trine,120,2,0.8,0.8,0,a,Saturn,219.72,341.31,+34.77,-0.00,0.21\r\n"
    "01-03-2024 11.00[-1.0],Mars,.27189,6,6,0.9,1,0.9,1,2,Parallel,-1,1,0.8,0,0.8,b,Mars,-18.13,-17.86,+0.00,-110.09,"
    "0.73\r\n"
    "01-03-2024 11.00,a,b,c,d,e\r\n";

const char* const kListado =
    "Aspect file: Aspect_Files\\X\\1_Week-100.aps\r\n"
    "For: Clara Abernathy\r\n"
    "\r\n"
    "12-03-2017 14.50, + 1880.59, - 1031.07, +283.20%, -102.02%\r\n"
    "12-03-2017 14:30 + 18.5 - 10.25\r\n"
    "\r\n"
    "12-03-2017 09:15+0-0 \r\n"
    "12-03-2017 00:00+0-0\r\n"
    "01-03-2024 11:00 [-1.0] Sun ( 11 \xBA  Pisces 19' ) Trine (120) Saturn ( 09 \xBA  Scorpio 43' ); Orb:1\xB0"
    "34'; +34.77, -0.00\r\n"
    "01-03-2024 11:00 [-1.0] Mars (-17\xB0"
    "51') Parallel (0)  Mars (-18\xB0"
    "07'); Orb:00\xB0"
    "16'; +0.00,-110.09\r\n";

class Listado : public PruebaOnda {
protected:
    void SetUp() override {
        PruebaOnda::SetUp();
        carga_tablas_nombres();
        fija_abridor([this](const std::string& ruta) {
            abiertos.push_back(ruta);
            return hay_visor;
        });
    }
    void TearDown() override {
        fija_abridor({});
        PruebaOnda::TearDown();
    }
    std::vector<std::string> abiertos;
    bool hay_visor = true;
};

TEST_F(Listado, UnGraficoSeLeeComoTexto) {
    EXPECT_EQ(listado(kGrafico, false, textos_listado()), kListado);
    // the file, written beside it under the same name ending in "txt", whole
    carpeta->escribe("semana.tgr", kGrafico);
    ASSERT_TRUE(Presenta_archivo(ruta("semana.tgr")));
    EXPECT_EQ(carpeta->lee("semana.txt"), utf8_de_1252(kListado));   // for people: in UTF-8
    // LF line ends read alike
    std::string lf = kGrafico;
    for (size_t p; (p = lf.find("\r\n")) != std::string::npos;) lf.erase(p, 1);
    EXPECT_EQ(listado(lf, false, textos_listado()), kListado);
}

// A parallel of an aspect file that names it in its own words ("Gleichlauf") is told by its
// aspect code, as one named "Parallel": its declinations in degrees, never as zodiac signs.
TEST_F(Listado, UnParaleloConOtroNombreSeDiceEnDeclinaciones) {
    const std::string cabecera = " .04166667, 1.04,3000,Clara,Abernathy,x.aps, Madrid,Spain, Placidus,\r\n";
    const std::string nombrado =
        "01-03-2024 11.00[-1.0],Mars,.27189,6,6,0.9,1,0.9,1,2,Parallel,-1,1,0.8,0,0.8,b,Mars,-18.13,-17.86,+0.00,"
        "-110.09,0.73\r\n";
    std::string propio = nombrado;
    propio.replace(propio.find("Parallel"), 8, "Gleichlauf");
    const std::string visto = listado(cabecera + nombrado, false, textos_listado());
    std::string esperado = visto;
    esperado.replace(esperado.find("Parallel"), 8, "Gleichlauf");
    EXPECT_NE(visto.find("Mars (-17\xB0" "51') Parallel (0)"), std::string::npos) << visto;
    EXPECT_EQ(listado(cabecera + propio, false, textos_listado()), esperado);
}

// A report's parallels list their declinations as degrees and minutes, never as zodiac
// positions: told by their aspect code, since a run writes a positive declination without a
// sign ("015.240"); a report written with signed declinations lists alike.
TEST_F(Listado, UnInformeDeInvestigacion) {
    const std::string informe =
        "Research: 3 events\r\n"
        "a,b,c,d,e,f\r\n"
        "12-03-2017 14.50[ 1.0],Sun,121.58,1,8,1,1,1,1,2,Trine,120,2,0.8,0.8,0,a,Saturn,219.72,341.31,x,y\r\n"
        "12-03-2017 14.50[ 1.0],Mars, .5,1,8,1,1,1,1,2,Parallel,-1,2,0.8,0.8,0,a,Venus,-3.25,+12.50,x,y\r\n"
        "14-06-2008 16.50[-1.0],Mars,.82311,6,18,0.9,1,0.9,1,2,Parallel,-1,1,0.8,0,0.8,b,Descendant,015.240,016.070,"
        "+0.00,-39.48,0.18,\r\n"
        "14-06-2008 16.50[-1.0],Mercury,.20507,4,6,0.5,1,0.5,1,2,Contraparallel,-2,1,0.8,0,0.8,b,Mars,-018.130,018.340,"
        "+0.00,-98.57,0.79,\r\n";
    EXPECT_EQ(listado(informe, true, textos_listado()),
              "Research: 3 events\r\n"
              "\r\n"
              "a,b,c,d,e,f\r\n"
              "12-03-2017 14:30 [ 1.0] Sun  11 \xBA  Pisces 19' Trine (120) Saturn  09 \xBA  Scorpio 43' \r\n"
              "12-03-2017 14:30 [ 1.0] Mars +12\xB0"
              "30'Parallel (00\xB0"
              "30') Venus -3\xB0"
              "15'\r\n"
              "14-06-2008 16:30 [-1.0] Mars +016\xB0"
              "04'Parallel (00\xB0"
              "49') Descendant +015\xB0"
              "14'\r\n"
              "14-06-2008 16:30 [-1.0] Mercury +018\xB0"
              "20'Contraparallel (00\xB0"
              "12') Mars -018\xB0"
              "07'\r\n");
    carpeta->escribe("run.INV", informe);
    ASSERT_TRUE(Presenta_archivo(ruta("run.INV")));
    EXPECT_EQ(carpeta->lee("run.txt"), utf8_de_1252(listado(informe, true, textos_listado())));
}

TEST(ListadoReglas, NombreYClase) {
    struct Caso { const char *ruta, *listado; bool informe; };
    const Caso casos[] = {
        {"/a/data.tgr", "/a/data.txt", false}, {"/a/data.tgx", "/a/data.txt", false},
        {"run.INV", "run.txt", true},          {"run.inv", "run.txt", true},
        {"/b.inv.d/x.tgx", "/b.inv.d/x.txt", true},   // as the rule reads the whole path
        {"/a/DATA.TGX", "/a/DATA.txt", false},
        // other names keep theirs: a listing never replaces the file it lists, nor another
        {"/a/notas.txt", "/a/notas.txt.txt", false}, {"/a/datos", "/a/datos.txt", false},
        {"/a.tgx/abc", "/a.tgx/abc.txt", false},     {"/a/.tgx", "/a/.tgx.txt", false},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(ruta_listado(c.ruta), c.listado) << c.ruta;
        EXPECT_EQ(es_informe(c.ruta), c.informe) << c.ruta;
    }
    EXPECT_EQ(texto_hora_listado("12-03-2017 14.50[ 1.0]"), "12-03-2017 14:30");
    EXPECT_EQ(texto_zona_listado("12-03-2017 14.50[ 1.0]"), "[ 1.0]");
    EXPECT_EQ(texto_zona_listado("12-03-2017 14.50"), "");
    // an hour written without its leading zero is cut at the fixed places
    EXPECT_EQ(texto_hora_listado("12-03-2017 9.50"), "12-03-2017 9.:00");
    // damaged keys give texts, never a failure
    EXPECT_EQ(texto_hora_listado(""), ":00");
    EXPECT_EQ(texto_hora_listado("12-03-2017 14.99999999999999999999"), "12-03-2017 14:00");
}

// A file chosen under a name of another kind (typed in the chooser) keeps its bytes: its
// listing goes beside it under a name of its own.
TEST_F(Listado, UnArchivoDeOtraClaseNoSeReemplaza) {
    carpeta->escribe("notas.txt", kGrafico);
    ASSERT_TRUE(Presenta_archivo(ruta("notas.txt")));
    EXPECT_EQ(carpeta->lee("notas.txt"), kGrafico);
    EXPECT_EQ(carpeta->lee("notas.txt.txt"), utf8_de_1252(kListado));
}

TEST_F(Listado, SinArchivoNoHayListado) {
    EXPECT_FALSE(Presenta_archivo(ruta("nada.tgx")));
    EXPECT_FALSE(fs::exists(ruta("nada.txt")));
}

TEST_F(Listado, LaVentanaDelGraficoListaSuTgx) {
    carpeta->escribe("uno.tgr", "header\r\n");
    carpeta->escribe("uno.tgx", kGrafico);
    datos_grafico({"[1]", ruta("uno.tgr")});
    EXPECT_EQ(carpeta->lee("uno.txt"), utf8_de_1252(kListado));
    EXPECT_EQ(carpeta->lee("uno.tgx"), kGrafico);   // the graph file listed keeps its code page
    ASSERT_EQ(abiertos.size(), 1u);
    EXPECT_EQ(abiertos[0], ruta("uno.txt"));
    EXPECT_TRUE(mensajes.empty());
    EXPECT_FALSE(QApplication::overrideCursor());

    // a graph run in easy mode has no .tgx: said, not opened
    carpeta->escribe("facil.tgr", "header\r\n");
    datos_grafico({"[1]", ruta("facil.tgr")});
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_EQ(mensajes[0].texto, texto_idioma("Mensajes", "No_Hay_Archivo") + " " + ruta("facil.tgx"));
    EXPECT_EQ(abiertos.size(), 1u);
    EXPECT_FALSE(fs::exists(ruta("facil.txt")));

    // no text viewer on the desktop: the message tells where the listing is
    mensajes.clear();
    hay_visor = false;
    datos_grafico({"[1]", ruta("uno.tgr")});
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_EQ(mensajes[0].texto, texto_idioma_con("Mensajes", "listado_en", ruta("uno.txt")));
}

TEST_F(Listado, EnUnConjuntoSePideElNumero) {
    carpeta->escribe("a.tgr", "h\r\n");
    carpeta->escribe("b.tgr", "h\r\n");
    carpeta->escribe("b.tgx", kGrafico);
    const std::vector<std::string> conjunto = {"[1]", ruta("a.tgr"), ruta("b.tgr")};
    respuestas = {std::string("2")};
    datos_grafico(conjunto);
    ASSERT_EQ(entradas.size(), 1u);
    EXPECT_EQ(entradas[0].texto, "1 a.tgr\r\n2 b.tgr\r\n");
    EXPECT_EQ(entradas[0].titulo, texto_idioma("Pantalla", "tecnum"));
    EXPECT_EQ(entradas[0].defecto, "1");
    ASSERT_EQ(abiertos.size(), 1u);
    EXPECT_EQ(abiertos[0], ruta("b.txt"));
    // an empty answer and a number outside the set choose nothing
    for (const char* r : {"", "3", "0", "-1"}) {
        respuestas = {std::string(r)};
        datos_grafico(conjunto);
    }
    EXPECT_EQ(abiertos.size(), 1u);
    EXPECT_TRUE(mensajes.empty());
}

TEST_F(Listado, ElMenuDeLaVentanaPrincipal) {
    carpeta->escribe("run.inv", "Research\r\n");
    dialogo = [this](const DialogoComun& d) {
        EXPECT_EQ(d.Filter, "*.tgx;*.inv");
        EXPECT_EQ(d.DialogTitle, "Choose a graph listing (.tgx) or a research report (.inv) to list");
        return ruta("run.inv");
    };
    ASSERT_TRUE(ventana_tv().ejecuta("Mn_Datos_Grafico"));
    EXPECT_EQ(carpeta->lee("run.txt"), "Research\r\n\r\n");
    ASSERT_EQ(abiertos.size(), 1u);
    EXPECT_EQ(abiertos[0], ruta("run.txt"));
    // cancelled, or a typed name that names no file: nothing, and no word
    dialogo = [](const DialogoComun&) { return std::string(); };
    ventana_tv().ejecuta("Mn_Datos_Grafico");
    dialogo = [this](const DialogoComun&) { return ruta("falta.inv"); };
    ventana_tv().ejecuta("Mn_Datos_Grafico");
    EXPECT_EQ(abiertos.size(), 1u);
    EXPECT_TRUE(mensajes.empty());
    EXPECT_FALSE(fs::exists(ruta("falta.txt")));
}

TEST_F(Listado, LaVentanaDelGraficoTieneLaOrden) {
    carpeta->escribe("uno.tgr", "header\r\n");
    carpeta->escribe("uno.tgx", kGrafico);
    Graf* g = abre_graf(std::string("[1],") + ruta("uno.tgr"));
    ASSERT_TRUE(g->ejecuta("Mn_Datos_Grafico"));
    EXPECT_EQ(abiertos, std::vector<std::string>{ruta("uno.txt")});
}

}  // namespace
