/*
 * Runs the graph window on real Qt widgets: tests write small graph files into the test folder,
 * open them, trigger menu actions, clicks or the scroll bar, and check the window's datos, the
 * preferences, the files on disk or the painted pixels. The window reads much of its input from
 * process-wide state (nucleo, onda, graficos, the table of orders, the list-loading hook), so the
 * fixture resets most of it before each test and closes leftover windows afterwards. Preferences
 * and orders that the constructor or the first drawing uses have to be set before the window is
 * opened.
 */
#include "graph/ui/Graf.h"

#include <gtest/gtest.h>

#include <cerrno>

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

#include <filesystem>

#include "core/estado.h"
#include "core/nombres.h"
#include "core/textos.h"
#include "graph/tablas.h"
#include "platform/qt/ajuste.h"
#include "platform/qt/dialogos.h"
#include "platform/qt/lienzo_qt.h"
#include "platform/qt/texto_qt.h"
#include "platform/qt/ventana_lienzo.h"
#include "tests/common/aplicacion_qt.h"
#include "tests/common/carpeta_prueba.h"
#include "tests/common/fallo_disco.h"
#include "tests/graph/grafico_prueba.h"
#include "wave/estado.h"

namespace {

class GrafPrueba : public ConCarpeta {
protected:
    void SetUp() override {
        // Qt needs the application object before any widget is built, so this goes ahead of
        // everything else.
        aplicacion_qt();
        ConCarpeta::SetUp();
        // These objects outlive a single test; fresh values keep one test's open graph, hooks or
        // orders from reaching the next.
        onda() = EstadoOnda{};
        graficos() = EstadoGraficos{};
        Graf::ordenes().clear();
        habilita_cargar_multiple_tv() = nullptr;
        carga_tablas_nombres();
        // Percentage mode starts off, so curves are drawn against the scale in the file header
        // unless a test turns it on.
        escribe_prefer("Predic", "porcentaje", "0");
        // Colours are stored with red in the low byte: 255 is pure red and 16711680 (0xFF0000)
        // pure blue. The pixel counts below look for exactly these two, so changing them here
        // means changing the QColor values there.
        carpeta->escribe("Aspect_Files/x.aps",
                         "[Predic]\r\ngraduar=5000\r\nmediap=2000\r\nmedian=1000\r\ncolorp1=255\r\ncolorn1=16711680\r\n");
    }
    void TearDown() override {
        // Tests leave the windows they open with abre() to this loop. It goes over a list Qt
        // returns by value, so closing a window does not disturb the iteration.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* g = qobject_cast<Graf*>(w)) g->close();
        // A closed window is deleted through a posted event, and with no event loop running those
        // deletions have to be sent explicitly.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        // Some orders capture locals of the test body by reference, so none may stay registered
        // for the next test.
        Graf::ordenes().clear();
        ConCarpeta::TearDown();
    }
    // A graph of n hourly steps whose totals rise and fall.
    std::string grafico(const std::string& nombre, int n, const std::string& escala = "5000") {
        // The header takes the step and the span in days: 48 steps give 1/24 and 2. The first
        // total cycles from 0 to 3600 and the second from 0 to 1800, so both stay under the
        // default scale of 5000.
        carpeta->escribe(nombre, cabecera_prueba(1.0 / 24, n / 24.0, escala) + "\r\n" +
                                     pasos_prueba(2026, 3, 1, 10, 1.0 / 24, n, [](int k) {
                                         return std::pair<float, float>{400.0f * (k % 10), 300.0f * (k % 7)};
                                     }));
        return carpeta->archivo(nombre);
    }
    Graf* abre(const std::string& ruta) {
        Graf* g = abre_graf(ruta);
        // Showing a window only queues its resize and paint events; they are handled here so that
        // callers find the records loaded and the picture painted.
        QApplication::processEvents();
        return g;
    }
};

// Counts exact matches only. Pixels blended at the edge of a line are not counted, which is why
// callers compare with a loose lower bound and not a fixed number.
int pixeles(const QImage& im, QColor c) {
    int n = 0;
    for (int y = 0; y < im.height(); ++y)
        for (int x = 0; x < im.width(); ++x)
            if (im.pixelColor(x, y) == c) ++n;
    return n;
}

// A graph file whose header cannot be drawn is named once in a message (not at every
// redraw), and the window shows no curve.
TEST_F(GrafPrueba, ArchivoQueNoSePuedeDibujarLoDiceUnaVez) {
    std::vector<std::string> mensajes;
    // Replaces the message box, which would otherwise wait for a user, and answers OK while
    // keeping the text.
    ganchos_dialogos().mensaje = [&](const std::string& t, const std::string&, int) {
        mensajes.push_back(t);
        return caja::r_ok;
    };
    // The step is one second (1/86400 of a day) and the span, 1E300 days, is far beyond the
    // largest float, about 3.4E38. The records themselves are ordinary hourly ones, so the header
    // alone is at fault.
    carpeta->escribe("malo.tgr", "1.157407E-05,1E300,5000,Ana,Ruiz,Aspect_Files\\x.aps\r\n" +
                                     pasos_prueba(2026, 3, 1, 10, 1.0 / 24, 10, [](int) { return std::pair{900.0f, 900.0f}; }));
    Graf* g = abre(carpeta->archivo("malo.tgr"));
    ASSERT_NE(g, nullptr);
    g->resize(g->width() + 40, g->height() + 30);   // a redraw
    QApplication::processEvents();
    // Put back before the next ASSERT, which can leave the test at once: the hook holds a
    // reference to the local list of messages.
    ganchos_dialogos() = GanchosDialogos{};
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_NE(mensajes[0].find(carpeta->archivo("malo.tgr") + ", line 1"), std::string::npos) << mensajes[0];
    EXPECT_TRUE(g->datos.registros_fecha.empty());
}

TEST_F(GrafPrueba, CargaMenusYCaptions) {
    escribe_prefer("Ondas", "colorp2", "65280");
    escribe_prefer("Ondas", "colorn5", "12345");
    escribe_prefer("Predic", "porcentaje", "1.0");
    // The constructor splits this at the commas, so the files start at index 1, after the "[1]"
    // item.
    nucleo().ruta_grafico = "[1],a.tgr,b.tgr";
    Graf g;
    EXPECT_EQ(g.objectName(), "Graf");
    // the menu and the caption in the user's language, as the language file has them
    EXPECT_EQ(g.Mn_Archivo->title(), a_qstring(texto_idioma("Datos Natales", "Archivo")));
    EXPECT_EQ(g.Mn_Archivo->title(), "&File");
    EXPECT_TRUE(g.Mn_Archivo->menuAction()->isVisible());
    // With no key the entry is a separator, with a key but no section the key is itself the
    // caption, and with both the caption comes from the language file. Entries are compared by
    // position, so a new menu action needs its row at the same place here.
    struct Item { const char* nombre; const char* seccion; const char* clave; };
    const Item items[] = {
        {"Mn_Menu", "Pantalla", "Menu_grafico"},   {"Mn0000", nullptr, nullptr},
        {"Mn_Mas", "Pantalla", "escamas"},         {"Mn_Menos", "Pantalla", "escamenos"},
        {"Mn_zoom", nullptr, "Zoom"},              {"mn_0", nullptr, nullptr},
        {"Mn_Pon_comentario", "Pantalla", "poncoment"}, {"Mn_Ver_comentario", "Pantalla", "vercoment"},
        {"Mn00", nullptr, nullptr},                {"Mn_Mezclar_grafico", "Pantalla", "mezclar"},
        {"Mn_deshacer", "Pantalla", "deshaz"},     {"Mn_Guardar_multiple", "Pantalla", "guardar_mul"},
        {"Mn_Cargar_multiple", "Pantalla", "cargar_mul"}, {"Mn_porcentaje", "Pantalla", "porcentaje"},
        {"Mn000", nullptr, nullptr},               {"Mn_Info", "Pantalla", "info"},
        {"Mn_describe_archivo", "Pantalla", "describe_arch"}, {"Mn_Datos_Grafico", "Grafico", "Datos"},
        {"mn_Imprimir", "Pantalla", "Imprimir"},
    };
    const auto acciones = g.Mn_Archivo->actions();
    // Has to be an ASSERT: the loop indexes items by the menu's size and would read past the table
    // if the menu were longer.
    ASSERT_EQ(acciones.size(), static_cast<int>(std::size(items)));
    for (int i = 0; i < acciones.size(); ++i) {
        const Item& it = items[i];
        EXPECT_EQ(acciones[i]->objectName().toStdString(), it.nombre);
        EXPECT_EQ(g.findChild<QAction*>(it.nombre), acciones[i]) << it.nombre;
        if (!it.clave) {
            EXPECT_TRUE(acciones[i]->isSeparator()) << it.nombre;
        } else if (!it.seccion) {
            EXPECT_EQ(acciones[i]->text(), it.clave);
        } else {
            const std::string t = texto_idioma(it.seccion, it.clave);
            EXPECT_FALSE(t.empty()) << it.clave;
            EXPECT_EQ(acciones[i]->text(), a_qstring(t)) << it.nombre;
        }
    }
    EXPECT_TRUE(g.Mn_porcentaje->isChecked());   // 1.0 is 1
    EXPECT_FALSE(g.Mn_zoom->isChecked());
    EXPECT_TRUE(g.findChild<QScrollBar*>("Hs_Tiempo")->isHidden());
    EXPECT_EQ(g.datos.lista_rutas, (std::vector<std::string>{"[1]", "a.tgr", "b.tgr"}));
    EXPECT_EQ(g.datos.colores_pos[2], 65280u);
    EXPECT_EQ(g.datos.colores_neg[5], 12345u);
    EXPECT_EQ(g.datos.colores_pos[1], 32768u);   // as shipped
    EXPECT_TRUE(g.datos.graf_cargado);
    // The visible title and titulo() differ at this point: the window already shows the translated
    // caption while titulo() still holds the design one.
    EXPECT_EQ(g.windowTitle(), a_qstring(texto_idioma("Datos Natales", "Periodo")));
    EXPECT_EQ(g.titulo(), "Form1");   // the design caption the first drawing looks for
}

TEST_F(GrafPrueba, AbreYDibujaUnGrafico) {
    const std::string ruta = grafico("g.tgr", 48);
    Graf* g = abre(ruta);
    EXPECT_EQ(g->windowTitle().toStdString(), "Ana Ruiz [" + ruta + "...]");
    // A lone path passed to abre_graf also ends up at index 1, but its leading item is "1]", not
    // the "[1]" of a list given in full.
    EXPECT_EQ(g->datos.lista_rutas, (std::vector<std::string>{"1]", ruta}));
    EXPECT_EQ(g->datos.registros_fecha.size(), 48u);
    const QImage im = g->lienzo_graf->imagen();
    EXPECT_GT(pixeles(im, QColor(255, 0, 0)), 200);   // the positive curve
    EXPECT_GT(pixeles(im, QColor(0, 0, 255)), 200);   // the negative curve
    // The grid's yellow does not come from the .aps file, unlike the two curve colours.
    EXPECT_GT(pixeles(im, QColor(255, 255, 0)), 500);   // the grid
    im.save(QString::fromStdString((std::filesystem::path(::testing::TempDir()) / "graf_ventana.png").string()));
    EXPECT_TRUE(g->Mn_zoom->isEnabled());
}

// Graph windows opened one after another (a run, a loaded graph, a list) cascade from the
// last one still open and stay on the screen.
TEST_F(GrafPrueba, CadaVentanaNuevaAbajoYALaDerechaDeLaAnterior) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const std::string ruta = grafico("g.tgr", 10);
    Graf* a = abre(ruta);
    Graf* b = abre(ruta);
    EXPECT_GT(b->frameGeometry().left(), a->frameGeometry().left());
    EXPECT_GT(b->frameGeometry().top(), a->frameGeometry().top());
    // The newest window goes away, so the next one must land exactly one step from a, where a
    // cascade that merely counted windows would put it further down.
    b->close();
    Graf* c = abre(ruta);   // steps from a, the last one still open
    EXPECT_EQ(c->pos(), a->pos() + QPoint(kPasoCascada, kPasoCascada));
    // the shared window of a loaded list takes its place in the cascade too
    Graf::ordenes()["Cargar_Gmultiple"] = [](Graf&) {};
    // The order that would load a list has an empty body here, so only the position of the shared
    // window is under test.
    abre_lista_graficos();
    Graf* lista = graf_compartido_si_existe();
    ASSERT_NE(lista, nullptr);
    EXPECT_EQ(lista->pos(), c->pos() + QPoint(kPasoCascada, kPasoCascada));
    // Twenty more steps in the same direction could run off a small screen; the whole frame, not
    // just the corner, has to stay inside the available area.
    for (int i = 0; i < 20; ++i) {
        Graf* g = abre(ruta);
        EXPECT_TRUE(area.contains(g->frameGeometry())) << i;
    }
}

