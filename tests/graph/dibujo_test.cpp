#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <filesystem>

#include "core/ayudas.h"
#include "core/estado.h"
#include "core/nombres.h"
#include "core/registro.h"
#include "core/textos.h"
#include "graph/dibujo.h"
#include "platform/qt/lienzo_qt.h"
#include "tests/common/aplicacion_qt.h"
#include "tests/common/carpeta_prueba.h"
#include "tests/graph/grafico_prueba.h"
#include "wave/estado.h"
#include "wave/grafico.h"
#include "wave/ui/ajustes_onda.h"

namespace {

constexpr Color kRojo = rgb(255, 0, 0), kAzul = rgb(0, 0, 255);

// The totals of the hand-made graph, step by step.
const std::pair<float, float> kTotales[] = {{1000, 250}, {2500, 500}, {4000, 1000}, {500, 3000}, {0, 0}};

class Dibujo : public ConCarpeta {
protected:
    void SetUp() override {
        ConCarpeta::SetUp();
        carga_tablas_nombres();
        escribe_prefer("Predic", "porcentaje", "0");
        carpeta->escribe("Aspect_Files/x.aps",
                         "[Predic]\r\ngraduar=5000\r\nmediap=2000\r\nmedian=1000\r\ncolorp1=255\r\ncolorn1=16711680\r\n");
    }
    // A graph of n hourly steps from 1 March 2026 10:00 with the given totals.
    std::string grafico(const std::string& nombre, int n, const std::string& escala = "5000",
                        const std::string& persona = "Ana", const std::string& apellido = "Ruiz") {
        carpeta->escribe(nombre, cabecera_prueba(1.0 / 24, n / 24.0, escala, persona, apellido) + "\r\n" +
                                     pasos_prueba(2026, 3, 1, 10, 1.0 / 24, n, [](int k) {
                                         return k < 5 ? kTotales[k] : std::pair<float, float>{100.0f * (k % 7), 50};
                                     }));
        return carpeta->archivo(nombre);
    }
    void lista(std::initializer_list<std::string> rutas) {
        g.lista_rutas = {"[1]"};
        std::string r = "[1]";
        for (const auto& x : rutas) {
            g.lista_rutas.push_back(x);
            r += "," + x;
        }
        nucleo().ruta_grafico = r;
    }
    DatosGraf g;
    VistaGrafico v;
};

// Where a value of the hand-made graph lies on a target of that outer height.
double y_de(double v, double alto_interior, double alto) { return alto_interior / 1.07 - v * alto / (1.41f * 5000.0); }

TEST_F(Dibujo, CurvasALaAlturaDeSusTotales) {
    const std::string ruta = grafico("g.tgr", 5);
    g.lista_rutas = {ruta};
    nucleo().ruta_grafico = ruta;
    LienzoRegistro l(15000, 10000);
    dibuja_graficos(g, v, false, l);
    EXPECT_EQ(g.lista_rutas, (std::vector<std::string>{"1]", ruta}));
    EXPECT_EQ(nucleo().ruta_grafico, "1]," + ruta);
    const auto c = circulos(l);
    ASSERT_EQ(c.size(), 10u);
    const double paso_x = (15120 - 1 - 140 * 15120 / 1500.0) / 5;
    for (size_t k = 0; k < 5; ++k) {
        const Circulo& p = c[2 * k];
        const Circulo& n = c[2 * k + 1];
        EXPECT_EQ(p.color, kRojo);
        EXPECT_EQ(n.color, kAzul);
        EXPECT_EQ(p.r, 20);
        EXPECT_NEAR(p.x, 70 * 15120 / 1600.0 + k * paso_x, 1e-2) << k;
        EXPECT_NEAR(p.y, y_de(kTotales[k].first, 10000, 10120), 1e-2) << k;
        EXPECT_NEAR(n.y, y_de(kTotales[k].second, 10000, 10120), 1e-2) << k;
    }
    // grid labels of the scale 5000, the footer and the caption
    const auto t = impresos(l);
    EXPECT_EQ(t.front(), " 0");
    EXPECT_NE(std::find(t.begin(), t.end(), " 5000"), t.end());
    EXPECT_EQ(t.back(), "Ana Ruiz");
    EXPECT_EQ(v.titulo(), "Ana Ruiz [" + ruta + "...]");
    EXPECT_EQ(graficos().grafico_actual, ruta);   // the caption was still the design one
    // the frame ends the drawing
    EXPECT_NE(l.texto().find("DrawWidth = 5\nLine (15,15)-(14970,9970), 16776960, B"), std::string::npos);
}

TEST_F(Dibujo, ImagenDelGrafico) {
    aplicacion_qt();
    const std::string ruta = grafico("g.tgr", 5);
    g.lista_rutas = {ruta};
    LienzoImagen im(1008, 675);
    im.BackColor(rgb(236, 236, 236));
    dibuja_graficos(g, v, false, im);
    const std::string png = (std::filesystem::path(::testing::TempDir()) / "grafico_prueba.png").string();
    ASSERT_TRUE(im.guarda(png));
    const QImage& q = im.imagen();
    // a pixel of the curve's colour at (or right beside) each point
    auto cerca = [&](double xt, double yt, QColor c) {
        const int x = static_cast<int>(xt / 15), y = static_cast<int>(yt / 15);
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (q.pixelColor(x + dx, y + dy) == c) return true;
        return false;
    };
    const double W = 15120, H = 10125, SH = 10125;
    const double paso_x = (W - 1 - 140 * W / 1500) / 5;
    for (int k = 0; k < 5; ++k) {
        const double x = 70 * W / 1600 + k * paso_x;
        if (kTotales[k].first != kTotales[k].second) {
            EXPECT_TRUE(cerca(x, y_de(kTotales[k].first, SH, H), QColor(255, 0, 0))) << k;
            EXPECT_TRUE(cerca(x, y_de(kTotales[k].second, SH, H), QColor(0, 0, 255))) << k;
        }
    }
    // the grid line of 4500 in light yellow, where no curve passes
    const int y4500 = static_cast<int>(y_de(4500, SH, H) / 15);
    EXPECT_TRUE(cerca(150 * 15, y4500 * 15.0, QColor(255, 255, 0)));
    EXPECT_TRUE(cerca(950 * 15, y4500 * 15.0, QColor(255, 255, 0)));
    // above the top line nothing of the curves
    for (int x = 60; x < 1000; x += 7) {
        const QColor c = q.pixelColor(x, static_cast<int>(y_de(5200, SH, H) / 15));
        EXPECT_NE(c, QColor(255, 0, 0));
        EXPECT_NE(c, QColor(0, 0, 255));
    }
}

TEST_F(Dibujo, CadaGraficoDeUnConjuntoConSuLargo) {
    const std::string a = grafico("a.tgr", 40), b = grafico("b.tgr", 50, "5000", "Luis", "Gil");
    lista({a, b});
    g.colores_pos = {0, 11, 22, 33, 44, 55};
    g.colores_neg = {0, 111, 222, 333, 444, 555};
    LienzoRegistro l(15000, 10000);
    dibuja_graficos(g, v, false, l);
    const auto c = circulos(l);
    EXPECT_EQ(std::count_if(c.begin(), c.end(), [](const Circulo& x) { return x.color == 11; }), 40);
    EXPECT_EQ(std::count_if(c.begin(), c.end(), [](const Circulo& x) { return x.color == 222; }), 50);
    EXPECT_EQ(g.registros_fecha.size(), 50u);
    EXPECT_EQ(g.pie_grafico, "Ana Ruiz, Luis Gil");
    EXPECT_EQ(v.titulo(), "Graphs compared  [" + a + "," + b + "]");
}

TEST_F(Dibujo, PieUnaVezPorPersona) {
    const std::string a = grafico("a.tgr", 10), b = grafico("b.tgr", 10);
    lista({a, b});
    LienzoRegistro l(15000, 10000);
    dibuja_graficos(g, v, false, l);
    EXPECT_EQ(g.pie_grafico, "Ana Ruiz");
    adecua_pie(g, " Ana Ruiz ");
    adecua_pie(g, "");
    adecua_pie(g, "Eva Sol");
    EXPECT_EQ(g.pie_grafico, "Ana Ruiz, Eva Sol");
}

TEST_F(Dibujo, ArchivoQueFaltaTerminaElConjunto) {
    const std::string a = grafico("a.tgr", 10), b = grafico("b.tgr", 10);
    lista({a, carpeta->archivo("falta.tgr"), b});
    LienzoRegistro l(15000, 10000);
    dibuja_graficos(g, v, false, l);
    EXPECT_EQ(circulos(l).size(), 20u);   // only the first graph
    EXPECT_EQ(l.texto().find("DrawWidth = 5"), std::string::npos);   // and no frame
    // the missing file is named
    EXPECT_EQ(v.rechazo, texto_idioma("Mensajes", "No_Hay_Archivo") + "\n" + carpeta->archivo("falta.tgr"));
    EXPECT_FALSE(v.mezclar_habilitado);   // three paths: no more mixing
}

// A graph file that cannot be drawn is named to the view, and nothing of another graph
// stays on the window.
TEST_F(Dibujo, ArchivoRechazadoNoSeDibuja) {
    const std::string a = grafico("a.tgr", 10);
    carpeta->escribe("malo.tgr", "nan,1E30,5000,Ana,Ruiz,Aspect_Files\\x.aps\r\n" +
                                     pasos_prueba(2026, 3, 1, 10, 1.0 / 24, 10, [](int) { return std::pair{1.0f, 1.0f}; }));
    lista({carpeta->archivo("malo.tgr"), a});
    LienzoRegistro l(15000, 10000);
    dibuja_graficos(g, v, false, l);
    EXPECT_TRUE(circulos(l).empty());
    EXPECT_TRUE(impresos(l).empty());
    EXPECT_NE(v.rechazo.find(carpeta->archivo("malo.tgr") + ", line 1"), std::string::npos) << v.rechazo;
}

// A file that is no graph file (empty, a text or a picture: a header of four fields or
// fewer) is skipped as the set goes on, and named to the view: an empty window never
// stands silently for it.
TEST_F(Dibujo, ArchivoSinCabeceraSeSaltaYSeDice) {
    struct Caso { const char* nombre; std::string contenido; };
    const Caso casos[] = {
        {"vacio.tgr", ""},
        {"texto.tgr", "some notes\r\nnot a graph\r\n"},
        {"foto.tgr", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)},
        {"corta.tgr", ".0416667,1,5000,Ana\r\n"},
    };
    const std::string a = grafico("a.tgr", 10);
    for (const Caso& c : casos) {
        carpeta->escribe(c.nombre, c.contenido);
        v.rechazo.clear();
        lista({carpeta->archivo(c.nombre), a});
        LienzoRegistro l(15000, 10000);
        dibuja_graficos(g, v, false, l);
        EXPECT_EQ(circulos(l).size(), 20u) << c.nombre;   // the next graph of the set is drawn
        EXPECT_NE(v.rechazo.find(texto_idioma("Mensajes", "graf_cabecera")), std::string::npos) << v.rechazo;
        EXPECT_NE(v.rechazo.find(carpeta->archivo(c.nombre) + ", line 1"), std::string::npos) << v.rechazo;
    }
    // a graph file says nothing
    v.rechazo.clear();
    lista({a});
    LienzoRegistro l(15000, 10000);
    dibuja_graficos(g, v, false, l);
    EXPECT_EQ(v.rechazo, "");
}

