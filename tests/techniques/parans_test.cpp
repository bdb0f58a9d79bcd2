// The parans list: every passage against a search of its own on the program's angle
// computation, minute by minute and then by halving to the second; the passage from 359 to 0
// degrees; the birth Ascendant and MC as points; the file's lines; the residence the atlas
// does not know; the carry of 60 minutes; a residence beyond the polar circle, where only real
// risings, settings and culminations are listed under a title saying so; an angle that is
// not finite, which stops the list.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "calc/angulos.h"
#include "calc/carta.h"
#include "calc/ecuatorial.h"
#include "core/atlas.h"
#include "core/ayudas.h"
#include "core/estado.h"
#include "core/modo_llamada.h"
#include "core/nombres.h"
#include "core/numeros.h"
#include "core/textos.h"
#include "techniques/parans.h"
#include "tests/common/carpeta_prueba.h"
#include "tests/common/persona_prueba.h"

namespace {

class Parans : public ConCarpeta {
protected:
    void SetUp() override {
        ConCarpeta::SetUp();
        carga_tablas_nombres();
        servicios_atlas().mensaje = [this](const std::string& t, int) { mensajes.push_back(t); };
    }
    void TearDown() override {
        servicios_atlas() = ServiciosAtlas{};
        ConCarpeta::TearDown();
    }
    std::vector<std::string> mensajes;
};

// The axis of a place at an hour of universal time, from the program's angle computation.
double eje_en(int eje, double y, double m, double d, double hora, double lon, double lat) {
    EstadoCalculo c;
    fecha_a_juliano(c, y, m, d, hora, 0, 0);
    double ramc = 0, eps = 0;
    angulos_carta(c, OpcionesCarta{}, hora, lon, lat, ramc, eps);
    const double asc = c.posiciones_carta[0][12], mc = c.posiciones_carta[0][21];
    switch (eje) {
        case 0: return asc;
        case 1: return mod360(asc + 180);
        case 2: return mc;
        default: return mod360(mc + 180);
    }
}

// How far the axis stands past the point, in (-180, 180].
double pasado(int eje, double punto, double y, double m, double d, double hora, double lon, double lat) {
    return std::remainder(eje_en(eje, y, m, d, hora, lon, lat) - punto, 360.0);
}

struct Paso {
    int eje;
    double hora;
};
// Every moment of the day the axis moves forward across the point: minute by minute, then
// halving to the second.
std::vector<Paso> busca(double punto, double y, double m, double d, double lon, double lat) {
    std::vector<Paso> v;
    for (int eje = 0; eje < 4; ++eje) {
        double antes = pasado(eje, punto, y, m, d, 0, lon, lat);
        for (int minuto = 1; minuto <= 1440; ++minuto) {
            const double h = minuto / 60.0;
            const double ahora = pasado(eje, punto, y, m, d, h, lon, lat);
            if (antes < 0 && ahora >= 0 && ahora - antes < 90) {
                double a = h - 1 / 60.0, b = h;
                while (b - a > 1 / 7200.0) {
                    const double c = (a + b) / 2;
                    (pasado(eje, punto, y, m, d, c, lon, lat) < 0 ? a : b) = c;
                }
                v.push_back({eje, (a + b) / 2});
            }
            antes = ahora;
        }
    }
    return v;
}

TEST_F(Parans, CadaMomentoContraUnaBusquedaPropia) {
    // the Madrid birth listed at 40 north and at 66 north, where the Ascendant races
    RegistroNatal r = registro_de(kMadrid);
    EstadoCalculo natal;
    calcula_carta(natal, r, OpcionesCarta{}, true);
    for (double lat : {40.4, 66.0, -33.9}) {
        const double lon = 3.7;
        const std::vector<Paran> v = calcula_parans(natal.posiciones_carta[0], 1992, 4, 12, lon, lat);
        for (int p : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 21}) {
            const double punto = natal.posiciones_carta[0][p];
            std::vector<Paso> esperados = busca(punto, 1992, 4, 12, lon, lat);
            // the Ascendant on the natal Ascendant, the MC on the natal MC are no parans
            std::erase_if(esperados, [&](const Paso& s) { return (p == 12 && s.eje == 0) || (p == 21 && s.eje == 2); });
            std::vector<Paran> hallados;
            for (const Paran& x : v)
                if (x.punto == p) hallados.push_back(x);
            ASSERT_EQ(hallados.size(), esperados.size()) << "point " << p << " latitude " << lat;
            for (const Paso& s : esperados) {
                bool hay = false;
                for (const Paran& x : hallados) {
                    if (static_cast<int>(x.eje) != s.eje || std::fabs(x.hora - s.hora) > 1 / 60.0) continue;
                    hay = true;
                    // the other axis at that moment
                    const double otro = eje_en(s.eje < 2 ? 2 : 0, 1992, 4, 12, x.hora, lon, lat);
                    EXPECT_NEAR(std::remainder(x.otro - otro, 360.0), 0, 1e-9);
                    // the axis reaches the point within the second
                    EXPECT_LT(pasado(s.eje, punto, 1992, 4, 12, x.hora - 1 / 3600.0, lon, lat), 0);
                    EXPECT_GT(pasado(s.eje, punto, 1992, 4, 12, x.hora + 1 / 3600.0, lon, lat), 0);
                }
                EXPECT_TRUE(hay) << "point " << p << " axis " << s.eje << " at " << s.hora << " latitude " << lat;
            }
        }
    }
}

