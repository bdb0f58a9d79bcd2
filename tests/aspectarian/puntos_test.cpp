// The aspectarian's points and its two aspect tests on a small natal aspect file written by
// the test: the directed distance, strict bounds, the first element that holds, crossing
// 0 degrees, the orb percentage, parallels and contra-parallels each by their own orbs,
// the harmonic of a name, and a missing file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "aspectarian/puntos.h"
#include "calc/estado.h"
#include "core/estado.h"
#include "core/nombres.h"
#include "tests/common/carpeta_prueba.h"

namespace {

// SU (1) and MO (3): wide orbs, MO without the trine; ME (4) and VE (5): narrow orbs and a
// contra-parallel wider than their parallel.
constexpr const char* kPrueba =
    "[Aspectos]\r\n"
    "Aspecto1=Parallel,PA\r\nAspecto2=Contraparallel,AP\r\nAspecto3=Semisextile,30\r\n"
    "Aspecto4=Semisextile,330\r\nAspecto5=Forty,40\r\nAspecto6=Semisquare,45\r\nAspecto7=Trine,120\r\n"
    "[SU]\r\nPA=1\r\nAP=0.5\r\n0=12\r\n360=12\r\n30=12\r\n330=12\r\n40=4\r\n45=4\r\n120=6\r\n"
    "[MO]\r\nPA=1\r\nAP=0.5\r\n0=12\r\n360=12\r\n30=12\r\n330=12\r\n40=4\r\n45=4\r\n120=0\r\n"
    "[ME]\r\nPA=0.5\r\nAP=2\r\n0=1\r\n360=1\r\n30=1\r\n"
    "[VE]\r\nPA=0.5\r\nAP=2\r\n0=1\r\n360=1\r\n30=1\r\n"
    "[color]\r\nPA=111\r\nAP=222\r\n";

class Pruebas : public ConCarpeta {
protected:
    void SetUp() override {
        ConCarpeta::SetUp();
        carpeta->escribe("prueba.nas", kPrueba);
    }
    ContextoAspectos contexto(double porcentaje = 100) {
        return ContextoAspectos(carpeta->archivo("prueba.nas"), porcentaje);
    }
};

TEST_F(Pruebas, LaListaEsElCampoUnoDeCadaLineaYUnElementoVacio) {
    ContextoAspectos x = contexto();
    EXPECT_EQ(x.lista_aspectos(), (std::vector<std::string>{"PA", "AP", "30", "330", "40", "45", "120", ""}));
}

TEST_F(Pruebas, AspectoPorLongitud) {
    struct Caso {
        int16_t p, q;
        double l1, l2, porcentaje;
        double angulo;    // -1: none
        double distancia, orbe;
        const char* que;
    };
    const Caso casos[] = {
        {1, 3, 10, 350, 100, 30, 20, 12, "the distance is directed: 20, not folded, and 30 holds"},
        {4, 5, 359.5, 0.3, 100, 360, 359.2, 1, "just short of a whole turn: the conjunction as 360"},
        {4, 5, 0.3, 359.5, 100, 0, 0.8, 1, "the same points the other way round: the conjunction as 0"},
        {1, 3, 130, 10, 100, -1, 0, 0, "a point without an orb for 120 never forms it"},
        {1, 3, 52, 10, 100, 40, 42, 4, "40 and 45 both fit: the first in the file wins"},
        {4, 5, 31, 0, 100, -1, 0, 0, "the bounds are strict: 31 lies exactly one orb from 30"},
        {1, 3, 20, 0, 50, -1, 0, 0, "at 50 % the orb of 30 is 6: 20 is too far"},
        {1, 3, 50, 0, 200, 30, 50, 24, "at 200 % the orb of 30 is 24"},
    };
    for (const Caso& c : casos) {
        ContextoAspectos x = contexto(c.porcentaje);
        std::vector<std::string> lista = x.lista_aspectos();
        prepara_lista(lista);
        double distancia = -99;
        float color = -1;
        std::string nombre = "sin tocar";
        const double a = Calcula_aspecto_Def2(x, c.p, c.q, c.l1, c.l2, lista, distancia, color, nombre);
        EXPECT_EQ(a, c.angulo) << c.que;
        if (c.angulo < 0) {
            EXPECT_EQ(nombre, "sin tocar") << c.que;
            EXPECT_EQ(color, -1) << c.que;
            continue;
        }
        EXPECT_NEAR(distancia, c.distancia, 1e-9) << c.que;
        EXPECT_NEAR(x.orbe_usado, c.orbe, 1e-6) << c.que;
    }
}

TEST_F(Pruebas, NombreYColorDelArchivoDeIdioma) {
    // the shipped language file names the angles with their harmonic
    ContextoAspectos x = contexto();
    std::vector<std::string> lista = x.lista_aspectos();
    prepara_lista(lista);
    double d = 0;
    float color = 0;
    std::string nombre;
    ASSERT_EQ(Calcula_aspecto_Def2(x, 1, 3, 0.5, 359, lista, d, color, nombre), 0);
    EXPECT_EQ(nombre, "H1-Conjunction");
    EXPECT_EQ(color, 755384);
    ASSERT_EQ(Calcula_aspecto_Def2(x, 1, 3, 359, 0.5, lista, d, color, nombre), 360);
    EXPECT_EQ(nombre, "H1-Conjunction");
}

TEST_F(Pruebas, ParalelosYContraparalelosCadaUnoPorSusOrbes) {
    struct Caso {
        int16_t p, q;
        double d1, d2;
        float resultado;
        const char* marca;
        float color;
        const char* que;
    };
    const Caso casos[] = {
        {1, 3, 23, 22.5, 0, "P", 111, "same sign within the parallel's orb"},
        {1, 3, 23, -22.8, 0, "A", 222, "signs apart within the contra-parallel's own orb"},
        {1, 3, 23, -22.5, -1, "", 0, "signs apart beyond the contra-parallel's orb, though within the parallel's"},
        {4, 5, 10, 11, -1, "", 0, "same sign beyond the parallel's orb, though within the contra-parallel's"},
        {4, 5, 0, 0.3, 0, "A", 222, "a declination of 0 against another is a contra-parallel"},
    };
    for (const Caso& c : casos) {
        ContextoAspectos x = contexto();
        std::vector<std::string> lista = x.lista_aspectos();
        prepara_lista(lista);
        double dif = 0;
        float color = 0;
        std::string marca;
        EXPECT_EQ(Calcula_aspecto_Declin(x, c.p, c.q, c.d1, c.d2, lista, dif, color, marca), c.resultado) << c.que;
        EXPECT_EQ(marca, c.marca) << c.que;
        EXPECT_EQ(color, c.color) << c.que;
        EXPECT_NEAR(dif, std::abs(c.d1) - std::abs(c.d2), 1e-12) << c.que;
        // the test leaves its keys in the first two elements, read as 0 and 360 afterwards
        EXPECT_EQ(lista[0], "PA");
        EXPECT_EQ(lista[1], "AP");
        prepara_lista(lista);
        EXPECT_EQ(lista[0], "0");
        EXPECT_EQ(lista[1], "360");
    }
}

TEST_F(Pruebas, LaPrimeraParejaLeeLosDosPrimerosAngulosDelArchivo) {
    // a file whose first lines are aspects by longitude: the first pair tests them, every
    // pair after a declination test reads 0 and 360 there
    carpeta->escribe("otro.nas",
                     "[Aspectos]\r\nAspecto1=Trine,120\r\nAspecto2=Square,90\r\n"
                     "[SU]\r\n120=5\r\n90=5\r\n0=5\r\n360=5\r\n[MO]\r\n120=5\r\n90=5\r\n0=5\r\n360=5\r\n");
    ContextoAspectos x(carpeta->archivo("otro.nas"));
    std::vector<std::string> lista = x.lista_aspectos();
    double d = 0;
    float color = 0;
    std::string nombre, marca;
    prepara_lista(lista);
    EXPECT_EQ(Calcula_aspecto_Def2(x, 1, 3, 121, 1, lista, d, color, nombre), 120);
    Calcula_aspecto_Declin(x, 1, 3, 1, 2, lista, d, color, marca);
    prepara_lista(lista);
    EXPECT_EQ(Calcula_aspecto_Def2(x, 1, 3, 121, 1, lista, d, color, nombre), -1);
    EXPECT_EQ(Calcula_aspecto_Def2(x, 1, 3, 1, 2, lista, d, color, nombre), 360);
}

TEST_F(Pruebas, SinArchivoNoHayAspectosNiFallo) {
    ContextoAspectos x(carpeta->archivo("no_existe.nas"));
    EXPECT_FALSE(x.existe());
    std::vector<std::string> lista = x.lista_aspectos();
    EXPECT_EQ(lista, std::vector<std::string>{""});
    TablasAspectario t;
    for (int p = 1; p <= 21; ++p) t.lon_puntos[0][p] = t.lon_puntos[1][p] = p * 17.0;
    int hallados = 0;
    for (int16_t modo : {kModoNatal, kModoAhora})
        recorre_pares(x, t, modo, lista, [&](const AspectoHallado&) { ++hallados; });
    EXPECT_EQ(hallados, 0);
    EXPECT_EQ(lista.size(), 2u);
}

// A damaged file (an angle of 40000 aborted the program) gives no aspect and no orb, not
// even of the declination keys, and the message naming its line.
TEST_F(Pruebas, ArchivoDanadoNoDaAspectos) {
    std::string t = kPrueba;
    t.replace(t.find("Forty,40"), 8, "Forty,40000");
    carpeta->escribe("prueba.nas", t);
    ContextoAspectos x = contexto();
    EXPECT_NE(x.error.find(carpeta->archivo("prueba.nas") + ", line 6"), std::string::npos) << x.error;
    EXPECT_EQ(x.lista_aspectos(), (std::vector<std::string>{""}));
    EXPECT_EQ(x.orbe(1, "PA"), 0);
    EXPECT_EQ(x.orbe(1, "30"), 0);
}

TEST(Armonico, DelNombreDelAspecto) {
    struct Caso {
        const char* nombre;
        const char* armonico;
        const char* recortado;
    };
    const Caso casos[] = {
        {"H2", "2", "H2"},
        {"  H5-Quintile ", "5", "H5-Quintile"},
        {"H12-Quincunx>", "12", "H12-Quincunx>"},
        {"H8>", "8", "H8>"},
        {"H16<", "16", "H16<"},
        {"Conjunction", "", "Conjunction"},
        {"-Opposition", "", "-Opposition"},
        {">", "", ">"},
    };
    for (const Caso& c : casos) {
        std::string n = c.nombre;
        EXPECT_EQ(dime_armonico(n), c.armonico) << c.nombre;
        EXPECT_EQ(n, c.recortado);
    }
}

TEST(Puntos, LosPuntosConstruidosYSusNombres) {
    EstadoCalculo c;
    auto& p = c.posiciones_carta[1];
    auto& d = c.declinaciones[1];
    p[12] = 100;  d[12] = 5;     // AS
    d[18] = -5;                  // DS
    p[21] = 10;   d[21] = 3;     // MC
    p[15] = 190;  d[15] = -3;    // IC
    p[24] = 350;  d[24] = 7;     // EP
    p[25] = 250;  d[25] = -12;   // VX
    d[31] = 9;                   // EZ
    TablasAspectario t;
    ordena_longitudes(c, 1, t);
    const auto& l = t.lon_puntos[1];
    const auto& e = t.dec_puntos[1];
    EXPECT_EQ(l[13], 280);  EXPECT_EQ(e[13], -5);
    EXPECT_EQ(l[14], 10);   EXPECT_EQ(e[14], 3);
    EXPECT_EQ(l[15], 190);  EXPECT_EQ(e[15], -3);
    EXPECT_EQ(l[17], 170);  EXPECT_EQ(e[17], -7);
    EXPECT_EQ(l[19], 70);   EXPECT_EQ(e[19], 12);
    EXPECT_EQ(l[20], 10);   EXPECT_EQ(e[20], 9);
    EXPECT_EQ(l[21], 190);  EXPECT_EQ(e[21], -9);
    // the other slot keeps what it held
    EXPECT_EQ(t.lon_puntos[0][13], 0);
}

TEST_F(Pruebas, CadaPuntoConSuNombre) {
    carga_tablas_nombres();
    TablasAspectario t;
    ordena_nombres(nucleo().nombres_puntos, "EZ name", "EN name", t);
    const char* esperados[22] = {"", "Sun", "North Node", "Moon", "Mercury", "Venus", "Mars", "Jupiter", "Saturn",
                                 "Uranus", "Neptune", "Pluto", "Ascendant", "Descendant", "MC", "IC", "East Point",
                                 "West Point", "Vertex", "Anti-vertex", "EZ name", "EN name"};
    for (int k = 1; k <= 21; ++k) EXPECT_EQ(t.nombres_aspectario[static_cast<std::size_t>(k)], esperados[k]) << k;
}

TEST_F(Pruebas, LasParejasDeCadaModo) {
    ContextoAspectos x = contexto();
    TablasAspectario t;   // every point at 0: the conjunction holds wherever both have an orb
    std::vector<std::string> lista = x.lista_aspectos();
    std::vector<std::pair<int, int>> natal, otro;
    recorre_pares(x, t, kModoNatal, lista, [&](const AspectoHallado& a) {
        if (!a.declinacion) natal.emplace_back(a.i, a.j);
    });
    recorre_pares(x, t, kModoPareja, lista, [&](const AspectoHallado& a) {
        if (!a.declinacion) otro.emplace_back(a.i, a.j);
    });
    // SU, MO, ME, VE have conjunction orbs; the natal mode sees each pair once, the others
    // every ordered pair, a point with itself included
    EXPECT_EQ(natal, (std::vector<std::pair<int, int>>{{1, 3}, {1, 4}, {1, 5}, {3, 4}, {3, 5}, {4, 5}}));
    EXPECT_EQ(otro.size(), 16u);
    EXPECT_EQ(otro.front(), std::make_pair(1, 1));
}

}  // namespace
