// The wave set-up window driven by its controls' names: the presets it loads from the
// aspect file and the clock, the checks of its fields with the language file's
// messages, the acceptance that leaves the run's values, Cancel, the menus (aspect
// file, colours, comment, scale, switches, place) and what the user typed surviving a
// re-activation.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <cmath>
#include <cstdio>

#include "core/ayudas.h"
#include "core/estado.h"
#include "core/numeros.h"
#include "core/registro.h"
#include "core/textos.h"
#include "core/ui/FormAtlas.h"
#include "mainwin/tv.h"
#include "platform/archivos.h"
#include "platform/qt/dialogos.h"
#include "platform/qt/texto_qt.h"
#include "platform/rutas.h"
#include "tests/wave/ui/prueba_onda.h"
#include "wave/estado.h"
#include "wave/periodo.h"
#include "wave/ui/EntraFuturo.h"
#include "wave/ui/ordenes_onda.h"

namespace {

const char* const kSemana = "Aspect_Files\\TR-NA_Exact_birth_time\\1_Week-100.aps";

std::string texto(const QLineEdit* c) { return de_qstring(c->text()); }
void pon(QLineEdit* c, const std::string& t) { c->setText(a_qstring(t)); }

class VentanaFuturo : public PruebaOnda {
protected:
    void SetUp() override {
        PruebaOnda::SetUp();
        escribe_prefer("Aspectos", "file", kSemana);
    }
    std::string aps() const { return ruta_programa(kSemana); }
    // The window loaded and shown, as the driver shows it for the whole set-up (code 0).
    EntraFuturo& abre() {
        EntraFuturo& w = entra_futuro();
        w.show();
        nucleo().ruta_grafico.clear();
        return w;
    }
    // Fields of a valid start in Madrid: 5 March 2024, 11:30 PM, 7 days by 6 hours.
    static void rellena(EntraFuturo& w) {
        pon(w.Anio, "2024");
        pon(w.Mes, "3");
        pon(w.Dia, "5");
        pon(w.TextHoraPro, "11:30 PM");
        pon(w.TextPeriodo, "7");
        w.ComboDias->setCurrentIndex(2);
        pon(w.TextSalto, "6");
        w.ComboSalto->setCurrentIndex(1);
        pon(w.Lugar, "Madrid");
        w.ComboPais->setEditText("Spain");
    }
    // The window open on that start with another period and step (units as the lists
    // number them).
    EntraFuturo& abre_con(const char* periodo, int unidad, const char* salto, int unidad_salto) {
        EntraFuturo& w = abre();
        rellena(w);
        pon(w.TextPeriodo, periodo);
        w.ComboDias->setCurrentIndex(unidad);
        pon(w.TextSalto, salto);
        w.ComboSalto->setCurrentIndex(unidad_salto);
        return w;
    }
};

TEST_F(VentanaFuturo, CargaElRelojYLosValoresDelArchivoDeAspectos) {
    // the scale preset as the file holds it
    escribe_ini("Predic", "graduar", "2000", ruta_programa(lee_prefer("Aspectos", "file")));
    EntraFuturo& w = entra_futuro();
    // [Predic] horact "1": the present moment, in the window's 12-hour form
    EXPECT_TRUE(w.Mn_guardar_hora->isChecked());
    EXPECT_EQ(texto(w.TextHoraPro), "09:05 PM");
    EXPECT_EQ(texto(w.Anio), "2024");
    EXPECT_EQ(texto(w.Mes), "3");
    EXPECT_EQ(texto(w.Dia), "5");
    // presets of the one-week file: 7 days by 1 hour, transits to natal, scale 2000
    EXPECT_EQ(texto(w.TextPeriodo), "7");
    EXPECT_EQ(w.ComboDias->currentIndex(), 2);
    EXPECT_EQ(texto(w.TextSalto), "1");
    EXPECT_EQ(w.ComboSalto->currentIndex(), 1);
    EXPECT_EQ(w.ComboDias->count(), 5);
    EXPECT_EQ(w.ComboSalto->count(), 3);
    EXPECT_EQ(de_qstring(w.ComboDias->itemText(4)), texto_idioma("Datos Natales", "tiempo4"));
    EXPECT_TRUE(w.OpTraNat->isChecked());
    EXPECT_TRUE(w.ChecFactorb->isChecked());
    EXPECT_FALSE(w.ChecFactor->isChecked());
    EXPECT_FALSE(w.ChecTipoAsp->isChecked());
    EXPECT_TRUE(w.ChecFormula->isChecked());
    for (QAction* a : {w.Mn500, w.Mn1000, w.Mn3000, w.Mn5000, w.Mn7000, w.Mn10000, w.Mn20000, w.Mn40000})
        EXPECT_FALSE(a->isChecked()) << a->objectName().toStdString();
    EXPECT_TRUE(w.Mn2000->isChecked());
    // the research batch is within reach in the File menu
    EXPECT_TRUE(w.Mn_Lote->isVisible());
    // the residence as place and country
    EXPECT_EQ(texto(w.Lugar), "Madrid");
    EXPECT_EQ(de_qstring(w.ComboPais->currentText()), "Spain");
    // title: the period caption, the file and the person
    const RegistroNatal& r = nucleo().reg_natal;
    const std::string nombre = recorta(quita_nulos(campo(r.Nombre))), apellido = recorta(quita_nulos(campo(r.Apellido)));
    EXPECT_EQ(de_qstring(w.windowTitle()),
              texto_idioma("Datos Natales", "Periodo") + " [" + kSemana + "] " + nombre + " " + apellido);
    EXPECT_EQ(de_qstring(w.ComAceptar->text()), texto_idioma("Datos Natales", "Aceptgraf"));
    EXPECT_EQ(de_qstring(w.Mn_residencia->text()), texto_idioma("Pantalla", "residen") + " [Madrid,Spain]");

    // loading again lists each country once
    const int paises = w.ComboPais->count();
    EXPECT_GT(paises, 200);
    w.carga_valores();
    EXPECT_EQ(w.ComboPais->count(), paises);
    EXPECT_EQ(de_qstring(w.ComboPais->currentText()), "Spain");
}

TEST_F(VentanaFuturo, SinHoraActualTomaLaFechaGuardada) {
    escribe_prefer("Predic", "horact", "0");
    escribe_prefer("Predic", "hora", "21:05");
    escribe_prefer("Predic", "anio", "1999");
    escribe_prefer("Predic", "mes", "12");
    escribe_prefer("Predic", "dia", "31");
    EntraFuturo& w = entra_futuro();
    EXPECT_FALSE(w.Mn_guardar_hora->isChecked());
    EXPECT_EQ(texto(w.TextHoraPro), "09:05 PM");
    EXPECT_EQ(texto(w.Anio), "1999");
    EXPECT_EQ(texto(w.Dia), "31");

    // switching the present time on writes horact at once and jumps to now
    w.Mn_guardar_hora->trigger();
    EXPECT_TRUE(w.Mn_guardar_hora->isChecked());
    EXPECT_EQ(lee_prefer("Predic", "horact"), "1");
    EXPECT_EQ(texto(w.Anio), "2024");
    EXPECT_EQ(texto(w.TextHoraPro), "09:05 PM");
    // and off again only removes the mark
    w.Mn_guardar_hora->trigger();
    EXPECT_FALSE(w.Mn_guardar_hora->isChecked());
    EXPECT_EQ(texto(w.Anio), "2024");
}

TEST_F(VentanaFuturo, ArchivoDeTransitosEntreSiYModoFacil) {
    // a transits-to-transits file forces that kind and names no person
    const std::string propio = "Aspect_Files\\Mundane\\Mio-TR-tr.aps";
    carpeta->escribe("Aspect_Files/Mundane/Mio-TR-tr.aps", lee_archivo(aps()));
    escribe_prefer("Aspectos", "file", propio);
    escribe_prefer("Uso", "facil1avanza2", "1");
    EntraFuturo& w = entra_futuro();
    EXPECT_TRUE(w.OpTraTra->isChecked());
    EXPECT_EQ(de_qstring(w.windowTitle()), texto_idioma("Datos Natales", "Periodo") + " [" + propio + "]");
    // easy mode: the expert fields are out of reach
    for (QWidget* c : std::initializer_list<QWidget*>{w.TextPeriodo, w.ComboDias, w.TextSalto, w.ComboSalto,
                                                      w.ChecFactor, w.ChecFactorb, w.OpTraNat, w.Opambos})
        EXPECT_FALSE(c->isEnabled()) << c->objectName().toStdString();
    EXPECT_FALSE(w.Mn_Archivo->menuAction()->isEnabled());
}

TEST_F(VentanaFuturo, AceptarDejaElPeriodoElLugarYElArchivo) {
    EntraFuturo& w = abre();
    rellena(w);
    dialogo = [this](const DialogoComun& d) {
        EXPECT_EQ(d.forma, DialogoComun::Forma::guardar);
        EXPECT_EQ(d.FileName, "*.tgr");
        EXPECT_EQ(d.DialogTitle, texto_idioma("Grafico", "guarda_como"));
        return ruta("results");
    };
    w.ComAceptar->click();
    EXPECT_TRUE(mensajes.empty());
    EXPECT_FALSE(w.isVisible());
    const EstadoOnda& o = onda();
    EXPECT_DOUBLE_EQ(o.salto_dias, 0.25);
    EXPECT_DOUBLE_EQ(o.periodo_dias, 7.25);
    // 11:30 PM in Madrid in March is 22:30 universal time; plus half a day
    EXPECT_NEAR(o.inicio_juliano, 2460374.5 + 22.5 / 24 + 0.5, 1e-9);
    EXPECT_EQ(o.fecha_inicio, juliano_a_fecha(o.inicio_juliano));
    const std::vector<std::string> lugar = parte(o.lugar_transito);
    ASSERT_EQ(lugar.size(), 3u);
    EXPECT_NEAR(Val(lugar[0]), 3 * 60 + 42, 2);    // minutes of arc, west positive: 3°42' W
    EXPECT_NEAR(Val(lugar[1]), 40 * 60 + 25, 2);
    EXPECT_EQ(Val(lugar[2]), -1);
    EXPECT_EQ(nucleo().ruta_grafico, ruta("results") + ".TGR");
    // the next presets
    EXPECT_EQ(lee_prefer("Predic", "anio"), "2024");
    EXPECT_EQ(lee_prefer("Predic", "hora"), "11:30 PM");
    EXPECT_EQ(lee_prefer("Predic", "periodo"), "7");
    EXPECT_EQ(lee_prefer("Predic", "salto"), "6");
    EXPECT_EQ(lee_prefer("Predic", "opcion"), "1");
    EXPECT_EQ(lee_prefer("Predic", "Lugar"), "Madrid");
    EXPECT_EQ(lee_prefer("Puntos", "numformula"), "2");
    // numbers in number-to-text form, with their blank
    const std::string prefer = carpeta->lee("prefer.ini");
    for (const char* linea : {"tiempo= 2\r\n", "tsalto= 2\r\n", "factorb= 1\r\n", "factor= 0\r\n"})
        EXPECT_NE(prefer.find(linea), std::string::npos) << linea;
}

TEST_F(VentanaFuturo, PeriodoCentradoYUnidades) {
    struct Caso { const char* periodo; int unidad; const char* salto; int unidad_salto; double dias, paso; };
    const Caso casos[] = {
        {"7", 2, "6", 1, 7.25, 0.25},
        {"1", 3, "1", 2, 30.4375 + 1, 1},
        {"1", 4, "1", 2, 365.25 + 1, 1},
        {"90", 0, "30", 0, 90.0 / 1440 + 30.0 / 1440, 30.0 / 1440},
        {"10", 2, "1", 2, 11, 1},
    };
    for (const Caso& c : casos) {
        for (bool centrado : {false, true}) {
            EntraFuturo& w = abre();
            rellena(w);
            pon(w.TextPeriodo, c.periodo);
            w.ComboDias->setCurrentIndex(c.unidad);
            pon(w.TextSalto, c.salto);
            w.ComboSalto->setCurrentIndex(c.unidad_salto);
            w.Mn_centrar_fecha->setChecked(centrado);
            dialogo = [this](const DialogoComun&) { return ruta("r.tgr"); };
            w.ComAceptar->click();
            EXPECT_NEAR(onda().periodo_dias, c.dias, 1e-12) << c.periodo;
            EXPECT_NEAR(onda().salto_dias, c.paso, 1e-12) << c.periodo;
            const double inicio = 2460374.5 + 22.5 / 24 + 0.5 - (centrado ? c.dias / 2 : 0);
            EXPECT_NEAR(onda().inicio_juliano, inicio, 1e-9) << c.periodo << " " << centrado;
            EXPECT_EQ(lee_prefer("Predic", "centrar_fecha"), centrado ? "1" : "0");
        }
    }
}

TEST_F(VentanaFuturo, LasComprobacionesRechazanFechasMalas) {
    struct Caso { const char *anio, *mes, *dia, *hora, *periodo, *salto, *clave; };
    const Caso casos[] = {
        {"", "3", "5", "09:05 PM", "7", "1", "Anio"},
        {"2024", "13", "5", "09:05 PM", "7", "1", "Mes"},
        {"2024", "0", "5", "09:05 PM", "7", "1", "Mes"},
        {"2024", "3", "32", "09:05 PM", "7", "1", "Dia"},
        {"2024", "3", "0", "09:05 PM", "7", "1", "Dia"},
        {"2024", "3", "5", "25:00", "7", "1", "Hora"},
        {"2024", "3", "5", "09:05 PM", "0", "1", "Periodo"},
        {"2024", "3", "5", "09:05 PM", "7", "0", "Salto"},
        {"99999", "3", "5", "09:05 PM", "7", "1", "Anio"},   // more than the date arithmetic takes
    };
    const std::string antes = carpeta->lee("prefer.ini");
    for (const Caso& c : casos) {
        mensajes.clear();
        EntraFuturo& w = abre();
        rellena(w);
        pon(w.Anio, c.anio);
        pon(w.Mes, c.mes);
        pon(w.Dia, c.dia);
        pon(w.TextHoraPro, c.hora);
        pon(w.TextPeriodo, c.periodo);
        pon(w.TextSalto, c.salto);
        w.ComAceptar->click();
        ASSERT_EQ(mensajes.size(), 1u) << c.clave;
        EXPECT_EQ(mensajes[0].texto, texto_idioma("Mensajes", c.clave));
        EXPECT_FALSE(mensajes[0].texto.empty()) << c.clave;
        EXPECT_EQ(mensajes[0].titulo, de_qstring(w.windowTitle()));   // the window's, no "unexpected error"
        EXPECT_EQ(mensajes[0].botones, caja::ok | caja::critico);
        // the window stays open with what was typed, and nothing is stored
        EXPECT_TRUE(w.isVisible()) << c.clave;
        EXPECT_EQ(texto(w.Anio), c.anio);
        EXPECT_TRUE(onda().lugar_transito.empty());
        EXPECT_EQ(carpeta->lee("prefer.ini"), antes) << c.clave;
        w.descarga();
    }
}

// A period whose graph the graph window would refuse (longer than kLapsoMaximo days with
// its step) is refused before the run, typed or preset, and only where a graph is drawn.
TEST_F(VentanaFuturo, UnPeriodoQueNingunGraficoDibujaSeRechazaAntes) {
    struct Caso { const char* periodo; int unidad; const char* salto; int unidad_salto; const char* codigo; bool azar, rechazado; };
    const Caso casos[] = {
        {"20000", 4, "1", 2, "", false, true},
        {"10000", 4, "1", 2, "", false, true},       // 3652500 days and one step
        {"10000", 4, "0", 2, " 4", false, false},    // exactly the longest, one step over it
        {"9999", 4, "1", 2, "", false, false},
        {"3652499", 2, "1", 2, "", false, false},    // the longest, typed in days
        {"20000", 4, "1", 2, " 4", false, true},      // the presets of a period command too
        {"20000", 4, "1", 2, "", true, false},        // random dates draw no graph
    };
    for (const Caso& c : casos) {
        escribe_prefer("Predic", "random", c.azar ? "1" : "0");
        mensajes.clear();
        respuestas = {std::string("20")};
        const std::string antes = carpeta->lee("prefer.ini");
        EntraFuturo& w = abre_con(c.periodo, c.unidad, c.salto, c.unidad_salto);
        nucleo().ruta_grafico = c.codigo;
        dialogo = [this](const DialogoComun&) { return ruta("largo.tgr"); };
        w.ComAceptar->click();
        if (c.rechazado) {
            ASSERT_EQ(mensajes.size(), 1u) << c.periodo;
            EXPECT_EQ(mensajes[0].texto, texto_idioma("Mensajes", "periodo_largo"));
            EXPECT_NE(mensajes[0].texto.find(std::to_string(kLapsoMaximo)), std::string::npos);
            EXPECT_EQ(mensajes[0].titulo, de_qstring(w.windowTitle()));
            EXPECT_TRUE(w.isVisible()) << c.periodo;
            EXPECT_TRUE(onda().lugar_transito.empty());
            EXPECT_EQ(carpeta->lee("prefer.ini"), antes) << c.periodo;
        } else {
            EXPECT_TRUE(mensajes.empty()) << c.periodo << " " << c.unidad;
            EXPECT_FALSE(w.isVisible()) << c.periodo;
            EXPECT_FALSE(onda().lugar_transito.empty()) << c.periodo;
            // what the run's header will give the graph window as its span
            if (!c.azar) {
                EXPECT_TRUE(lapso_dibujable(onda().periodo_dias)) << c.periodo;
            }
        }
        w.descarga();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A step so fine for its period that the run's single-precision step counter stops
// moving before the end (the run would stop there and draw a shorter graph without a
// word) is refused before the run, for a graph and for a batch that steps the period.
TEST_F(VentanaFuturo, UnPasoQueNoLlegaAlFinDelPeriodoSeRechazaAntes) {
    struct Caso { const char* periodo; int unidad; const char* salto; int unidad_salto; uint8_t modo; bool rechazado; };
    const Caso casos[] = {
        {"50", 4, "1", 0, 0, true},       // a minute's step stops the counter after 16384 days
        {"44", 4, "1", 0, 0, false},
        {"3000", 4, "1", 1, 0, true},     // an hour's after 1048576 days
        {"2800", 4, "1", 1, 0, false},
        {"9999", 4, "1", 2, 0, false},    // a day's goes on to the longest graph
        {"50", 4, "1", 0, 1, true},       // a batch over the window's period
    };
    for (const Caso& c : casos) {
        mensajes.clear();
        const std::string antes = carpeta->lee("prefer.ini");
        EntraFuturo& w = abre_con(c.periodo, c.unidad, c.salto, c.unidad_salto);
        dialogo = [this](const DialogoComun&) { return ruta("fino.tgr"); };
        uint8_t modo = c.modo;
        w.aceptar(modo);
        if (c.rechazado) {
            ASSERT_EQ(mensajes.size(), 1u) << c.periodo;
            EXPECT_EQ(mensajes[0].texto, texto_idioma("Mensajes", "salto_corto"));
            EXPECT_FALSE(mensajes[0].texto.empty());
            EXPECT_TRUE(w.isVisible()) << c.periodo;
            EXPECT_TRUE(onda().lugar_transito.empty());
            EXPECT_EQ(carpeta->lee("prefer.ini"), antes) << c.periodo;
        } else {
            EXPECT_TRUE(mensajes.empty()) << c.periodo << " " << c.unidad_salto;
            EXPECT_FALSE(onda().lugar_transito.empty()) << c.periodo;
        }
        w.descarga();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(VentanaFuturo, ConCodigoDePeriodoNoHayComprobaciones) {
    EntraFuturo& w = abre();
    rellena(w);
    pon(w.TextPeriodo, "0");   // would fail the period check
    nucleo().ruta_grafico = " 2";
    dialogo = [this](const DialogoComun&) { return ruta("semana.tgr"); };
    w.ComAceptar->click();
    EXPECT_TRUE(mensajes.empty());
    EXPECT_EQ(w.codigo_periodo, 2);
    EXPECT_FALSE(onda().lugar_transito.empty());
    EXPECT_EQ(nucleo().ruta_grafico, ruta("semana.tgr"));
}

TEST_F(VentanaFuturo, CancelarNoCompruebaNiGuarda) {
    for (int como = 0; como < 3; ++como) {
        const std::string antes = carpeta->lee("prefer.ini");
        EntraFuturo& w = abre();
        rellena(w);
        pon(w.Anio, "");           // a field that fails its check does not hold Cancel
        pon(w.TextPeriodo, "30");
        w.Mn_centrar_fecha->setChecked(true);
        w.ChecFactor->setChecked(true);
        onda().lugar_transito = "1,2,3";
        nucleo().ruta_grafico = " 2";
        if (como == 0) w.ComCancelar->click();
        if (como == 1) w.mn_salir->trigger();
        if (como == 2) QTest::keyClick(&w, Qt::Key_Escape);
        EXPECT_TRUE(mensajes.empty()) << como;
        EXPECT_FALSE(w.isVisible()) << como;
        EXPECT_TRUE(onda().lugar_transito.empty()) << como;
        EXPECT_TRUE(nucleo().ruta_grafico.empty()) << como;
        EXPECT_EQ(carpeta->lee("prefer.ini"), antes) << como;
        w.descarga();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(VentanaFuturo, SinArchivoDeSalidaNoSeCalculaNada) {
    for (const char* respuesta : {"", "results.txt"}) {
        EntraFuturo& w = abre();
        rellena(w);
        dialogo = [this, respuesta](const DialogoComun&) { return *respuesta ? ruta(respuesta) : std::string(); };
        w.ComAceptar->click();
        EXPECT_TRUE(mensajes.empty());
        EXPECT_FALSE(w.isVisible()) << respuesta;     // the window closes all the same
        EXPECT_TRUE(onda().lugar_transito.empty()) << respuesta;
        EXPECT_TRUE(nucleo().ruta_grafico.empty()) << respuesta;
        w.descarga();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // a cancel reported as an error, once a command has asked for that, is no file either
    ventana_tv().CommonDialog.CancelError = true;
    EntraFuturo& w = abre();
    rellena(w);
    w.ComAceptar->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(onda().lugar_transito.empty());
}

TEST_F(VentanaFuturo, FechasAlAzarPreguntanCuantas) {
    escribe_prefer("Predic", "random", "1");
    EntraFuturo& w = abre();
    rellena(w);
    dialogo = [](const DialogoComun&) {
        ADD_FAILURE() << "no output file is asked for random dates";
        return std::string();
    };
    uint8_t modo = 0;
    w.aceptar(modo);   // Cancel of the count: the window stays open
    ASSERT_EQ(entradas.size(), 1u);
    EXPECT_EQ(entradas[0].texto, texto_idioma("Pantalla", "genfechas"));
    EXPECT_EQ(entradas[0].titulo, texto_idioma("Pantalla", "medianat"));
    EXPECT_EQ(entradas[0].defecto, "50");
    EXPECT_EQ(modo, 250);
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(onda().lugar_transito.empty());

    // a count no run can make is refused with a message, as a cancel
    // thousands grouped as a German or Turkish desktop writes them are no count either
    for (const char* mala : {"many", "0", "2.5", "1000001", "10.000", "1.000.000", "1,000"}) {
        respuestas = {std::string(mala)};
        mensajes.clear();
        modo = 0;
        w.aceptar(modo);
        EXPECT_EQ(modo, 250) << mala;
        EXPECT_TRUE(w.isVisible());
        EXPECT_TRUE(onda().lugar_transito.empty());
        ASSERT_EQ(mensajes.size(), 1u) << mala;
        EXPECT_EQ(mensajes[0].texto, texto_idioma("Mensajes", "cuenta_azar"));
        EXPECT_EQ(mensajes[0].titulo, de_qstring(w.windowTitle()));
    }

    // the loop scores one date more than nrandom says: 20 dates are asked for as 19
    respuestas = {std::string("20")};
    w.ComAceptar->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(onda().lugar_transito.empty());
    EXPECT_EQ(lee_prefer("Predic", "nrandom"), "19");
    EXPECT_TRUE(nucleo().ruta_grafico.empty());
}

TEST_F(VentanaFuturo, LugarQueNoEstaEnElAtlas) {
    EntraFuturo& w = abre();
    rellena(w);
    pon(w.Lugar, "Nowhere at all");
    respuesta_atlas = "";   // the atlas window closed without a choice
    w.ComAceptar->click();
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(onda().lugar_transito.empty());
    ASSERT_FALSE(mensajes.empty());
    EXPECT_EQ(mensajes.back().texto, texto_idioma("Mensajes", "Nolugar"));
    EXPECT_EQ(mensajes.back().titulo, de_qstring(w.windowTitle()));
    EXPECT_EQ(mensajes.back().botones, caja::ok);
}

TEST_F(VentanaFuturo, LoTecleadoSobreviveALaReactivacion) {
    EntraFuturo& w = abre();
    w.activateWindow();
    QCoreApplication::processEvents();
    pon(w.Anio, "1999");
    pon(w.TextPeriodo, "42");
    pon(w.Lugar, "Dublin");
    w.ComboDias->setCurrentIndex(4);
    w.OpTraTra->setChecked(true);
    // another window of the program comes to the front and goes (a message box, the
    // atlas window), then the year field is entered
    {
        QDialog otra;
        otra.show();
        otra.activateWindow();
        QCoreApplication::processEvents();
    }
    w.activateWindow();
    QCoreApplication::processEvents();
    w.Mes->setFocus(Qt::TabFocusReason);
    w.Anio->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    // a failed check shows its message and keeps the rest
    pon(w.Mes, "13");
    w.ComAceptar->click();
    EXPECT_EQ(mensajes.size(), 1u);
    EXPECT_EQ(texto(w.Anio), "1999");
    EXPECT_EQ(texto(w.TextPeriodo), "42");
    EXPECT_EQ(texto(w.Lugar), "Dublin");
    EXPECT_EQ(w.ComboDias->currentIndex(), 4);
    EXPECT_TRUE(w.OpTraTra->isChecked());
    EXPECT_EQ(w.Anio->selectedText(), "1999");   // entering the year selects it
}

TEST_F(VentanaFuturo, ColoresDeLasCurvas) {
    EntraFuturo& w = abre();
    const long verde = Val(lee_ini("Predic", "colorp1", aps()));
    ASSERT_NE(verde, 0);
    // cancelled: the curve keeps its colour
    dialogo = [&](const DialogoComun& d) {
        EXPECT_EQ(d.forma, DialogoComun::Forma::color);
        EXPECT_EQ(d.Color, verde);   // the dialog starts on the colour in use
        return std::string();
    };
    w.Mn_ColorMas->trigger();
    EXPECT_EQ(Val(lee_ini("Predic", "colorp1", aps())), verde);
    // chosen: written in number-to-text form
    dialogo = [](const DialogoComun&) { return std::string("16711680"); };
    w.Mn_ColorMenos->trigger();
    EXPECT_NE(lee_archivo(aps()).find("colorn1= 16711680\r\n"), std::string::npos);
    EXPECT_EQ(Val(lee_ini("Predic", "colorp1", aps())), verde);
}

TEST_F(VentanaFuturo, ComentarioSeCambiaSeBorraYCancelarLoDeja) {
    EntraFuturo& w = abre();
    const std::string antes = lee_ini("Predic", "comentario", aps());
    ASSERT_FALSE(antes.empty());
    respuestas = {std::nullopt};   // Cancel
    w.Mn_Comentario->trigger();
    ASSERT_EQ(entradas.size(), 1u);
    EXPECT_EQ(entradas[0].defecto, antes);
    EXPECT_EQ(entradas[0].texto, entradas[0].titulo);
    EXPECT_EQ(lee_ini("Predic", "comentario", aps()), antes);
    respuestas = {std::string("Busy week")};
    w.Mn_Comentario->trigger();
    EXPECT_EQ(lee_ini("Predic", "comentario", aps()), "Busy week");
    respuestas = {std::string()};   // an empty answer clears it
    w.Mn_Comentario->trigger();
    EXPECT_EQ(lee_ini("Predic", "comentario", aps()), "");
}

TEST_F(VentanaFuturo, EscalaYCasillasDePuntuacion) {
    EntraFuturo& w = abre();
    w.Mn20000->trigger();
    for (QAction* a : {w.Mn500, w.Mn1000, w.Mn2000, w.Mn3000, w.Mn5000, w.Mn7000, w.Mn10000, w.Mn40000})
        EXPECT_FALSE(a->isChecked()) << a->objectName().toStdString();
    EXPECT_TRUE(w.Mn20000->isChecked());
    EXPECT_EQ(lee_ini("Predic", "graduar", aps()), "20000");
    // a scale the load does not mark leaves the marks as they are
    w.Mn500->setChecked(false);
    w.carga_valores();
    EXPECT_FALSE(w.Mn500->isChecked());

    // the aspect-type sums need the phase sums
    w.ChecFactor->setChecked(true);
    w.ChecTipoAsp->setChecked(true);
    QTest::mouseClick(w.ChecFactor, Qt::LeftButton);
    EXPECT_FALSE(w.ChecFactor->isChecked());
    EXPECT_FALSE(w.ChecTipoAsp->isChecked());
    QTest::mouseClick(w.ChecTipoAsp, Qt::LeftButton);
    EXPECT_FALSE(w.ChecTipoAsp->isChecked());
    QTest::mouseClick(w.ChecFactor, Qt::LeftButton);
    QTest::mouseClick(w.ChecTipoAsp, Qt::LeftButton);
    EXPECT_TRUE(w.ChecTipoAsp->isChecked());
}

TEST_F(VentanaFuturo, ArchivoDeAspectosPorDialogo) {
    EntraFuturo& w = abre();
    const std::string mes = "Aspect_Files\\TR-NA_Exact_birth_time\\1_Month-100.aps";
    dialogo = [&](const DialogoComun& d) {
        EXPECT_EQ(d.forma, DialogoComun::Forma::abrir);
        EXPECT_EQ(d.FileName, "*.aps");
        EXPECT_EQ(d.DialogTitle, "Choose the aspect file of the graphs");
        return ruta_programa(mes);
    };
    w.Mn_Archivo_Aspectos->trigger();
    EXPECT_EQ(lee_prefer("Aspectos", "file"), "Aspect_Files/TR-NA_Exact_birth_time/1_Month-100.aps");
    EXPECT_EQ(texto(w.TextPeriodo), lee_ini("Predic", "periodo", ruta_programa(mes)));   // reloaded
    // cancelled: the file in use stays
    dialogo = {};
    w.Mn_Archivo_Aspectos->trigger();
    EXPECT_EQ(lee_prefer("Aspectos", "file"), "Aspect_Files/TR-NA_Exact_birth_time/1_Month-100.aps");
    // a file outside the program folder keeps its full name and gives its presets
    const std::string fuera = carpeta_programa() + "_fuera.aps";
    ASSERT_TRUE(escribe_bytes_seguro(fuera, "[Predic]\r\nperiodo=17\r\n"));
    dialogo = [&](const DialogoComun&) { return fuera; };
    w.Mn_Archivo_Aspectos->trigger();
    std::remove(fuera.c_str());
    EXPECT_EQ(lee_prefer("Aspectos", "file"), fuera);
    EXPECT_EQ(texto(w.TextPeriodo), "17");
}

TEST_F(VentanaFuturo, LugarYResidenciaDelAtlas) {
    const std::string respuesta =
        "SPAIN,40.41667,-3.70000,1,EUROPE/MADRID, Madrid , Spain, 40N25, 3W42, 1, Europe/Madrid,SPAIN";
    EntraFuturo& w = abre();
    respuesta_atlas = respuesta;
    w.Mn_Atlas->trigger();
    EXPECT_EQ(atlas_mostrados, 1);
    EXPECT_EQ(texto(w.Lugar), "Madrid");
    EXPECT_EQ(de_qstring(w.ComboPais->currentText()), "SPAIN");
    EXPECT_EQ(nucleo().lugar_residencia, "Madrid,SPAIN");
    EXPECT_EQ(lee_prefer("Predic", "reside"), "Madrid,Spain");   // in memory only
    // closed without a choice: the residence of prefer.ini again
    respuesta_atlas = "no_estado";
    w.Mn_Atlas->trigger();
    EXPECT_EQ(nucleo().lugar_residencia, "Madrid,Spain");

    respuesta_atlas = "DUBLIN,53.33306,-6.24889,0,EUROPE/DUBLIN, Dublin, Leinster, 53N20, 6W15, 0, Europe/Dublin,IE/Ireland";
    w.Mn_residencia->trigger();
    EXPECT_EQ(lee_prefer("Predic", "reside"), "Dublin,IE/Ireland");
    EXPECT_EQ(nucleo().lugar_residencia, "Dublin,IE/Ireland");
    EXPECT_EQ(texto(w.Lugar), "Dublin");
    respuesta_atlas = "";
    w.Mn_residencia->trigger();
    EXPECT_EQ(lee_prefer("Predic", "reside"), "Dublin,IE/Ireland");
}


// Closing the atlas window with its close box or with Escape is a cancel: the transit
// place chosen in it just before does not become the residence, neither through the
// set-up window's command nor through the main window's.
TEST_F(VentanaFuturo, AtlasCerradoSinElegirNoCambiaLaResidencia) {
    EntraFuturo& w = abre();
    const QString menu = w.Mn_residencia->text();
    const std::pair<const char*, std::function<void(QDialog&)>> cierres[] = {
        {"close box", [](QDialog& d) { d.close(); }},
        {"Escape", [](QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
    };
    const std::pair<const char*, std::function<void()>> residencias[] = {
        {"set-up window", [&w] { w.Mn_residencia->trigger(); }},
        {"main window", [] { Mn_residencia_Click(); }},
    };
    for (const auto& [cierre, cierra] : cierres)
        for (const auto& [donde, residencia] : residencias) {
            nucleo().lugar_atlas = "Madrid,ES/Spain";
            en_atlas = [](QDialog& d) {
                auto& f = static_cast<FormAtlas&>(d);
                for (int i = 0; i < f.Combo1->count(); ++i)
                    if (f.Combo1->itemText(i).startsWith("Seville, ")) {
                        f.Combo1->setCurrentIndex(i);
                        emit f.Combo1->activated(i);
                    }
                f.ComOk->click();
            };
            w.Mn_Atlas->trigger();   // the transit place
            ASSERT_EQ(nucleo().lugar_residencia, "Seville,ES/Spain") << cierre << ", " << donde;
            en_atlas = cierra;
            residencia();
            EXPECT_EQ(nucleo().modo_llamada, "") << cierre << ", " << donde;
            EXPECT_EQ(lee_prefer("Predic", "reside"), "Madrid,Spain") << cierre << ", " << donde;
            EXPECT_EQ(w.Mn_residencia->text(), menu) << cierre << ", " << donde;
        }
    en_atlas = nullptr;
}

}  // namespace
