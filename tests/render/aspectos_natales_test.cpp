// The natal aspect file, the aspect test of a pair and the aspect lines of the wheel.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "calc/angulos.h"
#include "core/ayudas.h"
#include "core/textos.h"
#include "platform/perfil.h"
#include "render/aspectos_natales.h"
#include "render/rueda.h"
#include "tests/render/carta_prueba.h"
#include "tests/render/repaso.h"

namespace {

// A small aspect file: the declination aspects first, as the aspectarian expects them.
constexpr const char* kPrueba =
    "[Aspectos]\r\n"
    "Aspecto1=Parallel,PA\r\n"
    "Aspecto2=Contraparallel,AP\r\n"
    "Aspecto3=Conjunction,0\r\n"
    "Aspecto4=Square,90\r\n"
    "Aspecto5=Trine,120\r\n"
    "Aspecto6=Square again,90\r\n"
    "Aspecto7=Sextile, 60\r\n"
    "Aspecto8=no key\r\n"
    "Aspecto9=Quintile,72\r\n"
    "[SU]\r\nPA=1\r\n0=10\r\n90=5\r\n120=8\r\n60=6\r\n72=2\r\n"
    "[MO]\r\nPA=1\r\n0=10\r\n90=3\r\n120=8\r\n60=6\r\n72=2\r\n"
    "[MA]\r\n0=8\r\n90=0\r\n120=6\r\n"
    "[AS]\r\n90=4\r\n"
    "[MC]\r\n120=4\r\n";

class Aspectos : public ConCartaDibujo {
protected:
    void SetUp() override {
        ConCartaDibujo::SetUp();
        carpeta->escribe("prueba.nas", kPrueba);
        archivo = carpeta->archivo("prueba.nas");
        nucleo().archivo_asp_natal = archivo;
        perfil_olvida();
    }
    std::string archivo;
};

TEST_F(Aspectos, LeeLasLineasHastaLaPrimeraVacia) {
    const auto v = lineas_aspecto_natal(archivo);
    ASSERT_EQ(v.size(), 9u);
    EXPECT_EQ(v[0], "Parallel,PA");
    EXPECT_EQ(v[6], "Sextile, 60");
    carpeta->escribe("hueco.nas", "[Aspectos]\r\nAspecto1=a,1\r\nAspecto2=b,2\r\nAspecto3=\r\nAspecto4=d,4\r\n");
    EXPECT_EQ(lineas_aspecto_natal(carpeta->archivo("hueco.nas")).size(), 2u);
    EXPECT_TRUE(lineas_aspecto_natal(carpeta->archivo("no_existe.nas")).empty());
}

TEST_F(Aspectos, AspectoDeUnPar) {
    const OrbesNatales o = lee_orbes_natales(archivo);
    ASSERT_EQ(o.aspectos.size(), 8u);   // the line without a key is left out
    struct Caso {
        int16_t i, j;
        double li, lj;
        float angulo;
        double separacion;   // -1: left as it was
    };
    const Caso casos[] = {
        {1, 3, 0, 93.9, 90, 93.9},      // mean orb of 5 and 3 is 4
        {1, 3, 0, 94, -1, 94},          // exactly one mean orb away: no aspect
        {1, 3, 0, 86.1, 90, 86.1},
        {1, 3, 0, 86, -1, 86},
        {1, 3, 350, 10, -1, 20},        // separation across 0 Aries is 20: too wide
        {1, 3, 355, 3, 0, 8},           // a conjunction across 0 Aries
        {1, 3, 0, 0.5, 0, 0.5},         // the parallel's orb catches it first, as angle 0
        {1, 3, 10, 71, 60, 61},         // key with a blank before it
        {1, 3, 0, 73.5, 72, 73.5},
        {1, 6, 0, 90, -1, 90},          // Mars has no square orb (0), but a trine orb
        {1, 6, 0, 124, 120, 124},
        {1, 5, 0, 90, -1, -1},          // Venus has no orbs at all
        {12, 1, 0, 270, 90, 90},        // Ascendant and Sun: mean 4.5
        {21, 3, 0, 123, 120, 123},      // MC and Moon: mean 6
    };
    for (const Caso& c : casos) {
        double separacion = -1;
        Color color = 7;
        const float a = aspecto_natal(c.i, c.j, c.li, c.lj, o, separacion, color);
        EXPECT_EQ(a, c.angulo) << c.i << " " << c.j << " " << c.lj;
        EXPECT_NEAR(separacion, c.separacion, 1e-9) << c.i << " " << c.j << " " << c.lj;
        if (a < 0) {
            EXPECT_EQ(color, 7u);   // untouched when nothing is found
        }
    }
}

TEST_F(Aspectos, ColorDelFicheroDeIdioma) {
    dibujo().color_forma = 4321;
    carpeta->escribe("velkac_en.ini", "[Aspectos]\r\n90=Square,90,255\r\n120=Trine,120\r\n60=Sextile,60,lots\r\n");
    perfil_olvida();
    const OrbesNatales o = lee_orbes_natales(archivo);
    double s = 0;
    Color c = 0;
    EXPECT_EQ(aspecto_natal(1, 3, 0, 90, o, s, c), 90);
    EXPECT_EQ(c, 255u);
    EXPECT_EQ(aspecto_natal(1, 3, 0, 120, o, s, c), 120);
    EXPECT_EQ(c, 4321u);   // no colour field: the chart's own colour
    EXPECT_EQ(aspecto_natal(1, 3, 0, 60, o, s, c), 60);
    EXPECT_EQ(c, 0u);      // a field that is no number reads 0, black
}

TEST_F(Aspectos, LineasDeLaRueda) {
    auto& p = carta_prueba().posiciones_carta;
    for (int q = 1; q <= 23; ++q) p[0][q] = 200 + q;   // all out of aspect ...
    p[0][1] = 0;
    p[0][3] = 120;    // ... but a Sun-Moon trine
    p[0][6] = 300;    // a Moon-Mars opposition without orbs: no line
    p[0][12] = 90;    // a Sun-Ascendant square
    for (int q = 1; q <= 23; ++q) p[1][q] = p[0][q] + 5;
    LienzoRegistro l(12000, 9000);
    const double s = 8100, q = 17, r = s / 4.1;
    dibuja_lineas_aspecto(6000, 4500, q, s, true, carta_prueba().carta_actual, p, l);
    Repaso rep = repasa(l);
    ASSERT_EQ(rep.lineas.size(), 2u);
    const LineaDibujada& t = rep.lineas[0];
    EXPECT_NEAR(t.x1, 6000 + r * std::sin((0 + q) * kGradRad), 1e-6);
    EXPECT_NEAR(t.y1, 4500 + r * std::cos((0 + q) * kGradRad), 1e-6);
    EXPECT_NEAR(t.x2, 6000 + r * std::sin((120 + q) * kGradRad), 1e-6);
    EXPECT_NEAR(t.y2, 4500 + r * std::cos((120 + q) * kGradRad), 1e-6);
    EXPECT_EQ(t.color, 16711680u);   // trine blue of the shipped language file
    EXPECT_EQ(rep.lineas[1].color, 255u);

    // Without houses only pairs of bodies.
    LienzoRegistro sin(12000, 9000);
    dibuja_lineas_aspecto(6000, 4500, q, s, false, carta_prueba().carta_actual, p, sin);
    EXPECT_EQ(repasa(sin).lineas.size(), 1u);

    // The test reads slot 0; the chords end at the places of the slot drawn.
    carta_prueba().carta_actual = 1;
    LienzoRegistro uno(12000, 9000);
    dibuja_lineas_aspecto(6000, 4500, q, s, true, carta_prueba().carta_actual, p, uno);
    rep = repasa(uno);
    ASSERT_EQ(rep.lineas.size(), 2u);
    EXPECT_NEAR(rep.lineas[0].x1, 6000 + r * std::sin((5 + q) * kGradRad), 1e-6);

    // On the printer the circle is a little smaller.
    carta_prueba().carta_actual = 0;
    LienzoRegistro impresora(12000, 9000, 12000, 9000, true);
    dibuja_lineas_aspecto(6000, 4500, q, s, true, carta_prueba().carta_actual, p, impresora);
    rep = repasa(impresora);
    EXPECT_NEAR(std::hypot(rep.lineas[0].x1 - 6000, rep.lineas[0].y1 - 4500), s / 4.126, 1e-6);
}

TEST_F(Aspectos, SinFicheroNoHayLineas) {
    nucleo().archivo_asp_natal = carpeta->archivo("no_existe.nas");
    auto& p = carta_prueba().posiciones_carta;
    p[0][1] = 0;
    p[0][3] = 120;
    LienzoRegistro l(12000, 9000);
    dibuja_lineas_aspecto(6000, 4500, 0, 8100, true, carta_prueba().carta_actual, p, l);
    EXPECT_TRUE(l.llamadas().empty());
}

// A key or orb out of range refuses the whole file: no aspect and no line on the wheel,
// and a message naming the file and the line.
TEST_F(Aspectos, ValorFueraDeRangoRechazaElArchivo) {
    struct Caso {
        const char *era, *es;   // a piece of the small file above and what it becomes
        size_t linea;
        const char* motivo;
    };
    const Caso casos[] = {
        {"Aspecto9=Quintile,72", "Aspecto9=Huge,40000", 10, "nas_angulo"},
        {"72=2\r\n[MO]", "72=-5\r\n[MO]", 17, "nas_orbe"},
        {"90=3\r\n120=8", "90=3\r\n120=1E9", 22, "nas_orbe"},
        {"[MC]\r\n120=4\r\n", "[MC]\r\n120=4\r\n[DS]\r\n 60 = 9E99\r\n", 34, "nas_orbe"},
    };
    auto& p = carta_prueba().posiciones_carta;
    p[0][1] = 0;
    p[0][3] = 120;   // a Sun-Moon trine
    for (const Caso& c : casos) {
        std::string t = kPrueba;
        const size_t en = t.find(c.era);
        ASSERT_NE(en, std::string::npos) << c.era;
        carpeta->escribe("prueba.nas", t.replace(en, std::strlen(c.era), c.es));
        const OrbesNatales o = lee_orbes_natales(archivo);
        EXPECT_TRUE(o.aspectos.empty()) << c.es;
        EXPECT_NE(o.error.find(archivo + ", line " + std::to_string(c.linea)), std::string::npos) << o.error;
        EXPECT_NE(o.error.find(texto_idioma("Mensajes", c.motivo)), std::string::npos) << o.error;
        LienzoRegistro l(12000, 9000);
        dibuja_lineas_aspecto(6000, 4500, 0, 8100, true, carta_prueba().carta_actual, p, l);
        EXPECT_TRUE(repasa(l).lineas.empty()) << c.es;
    }
    carpeta->escribe("prueba.nas", kPrueba);
    EXPECT_EQ(lee_orbes_natales(archivo).error, "");
}

TEST_F(Aspectos, CadaDibujoLeeElFicheroComoEsta) {
    auto& p = carta_prueba().posiciones_carta;
    for (int q = 1; q <= 23; ++q) p[0][q] = 200 + 0.5 * q;
    p[0][1] = 0;
    p[0][3] = 97;   // 7 degrees from a square: too wide for the orbs of 5 and 3
    auto lineas = [&] {
        LienzoRegistro l(12000, 9000);
        dibuja_lineas_aspecto(6000, 4500, 0, 8100, false, carta_prueba().carta_actual, p, l);
        return repasa(l).lineas.size();
    };
    EXPECT_EQ(lineas(), 0u);
    ASSERT_TRUE(guarda_orbe_natal(archivo, "MO", "Square,90", "10"));   // mean orb 7.5
    EXPECT_EQ(lineas(), 1u);
}

// ---------------------------------------------------------------- the window's file work

TEST_F(Aspectos, OrbeDeUnPuntoParaUnaLinea) {
    std::string t = "x";
    EXPECT_TRUE(lee_orbe_natal(archivo, "MO", "Square,90", t));
    EXPECT_EQ(t, "3");
    EXPECT_TRUE(lee_orbe_natal(archivo, "VE", "Square,90", t));
    EXPECT_EQ(t, "   ");
    t = "x";
    EXPECT_FALSE(lee_orbe_natal(archivo, "MO", "no key", t));
    EXPECT_EQ(t, "x");
    EXPECT_FALSE(guarda_orbe_natal(archivo, "MO", "Empty,", "4"));

    ASSERT_TRUE(guarda_orbe_natal(archivo, "MO", "Square , 90 ", "7"));
    EXPECT_EQ(lee_ini("MO", "90", archivo), "7");
    ASSERT_TRUE(guarda_orbe_natal(archivo, "VE", "Square,90", "   "));   // three blanks: no orb
    double s = 0;
    Color c = 0;
    EXPECT_EQ(aspecto_natal(3, 5, 0, 90, lee_orbes_natales(archivo), s, c), -1);
}

TEST_F(Aspectos, NuevaLinea) {
    // no [Aspectos] section: the first line
    carpeta->escribe("vacio.nas", "[SU]\r\n90=5\r\n");
    const std::string vacio = carpeta->archivo("vacio.nas");
    ASSERT_TRUE(nuevo_aspecto_natal(vacio, lineas_aspecto_natal(vacio).size(), "Square,90"));
    EXPECT_EQ(lee_ini("Aspectos", "Aspecto1", vacio), "Square,90");
    // a gap: the new line fills it, the one after it stays unread
    carpeta->escribe("hueco.nas", "[Aspectos]\r\nAspecto1=a,1\r\nAspecto2=b,2\r\nAspecto3=\r\nAspecto4=d,4\r\n");
    const std::string hueco = carpeta->archivo("hueco.nas");
    ASSERT_TRUE(nuevo_aspecto_natal(hueco, lineas_aspecto_natal(hueco).size(), "c,3"));
    const auto v = lineas_aspecto_natal(hueco);
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(v[2], "c,3");
    // 500 lines: the next is Aspecto501, which no reader reads
    std::string lleno = "[Aspectos]\r\n";
    for (int n = 1; n <= 500; ++n) lleno += "Aspecto" + std::to_string(n) + "=x," + std::to_string(n) + "\r\n";
    carpeta->escribe("lleno.nas", lleno);
    const std::string ruta = carpeta->archivo("lleno.nas");
    ASSERT_EQ(lineas_aspecto_natal(ruta).size(), 500u);
    ASSERT_TRUE(nuevo_aspecto_natal(ruta, 500, "y,501"));
    EXPECT_EQ(lee_ini("Aspectos", "Aspecto501", ruta), "y,501");
    EXPECT_EQ(lineas_aspecto_natal(ruta).size(), 500u);
}

TEST_F(Aspectos, CodigosDePuntos) {
    const char* rueda[] = {"SU", "NO", "MO", "ME", "VE", "MA", "JU", "SA", "UR", "NE", "PL",
                           "AS", "02", "03", "IC", "05", "06", "DS", "08", "09", "MC"};
    for (int p = 1; p <= 21; ++p) EXPECT_EQ(codigo_punto_natal(p), rueda[p - 1]);
    EXPECT_EQ(codigo_punto_natal(0), "");
    EXPECT_EQ(codigo_punto_natal(22), "");
    const char* ventana[] = {"SU", "NO", "MO", "ME", "VE", "MA", "JU", "SA", "UR", "NE", "PL", "AS", "MC"};
    for (int i = 0; i <= 12; ++i) EXPECT_EQ(codigo_punto_ventana(i), ventana[i]);
    EXPECT_EQ(codigo_punto_ventana(13), "");
}

// ---------------------------------------------------------------- the shipped file

TEST_F(Aspectos, FicheroNatalDeSerie) {
    carga_archivo_asp_natal();
    const std::string f = nucleo().archivo_asp_natal;
    EXPECT_EQ(f, carpeta->archivo("natal.nas"));
    const auto v = lineas_aspecto_natal(f);
    ASSERT_GE(v.size(), 13u);
    std::string k;
    ASSERT_TRUE(clave_aspecto(v[0], k));
    EXPECT_EQ(k, "PA");
    ASSERT_TRUE(clave_aspecto(v[1], k));
    EXPECT_EQ(k, "AP");
    for (const char* a : {"0", "180", "120", "90", "60", "30", "45", "135", "150", "72", "144"}) {
        SCOPED_TRACE(a);
        bool esta = false;
        for (const auto& linea : v) esta = esta || (clave_aspecto(linea, k) && k == a);
        EXPECT_TRUE(esta);
        const double sol = Val(lee_ini("SU", a, f)), luna = Val(lee_ini("MO", a, f));
        const double mercurio = Val(lee_ini("ME", a, f)), jupiter = Val(lee_ini("JU", a, f));
        const double pluton = Val(lee_ini("PL", a, f)), asc = Val(lee_ini("AS", a, f));
        const double mc = Val(lee_ini("MC", a, f));
        EXPECT_GT(pluton, 0);
        EXPECT_EQ(sol, luna);
        EXPECT_GE(sol, mercurio);
        EXPECT_GE(mercurio, jupiter);
        EXPECT_GE(jupiter, pluton);
        EXPECT_LE(asc, mercurio);
        EXPECT_EQ(asc, mc);
        EXPECT_LT(sol + pluton, 2 * 180);
        // every angle has its name and colour in the language file
        EXPECT_GE(parte(texto_idioma("Aspectos", a)).size(), 3u);
    }
    // wider orbs for the major aspects than for the minor ones
    EXPECT_GT(Val(lee_ini("SU", "90", f)), Val(lee_ini("SU", "45", f)));
    // no two aspects of the file overlap for the widest pair (Sun and Moon)
    const OrbesNatales o = lee_orbes_natales(f);
    for (std::size_t a = 0; a < o.aspectos.size(); ++a)
        for (std::size_t b = a + 1; b < o.aspectos.size(); ++b) {
            const auto& x = o.aspectos[a];
            const auto& y = o.aspectos[b];
            if (x.clave == "PA" || x.clave == "AP" || y.clave == "PA" || y.clave == "AP") continue;
            EXPECT_GE(std::fabs(x.angulo - y.angulo), x.orbes[1] + y.orbes[1]) << x.clave << " " << y.clave;
        }
}

}  // namespace
