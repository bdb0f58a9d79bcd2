// The chart wheel on the recording target: spreading of close bodies, cusp labels by house
// system and chart kind, what the houses flag hides, retrograde marks, the heliocentric
// glyphs, the printer's differences, zenith distances and the zenith frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "calc/angulos.h"
#include "core/ayudas.h"
#include "render/cabecera.h"
#include "render/rueda.h"
#include "tests/render/carta_prueba.h"
#include "tests/render/repaso.h"

namespace {

// Smallest distance on the circle.
double distancia(double a, double b) {
    double d = std::fabs(std::fmod(a - b, 360.0));
    return std::min(d, 360 - d);
}

// ---------------------------------------------------------------- separa_cuerpos

struct CasoSeparacion {
    const char* nombre;
    std::array<double, 12> longitudes;   // bodies 1 to 11; the others far apart
};

std::array<double, 12> lejanos() {
    // Eleven bodies 30 degrees apart, from 15 degrees on.
    std::array<double, 12> v{};
    for (int p = 1; p <= 11; ++p) v[p] = 15 + 30.0 * (p - 1);
    return v;
}

TEST(SeparaCuerpos, TodosQuedanAlMenosASeisGrados) {
    std::vector<CasoSeparacion> casos;
    auto caso = [&](const char* n, std::initializer_list<std::pair<int, double>> cambios) {
        CasoSeparacion c{n, lejanos()};
        for (auto [p, v] : cambios) c.longitudes[p] = v;
        casos.push_back(c);
    };
    caso("three at one place", {{1, 100}, {3, 100}, {4, 100}});
    caso("across 0 Aries", {{1, 359}, {3, 1}});
    caso("three across 0 Aries", {{1, 358.5}, {3, 0.5}, {4, 359.5}});
    caso("close pair", {{5, 200}, {6, 203}});
    std::array<double, 12> todos{};
    for (int p = 1; p <= 11; ++p) todos[p] = 123.456;
    casos.push_back({"eleven at one place", todos});
    std::array<double, 12> racimo{};
    for (int p = 1; p <= 11; ++p) racimo[p] = mod360(355 + 1.1 * p);
    casos.push_back({"eleven around 0 Aries", racimo});

    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        std::array<double, 12> P = c.longitudes;
        separa_cuerpos(P, c.longitudes, false);
        for (int i = 1; i <= 11; ++i) {
            EXPECT_TRUE(std::isfinite(P[i]));
            // each glyph stays near its body
            EXPECT_LT(distancia(P[i], c.longitudes[i]), 35) << i;
            for (int j = i + 1; j <= 11; ++j) EXPECT_GE(distancia(P[i], P[j]), 6.0 - 1e-9) << i << " " << j;
        }
    }
}

TEST(SeparaCuerpos, CasosExactos) {
    // Exactly 6 apart: not moved.
    std::array<double, 12> v = lejanos();
    v[1] = 20;
    v[3] = 26;
    std::array<double, 12> P = v;
    separa_cuerpos(P, v, false);
    EXPECT_EQ(P, v);

    // Three at one place: around their common longitude, in body order.
    v = lejanos();
    v[1] = v[3] = v[4] = 100;
    P = v;
    separa_cuerpos(P, v, false);
    EXPECT_NEAR((P[1] + P[3] + P[4]) / 3, 100, 1e-9);
    EXPECT_GE(std::fabs(P[1] - P[3]), 6 - 1e-9);

    // 359 and 1: pushed apart across 0 Aries, 6.1 degrees, each to its own side.
    v = lejanos();
    v[1] = 359;
    v[3] = 1;
    P = v;
    separa_cuerpos(P, v, false);
    EXPECT_NEAR(P[1], 356.95, 1e-9);
    EXPECT_NEAR(P[3], 3.05, 1e-9);
}

TEST(SeparaCuerpos, ConservaElOrdenDeLasLongitudes) {
    std::array<double, 12> v = lejanos();
    v[1] = 50.0;
    v[3] = 51.0;
    v[4] = 49.5;
    std::array<double, 12> P = v;
    separa_cuerpos(P, v, false);
    EXPECT_LT(P[4], P[1]);
    EXPECT_LT(P[1], P[3]);

    // Four within three degrees, pushed past one another while spreading: Venus 100, Sun
    // 101, Moon 102, Mercury 103 are shown in that order, each glyph near its body.
    v = lejanos();
    v[5] = 100;
    v[1] = 101;
    v[3] = 102;
    v[4] = 103;
    P = v;
    separa_cuerpos(P, v, false);
    EXPECT_LT(P[5], P[1]);
    EXPECT_LT(P[1], P[3]);
    EXPECT_LT(P[3], P[4]);
    for (int p : {1, 3, 4, 5}) EXPECT_LT(distancia(P[p], v[p]), 12) << p;
}