TEST_F(Dibujo, VentanaDeZoom) {
    const std::string ruta = grafico("g.tgr", 100);
    g.lista_rutas = {"1]", ruta};
    v.barra_ver = true;
    v.barra_max = 99;
    v.barra_val = 99;
    LienzoRegistro l(15000, 10000);
    archivo_grafico(g, v, true, ruta, l, 1, kRojo, kAzul);
    ASSERT_EQ(g.registros_zoom.size(), 22u);
    EXPECT_EQ(g.registros_zoom.front(), g.registros_fecha[77]);
    EXPECT_EQ(g.registros_zoom.back(), g.registros_fecha[98]);
    EXPECT_EQ(circulos(l).size(), 44u);
    EXPECT_EQ(v.barra_cambio, 21);
    // a scroll bar far from the graph's length is set to it
    v.barra_max = 0;
    v.barra_val = 10;
    archivo_grafico(g, v, true, ruta, l, 1, kRojo, kAzul);
    EXPECT_EQ(v.barra_max, 99);
    EXPECT_EQ(g.registros_zoom.front(), g.registros_fecha[10]);
}

TEST_F(Dibujo, ZoomHabilitadoDesdeTreintaYDosRegistros) {
    struct Caso { int registros; bool zoom; size_t circulos_zoom; };
    const Caso casos[] = {{31, false, 44}, {32, true, 44}, {22, false, 44}};
    for (const auto& c : casos) {
        const std::string ruta = grafico("z.tgr", c.registros);
        g.lista_rutas = {"1]", ruta};
        v.barra_ver = true;
        v.barra_val = 0;
        LienzoRegistro l(15000, 10000);
        archivo_grafico(g, v, true, ruta, l, 1, kRojo, kAzul);
        EXPECT_EQ(v.zoom_habilitado, c.zoom) << c.registros;
        EXPECT_EQ(circulos(l).size(), c.circulos_zoom) << c.registros;
    }
}

