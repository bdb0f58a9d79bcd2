// The aspectarian window offscreen: opened once and brought to the front, the three chart
// modes computed as charts of its own (the main window's chart, the current person and
// the settings untouched), the partner chosen or cancelled, the orb percentage, the record
// number checked, printing the grid to a PDF page, the listing and the scored table with
// its factor bar graph. The pictures land in the renders folder to be looked at.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "aspectarian/ui/FormAspectario.h"
#include "aspectarian/ui/FormGraficoBarras.h"
#include "aspectarian/ui/servicios_aspectario.h"
#include "aspectarian/puntuacion.h"
#include "core/textos.h"
#include "platform/qt/dialogos.h"
#include "platform/qt/texto_qt.h"
#include "platform/qt/escritorio.h"
#include "platform/qt/fuentes.h"
#include "platform/qt/ventana_lienzo.h"
#include "platform/reloj.h"
#include "tests/common/aplicacion_qt.h"
#include "tests/common/fallo_disco.h"
#include "tests/common/margenes_pdf.h"
#include "tests/render/carta_prueba.h"

namespace {

int pixeles(const QImage& im, Color c, QRect zona = {}) {
    if (zona.isNull()) zona = im.rect();
    const QRgb buscado = qRgb(rojo_de(c), verde_de(c), azul_de(c)) & 0xFFFFFF;
    int n = 0;
    for (int y = zona.top(); y <= zona.bottom() && y < im.height(); ++y)
        for (int x = zona.left(); x <= zona.right() && x < im.width(); ++x)
            if ((im.pixel(x, y) & 0xFFFFFF) == buscado) ++n;
    return n;
}

class Aspectario : public ConCartaDibujo {
protected:
    void SetUp() override {
        aplicacion_qt();
        ConCartaDibujo::SetUp();
        ASSERT_TRUE(registra_fuente("Voduzarezo.ttf"));
        std::filesystem::create_directories(VK_RENDERS_DIR);
        dibujo().nombre_coordenadas = "Ecliptic";
        // the persons file: Maria (the current person) and John
        carpeta->escribe("natal.nat", bytes_registro(registro_de(kMadrid)) + bytes_registro(registro_de(kAcuario)));
        escribe_prefer("Nombres", "ultimo", " 1");
        escribe_prefer("Nombres", "penultimo", " 1");
        nucleo().reg_natal = registro_de(kMadrid);
        carta(kMadrid);   // the main window's chart
        principal = carta_prueba();
        ServiciosAspectario& s = servicios_aspectario();
        s = ServiciosAspectario{};
        s.carta_actual = [] { return carta_prueba(); };
        s.opciones_carta = [] { return opciones_prueba(); };
        s.elige_pareja = [this] {
            ++elecciones;
            if (!acepta) return false;
            // as the natal data window does: the partner current, its record number stored
            nucleo().reg_natal = registro_de(kAcuario);
            escribe_prefer("Nombres", "ultimo", " 2");
            return true;
        };
        s.registro_ahora = [](RegistroNatal& r) {
            r = registro_de(kAna);
            return true;
        };
        s.hay_impresora = [] { return false; };
        fija_abridor([this](const std::string& d) {
            abiertos.push_back(d);
            return true;
        });
        ganchos_dialogos() = GanchosDialogos{};
        ganchos_dialogos().mensaje = [this](const std::string& t, const std::string& titulo, int) {
            mensajes.push_back(t);
            titulos.push_back(titulo);
            return caja::r_ok;
        };
        Mn_Aspectario_Click();
        w = form_aspectario_si_existe();
        ASSERT_NE(w, nullptr);
    }
    void TearDown() override {
        for (QWidget* v : QApplication::topLevelWidgets())
            if (qobject_cast<FormGraficoBarras*>(v)) delete v;
        delete form_aspectario_si_existe();
        servicios_aspectario() = ServiciosAspectario{};
        fija_abridor({});
        ganchos_dialogos() = GanchosDialogos{};
        ConCartaDibujo::TearDown();
    }
    void guarda(const std::string& nombre) {
        w->superficie->imagen().save(QString::fromStdString(std::string(VK_RENDERS_DIR) + "/" + nombre));
    }
    // What the program keeps that the window must never change.
    void sin_cambios_fuera() {
        EXPECT_EQ(carta_prueba().posiciones_carta, principal.posiciones_carta);
        EXPECT_EQ(bytes_registro(nucleo().reg_natal), bytes_registro(registro_de(kMadrid)));
        EXPECT_EQ(lee_prefer("Nombres", "ultimo"), "1");
    }
    // The grid's area on the window, pixels.
    static QRect cuadro() { return QRect(5350 / 15, 425 / 15, (17450 - 5350) / 15, (9775 - 425) / 15); }

