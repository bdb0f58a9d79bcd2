/*
 * Checks the block of text printed at the head of a chart, the naming of house systems, the
 * wrapping of an angle to half a turn and the distance figure given for a chart point. The fixture
 * fills the global birth record and the house setting, then a helper draws the header on a
 * recording canvas and turns the call log into pairs of text and height. Tests change the globals
 * or the options first and draw afterwards, because the header reads them while drawing. The
 * distance tests build on the same fixture for its birth place.
 */
#include "render/cabecera.h"

#include <gtest/gtest.h>

#include <cstring>

#include "calc/angulos.h"
#include "calc/estado.h"
#include "core/estado.h"
#include "core/nombres.h"
#include "core/textos.h"
#include "platform/lienzo_registro.h"
#include "platform/perfil.h"
#include "platform/rutas.h"
#include "render/casas.h"
#include "render/estado.h"
#include "tests/common/carpeta_prueba.h"

namespace {

// googletest builds a new fixture object for each test, so carta_ and opciones_ start fresh, while
// the birth record and the drawing state are globals that SetUp has to put back.
class Cabecera : public ConCarpeta {
protected:
    void SetUp() override {
        ConCarpeta::SetUp();
        dibujo() = EstadoDibujo{};
        carga_tablas_nombres();
        RegistroNatal& r = nucleo().reg_natal;
        asigna(r.Nombre, "John");
        asigna(r.Apellido, "Smith");
        asigna(r.Anio, "1970");
        asigna(r.Mes, "05");
        asigna(r.Dia, "14");
        asigna(r.Hora, "13");
        asigna(r.Minutos, "05");
        asigna(r.Zona, "CET");
        asigna(r.HusoHor, "-01");
        asigna(r.HusoMin, "00");
        asigna(r.Lugar, "Paris FR/France");
        asigna(r.LonGra, "002");
        asigna(r.LonEW, "E");
        asigna(r.LonMin, "20");
        asigna(r.LatGra, "048");
        asigna(r.LatNS, "N");
        asigna(r.LatMin, "52");
        escribe_prefer("Casas", "sistema", "6");
    }

    EstadoCalculo carta_;
    OpcionesCarta opciones_;