TEST_F(Dibujo, EscalaDelPrimeroParaTodoElConjunto) {
    const std::string a = grafico("a.tgr", 10, "2000"), b = grafico("b.tgr", 10, "5000");
    lista({a, b});
    LienzoRegistro l(15000, 10000);
    dibuja_graficos(g, v, false, l);
    EXPECT_EQ(g.escala_grafico, 2000);
    const auto t = impresos(l);
    EXPECT_EQ(std::count(t.begin(), t.end(), " 2000"), 2);   // both grids end at 2000
    EXPECT_EQ(std::count(t.begin(), t.end(), " 5000"), 0);
    // a single graph whose header has no scale is drawn at 50
    const std::string c = grafico("c.tgr", 10, "");
    DatosGraf h;
    h.lista_rutas = {c};
    LienzoRegistro m(15000, 10000);
    dibuja_graficos(h, v, false, m);
    EXPECT_EQ(h.escala_grafico, 50);
}

TEST_F(Dibujo, TituloConTemaYGraficosSiguientes) {
    carpeta->escribe("velkac_en.ini", "[Temas]\r\ntm07=Love\r\n[Pantalla]\r\ngrafmulti=Graphs compared\r\n");
    carpeta->escribe("t.tgr", cabecera_prueba(1.0 / 24, 1, "5000") + "Health\r\n" +
                                  pasos_prueba(2026, 3, 1, 10, 1.0 / 24, 5, [](int) { return std::pair{1.0f, 1.0f}; }));
    const std::string t = carpeta->archivo("t.tgr");
    g.lista_rutas = {t};
    LienzoRegistro l(15000, 10000);
    dibuja_graficos(g, v, false, l);
    EXPECT_EQ(v.titulo(), "Ana Ruiz (Health) [" + t + "...]");
    nucleo().modo_llamada = "07";
    dibuja_graficos(g, v, false, l);
    EXPECT_EQ(v.titulo(), "Ana Ruiz (Love) [" + t + "...]");
    EXPECT_EQ(graficos().grafico_actual, t + "...");
    nucleo().modo_llamada.clear();
    const std::string b = grafico("b.tgr", 5);
    lista({t, b});
    dibuja_graficos(g, v, false, l);
    EXPECT_EQ(v.titulo(), "Graphs compared  [" + t + "," + b + "]");
}

