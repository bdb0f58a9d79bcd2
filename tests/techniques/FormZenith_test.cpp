// The zenith window as a user sees it: opened in the light-on-dark scheme, its background
// command opening the black-on-white version, printing that version as a PDF page of the
// program folder; both schemes and the page written as PNG files under the build folder's
// renders/ for a reader to look at, with the pixel checks that tell a drawing went wrong.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMenuBar>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>

#include "platform/qt/dialogos.h"
#include "platform/qt/escritorio.h"
#include "platform/qt/fuentes.h"
#include "platform/qt/lienzo_qt.h"
#include "platform/qt/menus.h"
#include "platform/qt/ventana_lienzo.h"
#include "techniques/ui/FormZenith.h"
#include "tests/common/aplicacion_qt.h"
#include "tests/common/margenes_pdf.h"
#include "tests/render/carta_prueba.h"

namespace {

class VentanaZenith : public ConCartaDibujo {
protected:
    void SetUp() override {
        aplicacion_qt();
        menus_legibles_siempre();   // as the program starts
        ConCartaDibujo::SetUp();
        ASSERT_TRUE(registra_fuente("Voduzarezo.ttf"));
        std::filesystem::create_directories(VK_RENDERS_DIR);
        nucleo().reg_natal = registro_de(kMadrid);
        servicios_zenith().hay_impresora = [] { return false; };
        fija_abridor([this](const std::string& r) {
            abiertos.push_back(r);
            return true;
        });
        ganchos_dialogos().mensaje = [this](const std::string& t, const std::string&, int) {
            mensajes.push_back(t);
            return caja::r_ok;
        };
    }
    void TearDown() override {
        // a window takes its own pop-ups with it: the list is read before anything goes
        std::vector<QPointer<QWidget>> zenit;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "FormZenith") zenit.emplace_back(w);
        for (const QPointer<QWidget>& w : zenit) delete w.data();
        servicios_zenith() = ServiciosZenith{};
        fija_abridor(nullptr);
        ganchos_dialogos() = GanchosDialogos{};
        ConCartaDibujo::TearDown();
    }

    static std::vector<FormZenith*> ventanas() {
        std::vector<FormZenith*> v;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* z = qobject_cast<FormZenith*>(w); z && z->isVisible()) v.push_back(z);
        return v;
    }

    static QImage guarda(FormZenith& w, const std::string& nombre) {
        const QImage im = w.lienzo_zenith->imagen().copy();
        im.save(QString::fromStdString(std::string(VK_RENDERS_DIR) + "/" + nombre + ".png"));
        return im;
    }

    std::vector<std::string> abiertos, mensajes;
};

int pixeles(const QImage& im, QRgb c, QRect zona = {}) {
    if (zona.isNull()) zona = im.rect();
    int n = 0;
    for (int y = zona.top(); y <= zona.bottom(); ++y)
        for (int x = zona.left(); x <= zona.right(); ++x)
            if ((im.pixel(x, y) & 0xFFFFFF) == (c & 0xFFFFFF)) ++n;
    return n;
}

// Pixels of a menu's caption that stand out from the bar's background.
int legibles(FormZenith& w, QAction* menu) {
    QMenuBar& barra = *w.menuBar();
    const QImage im = barra.grab(barra.actionGeometry(menu)).toImage();
    const int fondo = qGray(barra.palette().color(QPalette::Window).rgb());
    int n = 0;
    for (int y = 0; y < im.height(); ++y)
        for (int x = 0; x < im.width(); ++x)
            if (std::abs(qGray(im.pixel(x, y)) - fondo) > 110) ++n;
    return n;
}

int paginas_pdf(const std::string& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    const std::regex pagina(R"(/Type\s*/Page[^s])");
    return static_cast<int>(std::distance(std::sregex_iterator(bytes.begin(), bytes.end(), pagina), std::sregex_iterator()));
}