// An ordinary latitude lists what it always did: the file of a fixture birth at Madrid, as
// stored before passages were checked against the horizon and the meridian.
TEST_F(Parans, UnaLatitudCorrienteNoCambia) {
    RegistroNatal r = registro_de(kMadrid);
    EstadoCalculo natal;
    calcula_carta(natal, r, OpcionesCarta{}, true);
    calcula_carta(natal, r, OpcionesCarta{}, false);
    const std::string texto = texto_parans(calcula_parans(natal.posiciones_carta[0], 1992, 4, 12, 3.7, 40.4));
    const std::string guardado = lee_archivo(std::string(VK_GOLDEN_DIR) + "/parans_Maria_Lopez_Madrid.txt");
    ASSERT_FALSE(guardado.empty());
    EXPECT_EQ(texto, guardado);
    EXPECT_FALSE(mas_alla_del_circulo_polar(1992, 4, 12, 40.4));
    EXPECT_FALSE(mas_alla_del_circulo_polar(1992, 4, 12, -66.0));
    EXPECT_TRUE(mas_alla_del_circulo_polar(1992, 4, 12, 66.7));
    EXPECT_TRUE(mas_alla_del_circulo_polar(1992, 4, 12, -75));
}

// The altitude of an ecliptic point (degrees) and its hour angle in (-180, 180], at a place
// and an hour of universal time, from the sidereal angle the chart computation gives.
struct Cielo {
    double altura, horario;
};
Cielo cielo(double longitud, double y, double m, double d, double hora, double lon, double lat) {
    EstadoCalculo c;
    fecha_a_juliano(c, y, m, d, hora, 0, 0);
    double ramc = 0, eps = 0;
    angulos_carta(c, OpcionesCarta{}, hora, lon, lat, ramc, eps);
    double alfa = 0, delta = 0;
    ecliptica_a_ecuatorial(longitud, 0, alfa, delta, eps);
    const double h = std::remainder(ramc * 180 / M_PI - alfa, 360.0);
    const double g = M_PI / 180;
    const double s = std::sin(lat * g) * std::sin(delta * g) + std::cos(lat * g) * std::cos(delta * g) * std::cos(h * g);
    return {std::asin(s) / g, h};
}

// Born in December: at 69.6 and 75 north the Sun never rises that day.
inline constexpr Persona kDiciembre{"Ola Nord", "1992", "12", "12", "11", "30", "-1", "00",
                                    "003", "42", "W", "40", "25", "N", "Madrid, Spain"};

