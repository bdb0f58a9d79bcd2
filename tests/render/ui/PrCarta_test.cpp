// Chart printing, offscreen and without a printer: the preview in dark blue with the
// drawing colour put back after it, the printed page as a PDF in the program folder named
// after the chart and opened on the desktop, what that page holds, and the file names
// made from persons' names.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <regex>
#include <vector>

#include "core/ayudas.h"
#include "core/textos.h"
#include "platform/qt/dialogos.h"
#include "platform/qt/escritorio.h"
#include "platform/qt/fuentes.h"
#include "platform/lienzo_registro.h"
#include "platform/qt/lienzo_qt.h"
#include "platform/qt/ventana_lienzo.h"
#include "render/rueda.h"
#include "render/ui/PrCarta.h"
#include "render/ui/nombre_carta.h"
#include "tests/common/aplicacion_qt.h"
#include "tests/common/fallo_disco.h"
#include "tests/common/margenes_pdf.h"
#include "tests/render/carta_prueba.h"

namespace {

class Impresion : public ConCartaDibujo {
protected:
    void SetUp() override {
        aplicacion_qt();
        ConCartaDibujo::SetUp();
        ASSERT_TRUE(registra_fuente("Voduzarezo.ttf"));
        std::filesystem::create_directories(VK_RENDERS_DIR);
        nucleo().reg_natal = registro_de(kMadrid);
        dibujo().nombre_coordenadas = "Ecliptic";
        dibujo().nombre_sistema_casas = "Placidus";
        fija_abridor([this](const std::string& d) {
            abiertos.push_back(d);
            return true;
        });
        ganchos_dialogos() = GanchosDialogos{};
        ganchos_dialogos().mensaje = [this](const std::string& t, const std::string&, int) {
            mensajes.push_back(t);
            return caja::r_ok;
        };
        opciones_impresion() = OpcionesImpresion{};
        opciones_impresion().hay_impresora = [] { return false; };
    }
    void TearDown() override {
        fija_abridor({});
        ganchos_dialogos() = GanchosDialogos{};
        opciones_impresion() = OpcionesImpresion{};
        delete prcarta_si_existe();
        ConCartaDibujo::TearDown();
    }

    // The print command with a person at the preview pressing Print.
    void imprime() {
        opciones_impresion().muestra_modal = [this](QDialog& d) {
            auto& p = static_cast<PrCarta&>(d);
            forma_en_previa = dibujo().color_forma;
            previa = p.tv->imagen().copy();
            QPushButton* imprimir = p.findChild<QPushButton*>("ComImprimir");
            EXPECT_NE(imprimir, nullptr);
            if (imprimir) imprimir->click();
            return 0;
        };
        imprime_carta(nullptr, carta_prueba(), opciones_prueba());
    }

