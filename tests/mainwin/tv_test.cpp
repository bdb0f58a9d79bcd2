// The main window's life (load, first activation, resize, close, exit), its button bar,
// the help viewer launch and the small commands.
#include <QAction>
#include <QApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>
#include <QUrl>

#include <cmath>
#include <filesystem>

#include "core/registro.h"
#include "core/textos.h"
#include "mainwin/frmSplash.h"
#include "platform/qt/fuentes.h"
#include "platform/qt/ventana_lienzo.h"
#include "platform/rutas.h"
#include "tests/mainwin/ventana_prueba.h"
#include "wave/ui/ordenes_onda.h"

namespace {

namespace fs = std::filesystem;

class Ventana : public VentanaPrueba {
protected:
    // The surname of the current person.
    static std::string apellido() { return quita_nulos(campo(nucleo().reg_natal.Apellido)); }
    // The surname of record n of the shipped persons file.
    std::string apellido_de(int n) const {
        RegistroNatal r;
        EXPECT_TRUE(lee_registro(carpeta->archivo("natal.nat"), n, r));
        return quita_nulos(campo(r.Apellido));
    }
    // A viewer program in the program folder (never run: starts are recorded).
    void pon_visor(const std::string& carpeta_visor, fs::perms permisos = fs::perms::owner_all) const {
        const std::string ruta = carpeta_visor + "/VKHelp";
        fs::create_directories(carpeta_visor);
        carpeta->escribe(fs::relative(ruta, carpeta->ruta()).string(), "#!/bin/sh\n");
        fs::permissions(ruta, permisos);
    }
};

// ---------------------------------------------------------------- load and activation

TEST_F(Ventana, TamanoYSitioDeLaPantallaConElMinimo) {
    tv& t = crea();
    const QSize pantalla = QGuiApplication::primaryScreen()->geometry().size();
    const int ancho = std::max(static_cast<int>(0.63 * pantalla.width()), 600);   // 9000 twips at least
    const int alto = std::max(static_cast<int>(0.65 * pantalla.height()), 559);   // 8375 twips at least
    EXPECT_EQ(t.frameGeometry().width(), ancho);
    EXPECT_EQ(t.frameGeometry().height(), alto);
    EXPECT_EQ(t.frameGeometry().x(), (pantalla.width() - ancho) / 2);
    EXPECT_EQ(t.frameGeometry().y(), (pantalla.height() - alto) / 5);
    EXPECT_FALSE(t.mn_Ver->isEnabled());   // until a person's chart is shown
    EXPECT_FALSE(t.activada);
    // a smaller size is taken back to the minimum
    t.show();
    t.resize(400, 300);   // the outer size counts, frame included
    EXPECT_EQ(t.frameGeometry().width() * 15, 9000);
    EXPECT_GE(t.frameGeometry().height() * 15, 8375);
    EXPECT_LT(t.frameGeometry().height() * 15, 8375 + 15);
}

TEST_F(Ventana, LaPrimeraActivacionMuestraElUltimo) {
    escribe_prefer("Nombres", "ultimo", "3");
    tv& t = crea();
    EXPECT_EQ(apellido(), "");   // the load shows no chart
    t.resize(700, 600);
    t.show();
    EXPECT_TRUE(t.activada);
    // the resize that comes with showing, before the first activation, lays the bar out
    // and does not draw again
    QTest::qWait(150);
    EXPECT_EQ(t.Command9->x(), 700 - 34);
    EXPECT_EQ(t.redibujos_por_tamano(), 0);
    EXPECT_EQ(apellido(), apellido_de(3));
    EXPECT_TRUE(t.mn_Ver->isEnabled());
    EXPECT_FALSE(t.Mn_conv_atlas->isVisible());
    EXPECT_FALSE(t.Mn_Jugar->isVisible());
    EXPECT_EQ(nucleo().ruta_grafico, "");   // "ULT" was only for the natal data window
    EXPECT_EQ(entradat_cargada(), nullptr);
}

TEST_F(Ventana, UnaRafagaDeRedimensionadosDibujaUnaVez) {
    tv& t = crea();
    t.show();
    QTest::qWait(150);
    const int antes = t.redibujos_por_tamano();
    const std::string ultimo = apellido();
    nucleo().reg_natal = RegistroNatal{};
    for (int i = 0; i < 6; ++i) {
        t.resize(620 + 20 * i, 580 + 10 * i);
        QApplication::processEvents();
    }
    // one redraw after the burst, however late a loaded machine runs it, and no more
    EXPECT_TRUE(QTest::qWaitFor([&] { return t.redibujos_por_tamano() > antes; }, 10000));
    QTest::qWait(300);
    EXPECT_EQ(t.redibujos_por_tamano(), antes + 1);
    EXPECT_EQ(apellido(), ultimo);   // the last person's chart again, at the new size
    // while a graph is computed a resize draws nothing
    t.activada = false;
    t.resize(700, 650);
    QTest::qWait(200);
    EXPECT_EQ(t.redibujos_por_tamano(), antes + 1);
}

TEST_F(Ventana, MientrasSeCalculaUnGraficoLaActivacionNoRecalculaLaCarta) {
    tv& t = crea();
    t.show();
    ASSERT_TRUE(t.activada);
    // the wave driver's start and end, through the hook the window installs
    opciones_onda_ui().pon_activada(false);
    EXPECT_FALSE(t.activada);
    ventana_tv().carta.carta_actual = 1;   // the time loop is computing transits
    nucleo().reg_natal = RegistroNatal{};
    t.Form_Activate();             // the set-up window has just closed
    EXPECT_EQ(apellido(), "");     // no chart computed in the middle of the run
    EXPECT_EQ(entradat_cargada(), nullptr);
    opciones_onda_ui().pon_activada(true);
    EXPECT_TRUE(t.activada);
    EXPECT_FALSE(t.calculando_grafico);
}

TEST_F(Ventana, SinCasasLaCartaNoTieneCasasVisibles) {
    escribe_prefer("Casas", "sistema", "11");
    EXPECT_FALSE(crea().casas_visibles);
}

TEST_F(Ventana, LaFuenteAstrologicaSoloParaEsteProceso) {
    const std::string fuentes = QStandardPaths::writableLocation(QStandardPaths::FontsLocation).toStdString();
    const bool antes = fs::exists(fuentes + "/Voduzarezo.ttf");
    crea();
    EXPECT_TRUE(fuente_disponible("Voduzarezo"));
    EXPECT_TRUE(QFontDatabase::families().contains("Voduzarezo", Qt::CaseInsensitive));
    EXPECT_EQ(fs::exists(fuentes + "/Voduzarezo.ttf"), antes);   // nothing installed for the user
}

// ---------------------------------------------------------------- button bar

TEST_F(Ventana, BarraDeBotonesEnElBordeDerecho) {
    tv& t = crea();
    t.show();
    for (int ancho : {600, 901}) {
        t.resize(ancho, 600);
        const double sw = t.lienzo_carta->ScaleWidth();
        ASSERT_EQ(sw, ancho * 15.0);
        EXPECT_EQ(t.Frame1->x(), std::lround((sw - 590) / 15)) << ancho;
        EXPECT_EQ(t.Command8->x() * 15, sw - 510) << ancho;
        EXPECT_EQ(t.Command8->y(), 9);   // 135 twips
        const std::vector<std::pair<QPushButton*, int>> botones = {
            {t.Command9, 0},         {t.Command4, 1},         {t.Command1, 2},         {t.Command3, 3},
            {t.Command2, 4},         {t.Command7, 4},         {t.Command_barra[0], 5}, {t.Command_barra[1], 6},
            {t.Command_barra[2], 7}, {t.Command_barra[3], 8}, {t.Command_barra[4], 9}, {t.Command10, 10},
            {t.Command6, 11},        {t.Command5, 12},
        };
        for (const auto& [b, k] : botones) {
            EXPECT_EQ(b->x() * 15, sw - 510) << b->objectName().toStdString();
            EXPECT_EQ(b->y(), std::lround((1785 + k * 491.25) / 15)) << b->objectName().toStdString();
            EXPECT_EQ(b->size(), QSize(30, 28)) << b->objectName().toStdString();   // 450 x 420 twips
        }
        EXPECT_EQ(t.Command5->y() * 15, 7680);
        EXPECT_EQ(t.Command8->height() * 15, 1575);
    }
}

TEST_F(Ventana, AyudasDeLosBotones) {
    carpeta->escribe("velkac_en.ini",
                     "[Datos Natales]\r\nentrar=&Enter data\r\nGuardaCarta=Sa&ve\r\n"
                     "[Nombres]\r\nColor_carta=C&olours\r\nCarta=&Natal\r\n[Pantalla]\r\nImprimir=&Print\r\n"
                     "imprimeahora=N&ow\r\n[Grafico]\r\ndatos_carta=&Positions\r\ngrafnatnat=Natal &bars\r\n"
                     "grafamistad=&Friends\r\n");
    tv& t = crea();
    struct Caso { QPushButton* tv::*boton; const char* ayuda; };
    const Caso casos[] = {
        {&tv::Command9, "Enter data"}, {&tv::Command4, ""},      {&tv::Command1, "Colours"},
        {&tv::Command3, "Positions"},  {&tv::Command2, "Natal"}, {&tv::Command7, "Now"},
        {&tv::Command10, "Save"},      {&tv::Command6, "Print"}, {&tv::Command5, "?"},
    };
    for (const Caso& c : casos) EXPECT_EQ((t.*c.boton)->toolTip().toStdString(), c.ayuda);
    EXPECT_EQ(t.Command_barra[0]->toolTip().toStdString(), "Natal bars");
    EXPECT_EQ(t.Command_barra[4]->toolTip().toStdString(), "Friends");
}

TEST_F(Ventana, NatalYMomentoCompartenUnHueco) {
    tv& t = crea();
    t.show();
    QTest::qWait(100);
    // the natal chart is shown: the slot offers the chart of the moment
    EXPECT_FALSE(t.Command7->isHidden());
    EXPECT_TRUE(t.Command2->isHidden());
    EXPECT_EQ(t.Command2->geometry(), t.Command7->geometry());
    t.Command7->click();
    EXPECT_TRUE(t.es_ahora);
    EXPECT_TRUE(t.Mn_ahora->isChecked());
    EXPECT_FALSE(t.Command2->isHidden());
    EXPECT_TRUE(t.Command7->isHidden());
    // a resize shows the chart of the moment again, not the natal chart
    nucleo().reg_natal = RegistroNatal{};
    t.resize(t.width() + 40, t.height());
    // the redraw follows the resize after a short wait, later on a loaded machine
    const std::string ahora = texto_idioma("Pantalla", "Carta_ahora");
    EXPECT_TRUE(QTest::qWaitFor([&] { return quita_nulos(campo(nucleo().reg_natal.Nombre)) == ahora; }, 10000));
    EXPECT_TRUE(t.es_ahora);
    t.Command2->click();
    EXPECT_FALSE(t.es_ahora);
    EXPECT_TRUE(t.Mn_Grafico_Natal->isChecked());
    EXPECT_FALSE(t.Mn_ahora->isChecked());
    EXPECT_TRUE(t.Command2->isHidden());
    EXPECT_FALSE(t.Command7->isHidden());
}

// ---------------------------------------------------------------- closing

TEST_F(Ventana, SalirPreguntaYRestauraElSistemaDeCasas) {
    escribe_prefer("Casas", "sistema", "6");
    tv& t = crea();
    registra("Mn_Placidus");
    respuesta = caja::r_no;
    t.mn_salir->trigger();
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_EQ(mensajes[0].texto, texto_idioma("Temas", "end"));
    EXPECT_EQ(mensajes[0].botones, caja::si_no);
    EXPECT_EQ(terminado, 0);
    EXPECT_TRUE(ejecutadas.empty());
    respuesta = caja::r_si;
    t.mn_salir->trigger();
    EXPECT_EQ(ejecutadas, std::vector<std::string>{"Mn_Placidus"});   // the system last chosen, again
    EXPECT_EQ(terminado, 1);
}

TEST_F(Ventana, CerrarLaVentanaTerminaSinPreguntar) {
    tv& t = crea();
    t.show();
    t.close();
    EXPECT_EQ(terminado, 1);
    EXPECT_TRUE(mensajes.empty());
}

// ---------------------------------------------------------------- help

TEST_F(Ventana, LasOrdenesDeAyudaLanzanElVisorConPaginaYTamano) {
    pon_visor(carpeta->ruta());
    tv& t = crea();
    const std::string c = carpeta->ruta();
    struct Caso { std::function<void()> orden; std::string linea; };
    const Caso casos[] = {
        {[&] { t.Command5->click(); }, c + "/English/help.htm, 11135, 13750"},
        {[&] { t.mn_glosario->trigger(); }, c + "/English/Contents.htm, 11135, 8775"},
        {[&] { t.Mn_manual->trigger(); }, c + "/English/Manual-Vers_2.htm, 11135, 8775"},
        // "\english\" finds the English folder
        {[&] { t.mn_lee_esto->trigger(); }, c + "/English/Read_this.html, 21135, 23775"},
        // 2.5 times the height, halves to even
        {[&] { t.presenta_ayuda("\\English\\help.htm", 11035, 4861); }, c + "/English/help.htm, 11035, 12152"},
        {[&] { t.presenta_ayuda("\\English\\help.htm", 11035, 4863); }, c + "/English/help.htm, 11035, 12158"},
    };
    for (const Caso& k : casos) {
        lanzados.clear();
        k.orden();
        ASSERT_EQ(lanzados.size(), 1u) << k.linea;
        EXPECT_EQ(lanzados[0].programa, c + "/VKHelp");
        EXPECT_EQ(lanzados[0].argumentos, std::vector<std::string>{k.linea});
    }
    EXPECT_TRUE(mensajes.empty());
}

TEST_F(Ventana, LaAyudaNoCambiaLasVariablesDelQueLlama) {
    pon_visor(carpeta->ruta());
    tv& t = crea();
    int ancho = 11135, alto = 3510;
    t.presenta_ayuda("\\English\\help.htm", ancho, alto);
    t.presenta_ayuda("\\English\\help.htm", ancho, alto);
    EXPECT_EQ(alto, 3510);
    EXPECT_EQ(ancho, 11135);
    ASSERT_EQ(lanzados.size(), 2u);
    EXPECT_EQ(lanzados[0].argumentos, lanzados[1].argumentos);   // the same size both times
}

TEST_F(Ventana, UnaCarpetaConComaLlegaEnteraAlVisor) {
    const std::string con_coma = carpeta->ruta() + "/Mis datos, 2";
    fs::create_directories(con_coma + "/English");
    carpeta->escribe("Mis datos, 2/English/help.htm", "<html></html>");
    pon_visor(con_coma);
    tv& t = crea();
    fija_carpeta_programa(con_coma);
    t.Command5->click();
    fija_carpeta_programa(carpeta->ruta());
    ASSERT_EQ(lanzados.size(), 1u);
    const std::string linea = lanzados[0].argumentos.at(0);
    // the viewer's reading: the page before the first comma, then width and height
    const std::string pagina = linea.substr(0, linea.find(','));
    EXPECT_EQ(QUrl(QString::fromStdString(pagina)).toLocalFile().toStdString(), con_coma + "/English/help.htm");
    EXPECT_EQ(linea.substr(linea.find(',')), ", 11135, 13750");
}

TEST_F(Ventana, SinVisorUnMensajeClaro) {
    tv& t = crea();   // the test folder holds no viewer
    t.Command5->click();
    EXPECT_TRUE(lanzados.empty());
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_EQ(mensajes[0].texto, texto_idioma("Mensajes", "no_visor") + " " + carpeta->ruta() + "/VKHelp");
    EXPECT_FALSE(texto_idioma("Mensajes", "no_visor").empty());
    // a viewer file that cannot be run, or one that fails to start, says the same
    pon_visor(carpeta->ruta(), fs::perms::owner_read | fs::perms::owner_write);
    t.Command5->click();
    EXPECT_TRUE(lanzados.empty());
    pon_visor(carpeta->ruta());
    opciones_tv().lanza = [](const std::string&, const std::vector<std::string>&) { return false; };
    t.Command5->click();
    EXPECT_EQ(mensajes.size(), 3u);
}

TEST_F(Ventana, AyudaAlEmpezarSeAlternaYSeGuarda) {
    escribe_prefer("Uso", "ayuda_sn", "0");
    tv& t = crea();
    t.Mn_Ayuda_SN->trigger();
    EXPECT_TRUE(t.Mn_Ayuda_SN->isChecked());
    EXPECT_EQ(lee_prefer("Uso", "ayuda_sn"), "1");
    t.Mn_Ayuda_SN->trigger();
    EXPECT_FALSE(t.Mn_Ayuda_SN->isChecked());
    EXPECT_EQ(lee_prefer("Uso", "ayuda_sn"), "0");
}

TEST_F(Ventana, AcercaDeMuestraElSplashSinDueno) {
    tv& t = crea();
    t.mn_acerca->trigger();
    frmSplash* s = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<frmSplash*>(w); f && f->isVisible()) s = f;
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->parentWidget(), nullptr);
    EXPECT_FALSE(s->isModal());
    s->close();
}