// Beyond the polar circle a passage is listed only where the point crosses the horizon or
// the meridian, those made while the Ascendant moves backwards included; the horizon's
// passages are every rising and setting that a search of the point's own altitude finds,
// minute by minute. In April at 75 north the Moon grazes the northern horizon just as the
// Ascendant jumps across it.
TEST_F(Parans, MasAllaDelCirculoPolarSoloPasosReales) {
    struct Caso {
        const Persona* persona;
        double lat;
    };
    const Caso casos[] = {{&kDiciembre, 75}, {&kDiciembre, 69.6}, {&kDiciembre, -80}, {&kMadrid, 75}};
    const double lon = -18.9;
    int hacia_atras = 0;
    for (const Caso& caso : casos) {
        RegistroNatal r = registro_de(*caso.persona);
        EstadoCalculo natal;
        calcula_carta(natal, r, OpcionesCarta{}, true);
        calcula_carta(natal, r, OpcionesCarta{}, false);
        const double y = Val(caso.persona->anio), m = Val(caso.persona->mes), d = Val(caso.persona->dia), lat = caso.lat;
        SCOPED_TRACE(testing::Message() << caso.persona->nombre << " at latitude " << lat);
        ASSERT_TRUE(mas_alla_del_circulo_polar(y, m, d, lat));
        const std::vector<Paran> v = calcula_parans(natal.posiciones_carta[0], y, m, d, lon, lat);
        ASSERT_FALSE(v.empty());
        for (const Paran& x : v) {
            const double punto = natal.posiciones_carta[0][static_cast<size_t>(x.punto)];
            // the point's side of the axis a second before and a second after
            const Cielo a = cielo(punto, y, m, d, x.hora - 1 / 3600.0, lon, lat);
            const Cielo b = cielo(punto, y, m, d, x.hora + 1 / 3600.0, lon, lat);
            switch (x.eje) {
                case EjeParan::ascendente:
                    EXPECT_TRUE(a.altura < 0 && b.altura > 0) << "point " << x.punto << " rising at " << x.hora;
                    break;
                case EjeParan::descendente:
                    EXPECT_TRUE(a.altura > 0 && b.altura < 0) << "point " << x.punto << " setting at " << x.hora;
                    break;
                case EjeParan::medio_cielo:
                    EXPECT_TRUE(a.horario < 0 && b.horario > 0) << "point " << x.punto << " at " << x.hora;
                    break;
                case EjeParan::fondo_cielo:
                    EXPECT_TRUE(a.horario > 0 && b.horario < 0) << "point " << x.punto << " at " << x.hora;
                    break;
            }
            if (x.eje == EjeParan::ascendente &&
                std::remainder(eje_en(0, y, m, d, x.hora + 1 / 60.0, lon, lat) -
                                   eje_en(0, y, m, d, x.hora - 1 / 60.0, lon, lat),
                               360.0) < 0)
                ++hacia_atras;
        }
        // no line twice
        const std::string texto = texto_parans(v);
        std::set<std::string> lineas;
        for (size_t i = 0, j; (j = texto.find("\r\n", i)) != std::string::npos; i = j + 2)
            EXPECT_TRUE(lineas.insert(texto.substr(i, j - i)).second) << texto.substr(i, j - i);
        // every rising and setting of the bodies, and only those
        for (int p = 1; p <= 11; ++p) {
            const double punto = natal.posiciones_carta[0][static_cast<size_t>(p)];
            int esperados = 0;
            double antes = cielo(punto, y, m, d, 0, lon, lat).altura;
            for (int minuto = 1; minuto <= 1440; ++minuto) {
                const double ahora = cielo(punto, y, m, d, minuto / 60.0, lon, lat).altura;
                if ((antes < 0) != (ahora < 0)) ++esperados;
                antes = ahora;
            }
            int hallados = 0;
            for (const Paran& x : v)
                hallados += x.punto == p && (x.eje == EjeParan::ascendente || x.eje == EjeParan::descendente);
            EXPECT_EQ(hallados, esperados) << "point " << p;
        }
        if (caso.persona == &kDiciembre && lat > 0) {
            // the Sun neither rises nor sets
            EXPECT_EQ(texto.find("As conj. Sun"), std::string::npos);
            EXPECT_EQ(texto.find("Ds conj. Sun"), std::string::npos);
            EXPECT_LT(cielo(natal.posiciones_carta[0][1], y, m, d, 11, lon, lat).altura, 0);
        }
    }
    EXPECT_GT(hacia_atras, 0);
}