TEST_F(Dibujo, PieDeLaImpresora) {
    const std::string ruta = grafico("g.tgr", 5);
    carpeta->escribe("g.tcm", "for the exam\r\n");
    g.lista_rutas = {"1]", ruta};
    LienzoRegistro p(11000, 15000, 11900, 16840, true);
    dibuja_graficos(g, v, false, p);
    const auto t = impresos(p);
    ASSERT_GE(t.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(t.end() - 4, t.end()),
              (std::vector<std::string>{texto_pie_impresion, "Ana Ruiz", "Aspect_Files\\x.aps", "for the exam"}));
    EXPECT_EQ(p.texto().find("Cls"), std::string::npos);          // a page is never cleared
    EXPECT_EQ(p.texto().find("DrawWidth = 5"), std::string::npos);   // nor framed
}

// A set of two graphs of different spans and aspect files: on the printed page and on the
// screen no text lies on another (the two time axes share their rows), and the footer
// names each aspect file and each comment once, on one row each.
TEST_F(Dibujo, UnConjuntoNoSolapaSusTextos) {
    const auto [a, b] = conjunto_de_dos_prueba(*carpeta);
    struct Caso {
        const char* nombre;
        LienzoRegistro l;
    };
    Caso casos[] = {{"printer", LienzoRegistro(16300, 11400, 16838, 11906, true)},
                    {"screen", LienzoRegistro(17800, 6700)}};
    for (Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        c.l.Orientation(2);
        lista({a, b});
        dibuja_graficos(g, v, false, c.l);
        const std::vector<CajaTexto> t = cajas_impresas(c.l);
        ASSERT_GT(t.size(), 20u);
        // (the grid of each graph writes the set's scale again, on the same places)
        auto mismo = [](const CajaTexto& x, const CajaTexto& y) { return x.texto == y.texto && x.x == y.x && x.y == y.y; };
        for (size_t i = 0; i < t.size(); ++i)
            for (size_t j = i + 1; j < t.size(); ++j)
                if (!mismo(t[i], t[j])) {
                    EXPECT_FALSE(t[i].toca(t[j])) << "\"" << t[i].texto << "\" at " << t[i].x << "," << t[i].y << " / \""
                                                  << t[j].texto << "\" at " << t[j].x << "," << t[j].y;
                }
        const std::vector<std::string> textos = impresos(c.l);
        if (c.l.es_impresora()) {
            EXPECT_EQ(std::count(textos.begin(), textos.end(), "Aspect_Files\\x.aps, Aspect_Files\\y.aps"), 1);
            EXPECT_EQ(std::count(textos.begin(), textos.end(), "first; second"), 1);
            EXPECT_EQ(std::count(textos.begin(), textos.end(), texto_pie_impresion), 1);
        }
        EXPECT_EQ(std::count(textos.begin(), textos.end(), "Ana Ruiz"), 1);   // the footer's persons, once
    }
}