TEST(SeparaCuerpos, HeliocentricaDejaFueraNodoYLuna) {
    std::array<double, 12> v = lejanos();
    v[1] = v[2] = v[3] = 80;   // the Earth three times
    std::array<double, 12> P = v;
    separa_cuerpos(P, v, true);
    EXPECT_EQ(P[1], 80);   // nothing else near the Earth
    EXPECT_EQ(P[2], 80);
    EXPECT_EQ(P[3], 80);
}

TEST(SeparaCuerpos, TerminaConValoresExtremos) {
    std::array<double, 12> v = lejanos();
    v[1] = v[3] = 1e17;
    std::array<double, 12> P = v;
    separa_cuerpos(P, v, false);   // ends; too large to move
    v = lejanos();
    v[5] = std::numeric_limits<double>::quiet_NaN();
    P = v;
    separa_cuerpos(P, v, false);
    EXPECT_TRUE(std::isnan(P[5]));
    EXPECT_EQ(P[1], v[1]);
}

// ---------------------------------------------------------------- cusp labels

class Rueda : public ConCartaDibujo {
protected:
    void SetUp() override {
        ConCartaDibujo::SetUp();
        // no aspect lines unless a test wants them
        nucleo().archivo_asp_natal = carpeta->archivo("vacio.nas");
    }
    // A chart set by hand: bodies 30 degrees apart, cusps 30 degrees apart from 10 degrees.
    static void carta_a_mano() {
        auto& p = carta_prueba().posiciones_carta[0];
        for (int q = 1; q <= 11; ++q) p[q] = 15 + 30.0 * (q - 1) + 1;
        for (int h = 1; h <= 12; ++h) p[h + 11] = mod360(10 + 30.0 * (h - 1));
        for (int q = 1; q <= 11; ++q) carta_prueba().velocidades[q] = 1;
    }
    static Repaso rueda(bool impresora = false) {
        LienzoRegistro l(12000, 9000, 12120, 9120, impresora);
        dibuja_rueda(carta_prueba(), opciones_prueba(), 6000, 4500, carta_prueba().posiciones_carta, l);
        return repasa(l);
    }
    static int textos(const Repaso& r, const std::string& t) { return static_cast<int>(r.con_texto(t).size()); }
};

TEST_F(Rueda, EtiquetasPorSistemaYTipo) {
    struct Caso {
        int16_t sistema;
        bool ra, ascension, horizonte, meridiana;
        const char* etiquetas;
    };
    const Caso casos[] = {
        {6, false, false, false, false, "AS 2 3 4 5 6 7 8 9MC1112"},
        {12, false, false, false, false, "AS 2 3 4 5 6 7 8 9MC1112"},
        {5, false, false, false, false, " 1 2 3 4 5 6 7 8 9101112"},   // Morinus
        {2, false, false, false, false, "AS 2 3 4 5 6 7 8 9EZ1112"},
        {4, false, false, false, false, "EP 2 3 4 5 6 7 8 9MC1112"},
        {6, true, false, false, false, "EP 2 3 4 5 6 7 8 9MC1112"},
        {2, true, false, false, false, "EP 2 3 4 5 6 7 8 9MC1112"},
        {13, false, false, false, false, "AV 2 3 4 5 6 7 8 9101112"},
        {18, false, false, false, false, "AV 2 3 4 5 6 7 8 9101112"},
        {0, false, false, false, false, " 1 2 3 4 5 6 7 8 9101112"},
        {6, false, true, false, false, "EP 2 3 4 5 6 7 8 9MC1112"},    // prime vertical
        {6, false, true, true, false, "AV 2 3 4 5 6 7 8 9101112"},     // horizon
        {2, false, true, true, true, "EP 2 3 4 5 6 7 8 9MC1112"},      // meridian
    };
    for (const Caso& c : casos) {
        OpcionesCarta& o = opciones_prueba();
        o = OpcionesCarta{};
        o.modo_ascension_recta = c.ra;
        o.modo_ascension = c.ascension;
        o.modo_horizonte = c.horizonte;
        o.modo_meridiana = c.meridiana;
        o.modo_ecliptica = !(c.ra || c.ascension);
        dibujo().sistema_marcado = c.sistema;
        EXPECT_EQ(etiquetas_cuspides(opciones_prueba()), c.etiquetas) << c.sistema << c.ra << c.ascension << c.horizonte;
    }
}

