// The zenith chart's numbers: directions and zenith distances against the standard horizon
// formulas computed here from each body's right ascension and declination, the list, the
// mean and ZE% / ZA%, the aspect test, and where the points are drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <regex>
#include <string>

#include "calc/angulos.h"
#include "calc/carta.h"
#include "core/ayudas.h"
#include "core/estado.h"
#include "core/nacimiento.h"
#include "core/nombres.h"
#include "platform/lienzo_registro.h"
#include "render/aspectos_natales.h"
#include "techniques/cenit.h"
#include "tests/common/carpeta_prueba.h"
#include "tests/common/persona_prueba.h"

namespace {

constexpr double kGrad = 3.14159265358979323846 / 180;

// Births at 40 north, 34 south and 69 north (Madrid, Buenos Aires, Tromso).
constexpr Persona kBuenosAires{"Luis Sur", "1975", "11", "03", "06", "40", "+3", "00",
                               "058", "22", "W", "34", "36", "S", "Buenos Aires, Argentina"};
constexpr Persona kTromso{"Ola Nord", "2001", "01", "20", "15", "05", "-1", "00",
                          "018", "57", "E", "69", "39", "N", "Tromso, Norway"};

class Zenith : public ConCarpeta {
protected:
    void SetUp() override {
        ConCarpeta::SetUp();
        carga_tablas_nombres();
        carga_archivo_asp_natal();
    }
};

// Greenwich mean sidereal time of a Julian day of universal time, degrees (the IAU 1982
// expression, apart from the program's own).
double gmst(double jd) {
    const double t = (jd - 2451545.0) / 36525;
    return std::fmod(280.46061837 + 360.98564736629 * (jd - 2451545.0) + 0.000387933 * t * t - t * t * t / 38710000,
                     360.0);
}

struct Horizonte {
    double altura, acimut;   // degrees; the azimuth from north through east
};
Horizonte horizonte(double ra, double dec, double lst, double lat) {
    const double h = (lst - ra) * kGrad, d = dec * kGrad, f = lat * kGrad;
    const double alt = std::asin(std::sin(f) * std::sin(d) + std::cos(f) * std::cos(d) * std::cos(h));
    const double az = std::atan2(-std::cos(d) * std::sin(h), std::sin(d) * std::cos(f) - std::cos(d) * std::cos(h) * std::sin(f));
    return {alt / kGrad, std::fmod(az / kGrad + 360, 360)};
}

double diferencia_angular(double a, double b) { return std::fabs(std::remainder(a - b, 360.0)); }

TEST_F(Zenith, DistanciasYDireccionesSegunLasFormulasDelHorizonte) {
    for (const Persona& p : {kMadrid, kBuenosAires, kTromso}) {
        RegistroNatal r = registro_de(p);
        const CartaZenith z = calcula_zenith(r, nucleo().archivo_asp_natal);

        // the sky of the birth moment as the program's ephemeris gives it
        EstadoCalculo c;
        calcula_carta(c, r, OpcionesCarta{}, true);
        calcula_carta(c, r, OpcionesCarta{}, false);
        const LugarGeografico lugar = lugar_geografico(r);
        const double lst = gmst(c.dia_juliano) + lugar.longitud;
        // bodies, Ascendant, IC, Descendant, MC, and the points 270 and 90 on from the Ascendant
        for (int q : {1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 15, 18, 21, 31, 32}) {
            const Horizonte h = horizonte(c.ascensiones_rectas[q], c.declinaciones[0][q], lst, lugar.latitud);
            EXPECT_NEAR(z.distancia[q], 90 - h.altura, 0.01) << p.nombre << " point " << q;
            // direction D: 180 east, 90 south, 0 west, 270 north
            EXPECT_LT(diferencia_angular(z.direccion[q], 270 - h.acimut), 0.01)
                << p.nombre << " point " << q << " D " << z.direccion[q] << " azimuth " << h.acimut;
        }
        // the zenith itself
        EXPECT_NEAR(z.latitud0, lugar.latitud, 1e-12);
    }
}

TEST_F(Zenith, MediaYFuerzaDelZenit) {
    struct Caso {
        double distancias[10];   // Sun, Moon ... Pluto
        double media, ze, za;
        int16_t primero, ultimo;
    };
    const Caso casos[] = {
        {{90, 90, 90, 90, 90, 90, 90, 90, 90, 90}, 90, 50, 50, 1, 11},
        {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0, 100, 0, 1, 11},
        {{180, 180, 180, 180, 180, 180, 180, 180, 180, 180}, 180, 0, 100, 1, 11},
        {{100, 10, 20, 30, 40, 50, 60, 70, 80, 90}, 55, 100 - 55.0 / 1.8, 55.0 / 1.8, 3, 1},
        {{45, 45, 45, 45, 45, 45, 45, 45, 45, 0}, 40.5, 77.5, 22.5, 11, 10},
    };
    constexpr int16_t cuerpos[10] = {1, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    for (const Caso& k : casos) {
        CartaZenith z;
        for (int i = 0; i < 10; ++i) z.distancia[cuerpos[i]] = k.distancias[i];
        ordena_lista_zenith(z);
        EXPECT_NEAR(z.media, k.media, 1e-12);
        EXPECT_NEAR(z.ze, k.ze, 1e-12);
        EXPECT_NEAR(z.za, k.za, 1e-12);
        EXPECT_EQ(z.lista[0], 0);
        EXPECT_EQ(z.lista[1], k.primero);
        EXPECT_EQ(z.lista[10], k.ultimo);
    }
    // the chart's own text: 50.00 per cent each at a mean of 90
    CartaZenith z;
    for (int16_t c : cuerpos) z.distancia[c] = 90;
    ordena_lista_zenith(z);
    EXPECT_EQ(numero_texto(z.ze, 2), "50.00");
    EXPECT_EQ(numero_texto(z.za, 2), "50.00");
    // equal distances keep the order Sun, Moon, Mercury ...
    for (int i = 1; i <= 10; ++i) EXPECT_EQ(z.lista[i], cuerpos[i - 1]);
}

TEST_F(Zenith, DondeSeDibujaCadaPunto) {
    const double cx = 16000 / 1.8, cy = 10500 / 2 * 0.9125;
    EXPECT_NEAR(cx, 8888.9, 0.1);
    EXPECT_NEAR(cy, 4790.6, 0.1);
    struct Caso {
        double distancia, direccion;
        double radio;
        bool bajo;
        double dx, dy;   // from the centre
    };
    const Caso casos[] = {
        {0, 123, 0, false, 0, 0},               // the zenith: the centre
        {90, 90, 4185, false, 0, 4185},         // on the horizon due south: straight below
        {90, 180, 4185, false, 4185, 0},        // due east: to the right
        {120, 270, 2790, true, 0, -2790},       // below the horizon, north: grey, folded back, above
        {180, 0, 0, true, 0, 0},                // the nadir: grey at the centre
        {45, 0, 2092.5, false, -2092.5, 0},     // west: to the left
    };
    for (const Caso& k : casos) {
        const MarcaZenith m = marca_zenith(k.distancia, k.direccion, cx, cy);
        EXPECT_NEAR(m.radio, k.radio, 1e-9) << k.distancia;
        EXPECT_EQ(m.bajo, k.bajo) << k.distancia;
        EXPECT_NEAR(m.x - cx, k.dx, 1e-9) << k.distancia << " " << k.direccion;
        EXPECT_NEAR(m.y - cy, k.dy, 1e-9) << k.distancia << " " << k.direccion;
    }
}

// Every line of the chart has a length (a line of none shows as a stray dot), and the
// aspect table's staircase keeps its twelve horizontal lines, 500 to 5500 long.
TEST_F(Zenith, NingunaLineaSinLongitud) {
    const CartaZenith z = calcula_zenith(registro_de(kMadrid), nucleo().archivo_asp_natal);
    LienzoRegistro l(15880, 9880, 16000, 10500);
    dibuja_zenith(z, registro_de(kMadrid), false, l);
    const double x0 = 0.01 * (l.ScaleWidth() / 1.8), y0 = 0.7 * (l.ScaleHeight() / 2 * 0.9125);
    const std::regex linea(R"(^Line \(([-0-9.e]+),([-0-9.e]+)\)-\(([-0-9.e]+),([-0-9.e]+)\))");
    std::vector<double> horizontales;
    int lineas = 0;
    for (const std::string& c : l.llamadas()) {
        std::smatch m;
        if (!std::regex_search(c, m, linea)) continue;
        ++lineas;
        const double xa = std::stod(m[1]), ya = std::stod(m[2]), xb = std::stod(m[3]), yb = std::stod(m[4]);
        EXPECT_FALSE(xa == xb && ya == yb) << c;
        if (ya == yb && std::fabs(xa - x0) < 1 && ya > y0 - 1) horizontales.push_back(xb - xa);
    }
    EXPECT_GT(lineas, 20);
    ASSERT_EQ(horizontales.size(), 12u);
    for (std::size_t i = 0; i < 12; ++i) EXPECT_NEAR(horizontales[i], 500.0 * std::min<std::size_t>(i + 1, 11), 1) << i;
}

TEST_F(Zenith, ArcoCosenoDentroDeSuIntervalo) {
    // Two like places: the cosine may come out a hair above 1, where the arc cosine has no
    // value; the distance is 0, never NaN.
    for (double lat = -90; lat <= 90; lat += 0.37) {
        for (double lon = -180; lon <= 180; lon += 7.3) {
            const double d = separacion_zenith(lat, lon, lat, lon);
            ASSERT_EQ(d, 0) << lat << " " << lon;
            const double o = separacion_zenith(lat, lon, -lat, lon + 180);
            ASSERT_TRUE(std::isfinite(o));
            ASSERT_NEAR(o, 180, 1e-5) << lat << " " << lon;
        }
    }
}

TEST_F(Zenith, ElMedioCieloSeColocaPorSuPropiaDireccion) {
    // At 40 north the MC culminates south of the zenith; at 69 north too; far south of the
    // ecliptic's reach (34 south) it culminates north of it.
    struct Caso {
        Persona p;
        double mc, ic;
    };
    const Caso casos[] = {{kMadrid, 90, 270}, {kTromso, 90, 270}, {kBuenosAires, 270, 90}};
    for (const Caso& k : casos) {
        const CartaZenith z = calcula_zenith(registro_de(k.p), nucleo().archivo_asp_natal);
        EXPECT_EQ(z.direccion[21], k.mc) << k.p.nombre;
        EXPECT_EQ(z.direccion[15], k.ic) << k.p.nombre;
        // the two sum to 180 in zenith distance, one above and one below the horizon
        EXPECT_NEAR(z.distancia[21] + z.distancia[15], 180, 1e-6) << k.p.nombre;
    }
}

// The aspect test against a natal aspect file of the test's own.
class AspectoZenithPrueba : public Zenith {
protected:
    void SetUp() override {
        Zenith::SetUp();
        carpeta->escribe("z.nas",
                         "[Aspectos]\r\nAspecto1=Parallel,PA\r\nAspecto2=Trine,120\r\nAspecto3=Square,90\r\n"
                         "Aspecto4=Sesquiquadrate,135\r\nAspecto5=Conjunction,0\r\n"
                         "[ZE]\r\n120=4\r\n90=4\r\n0=2\r\nPA=50\r\n"
                         "[SU]\r\n120=6\r\n90=30\r\n135=40\r\n0=10\r\nPA=50\r\n"
                         "[MO]\r\n120=0\r\n90=30\r\n135=40\r\n0=10\r\n");
        archivo = carpeta->archivo("z.nas");
    }
    std::string archivo;
};

TEST_F(AspectoZenithPrueba, BordesYOrdenDelArchivo) {
    const std::vector<std::string> angulos = angulos_zenith(archivo);
    // the parallel is no angle on the sky
    EXPECT_EQ(angulos, (std::vector<std::string>{"120", "90", "135", "0"}));
    struct Caso {
        int16_t a, b;
        double separacion, angulo;
        const char* nombre;
    };
    const Caso casos[] = {
        {0, 1, 124.9, 120, "H3-Trine"},          // mean orb 5
        {0, 1, 125, -1, ""},                  // exactly at the edge: no aspect
        {0, 1, 115, -1, ""},
        {0, 1, 115.01, 120, "H3-Trine"},
        {1, 2, 120, 135, "H8-Sesquiquadrate"},   // the Moon has no orb for the trine; 120 is the square's edge
        {1, 2, 118, 90, "H4-Square"},            // the square comes first in the file, though 135 is nearer
        {1, 2, 150, 135, "H8-Sesquiquadrate"},
        {0, 1, 0.5, 0, "H1-Conjunction"},        // the parallel's orbs do not count
        {0, 2, 1, 0, "H1-Conjunction"},
        {0, 1, 100, 90, "H4-Square"},            // mean of 4 and 30
    };
    for (const Caso& k : casos) {
        std::string nombre = "";
        const double a = Calcula_aspecto_Def3(k.a, k.b, angulos, k.separacion, nombre, archivo);
        EXPECT_EQ(a, k.angulo) << k.a << "-" << k.b << " " << k.separacion;
        EXPECT_EQ(nombre, k.nombre) << k.a << "-" << k.b << " " << k.separacion;
    }
    // a file without [ZE]: the zenith has no aspect at all
    carpeta->escribe("y.nas", "[Aspectos]\r\nAspecto1=Conjunction,0\r\n[SU]\r\n0=10\r\n");
    std::string nombre;
    EXPECT_EQ(Calcula_aspecto_Def3(0, 1, angulos_zenith(carpeta->archivo("y.nas")), 0, nombre, carpeta->archivo("y.nas")), -1);
}

TEST_F(AspectoZenithPrueba, TablaDeLaCarta) {
    // every cell of the chart's table holds an aspect that its separation fits
    const CartaZenith z = calcula_zenith(registro_de(kMadrid), archivo);
    ASSERT_FALSE(z.aspectos.empty());
    for (const AspectoZenith& a : z.aspectos) {
        ASSERT_LT(a.a, a.b);
        const double la = a.a == 0 ? z.latitud0 : z.declinacion[punto_tabla_zenith(a.a)];
        const double lb = z.declinacion[punto_tabla_zenith(a.b)];
        const double oa = a.a == 0 ? z.longitud0 : z.culmina[punto_tabla_zenith(a.a)];
        const double ob = z.culmina[punto_tabla_zenith(a.b)];
        const double d = std::acos(std::sin(la * kGrad) * std::sin(lb * kGrad) +
                                   std::cos(la * kGrad) * std::cos(lb * kGrad) * std::cos((oa - ob) * kGrad)) / kGrad;
        EXPECT_LT(std::fabs(d - a.angulo), 40) << a.a << "-" << a.b;
        if (a.a == 0) {
            EXPECT_NEAR(d, z.distancia[punto_tabla_zenith(a.b)], 1e-6);
        }
    }
}

TEST(CeldaZenith, NombresCortadosAlAnchoDeLaCelda) {
    LienzoRegistro l(1000, 1000);   // 10 x size twips a character: 90 at Arial 9
    l.FontName("Courier");
    l.FontSize(20);
    EXPECT_EQ(texto_celda_zenith("Trine", l), "Trine");
    EXPECT_EQ(texto_celda_zenith("Sesquiquadrate", l), "Sesqu");
    EXPECT_EQ(texto_celda_zenith("", l), "");
    EXPECT_EQ(texto_celda_zenith("H3-Trine", l), "Trine");   // the harmonic is the aspectarian's
    EXPECT_EQ(texto_celda_zenith("H12-Quincunx", l), texto_celda_zenith("Quincunx", l));
    EXPECT_EQ(texto_celda_zenith("H", l), "H");
    EXPECT_EQ(l.FontName(), "Courier");
    EXPECT_EQ(l.FontSize(), 20);
}

TEST(TablaZenith, PuntosYCodigos) {
    const char* codigos[11] = {"ZE", "SU", "MO", "ME", "VE", "MA", "JU", "SA", "UR", "NE", "PL"};
    const int16_t puntos[11] = {0, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    for (int k = 0; k <= 10; ++k) {
        EXPECT_EQ(codigo_tabla_zenith(k), codigos[k]);
        EXPECT_EQ(punto_tabla_zenith(k), puntos[k]);
    }
}

}  // namespace