// The footer's size follows the window's width and its place the height: in the graph
// windows of a wide screen (1366 x 768, 1920 x 1080) the names stay above the frame.
TEST_F(Dibujo, PieDentroDelMarcoEnVentanasAnchas) {
    const std::string ruta = grafico("g.tgr", 30, "5000", "Ana", "Ruiz Gallego");
    const double borde = 30 + 5 * 15 / 2.0;   // the frame's 5-pixel line, 30 twips in
    struct Caso { double ancho, alto; };
    for (const Caso c : {Caso{17800, 6700}, Caso{25000, 9500}, Caso{15000, 9000}}) {
        g = DatosGraf{};
        g.lista_rutas = {"1]", ruta};
        LienzoRegistro l(c.ancho, c.alto);
        dibuja_graficos(g, v, false, l);
        const std::vector<CajaTexto> t = cajas_impresas(l);
        const auto pie = std::find_if(t.begin(), t.end(), [](const CajaTexto& x) { return x.texto == "Ana Ruiz Gallego"; });
        ASSERT_NE(pie, t.end()) << c.ancho;
        EXPECT_LE(pie->y + pie->alto, c.alto - borde) << c.ancho << " x " << c.alto;
        EXPECT_GE(pie->y, c.alto / 1.055 - 1) << c.ancho;      // still below the axis
        EXPECT_GT(pie->alto, 24 * 8.0) << c.ancho;             // and readable
    }
}

