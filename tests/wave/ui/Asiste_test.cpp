// The aspect-file wizard: the points ticked pick the aspect files of the person's
// birth-time folder that hold a section for each of them and whose switches fit the
// set-up window's (or, with that window not loaded, their presets), sorted by name
// whatever the case; the description of the file selected; back and search again; a
// double click chooses the file for the set-up window. The description block alone, and
// the graph window's description command.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <functional>

#include "core/estado.h"
#include "core/textos.h"
#include "core/ui/Entradat.h"
#include "graph/ui/Asiste.h"
#include "graph/ui/Graf.h"
#include "platform/qt/dialogos.h"
#include "platform/qt/texto_qt.h"
#include "platform/rutas.h"
#include "tests/wave/ui/prueba_onda.h"
#include "wave/ui/EntraFuturo.h"
#include "wave/ui/ordenes_onda.h"

namespace fs = std::filesystem;

namespace {

const std::string kCarpeta = "\\Aspect_Files\\TR-NA_Exact_birth_time\\";

// An aspect file with the sections and [Puntos] keys given (keys left out when empty).
std::string aps(const std::string& secciones, const std::string& factorb, const std::string& factor,
                const std::string& numformula, const std::string& descripcion = "") {
    std::string t = descripcion + "[Aspectos]\r\n0=Conjunction,0,2,1,1,0,a\r\n1=\r\n" + secciones + "[Puntos]\r\n";
    if (!factorb.empty()) t += "factorb=" + factorb + "\r\n";
    if (!factor.empty()) t += "factor=" + factor + "\r\n";
    t += "factipo=0\r\n";
    if (!numformula.empty()) t += "numformula=" + numformula + "\r\n";
    return t;
}

class AsistePrueba : public PruebaOnda {
protected:
    void SetUp() override {
        PruebaOnda::SetUp();
        // a birth-time folder of the test's own files
        const fs::path carpeta_aps = ruta_programa("Aspect_Files/TR-NA_Exact_birth_time");
        fs::remove_all(carpeta_aps);
        const std::string sol_luna = "[SU]\r\nSU=1,1,1,1,3\r\n[MO]\r\nSU=1,1,1,1,3\r\n";
        escribe("b_sun_moon.aps", aps(sol_luna, "1", "0", "2", "DESCRIP=Sun and Moon\r\nfirst line \r\nsecond\r\n"));
        escribe("A_sun_only.aps", aps("[SU]\r\nSU=1,1,1,1,3\r\n", "1", "0", "2"));
        escribe("c_lower.aps", aps("[su]\r\nSU=1,1,1,1,3\r\n[mo]\r\nSU=1,1,1,1,3\r\n", "1", "0", "2"));
        escribe("D_no_formula_key.aps", aps(sol_luna, "1", "0", ""));
        escribe("e_formula_one.aps", aps(sol_luna, "1", "0", "1"));
        escribe("f_factor.aps", aps(sol_luna, "1", "1", "0"));
        escribe("g_negative.aps", aps(sol_luna, "-1", "0", "2"));
        escribe("Z.APS", aps(sol_luna + "[VE]\r\nSU=1,1,1,1,3\r\n", "1", "", "2"));
        escribe("notes.txt", aps(sol_luna, "1", "0", "2"));
        persona(1, 3);

        anterior_ = opciones_onda_ui().muestra_modal;
        opciones_onda_ui().muestra_modal = [this](QDialog& d) {
            if (auto* a = qobject_cast<Asiste*>(&d)) {
                ++mostrados;
                a->show();
                if (en_asistente) en_asistente(*a);
                return a->result();
            }
            return anterior_(d);
        };
    }
    void escribe(const std::string& nombre, const std::string& texto) {
        carpeta->escribe("Aspect_Files/TR-NA_Exact_birth_time/" + nombre, texto);
    }
    static void marca(Asiste& a, std::initializer_list<int> filas) {
        for (int f : filas) a.List1->item(f)->setCheckState(Qt::Checked);
    }
    static std::vector<std::string> lista(const Asiste& a) {
        std::vector<std::string> v;
        for (int i = 0; i < a.Lista2->count(); ++i) v.push_back(de_qstring(a.Lista2->item(i)->text()));
        return v;
    }
    static void doble_clic(Asiste& a, int fila) {
        QListWidgetItem* item = a.Lista2->item(fila);
        a.Lista2->setCurrentItem(item);
        QCoreApplication::processEvents();   // the list lays its entries out
        const QPoint donde = a.Lista2->visualItemRect(item).center();
        QTest::mouseClick(a.Lista2->viewport(), Qt::LeftButton, {}, donde);
        QTest::mouseDClick(a.Lista2->viewport(), Qt::LeftButton, {}, donde);
    }
    std::function<void(Asiste&)> en_asistente;
    int mostrados = 0;

private:
    std::function<int(QDialog&)> anterior_;
};

// ---------------------------------------------------------------- plain rules

TEST(ReglasAsiste, ListaDePuntosMarcados) {
    std::array<bool, 27> m{};
    EXPECT_EQ(lista_puntos(m), "");
    m[1] = m[3] = true;
    EXPECT_EQ(lista_puntos(m), ",  1,  3");
    m[26] = true;
    EXPECT_EQ(lista_puntos(m), ",  1,  3,  26");
    EXPECT_TRUE(cubre_puntos("[SU]\r\n[MO]\r\n", ",  1,  3"));
    EXPECT_FALSE(cubre_puntos("[SU]\r\n[mo]\r\n", ",  1,  3"));
    EXPECT_FALSE(cubre_puntos("[SU]\r\n", ",  1,  3"));
    EXPECT_FALSE(cubre_puntos("[SU]\r\n[XX]\r\n", ",  1,  0"));   // no point 0
}

TEST(ReglasAsiste, InterruptoresDelArchivo) {
    struct Caso { PuntosArchivo p; InterruptoresAsiste s; bool cabe; };
    const InterruptoresAsiste normal{true, false, false, true};
    const Caso casos[] = {
        {{"1", "0", "0", "2"}, normal, true},
        {{"-1", "0", "0", "2"}, normal, true},          // as absolute values
        {{"1", "0", "0", ""}, normal, true},            // no numformula: any formula box
        {{"1", "0", "0", ""}, {true, false, false, false}, true},
        {{"1", "0", "0", "1"}, normal, false},          // 1 never
        {{"1", "0", "0", "1"}, {true, false, false, false}, false},
        {{"1", "0", "0", "0"}, normal, false},
        {{"1", "0", "0", "0"}, {true, false, false, false}, true},
        {{"", "0", "0", "2"}, normal, false},           // absent factorb reads 0
        {{"1", "1", "0", "2"}, normal, false},
        {{"1", "1", "0", "2"}, {true, true, false, true}, true},
        {{"1", "0", "2", "2"}, {true, false, true, true}, false},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(interruptores_caben(c.p, c.s), c.cabe) << c.p.factorb << c.p.factor << c.p.factipo << c.p.numformula;
}

TEST(ReglasAsiste, Descripcion) {
    // found in any case; the text after 8 characters, " * ", the plain lines run together
    EXPECT_EQ(describe_texto("[Aspectos]\r\ndescrip=Love graph\r\nfirst \r\nsecond\r\nkey=1\r\nthird\r\n"),
              "Love graph * first second");
    EXPECT_EQ(describe_texto("DESCRIP=One\nx[Predic]\n"), "One * ");
    EXPECT_EQ(describe_texto("no description\r\n[Aspectos]\r\n"), "");
    EXPECT_EQ(describe_texto(""), "");
    // at most twenty lines after the first
    std::string largo = "DESCRIP=D\r\n";
    for (int i = 0; i < 30; ++i) largo += "l\r\n";
    EXPECT_EQ(describe_texto(largo), "D * " + std::string(20, 'l'));
}

// ---------------------------------------------------------------- the window

TEST_F(AsistePrueba, ListaLosArchivosQueCubrenLosPuntos) {
    // the switches' presets: factorb 1, factor 0, factipo 0, formula 2
    ASSERT_EQ(lee_prefer("Puntos", "numformula"), "2");
    std::vector<std::string> primera, segunda;
    std::string descripcion;
    en_asistente = [&](Asiste& a) {
        EXPECT_EQ(de_qstring(a.windowTitle()), texto_idioma("Pantalla", "elige_ar_aps"));
        ASSERT_EQ(a.List1->count(), 26);
        EXPECT_EQ(de_qstring(a.List1->item(0)->text()), nucleo().nombres_puntos[1]);
        EXPECT_FALSE(a.Lista2->isVisible());
        EXPECT_FALSE(a.Mn_atras->isVisible());
        // nothing ticked: nothing happens
        a.ComAceptar->click();
        EXPECT_FALSE(a.Lista2->isVisible());
        marca(a, {0, 2});   // the Sun and the Moon
        a.ComAceptar->click();
        EXPECT_TRUE(a.Lista2->isVisible());
        EXPECT_TRUE(a.Mn_atras->isVisible());
        EXPECT_FALSE(a.List1->isVisible());
        primera = lista(a);
        a.Lista2->setCurrentRow(0);
        descripcion = de_qstring(a.Text1->toPlainText());
        // back: the points keep their ticks; a new search lists the files anew
        a.Mn_atras->trigger();
        EXPECT_TRUE(a.List1->isVisible());
        EXPECT_EQ(a.Lista2->count(), 0);
        EXPECT_EQ(a.List1->count(), 26);
        EXPECT_EQ(a.List1->item(2)->checkState(), Qt::Checked);
        a.ComAceptar->click();
        segunda = lista(a);
        doble_clic(a, 1);
    };
    const std::string elegido = opciones_onda_ui().asistente();
    EXPECT_EQ(mostrados, 1);
    // shown with "/"; the file chosen keeps the form stored
    const std::string mostrada = "/Aspect_Files/TR-NA_Exact_birth_time/";
    const std::vector<std::string> esperada = {mostrada + "b_sun_moon.aps", mostrada + "D_no_formula_key.aps",
                                               mostrada + "g_negative.aps", mostrada + "Z.APS"};
    EXPECT_EQ(primera, esperada);
    EXPECT_EQ(segunda, esperada);
    EXPECT_EQ(descripcion, "Sun and Moon * first line second");
    EXPECT_EQ(elegido, kCarpeta + "D_no_formula_key.aps");
    // its settings read, the wizard opened no other window
    EXPECT_EQ(entra_futuro_cargada(), nullptr);
    EXPECT_EQ(entradat_cargada(), nullptr);
    EXPECT_TRUE(mensajes.empty());
}

TEST_F(AsistePrueba, CancelarNoEligeNada) {
    en_asistente = [](Asiste& a) {
        marca(a, {0});
        a.ComAceptar->click();
        a.Lista2->setCurrentRow(0);
        a.Mn_atras->trigger();
        a.ComCancel->click();
    };
    EXPECT_EQ(opciones_onda_ui().asistente(), "");
    // another precision, another folder
    persona(1, 0);
    std::vector<std::string> hallados;
    en_asistente = [&](Asiste& a) {
        marca(a, {0, 2});
        a.ComAceptar->click();
        hallados = a.archivos_hallados;
        a.reject();
    };
    opciones_onda_ui().asistente();
    ASSERT_FALSE(hallados.empty());
    for (const std::string& h : hallados) EXPECT_EQ(h.rfind("\\Aspect_Files\\TR-NA_Time_unknown\\", 0), 0u) << h;
}

TEST_F(AsistePrueba, LaVentanaDeAjustesDaSusMarcasYRecibeElArchivo) {
    std::vector<std::string> hallados;
    std::string en_uso;
    en_asistente = [&](Asiste& a) {
        marca(a, {0});
        a.ComAceptar->click();
        hallados = lista(a);

        doble_clic(a, 0);
    };
    en_ventana = [&](EntraFuturo& w) {
        w.ChecFactorb->setChecked(true);
        w.ChecFactor->setChecked(true);
        w.ChecFormula->setChecked(false);
        w.Mn_elige_archivo->trigger();
        en_uso = lee_prefer("Aspectos", "file");
        w.ComCancelar->click();
    };
    Mn_Grafico_Futuro_Click();
    // shown with "/"; the file in use keeps the form stored
    EXPECT_EQ(hallados, std::vector<std::string>{"/Aspect_Files/TR-NA_Exact_birth_time/f_factor.aps"});
    EXPECT_EQ(ruta_nombrada(en_uso), ruta_programa("Aspect_Files\\TR-NA_Exact_birth_time\\f_factor.aps"));
}

TEST_F(AsistePrueba, LaVentanaDelGraficoDescribeSuArchivo) {
    carpeta->escribe("g.tgr", " .04,1,3000,Ann,Smith,Aspect_Files\\TR-NA_Exact_birth_time\\b_sun_moon.aps, x,\r\n"
                              "01-03-2024 11.00,+0,-0\r\n");
    Graf* g = abre_graf("[1]," + ruta("g.tgr"));
    ASSERT_TRUE(g->ejecuta("Mn_describe_archivo"));
    ASSERT_EQ(mensajes.size(), 1u);
    // the path shown with "/" whatever form the graph file holds
    const std::string nombre = carpeta_programa() + "/Aspect_Files/TR-NA_Exact_birth_time/b_sun_moon.aps";
    EXPECT_EQ(mensajes[0].texto, nombre + "\r\n\r\nSun and Moon * first line second\r\n");
    EXPECT_EQ(mensajes[0].botones, caja::ok);
}

}  // namespace