TEST_F(Rueda, EtiquetasEnLasCuspides) {
    carta_a_mano();
    sistema(6);
    const Repaso r = rueda();
    const double s = 0.9 * 9000, cx = 6000, cy = 4500;
    const double q = mod360(630 - 10);
    for (int h = 1; h <= 12; ++h) {
        const std::string e = std::string("AS 2 3 4 5 6 7 8 9MC1112").substr(2 * (h - 1), 2);
        const auto v = r.con_texto(e);
        ASSERT_EQ(v.size(), 1u) << e;
        EXPECT_TRUE(v[0].negrita);
        // centred on the cusp at radius s / 3.83
        const double a = (10 + 30.0 * (h - 1) + q) * kGradRad;
        const double ancho = 10 * v[0].tamano * 2, alto = 24 * v[0].tamano;
        EXPECT_NEAR(v[0].x + ancho / 2, cx + s / 3.83 * std::sin(a), 0.01) << e;
        EXPECT_NEAR(v[0].y + alto / 2, cy + s / 3.83 * std::cos(a), 0.01) << e;
        EXPECT_NEAR(v[0].tamano, 9120 / 1100.0, 1e-4);
    }
    // The Ascendant lies on the left: its cusp line runs along the horizontal.
    const auto anchas = [&] {
        std::vector<LineaDibujada> v;
        for (const auto& l : r.lineas)
            if (l.ancho == 2) v.push_back(l);
        return v;
    }();
    ASSERT_GE(anchas.size(), 4u);
    EXPECT_NEAR(anchas[0].y1, cy, 1e-6);
    EXPECT_NEAR(anchas[0].y2, cy, 1e-6);
    EXPECT_LT(anchas[0].x2, anchas[0].x1);
}