// The list of a residence beyond the polar circle says so in its title; elsewhere it has none.
TEST_F(Parans, ElTituloDiceQueLaResidenciaEstaMasAllaDelCirculoPolar) {
    escribe_prefer("Predic", "reside", "Tromso,Norway");
    std::string ruta;
    ASSERT_EQ(lista_parans(registro_de(kMadrid), ruta), ResultadoParans::escrito);
    const std::string texto = carpeta->lee("parans.txt");
    const std::string titulo = texto_idioma("Mensajes", "parans_polar");
    ASSERT_FALSE(titulo.empty());
    EXPECT_EQ(texto.substr(0, titulo.size() + 2), titulo + "\r\n");
    EXPECT_NE(texto.find("conj. "), std::string::npos);
    escribe_prefer("Predic", "reside", "Madrid,Spain");
    ASSERT_EQ(lista_parans(registro_de(kMadrid), ruta), ResultadoParans::escrito);
    EXPECT_EQ(carpeta->lee("parans.txt").find(titulo), std::string::npos);
}

TEST_F(Parans, PasoDe359A0) {
    // a point at 0 degrees: each axis passes it once or twice a day, whatever quarter hour
    // the passage falls in
    for (double punto : {359.99, 0.0, 0.01, 0.3}) {
        std::array<double, kPuntos> natal{};
        natal.fill(180);
        natal[1] = punto;
        const std::vector<Paran> v = calcula_parans(natal, 2000, 3, 21, 0, 51.5);
        std::vector<Paso> esperados = busca(punto, 2000, 3, 21, 0, 51.5);
        int del_sol = 0;
        for (const Paran& x : v) del_sol += x.punto == 1;
        EXPECT_EQ(del_sol, static_cast<int>(esperados.size())) << punto;
        EXPECT_GE(del_sol, 4) << punto;
    }
}

TEST_F(Parans, AscendenteYMedioCieloNatalesComoPuntos) {
    RegistroNatal r = registro_de(kMadrid);
    EstadoCalculo natal;
    calcula_carta(natal, r, OpcionesCarta{}, true);
    const std::vector<Paran> v = calcula_parans(natal.posiciones_carta[0], 1992, 4, 12, 3.7, 40.4);
    std::set<int> ejes12, ejes21;
    for (const Paran& x : v) {
        if (x.punto == 12) ejes12.insert(static_cast<int>(x.eje));
        if (x.punto == 21) ejes21.insert(static_cast<int>(x.eje));
    }
    EXPECT_EQ(ejes12, (std::set<int>{1, 2, 3}));
    EXPECT_EQ(ejes21, (std::set<int>{0, 1, 3}));
}

TEST_F(Parans, LineasDelArchivo) {
    const std::vector<Paran> v = {
        {1, EjeParan::ascendente, 1.2, 132.0833333333},
        {3, EjeParan::descendente, 2, 59.99999},
        {12, EjeParan::medio_cielo, 3, 0},
        {21, EjeParan::fondo_cielo, 4, 359.999999},
    };
    EXPECT_EQ(texto_parans(v),
              "As conj. Sun  Mc ->  12Leo05\r\n"
              "Ds conj. Moon  Mc ->  00Gemini00\r\n"
              "Mc conj. Ascendant  As ->  00Aries00\r\n"
              "IC conj. MC  As ->  00Aries00\r\n");
}

