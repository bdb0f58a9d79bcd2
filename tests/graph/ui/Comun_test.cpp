// The shared result window, offscreen: the help button by the caller's mode word, the
// aspect-colour editor (its list, the colour swatch, a change kept in prefer.ini while the
// shipped language file stays as it is, a cancel), the shared instance, and closing.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <optional>
#include <vector>

#include "core/estado.h"
#include "core/textos.h"
#include "graph/ui/Comun.h"
#include "platform/perfil.h"
#include "platform/qt/dialogos.h"
#include "platform/qt/lienzo_qt.h"
#include "render/aspectos_natales.h"
#include "tests/common/aplicacion_qt.h"
#include "tests/common/carpeta_prueba.h"

namespace {

class VentanaComun : public ConCarpeta {
protected:
    void SetUp() override {
        aplicacion_qt();
        ConCarpeta::SetUp();
        servicios_comun() = ServiciosComun{};
        servicios_comun().presenta_ayuda = [this](const std::string& p, int& ancho, int& alto) {
            paginas.push_back(p);
            medidas.push_back({ancho, alto});
        };
        servicios_comun().elige_color = [this](Color inicial) {
            iniciales.push_back(inicial);
            return respuesta_color;
        };
        ganchos_dialogos() = GanchosDialogos{};
        ganchos_dialogos().mensaje = [this](const std::string& t, const std::string& titulo, int botones) {
            mensajes.push_back({t, titulo, botones});
            return caja::r_ok;
        };
        idioma_original = carpeta->lee("velkac_en.ini");
    }
    void TearDown() override {
        delete comun_compartido_si_existe();
        servicios_comun() = ServiciosComun{};
        ganchos_dialogos() = GanchosDialogos{};
        ConCarpeta::TearDown();
    }

    // The editor as the colour menu opens it, activated.
    Comun& editor() {
        Comun& c = comun_compartido();
        c.Frm_color_asp->show();
        c.Form_Activate();
        return c;
    }

    static std::vector<std::string> items(const Comun& c) {
        std::vector<std::string> v;
        for (int i = 0; i < c.ListAspectos->count(); ++i) v.push_back(c.ListAspectos->item(i)->text().toStdString());
        return v;
    }

    static void elige(Comun& c, const std::string& texto) {
        const auto encontrados = c.ListAspectos->findItems(QString::fromStdString(texto), Qt::MatchExactly);
        ASSERT_EQ(encontrados.size(), 1) << texto;
        c.ListAspectos->setCurrentItem(encontrados.front());
        c.ListAspectos_Click();
    }

    static Color muestra(const Comun& c) {
        const QColor q = c.LabColor->palette().color(QPalette::Window);
        return rgb(q.red(), q.green(), q.blue());
    }

