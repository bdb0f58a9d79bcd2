// The wheel as a person sees it: the current chart drawn on an image as the main window
// draws it (header, wheel, aspect lines, longitude columns, element balance) for several
// house systems and chart kinds, written as PNG files under the build folder's renders/
// for a reader to look at, with the pixel checks that tell a drawing went wrong.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <filesystem>
#include <functional>
#include <set>

#include "platform/qt/fuentes.h"
#include "platform/qt/lienzo_qt.h"
#include "render/cabecera.h"
#include "render/elementos.h"
#include "render/rueda.h"
#include "render/tabla_posiciones.h"
#include "tests/common/aplicacion_qt.h"
#include "tests/render/carta_prueba.h"

namespace {

constexpr int kAncho = 1050, kAlto = 760;   // pixels of the picture, about a main window

class RuedaPng : public ConCartaDibujo {
protected:
    void SetUp() override {
        aplicacion_qt();
        ConCartaDibujo::SetUp();
        ASSERT_TRUE(registra_fuente("Voduzarezo.ttf"));
        std::filesystem::create_directories(VK_RENDERS_DIR);
    }

    // Draws the chart of the person as the main window does and writes it.
    QImage dibuja(const Persona& p, const std::string& nombre) {
        nucleo().reg_natal = registro_de(p);
        LienzoImagen l(kAncho, kAlto);
        l.BackColor(dibujo().color_fondo);
        l.ForeColor(dibujo().color_forma);
        dibujo().lienzo_tv = &l;
        dibuja_carta(carta_prueba(), opciones_prueba(), true, static_cast<float>(l.ScaleWidth() / 2), static_cast<float>(l.ScaleHeight() / 2), l);
        dibujo().lienzo_tv = nullptr;
        EXPECT_TRUE(l.guarda(std::string(VK_RENDERS_DIR) + "/" + nombre + ".png"));
        return l.imagen().copy();
    }
};

// Pixels of exactly that colour.
int pixeles(const QImage& im, Color c) {
    const QRgb buscado = qRgb(rojo_de(c), verde_de(c), azul_de(c));
    int n = 0;
    for (int y = 0; y < im.height(); ++y)
        for (int x = 0; x < im.width(); ++x)
            if ((im.pixel(x, y) & 0xFFFFFF) == (buscado & 0xFFFFFF)) ++n;
    return n;
}

// Pixels of the colour within the circle of radius r (pixels) around the wheel's centre.
int pixeles_dentro(const QImage& im, Color c, double r) {
    const QRgb buscado = qRgb(rojo_de(c), verde_de(c), azul_de(c)) & 0xFFFFFF;
    const double cx = 0.93 * kAncho / 2, cy = kAlto / 2.0;
    int n = 0;
    for (int y = 0; y < im.height(); ++y)
        for (int x = 0; x < im.width(); ++x)
            if ((x - cx) * (x - cx) + (y - cy) * (y - cy) < r * r && (im.pixel(x, y) & 0xFFFFFF) == buscado) ++n;
    return n;
}

// Radius of the aspect circle in pixels.
double radio_aspectos() { return 0.9 * kAlto / 2.05 / 2; }

const Color kTrigono = 16711680, kCuadratura = 255, kOposicion = 200, kSextil = 16742400;

struct Caso {
    const char* nombre;
    std::function<void()> prepara;
    bool casas;   // cusp lines and arrows expected
};

TEST_F(RuedaPng, RuedasPorSistemaYTipoDeCarta) {
    const Caso casos[] = {
        {"rueda_placidus", [] { sistema(6); }, true},
        {"rueda_iguales", [] { sistema(2); }, true},
        {"rueda_ascension_recta",
         [] {
             opciones_prueba().modo_ecliptica = false;
             opciones_prueba().modo_ascension_recta = true;
         },
         true},
        {"rueda_heliocentrica",
         [] {
             opciones_prueba().modo_ecliptica = false;
             opciones_prueba().modo_helio = true;
         },
         false},
        {"rueda_armonico_2", [] { opciones_prueba().numero_armonico = 2; }, false},
    };
    std::set<QByteArray> distintas;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        carta_prueba() = EstadoCalculo{};
        opciones_prueba() = OpcionesCarta{};
        sistema(6);
        c.prepara();
        const QImage im = dibuja(kMadrid, c.nombre);
        distintas.insert(QByteArray(reinterpret_cast<const char*>(im.constBits()), static_cast<int>(im.sizeInBytes())));
        // Every sign glyph is drawn in its colour.
        for (int n = 1; n <= 12; ++n) EXPECT_GT(pixeles(im, dibujo().colores_signo[n - 1]), 0) << n;
        // Bodies in their colours: the Sun, Mars, Pluto.
        for (int p : {1, 6, 11}) EXPECT_GT(pixeles(im, dibujo().colores_planeta[p - 1]), 0) << p;
        // Aspect lines inside the aspect circle, in the aspect colours.
        const double r = radio_aspectos();
        const int lineas = pixeles_dentro(im, kTrigono, r) + pixeles_dentro(im, kCuadratura, r) +
                           pixeles_dentro(im, kOposicion, r) + pixeles_dentro(im, kSextil, r);
        EXPECT_GT(lineas, 50);
    }
    EXPECT_EQ(distintas.size(), std::size(casos));
}

