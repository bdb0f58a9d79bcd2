// Primary directions: the arcs against the textbook oblique ascension under the pole,
// computed here from first principles for both poles; the pole's side of the equator in
// the south; a point that never rises or sets; a point that does not move; the listing.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/ayudas.h"
#include "core/estado.h"
#include "core/nombres.h"
#include "core/textos.h"
#include "platform/rutas.h"
#include "techniques/primarias.h"
#include "tests/common/carpeta_prueba.h"

namespace {

constexpr double kRad = M_PI / 180;

double envuelve(double x) { return std::remainder(x, 360.0); }

// ---------------------------------------------------------------- from first principles

struct Ecuatorial {
    double alfa, delta;   // degrees
};
Ecuatorial a_ecuatorial(double lambda, double beta, double eps) {
    const double l = lambda * kRad, b = beta * kRad, e = eps * kRad;
    Ecuatorial r;
    r.delta = std::asin(std::sin(b) * std::cos(e) + std::cos(b) * std::sin(e) * std::sin(l)) / kRad;
    r.alfa = std::fmod(std::atan2(std::sin(l) * std::cos(e) - std::tan(b) * std::sin(e), std::cos(l)) / kRad + 360, 360);
    return r;
}

// The significator under its pole: the pole, west of the meridian or not, and its oblique
// ascension (east) or descension (west) under that pole. Nothing when it never rises or
// sets.
struct Significador {
    double polo;
    bool oeste;
    double oad;
};
std::optional<Significador> significador(Ecuatorial p, double phi, double ramc, bool placidus) {
    const double f = phi * kRad, d = p.delta * kRad;
    if (std::fabs(std::tan(f) * std::tan(d)) >= 1) return std::nullopt;
    const double h = envuelve(ramc - p.alfa);   // hour angle, west positive
    const double altura = std::sin(f) * std::sin(d) + std::cos(f) * std::cos(d) * std::cos(h * kRad);
    const double ad = std::asin(std::tan(f) * std::tan(d)) / kRad;
    Significador s;
    s.oeste = h > 0;
    if (placidus) {
        // the point's distance from the nearer meridian as a part of its semi-arc there
        const bool arriba = altura > 0;
        const double md = arriba ? std::fabs(h) : 180 - std::fabs(h);
        const double sa = arriba ? 90 + ad : 90 - ad;
        s.polo = std::atan(md / sa * std::tan(f)) / kRad;
    } else {
        // the great circle through the point and the north and south points of the horizon:
        // its pole is the latitude under which it is the horizon
        const double este = -std::cos(d) * std::sin(h * kRad);
        const double s_polo = std::fabs(std::sin(f)) * std::fabs(este) / std::hypot(este, altura);
        s.polo = std::asin(s_polo) / kRad * (phi < 0 ? -1 : 1);
    }
    const double adp = std::asin(std::tan(s.polo * kRad) * std::tan(d)) / kRad;
    s.oad = s.oeste ? p.alfa + adp : p.alfa - adp;
    return s;
}

// The arc that brings the significator to an ecliptic longitude: the difference of their
// oblique ascensions (descensions) under the significator's pole.
std::optional<double> arco(const Significador& s, double lambda, double eps, bool directa) {
    const Ecuatorial t = a_ecuatorial(lambda, 0, eps);
    const double x = std::tan(s.polo * kRad) * std::tan(t.delta * kRad);
    if (std::fabs(x) >= 1) return std::nullopt;
    const double adp = std::asin(x) / kRad;
    const double oad = s.oeste ? t.alfa + adp : t.alfa - adp;
    return std::fmod((directa ? oad - s.oad : s.oad - oad) + 720, 360);
}

struct Arco {
    int dirigido, natal, angulo;
    bool directa;
    double arco;
};
std::vector<Arco> arcos_de_libro(const EstadoCalculo& c, double phi, double ramc, double eps, bool con_latitud,
                                 bool placidus) {
    std::vector<Arco> r;
    const int puntos[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 21};
    for (int p : puntos) {
        const double beta = con_latitud && p <= 11 ? c.latitudes[p] : 0;
        const std::optional<Significador> s =
            significador(a_ecuatorial(c.posiciones_carta[0][p], beta, eps), phi, ramc, placidus);
        if (!s) continue;
        for (int q : puntos) {
            if ((p == 12 || p == 21) && (q == 12 || q == 21)) continue;
            for (int a : {0, 180, 120, 90, 60, 30, 150})
                for (int lado : {1, -1}) {
                    if (lado == -1 && (a == 0 || a == 180)) continue;
                    for (bool directa : {false, true}) {
                        const std::optional<double> k =
                            arco(*s, std::fmod(c.posiciones_carta[0][q] + lado * a + 360, 360), eps, directa);
                        if (k) r.push_back({p, q, a, directa, *k});
                    }
                }
        }
    }
    return r;
}

// ---------------------------------------------------------------- fixtures

class Primarias_ : public ConCarpeta {
protected:
    void SetUp() override {
        ConCarpeta::SetUp();
        carga_tablas_nombres();
    }
    struct Carta {
        EstadoCalculo c;
        double ramc = 0, eps = 0, phi = 0;
    };
    static Carta carta(double anio, double mes, double dia, double hora, float zona, float lon_oeste, float lat) {
        DatosNacimiento d;
        d.anio = anio;
        d.mes = mes;
        d.dia = dia;
        d.hora = hora;
        d.zona = zona;
        d.longitud = lon_oeste;
        d.latitud = lat;
        Carta k;
        carta_primarias(k.c, d, k.ramc, k.eps);
        k.phi = lat;
        return k;
    }
    // The listed arcs hold exactly the textbook's of (0, 100] degrees, each once, to 0.01.
    static void como_el_libro(const Carta& k, bool con_latitud, bool placidus) {
        const Primarias lista = calcula_direcciones(k.c, k.phi, k.ramc, k.eps, con_latitud, placidus);
        std::vector<Arco> libro = arcos_de_libro(k.c, k.phi, k.ramc * 180 / M_PI, k.eps, con_latitud, placidus);
        // the edges of the range are left out: a hair either side is a matter of rounding
        std::erase_if(libro, [](const Arco& a) { return a.arco < 1e-3 || a.arco > 99.99; });
        std::vector<bool> usado(lista.direcciones.size(), false);
        for (const Arco& a : libro) {
            int hallado = -1;
            for (size_t i = 0; i < lista.direcciones.size(); ++i) {
                const DireccionPrimaria& d = lista.direcciones[i];
                if (usado[i] || d.dirigido != a.dirigido || d.natal != a.natal || d.angulo != a.angulo ||
                    d.directa != a.directa || std::fabs(d.arco - a.arco) > 0.01)
                    continue;
                hallado = static_cast<int>(i);
                break;
            }
            ASSERT_GE(hallado, 0) << "missing: " << a.dirigido << (a.directa ? " d " : " c ") << a.angulo << " to "
                                  << a.natal << " at " << a.arco << (placidus ? " Placidus" : " Regiomontanus");
            usado[hallado] = true;
            const DireccionPrimaria& d = lista.direcciones[hallado];
            EXPECT_NEAR(d.dia_juliano, k.c.dia_juliano + d.arco * 365.25 / k.c.diferencia_diaria, 1e-6);
        }
        size_t libres = 0;
        for (size_t i = 0; i < usado.size(); ++i)
            if (!usado[i] && lista.direcciones[i].arco > 1e-3 && lista.direcciones[i].arco < 99.99) ++libres;
        EXPECT_EQ(libres, 0u) << "directions the textbook does not give";
        EXPECT_GT(libro.size(), 300u);
    }
};

TEST_F(Primarias_, LosArcosSonLosDelLibroConAmbosPolos) {
    // A birth in Madrid and one at 34 degrees south, with and without latitude.
    const Carta madrid = carta(1984, 7, 9, 15, -2, 3.68f, 40.4f);
    const Carta sur = carta(1975, 11, 2, 6.5, 3, 58.4f, -34.6f);
    for (const Carta* k : {&madrid, &sur})
        for (bool placidus : {true, false})
            for (bool con_latitud : {false, true}) {
                SCOPED_TRACE(std::string(k == &sur ? "south " : "north ") + (placidus ? "Placidus" : "Regiomontanus") +
                             (con_latitud ? " with latitude" : ""));
                como_el_libro(*k, con_latitud, placidus);
            }
}

TEST_F(Primarias_, ElPoloDeRegiomontanoEstaDelLadoDelLugar) {
    // The same sky seen from 34 degrees north and south: the pole takes the latitude's
    // sign, as the circle through the point and the horizon's north and south points has.
    for (double alfa : {10.0, 80.0, 150.0, 200.0, 300.0})
        for (double delta : {-15.0, 0.0, 12.0}) {
            const PuntoDirigido n = prepara_punto(alfa, delta, 34, 120, false);
            const PuntoDirigido s = prepara_punto(alfa, delta, -34, 120, false);
            EXPECT_GE(n.polo, 0) << alfa << " " << delta;
            EXPECT_LE(s.polo, 0) << alfa << " " << delta;
            EXPECT_LE(std::fabs(s.polo), 34 + 1e-9);
        }
}

TEST_F(Primarias_, UnPuntoCircumpolarNoTieneDireccionYElListadoLoDice) {
    // 70 degrees north at the June solstice: the Sun, 23 degrees north, never sets.
    const Carta k = carta(1990, 6, 21, 12, -1, -19.0f, 70.0f);
    const NombresListado n = nombres_listado();
    for (bool placidus : {true, false}) {
        const Primarias p = calcula_direcciones(k.c, k.phi, k.ramc, k.eps, false, placidus);
        ASSERT_FALSE(p.circumpolares.empty());
        EXPECT_EQ(p.circumpolares.front(), 1);
        for (int q : p.circumpolares)
            for (const DireccionPrimaria& d : p.direcciones) EXPECT_NE(d.dirigido, q);
        for (const DireccionPrimaria& d : p.direcciones) {
            ASSERT_TRUE(std::isfinite(d.arco));
            ASSERT_TRUE(std::isfinite(d.dia_juliano));
            EXPECT_GT(d.arco, 0);
            EXPECT_LE(d.arco, 100 + 1e-9);
        }
        EXPECT_FALSE(p.direcciones.empty());
        const std::string titulo = titulo_primarias(p, n);
        EXPECT_NE(titulo.find(texto_idioma("Mensajes", "sin_direccion") + " Sun"), std::string::npos) << titulo;
    }
    // no pole at all where the latitude's tangent times the declination's reaches 1
    EXPECT_TRUE(prepara_punto(90, 23.44, 70, 0, true).circumpolar);
    EXPECT_TRUE(prepara_punto(270, -23.44, -70, 0, false).circumpolar);
    EXPECT_FALSE(prepara_punto(90, 19, 70, 0, true).circumpolar);
}

TEST_F(Primarias_, UnPuntoQueNoSeMueveNoPasaNingunAspecto) {
    // standing exactly on a square, it passes nothing; moving through it, it passes it
    EXPECT_TRUE(aspectos_pasados(10, 100, 100).empty());
    const std::vector<AspectoPasado> a = aspectos_pasados(10, 100.5, 99.5);
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(a[0].angulo, 90);
    EXPECT_DOUBLE_EQ(a[0].punto, 100);
    // reached at the new position counts, left behind at the old one does not
    EXPECT_EQ(aspectos_pasados(10, 100, 99).size(), 1u);
    EXPECT_TRUE(aspectos_pasados(10, 101, 100).empty());
    // backwards across 0 Aries, and the other side of the natal point
    const std::vector<AspectoPasado> b = aspectos_pasados(30, 359.5, 0.5);
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(b[0].angulo, 30);
    EXPECT_DOUBLE_EQ(b[0].punto, 0);
}

TEST_F(Primarias_, LosCuatroListadosYSuFormato) {
    RegistroNatal r;
    ASSERT_TRUE(lee_registro(ruta_programa("natal.nat"), 1, r));
    std::set<std::string> textos;
    int n = 0;
    for (bool con_latitud : {false, true})
        for (bool placidus : {true, false}) {
            const Listado l = lista_primarias(r, con_latitud, placidus, MomentoLocal{2025, 1, 2, 3, 4 + n++, 0});
            ASSERT_EQ(l.estado, EstadoListado::escrito);
            EXPECT_EQ(nombre_archivo(l.ruta).substr(0, 16), "PR_2025-1-2_3-" + std::to_string(3 + n) + "_");
            const std::string t = carpeta->lee(nombre_archivo(l.ruta));
            textos.insert(t);
            const std::vector<std::string> lineas = parte(t, '\n');
            ASSERT_GT(lineas.size(), 100u);
            EXPECT_EQ(lineas[0].substr(0, 9), " [Arc]  .");
            std::string anterior;
            for (size_t i = 1; i + 1 < lineas.size(); ++i) {
                const std::string& l = lineas[i];
                ASSERT_EQ(l.back(), '\r');
                EXPECT_EQ(l[0], ' ');
                EXPECT_TRUE(l.find(" [c]\r") != std::string::npos || l.find(" [d]\r") != std::string::npos) << l;
                const std::string clave = l.substr(7, 4) + l.substr(4, 2) + l.substr(1, 2);
                EXPECT_LE(anterior, clave) << l;
                anterior = clave;
            }
        }
    EXPECT_EQ(textos.size(), 4u);
}

}  // namespace
