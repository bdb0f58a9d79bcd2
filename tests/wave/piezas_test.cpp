// A run cut into pieces computed on several threads leaves the same files and the same
// chart as the run on one thread; the short roads of the loop (the distance's text, the
// matcher's lines by degree) give what the long ones give.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "calc/carta.h"
#include "calc/estado.h"
#include "core/ayudas.h"
#include "core/estado.h"
#include "core/nombres.h"
#include "core/numeros.h"
#include "core/textos.h"
#include "platform/perfil.h"
#include "platform/procesadores.h"
#include "platform/rutas.h"
#include "tests/common/carpeta_prueba.h"
#include "tests/common/persona_prueba.h"
#include "tests/wave/aps_todos.h"
#include "wave/aspectos_onda.h"
#include "wave/estado.h"
#include "wave/ondula.h"
#include "wave/ondula_texto.h"
#include "wave/periodo.h"
#include "wave/ui/ajustes_onda.h"

namespace {

class Piezas : public ConCarpeta {
protected:
    void SetUp() override {
        ConCarpeta::SetUp();
        onda() = EstadoOnda{};
        carpeta->escribe("Aspect_Files/todos.aps", aps_todos("0", "0", 3));   // wide orbs: many matches
        escribe_prefer("Aspectos", "file", "Aspect_Files\\todos.aps");
        escribe_prefer("Predic", "random", "0");
        escribe_prefer("Predic", "reside", "Madrid,Spain");
        escribe_prefer("Puntos", "factorb", "1");
        nucleo().reg_natal = registro_exacto(kAna);
        nucleo().lugar_residencia = "Madrid,Spain";
        carga_tablas_nombres();
        int16_t cual = 0;
        carga_aspectos(onda(), ruta_nombrada(lee_prefer("Aspectos", "file")), cual);
    }

    // What a run leaves: its files, its counts and the chart of its last step.
    struct Resultado {
        bool hecho = false;
        std::string tgr, tgx, horas;
        long pasos = 0, lineas = 0;
        int hilos = 0;
        EstadoCalculo carta;
    };