// ---------------------------------------------------------------- small commands

TEST_F(Ventana, AbrirArchivoPreferenciasOVerTerminaElModoColor) {
    tv& t = crea();
    for (const char* menu : {"Mn_Archivo", "Mn_Preferencias", "mn_Ver"}) {
        t.modo_color = true;
        t.LabDefColor->setWordWrap(false);
        t.LabDefColor->show();
        QMenu* m = t.menu(menu);
        m->popup(QPoint(10, 10));   // opened, then closed without a choice
        m->hide();
        EXPECT_FALSE(t.modo_color) << menu;
        EXPECT_TRUE(t.LabDefColor->isHidden()) << menu;
        EXPECT_TRUE(t.LabDefColor->wordWrap()) << menu;
    }
    t.modo_color = true;
    t.LabDefColor->show();
    t.mn_Imprimir->trigger();   // the print item ends the mode only
    EXPECT_FALSE(t.modo_color);
    EXPECT_FALSE(t.LabDefColor->isHidden());
}

TEST_F(Ventana, PosicionesDesdeElBotonYDesdeElMenu) {
    tv& t = crea();
    std::vector<bool> durante;
    tv::ordenes()["ver_posiciones"] = [&](tv&) { durante.push_back(dibujo().modo_posiciones); };
    t.Command3->click();
    t.Mn_Posiciones->trigger();
    EXPECT_EQ(durante, (std::vector<bool>{true, true}));
    EXPECT_FALSE(dibujo().modo_posiciones);
    registra("imprime_carta");
    t.Command6->click();
    t.MnImprime_carta->trigger();
    EXPECT_EQ(ejecutadas, (std::vector<std::string>{"imprime_carta", "imprime_carta"}));
}

TEST_F(Ventana, DatosNatalesCanceladosRefrescanElModoFacil) {
    tv& t = crea();
    registra("rellena_natal");
    en_natal = [](Entradat& e) { e.ComCancelar_Click(); };
    nucleo().modo_llamada = "";
    t.Command9->click();
    EXPECT_EQ(modales, std::vector<std::string>{"Entradat"});
    EXPECT_EQ(nucleo().modo_llamada, ",CANCELNAT");
    EXPECT_EQ(ejecutadas, std::vector<std::string>{"rellena_natal"});
}

TEST_F(Ventana, AspectosNatalesEnUnaVentanaModal) {
    tv& t = crea();
    t.Mn_asp_natales->trigger();
    EXPECT_EQ(modales, std::vector<std::string>{"DefAspNat"});
}

}  // namespace
