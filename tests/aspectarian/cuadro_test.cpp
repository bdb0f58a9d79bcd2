// The aspect grid drawn on a recording surface: its lines and labels where the layout
// puts them, a harmonic number in every cell whose pair holds an aspect and nowhere else,
// the titles of a mode; and the wheel's aspect lines and the natal grid agreeing for
// fixture charts with the shipped natal aspect file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "aspectarian/cuadro.h"
#include "aspectarian/puntos.h"
#include "aspectarian/puntuacion.h"
#include "core/nombres.h"
#include "platform/lienzo_registro.h"
#include "render/aspectos_natales.h"
#include "tests/render/carta_prueba.h"

namespace {

// A recording surface that also keeps each text with the centre it was written at.
class LienzoEspia : public LienzoRegistro {
public:
    using LienzoRegistro::LienzoRegistro;
    struct Texto {
        double x, y;   // centre
        std::string texto;
        double tamano;
        Color color;
    };
    std::vector<Texto> textos;
    int lineas = 0;

protected:
    void pinta_texto(double x, double y, std::string_view t) override {
        textos.push_back({x + TextWidth(t) / 2, y + TextHeight(t) / 2, std::string(t), FontSize(), ForeColor()});
    }
    void pinta_linea(double, double, double, double, Color, Caja) override { ++lineas; }
};

class Cuadro : public ConCartaDibujo {
protected:
    // The tables of a person's chart in slot 0.
    TablasAspectario tablas_de(const Persona& p) {
        carta(p);
        TablasAspectario t;
        ordena_longitudes(carta_prueba(), 0, t);
        ordena_nombres(nucleo().nombres_puntos, "EZ", "EN", t);
        return t;
    }
};

TEST_F(Cuadro, LineasYEtiquetasDondeLasPoneElDiseno) {
    LienzoEspia l(17880, 10380);
    ColoresCuadro c;
    c.texto = rgb(1, 2, 3);
    for (int k = 0; k < 11; ++k) c.planetas[static_cast<std::size_t>(k)] = rgb(10 + k, 0, 0);
    dibuja_cuadro(4800, 425, c, l);
    EXPECT_EQ(l.lineas, 23 + 23);
    // the grid spans x 5350 to 17450 and y 425 to 9775
    const auto& ll = l.llamadas();
    EXPECT_NE(std::find(ll.begin(), ll.end(), "Line (5350,425)-(17450,425)"), ll.end());
    EXPECT_NE(std::find(ll.begin(), ll.end(), "Line (17450,425)-(17450,9775)"), ll.end());
    ASSERT_EQ(l.textos.size(), 42u);
    // top row: glyphs of the bodies in their colours, then the codes in the text colour
    for (int k = 1; k <= 21; ++k) {
        const LienzoEspia::Texto& t = l.textos[static_cast<std::size_t>(k - 1)];
        EXPECT_NEAR(t.x, 4800 + 1.5 * 550 + k * 550, 1e-3) << k;
        EXPECT_NEAR(t.y, 425 + 425 / 2.0, 1e-3) << k;
        EXPECT_EQ(t.color, k <= 11 ? rgb(10 + k - 1, 0, 0) : rgb(1, 2, 3)) << k;
        EXPECT_NEAR(t.tamano, k <= 11 ? 550 / 36.0 : 550 / 45.0, 1e-3) << k;
    }
    EXPECT_EQ(l.textos[11].texto, "AS");
    EXPECT_EQ(l.textos[20].texto, "EN");
    // left column
    for (int k = 1; k <= 21; ++k) {
        const LienzoEspia::Texto& t = l.textos[static_cast<std::size_t>(20 + k)];
        EXPECT_NEAR(t.x, 4800 + 1.5 * 550, 1e-3) << k;
        EXPECT_NEAR(t.y, 425 + 425 / 2.0 + k * 425, 1e-3) << k;
    }
}

TEST_F(Cuadro, EnLaImpresoraCeldasCuadradasYNegro) {
    LienzoEspia l(11000, 16000, 11900, 16840, true);
    ColoresCuadro c;
    c.texto = rgb(1, 2, 3);
    dibuja_cuadro(1600, 630, c, l);
    const auto& ll = l.llamadas();
    EXPECT_NE(std::find(ll.begin(), ll.end(), "Line (2025,630)-(11375,630)"), ll.end());
    EXPECT_EQ(l.textos[11].color, rgb(0, 0, 0));
}

TEST_F(Cuadro, UnNumeroEnCadaCeldaConAspectoYEnNingunaOtra) {
    for (const Persona* p : {&kMadrid, &kAcuario, &kAna}) {
        TablasAspectario t = tablas_de(*p);
        ContextoAspectos x(nucleo().archivo_asp_natal);
        // what the tests find, cell by cell
        std::map<std::pair<int, int>, std::string> esperadas;
        std::set<std::pair<int, int>> declinaciones;
        {
            ContextoAspectos y(nucleo().archivo_asp_natal);
            std::vector<std::string> lista = y.lista_aspectos();
            recorre_pares(y, t, kModoNatal, lista, [&](const AspectoHallado& a) {
                std::string n = a.nombre;
                if (a.declinacion) declinaciones.insert({a.i, a.j});
                else esperadas[{a.i, a.j}] = dime_armonico(n);
            });
        }
        ASSERT_GT(esperadas.size(), 10u) << p->nombre;
        LienzoEspia l(17880, 10380);
        dibuja_aspectos(x, t, kModoNatal, 4800, 425, l);
        std::map<std::pair<int, int>, std::string> numeros;
        std::set<std::pair<int, int>> marcas;
        for (const LienzoEspia::Texto& e : l.textos) {
            const int j = static_cast<int>(std::floor((e.x - 4800) / 550)) - 1;
            const int i = static_cast<int>(std::floor((e.y - 425) / 425));
            ASSERT_TRUE(i >= 1 && i <= 21 && j >= 1 && j <= 21) << e.texto;
            EXPECT_LT(i, j) << "the natal grid fills only the cells above the diagonal";
            if (e.texto == "P" || e.texto == "A") {
                marcas.insert({i, j});
                EXPECT_NEAR(e.x, 4800 + 1.85 * 550 + j * 550, 1e-3);
            } else {
                EXPECT_TRUE(numeros.emplace(std::make_pair(i, j), e.texto).second) << "one number a cell";
                EXPECT_NEAR(e.x, 4800 + 1.5 * 550 + j * 550, 1e-3);
                EXPECT_NEAR(e.y, 425 + 425 / 2.0 + i * 425, 1e-3);
            }
        }
        EXPECT_EQ(numeros, esperadas) << p->nombre;
        EXPECT_EQ(marcas, declinaciones) << p->nombre;
    }
}

TEST_F(Cuadro, TitulosDelMomento) {
    LienzoEspia l(17880, 10380);
    dibuja_titulos(kModoAhora, "Natal chart", "Now", 4800, 425, rgb(5, 5, 5), l);
    ASSERT_EQ(l.textos.size(), 4u);
    EXPECT_EQ(l.textos[0].texto, "Natal chart");
    EXPECT_NEAR(l.textos[0].x, 4800 + 2 * 550, 1e-3);
    EXPECT_NEAR(l.textos[0].y, 425 - 425 / 2.0, 1e-3);
    // written downwards, 200 twips a character
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(l.textos[static_cast<std::size_t>(k)].texto, std::string(1, "Now"[k - 1]));
        EXPECT_NEAR(l.textos[static_cast<std::size_t>(k)].x, 4800 + 0.6 * 550, 1e-3);
        EXPECT_NEAR(l.textos[static_cast<std::size_t>(k)].y, 425 + 200.0 * k, 1e-3);
    }
    l.textos.clear();
    dibuja_titulos(kModoNatal, "", "", 4800, 425, 0, l);
    EXPECT_TRUE(l.textos.empty());
}