// A natal aspect file with an orb out of range makes no zenith chart: the message names
// the file and its line.
TEST_F(VentanaZenith, ArchivoDeAspectosDanadoNoHaceCarta) {
    carpeta->escribe("danado.nas", "[Aspectos]\r\nAspecto1=Conjunction,0\r\n[SU]\r\n0=1E30\r\n");
    nucleo().archivo_asp_natal = carpeta->archivo("danado.nas");
    EXPECT_EQ(cartaZenith(false), nullptr);
    EXPECT_TRUE(ventanas().empty());
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_NE(mensajes[0].find("danado.nas, line 4"), std::string::npos) << mensajes[0];
}

TEST_F(VentanaZenith, OscuraYLuegoBlancaConSusMenus) {
    FormZenith* oscura = cartaZenith(false);
    ASSERT_NE(oscura, nullptr);
    EXPECT_EQ(oscura->windowTitle(), "Zenith");
    EXPECT_TRUE(oscura->mn_fondo->isVisible());
    EXPECT_FALSE(oscura->mn_Imprimir->isVisible());
    EXPECT_EQ(oscura->mn_salir->text(), "E&xit");
    EXPECT_EQ(oscura->mn_fondo->text(), "&Black on white");
    EXPECT_FALSE(oscura->fondo_bn);
    // the outer size the layout is made for: 16000 by 10500 twips
    EXPECT_NEAR(oscura->ancho_ext, 16000, 15);
    EXPECT_NEAR(oscura->alto_ext, 10500, 15);
    const QImage a = guarda(*oscura, "zenith_oscuro");
    oscura->grab().save(QString::fromStdString(std::string(VK_RENDERS_DIR) + "/zenith_oscuro_ventana.png"));
    // the menus read on the window's dark blue
    EXPECT_EQ(oscura->menuBar()->palette().color(QPalette::Window), QColor(0, 8, 16));
    EXPECT_GT(legibles(*oscura, oscura->mn_salir), 40);
    EXPECT_GT(legibles(*oscura, oscura->mn_fondo), 40);
    // dark blue background, white texts and grid
    EXPECT_GT(pixeles(a, qRgb(0, 8, 16)), a.width() * a.height() / 2);
    EXPECT_GT(pixeles(a, qRgb(255, 255, 255)), 2000);
    // the red Ascendant and Descendant labels
    EXPECT_GT(pixeles(a, qRgb(255, 0, 0)), 20);

    // the background command opens a further, printable window; this one stays as it is
    oscura->mn_fondo->trigger();
    EXPECT_TRUE(oscura->fondo_bn);
    std::vector<FormZenith*> v = ventanas();
    ASSERT_EQ(v.size(), 2u);
    FormZenith* blanca = v[0] == oscura ? v[1] : v[0];
    EXPECT_TRUE(blanca->mn_Imprimir->isVisible());
    EXPECT_FALSE(blanca->mn_fondo->isVisible());
    EXPECT_FALSE(blanca->fondo_bn);
    const QImage b = guarda(*blanca, "zenith_blanco");
    blanca->grab().save(QString::fromStdString(std::string(VK_RENDERS_DIR) + "/zenith_blanco_ventana.png"));
    EXPECT_GT(legibles(*blanca, blanca->mn_Imprimir), 40);
    EXPECT_GT(pixeles(b, qRgb(255, 255, 255)), b.width() * b.height() / 2);
    EXPECT_GT(pixeles(b, qRgb(0, 0, 0)), 2000);
    EXPECT_LT(pixeles(b, qRgb(0, 8, 16)), 10);
    EXPECT_EQ(oscura->lienzo_zenith->imagen(), a);

    // again from the dark window: a light-on-dark one, then a black-on-white one
    oscura->mn_fondo->trigger();
    EXPECT_EQ(ventanas().size(), 3u);
    EXPECT_FALSE(oscura->fondo_bn);

    // leave closes this window only
    blanca->mn_salir->trigger();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(ventanas().size(), 2u);
}