    struct Mensaje {
        std::string texto, titulo;
        int botones;
    };
    std::vector<std::string> paginas;
    std::vector<std::pair<int, int>> medidas;
    std::vector<Color> iniciales;
    std::optional<Color> respuesta_color;
    std::vector<Mensaje> mensajes;
    std::string idioma_original;
};

TEST_F(VentanaComun, BotonDeAyudaSegunLaPalabraDelLlamador) {
    struct Caso {
        const char* modo;
        bool boton_visible;
        const char* pagina;   // "" = none opened
    };
    const Caso casos[] = {
        {"#VD", false, ""},
        {"trans", true, "\\English\\Help-Transit_BG_explanation.htm"},
        {"pareja", true, "\\English\\Help-Compatibility_explanation.htm"},
        {"amigos", true, "\\English\\Help-Friendship_explanation.htm"},
        {"natal", true, "\\English\\Help-Natal_BG_explanation.htm"},
        {"mund", true, "\\English\\Help-Mundane_BG_explanation.htm"},
        {"leyenda", true, "\\English\\Help-Graph_legend.htm"},
        {"Trans", true, ""},   // compared exactly
        {"", true, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.modo);
        paginas.clear();
        medidas.clear();
        nucleo().modo_llamada = c.modo;
        Comun w;
        w.show();
        w.Form_Activate();
        EXPECT_EQ(w.ComAyuda->isVisible(), c.boton_visible);
        if (!c.boton_visible) {
            EXPECT_EQ(nucleo().modo_llamada, "");   // "#VD" is consumed
            continue;
        }
        EXPECT_EQ(nucleo().modo_llamada, c.modo);
        w.ComAyuda->click();
        EXPECT_FALSE(w.ComAyuda->isEnabled());   // one page per showing
        EXPECT_EQ(nucleo().modo_llamada, "");
        if (*c.pagina) {
            EXPECT_EQ(paginas, std::vector<std::string>{c.pagina});
            EXPECT_EQ(medidas, (std::vector<std::pair<int, int>>{{11135, 3510}}));
        } else {
            EXPECT_TRUE(paginas.empty());
        }
        // a second press is no longer possible; calling the handler again opens nothing more
        const std::size_t antes = paginas.size();
        w.ComAyuda_Click();
        EXPECT_EQ(paginas.size(), antes);
    }
}

TEST_F(VentanaComun, EditorDeColoresListaLosAspectosUnaVez) {
    Comun& c = editor();
    EXPECT_EQ(c.windowTitle(), "Aspect colours");
    EXPECT_EQ(c.ComNuevo->text(), "&Change colour");
    EXPECT_EQ(c.ComAceptar->text(), "OK");
    // the aspects in both directions, named with their harmonic
    const std::vector<std::string> esperados = {
        "H1-Conjunction,0",      "H2-Opposition,180",      "H3-Trine,120",        "H4-Square,90",
        "H6-Sextile,60",         "H12-Quincunx,150",       "H12-Semisextile,30",  "H8-Semisquare,45",
        "H8-Sesquiquadrate,135", "H5-Quintile,72",         "H5-Biquintile,144",   "H1-Conjunction,360",
        "H3-Trine,240",          "H4-Square,270",          "H6-Sextile,300",      "H12-Quincunx,210",
        "H12-Semisextile,330",   "H8-Semisquare,315",      "H8-Sesquiquadrate,225", "H5-Quintile,288",
        "H5-Biquintile,216"};
    EXPECT_EQ(items(c), esperados);
    EXPECT_EQ(c.ListAspectos->item(3)->data(Qt::UserRole).toInt(), 3);
    // every activation fills it again; nothing is listed twice
    c.Form_Activate();
    c.Form_Activate();
    EXPECT_EQ(items(c), esperados);
}

TEST_F(VentanaComun, AngulosSinEntradaUtilSeSaltan) {
    // lists joined end to end; 77 has no entry, 33 an entry without colour field
    perfil_escribe("Aspectos", "lista0", "0,77,", carpeta->archivo("velkac_en.ini"));
    perfil_escribe("Aspectos", "lista1", "33,90", carpeta->archivo("velkac_en.ini"));
    perfil_escribe("Aspectos", "33", "Oddity", carpeta->archivo("velkac_en.ini"));
    Comun& c = editor();
    EXPECT_EQ(items(c), (std::vector<std::string>{"H1-Conjunction,0", "H4-Square,90"}));
    // the item data is the element's place in the joined list
    EXPECT_EQ(c.ListAspectos->item(1)->data(Qt::UserRole).toInt(), 3);
}

TEST_F(VentanaComun, CambiarUnColorLoGuardaEnPreferNoEnElIdioma) {
    Comun& c = editor();
    elige(c, "H4-Square,90");
    EXPECT_EQ(muestra(c), Color{255});

    respuesta_color = rgb(0, 255, 0);
    c.ComNuevo->click();
    EXPECT_EQ(iniciales, std::vector<Color>{255});   // the dialog opens on the aspect's colour
    EXPECT_EQ(muestra(c), rgb(0, 255, 0));
    EXPECT_TRUE(mensajes.empty());

    // the user's colour is the user's: prefer.ini holds it, the shipped language file is
    // left byte for byte as it was
    EXPECT_EQ(lee_prefer("ColoresAspecto", "90"), "65280");
    EXPECT_EQ(carpeta->lee("velkac_en.ini"), idioma_original);
    // every later look-up, the chart's aspect lines included, gives the new colour
    EXPECT_EQ(entrada_aspecto(" 90"), "H4-Square,90,65280");
    const OrbesNatales o = lee_orbes_natales(carpeta->archivo("natal.nas"));
    bool visto = false;
    for (const auto& a : o.aspectos) {
        if (a.angulo != 90) continue;
        visto = true;
        EXPECT_TRUE(a.hay_color);
        EXPECT_EQ(a.color, rgb(0, 255, 0));
    }
    EXPECT_TRUE(visto);
    // selecting it again shows the new colour; the other aspects keep theirs
    elige(c, "H3-Trine,120");
    EXPECT_EQ(muestra(c), Color{16711680});
    elige(c, "H4-Square,90");
    EXPECT_EQ(muestra(c), rgb(0, 255, 0));
}

TEST_F(VentanaComun, CamposTrasElColorSeConservan) {
    perfil_escribe("Aspectos", "90", "Square,90,255,extra", carpeta->archivo("velkac_en.ini"));
    guarda_color_aspecto(" 90", 4242);
    EXPECT_EQ(entrada_aspecto(" 90"), "Square,90,4242,extra");
    EXPECT_EQ(entrada_aspecto(" 120"), "H3-Trine,120,16711680");
    EXPECT_EQ(entrada_aspecto(" 77"), "");
}

TEST_F(VentanaComun, CancelarOSinSeleccionNoCambiaNada) {
    Comun& c = editor();
    // nothing selected: no dialog, nothing written
    c.ComNuevo->click();
    EXPECT_TRUE(iniciales.empty());
    EXPECT_TRUE(mensajes.empty());

    elige(c, "H3-Trine,120");
    respuesta_color.reset();   // the dialog is cancelled
    c.ComNuevo->click();
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_EQ(mensajes[0].texto, "The file does not exist.");
    EXPECT_EQ(mensajes[0].titulo, "Error");
    EXPECT_EQ(mensajes[0].botones, caja::exclamacion);
    EXPECT_EQ(muestra(c), Color{16711680});
    EXPECT_EQ(lee_prefer("ColoresAspecto", "120"), "");
}

TEST_F(VentanaComun, ElMenuDeColoresAbreLaVentanaCompartida) {
    int mostrada = 0;
    servicios_comun().muestra_modal = [&](QDialog& d) {
        ++mostrada;
        auto& c = static_cast<Comun&>(d);
        EXPECT_EQ(&c, comun_compartido_si_existe());
        EXPECT_EQ(c.width(), 5050 / 15);
        EXPECT_EQ(c.height(), 3135 / 15);
        EXPECT_TRUE(c.Frm_color_asp->isVisibleTo(&c));
        EXPECT_EQ(nucleo().modo_llamada, "#VD");
        c.show();
        c.Form_Activate();   // what showing it does
        EXPECT_FALSE(c.ComAyuda->isVisible());
        EXPECT_EQ(c.ListAspectos->count(), 21);   // the aspects in both directions
        c.ComAceptar->click();   // closes the editor
        EXPECT_FALSE(c.Frm_color_asp->isVisibleTo(&c));
        EXPECT_FALSE(c.isVisible());
        return 0;
    };
    abre_colores_aspecto(nullptr);
    EXPECT_EQ(mostrada, 1);
    // closing releases the shared window: the next use makes a new one
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(comun_compartido_si_existe(), nullptr);
}

TEST_F(VentanaComun, ActivarLaVentanaLeeLaPalabra) {
    // the window system's activation runs the same handler
    nucleo().modo_llamada = "#VD";
    Comun w;
    w.show();
    w.activateWindow();
    for (int i = 0; i < 20 && nucleo().modo_llamada == "#VD"; ++i) QCoreApplication::processEvents();
    EXPECT_EQ(nucleo().modo_llamada, "");
    EXPECT_FALSE(w.ComAyuda->isVisible());
}

TEST_F(VentanaComun, AlCerrarseOcultaFotoYEtiquetas) {
    Comun* w = new Comun();
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->show();
    w->Image1->show();
    for (QLabel* l : w->LabParche) l->show();
    w->close();
    EXPECT_TRUE(w->Image1->isHidden());
    for (QLabel* l : w->LabParche) EXPECT_TRUE(l->isHidden());
    delete w;
}

}  // namespace