    std::vector<std::string> abiertos, mensajes;
    Color forma_en_previa = 0;
    QImage previa;
};

int pixeles(const QImage& im, Color c) {
    const QRgb buscado = qRgb(rojo_de(c), verde_de(c), azul_de(c)) & 0xFFFFFF;
    int n = 0;
    for (int y = 0; y < im.height(); ++y)
        for (int x = 0; x < im.width(); ++x)
            if ((im.pixel(x, y) & 0xFFFFFF) == buscado) ++n;
    return n;
}

// Pages of a PDF file as its page objects count them.
int paginas_pdf(const std::string& ruta) {
    const std::string bytes = [&] {
        std::ifstream f(ruta, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    }();
    const std::regex pagina(R"(/Type\s*/Page[^s])");
    return static_cast<int>(std::distance(std::sregex_iterator(bytes.begin(), bytes.end(), pagina), std::sregex_iterator()));
}

// A place of 116 characters, longer than the line beside the wheel: the preview writes
// every text of the page's header and footer as the page does, the place cut short before
// the wheel alike on both (the sheet of the preview and an A4 page of the PDF printer).
TEST_F(Impresion, LaVistaPreviaEscribeLosTextosDeLaPagina) {
    const std::string lugar = "Santa Cruz de la Sierra del Valle Grande de las Tres Cumbres y los Cinco Rios "
                              "Antiguos del Norte y del Sureste,Spain";
    ASSERT_EQ(lugar.size(), 116u);
    asigna(nucleo().reg_natal.Lugar, lugar);
    const double mm = 1440 / 25.4;
    LienzoRegistro previa(8400, 11880);
    LienzoRegistro pagina(190 * mm, 277 * mm, 210 * mm, 297 * mm, true);
    EstadoCalculo c1 = carta_prueba(), c2 = carta_prueba();
    dibuja_previa_carta(c1, opciones_prueba(), previa);
    dibuja_pagina_carta(c2, opciones_prueba(), pagina, false);
    auto de_la_pagina = [&](const LienzoRegistro& l) {
        std::vector<std::string> r;
        for (const std::string& llamada : l.llamadas()) {
            if (llamada.rfind("Print \"", 0) != 0) continue;
            const std::string t = llamada.substr(7, llamada.find('"', 7) - 7);
            if (t.rfind("Santa Cruz", 0) == 0 || t.rfind("Maria", 0) == 0 || t == texto_idioma("Pantalla", "pie_carta"))
                r.push_back(t);
        }
        return r;
    };
    const std::vector<std::string> en_previa = de_la_pagina(previa), en_pagina = de_la_pagina(pagina);
    EXPECT_EQ(en_previa, en_pagina);
    ASSERT_EQ(en_pagina.size(), 3u);
    EXPECT_TRUE(en_pagina[1].ends_with("...")) << en_pagina[1];   // the place, cut before the wheel
}

TEST_F(Impresion, VistaPreviaAzulYPaginaEnPdf) {
    const Color propia = rgb(40, 40, 40);
    dibujo().color_forma = propia;
    imprime();

    // the preview in dark blue, the main window's colour back afterwards
    EXPECT_EQ(forma_en_previa, QBColor(1));
    EXPECT_GT(pixeles(previa, QBColor(1)), 2000);
    EXPECT_EQ(pixeles(previa, propia), 0);
    EXPECT_EQ(dibujo().color_forma, propia);
    // the preview shows the sheet with the page as far inside it as on paper
    const int mx = static_cast<int>(previa.width() * (kMargenPdfMm + 5) / 210) - 1;
    const int my = static_cast<int>(previa.height() * (kMargenPdfMm + 5) / 297) - 1;
    int fuera = 0;
    for (int y = 0; y < previa.height(); ++y)
        for (int x = 0; x < previa.width(); ++x)
            if ((x < mx || x >= previa.width() - mx || y < my || y >= previa.height() - my) &&
                qGray(previa.pixel(x, y)) < 200)
                ++fuera;
    EXPECT_EQ(fuera, 0);
    previa.save(QString::fromStdString(std::string(VK_RENDERS_DIR) + "/vista_previa.png"));

    // one page in the program folder, named after the chart, opened on the desktop
    const std::string pdf = carpeta->archivo("Maria_Lopez_Ecliptic_Placidus.pdf");
    EXPECT_EQ(ruta_pdf_carta(opciones_prueba()), pdf);
    ASSERT_TRUE(std::filesystem::exists(pdf));
    EXPECT_EQ(abiertos, std::vector<std::string>{pdf});
    EXPECT_TRUE(mensajes.empty());
    EXPECT_EQ(paginas_pdf(pdf), 1);
    EXPECT_GT(std::filesystem::file_size(pdf), 10000u);
}

TEST_F(Impresion, PdfQueNoSePuedeEscribir) {
    // a folder stands where the page would go: the user is told, nothing is opened
    carpeta->escribe("Maria_Lopez_Ecliptic_Placidus.pdf/contenido", "x");
    imprime();
    EXPECT_TRUE(abiertos.empty());
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_NE(mensajes[0].find("could not be written"), std::string::npos) << mensajes[0];
    EXPECT_NE(mensajes[0].find("Maria_Lopez_Ecliptic_Placidus.pdf"), std::string::npos) << mensajes[0];
}

// A full disk while the page is written: the user is told why, nothing is opened, and the
// page printed before stays whole.
TEST_F(Impresion, UnDiscoLlenoSeDiceYNoSeImprime) {
    imprime();
    const std::string pdf = ruta_pdf_carta(opciones_prueba());
    ASSERT_EQ(abiertos, std::vector<std::string>{pdf});
    const std::string antes = carpeta->lee(nombre_archivo(pdf));
    {
        const FalloDisco lleno(pdf, PasoArchivo::escribe, ENOSPC);
        imprime();
    }
    EXPECT_EQ(abiertos.size(), 1u);
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_EQ(mensajes[0], texto_idioma_con("Mensajes", "no_escrito", pdf) + " " + texto_idioma("Mensajes", "causa_lleno"));
    EXPECT_EQ(carpeta->lee(nombre_archivo(pdf)), antes);
    for (const std::string& f : archivos_de(carpeta->ruta())) EXPECT_EQ(f.find(".vktmp"), std::string::npos) << f;
}

// What a reader sees on the printed page: rendered with the PDF tools when the machine
// has them.
TEST_F(Impresion, LaPaginaImpresaTieneRuedaTablaRepartoCabeceraYPie) {
    const QString pdftoppm = QStandardPaths::findExecutable("pdftoppm");
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    if (pdftoppm.isEmpty() || pdftotext.isEmpty()) GTEST_SKIP() << "pdftoppm or pdftotext is missing";
    imprime();
    const std::string pdf = ruta_pdf_carta(opciones_prueba());
    ASSERT_TRUE(std::filesystem::exists(pdf));

    QTemporaryDir dir;
    const QString png = dir.path() + "/pagina";
    ASSERT_EQ(QProcess::execute(pdftoppm, {"-r", "60", "-png", "-singlefile", QString::fromStdString(pdf), png}), 0);
    const QImage pagina(png + ".png");
    ASSERT_FALSE(pagina.isNull());
    pagina.save(QString::fromStdString(std::string(VK_RENDERS_DIR) + "/pagina_impresa.png"));
    EXPECT_LT(pagina.width(), pagina.height());   // A4 upright

    // ink in each part of the page, as fractions of it
    auto tinta = [&](double x0, double y0, double x1, double y1) {
        int n = 0;
        for (int y = static_cast<int>(y0 * pagina.height()); y < static_cast<int>(y1 * pagina.height()); ++y)
            for (int x = static_cast<int>(x0 * pagina.width()); x < static_cast<int>(x1 * pagina.width()); ++x)
                if (qGray(pagina.pixel(x, y)) < 200) ++n;
        return n;
    };
    struct Parte { const char* nombre; double x0, y0, x1, y1; int minimo; };
    const Parte partes[] = {
        {"cabecera", 0.0, 0.0, 0.4, 0.1, 100},
        {"rueda", 0.3, 0.2, 0.7, 0.5, 1000},
        {"reparto de elementos", 0.0, 0.57, 0.17, 0.68, 100},
        {"reparto de modalidades", 0.8, 0.57, 1.0, 0.68, 100},
        {"tabla", 0.05, 0.72, 0.95, 0.93, 1000},
        {"pie", 0.0, 0.93, 0.5, 0.97, 20},
    };
    for (const Parte& p : partes) EXPECT_GT(tinta(p.x0, p.y0, p.x1, p.y1), p.minimo) << p.nombre;

    // Nothing within the printable area's margin and the page's own 5 mm of any edge of the
    // sheet (a pixel of the rendering's blur allowed): the table's right edge, the footer
    // and the wheel all keep inside what a printer prints.
    const double margen = (kMargenPdfMm + 5) / 25.4 * 60 - 1;   // pixels at 60 dpi
    const double mx = margen / pagina.width(), my = margen / pagina.height();
    EXPECT_EQ(tinta(0, 0, mx, 1), 0) << "left";
    EXPECT_EQ(tinta(1 - mx, 0, 1, 1), 0) << "right";
    EXPECT_EQ(tinta(0, 0, 1, my), 0) << "top";
    EXPECT_EQ(tinta(0, 1 - my, 1, 1), 0) << "bottom";
    expect_margenes_de_10_mm(pdf);
    EXPECT_GT(tinta(0.9, 0.72, 1 - mx, 0.93), 100);   // the table reaches towards the right margin

    // the texts as a reader would copy them: header, table titles, footer
    QProcess texto;
    texto.start(pdftotext, {QString::fromStdString(pdf), "-"});
    ASSERT_TRUE(texto.waitForFinished(30000));
    const QString t = QString::fromUtf8(texto.readAllStandardOutput());
    for (const char* s : {"Maria Lopez", "Madrid", "Longitude", "Declination", "Heliocentric", "Chart drawn with Velkaris"})
        EXPECT_TRUE(t.contains(s)) << s;
}

// A lienzo drawing as its kind does that also keeps, in its own twips, the box of every
// text as its font measures it and every framed box.
struct Rect {
    double x0, y0, x1, y1;
    std::string texto;
};
template <class Base>
class Medida : public Base {
public:
    using Base::Base;
    std::vector<Rect> textos, cajas;

protected:
    void pinta_texto(double x, double y, std::string_view t) override {
        if (t.find_first_not_of(' ') != std::string_view::npos)
            textos.push_back({x, y, x + this->TextWidth(t), y + this->TextHeight(t), std::string(t)});
        Base::pinta_texto(x, y, t);
    }
    void pinta_linea(double x1, double y1, double x2, double y2, Color c, Caja caja) override {
        if (caja == Caja::borde) cajas.push_back({std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2), ""});
        Base::pinta_linea(x1, y1, x2, y2, c, caja);
    }
};

// Every title and row of the positions table lies inside its box, measured with the fonts
// the page is drawn in: the page on A4 and on Letter paper, and the preview that shows it.
// (The right box's last title ran into its border, and the preview drew rows below the
// boxes that the page has not.)
template <class L>
void expect_tabla_en_sus_cajas(const L& l, const std::string& donde) {
    // the table's two boxes: the widest and the one beside it at the same height
    ASSERT_GE(l.cajas.size(), 2u) << donde;
    const Rect izq = *std::max_element(l.cajas.begin(), l.cajas.end(), [](const Rect& a, const Rect& b) {
        return a.x1 - a.x0 < b.x1 - b.x0;
    });
    const auto d = std::find_if(l.cajas.begin(), l.cajas.end(),
                                [&](const Rect& c) { return c.y0 == izq.y0 && c.x0 > izq.x1; });
    ASSERT_NE(d, l.cajas.end()) << donde;
    const Rect der = *d;
    const double fila = (izq.y1 - izq.y0) / 11;
    int dentro = 0;
    std::vector<Rect> titulos;
    for (const Rect& t : l.textos) {
        const double cx = (t.x0 + t.x1) / 2, cy = (t.y0 + t.y1) / 2;
        // the texts of the table's span, down to two rows below its boxes (the page's
        // footer aside)
        if (cx < izq.x0 || cx > der.x1 || cy < izq.y0 || cy > izq.y1 + 2 * fila) continue;
        if (t.texto == texto_idioma("Pantalla", "pie_carta")) continue;
        const Rect& c = cx <= izq.x1 ? izq : der;
        // across, the text's whole width; down, its middle well inside (a glyph font's
        // line is taller than the ink it draws)
        const bool cabe = t.x0 >= c.x0 && t.x1 <= c.x1 && cy >= c.y0 + fila / 4 && cy <= c.y1 - fila / 4;
        EXPECT_TRUE(cabe) << donde << ": \"" << t.texto << "\" at " << t.x0 << "," << t.y0 << "-" << t.x1 << ","
                          << t.y1 << " outside its box " << c.x0 << "," << c.y0 << "-" << c.x1 << "," << c.y1;
        dentro += cabe;
        if (cy < izq.y0 + fila) titulos.push_back(t);
    }
    EXPECT_GT(dentro, 150) << donde;
    // no title runs into the next
    ASSERT_EQ(titulos.size(), 9u) << donde;
    std::sort(titulos.begin(), titulos.end(), [](const Rect& a, const Rect& b) { return a.x0 < b.x0; });
    for (size_t i = 1; i < titulos.size(); ++i)
        EXPECT_LE(titulos[i - 1].x1, titulos[i].x0) << donde << ": " << titulos[i - 1].texto << " / " << titulos[i].texto;
}

TEST_F(Impresion, LaTablaDeLaPaginaCabeEnSusCajas) {
    QTemporaryDir dir;
    for (const bool letter : {false, true}) {
        Medida<LienzoImpresora> pagina((dir.path() + "/pagina.pdf").toStdString());
        if (letter) pagina.impresora().setPageSize(QPageSize(QPageSize::Letter));
        pagina.Print("");
        EstadoCalculo c = carta_prueba();
        dibuja_pagina_carta(c, opciones_prueba(), pagina, letter);
        pagina.EndDoc();
        expect_tabla_en_sus_cajas(pagina, letter ? "Letter" : "A4");
    }
    // the preview, at the size of the print command's sheet
    Medida<LienzoImagen> previa(560, 792);
    EstadoCalculo c = carta_prueba();
    dibuja_previa_carta(c, opciones_prueba(), previa);
    expect_tabla_en_sus_cajas(previa, "preview");
}

TEST_F(Impresion, LaVentanaPrincipalConservaLaCartaDibujada) {
    // The positions table of the preview and of the page computes the chart again; once
    // printed, the shared tables hold the chart the wheel was drawn from, as the main
    // window's mouse-over and its redraws read them.
    const std::function<void(OpcionesCarta&)> tipos[] = {
        [](OpcionesCarta& o) { o.numero_armonico = 2; },
        [](OpcionesCarta& o) {
            o.modo_ecliptica = false;
            o.modo_ascension_recta = true;
        },
    };
    for (const auto& tipo : tipos) {
        opciones_prueba() = OpcionesCarta{};
        tipo(opciones_prueba());
        LienzoImagen otra(600, 430);
        dibuja_carta(carta_prueba(), opciones_prueba(), true, static_cast<float>(otra.ScaleWidth() / 2), static_cast<float>(otra.ScaleHeight() / 2),
                     otra);
        const EstadoCalculo esperada = carta_prueba();

        imprime();
        const EstadoCalculo& c = carta_prueba();
        for (int p = 1; p <= 25; ++p)
            EXPECT_DOUBLE_EQ(c.posiciones_carta[0][p], esperada.posiciones_carta[0][p]) << p;
        for (int p = 1; p <= 11; ++p) EXPECT_DOUBLE_EQ(c.planetas_carta[p], esperada.planetas_carta[p]) << p;
    }
}

TEST_F(Impresion, NombresDeArchivo) {
    struct Caso {
        const char *nombre, *apellido;
        bool ahora;
        const char* esperado;
    };
    const Caso casos[] = {
        {"Maria", "Lopez", false, "Maria_Lopez_Ecliptic_Placidus"},
        // a folder separator or a control character in a name would put the file elsewhere
        // or make it unwritable
        {"AC/DC", "Back\\slash", false, "ACDC_Backslash_Ecliptic_Placidus"},
        {"Tab\tbed", "Line\x01", false, "Tabbed_Line_Ecliptic_Placidus"},
        // the chart of the moment: kind, date and time
        {"", "", true, "Ecliptic_1992_04_12_11_30"},
    };
    for (const Caso& c : casos) {
        RegistroNatal r = registro_de(kMadrid);
        asigna(r.Nombre, c.nombre);
        asigna(r.Apellido, c.apellido);
        nucleo().reg_natal = r;
        EXPECT_EQ(nombre_archivo_carta(c.ahora, opciones_prueba()), c.esperado) << c.esperado;
    }
    dibujo().nombre_coordenadas = "Right asc./Equatorial";
    EXPECT_EQ(nombre_archivo_carta(true, opciones_prueba()), "Right asc.Equatorial_1992_04_12_11_30");

    // the house system is the one the chart shows, whatever name an earlier kind left
    nucleo().reg_natal = registro_de(kMadrid);
    dibujo().nombre_coordenadas = "Ecliptic";
    struct Sistema {
        void (*pon)(OpcionesCarta&);
        const char* esperado;
    };
    const Sistema sistemas[] = {
        {[](OpcionesCarta&) {}, "Maria_Lopez_Ecliptic_Placidus"},
        {[](OpcionesCarta& o) { o.modo_ascension_recta = true; }, "Maria_Lopez_Ecliptic_Meridian"},
        {[](OpcionesCarta& o) { o.modo_ascension = true; }, "Maria_Lopez_Ecliptic_0 Aries"},
        {[](OpcionesCarta& o) { o.modo_helio = true; }, "Maria_Lopez_Ecliptic_No houses"},
    };
    dibujo().nombre_sistema_casas = "No houses";   // as the heliocentric kind leaves it
    for (const Sistema& k : sistemas) {
        OpcionesCarta o;
        k.pon(o);
        EXPECT_EQ(nombre_archivo_carta(false, o), k.esperado);
    }
    sistema(2);
    EXPECT_EQ(nombre_archivo_carta(false, OpcionesCarta{}), "Maria_Lopez_Ecliptic_Equal");
    // Windows-1252 letters reach the file system in its own encoding
    EXPECT_EQ(nombre_en_sistema("Jos\xe9"), "Jos\xc3\xa9");
}

}  // namespace