TEST_F(VentanaZenith, ImprimeUnaPaginaApaisadaEnPdf) {
    FormZenith* w = cartaZenith(true);
    ASSERT_TRUE(w->mn_Imprimir->isVisible());
    w->mn_Imprimir->trigger();
    const std::string pdf = carpeta->archivo("Zenith_Maria_Lopez.pdf");
    EXPECT_EQ(ruta_pdf_zenith(nucleo().reg_natal), pdf);
    ASSERT_TRUE(std::filesystem::exists(pdf));
    EXPECT_EQ(abiertos, std::vector<std::string>{pdf});
    EXPECT_TRUE(mensajes.empty());
    EXPECT_EQ(paginas_pdf(pdf), 1);
    expect_margenes_de_10_mm(pdf);

    const QString pdftoppm = QStandardPaths::findExecutable("pdftoppm");
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    if (pdftoppm.isEmpty() || pdftotext.isEmpty()) GTEST_SKIP() << "pdftoppm or pdftotext is missing";
    QTemporaryDir dir;
    const QString png = dir.path() + "/pagina";
    ASSERT_EQ(QProcess::execute(pdftoppm, {"-r", "60", "-png", "-singlefile", QString::fromStdString(pdf), png}), 0);
    const QImage pagina(png + ".png");
    ASSERT_FALSE(pagina.isNull());
    pagina.save(QString::fromStdString(std::string(VK_RENDERS_DIR) + "/zenith_impreso.png"));
    // landscape, the picture filling the page's width: ink at both sides and at the bottom
    EXPECT_GT(pagina.width(), pagina.height());
    auto tinta = [&](double x0, double y0, double x1, double y1) {
        int n = 0;
        for (int y = static_cast<int>(y0 * pagina.height()); y < static_cast<int>(y1 * pagina.height()); ++y)
            for (int x = static_cast<int>(x0 * pagina.width()); x < static_cast<int>(x1 * pagina.width()); ++x)
                if (qGray(pagina.pixel(x, y)) < 200) ++n;
        return n;
    };
    EXPECT_GT(tinta(0.0, 0.0, 0.3, 0.15), 50);     // header
    EXPECT_GT(tinta(0.0, 0.4, 0.4, 0.95), 500);    // aspect table
    EXPECT_GT(tinta(0.3, 0.1, 0.8, 0.9), 1000);    // the chart
    EXPECT_GT(tinta(0.85, 0.0, 1.0, 0.6), 100);    // the list
    QProcess texto;
    texto.start(pdftotext, {QString::fromStdString(pdf), "-"});
    ASSERT_TRUE(texto.waitForFinished(30000));
    const QString t = QString::fromUtf8(texto.readAllStandardOutput());
    for (const char* s : {"Maria Lopez", "Zenith chart", "Mean:", "Strength:", "ZE:", "ZA:"})
        EXPECT_TRUE(t.contains(s)) << s;
}

TEST_F(VentanaZenith, PdfQueNoSePuedeEscribir) {
    carpeta->escribe("Zenith_Maria_Lopez.pdf/contenido", "x");
    FormZenith* w = cartaZenith(true);
    EXPECT_FALSE(w->mn_Imprimir_Click());
    EXPECT_TRUE(abiertos.empty());
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_NE(mensajes[0].find("Zenith_Maria_Lopez.pdf"), std::string::npos) << mensajes[0];
    EXPECT_TRUE(w->isVisible());
}

}  // namespace

namespace {

// The chart at the full size of its layout, for a reader to look at closely.
TEST_F(VentanaZenith, TamanoCompletoEnImagen) {
    const CartaZenith z = calcula_zenith(nucleo().reg_natal, nucleo().archivo_asp_natal);
    for (bool bn : {false, true}) {
        LienzoImagen l(1067, 700);
        dibuja_zenith(z, nucleo().reg_natal, bn, l);
        EXPECT_TRUE(l.guarda(std::string(VK_RENDERS_DIR) + (bn ? "/zenith_completo_blanco.png" : "/zenith_completo.png")));
    }
}

}  // namespace