TEST_F(GrafPrueba, MenuEmergenteConLaMarcaDelPorcentaje) {
    Graf* g = abre(grafico("g.tgr", 10));
    struct Caso { const char* valor; bool marca; };
    // The preference is read as a number for the tick, so "1.0" counts as 1, while empty text, 0
    // and 2 leave it off.
    const Caso casos[] = {{"1", true}, {"1.0", true}, {"0", false}, {"", false}, {"2", false}};
    for (const auto& c : casos) {
        escribe_prefer("Predic", "porcentaje", c.valor);
        // A nonzero value beforehand, so that the 0 checked below can only come from the click.
        g->datos.media_pos = 5;
        // This relies on the menu opening without a loop of its own: a blocking pop-up would keep
        // mouseClick from returning.
        QTest::mouseClick(g->lienzo_graf, Qt::RightButton, {}, QPoint(100, 100));
        EXPECT_TRUE(g->Mn_Archivo->isVisible()) << c.valor;
        EXPECT_EQ(g->Mn_porcentaje->isChecked(), c.marca) << c.valor;
        EXPECT_EQ(g->datos.media_pos, 0);
        g->Mn_Archivo->hide();
    }
    // The last case, "2", left the tick off. The preference now says 1, so a left click that
    // refreshed the tick would show up below.
    escribe_prefer("Predic", "porcentaje", "1");
    g->datos.media_neg = 7;
    QTest::mouseClick(g->lienzo_graf, Qt::LeftButton, {}, QPoint(100, 100));
    EXPECT_FALSE(g->Mn_Archivo->isVisible());
    EXPECT_EQ(g->datos.media_neg, 0);
    EXPECT_FALSE(g->Mn_porcentaje->isChecked());   // only the pop-up sets the tick
}