TEST_F(RuedaPng, CuerposApinadosNoSeTocan) {
    carta(kAcuario);
    const QImage im = dibuja(kAcuario, "rueda_acuario");
    // The displayed places are at least 6 degrees apart.
    const auto& P = carta_prueba().planetas_carta;
    for (int i = 1; i <= 11; ++i)
        for (int j = i + 1; j <= 11; ++j) {
            double d = std::fabs(std::fmod(P[i] - P[j], 360.0));
            d = std::min(d, 360 - d);
            EXPECT_GE(d, 6.0 - 1e-9) << i << " " << j;
        }
    EXPECT_GT(pixeles(im, dibujo().colores_planeta[0]), 0);
}

TEST_F(RuedaPng, TablaDePosiciones) {
    carta(kMadrid);
    LienzoImagen l(1100, 560);
    l.BackColor(dibujo().color_fondo);
    l.Cls();
    float x = 1400, y = 900;
    tabla_posiciones(carta_prueba(), opciones_prueba(), x, y, l);
    ASSERT_TRUE(l.guarda(std::string(VK_RENDERS_DIR) + "/tabla_posiciones.png"));
    EXPECT_GT(pixeles(l.imagen(), dibujo().colores_planeta[0]), 0);
}

TEST_F(RuedaPng, PaginaImpresa) {
    // The printed page as the print command lays it out: wheel, table, balance, header.
    const std::string pdf = std::string(VK_RENDERS_DIR) + "/rueda_impresora.pdf";
    std::filesystem::remove(pdf);
    {
        carta(kMadrid);
        LienzoImpresora l(pdf);
        l.ForeColor(0);
        dibuja_rueda(carta_prueba(), opciones_prueba(), static_cast<float>(l.ScaleWidth() / 1.98), static_cast<float>(l.ScaleHeight() / 2.87),
                     carta_prueba().posiciones_carta, l);
        float x = static_cast<float>(l.Width() / 13), y = static_cast<float>(l.Height() / 1.4);
        tabla_posiciones(carta_prueba(), opciones_prueba(), x, y, l);
        x = 25;
        y = 985;
        bool forma = false;
        tabla_elementos(carta_prueba(), x, y, forma, l);
        cabecera_carta(opciones_prueba(), 150, 10, l);
        l.EndDoc();
    }
    ASSERT_TRUE(std::filesystem::exists(pdf));
    EXPECT_GT(std::filesystem::file_size(pdf), 10000u);
}

}  // namespace