    FormAspectario* w = nullptr;
    EstadoCalculo principal;
    bool acepta = true;
    int elecciones = 0;
    std::vector<std::string> abiertos, mensajes, titulos;
};

TEST_F(Aspectario, SeAbreUnaVezConSusTextosYLaCartaNatal) {
    EXPECT_EQ(w->windowTitle(), "Aspectarian");
    EXPECT_EQ(w->ComNatales->text(), "&Natal aspects");
    EXPECT_EQ(w->ComSalir->text(), "E&xit");
    EXPECT_EQ(w->TxPorcen->text(), "100");
    EXPECT_EQ(w->modo_carta, kModoNatal);
    EXPECT_EQ(w->width(), 1200);
    // drawn at load: grid lines and labels in the text colour
    const QImage im = w->superficie->imagen();
    EXPECT_GT(pixeles(im, dibujo().color_forma, cuadro()), 3000);
    guarda("aspectario_natal.png");
    // the menu again brings the same window forward
    Mn_Aspectario_Click();
    EXPECT_EQ(form_aspectario_si_existe(), w);
    EXPECT_TRUE(mensajes.empty());
    sin_cambios_fuera();
}

TEST_F(Aspectario, LosTresModosConCartasPropias) {
    // the moment: Ana's chart stands for the moment in the fixture
    w->ComAhora->click();
    EXPECT_EQ(w->modo_carta, kModoAhora);
    EstadoCalculo ana;
    carta_registro(ana, 0, registro_de(kAna), opciones_prueba());
    EXPECT_DOUBLE_EQ(w->tablas.lon_puntos[1][1], ana.posiciones_carta[0][1]);
    EXPECT_DOUBLE_EQ(w->tablas.lon_puntos[0][1], principal.posiciones_carta[0][1]);
    guarda("aspectario_ahora.png");
    sin_cambios_fuera();

    // the couple: John chosen in the natal data window
    w->ComPareja->click();
    EXPECT_EQ(elecciones, 1);
    EXPECT_EQ(w->modo_carta, kModoPareja);
    EXPECT_EQ(w->nombre_pareja, "John Grey");
    EstadoCalculo john;
    carta_registro(john, 0, registro_de(kAcuario), opciones_prueba());
    EXPECT_DOUBLE_EQ(w->tablas.lon_puntos[1][3], john.posiciones_carta[0][3]);
    EXPECT_EQ(lee_prefer("Nombres", "penultimo"), "2");
    guarda("aspectario_pareja.png");
    sin_cambios_fuera();

    // a change of orbs keeps the partner and asks for none
    w->TxPorcen->setText("50");
    w->ComPorcen->click();
    EXPECT_EQ(elecciones, 1);
    EXPECT_DOUBLE_EQ(w->tablas.lon_puntos[1][3], john.posiciones_carta[0][3]);

    w->ComNatales->click();
    EXPECT_EQ(w->modo_carta, kModoNatal);
    EXPECT_TRUE(mensajes.empty());
}

TEST_F(Aspectario, UnaParejaCanceladaNoDibujaNada) {
    acepta = false;
    const QImage antes = w->superficie->imagen().copy();
    const std::string prefer = carpeta->lee("prefer.ini");
    w->ComPareja->click();
    EXPECT_EQ(elecciones, 1);
    EXPECT_EQ(w->modo_carta, kModoPareja);
    EXPECT_EQ(w->superficie->imagen(), antes);
    EXPECT_EQ(carpeta->lee("prefer.ini"), prefer);
    sin_cambios_fuera();
    // nothing to list either
    w->ComListado->click();
    EXPECT_TRUE(abiertos.empty());
}

TEST_F(Aspectario, ElPorcentajeSoloAceptaNumerosDeUnoADoscientos) {
    struct Caso {
        const char* texto;
        const char* queda;
        bool aviso;
    };
    const Caso casos[] = {
        {"150.5", "150.5", false}, {"250", "150.5", true}, {"abc", "150.5", true}, {"0.5", "150.5", true},
        {"1", "1", false},         {"12abc", "1", true},   {"200", "200", false},
    };
    ASSERT_FALSE(w->windowTitle().isEmpty());
    for (const Caso& c : casos) {
        mensajes.clear();
        titulos.clear();
        w->TxPorcen->setText(c.texto);
        w->ComPorcen->click();
        EXPECT_EQ(w->TxPorcen->text().toStdString(), c.queda) << c.texto;
        ASSERT_EQ(mensajes.size(), c.aviso ? 1u : 0u) << c.texto;
        if (c.aviso) {
            EXPECT_NE(mensajes[0].find(c.queda), std::string::npos) << mensajes[0];
            EXPECT_EQ(titulos[0], de_qstring(w->windowTitle()));
        }
    }
}

TEST_F(Aspectario, UnNumeroDeRegistroFueraDelArchivo) {
    for (const char* ultimo : {"9", "0", ""}) {
        escribe_prefer("Nombres", "ultimo", ultimo);
        mensajes.clear();
        const QImage antes = w->superficie->imagen().copy();
        w->ComAhora->click();
        ASSERT_EQ(mensajes.size(), 1u) << ultimo;
        EXPECT_NE(mensajes[0].find("not in the persons file"), std::string::npos) << mensajes[0];
        EXPECT_EQ(w->superficie->imagen(), antes);
    }
}

TEST_F(Aspectario, SinArchivoDeAspectosNatalesSoloLaReja) {
    nucleo().archivo_asp_natal = carpeta->archivo("no_hay.nas");
    w->ComNatales->click();
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_NE(mensajes[0].find("no_hay.nas"), std::string::npos);
    EXPECT_GT(pixeles(w->superficie->imagen(), dibujo().color_forma, cuadro()), 3000);
}

TEST_F(Aspectario, ImprimeLaRejaEnUnaPaginaPdf) {
    w->ComImprimir->click();
    ASSERT_EQ(abiertos.size(), 1u);
    const std::string pdf = abiertos[0];
    EXPECT_EQ(std::filesystem::path(pdf).filename(), "Maria_Lopez - Ecliptic - " + [] {
        const MomentoLocal m = ahora_local();
        return std::to_string(m.anio) + "-" + std::to_string(m.mes) + "-" + std::to_string(m.dia);
    }() + " - grid.pdf");
    EXPECT_EQ(std::filesystem::path(pdf).parent_path(), std::filesystem::path(carpeta->ruta()));
    ASSERT_TRUE(std::filesystem::exists(pdf));
    const QString pdftoppm = QStandardPaths::findExecutable("pdftoppm");
    if (pdftoppm.isEmpty()) GTEST_SKIP() << "pdftoppm is missing";
    const QString png = QString::fromStdString(std::string(VK_RENDERS_DIR) + "/aspectario_impreso");
    ASSERT_EQ(QProcess::execute(pdftoppm, {"-r", "60", "-png", "-singlefile", QString::fromStdString(pdf), png}), 0);
    const QImage pagina(png + ".png");
    ASSERT_FALSE(pagina.isNull());
    // black ink over the grid's part of the page: 1600 + 425 to 1600 + 23 x 425 twips across
    int tinta = 0;
    for (int y = 0; y < pagina.height() / 2; ++y)
        for (int x = 0; x < pagina.width(); ++x)
            if (qGray(pagina.pixel(x, y)) < 100) ++tinta;
    EXPECT_GT(tinta, 2000);
    expect_margenes_de_10_mm(pdf);
}

// A full disk while the grid's page is written: the user is told why, nothing is opened
// as printed, and the page printed before stays whole.
TEST_F(Aspectario, UnDiscoLlenoAlImprimirSeDiceYQuedaLaPaginaAnterior) {
    w->ComImprimir->click();
    ASSERT_EQ(abiertos.size(), 1u);
    const std::string pdf = abiertos[0];
    const std::string antes = carpeta->lee(std::filesystem::path(pdf).filename().string());
    ASSERT_FALSE(antes.empty());
    {
        const FalloDisco lleno(pdf, PasoArchivo::escribe, ENOSPC);
        w->ComImprimir->click();
    }
    EXPECT_EQ(abiertos.size(), 1u);
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_EQ(mensajes[0], texto_idioma_con("Mensajes", "no_escrito", pdf) + " " + texto_idioma("Mensajes", "causa_lleno"));
    EXPECT_TRUE(carpeta->lee(std::filesystem::path(pdf).filename().string()) == antes) << "the earlier page changed";
    for (const std::string& f : archivos_de(carpeta->ruta())) EXPECT_EQ(f.find(".vktmp"), std::string::npos) << f;
}

// A full disk while the listing or the scored table is written: the user is told why,
// nothing is opened, and the file written before stays whole.
TEST_F(Aspectario, UnDiscoLlenoAlEscribirElListadoSeDiceConSuCausa) {
    for (QPushButton* boton : {w->ComListado, w->ComV4}) {
        abiertos.clear();
        mensajes.clear();
        boton->click();
        ASSERT_EQ(abiertos.size(), 1u) << boton->objectName().toStdString();
        const std::string ruta = abiertos[0];
        const std::string nombre = std::filesystem::path(ruta).filename().string();
        const std::string antes = carpeta->lee(nombre);
        for (QWidget* v : QApplication::topLevelWidgets())
            if (qobject_cast<FormGraficoBarras*>(v)) delete v;
        {
            const FalloDisco lleno(ruta, PasoArchivo::escribe, ENOSPC);
            boton->click();
        }
        EXPECT_EQ(abiertos.size(), 1u) << nombre;
        ASSERT_EQ(mensajes.size(), 1u) << nombre;
        EXPECT_EQ(mensajes[0], texto_idioma_con("Mensajes", "no_escrito", ruta) + " " + texto_idioma("Mensajes", "causa_lleno"));
        EXPECT_EQ(carpeta->lee(nombre), antes);
    }
}

TEST_F(Aspectario, ListadoYTablaConSuGraficoDeFactores) {
    w->ComListado->click();
    w->ComV4->click();
    ASSERT_EQ(abiertos.size(), 2u);
    for (const std::string& a : abiertos) {
        EXPECT_TRUE(std::filesystem::exists(a)) << a;
        EXPECT_EQ(std::filesystem::path(a).parent_path(), std::filesystem::path(carpeta->ruta()));
    }
    EXPECT_NE(abiertos[0], abiertos[1]);
    EXPECT_NE(abiertos[1].find(" - scores.txt"), std::string::npos);
    FormGraficoBarras* g = nullptr;
    for (QWidget* v : QApplication::topLevelWidgets())
        if (auto* b = qobject_cast<FormGraficoBarras*>(v)) g = b;
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->windowTitle(), "Maria_Lopez - Ecliptic - ");
    EXPECT_TRUE(g->isVisible());
    g->superficie->imagen().save(QString::fromStdString(std::string(VK_RENDERS_DIR) + "/grafico_factores.png"));
    // a bar in the colour of F2 (tension: red) at least
    EXPECT_GT(pixeles(g->superficie->imagen(), rgb(255, 0, 0)), 50);
    EXPECT_EQ(nucleo().modo_llamada, "#VD");

    // with no desktop viewer the message says where the file is
    fija_abridor([](const std::string&) { return false; });
    mensajes.clear();
    w->ComListado->click();
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_NE(mensajes[0].find(carpeta->ruta()), std::string::npos) << mensajes[0];
}

}  // namespace