TEST_F(GrafPrueba, PorcentajeAlternaElAjuste) {
    Graf* g = abre(grafico("g.tgr", 10));
    struct Caso { const char* antes; const char* despues; };
    // The toggle is stricter than the tick: "1" turns into "0", but "1.0", which the pop-up shows
    // as on, is rewritten as "1", as are empty text and "abc".
    const Caso casos[] = {{"1", "0"}, {"0", "1"}, {"", "1"}, {"abc", "1"}, {"1.0", "1"}};
    for (const auto& c : casos) {
        escribe_prefer("Predic", "porcentaje", c.antes);
        // The command leaves the tick as it was, so isChecked() does not tell the current mode
        // until the menu next pops up; the preference does.
        const bool marca = g->Mn_porcentaje->isChecked();
        g->Mn_porcentaje->trigger();
        EXPECT_EQ(lee_prefer("Predic", "porcentaje"), c.despues) << c.antes;
        EXPECT_EQ(g->Mn_porcentaje->isChecked(), marca);
    }
    // in percentage mode the grid is labelled in percent: the 100 % line is drawn in cyan
    escribe_prefer("Predic", "porcentaje", "0");
    g->Mn_porcentaje->trigger();
    EXPECT_GT(pixeles(g->lienzo_graf->imagen(), QColor(0, 128, 128)), 100);
    // an inactive window changes nothing
    g->Form_Deactivate();
    // The preference is "1" from the previous command, so a toggle that still worked would leave
    // "0".
    g->Mn_porcentaje->trigger();
    EXPECT_EQ(lee_prefer("Predic", "porcentaje"), "1");
    EXPECT_TRUE(g->Mn_Archivo->menuAction()->isVisible());
}

