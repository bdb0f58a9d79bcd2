// The wave commands of the main window: each period menu picks its aspect file by the
// person's birth-time precision, a run from a period menu writes the graph file (and its
// full copy in advanced mode) and opens a graph window, a run of both kinds writes two
// graph files, prefer.ini is put back after the run or a cancel, the wave graph menu
// plays the end sound, random dates give the mean; the mean of a graph file, opening
// graphs, the percentage switch, the residence and the progress caption.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

#include <filesystem>
#include <fstream>
#include <map>

#include "core/ayudas.h"
#include "core/estado.h"
#include "core/numeros.h"
#include "core/textos.h"
#include "core/ui/Entradat.h"
#include "graph/ui/Graf.h"
#include "graph/ui/ordenes_graf.h"
#include "mainwin/tv.h"
#include "platform/qt/dialogos.h"
#include "platform/qt/escritorio.h"
#include "platform/qt/texto_qt.h"
#include "platform/rutas.h"
#include "tests/wave/ui/prueba_onda.h"
#include "wave/estado.h"
#include "wave/ui/EntraFuturo.h"
#include "wave/ui/ordenes_onda.h"

namespace fs = std::filesystem;

namespace {

const char* const kAnterior = "Aspect_Files\\Mundane\\3_Days-100-Mundane.aps";

std::vector<std::string> lineas(const std::string& bytes) {
    std::vector<std::string> v = parte(bytes, '\n');
    for (std::string& l : v)
        if (!l.empty() && l.back() == '\r') l.pop_back();
    while (!v.empty() && v.back().empty()) v.pop_back();
    return v;
}

class OrdenesOnda : public PruebaOnda {
protected:
    void SetUp() override {
        PruebaOnda::SetUp();
        escribe_prefer("Aspectos", "file", kAnterior);
        escribe_prefer("Predic", "anio", "1999");
        escribe_prefer("Predic", "mes", "12");
        escribe_prefer("Predic", "dia", "31");
        escribe_prefer("Predic", "hora", "10:30 AM");
    }
    // The user accepts the set-up window as it comes, saving the graph under nombre
    // (kind of run changed when asked).
    void acepta(const std::string& nombre, QRadioButton* EntraFuturo::*clase = nullptr) {
        en_ventana = [this, nombre, clase](EntraFuturo& w) {
            if (clase) (w.*clase)->setChecked(true);
            dialogo = [this, nombre](const DialogoComun&) { return ruta(nombre); };
            w.ComAceptar->click();
        };
    }
    void prefer_como_antes() {
        EXPECT_EQ(lee_prefer("Aspectos", "file"), kAnterior);
        EXPECT_EQ(lee_prefer("Predic", "anio"), "1999");
        EXPECT_EQ(lee_prefer("Predic", "mes"), "12");
        EXPECT_EQ(lee_prefer("Predic", "dia"), "31");
        EXPECT_EQ(lee_prefer("Predic", "hora"), "10:30 AM");
    }
};

TEST_F(OrdenesOnda, CadaMenuDePeriodoEligeSuArchivoPorPrecision) {
    struct Menu { void (*orden)(); const char* nombre; bool personal; const char* archivo; };
    const Menu menus[] = {
        {mn_hoy_Click, "mn_hoy", true, "1_Day-100.aps"},
        {mn_semana_Click, "mn_semana", true, "1_Week-100.aps"},
        {mn_mes_Click, "mn_mes", true, "1_Month-100.aps"},
        {mn_anio_Click, "mn_año", true, "1_Year-100.aps"},
        {mn_2h_Click, "mn_2h", true, "2_Hours-100.aps"},
        {Mn_3d_Click, "Mn_3d", true, "3_Days-100.aps"},
        {mn_6h_Click, "mn_6h", true, "6_Hours-100.aps"},
        {mn_6mes_Click, "mn_6mes", true, "6_Month-100.aps"},
        {mn_semanad_Click, "mn_semanad", true, "1_Week-100+MO.aps"},
        {mn_hoy_m_Click, "mn_hoy_m", false, "1_Day-100-Mundane.aps"},
        {mn_semana_m_Click, "mn_semana_m", false, "1_Week-100-Mundane.aps"},
        {mn_mes_m_Click, "mn_mes_m", false, "1_Month-100-Mundane.aps"},
        {mn_anio_m_Click, "mn_año_m", false, "1_Year-100-Mundane.aps"},
        {mn_2h_m_Click, "mn_2h_m", false, "2_Hours-100-Mundane.aps"},
        {Mn_3d_m_Click, "Mn_3d_m", false, "3_Days-100-Mundane.aps"},
        {mn_6h_m_Click, "mn_6h_m", false, "6_Hours-100-Mundane.aps"},
        {mn_semana_md_Click, "mn_semana_md", false, "1_Week-100-Mundane+MO.aps"},
    };
    const char* carpetas[] = {"Aspect_Files\\TR-NA_Time_unknown\\", "Aspect_Files\\TR-NA_Time_unknown\\",
                              "Aspect_Files\\TR-NA_Time_may_vary_over_1_hour\\",
                              "Aspect_Files\\TR-NA_Exact_birth_time\\"};
    std::map<std::string, std::function<void()>> tabla(ordenes_onda().begin(), ordenes_onda().end());
    for (const Menu& m : menus) {
        ASSERT_TRUE(tabla.count(m.nombre)) << m.nombre;
        for (int precision = 0; precision <= 3; ++precision) {
            persona(1, precision);
            std::string en_uso, periodo, modo, detalle, titulo;
            en_ventana = [&](EntraFuturo& w) {
                en_uso = lee_prefer("Aspectos", "file");
                detalle = lee_prefer("Predic", "detalle");
                modo = nucleo().modo_llamada;
                periodo = de_qstring(w.TextPeriodo->text());
                titulo = de_qstring(w.windowTitle());
                w.ComCancelar->click();
            };
            tabla[m.nombre]();
            const std::string esperado = std::string(m.personal ? carpetas[precision] : "Aspect_Files\\Mundane\\") + m.archivo;
            EXPECT_EQ(en_uso, esperado) << m.nombre << " " << precision;
            EXPECT_EQ(modo, m.personal ? "#P" : "#M");
            // the window shows that file's presets, and the run kind it was told
            EXPECT_EQ(periodo, lee_ini("Predic", "periodo", ruta_programa(esperado))) << m.nombre;
            EXPECT_EQ(lee_ini("Predic", "opcion", ruta_programa(esperado)), m.personal ? "1" : "2") << m.nombre;
            EXPECT_NE(titulo.find(m.archivo), std::string::npos) << titulo;
            EXPECT_EQ(detalle, std::string(m.nombre).find("semana") != std::string::npos &&
                                       std::string(m.nombre).back() == 'd'
                                   ? "1"
                                   : "0")
                << m.nombre;
            // cancelled: nothing computed, prefer.ini as it was
            prefer_como_antes();
            EXPECT_EQ(lee_prefer("Predic", "detalle"), "0");
            EXPECT_TRUE(ventanas_grafico().empty());
            EXPECT_EQ(entra_futuro_cargada(), nullptr);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            if (!m.personal) break;   // the mundane folder does not depend on the precision
        }
    }
    EXPECT_TRUE(mensajes.empty());
    EXPECT_FALSE(fs::exists(ruta("data.tgr")));
}

TEST_F(OrdenesOnda, LaPrecisionSeLeeDeLaVentanaNatalCargada) {
    persona(1, 3);
    Entradat& e = entradat();
    e.ComboHora->setCurrentIndex(2);
    std::string en_uso;
    en_ventana = [&](EntraFuturo& w) {
        en_uso = lee_prefer("Aspectos", "file");
        w.ComCancelar->click();
    };
    mn_semana_Click();
    EXPECT_EQ(en_uso, "Aspect_Files\\TR-NA_Time_may_vary_over_1_hour\\1_Week-100.aps");
}

TEST_F(OrdenesOnda, UnaSemanaEscribeElGraficoYAbreSuVentana) {
    ventana_tv().pon_caption_tv();
    const QString titulo = ventana_tv().windowTitle();
    ventana_tv().setWindowTitle("antes");
    acepta("semana");
    ventana_tv().mn_semana->trigger();   // the main window's menu item
    const std::string tgr = ruta("semana.TGR");
    ASSERT_TRUE(fs::exists(tgr));
    const std::vector<std::string> l = lineas(carpeta->lee("semana.TGR"));
    ASSERT_GT(l.size(), 100u);   // a header and 169 hourly steps
    for (size_t i = 1; i < l.size(); ++i) EXPECT_LT(l[i].size(), 100u) << l[i];
    // advanced mode: the full file with its detail lines beside it
    const std::vector<std::string> x = lineas(carpeta->lee("semana.TGx"));
    EXPECT_GT(x.size(), l.size());
    EXPECT_EQ(x[0], l[0]);
    // one new graph window on that file
    const std::vector<Graf*> g = ventanas_grafico();
    ASSERT_EQ(g.size(), 1u);
    ASSERT_GE(g[0]->datos.lista_rutas.size(), 1u);
    EXPECT_EQ(g[0]->datos.lista_rutas.back(), tgr);
    EXPECT_EQ(g[0]->parentWidget(), &ventana_tv());
    // afterwards: the settings as before, no theme for a menu, the normal caption
    prefer_como_antes();
    EXPECT_EQ(nucleo().modo_llamada, "");
    EXPECT_EQ(ventana_tv().windowTitle(), titulo);
    EXPECT_EQ(entra_futuro_cargada(), nullptr);
    EXPECT_TRUE(mensajes.empty());
    EXPECT_FALSE(QApplication::overrideCursor());
}

// A current person whose birth data are out of range is named and no run is made; an
// aspect file with an angle out of range (40000 aborted the program) is named with its
// line and no run is made; the settings are put back either way.
TEST_F(OrdenesOnda, PersonaOArchivoDanadoNoCorren) {
    asigna(nucleo().reg_natal.Anio, "1E8");
    bool ventana = false;
    en_ventana = [&](EntraFuturo&) { ventana = true; };
    mn_hoy_Click();
    EXPECT_FALSE(ventana);
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_NE(mensajes[0].texto.find(": Year"), std::string::npos) << mensajes[0].texto;
    EXPECT_TRUE(ventanas_grafico().empty());
    prefer_como_antes();

    mensajes.clear();
    persona(1, 3);
    en_ventana = [this](EntraFuturo& w) {
        const std::string aps = ruta_nombrada(lee_prefer("Aspectos", "file"));
        escribe_ini("Aspectos", "1", "Big,40000,8,1,1,0,a", aps);
        dialogo = [this](const DialogoComun&) { return ruta("danado.tgr"); };
        w.ComAceptar->click();
    };
    mn_hoy_Click();
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_NE(mensajes[0].texto.find("1_Day-100.aps, line "), std::string::npos) << mensajes[0].texto;
    EXPECT_FALSE(fs::exists(ruta("danado.tgr")));
    EXPECT_TRUE(ventanas_grafico().empty());
    prefer_como_antes();
}

// An aspect file without a single aspect line (here a natal aspect file chosen in its
// place, and an empty file) is named and no run is made: its graph would be 0 at every
// step without a word.
TEST_F(OrdenesOnda, ArchivoSinLineasDeAspectoNoCorre) {
    persona(1, 3);
    for (const std::string& contenido : {carpeta->lee("natal.nas"), std::string()}) {
        mensajes.clear();
        carpeta->escribe("Aspect_Files/otro.aps", contenido);
        escribe_prefer("Aspectos", "file", "Aspect_Files\\otro.aps");
        en_ventana = [this](EntraFuturo& w) {
            w.TextPeriodo->setText("1");   // no presets in such a file
            w.ComboDias->setCurrentIndex(2);
            w.TextSalto->setText("6");
            w.ComboSalto->setCurrentIndex(1);
            dialogo = [this](const DialogoComun&) { return ruta("plano.tgr"); };
            w.ComAceptar->click();
        };
        Mn_Grafico_Futuro_Click();
        ASSERT_EQ(mensajes.size(), 1u);
        EXPECT_EQ(mensajes[0].texto,
                  texto_idioma("Mensajes", "inv_sin_aspectos") + "\n" + ruta_en_texto(ruta("Aspect_Files/otro.aps")));
        EXPECT_FALSE(fs::exists(ruta("plano.tgr")));
        EXPECT_TRUE(ventanas_grafico().empty());
        EXPECT_FALSE(QApplication::overrideCursor());
    }
}

TEST_F(OrdenesOnda, ElModoFacilNombraSuArchivoYSuTema) {
    const std::string propio = "Aspect_Files\\TR-NA_Exact_birth_time\\tm_05_1_Week.aps";
    carpeta->escribe("Aspect_Files/TR-NA_Exact_birth_time/tm_05_1_Week.aps",
                     carpeta->lee("Aspect_Files/TR-NA_Exact_birth_time/1_Week-100.aps"));
    std::string en_uso;
    en_ventana = [&](EntraFuturo& w) {
        en_uso = lee_prefer("Aspectos", "file");
        dialogo = [this](const DialogoComun&) { return ruta("tema.tgr"); };
        w.ComAceptar->click();
    };
    nucleo().modo_llamada = "#P,tm_05_1_Week.aps";
    Pedir_futuro(2);
    EXPECT_EQ(en_uso, propio);
    EXPECT_TRUE(fs::exists(ruta("tema.tgr")));
    EXPECT_EQ(ventanas_grafico().size(), 1u);
    // the theme number stays for the graph window
    EXPECT_EQ(nucleo().modo_llamada, "05");
    prefer_como_antes();
}

TEST_F(OrdenesOnda, ModoFacilNoDejaCopiaCompleta) {
    escribe_prefer("Uso", "facil1avanza2", "1");
    ventana_tv().Toma_Preferencias();
    ASSERT_FALSE(ventana_tv().Mn_uso_avanzado->isChecked());
    acepta("facil.tgr");
    mn_hoy_Click();
    EXPECT_TRUE(fs::exists(ruta("facil.tgr")));
    EXPECT_FALSE(fs::exists(ruta("facil.tgx")));
    EXPECT_EQ(ventanas_grafico().size(), 1u);
}

TEST_F(OrdenesOnda, ElMenuDeAvanzadoDecide) {
    // the main window's own check mark is what counts
    ASSERT_EQ(lee_prefer("Uso", "facil1avanza2"), "2");
    ventana_tv().Mn_uso_avanzado->setChecked(false);
    acepta("dia.tgr");
    mn_hoy_Click();
    EXPECT_TRUE(fs::exists(ruta("dia.tgr")));
    EXPECT_FALSE(fs::exists(ruta("dia.tgx")));
}

TEST_F(OrdenesOnda, AmbasClasesEscribenDosGraficos) {
    acepta("X.tgr", &EntraFuturo::Opambos);
    ventana_tv().mn_hoy->trigger();
    ASSERT_TRUE(fs::exists(ruta("X.tgr")));
    ASSERT_TRUE(fs::exists(ruta("X2.tgr")));
    // only the second is cut down to its totals and copied
    bool larga = false;
    for (const std::string& l : lineas(carpeta->lee("X.tgr"))) larga = larga || l.size() >= 100;
    EXPECT_TRUE(larga);
    const std::vector<std::string> segundo = lineas(carpeta->lee("X2.tgr"));
    ASSERT_GT(segundo.size(), 2u);
    for (size_t i = 1; i < segundo.size(); ++i) EXPECT_LT(segundo[i].size(), 100u) << segundo[i];
    EXPECT_TRUE(fs::exists(ruta("X2.tgx")));
    EXPECT_FALSE(fs::exists(ruta("X.tgx")));
    EXPECT_EQ(ventanas_grafico().size(), 2u);
    prefer_como_antes();
}

TEST_F(OrdenesOnda, SinArchivoElegidoVaADataTgr) {
    // random dates ask for no file: the run writes data.tgr and shows its mean
    escribe_prefer("Predic", "random", "1");
    respuestas = {std::string("4")};
    en_ventana = [](EntraFuturo& w) { w.ComAceptar->click(); };
    mn_hoy_Click();
    EXPECT_TRUE(fs::exists(ruta("data.tgr")));
    ASSERT_EQ(mensajes.size(), 1u);
    const std::vector<std::string> texto = parte(mensajes[0].texto, '\n');
    ASSERT_EQ(texto.size(), 3u);
    EXPECT_EQ(texto[0], ruta("data.tgr") + "\r");
    EXPECT_EQ(texto[1], texto_idioma("Mensajes", "cartas") + " 4\r");   // the dates asked for
    EXPECT_EQ(texto[2].rfind(texto_idioma("Nombres", "punmed") + "+", 0), 0u);
    EXPECT_EQ(lee_prefer("Predic", "random"), "0");
    EXPECT_TRUE(ventanas_grafico().empty());
}

TEST_F(OrdenesOnda, GraficoFuturoPreguntaTodoYSuena) {
    escribe_prefer("Aspectos", "file", "Aspect_Files\\TR-NA_Exact_birth_time\\1_Day-100.aps");
    en_ventana = [](EntraFuturo& w) { w.ComCancelar->click(); };
    ventana_tv().Command4->click();   // the button of the wave graph menu
    // code 0: the driver touches neither the aspect file nor the date
    EXPECT_EQ(lee_prefer("Aspectos", "file"), "Aspect_Files\\TR-NA_Exact_birth_time\\1_Day-100.aps");
    EXPECT_EQ(lee_prefer("Predic", "anio"), "1999");
    ASSERT_EQ(sonidos.size(), 1u);
    EXPECT_EQ(sonidos[0], ruta_programa("termina.wav"));
    EXPECT_TRUE(fs::exists(sonidos[0]));
    EXPECT_EQ(lee_prefer("Predic", "random"), "0");

    // the file the run would load must exist
    escribe_prefer("Aspectos", "file", "Aspect_Files\\nada.aps");
    en_ventana = [this](EntraFuturo& w) {
        w.TextPeriodo->setText("1");   // a missing file has no presets
        w.TextSalto->setText("1");
        dialogo = [this](const DialogoComun&) { return ruta("nada.tgr"); };
        w.ComAceptar->click();
    };
    Mn_Grafico_Futuro_Click();
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_EQ(mensajes[0].texto, texto_idioma("Mensajes", "No_Hay_Archivo") + " " + ruta_programa("Aspect_Files\\nada.aps"));
    EXPECT_EQ(mensajes[0].botones, caja::ok | caja::critico);
    EXPECT_FALSE(fs::exists(ruta("nada.tgr")));
    EXPECT_TRUE(ventanas_grafico().empty());
}

TEST_F(OrdenesOnda, DuranteLaCorridaLosMenusEsperan) {
    tv& principal = ventana_tv();
    QAction* archivo = principal.Mn_Archivo;
    QAction* grafico = principal.Mn_Grafico_Futuro;
    archivo->setEnabled(true);
    grafico->setEnabled(true);
    principal.mn_Ver->setEnabled(false);
    principal.activada = true;
    std::vector<bool> activada;
    bool durante = true;
    en_ventana = [&](EntraFuturo& w) {
        dialogo = [this](const DialogoComun&) { return ruta("m.tgr"); };
        w.ComAceptar->click();
        // the caption hook is called while the steps run
        onda().pon_titulo = [&](const std::string&) {
            activada.push_back(principal.activada);
            durante = durante && !archivo->isEnabled() && !grafico->isEnabled() &&
                      !principal.Mn_grafacil_futuro->isEnabled() && QApplication::overrideCursor() != nullptr;
        };
    };
    mn_2h_Click();
    ASSERT_FALSE(activada.empty());
    EXPECT_FALSE(activada.front());
    EXPECT_TRUE(durante);
    EXPECT_TRUE(archivo->isEnabled());
    EXPECT_TRUE(grafico->isEnabled());
    EXPECT_FALSE(principal.mn_Ver->isEnabled());   // as it was before the run
    EXPECT_TRUE(principal.activada);
    EXPECT_FALSE(QApplication::overrideCursor());
}

TEST_F(OrdenesOnda, TituloDeProgreso) {
    ventana_tv().pon_caption_tv();
    const QString normal = ventana_tv().windowTitle();
    conecta_onda_ui();
    onda().pon_titulo("Velkaris   [ 0:00:01]");
    EXPECT_EQ(de_qstring(ventana_tv().windowTitle()), "Velkaris   [ 0:00:01]");
    onda().pon_caption_tv();
    EXPECT_EQ(ventana_tv().windowTitle(), normal);
}

TEST_F(OrdenesOnda, MediaDeUnGrafico) {
    carpeta->escribe("m.tgr",
                     "Header of 1_Week-100.aps\r\n"
                     "05-03-2024 10.00[-1.0],+100,-40\r\n"
                     "\r\n"
                     "05-03-2024 11.00[-1.0],Sun,0.5,1,3,1,0,1,0,1,Opposition,180,2,1,1,0,a,Moon,1.00,181.00,+3,-4,1\r\n"
                     "05-03-2024 11.00[-1.0],+140,-40,+120%,-80%\r\n"
                     "05-03-2024 12.00[-1.0] ,+0,-0 \r\n");
    calcula_media(ruta("m.tgr"), false);
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_EQ(mensajes[0].texto, ruta("m.tgr") + "\r\n" + texto_idioma("Mensajes", "puntos") + " 3\r\n" +
                                     texto_idioma("Nombres", "punmed") + "+ 80  - 26.66667");
    EXPECT_EQ(mensajes[0].botones, caja::ok);

    // from the menu, with the file chosen in the open dialog; a cancel shows nothing
    mensajes.clear();
    dialogo = [this](const DialogoComun& d) {
        EXPECT_EQ(d.forma, DialogoComun::Forma::abrir);
        EXPECT_EQ(d.FileName, "*.tgr");
        EXPECT_EQ(d.DialogTitle, "Choose the graph whose mean score to compute");
        return ruta("m.tgr");
    };
    Mn_calcula_media_Click();
    EXPECT_EQ(mensajes.size(), 1u);
    dialogo = {};
    Mn_calcula_media_Click();
    carpeta->escribe("vacio.tgr", "no totals here\r\n");
    calcula_media(ruta("vacio.tgr"), false);
    EXPECT_EQ(mensajes.size(), 1u);
}

TEST_F(OrdenesOnda, AbrirGraficosGuardados) {
    acepta("g.tgr");
    mn_hoy_Click();
    limpia_ventanas();
    ASSERT_TRUE(ventanas_grafico().empty());
    dialogo = [this](const DialogoComun& d) {
        EXPECT_EQ(d.DialogTitle, "Choose a graph");
        return ruta("g.tgr");
    };
    Mn_cargar_grafico_Click();
    Mn_cargar_grafico_Click();
    const std::vector<Graf*> g = ventanas_grafico();
    ASSERT_EQ(g.size(), 2u);
    EXPECT_EQ(nucleo().ruta_grafico, "[1]," + ruta("g.tgr"));
    // nothing chosen, or a file that cannot be read: no window
    dialogo = {};
    Mn_cargar_grafico_Click();
    dialogo = [this](const DialogoComun&) { return ruta("no_existe.tgr"); };
    Mn_cargar_grafico_Click();
    EXPECT_EQ(ventanas_grafico().size(), 2u);
}

TEST_F(OrdenesOnda, CargarListaCancelada) {
    std::string ruta_vista = "-";
    Graf::ordenes()["Cargar_Gmultiple"] = [&](Graf&) {
        ruta_vista = nucleo().ruta_grafico;
        nucleo().ruta_grafico = "#C";
    };
    Mn_Cargar_multiple_Click();
    QCoreApplication::processEvents();
    Graf::ordenes().erase("Cargar_Gmultiple");
    EXPECT_EQ(ruta_vista, "");
    EXPECT_TRUE(ventanas_grafico().empty());
    EXPECT_EQ(graf_compartido_si_existe(), nullptr);
}

TEST_F(OrdenesOnda, PorcentajeAlterna) {
    escribe_prefer("Predic", "porcentaje", "0");
    QAction* item = ventana_tv().Mn_porcentaje;
    item->setChecked(false);
    Mn_porcentaje_Click();
    EXPECT_TRUE(item->isChecked());
    EXPECT_EQ(lee_prefer("Predic", "porcentaje"), "1");
    // through the main window's menu item, as a click reaches it
    item->trigger();
    EXPECT_FALSE(item->isChecked());
    EXPECT_EQ(lee_prefer("Predic", "porcentaje"), "0");
}

TEST_F(OrdenesOnda, ResidenciaDelAtlas) {
    respuesta_atlas = "";
    Mn_residencia_Click();
    EXPECT_EQ(lee_prefer("Predic", "reside"), "Madrid,Spain");
    respuesta_atlas = "SPAIN,41.38333,2.18333,1,EUROPE/MADRID, Barcelona , Catalonia, 41N23, 2E11, 1, Europe/Madrid, Spain ";
    Mn_residencia_Click();
    EXPECT_EQ(atlas_mostrados, 2);
    EXPECT_EQ(lee_prefer("Predic", "reside"), "Barcelona,Spain");
    EXPECT_EQ(nucleo().lugar_residencia, "Barcelona,Spain");
}

TEST_F(OrdenesOnda, MenuFacilDelBoton) {
    tv& principal = ventana_tv();
    QMenu* menu = principal.menu("Mn_grafacil_futuro");
    ASSERT_NE(menu, nullptr);
    principal.Mn_grafacil_futuro->setVisible(false);
    int mostrado = 0;
    opciones_onda_ui().muestra_menu = [&](QMenu& m) {
        EXPECT_EQ(&m, menu);
        ++mostrado;
    };
    principal.Command8->click();   // the button runs its own name in the main window's table
    EXPECT_EQ(mostrado, 1);
    EXPECT_FALSE(principal.Mn_grafacil_futuro->isVisible());
}

// A program folder named with accented and Cyrillic letters: a week's run writes its graph
// there, the graph window's caption names it as the filesystem does, and the printed chart
// is written beside it and named the same way when no viewer takes it.
class OrdenesOndaCarpetaConAcentos : public OrdenesOnda {
protected:
    void SetUp() override {
        nombre_carpeta = "Año Ñandú Москва";
        OrdenesOnda::SetUp();
    }
    void TearDown() override {
        fija_abridor({});
        servicios_graf().hay_impresora = nullptr;
        OrdenesOnda::TearDown();
    }
};

TEST_F(OrdenesOndaCarpetaConAcentos, UnaSemanaSuVentanaYSuGraficoImpreso) {
    ASSERT_NE(carpeta->ruta().find("/Año Ñandú Москва"), std::string::npos);
    acepta("semana");
    ventana_tv().mn_semana->trigger();
    const std::string tgr = ruta("semana.TGR");
    ASSERT_TRUE(fs::exists(tgr));
    ASSERT_TRUE(mensajes.empty()) << mensajes.front().texto;
    const std::vector<Graf*> g = ventanas_grafico();
    ASSERT_EQ(g.size(), 1u);
    // shown as the filesystem names it; the program's own caption keeps the path's bytes
    const QString titulo = g[0]->windowTitle();
    EXPECT_TRUE(titulo.contains("[" + QString::fromUtf8(tgr) + "...]")) << titulo.toStdString();
    EXPECT_NE(g[0]->titulo().find("[" + tgr + "...]"), std::string::npos);

    // no printer set up: a PDF in the program folder, which no viewer takes here, so the
    // message says where it is
    servicios_graf().hay_impresora = [] { return false; };
    fija_abridor([](const std::string&) { return false; });
    g[0]->mn_Imprimir->trigger();
    const std::string pdf = ruta_pdf_grafico(*g[0]);
    EXPECT_EQ(fs::path(pdf).parent_path(), fs::path(carpeta->ruta()));
    ASSERT_TRUE(fs::exists(pdf));
    EXPECT_GT(fs::file_size(pdf), 1000u);
    ASSERT_EQ(mensajes.size(), 1u);
    const QString visto = a_qstring(mensajes[0].texto);
    EXPECT_TRUE(visto.contains(QString::fromUtf8(pdf))) << visto.toStdString();
}

}  // namespace
