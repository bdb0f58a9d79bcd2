// The plain rules of the main window's charts: the zone and place fields of the chart of
// the moment, the label text, the numbers of the natal data window's boxes, a record's
// place and RAMC.
#include <gtest/gtest.h>

#include <cmath>

#include "calc/carta.h"
#include "calc/estado.h"
#include "core/estado.h"
#include "core/numeros.h"
#include "mainwin/datos_carta.h"
#include "tests/common/carpeta_prueba.h"

namespace {

// The offset a record's zone fields give back, read as the chart calculation reads them.
double huso_leido(const std::string& horas, const std::string& minutos) {
    double z = std::fabs(Val(horas)) + Val(minutos) / 60;
    return horas.find('-') != std::string::npos ? -z : z;
}

TEST(HusoAhora, CadaZonaVuelveEntera) {
    struct Caso { double zona; const char* horas; const char* minutos; };
    const Caso casos[] = {
        {-5.75, "-05", "45"},   // Nepal: the quarter hour keeps its sign
        {-3.5, "-03", "30"},   {-1, "-01", "00"},      {-0.5, "-00", "30"},   // between -1 and 0
        {-0.25, "-00", "15"},  {0, "00", "00"},        {1, "01", "00"},      {5.5, "05", "30"},
        {9.75, "09", "45"},    {-12.75, "-12", "45"},  {-13, "-13", "00"},
    };
    for (const Caso& c : casos) {
        std::string h, m;
        huso_ahora(c.zona, h, m);
        EXPECT_EQ(h, c.horas) << c.zona;
        EXPECT_EQ(m, c.minutos) << c.zona;
        EXPECT_DOUBLE_EQ(huso_leido(h, m), c.zona) << c.zona;
    }
}

TEST(LugarAhora, CamposDelLugarDeResidencia) {
    RegistroNatal r;
    asigna(r.Nombre, "kept");
    asigna(r.LonSeg, "17");
    lugar_ahora(221, 2424, -1, r);
    EXPECT_EQ(campo(r.LonEW), "W");
    EXPECT_EQ(campo(r.LonGra), "003 ");   // four places, left-aligned
    EXPECT_EQ(campo(r.LonMin), "41");
    EXPECT_EQ(campo(r.LonSeg), "00");   // the minutes are rounded: no seconds of another place
    EXPECT_EQ(campo(r.LatNS), "N");
    EXPECT_EQ(campo(r.LatGra), "040");
    EXPECT_EQ(campo(r.LatMin), "24");
    EXPECT_EQ(campo(r.LatSeg), "00");
    EXPECT_EQ(campo(r.HusoHor), "-01");
    EXPECT_EQ(campo(r.HusoMin), "00");
    EXPECT_EQ(campo(r.Nombre).substr(0, 4), "kept");

    // east and south; a fraction rounding to 60 minutes stays 60
    lugar_ahora(-(3 * 60 + 59.8f), -(33 * 60 + 30), -5.75f, r);
    EXPECT_EQ(campo(r.LonEW), "E");
    EXPECT_EQ(campo(r.LonGra), "003 ");   // four places, left-aligned
    EXPECT_EQ(campo(r.LonMin), "60");
    EXPECT_EQ(campo(r.LatNS), "S");
    EXPECT_EQ(campo(r.LatGra), "033");
    EXPECT_EQ(campo(r.LatMin), "30");
    EXPECT_EQ(campo(r.HusoHor), "-05");
    EXPECT_EQ(campo(r.HusoMin), "45");
}

TEST(AnguloEnCaja, GradosYMinutosTruncados) {
    struct Caso { double valor; char pos, neg; const char *g, *l, *m, *s; };
    const Caso casos[] = {
        {-33.5, 'N', 'S', " 33", "S", " 30", " 0"},
        {-3.7, 'W', 'E', " 3", "E", " 42", " 0"},
        {8.999, 'N', 'S', " 8", "N", " 59", " 56"},   // truncated, never rounded
        {40.4, 'N', 'S', " 40", "N", " 24", " 0"},     // 40.39999... in binary
        {0, 'N', 'S', " 0", "S", " 0", " 0"},          // exactly 0 takes the second letter
        {170.2575, 'W', 'E', " 170", "W", " 15", " 27"},
    };
    for (const Caso& c : casos) {
        const AnguloCaja a = angulo_en_caja(c.valor, c.pos, c.neg);
        EXPECT_EQ(a.grados, c.g) << c.valor;
        EXPECT_EQ(a.letra, c.l) << c.valor;
        EXPECT_EQ(a.minutos, c.m) << c.valor;
        EXPECT_EQ(a.segundos, c.s) << c.valor;
    }
}

TEST(HoraEnCaja, RelojDeDoceHoras) {
    struct Caso { const char* hora; const char* caja; const char* ampm; };
    const Caso casos[] = {
        {"0", "0", "AM"},    {"00", "00", "AM"},  {"9 ", "9 ", "AM"}, {"11", "11", "AM"},
        {"12", "12", "PM"},  {"15", " 3", "PM"},  {"18", " 6", "PM"}, {"23", " 11", "PM"},
    };
    for (const Caso& c : casos) {
        const HoraCaja h = hora_en_caja(c.hora);
        EXPECT_EQ(h.hora, c.caja) << c.hora;
        EXPECT_EQ(h.ampm, c.ampm) << c.hora;
    }
}

TEST(Lugares, LongitudYLatitudDeUnRegistro) {
    RegistroNatal r;
    asigna(r.LonGra, "079");
    asigna(r.LonMin, "25");
    asigna(r.LonSeg, "36");
    asigna(r.LonEW, "W");
    asigna(r.LatGra, "33");
    asigna(r.LatMin, "30");
    asigna(r.LatSeg, "00");
    asigna(r.LatNS, "S");
    EXPECT_DOUBLE_EQ(longitud_registro(r), 79 + 25 / 60.0 + 36 / 3600.0);
    EXPECT_DOUBLE_EQ(latitud_registro(r), -33.5);
    asigna(r.LonEW, "E");
    EXPECT_DOUBLE_EQ(longitud_registro(r), -(79 + 25 / 60.0 + 36 / 3600.0));
}

TEST(Lugares, PliegueEnMasMenos180) {
    struct Caso { double l, plegada; };
    const Caso casos[] = {{200, -160}, {-200, 160}, {180, 180}, {-180, -180}, {179.5, 179.5},
                          {540, 180},  {-539, -179}, {0, 0}};
    for (const Caso& c : casos) EXPECT_DOUBLE_EQ(pliega_longitud(c.l), c.plegada) << c.l;
}

using ConCalculo = ConCarpeta;

TEST_F(ConCalculo, RamcDeUnRegistroSinTocarLaPersonaActual) {
    RegistroNatal r;
    asigna(r.Anio, "1990");
    asigna(r.Mes, "02");
    asigna(r.Dia, "17");
    asigna(r.Hora, "23");
    asigna(r.Minutos, "05");
    asigna(r.Segundos, "00");
    asigna(r.HusoHor, "00");
    asigna(r.HusoMin, "00");
    asigna(r.LonGra, "006");
    asigna(r.LonMin, "15");
    asigna(r.LonSeg, "00");
    asigna(r.LonEW, "W");
    asigna(r.LatGra, "53");
    asigna(r.LatMin, "20");
    asigna(r.LatSeg, "00");
    asigna(r.LatNS, "N");

    // The person on the screen and the message between windows come through untouched.
    RegistroNatal pantalla;
    asigna(pantalla.Nombre, "on screen");
    nucleo().reg_natal = pantalla;
    nucleo().modo_llamada = "answer";

    const double ramc = ramc_de(r);
    EXPECT_EQ(campo(nucleo().reg_natal.Nombre).substr(0, 9), "on screen");
    EXPECT_EQ(nucleo().modo_llamada, "answer");

    EstadoCalculo c;
    calcula_carta(c, r, OpcionesCarta{}, false);
    EXPECT_DOUBLE_EQ(ramc, c.ramc);
    // one degree further west, four minutes of sidereal time less
    asigna(r.LonGra, "007");
    EXPECT_NEAR(ramc_de(r), ramc - 1 * 0.017453292519943295, 1e-9);
}

TEST_F(ConCalculo, NumeroDeRegistroComprobado) {
    const std::string ruta = carpeta->archivo("natal.nat");   // five persons
    EXPECT_EQ(registro_en_archivo(3, ruta), 3);
    EXPECT_EQ(registro_en_archivo(5, ruta), 5);
    EXPECT_EQ(registro_en_archivo(6, ruta), 1);
    EXPECT_EQ(registro_en_archivo(0, ruta), 1);
    EXPECT_EQ(registro_en_archivo(-2, ruta), 1);
    EXPECT_EQ(registro_en_archivo(1, carpeta->archivo("nobody.nat")), 0);
}

}  // namespace