TEST_F(GrafPrueba, ZoomDosVecesVuelveALaVistaEntera) {
    Graf* g = abre(grafico("g.tgr", 40));
    ASSERT_TRUE(g->Mn_zoom->isEnabled());
    g->Mn_zoom->trigger();
    EXPECT_TRUE(g->datos.zoom_activo);
    EXPECT_TRUE(g->Mn_zoom->isChecked());
    EXPECT_FALSE(g->Hs_Tiempo->isHidden());
    // The zoom shows 22 records, which span 21 steps; a page of 21 therefore keeps one record in
    // common between neighbouring views.
    EXPECT_EQ(g->datos.registros_zoom.size(), 22u);
    EXPECT_EQ(g->Hs_Tiempo->pageStep(), 21);
    const QRect barra = g->Hs_Tiempo->geometry();
    EXPECT_TRUE(g->lienzo_graf->rect().contains(barra)) << barra.x() << "," << barra.y();
    g->Mn_zoom->trigger();
    EXPECT_FALSE(g->datos.zoom_activo);
    EXPECT_FALSE(g->Mn_zoom->isChecked());
    EXPECT_TRUE(g->Hs_Tiempo->isHidden());
    EXPECT_TRUE(g->menuBar()->isVisible());
    EXPECT_TRUE(g->Mn_Archivo->menuAction()->isVisible());
}