    Resultado corre(int16_t modo, const OpcionesCarta& opciones, int hilos, bool depura) {
        onda().lugar_transito = " 221, 2424,-1";   // Madrid in minutes of arc, zone -1
        onda().opcion_tra_nat = modo != 2;
        fija_periodo(onda(), 2026, 3, 1, 0, 0, -1, 3, 2.0 / 24, false);
        nucleo().ruta_grafico = carpeta->archivo("p.tgr");
        std::remove(carpeta->archivo("p.tgx").c_str());
        EstadoCalculo natal;
        nucleo().modo_llamada = calcula_carta(natal, nucleo().reg_natal, opciones, true);
        AjustesOnda a = lee_ajustes_onda(onda(), opciones, modo);
        a.opciones = opciones;
        a.hilos = hilos;
        a.pasos_por_pieza = 5;   // odd: a piece may start on either parity of step
        a.depura = depura;
        a.copia_tgx = depura;
        Resultado r;
        r.carta = natal;
        r.hecho = ondula_transitos(onda(), a, r.carta, modo, 0);
        r.tgr = carpeta->lee("p.tgr");
        r.tgx = carpeta->lee("p.tgx");
        r.horas = carpeta->lee("horas.txt");
        r.pasos = onda().pasos;
        r.lineas = onda().lineas_grafico;
        r.hilos = onda().hilos_usados;
        return r;
    }
};

TEST_F(Piezas, MismosArchivosYMismaCartaEnUnHiloQueEnVarios) {
    struct Caso {
        const char* nombre;
        int16_t modo, sistema;
        bool desconocida, ascension, ascension_recta, depura;
        bool en_piezas;   // the run may be cut: nothing it reads carries from a step to the next
    };
    const Caso casos[] = {
        {"transits, Placidus", 1, 6, false, false, false, true, true},
        {"transits, graph file as written", 1, 6, false, false, false, false, true},
        {"transits, unknown birth time", 1, 6, true, false, false, true, true},
        {"transits, zero-Aries Moon", 1, 16, false, false, false, true, true},
        {"transits, prime vertical", 1, 6, false, true, false, true, true},
        {"transits, right ascension", 1, 6, false, false, true, true, true},
        {"mundane, Koch", 2, 3, false, false, false, true, true},
        {"mundane, right ascension", 2, 6, false, false, true, true, true},
        {"mundane, prime vertical", 2, 6, false, true, false, true, false},
        {"mundane, unknown birth time", 2, 6, true, false, false, true, false},
        {"mundane, zero-Aries Vertex", 2, 18, false, false, false, true, false},
        {"mundane, zero-Aries East Point", 2, 21, false, false, false, true, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        OpcionesCarta o;
        o.sistema_casas = c.sistema;
        o.hora_desconocida = c.desconocida;
        o.modo_ascension = c.ascension;
        o.modo_ecliptica = !c.ascension && !c.ascension_recta;
        o.modo_ascension_recta = c.ascension_recta;
        const Resultado uno = corre(c.modo, o, 1, c.depura);
        ASSERT_TRUE(uno.hecho);
        EXPECT_GT(uno.pasos, 30);
        EXPECT_GT(uno.lineas, uno.pasos);   // steps with matches
        EXPECT_EQ(uno.tgx.empty(), !c.depura);
        const long piezas = (uno.pasos + 4) / 5;
        // two threads, and one for every processor the process may use (three at least)
        for (const int hilos : {2, std::max(3, procesadores_propios())}) {
            SCOPED_TRACE(hilos);
            const Resultado varios = corre(c.modo, o, hilos, c.depura);
            ASSERT_TRUE(varios.hecho);
            EXPECT_EQ(varios.hilos, c.en_piezas ? std::min<long>(hilos, piezas) : 1);
            EXPECT_EQ(varios.pasos, uno.pasos);
            EXPECT_EQ(varios.lineas, uno.lineas);
            EXPECT_TRUE(varios.tgr == uno.tgr) << "graph files differ";
            EXPECT_TRUE(varios.tgx == uno.tgx) << "full copies differ";
            EXPECT_TRUE(varios.horas == uno.horas) << "horas.txt differ";
            // the chart is left as the last step left it, in both slots
            for (int p = 1; p <= 26; ++p)
                for (int s = 0; s <= 1; ++s) {
                    EXPECT_EQ(varios.carta.posiciones_carta[s][p], uno.carta.posiciones_carta[s][p]) << s << " " << p;
                    EXPECT_EQ(varios.carta.declinaciones[s][p], uno.carta.declinaciones[s][p]) << s << " " << p;
                }
            EXPECT_EQ(varios.carta.dia_juliano, onda().inicio_juliano);
            EXPECT_EQ(varios.carta.carta_actual, 0);
        }
    }
}

TEST_F(Piezas, UnErrorEnUnaPiezaAbandonaLaEjecucionComoEnSerie) {
    // a closeness formula that has no value: the first match ends the run
    carpeta->escribe("Aspect_Files/malo.aps",
                     "[Aspectos]\r\n0=Conjunction,0,360,1,1,0,a\r\n1=\r\n[JU]\r\nSU=1,1,1,1,1\r\n"
                     "[Predic]\r\ngenerico=1\r\n[puntos]\r\nformula=-5\r\nnumformula=1\r\n");
    escribe_prefer("Aspectos", "file", "Aspect_Files\\malo.aps");
    int16_t cual = 0;
    carga_aspectos(onda(), ruta_nombrada(lee_prefer("Aspectos", "file")), cual);
    for (int hilos : {1, 3}) {
        for (bool depura : {false, true}) {
            std::vector<std::string> mensajes;
            onda().mensaje_error = [&](const std::string& t, const std::string& titulo) { mensajes.push_back(titulo + ": " + t); };
            carpeta->escribe("p.tgr", "old");
            carpeta->escribe("horas.txt", "old hours");
            const Resultado r = corre(1, OpcionesCarta{.sistema_casas = 6}, hilos, depura);
            EXPECT_FALSE(r.hecho);
            ASSERT_EQ(mensajes.size(), 1u) << hilos;
            EXPECT_EQ(mensajes[0].substr(0, 13), "ERROR: [JUSU]");
            // nothing written is kept
            EXPECT_EQ(r.tgr, "old");
            EXPECT_EQ(r.tgx, "");
            EXPECT_EQ(r.horas, "old hours");
            EXPECT_EQ(r.carta.carta_actual, 0);
        }
    }
}

TEST(Hilos, UnHiloPorCadaCuatroPiezasHastaLosProcesadores) {
    struct Caso {
        long piezas;
        int procesadores, hilos;
    };
    constexpr Caso casos[] = {
        {1, 8, 1},     // a day, a week: the thread would cost more than it saves
        {7, 8, 1},     // a month
        {8, 8, 2},     // two months
        {69, 8, 8},    // a year at hourly steps
        {685, 8, 8},   // ten years
        {69, 1, 1},    // a process kept to one processor
        {69, 3, 3},
        {0, 8, 1},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(hilos_que_pagan(c.piezas, c.procesadores), c.hilos) << c.piezas << " " << c.procesadores;
}

TEST(Distancia, ElTextoCortoEsElDelNumeroEntero) {
    std::mt19937_64 azar(23);
    std::uniform_real_distribution<double> u(0, 1);
    std::vector<double> valores = {0,        1e-5,    1e-4,    0.0001234, 0.5,       0.999999999, 1,
                                   9.9999999, 10,     90,      90.5,      99.99996,  100.000001,  123.456,
                                   359.99999, 360,    1e4,     12345.67,  99999.999, 1e5,         123456.5,
                                   1.0000004, 0.10000049, 2.5e-5,  59.999996, 59.99999,  9.9999951};
    for (int i = 0; i < 200000; ++i) {
        const double x = u(azar);
        switch (i % 5) {
            case 0: valores.push_back(x * 360); break;                                  // longitudes
            case 1: valores.push_back(x * 2); break;                                    // declinations
            case 2: valores.push_back(std::round(x * 36000) / 100); break;              // round hundredths
            case 3: valores.push_back(std::pow(10.0, x * 10 - 5)); break;               // every magnitude
            default: valores.push_back(std::round(x * 3600000) / 10000 + 5e-7); break;  // next to a cut
        }
    }
    for (double d : valores) {
        std::string s = "x";
        anade_distancia(s, d);
        ASSERT_EQ(s, "x" + texto_distancia(d)) << d;
    }
}

TEST(LineasPorGrado, ElPrimerAspectoQueEncajaEsElDeTodasLasLineas) {
    std::mt19937_64 azar(29);
    std::uniform_real_distribution<double> u(0, 1);
    for (int archivo = 0; archivo < 40; ++archivo) {
        EstadoOnda o;
        std::string t = "[Aspectos]\r\n";
        const int n = 2 + archivo % 12;
        for (int k = 0; k < n; ++k) {
            double angulo = std::round(u(azar) * 8) * 45, orbe = std::round(u(azar) * 80) / 10;
            if (k % 7 == 3) orbe = 0;
            if (k % 11 == 5) orbe = 0.01;
            if (archivo % 9 == 4 && k == 0) orbe = 360;   // the widest orb a file may give
            t += std::to_string(k) + "=A" + std::to_string(k) + "," + Str_sin_blanco(angulo) + "," +
                 Str_sin_blanco(orbe) + ",1,1,0,a," + (k % 4 == 1 ? "0,0,d" : "0,1,b") + "\r\n";
        }
        t += std::to_string(n) + "=\r\n[SU]\r\nMO=1,1,1,1," + std::to_string(1 + archivo % 2) + "\r\n";
        CarpetaPrueba carpeta;
        carpeta.escribe("a.aps", t);
        int16_t cual = 0;
        carga_aspectos(o, carpeta.archivo("a.aps"), cual);
        for (int i = 0; i < 4000; ++i) {
            // positions in range and a hair out of it, as an unreduced Sun may be
            const double desde = u(azar) * 360.002 - 0.001, hasta = u(azar) * 360.002 - 0.001;
            Coincidencia c;
            const bool hay = coincide_longitud(o, desde, hasta, 3, 1, c);
            // the same search over every line of angle 0 or more
            double d = hasta - desde;
            if (d < 0) d += 360;
            int linea = -1;
            bool hay_todas = false;
            for (int k : o.lineas_longitud) {
                const LineaAspecto& l = o.lineas[static_cast<size_t>(k)];
                if (!(d - l.orbe < l.angulo && d + l.orbe > l.angulo)) continue;
                const Puntuacion& p = l.puntuaciones[static_cast<size_t>(1 + archivo % 2)];
                hay_todas = p.existe && !p.nula;
                if (hay_todas) linea = k;
                break;
            }
            ASSERT_EQ(hay, hay_todas) << d;
            if (hay) {
                EXPECT_EQ(c.linea, linea) << d;
            }
        }
    }
}

}  // namespace