TEST(Comentario, ArchivoDeComentario) {
    struct Caso { const char* ruta; const char* tcm; };
    const Caso casos[] = {
        {"C:\\g\\a.tgr", "C:\\g\\a.tcm"},
        {"1],C:\\g\\a.tgr...", "C:\\g\\a.tcm"},
        {"/home/u/a.TGR", "/home/u/a.tcm"},
        {"1],/home/u/a.tgr...", "/home/u/a.tcm"},
        {"data.tgr", "data.tcm"},
        {"/home/u/a.tgx", nullptr},
        {"", nullptr},
        // the file's own name decides on this platform: a ":" or a ".tgr" in a folder's
        // name changes nothing
        {"/home/u/a:b/c.tgr", "/home/u/a:b/c.tcm"},
        {"[1],/home/u/x:y/c.tgr", "/home/u/x:y/c.tcm"},
        {"/home/u/old.tgr.d/c.tgr", "/home/u/old.tgr.d/c.tcm"},
        {"/home/u/old.tgr.d/c.txt", nullptr},
    };
    for (const auto& c : casos) {
        const auto r = archivo_comentario(c.ruta);
        if (c.tcm)
            EXPECT_EQ(r.value_or("(none)"), c.tcm) << c.ruta;
        else
            EXPECT_FALSE(r) << c.ruta;
    }
}

TEST_F(Dibujo, LeeComentario) {
    carpeta->escribe("a.tcm", "see C:\\notes\\x.txt\r\nsecond line\r\n");
    EXPECT_EQ(lee_comentario(carpeta->archivo("a.tgr")), "C:\\notes\\x.txt");
    EXPECT_EQ(lee_comentario(carpeta->archivo("b.tgr")), "");
}

// A graph written by the wave engine's writer opens and draws.
TEST_F(Dibujo, GraficoDelMotor) {
    onda() = EstadoOnda{};
    escribe_prefer("Aspectos", "file", "Aspect_Files\\x.aps");
    escribe_prefer("Predic", "random", "1");
    escribe_prefer("Predic", "reside", "Madrid,Spain");
    escribe_prefer("Puntos", "factor", "0");
    asigna(nucleo().reg_natal.Nombre, "Ana");
    asigna(nucleo().reg_natal.Apellido, "Ruiz");
    nucleo().ruta_grafico = carpeta->archivo("data.tgr");
    const int pasos = 48;
    onda().periodo_dias = (pasos - 1) / 24.0 + 1 / 24.0;
    std::string temporal;
    for (int k = 0; k < pasos; ++k) {
        auto [fecha, h] = momento_prueba(2026, 3, 1, 10, 1.0 / 24, k);
        const std::string clave = fecha + hora_texto(h, ".") + "[-1.0]";
        if (k % 5 == 4) {
            temporal += fecha + hora_texto(h, ".") + " [-1.0],+0,-0 \r\n\r\n";
            continue;
        }
        for (int d = 0; d < 2; ++d)
            temporal += clave + ",Moon,3.1415,3,1,2,1,3,1,1,Conj,0,8,2,1,0,a,Sun,10.00,13.14,+" +
                        std::to_string(100 * k + d) + ".00,-" + std::to_string(10 * k) + ".00,1.00\r\n";
        temporal += "\r\n";
    }
    onda().temporal = temporal;
    ASSERT_TRUE(escribe_grafico(onda(), lee_ajustes_onda(onda(), OpcionesCarta{}, 1), 1.0 / 24));
    g.lista_rutas = {nucleo().ruta_grafico};
    LienzoRegistro l(15000, 10000);
    dibuja_graficos(g, v, false, l);
    ASSERT_EQ(g.registros_fecha.size(), static_cast<size_t>(pasos));
    const auto c = circulos(l);
    ASSERT_EQ(c.size(), 2u * pasos);
    for (int k = 0; k < pasos; ++k) {
        const float P = k % 5 == 4 ? 0 : static_cast<float>(200 * k + 1), N = k % 5 == 4 ? 0 : 20.0f * k;
        EXPECT_NEAR(c[2 * k].y, y_de(P, 10000, 10120), 1e-2) << k;
        EXPECT_NEAR(c[2 * k + 1].y, y_de(N, 10000, 10120), 1e-2) << k;
    }
    EXPECT_EQ(v.titulo(), "Ana Ruiz [" + nucleo().ruta_grafico.substr(3) + "...]");
}

}  // namespace