// Checks both sides of the limit: 31 records leave the zoom disabled and 32 enable it.
TEST_F(GrafPrueba, ZoomSoloDesdeTreintaYDosRegistros) {
    Graf* g = abre(grafico("a.tgr", 31));
    EXPECT_FALSE(g->Mn_zoom->isEnabled());
    Graf* h = abre(grafico("b.tgr", 32));
    EXPECT_TRUE(h->Mn_zoom->isEnabled());
}

TEST_F(GrafPrueba, BarraDeDesplazamientoMueveLaVentana) {
    Graf* g = abre(grafico("g.tgr", 100));
    g->Mn_zoom->trigger();
    // The bar's value is the index of the first record in view.
    g->Hs_Tiempo->setValue(50);
    ASSERT_EQ(g->datos.registros_zoom.size(), 22u);
    EXPECT_EQ(g->datos.registros_zoom.front(), g->datos.registros_fecha[50]);
    // The bar goes up to 99, the last index, but the view stops moving at 77 so that it still
    // holds 22 records, 77 to 98.
    g->Hs_Tiempo->setValue(g->Hs_Tiempo->maximum());
    EXPECT_EQ(g->Hs_Tiempo->maximum(), 99);
    EXPECT_EQ(g->datos.registros_zoom.front(), g->datos.registros_fecha[77]);
    EXPECT_EQ(g->datos.registros_zoom.back(), g->datos.registros_fecha[98]);
}

TEST_F(GrafPrueba, PasosDeEscalaReescribenElPrimerArchivo) {
    const std::string ruta = grafico("g.tgr", 10);
    const std::string antes = carpeta->lee("g.tgr");
    Graf* g = abre(ruta);
    EXPECT_EQ(g->datos.escala_grafico, 5000);
    g->Mn_Mas->trigger();   // taller curves: a smaller scale
    EXPECT_EQ(lee_escala(ruta), 3000);
    EXPECT_EQ(g->datos.escala_grafico, 3000);
    std::string esperado = antes;
    // Both texts are six characters long, and the commas tie the match to a whole header field.
    // Comparing the full contents then shows that a step changes the scale and not one other byte.
    esperado.replace(esperado.find(",5000,"), 6, ",3000,");
    EXPECT_EQ(carpeta->lee("g.tgr"), esperado);
    // Two steps from 3000 pass through 5000 to 7000; the scale moves along a series of values, not
    // by a fixed amount.
    g->Mn_Menos->trigger();
    g->Mn_Menos->trigger();
    EXPECT_EQ(lee_escala(ruta), 7000);
    EXPECT_EQ(g->datos.escala_grafico, 7000);
    // the menu bar stays after every command
    EXPECT_TRUE(g->menuBar()->isVisible());
    EXPECT_TRUE(g->Mn_Archivo->menuAction()->isVisible());
}

