// The positions table and its text routines on the recording target.
#include <gtest/gtest.h>

#include "render/tabla_posiciones.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "render/dibuja.h"
#include "tests/render/carta_prueba.h"
#include "tests/render/repaso.h"

namespace {

double distancia_grados(double a, double b) {
    double d = std::fmod(std::fabs(a - b), 360.0);
    return d > 180 ? 360 - d : d;
}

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

// ---------------------------------------------------------------- every cell by its value

// The texts of the table read back the way a person reads them: row by row (rows 37 u
// apart from the titles' line), each row from left to right by the centres of its texts.
// Blank texts (an empty suffix) are not seen.
std::map<int, std::vector<TextoDibujado>> filas_de(const Repaso& r, double y0, double u) {
    std::map<int, std::vector<TextoDibujado>> filas;
    for (const TextoDibujado& t : r.textos) {
        if (t.texto.find_first_not_of(' ') == std::string::npos) continue;
        const double cy = t.y + 12 * t.tamano;   // the recording target's line is 24 x size
        filas[static_cast<int>(std::lround((cy - y0) / (37 * u)))].push_back(t);
    }
    for (auto& [fila, v] : filas)
        std::stable_sort(v.begin(), v.end(), [](const TextoDibujado& a, const TextoDibujado& b) {
            return a.x + 5 * a.tamano * static_cast<double>(a.texto.size()) <
                   b.x + 5 * b.tamano * static_cast<double>(b.texto.size());
        });
    return filas;
}

// Reads the cells of one row in order.
class LectorFila {
public:
    explicit LectorFila(const std::vector<TextoDibujado>& v) : v_(v) {}
    bool queda() const { return i_ < v_.size(); }
    const TextoDibujado& mira() const { return v_.at(i_); }
    const TextoDibujado& toma() { return v_.at(i_++); }

    // A zodiac position: degrees, the sign's glyph, minutes; its value in degrees.
    double posicion() {
        const int grados = std::stoi(toma().texto);
        const TextoDibujado& glifo = toma();
        EXPECT_EQ(glifo.cara, kCaraAstro);
        int signo = 0;
        for (int s = 1; s <= 12; ++s)
            if (glifo.texto == std::string(1, caracter_signo(s))) signo = s;
        EXPECT_NE(signo, 0) << glifo.texto;
        const int minutos = std::stoi(toma().texto);
        EXPECT_LT(minutos, 60);
        return (signo - 1) * 30 + grados + minutos / 60.0;
    }
    // " +12\xB005 '": a signed number of degrees and minutes.
    double grados() {
        const std::string t = toma().texto;
        const std::size_t grado = t.find('\xB0');
        EXPECT_NE(grado, std::string::npos) << t;
        const double g = std::stoi(t.substr(2, grado - 2)) + std::stoi(t.substr(grado + 1)) / 60.0;
        EXPECT_EQ(t[0], ' ') << t;
        return t[1] == '-' ? -g : g;
    }

private:
    const std::vector<TextoDibujado>& v_;
    std::size_t i_ = 0;
};

// Each of the nine columns shows, in each of its rows, the value of its own quantity for
// its own body or point, to the minute (half a minute for the rounding).
TEST_F(Tabla, CadaColumnaConSusValores) {
    carta(kMadrid);
    EstadoCalculo c = carta_prueba();   // the values, before the table computes again
    LienzoRegistro l(12000, 9000, 12000, 9000);   // u = 10
    float x = 1000, y = 500;
    tabla_posiciones(carta_prueba(), opciones_prueba(), x, y, l);
    auto filas = filas_de(repasa(l), 500, 10);

    const int cuerpos[] = {1, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    const int puntos[] = {12, 13, 14, 15, 16, 17, 12, 21, 31, 24, 25};
    const char* etiquetas[] = {"01", "02", "03", "04", "05", "06", "AS", "MC", "EZ", "EP", "VX"};
    const auto& p0 = c.posiciones_carta[0];
    constexpr double kMinuto = 0.5 / 60 + 1e-9;
    auto cerca = [&](double visto, double valor, const std::string& que) {
        EXPECT_NEAR(visto, valor, kMinuto) << que;
    };
    auto cerca_circulo = [&](double visto, double valor, const std::string& que) {
        EXPECT_LE(distancia_grados(visto, valor), kMinuto) << que << ": " << visto << " for " << valor;
    };
    ASSERT_GE(filas.size(), 13u);
    for (int fila = 1; fila <= 12; ++fila) {
        SCOPED_TRACE("row " + std::to_string(fila));
        LectorFila f(filas[fila]);
        if (fila <= 10) {
            const int p = cuerpos[fila - 1];
            const std::string n = "body " + std::to_string(p);
            EXPECT_EQ(f.toma().tamano, 16);   // the body's glyph
            cerca_circulo(f.posicion(), p0[p], n + " longitude");
            if (c.velocidades[p] < 0) {
                EXPECT_EQ(f.toma().texto, "R") << n;
            }
            cerca(f.grados(), c.velocidades[p], n + " speed");
            cerca(f.grados(), c.latitudes[p], n + " latitude");
            cerca_circulo(f.posicion(), c.ascensiones_rectas[p], n + " right ascension");
            cerca(f.grados(), c.declinaciones[0][p], n + " declination");
            cerca_circulo(f.posicion(), std::fabs(c.longitudes_helio[p]), n + " heliocentric");
        } else if (fila == 11) {
            EXPECT_EQ(f.toma().tamano, 16);   // the node's glyph
            cerca_circulo(f.posicion(), p0[2], "node");
            if (c.velocidades[2] < 0) {
                EXPECT_EQ(f.toma().texto, "R");
            }
        } else {
            EXPECT_EQ(f.toma().texto, "PF");
            cerca_circulo(f.posicion(), p0[26], "part of fortune");
        }
        if (fila <= 11) {
            const int q = puntos[fila - 1];
            const std::string n = etiquetas[fila - 1];
            EXPECT_EQ(f.toma().texto, n);
            cerca_circulo(f.posicion(), fila == 9 ? std::fmod(p0[12] + 270, 360.0) : p0[q], n + " longitude");
            cerca_circulo(f.posicion(), c.ascensiones_rectas[q], n + " right ascension");
            cerca(f.grados(), c.declinaciones[0][q], n + " declination");
        }
        EXPECT_FALSE(f.queda()) << (f.queda() ? f.mira().texto : "");
    }
    // the chart's own numbers agree with the sky: right ascension and declination of the
    // bodies from their ecliptic places, worked out here
    const double e = (c.oblicuidad_media + c.nutacion_oblicuidad) * M_PI / 180;
    for (int p : cuerpos) {
        const double lr = p0[p] * M_PI / 180, b = c.latitudes[p] * M_PI / 180;
        const double a = std::atan2(std::sin(lr) * std::cos(e) - std::tan(b) * std::sin(e), std::cos(lr)) * 180 / M_PI;
        const double d = std::asin(std::sin(b) * std::cos(e) + std::cos(b) * std::sin(e) * std::sin(lr)) * 180 / M_PI;
        EXPECT_LE(distancia_grados(a, c.ascensiones_rectas[p]), 0.01) << p;
        EXPECT_NEAR(d, c.declinaciones[0][p], 0.01) << p;
    }
}

}  // namespace