TEST_F(Parans, SesentaMinutosSeLlevan) {
    struct Caso {
        double longitud;
        const char* texto;
    };
    const Caso casos[] = {
        {0, "00Aries00"},           {29.99999, "00Taurus00"}, {59.9999, "00Gemini00"},
        {12.0833333, "12Aries05"},  {359.9999, "00Aries00"},  {89.991, "29Gemini59"},
        {45.5, "15Taurus30"},       {-0.5, "29Pisces30"},
    };
    for (const Caso& k : casos) EXPECT_EQ(texto_angulo_paran(k.longitud), k.texto) << k.longitud;
}

TEST_F(Parans, ListaEnElArchivoConElLugarDeResidencia) {
    escribe_prefer("Predic", "reside", "Madrid,Spain");
    std::string ruta;
    EXPECT_EQ(lista_parans(registro_de(kMadrid), ruta), ResultadoParans::escrito);
    EXPECT_EQ(ruta, carpeta->archivo("parans.txt"));
    const std::string texto = carpeta->lee("parans.txt");
    EXPECT_NE(texto.find("As conj. Sun  Mc ->  "), std::string::npos);
    EXPECT_NE(texto.find("Ds conj. Ascendant  Mc ->  "), std::string::npos);
    EXPECT_NE(texto.find("IC conj. MC  As ->  "), std::string::npos);
    EXPECT_EQ(texto.substr(texto.size() - 2), "\r\n");
    // the residence's place in modo_llamada: longitude west, latitude, zone
    const TripleLugar t = lee_triple(nucleo().modo_llamada);
    EXPECT_NEAR(t.lon, 3.7, 0.1);
    EXPECT_NEAR(t.lat, 40.4, 0.1);
    EXPECT_TRUE(mensajes.empty());
}

TEST_F(Parans, ResidenciaDesconocidaParaConSuMensaje) {
    carpeta->escribe("parans.txt", "previous list\r\n");
    escribe_prefer("Predic", "reside", "Nowhere Town,Atlantis");
    nucleo().modo_llamada = "antes";
    std::string ruta;
    EXPECT_EQ(lista_parans(registro_de(kMadrid), ruta), ResultadoParans::sin_lugar);
    EXPECT_EQ(carpeta->lee("parans.txt"), "previous list\r\n");
    EXPECT_EQ(nucleo().modo_llamada, "antes");
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_EQ(mensajes[0].rfind(texto_idioma("Mensajes", "Nolugar"), 0), 0u) << mensajes[0];
}

// A paran whose angle is not finite has no text: the list is not written over the earlier
// one, and the failure names the file and the cause.
TEST_F(Parans, UnAnguloNoFinitoNoSeEscribe) {
    carpeta->escribe("parans.txt", "previous list\r\n");
    for (const double x : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
        const std::vector<Paran> v = {{1, EjeParan::ascendente, 1.2, 132.08}, {3, EjeParan::medio_cielo, 2, x}};
        EXPECT_FALSE(graba_archivo(carpeta->archivo("parans.txt"), texto_parans(v))) << x;
        EXPECT_EQ(carpeta->lee("parans.txt"), "previous list\r\n") << x;
        EXPECT_EQ(mensaje_no_escrito(carpeta->archivo("parans.txt")),
                  texto_idioma_con("Mensajes", "no_escrito", carpeta->archivo("parans.txt")) + " " +
                      texto_idioma("Mensajes", "causa_no_finito"));
    }
}

TEST_F(Parans, ArchivoQueNoSePuedeEscribir) {
    escribe_prefer("Predic", "reside", "Madrid,Spain");
    carpeta->escribe("parans.txt/dentro", "x");   // a folder stands where the list goes
    std::string ruta;
    EXPECT_EQ(lista_parans(registro_de(kMadrid), ruta), ResultadoParans::no_escrito);
}

}  // namespace