TEST_F(GrafPrueba, PasoDeEscalaDeUnConjunto) {
    const std::string a = grafico("a.tgr", 10, "2000"), b = grafico("b.tgr", 10, "5000");
    // The set takes its scale from its first file, 2000 here, and a step rewrites that file alone:
    // a goes to 3000 and b keeps its 5000.
    Graf* g = abre("[1]," + a + "," + b);
    EXPECT_EQ(g->datos.escala_grafico, 2000);
    g->Mn_Menos->trigger();
    EXPECT_EQ(lee_escala(a), 3000);
    EXPECT_EQ(lee_escala(b), 5000);
    EXPECT_EQ(g->datos.escala_grafico, 3000);
}

TEST_F(GrafPrueba, PasoDeEscalaFallidoDejaElArchivo) {
    const std::string ruta = grafico("g.tgr", 10);
    const std::string antes = carpeta->lee("g.tgr");
    Graf* g = abre(ruta);
    // Declared after the window is open, so loading is unaffected; the fault lasts as long as this
    // object, which covers the command below.
    const FalloDisco lleno(ruta, PasoArchivo::escribe, ENOSPC);   // the new file cannot be written
    g->Mn_Mas->trigger();
    EXPECT_EQ(carpeta->lee("g.tgr"), antes);
    // The scale in memory must not move either, or the window would disagree with the file it was
    // read from.
    EXPECT_EQ(g->datos.escala_grafico, 5000);
}

TEST_F(GrafPrueba, TablaDeOrdenes) {
    std::vector<std::string> llamadas;
    for (const char* n : {"Mn_Pon_comentario", "Mn_Ver_comentario", "Mn_Mezclar_grafico", "Mn_deshacer",
                          "Mn_Guardar_multiple", "Mn_Info", "Mn_describe_archivo", "Mn_Datos_Grafico", "mn_Imprimir",
                          "Cargar_Gmultiple", "carga_comentario"})
        Graf::ordenes()[n] = [&llamadas, n](Graf& g) {
            // The order receives the window it was run from, so one table serves all the windows.
            EXPECT_EQ(g.objectName(), "Graf");
            llamadas.push_back(n);
        };
    // The orders are registered first because opening the window already runs one of them, during
    // the drawing.
    const std::string ruta = grafico("g.tgr", 10);
    Graf* g = abre(ruta);
    // the drawing loads the current graph's comment
    ASSERT_FALSE(llamadas.empty());
    EXPECT_EQ(llamadas.front(), "carga_comentario");
    EXPECT_EQ(graficos().grafico_actual, ruta);
    // Drops the calls made while opening, so the comparison below sees the menu commands alone.
    llamadas.clear();
    // An action runs the order with its own object name, except Mn_Cargar_multiple, whose order is
    // "Cargar_Gmultiple". A name with no entry makes ejecuta return false.
    for (QAction* a : {g->Mn_Pon_comentario, g->Mn_Ver_comentario, g->Mn_Mezclar_grafico, g->Mn_deshacer,
                       g->Mn_Guardar_multiple, g->Mn_Info, g->Mn_describe_archivo, g->Mn_Datos_Grafico,
                       g->mn_Imprimir, g->Mn_Cargar_multiple})
        a->trigger();
    EXPECT_EQ(llamadas, (std::vector<std::string>{"Mn_Pon_comentario", "Mn_Ver_comentario", "Mn_Mezclar_grafico",
                                                  "Mn_deshacer", "Mn_Guardar_multiple", "Mn_Info",
                                                  "Mn_describe_archivo", "Mn_Datos_Grafico", "mn_Imprimir",
                                                  "Cargar_Gmultiple"}));
    EXPECT_TRUE(g->menuBar()->isVisible());
    EXPECT_FALSE(g->ejecuta("sin_orden"));
}

