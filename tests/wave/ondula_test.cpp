#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <map>
#include <random>
#include <set>

#include "calc/carta.h"
#include "calc/estado.h"
#include "core/ayudas.h"
#include "core/estado.h"
#include "core/nombres.h"
#include "core/numeros.h"
#include "core/textos.h"
#include "platform/rutas.h"
#include "tests/common/carpeta_prueba.h"
#include "tests/common/fallo_disco.h"
#include "tests/common/persona_prueba.h"
#include "wave/aspectos_onda.h"
#include "wave/estado.h"
#include "wave/ondula.h"
#include "wave/periodo.h"
#include "wave/ui/ajustes_onda.h"

namespace {

// Every pair of the fast planets scored with the usual aspects; selector 2 for Mars
// picks the second triple of each line.
const char* kArchivo =
    "[Aspectos]\r\n"
    "0=Conjunction,0,6,1,1,0,a,0,2,b\r\n1=Conjunction,360,6,1,1,0,a,0,2,b\r\n"
    "2=Opposition,180,6,1,0,1,b,0,3,b\r\n3=Trine,120,6,0.8,1,0,a,0.5,0,a\r\n"
    "4=Trine,240,6,0.8,1,0,a,0.5,0,a\r\n5=Square,90,6,0.9,0,1,b,0,2,b\r\n"
    "6=Square,270,6,0.9,0,1,b,0,2,b\r\n7=Parallel,-1,1,1,1,0,a,0,1,b\r\n8=\r\n"
    "[SU]\r\nSU=2,1,2,1,1\r\nMO=2,1,2,1,1\r\nVE=1,1,1,1,1\r\nMA=1,1,1,1,2\r\n"
    "[MO]\r\nSU=1,1,1,1,1\r\nMO=1,1,1,1,1\r\nVE=1,1,1,1,1\r\nMA=1,1,1,1,2\r\n"
    "[VE]\r\nSU=1,1,1,1,1\r\nMO=1,1,1,1,1\r\nVE=1,1,1,1,1\r\nMA=1,1,1,1,2\r\n"
    "[MA]\r\nSU=1,1,1,1,2\r\nMO=1,1,1,1,2\r\nVE=1,1,1,1,2\r\nMA=1,1,1,1,2\r\n"
    "[Predic]\r\ngraduar=500\r\ngenerico=10\r\nmediap=20\r\nmedian=20\r\n"
    "[puntos]\r\nformula=0\r\n";

class Ondula : public ConCarpeta {
protected:
    void SetUp() override {
        ConCarpeta::SetUp();
        onda() = EstadoOnda{};
        carpeta->escribe("Aspect_Files/prueba.aps", kArchivo);
        escribe_prefer("Aspectos", "file", "Aspect_Files\\prueba.aps");
        escribe_prefer("Predic", "random", "0");
        escribe_prefer("Puntos", "factor", "0");
        escribe_prefer("Puntos", "factorb", "1");
        nucleo().reg_natal = registro_exacto(kAna);
        nucleo().ruta_grafico = carpeta->archivo("prueba.tgr");
        carga_tablas_nombres();
        onda().lugar_transito = " 221, 2424,-1";   // Madrid in minutes of arc, zone -1
        carga();
        opciones.sistema_casas = codigo_sistema_prefer();
        nucleo().modo_llamada = calcula_carta(natal, nucleo().reg_natal, opciones, true);
    }
    // Loads the aspect file prefer.ini names.
    static void carga() {
        int16_t cual = 0;
        carga_aspectos(onda(), ruta_nombrada(lee_prefer("Aspectos", "file")), cual);
    }
    // One run as the program makes it: the settings read once, then the loop on a copy of
    // the natal chart, which keeps the run's transits.
    bool corre(int16_t modo) {
        const AjustesOnda a = lee_ajustes_onda(onda(), opciones, modo);
        transito = natal;
        return ondula_transitos(onda(), a, transito, modo, 0);
    }
    OpcionesCarta opciones;
    EstadoCalculo natal, transito;
    // The graph file split in lines (without their CR).
    std::vector<std::string> lineas() const {
        std::vector<std::string> r;
        for (std::string l : parte(carpeta->lee("prueba.tgr"), '\n')) {
            if (!l.empty() && l.back() == '\r') l.pop_back();
            r.push_back(l);
        }
        if (!r.empty() && r.back().empty()) r.pop_back();
        return r;
    }
};

TEST_F(Ondula, PasosDeUnPeriodo) {
    struct Caso { double periodo, salto; long pasos; };
    const Caso casos[] = {
        // one step before the start to one after the end; the single-precision counter
        // of the loop loses the last of the 27 hourly steps of a day
        {1, 1.0 / 24, 1 * 24 + 3 - 1},
        {7, 1, 7 + 3},
        {1, 0, 3},                    // step 0: one step of the whole period on each side
        {1, -1.0 / 24, 1},            // a step that goes back ends the run after its first step
    };
    for (const auto& c : casos) {
        fija_periodo(onda(), 2026, 3, 1, 12, 0, -1, c.periodo, c.salto, false);
        ASSERT_TRUE(corre(1));
        EXPECT_EQ(onda().pasos, c.pasos) << c.periodo << " " << c.salto;
        EXPECT_DOUBLE_EQ(transito.dia_juliano, onda().inicio_juliano);
        EXPECT_EQ(transito.carta_actual, 0);
        EXPECT_EQ(static_cast<long>(parte(carpeta->lee("horas.txt"), '\n').size()) - 1, c.pasos);
    }
}

// A step that falls on local midnight carries the date of the day it begins, whatever
// side of midnight the single-precision step counter puts it on.
TEST_F(Ondula, MedianocheLocalTieneLaFechaDelDiaQueEmpieza) {
    // local start hour at the fixture's place (zone -1) and a step that puts the step
    // before the start on local midnight
    struct Caso { double anio, mes, dia; int hora; double salto; const char* primera; };
    const Caso casos[] = {
        {2026, 3, 1, 1, 1.0 / 24, "01-03-2026 00.00"},
        {2024, 1, 1, 1, 1.0 / 24, "01-01-2024 00.00"},    // across the year's end
        {2024, 3, 1, 2, 2.0 / 24, "01-03-2024 00.00"},    // after a leap day
        {2026, 3, 1, 6, 0.25, "01-03-2026 00.00"},
    };
    for (const auto& c : casos) {
        fija_periodo(onda(), c.anio, c.mes, c.dia, c.hora, 0, -1, 1, c.salto, false);
        ASSERT_TRUE(corre(1));
        std::string primera;
        for (const std::string& l : lineas()) {
            if (l.size() < 16 || l[2] != '-') continue;
            primera = l.substr(0, 16);
            break;
        }
        EXPECT_EQ(primera, c.primera) << c.hora << " " << c.salto;
    }
}

TEST_F(Ondula, FechasAlAzar) {
    escribe_prefer("Predic", "random", "1");
    escribe_prefer("Predic", "nrandom", "50");
    fija_periodo(onda(), 2026, 3, 1, 12, 0, -1, 3650, 1, false);
    ASSERT_TRUE(corre(1));
    EXPECT_EQ(onda().pasos, 51);
    // every date lies within the period
    for (const std::string& l : lineas()) {
        if (l.size() < 10 || l[2] != '-') continue;
        int anio = static_cast<int>(Val(l.substr(6, 4)));
        EXPECT_GE(anio, 2026);
        EXPECT_LE(anio, 2036);
    }
}

// Random dates drawn from a generator the caller gives: the same seed, the same graph.
TEST_F(Ondula, FechasAlAzarDeUnGenerador) {
    escribe_prefer("Predic", "random", "1");
    escribe_prefer("Predic", "nrandom", "9");
    fija_periodo(onda(), 2026, 3, 1, 12, 0, -1, 3650, 1, false);
    std::mt19937_64 azar(42);
    onda().azar = &azar;
    ASSERT_TRUE(corre(1));
    const std::string primero = carpeta->lee("prueba.tgr");
    azar.seed(42);
    ASSERT_TRUE(corre(1));
    EXPECT_EQ(carpeta->lee("prueba.tgr"), primero);
    azar.seed(43);
    ASSERT_TRUE(corre(1));
    EXPECT_NE(carpeta->lee("prueba.tgr"), primero);
    onda().azar = nullptr;
}

// A run the user stops is abandoned at the next step: the graph file of before stays.
TEST_F(Ondula, DetenidaDejaElGraficoAnterior) {
    fija_periodo(onda(), 2026, 3, 1, 0, 0, -1, 7, 1.0 / 24, false);
    ASSERT_TRUE(corre(1));
    const std::string antes = carpeta->lee("prueba.tgr");
    int pasos = 0;
    onda().detenida = [&] { return ++pasos > 5; };
    fija_periodo(onda(), 2027, 3, 1, 0, 0, -1, 7, 1.0 / 24, false);
    EXPECT_FALSE(corre(1));
    EXPECT_EQ(pasos, 6);
    EXPECT_EQ(carpeta->lee("prueba.tgr"), antes);
    EXPECT_EQ(transito.carta_actual, 0);
    onda().detenida = nullptr;
}

TEST_F(Ondula, CadaLineaYCadaTotalSeRecomputan) {
    fija_periodo(onda(), 2026, 3, 1, 0, 0, -1, 7, 1.0 / 24, false);
    ASSERT_TRUE(corre(1));
    auto ls = lineas();
    ASSERT_GT(ls.size(), 10u);
    EXPECT_EQ(parte(ls[0]).size(), 10u);   // transits-to-natal header
    double P = 0, N = 0;
    int detalles = 0;
    std::set<int> selectores;
    for (size_t i = 1; i < ls.size(); ++i) {
        const std::string& l = ls[i];
        auto c = parte(l);
        if (l.empty()) continue;
        if (c.size() == 23) {
            ++detalles;
            // closeness from the distance, then each score from the cell and the triple;
            // the distance is cut to 7 characters, the scores have two decimals
            double angulo = Val(c[11]), orbe = Val(c[12]), distancia = Val(c[2]);
            double e = angulo > -1 ? std::fabs(angulo - distancia) : std::fabs(distancia);
            double cerca = 1 - e / orbe;
            double pos = Val(c[5]) * Val(c[14]) * 10, neg = Val(c[7]) * Val(c[15]) * 10;
            double holgura = 0.0101 / orbe;
            EXPECT_NEAR(Val(c[22]), cerca, 0.006 + holgura) << l;
            EXPECT_NEAR(Val(c[20]), cerca * pos, 0.006 + holgura * pos) << l;
            EXPECT_NEAR(std::fabs(Val(c[21])), std::fabs(cerca * neg), 0.006 + holgura * neg) << l;
            int selector = static_cast<int>(Val(c[9]));
            selectores.insert(selector);
            // selector 2 scores with the second triple of the line: in this file the
            // conjunction's is "0,2,b", the trine's "0.5,0,a"
            std::string triple = c[14] + "," + c[15] + "," + c[16];
            if (selector == 2 && c[10] == "Conjunction") {
                EXPECT_EQ(triple, "0,2,b") << l;
            }
            if (selector == 2 && c[10] == "Trine") {
                EXPECT_EQ(triple, "0.5,0,a") << l;
            }
            if (selector == 1 && c[10] == "Conjunction") {
                EXPECT_EQ(triple, "1,0,a") << l;
            }
            EXPECT_EQ(l[10], ' ');
            EXPECT_EQ(l.substr(16, 1), "[");
            P += Val(c[20]);
            N += std::fabs(Val(c[21]));
        } else if (c.size() == 5) {
            // a total line: the sums of its step's lines, then an empty line
            EXPECT_NEAR(Val(c[1]), P, 0.01 + P * 1e-6) << l;
            EXPECT_NEAR(std::fabs(Val(c[2])), N == 0 ? 0.000001 : N, 0.01 + N * 1e-6) << l;
            EXPECT_NEAR(Val(c[3]), P * 100 / 20, 0.01 + P * 1e-5) << l;
            EXPECT_LE(l.size(), 89u);
            ASSERT_LT(i + 1, ls.size());
            EXPECT_EQ(ls[i + 1], "");
            P = N = 0;
        } else {
            ASSERT_EQ(c.size(), 3u) << l;   // a step without matches
            EXPECT_EQ(c[1], "+0");
            EXPECT_EQ(P, 0);
        }
    }
    EXPECT_GT(detalles, 20);
    EXPECT_TRUE(selectores.count(2));
}

TEST_F(Ondula, TransitosATransitosCadaParUnaVez) {
    escribe_prefer("Predic", "reside", "Madrid,Spain");
    nucleo().lugar_residencia = "Madrid,Spain";
    onda().opcion_tra_nat = false;
    fija_periodo(onda(), 2026, 3, 1, 0, 0, -1, 30, 1, false);
    ASSERT_TRUE(corre(2));
    std::set<std::pair<int, int>> pares;
    for (const std::string& l : lineas()) {
        auto c = parte(l);
        if (c.size() != 23) continue;
        int seccion = static_cast<int>(Val(c[3])), clave = static_cast<int>(Val(c[4]));
        EXPECT_LT(seccion, clave) << l;   // the lower point names the section, never a point with itself
        pares.insert({seccion, clave});
    }
    EXPECT_FALSE(pares.empty());
    EXPECT_EQ(parte(lineas()[0]).size(), 9u);   // the transits-to-transits header
    EXPECT_NE(onda().lugar_transito.find(','), std::string::npos);
}

TEST_F(Ondula, ZonaDelRegistro) {
    asigna(nucleo().reg_natal.HusoHor, "-03");
    asigna(nucleo().reg_natal.HusoMin, "30");
    onda().usa_lugar_natal = true;
    fija_periodo(onda(), 2026, 3, 1, 12, 0, -3.5f, 1, 0, false);
    ASSERT_TRUE(corre(1));
    EXPECT_NE(lineas()[1].find("[-4.50]"), std::string::npos) << lineas()[1];
}

TEST_F(Ondula, UnErrorAlPuntuarAbandonaLaEjecucion) {
    // an orb of 0 in the file cannot give a closeness: the run stops with a message
    carpeta->escribe("Aspect_Files/malo.aps",
                     "[Aspectos]\r\n0=Parallel,-1,0,1,1,0,a\r\n1=Conjunction,0,360,1,1,0,a\r\n2=\r\n"
                     "[SU]\r\nSU=1,1,1,1,1\r\n[Predic]\r\ngenerico=1\r\n");
    escribe_prefer("Aspectos", "file", "Aspect_Files\\malo.aps");
    carga();
    std::string mensaje;
    onda().mensaje_error = [&](const std::string& t, const std::string& titulo) { mensaje = titulo + ": " + t; };
    fija_periodo(onda(), 2026, 3, 1, 12, 0, -1, 1, 1, false);
    carpeta->escribe("prueba.tgr", "old");
    // the orb is used by the longitude line only when the closeness switch is on
    EXPECT_TRUE(corre(1));
    carpeta->escribe("Aspect_Files/malo.aps",
                     "[Aspectos]\r\n0=Conjunction,0,360,1,1,0,a\r\n1=\r\n[SU]\r\nSU=1,1,1,1,1\r\n"
                     "[Predic]\r\ngenerico=1\r\n[puntos]\r\nformula=-5\r\nnumformula=1\r\n");
    carga();
    carpeta->escribe("prueba.tgr", "old");
    EXPECT_FALSE(corre(1));
    EXPECT_EQ(mensaje.substr(0, 13), "ERROR: [SUSU]");
    EXPECT_EQ(carpeta->lee("prueba.tgr"), "old");   // the old graph stays whole
    EXPECT_EQ(transito.carta_actual, 0);
}

// A graph file or its full copy that cannot be written is named with its cause, not as an
// unexpected error; the old files stay.
TEST_F(Ondula, UnGraficoQueNoSeEscribeNombraArchivoYCausa) {
    struct Caso {
        const char* archivo;
        PasoArchivo paso;
        int error;
        const char* causa;
        const char* titulo;
    };
    const Caso casos[] = {
        {"prueba.tgr", PasoArchivo::abre, EROFS, "causa_solo_lectura", "ERROR"},
        {"prueba.tgx", PasoArchivo::abre, EACCES, "causa_solo_lectura", "ERROR"},
        {"prueba.tgr", PasoArchivo::escribe, ENOSPC, "causa_lleno", ""},
        {"prueba.tgx", PasoArchivo::escribe, ENOSPC, "causa_lleno", ""},
        {"prueba.tgr", PasoArchivo::renombra, EIO, "causa_otra", ""},
        {"prueba.tgx", PasoArchivo::renombra, EIO, "causa_otra", ""},
    };
    std::string mensaje;
    onda().mensaje_error = [&](const std::string& t, const std::string& titulo) { mensaje = titulo + ": " + t; };
    fija_periodo(onda(), 2026, 3, 1, 12, 0, -1, 1, 1.0 / 24, false);
    for (const Caso& c : casos) {
        carpeta->escribe("prueba.tgr", "old");
        carpeta->escribe("prueba.tgx", "old");
        mensaje.clear();
        AjustesOnda a = lee_ajustes_onda(onda(), opciones, 1);
        a.depura = true;
        a.copia_tgx = true;
        transito = natal;
        {
            const FalloDisco fallo(c.archivo, c.paso, c.error);
            EXPECT_FALSE(ondula_transitos(onda(), a, transito, 1, 0)) << c.archivo;
        }
        EXPECT_EQ(mensaje, std::string(c.titulo) + ": " + carpeta->archivo(c.archivo) +
                               " could not be written; it stays as it was. " + texto_idioma("Mensajes", c.causa))
            << c.archivo << " " << static_cast<int>(c.paso);
        // the graph file and its full copy are replaced together or not at all
        EXPECT_EQ(carpeta->lee("prueba.tgr"), "old") << c.archivo << " " << static_cast<int>(c.paso);
        EXPECT_EQ(carpeta->lee("prueba.tgx"), "old") << c.archivo << " " << static_cast<int>(c.paso);
    }
}

TEST_F(Ondula, SinLugarNoSeCalculaNada) {
    onda().lugar_transito.clear();
    nucleo().modo_llamada.clear();
    carpeta->escribe("prueba.tgr", "old");
    fija_periodo(onda(), 2026, 3, 1, 12, 0, -1, 1, 1, false);
    EXPECT_FALSE(corre(1));
    EXPECT_EQ(carpeta->lee("prueba.tgr"), "old");
}

}  // namespace