TEST_F(Rueda, SinCasasNoHayCuspidesNiEtiquetas) {
    struct Caso {
        const char* nombre;
        void (*prepara)();
    };
    const Caso casos[] = {
        {"harmonic 2", [] { opciones_prueba().numero_armonico = 2; }},
        {"no houses", [] { dibujo().sistema_marcado = 11; }},
        {"heliocentric",
         [] {
             opciones_prueba().modo_helio = true;
             opciones_prueba().modo_ecliptica = false;
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        opciones_prueba() = OpcionesCarta{};
        sistema(6);
        carta_a_mano();
        c.prepara();
        const Repaso r = rueda();
        EXPECT_EQ(textos(r, "AS"), 0);
        EXPECT_EQ(textos(r, "MC"), 0);
        EXPECT_EQ(textos(r, " 2"), 0);
        for (const auto& l : r.lineas) EXPECT_EQ(l.ancho, 1);   // no angle lines, no arrows
        // frame circles only: no circles at IC and Descendant
        EXPECT_EQ(r.circulos.size(), 4u);
        // the zodiac ring and the bodies are there
        for (int n = 1; n <= 12; ++n) EXPECT_EQ(textos(r, std::string(1, static_cast<char>(48 + n))), 1) << n;
        EXPECT_EQ(textos(r, "A") + textos(r, "W"), 3);
    }
    // with houses: two angle circles more
    opciones_prueba() = OpcionesCarta{};
    sistema(6);
    EXPECT_EQ(rueda().circulos.size(), 6u);
}

TEST_F(Rueda, MarcaDeRetrogradoSoloConMovimientoNegativo) {
    carta_a_mano();
    auto& v = carta_prueba().velocidades;
    v[4] = -0.5;   // Mercury backward
    v[6] = 0;      // Mars stationary: no mark
    v[2] = -0.05;  // the node
    Repaso r = rueda();
    auto erres = r.con_texto("R");
    ASSERT_EQ(erres.size(), 2u);
    for (const auto& e : erres) {
        EXPECT_EQ(e.tamano, 7);
        EXPECT_FALSE(e.negrita);
        EXPECT_EQ(e.cara, "Arial");
    }
    // top-left corner at radius s / 3.2 on the body's displayed place
    const double s = 0.9 * 9000, q = mod360(630 - 10);
    const double a = (carta_prueba().planetas_carta[2] + q) * kGradRad;
    EXPECT_NEAR(erres[0].x, 6000 + s / 3.2 * std::sin(a), 1e-6);
    EXPECT_NEAR(erres[0].y, 4500 + s / 3.2 * std::cos(a), 1e-6);

    // Seen from the Sun nothing moves backward.
    opciones_prueba().modo_helio = true;
    opciones_prueba().modo_ecliptica = false;
    r = rueda();
    EXPECT_EQ(r.con_texto("R").size(), 0u);
}

TEST_F(Rueda, HeliocentricaDibujaLaTierraYNoNodoNiLuna) {
    carta_a_mano();
    opciones_prueba().modo_helio = true;
    opciones_prueba().modo_ecliptica = false;
    const Repaso r = rueda();
    EXPECT_EQ(r.con_texto("W").size(), 3u);   // thickened: three times
    EXPECT_EQ(r.con_texto("A").size(), 0u);
    EXPECT_EQ(r.con_texto("T").size(), 0u);
    EXPECT_EQ(r.con_texto("B").size(), 0u);
    EXPECT_EQ(r.con_texto("C").size(), 3u);
    // pointer ticks for the nine bodies drawn: lines from s / 2.55 to s / 2.5
    const double s = 0.9 * 9000;
    int punteros = 0;
    for (const auto& l : r.lineas) {
        const double r1 = std::hypot(l.x1 - 6000, l.y1 - 4500), r2 = std::hypot(l.x2 - 6000, l.y2 - 4500);
        if (std::fabs(r1 - s / 2.55) < 1e-6 && std::fabs(r2 - s / 2.5) < 1e-6) ++punteros;
    }
    EXPECT_EQ(punteros, 9);
}

TEST_F(Rueda, GlifoEngrosadoYPuntero) {
    carta_a_mano();
    auto& p = carta_prueba().posiciones_carta[0];
    p[1] = 91;
    p[3] = 91;   // Sun and Moon together: spread 6.1 apart
    const Repaso r = rueda();
    const auto soles = r.con_texto("A");
    ASSERT_EQ(soles.size(), 3u);
    EXPECT_EQ(soles[1].x - soles[0].x, 15);
    EXPECT_EQ(soles[2].y - soles[0].y, 15);
    EXPECT_EQ(soles[0].color, dibujo().colores_planeta[0]);
    EXPECT_TRUE(soles[0].negrita);
    const auto& P = carta_prueba().planetas_carta;
    EXPECT_NEAR(std::fabs(P[1] - P[3]), 6.1, 1e-9);
    // the positions table is left as it was
    EXPECT_EQ(p[1], 91);
    EXPECT_EQ(p[3], 91);
}

TEST_F(Rueda, EstadoAlTerminar) {
    carta_a_mano();
    LienzoRegistro l(12000, 9000);
    l.FontName("Times");
    l.ForeColor(123);
    l.DrawWidth(3);
    dibujo().color_forma = 4242;
    dibuja_rueda(carta_prueba(), opciones_prueba(), 6000, 4500, carta_prueba().posiciones_carta, l);
    EXPECT_EQ(l.FontName(), "Arial");
    EXPECT_EQ(l.FontSize(), 8.25);
    EXPECT_FALSE(l.FontBold());
    EXPECT_EQ(l.ForeColor(), 4242u);
    EXPECT_EQ(l.DrawWidth(), 1);
}

TEST_F(Rueda, ImpresoraSinCabeceraYCentroSinMover) {
    carta(kMadrid);
    LienzoRegistro impresora(11000, 15000, 11906, 16838, true);
    dibuja_carta(carta_prueba(), opciones_prueba(), false, 5000, 6000, impresora);
    Repaso r = repasa(impresora);
    EXPECT_EQ(std::count(r.otras.begin(), r.otras.end(), "Cls"), 0);
    EXPECT_EQ(std::count(r.otras.begin(), r.otras.end(), "Refresh"), 0);
    EXPECT_EQ(r.con_texto("Maria Lopez").size(), 0u);
    ASSERT_FALSE(r.circulos.empty());
    EXPECT_EQ(r.circulos[0].x, 5000);
    EXPECT_EQ(r.circulos[0].y, 6000);
    EXPECT_EQ(impresora.llamadas().front(), "Print \" \";");   // transparent text first
    // cusp lines of the angles are 4 pixels wide there
    bool ancha = false;
    for (const auto& l : r.lineas) ancha = ancha || l.ancho == 4;
    EXPECT_TRUE(ancha);

    LienzoRegistro ventana(12000, 9000);
    dibuja_carta(carta_prueba(), opciones_prueba(), false, 5000, 6000, ventana);
    r = repasa(ventana);
    EXPECT_EQ(ventana.llamadas().at(0), "Refresh");
    EXPECT_EQ(ventana.llamadas().at(1), "Cls");
    EXPECT_EQ(r.con_texto("Maria Lopez").size(), 1u);
    ASSERT_FALSE(r.circulos.empty());
    EXPECT_FLOAT_EQ(static_cast<float>(r.circulos[0].x), 0.93f * 5000);
}

TEST_F(Rueda, DistanciasAlCenitJuntoAMcEIc) {
    carta(kMadrid);
    dibujo().mc_zenith_marcado = true;
    sistema(6);
    Repaso r = rueda();
    const std::string mc = grados_texto(distancia_cuerpo(carta_prueba(), opciones_prueba(), 21));
    const std::string ic = grados_texto(distancia_cuerpo(carta_prueba(), opciones_prueba(), 15));
    EXPECT_EQ(r.con_texto(mc).size(), 1u);
    EXPECT_EQ(r.con_texto(ic).size(), 1u);

    // not with a "0 Aries" system, nor without the menu's mark
    dibujo().sistema_actual = 16;
    r = rueda();
    EXPECT_EQ(r.con_texto(mc).size(), 0u);
    dibujo().sistema_actual = 6;
    dibujo().mc_zenith_marcado = false;
    r = rueda();
    EXPECT_EQ(r.con_texto(mc).size(), 0u);
}

TEST_F(Rueda, MarcoCenitalConPuntosCardinales) {
    for (double ascendente : {10.0, 200.0}) {
        carta_prueba().posiciones_carta[0][12] = ascendente;
        dibujo().modo_zenith = true;
        LienzoRegistro l(10000, 10000);
        marco_rueda(true, carta_prueba().posiciones_carta[carta_prueba().carta_actual & 1][12], 5000, 5000, l);
        const Repaso r = repasa(l);
        const double radio = 715 * 6 * 1.05 + 715 * 0.063 * 2.5;
        struct Letra {
            const char* t;
            double dx, dy;
        };
        for (const Letra& e : {Letra{"S", 0, 1}, Letra{"E", 1, 0}, Letra{"N", 0, -1}, Letra{"W", -1, 0}}) {
            const auto v = r.con_texto(e.t);
            ASSERT_EQ(v.size(), 1u) << e.t << ascendente;
            // single precision, as escribe takes its place
            EXPECT_NEAR(v[0].x + 10 * 14 / 2.0, 5000 + radio * e.dx, 0.01) << e.t;
            EXPECT_NEAR(v[0].y + 24 * 14 / 2.0, 5000 + radio * e.dy, 0.01) << e.t;
        }
        // seven rings
        EXPECT_EQ(r.circulos.size(), 7u);
        dibujo().modo_zenith = false;
    }
}

TEST_F(Rueda, TicksDeGradoPorSigno) {
    carta_prueba().posiciones_carta[0][12] = 0;
    LienzoRegistro l(10000, 10000);
    marco_rueda(false, carta_prueba().posiciones_carta[carta_prueba().carta_actual & 1][12], 5000, 5000, l);
    const Repaso r = repasa(l);
    const double m = 0.9 * 10000;
    int signos = 0, decenas = 0;
    for (const auto& t : r.lineas) {
        const double largo = std::hypot(t.x2 - 5000, t.y2 - 5000);
        if (std::fabs(largo - m / 2.05) < 1e-6) ++signos;
        if (std::fabs(largo - (m / 2.35 - 50)) < 1e-6) ++decenas;
    }
    EXPECT_EQ(signos, 12);
    EXPECT_EQ(decenas, 24);
    EXPECT_EQ(r.lineas.size(), 361u);
}

TEST_F(Rueda, VentanaPrincipalGuardaLosLugaresMostrados) {
    carta(kAcuario);
    escribe_prefer("Uso", "Vreparto", "1");
    LienzoRegistro l(13380, 9000, 13500, 9600);
    dibujo().lienzo_tv = &l;
    dibuja_carta(carta_prueba(), opciones_prueba(), false, 6690, 4500, l);
    const Repaso r = repasa(l);
    // the longitude columns and the element block are there
    EXPECT_EQ(r.con_texto("PF").size(), 1u);
    EXPECT_EQ(r.con_texto("AS").size(), 2u);   // cusp label and column label
    EXPECT_EQ(r.con_texto("Fir").size(), 1u);
    // the displayed places of the wheel are still in planetas_carta for the mouse-over
    const auto& P = carta_prueba().planetas_carta;
    for (int i = 1; i <= 11; ++i)
        for (int j = i + 1; j <= 11; ++j) EXPECT_GE(distancia(P[i], P[j]), 6.0 - 1e-9) << i << " " << j;
    dibujo().lienzo_tv = nullptr;
}

// The main window at the sizes a user gives it, from its smallest to a tall narrow one and
// a large one, with a place name longer than the header's room: no text reaches into the
// wheel's outer circle unless it lies wholly inside it (the wheel's own glyphs and labels),
// no text lies under the button bar's strip, and the balance's "Car Fix Mut" is whole.
TEST_F(Rueda, VentanaPrincipalSinTextosSobreLaRuedaNiBajoLaBarra) {
    carta(kAcuario);
    escribe_prefer("Uso", "Vreparto", "1");
    nucleo().archivo_asp_natal = carpeta->archivo("natal.nas");
    asigna(nucleo().reg_natal.Lugar, "San Cristobal de las Casas de la Frontera Norte del Valle Alto,ES/Spain");
    dibujo().franja_tv = 590;
    struct Tamano {
        const char* nombre;
        double sw, sh, w, h;   // canvas and window, twips
    };
    const Tamano tamanos[] = {
        {"smallest", 8940, 8040, 9000, 8385},
        {"tall and narrow", 8940, 13500, 9000, 13845},
        {"1366 x 768", 12900, 7200, 12900, 7545},
        {"large", 27000, 15000, 27000, 15345},
    };
    for (const Tamano& t : tamanos) {
        SCOPED_TRACE(t.nombre);
        LienzoRegistro l(t.sw, t.sh, t.w, t.h);
        dibujo().lienzo_tv = &l;
        dibuja_carta(carta_prueba(), opciones_prueba(), false, static_cast<float>(t.sw / 2),
                     static_cast<float>(t.sh / 2), l);
        const Repaso r = repasa(l);
        // the wheel's outer circle: the largest one drawn
        CirculoDibujado rueda{};
        for (const auto& c : r.circulos)
            if (c.r > rueda.r) rueda = c;
        ASSERT_GT(rueda.r, 0);
        const DisposicionPrincipal d = disposicion_principal(l);
        EXPECT_NEAR(rueda.x, d.rueda_x, 1);   // where the mouse-over looks for it
        EXPECT_NEAR(rueda.r, 0.995 * radio_rueda(d.lado), 1);
        for (const auto& x : r.textos) {
            if (x.texto.find_first_not_of(' ') == std::string::npos) continue;
            const double x0 = x.x, x1 = x.x + 10 * x.tamano * static_cast<double>(x.texto.size());
            const double y0 = x.y, y1 = x.y + 24 * x.tamano;
            // nearest and farthest points of the text's box from the wheel's centre
            const double nx = std::clamp(rueda.x, x0, x1) - rueda.x, ny = std::clamp(rueda.y, y0, y1) - rueda.y;
            const double fx = std::max(std::fabs(x0 - rueda.x), std::fabs(x1 - rueda.x));
            const double fy = std::max(std::fabs(y0 - rueda.y), std::fabs(y1 - rueda.y));
            const bool dentro = std::hypot(fx, fy) <= rueda.r, fuera = std::hypot(nx, ny) >= rueda.r;
            EXPECT_TRUE(dentro || fuera) << "'" << x.texto << "' at " << x.x << "," << x.y;
            EXPECT_LE(x1, t.sw - 590) << "'" << x.texto << "' under the button bar";
            EXPECT_GE(x0, 0) << x.texto;
        }
        for (const char* m : {"Car", "Fix", "Mut"}) EXPECT_EQ(r.con_texto(m).size(), 1u) << m;
        bool lugar = false;
        for (const auto& x : r.textos)
            if (x.texto.rfind("San Cristobal", 0) == 0) lugar = true;
        EXPECT_TRUE(lugar);
    }
    dibujo().lienzo_tv = nullptr;
}

}  // namespace