TEST_F(GrafPrueba, SinRutaPideUnaLista) {
    int cargas = 0;
    Graf::ordenes()["Cargar_Gmultiple"] = [&cargas](Graf&) { ++cargas; };
    nucleo().ruta_grafico.clear();
    Graf g;
    // With no path there is nothing to draw: the resize asks for a list, exactly once, and the
    // comment command is disabled.
    g.resiza(false);
    EXPECT_EQ(cargas, 1);
    EXPECT_FALSE(g.Mn_Pon_comentario->isEnabled());
}

TEST_F(GrafPrueba, CerrarHabilitaLaCargaDeListas) {
    std::vector<bool> tv;
    habilita_cargar_multiple_tv() = [&tv](bool si) { tv.push_back(si); };
    Graf& g = graf_compartido();
    EXPECT_EQ(graf_compartido_si_existe(), &g);
    // Disabled, and the call mode set below, so that the checks after closing can tell the reset
    // from the initial state.
    g.Mn_Cargar_multiple->setEnabled(false);
    QPointer<QAction> accion = g.Mn_Cargar_multiple;
    nucleo().modo_llamada = "07";
    g.show();
    g.close();
    // Closing unregisters the shared window and resets its state at once, while the object itself
    // lives on until its deferred deletion; that is why g can still be read here.
    EXPECT_EQ(graf_compartido_si_existe(), nullptr);
    EXPECT_EQ(tv, std::vector<bool>{true});
    EXPECT_EQ(nucleo().modo_llamada, "");
    EXPECT_TRUE(g.datos.lista_rutas.empty());
    EXPECT_TRUE(accion->isEnabled());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // QPointer turns null when its object dies, and the action dies with the window that owns it.
    EXPECT_TRUE(accion.isNull());   // the window is gone
    Graf* otra = &graf_compartido();   // the next use makes a new one
    EXPECT_NE(otra->Mn_Cargar_multiple, nullptr);
    otra->close();
    otra->close();
    // One notification from the first window and one from the second, although the second was
    // closed twice.
    EXPECT_EQ(tv.size(), 2u);   // unloaded once
    // The hook refers to the local tv, so it has to go before the test body ends and TearDown
    // closes windows.
    habilita_cargar_multiple_tv() = nullptr;
}

TEST_F(GrafPrueba, DesactivarYActivar) {
    Graf* g = abre(grafico("g.tgr", 40));
    g->datos.comentario_grafico = "note";
    nucleo().modo_llamada = "07";
    g->Form_Deactivate();
    EXPECT_FALSE(g->datos.graf_cargado);
    EXPECT_EQ(g->datos.comentario_grafico, "");
    EXPECT_EQ(nucleo().modo_llamada, "");
    // With 40 records the zoom is available, so the inactive state, graf_cargado being false, is
    // what stops it.
    g->Mn_zoom->trigger();   // nothing happens while inactive
    EXPECT_FALSE(g->datos.zoom_activo);
    EXPECT_TRUE(g->Hs_Tiempo->isHidden());
    g->Form_Activate();
    EXPECT_TRUE(g->datos.graf_cargado);
}

TEST_F(GrafPrueba, ElEscritorDelMotorDibujaEnLaVentanaCompartida) {
    // SetUp left the engine's state at its defaults; this call is what fills in abre_grafico,
    // through which the engine opens a graph.
    conecta_grafico_onda();
    const std::string ruta = grafico("g.tgr", 24);
    nucleo().ruta_grafico = ruta;
    ASSERT_TRUE(onda().abre_grafico);
    // The two numbers are the same red and blue as in the .aps file. The graph lands in the shared
    // window, unlike abre_graf, which makes a new window at each call.
    onda().abre_grafico(ruta, 255, 16711680);
    Graf* g = graf_compartido_si_existe();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->datos.registros_fecha.size(), 24u);
    EXPECT_GT(pixeles(g->lienzo_graf->imagen(), QColor(255, 0, 0)), 50);
    g->close();
}

}  // namespace