// The wheel draws a chord between bodies, and between bodies and the Ascendant, IC,
// Descendant and MC, for every aspect it finds with the folded distance; the natal grid
// must find the same aspect (or its other direction) for the same pair.
TEST_F(Cuadro, LaRuedaYElCuadroNatalCoinciden) {
    // the wheel's cusps that are aspectarian points: AS, IC, DS, MC
    const std::map<int, int> cuspide = {{12, 12}, {15, 15}, {18, 13}, {21, 14}};
    const OrbesNatales orbes = lee_orbes_natales(nucleo().archivo_asp_natal);
    for (const Persona* p : {&kMadrid, &kAcuario, &kAna}) {
        TablasAspectario t = tablas_de(*p);
        std::map<std::pair<int, int>, double> cuadro;
        ContextoAspectos x(nucleo().archivo_asp_natal);
        std::vector<std::string> lista = x.lista_aspectos();
        recorre_pares(x, t, kModoNatal, lista, [&](const AspectoHallado& a) {
            if (!a.declinacion) cuadro[{a.i, a.j}] = a.exacto;
        });
        const auto& pos = carta_prueba().posiciones_carta[0];
        int trazos = 0;
        for (int16_t i = 1; i <= 11; ++i) {
            for (int16_t j = static_cast<int16_t>(i + 1); j <= 21; ++j) {
                if (j > 11 && !cuspide.count(j)) continue;
                double separacion = 0;
                Color color = 0;
                const float a = aspecto_natal(i, j, pos[static_cast<std::size_t>(i)], pos[static_cast<std::size_t>(j)],
                                              orbes, separacion, color);
                const bool rueda = a > 0 && a < 360;
                const int jj = j > 11 ? cuspide.at(j) : j;
                const auto c = cuadro.find({i, jj});
                // the conjunction is no chord of the wheel
                const bool en_cuadro = c != cuadro.end() && c->second != 0 && c->second != 360;
                EXPECT_EQ(rueda, en_cuadro) << p->nombre << " " << i << "-" << j;
                if (rueda && en_cuadro) {
                    EXPECT_TRUE(c->second == a || c->second == 360 - a) << i << "-" << j << " " << a << " " << c->second;
                    ++trazos;
                }
            }
        }
        EXPECT_GT(trazos, 8) << p->nombre;
    }
}

}  // namespace