    // The texts printed and the y of each, from a header drawn at (120, 1) on a lienzo
    // 12000 twips wide (u = 10).
    struct Linea { std::string texto; std::string y; };
    std::vector<Linea> cabecera() {
        LienzoRegistro l(11880, 8000, 12000, 8400);
        // Times 9 plays the caller's font. The header prints in size 10, so finding 9 again after
        // the call shows that the size was put back.
        l.FontName("Times");
        l.FontSize(9);
        cabecera_carta(opciones_, 120, 1, l);
        EXPECT_EQ(l.FontName(), "Times");
        EXPECT_EQ(l.FontSize(), 9);
        std::vector<Linea> v;
        std::string y;
        // The log is in call order and y keeps the last CurrentY seen, so each text is paired with
        // the height set before it.
        for (const auto& c : l.llamadas()) {
            if (c.rfind("CurrentX = ", 0) == 0) {
                EXPECT_EQ(c, "CurrentX = 120");
            }
            if (c.rfind("FontSize = ", 0) == 0 && c != "FontSize = 9") {
                EXPECT_EQ(c, "FontSize = 10");
            }
            if (c.rfind("CurrentY = ", 0) == 0) y = c.substr(11);
            // The word Print, a blank and the opening quote take 7 characters; the length less 8
            // drops the closing quote too.
            if (c.rfind("Print \"", 0) == 0) v.push_back({c.substr(7, c.size() - 8), y});
        }
        return v;
    }
    static std::vector<std::string> textos(const std::vector<Linea>& v) {
        std::vector<std::string> t;
        for (const auto& l : v) t.push_back(l.texto);
        return t;
    }
};

TEST_F(Cabecera, SeisLineasConSusDesplazamientos) {
    const auto v = cabecera();
    ASSERT_EQ(v.size(), 6u);
    const std::vector<std::string> esperado = {"John Smith",  "1970 May 14",   "13:05 CET -01:00",
                                               "Paris France", "002E20 048N52", "Placidus"};
    EXPECT_EQ(textos(v), esperado);
    // The heights step by 190 once, then by 200, and by 400 before the house system, which leaves
    // a blank line above it.
    const char* ys[] = {"20", "210", "410", "610", "810", "1210"};
    for (std::size_t i = 0; i < v.size(); ++i) EXPECT_EQ(v[i].y, ys[i]) << i;
}

TEST_F(Cabecera, MesQueNoEsDeUnoADoceQuitaSoloLaFecha) {
    for (const char* mes : {"13", "00", "ab", "\0\0"}) {
        // The last case holds two NUL bytes, which a copy that stops at the end of a C string
        // would not carry into the field.
        std::memcpy(nucleo().reg_natal.Mes, mes, 2);
        const auto v = cabecera();
        ASSERT_EQ(v.size(), 5u) << mes;
        EXPECT_EQ(v[1].texto, "13:05 CET -01:00");
        // The time stays at 410, its usual height: a missing date leaves a gap and the lines below
        // do not move up.
        EXPECT_EQ(v[1].y, "410");
    }
}

TEST_F(Cabecera, LugarConBarra) {
    struct Caso { const char* lugar; const char* escrito; };
    // The two characters before the slash go together with the slash, so "Paris FR/France" keeps
    // "Paris " and "France". With fewer than two characters in front, as in "a/France", the place
    // is printed unchanged.
    const Caso casos[] = {{"Paris FR/France", "Paris France"},
                          {"/France", "/France"},
                          {"a/France", "a/France"},
                          {"ab/France", "France"},
                          {"Madrid,Spain", "Madrid,Spain"}};
    for (const auto& c : casos) {
        asigna(nucleo().reg_natal.Lugar, c.lugar);
        EXPECT_EQ(cabecera().at(3).texto, c.escrito) << c.lugar;
    }
}

TEST_F(Cabecera, LineaDelSistemaSegunElTipoDeCarta) {
    dibujo().nombre_sistema_casas = "Helio houses";
    struct Caso { const char* nombre; void (*pon)(OpcionesCarta&); const char* texto; };
    // Some cases set two flags to fix which one wins: heliocentric beats modo_ascension, and the
    // zenith mark beats heliocentric.
    const Caso casos[] = {
        {"ecliptic", [](OpcionesCarta&) {}, "Placidus"},
        {"right ascension", [](OpcionesCarta& o) { o.modo_ascension_recta = true; }, "Meridian"},
        {"prime vertical", [](OpcionesCarta& o) { o.modo_ascension = true; }, "0 Aries"},
        {"horizon", [](OpcionesCarta& o) { o.modo_ascension = o.modo_horizonte = true; }, "0 Aries"},
        {"meridian", [](OpcionesCarta& o) { o.modo_meridiana = true; }, "0 Aries"},
        {"heliocentric", [](OpcionesCarta& o) { o.modo_helio = o.modo_ascension = true; }, "Helio houses"},
        {"zenith", [](OpcionesCarta& o) { dibujo().modo_zenith = true; o.modo_helio = true; }, "Zenith chart"},
        {"system absent", [](OpcionesCarta&) { perfil_borra_clave("Casas", "sistema", ruta_prefer()); }, ""},
        {"system not a number", [](OpcionesCarta&) { escribe_prefer("Casas", "sistema", "x6"); }, ""},
        {"system 23", [](OpcionesCarta&) { escribe_prefer("Casas", "sistema", "23"); }, ""},
    };
    for (const auto& c : casos) {
        opciones_ = OpcionesCarta{};
        // The cases also write to the global state and the settings file, so both are put back
        // before each one; otherwise the absent or bad system of one case would reach the next.
        dibujo().modo_zenith = false;
        escribe_prefer("Casas", "sistema", "6");
        c.pon(opciones_);
        const auto v = cabecera();
        // An unusable system still prints an empty text at its own height, so the count stays at
        // six.
        ASSERT_EQ(v.size(), 6u) << c.nombre;
        EXPECT_EQ(v[5].texto, c.texto) << c.nombre;
        EXPECT_EQ(v[5].y, "1210") << c.nombre;
    }
}

// The empty month drops the date line, but the separators of the others remain: the blank between
// the names, the two colons and two blanks of the time, and the blank between the coordinates.
TEST_F(Cabecera, RegistroNuncaAsignado) {
    nucleo().reg_natal = RegistroNatal{};
    const auto v = cabecera();
    const std::vector<std::string> esperado = {" ", ":  :", "", " ", "Placidus"};
    EXPECT_EQ(textos(v), esperado);
}

// Besides returning the name without its menu ampersand, nombre_sistema stores the code in
// sistema_actual and sets casas_cuadrantes, so the order of the calls here matters.
TEST_F(Cabecera, NombreSistema) {
    escribe_ini("Casas", "Koch", "&Koch", ruta_programa(nucleo().archivo_idioma));
    // A reference, so the flag set on opciones_ further down is seen by the later calls through o.
    const OpcionesCarta& o = opciones_;
    EXPECT_EQ(nombre_sistema(3, o), "Koch");
    EXPECT_EQ(dibujo().sistema_actual, 3);
    EXPECT_TRUE(dibujo().casas_cuadrantes);
    EXPECT_EQ(nombre_sistema(19, o), "Equal, 0 Aries");
    EXPECT_EQ(dibujo().sistema_actual, 19);
    EXPECT_FALSE(dibujo().casas_cuadrantes);
    // Codes outside 1 to 22 name nothing and change nothing.
    EXPECT_EQ(nombre_sistema(0, o), "");
    EXPECT_EQ(nombre_sistema(23, o), "");
    EXPECT_EQ(dibujo().sistema_actual, 19);
    // In the right-ascension kind the code chosen is not stored.
    opciones_.modo_ascension_recta = true;
    EXPECT_EQ(nombre_sistema(12, o), "Alcabitius");
    EXPECT_EQ(dibujo().sistema_actual, 19);
    // System 19 had cleared this mark, so code 12 does update it even though sistema_actual keeps
    // 19.
    EXPECT_TRUE(dibujo().casas_cuadrantes);
    for (int c = 1; c <= 22; ++c) EXPECT_NE(nombre_sistema(static_cast<int16_t>(c), o), "") << c;
}

// Both ends are kept as they are, 180 and -180, and only values beyond them move by a whole turn:
// 190 - 360 = -170 and 540 - 360 = 180.
TEST(Pasa180, Tabla) {
    struct Caso { double a; float r; };
    const Caso casos[] = {{0, 0},     {170, 170},   {180, 180},   {-180, -180}, {190, -170},
                          {-190, 170}, {350, -10},  {-350, 10},   {540, 180},   {180.5, -179.5}};
    for (const auto& c : casos) EXPECT_FLOAT_EQ(pasa180(c.a), c.r) << c.a;
}

class Distancia : public Cabecera {};

// Points 21 and 15 carry the codes MC and IC in the aspect file, two opposite points, and each
// chart kind gives them a fixed pair of values.
TEST_F(Distancia, ValoresFijosDeLosTiposDeCarta) {
    opciones_.modo_ecliptica = false;
    asigna(nucleo().reg_natal.LatGra, "030");
    asigna(nucleo().reg_natal.LatMin, "00");
    asigna(nucleo().reg_natal.LatNS, "S");
    auto& o = opciones_;
    const EstadoCalculo& c = carta_;
    o.modo_ascension = o.modo_horizonte = true;
    dibujo().ahora_marcado = true;   // the chart of the moment does not count here
    EXPECT_EQ(distancia_cuerpo(c, o, 21), 90);
    EXPECT_EQ(distancia_cuerpo(c, o, 15), 90);
    // The new options drop both kind flags at once, and also undo the clearing of modo_ecliptica,
    // which is therefore repeated.
    o = OpcionesCarta{};
    o.modo_ecliptica = false;
    o.modo_ascension_recta = true;
    // South counts as negative, so 30 S gives -30 for the MC; the IC gets -150, the rest of the
    // half turn with the same sign.
    EXPECT_DOUBLE_EQ(distancia_cuerpo(c, o, 21), -30);
    EXPECT_FLOAT_EQ(static_cast<float>(distancia_cuerpo(c, o, 15)), -150);
    o.modo_ascension_recta = false;
    o.modo_ascension = true;
    EXPECT_EQ(distancia_cuerpo(c, o, 21), 0);
    EXPECT_EQ(distancia_cuerpo(c, o, 15), 180);
    o.modo_ascension = false;
    dibujo().ahora_marcado = false;
    EXPECT_EQ(distancia_cuerpo(c, o, 21), 0);   // no kind at all
}

TEST_F(Distancia, DistanciaAlCenit) {
    EstadoCalculo& c = carta_;
    const OpcionesCarta& o = opciones_;
    fija_juliano(c, 2451545.0);
    c.hora_universal = 12;
    c.ramc = 1.25;
    // The birth place: 2°20' east, 48°52' north.
    const double lon = 2 + 20.0 / 60, lat = 48 + 52.0 / 60;
    // The factor turns radians into degrees, the unit of the right ascensions and declinations set
    // below.
    const double st = tiempo_sidereo(c, c.hora_universal, lon) * 57.29577951308238;
    // Set again after the call above, so that the last check on ramc concerns distancia_cuerpo
    // alone.
    c.ramc = 1.25;
    // A point whose sub-point is the birth place, and one 90 degrees south of it.
    c.ascensiones_rectas[21] = st + 2 * lon;
    c.declinaciones[0][21] = lat;
    c.ascensiones_rectas[15] = st + 2 * lon;
    // About 48.87 - 90 = -41.13 degrees, on the same meridian as the first point.
    c.declinaciones[0][15] = lat - 90;
    // An exact comparison: neither a rounding residue nor a NaN passes for a point straight
    // overhead.
    EXPECT_EQ(distancia_cuerpo(c, o, 21), 0);
    EXPECT_NEAR(distancia_cuerpo(c, o, 15), 90, 1e-9);
    EXPECT_EQ(c.ramc, 1.25);   // the chart's RAMC stays as the chart left it
    // The chart of the moment measures the same way outside the ecliptic kind.
    opciones_.modo_ecliptica = false;
    opciones_.modo_meridiana = true;
    dibujo().ahora_marcado = true;
    EXPECT_NEAR(distancia_cuerpo(c, o, 15), 90, 1e-9);
}

}  // namespace
