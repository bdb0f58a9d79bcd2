// The positions table and its text routines on the recording target.
#include <gtest/gtest.h>

#include "render/tabla_posiciones.h"
#include "tests/render/carta_prueba.h"
#include "tests/render/repaso.h"

namespace {

TEST(FormatoNumero, Casos) {
    struct Caso {
        const char* entrada;
        const char* salida;
    };
    const Caso casos[] = {
        {"12.5", "+12\xB0" "30'"},
        {"-3.25", "-3\xB0" "15'"},
        {"5", "+5\xB0 0'"},
        {"123.45", "+123\xB0" "27'"},   // all the degrees, not the last two
        {"-123.45", "-123\xB0" "27'"},
        {".5", "+00\xB0" "30'"},
        {"0.17", "+0\xB0" "10'"},        // minutes cut, not rounded
        {"  7.99  ", "+7\xB0" "59'"},
        {"1.5E-05", "+00\xB0" " 0'"},     // exponent form is reformatted first
    };
    for (const Caso& c : casos) {
        std::string t = c.entrada;
        EXPECT_EQ(formato_numero(t), c.salida) << c.entrada;
    }
    std::string t = "  12.5 ";
    formato_numero(t);
    EXPECT_EQ(t, "12.5");   // trimmed in place
}

class Tabla : public ConCartaDibujo {
protected:
    static std::vector<std::string> impresos(const LienzoRegistro& l) {
        std::vector<std::string> v;
        for (const auto& t : repasa(l).textos) v.push_back(t.texto);
        return v;
    }
    static bool contiene(const std::vector<std::string>& v, const std::string& t) {
        return std::find(v.begin(), v.end(), t) != v.end();
    }
};

TEST_F(Tabla, TextoLongitud) {
    EXPECT_EQ(texto_longitud(15.5), " 15 \xBA  Aries 30' ");
    EXPECT_EQ(texto_longitud(359.99), " 29 \xBA  Pisces 59' ");
}

TEST_F(Tabla, GradosEnterosSinModulo30) {
    struct Caso {
        double valor;
        const char* texto;
    };
    const Caso casos[] = {
        {31 + 10 / 60.0, " +31\xB0" "10 '"},   // not +01°10
        {-23.5, " -23\xB0" "30 '"},
        {-0.5, " -00\xB0" "30 '"},
        {0, " +00\xB0" "00 '"},
        {14.99999, " +15\xB0" "00 '"},      // the minutes' carry goes into the degrees
        {5.25, " +05\xB0" "15 '"},
    };
    for (const Caso& c : casos) {
        carta_prueba().declinaciones[0][1] = c.valor;
        LienzoRegistro l(12000, 9000, 12000, 9000);
        columna_grados(carta_prueba(), opciones_prueba(), 1, 1000, 500, l);
        const auto v = impresos(l);
        ASSERT_EQ(v.size(), 10u);
        EXPECT_EQ(v[0], c.texto) << c.valor;
    }
}

TEST_F(Tabla, ColumnaDeCuerposPorLienzoYTipo) {
    carta(kMadrid);
    struct Caso {
        const char* nombre;
        bool impresora, helio;
        std::size_t glifos;       // glyphs written at the left of the rows
        bool nodo_y_pf;
        float factor;
    };
    const Caso casos[] = {
        {"window", false, false, 11, true, 0.97f},
        {"printer", true, false, 10, false, 1.15f},
        {"window heliocentric", false, true, 9, false, 0.97f},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        opciones_prueba().modo_helio = c.helio;
        LienzoRegistro l(12000, 9000, 12000, 9000, c.impresora);
        float x = 1000, y = 500, t = 10;
        columna_longitud(carta_prueba(), opciones_prueba(), 1, x, y, t, l);
        EXPECT_FLOAT_EQ(x, 1000 * c.factor);
        const Repaso r = repasa(l);
        std::size_t glifos = 0;
        for (const auto& e : r.textos)
            if (e.cara == "Voduzarezo" && e.tamano == 16) ++glifos;
        EXPECT_EQ(glifos, c.glifos);
        EXPECT_EQ(r.con_texto("PF").size(), c.nodo_y_pf ? 1u : 0u);
        const auto nodo = r.con_texto("T");
        ASSERT_EQ(nodo.size(), c.nodo_y_pf ? 1u : 0u);
        if (!nodo.empty()) {
            EXPECT_EQ(nodo[0].color, dibujo().colores_planeta[1]);   // the node's own colour
        }
        EXPECT_EQ(r.con_texto("W").size(), c.helio ? 1u : 0u);
        EXPECT_EQ(r.con_texto("B").size(), c.helio ? 0u : 1u);   // the Moon's row
        // rows 37 x size apart from y
        const auto soles = r.con_texto(c.helio ? "W" : "A");
        ASSERT_EQ(soles.size(), 1u);
        EXPECT_NEAR(soles[0].y + 24 * 16 / 2.0, 500 + 370, 1e-3);
    }
}

TEST_F(Tabla, RetrogradoSoloGeocentrico) {
    carta(kMadrid);   // Jupiter, Pluto and the node move backward
    LienzoRegistro l(12000, 9000);
    float x = 1000, y = 500, t = 10;
    columna_longitud(carta_prueba(), opciones_prueba(), 1, x, y, t, l);
    EXPECT_EQ(repasa(l).con_texto("R").size(), 3u);

    opciones_prueba().modo_helio = true;
    LienzoRegistro h(12000, 9000);
    x = 1000;
    columna_longitud(carta_prueba(), opciones_prueba(), 1, x, y, t, h);
    EXPECT_EQ(repasa(h).con_texto("R").size(), 0u);
}

TEST_F(Tabla, VentanaDePosicionesMuestraLaCartaGeocentrica) {
    carta(kMadrid);
    const double luna = carta_prueba().posiciones_carta[0][3];
    opciones_prueba().modo_helio = true;
    opciones_prueba().modo_ecliptica = false;
    calcula_carta_persona(carta_prueba(), opciones_prueba(), true);
    dibujo().modo_posiciones = true;
    LienzoRegistro l(12000, 9000);
    float x = 1000, y = 500, t = 10;
    columna_longitud(carta_prueba(), opciones_prueba(), 1, x, y, t, l);
    const Repaso r = repasa(l);
    EXPECT_EQ(r.con_texto("B").size(), 1u);   // the Moon's row is there
    EXPECT_EQ(r.con_texto("PF").size(), 1u);
    EXPECT_TRUE(opciones_prueba().modo_helio);   // put back
    EXPECT_NEAR(carta_prueba().posiciones_carta[0][3], luna, 1e-9);
}

TEST_F(Tabla, ColumnasDeCuspides) {
    carta(kMadrid);
    LienzoRegistro l(12000, 9000);
    float x = 1000, y = 500, t = 10;
    columna_longitud(carta_prueba(), opciones_prueba(), 0, x, y, t, l);
    auto v = impresos(l);
    for (const char* e : {"01", "02", "03", "04", "05", "06", "AS", "MC", "EZ", "EP", "VX"})
        EXPECT_TRUE(contiene(v, e)) << e;

    LienzoRegistro p(12000, 9000, 12000, 9000, true);
    columna_longitud(carta_prueba(), opciones_prueba(), 4, x, y, t, p);
    v = impresos(p);
    EXPECT_TRUE(contiene(v, "EP"));
    EXPECT_FALSE(contiene(v, "VX"));   // not on the printer

    LienzoRegistro a(12000, 9000);
    columna_longitud(carta_prueba(), opciones_prueba(), 5, x, y, t, a);
    v = impresos(a);
    EXPECT_FALSE(contiene(v, "AS"));   // right ascensions have no labels

    LienzoRegistro d(12000, 9000);
    columna_grados(carta_prueba(), opciones_prueba(), 4, 1000, 500, d);
    v = impresos(d);
    ASSERT_EQ(v.size(), 11u);
    EXPECT_EQ(v[0].back(), '\'');
    EXPECT_NE(v[0][v[0].size() - 2], ' ');   // cusp rows 1 to 6 without the blank
    EXPECT_EQ(v[6].substr(v[6].size() - 2), " '");
}

TEST_F(Tabla, TablaCompleta) {
    carta(kMadrid);
    LienzoRegistro l(12000, 9000, 12000, 9000);   // u = 10
    float x = 1000, y = 500;
    tabla_posiciones(carta_prueba(), opciones_prueba(), x, y, l);
    const Repaso r = repasa(l);
    // frame: two boxes and eleven lines across both
    int cajas = 0, horizontales = 0;
    for (const auto& e : r.lineas) {
        if (e.caja) ++cajas;
        if (!e.caja && e.y1 == e.y2 && e.x1 == 1000 - 900 && e.x2 == 1000 + 10700) ++horizontales;
    }
    EXPECT_EQ(cajas, 2);
    EXPECT_EQ(horizontales, 11);
    for (const char* t : {"Longitude", "Speed", "Latitude", "Right asc.", "Declination", "Heliocentric"})
        EXPECT_GE(r.con_texto(t).size(), 1u) << t;
    EXPECT_EQ(r.con_texto("Longitude").size(), 2u);
    // x is left at the running x of the last column
    EXPECT_FLOAT_EQ(x, (1000 - 400) * 0.97f + 100 - 150 - 200 - 10 - 50 - 150 + 500 + 550);
}

}  // namespace
