/*
 * Checks the text a wave run shows and writes: the hour and zone columns, the progress caption and
 * the graph file. The writer tests place a run's detail lines in the temporal text of the shared
 * wave state, have escribe_grafico turn them into data.tgr, and read that file back line by line.
 * Settings reach the code under test through lee_ajustes_onda, so preferences and shared state are
 * set before it is called. That state is global, and the Escritor fixture therefore starts each of
 * its tests from a fresh EstadoOnda.
 */
#include <gtest/gtest.h>

#include "core/ayudas.h"
#include "core/estado.h"
#include "core/textos.h"
#include "tests/common/carpeta_prueba.h"
#include "wave/estado.h"
#include "wave/grafico.h"
#include "wave/progreso.h"
#include "wave/ui/ajustes_onda.h"

namespace {

// The text has six characters: a blank, two digits, the separator and two digits, with hundredths
// rounded, so 12.004 gives 12.00 and 12.016 gives 12.02. The hour is passed by reference and may
// be changed: 24.0 is written as 00.00 and becomes 0, while 23.999999 is written as 24.00 and
// moves just past 24. The queda column holds the value expected afterwards.
TEST(HoraTexto, ColumnasFijas) {
    struct Caso { double hora; const char* texto; double queda; };
    const Caso casos[] = {
        {14.5, " 14.50", 14.5},   {9.25, " 09.25", 9.25},  {8.996, " 09.00", 8.996},
        {24.0, " 00.00", 0.0},    {23.999999, " 24.00", 24.0000001}, {0.0, " 00.00", 0.0000001},
        {12.004, " 12.00", 12.004}, {12.016, " 12.02", 12.016},
    };
    for (const auto& c : casos) {
        // A copy, because hora_texto changes its argument and the case is const.
        double h = c.hora;
        std::string t = hora_texto(h, ".");
        EXPECT_EQ(t, c.texto) << c.hora;
        EXPECT_EQ(t.size(), 6u);
        EXPECT_NEAR(h, c.queda, 1e-6) << c.hora;
    }
}

TEST(HoraTexto, Zona) {
    EXPECT_EQ(texto_zona(1.0f), "[ 1.0]");
    EXPECT_EQ(texto_zona(-5.5f), "[-6.50]");
    EXPECT_EQ(texto_zona(5.05f), "[ 5.5]");
    EXPECT_EQ(texto_zona(0.0f), "[ 0.0]");
    EXPECT_EQ(texto_zona(-3.5f), "[-4.50]");
}

// The clock shows the time left, elapsed * (total - done) / done. With 1 of 2 done after 125.5 s
// another 125.5 s remain, shown as 0:02:05 with the fraction cut. Across midnight a day is added:
// 86400 - 86000 + 10 = 410 s, or 0:06:50. With nothing done there is no rate to divide by and the
// clock shows zero. A restan of 0 leaves out its bracket.
TEST(Progreso, Titulo) {
    nucleo().archivo_asp_natal = "/x/natal.nas";
    struct Caso { float hecho, total, inicio, ahora; int16_t restan; const char* reloj; };
    const Caso casos[] = {
        {1, 2, 0, 125.5f, 3, "[ 0:02:05]  [3]  "},
        {2, 2, 0, 125.5f, 0, "[ 0:00:00]   "},
        {1, 2, 86000, 10, 0, "[ 0:06:50]   "},     // the run passed midnight 400 s after it began
        {1, 2, 0, 3723.5f, 0, "[ 1:02:03]   "},
        {1, 2, 0, 7265, 0, "[ 2:01:04]   "},
        {0, 2, 0, 5, 0, "[ 0:00:00]   "},
    };
    for (const auto& c : casos) {
        std::string t = texto_progreso(lee_ajustes_onda(onda(), OpcionesCarta{}, 1), c.hecho, c.total, c.inicio, c.restan,
                                       c.ahora);
        EXPECT_EQ(t.substr(0, 9), "Velkaris ");
        EXPECT_NE(t.find(c.reloj), std::string::npos) << t;
        // The last 14 characters are the number and the natal file's name without its folder.
        EXPECT_EQ(t.substr(t.size() - 14), " 1 - natal.nas") << t;
    }
}

// A run that is a part of a batch shows the progress of the batch: the parts before it and
// its own share, out of all parts, since the batch began.
TEST(Progreso, LaParteDeUnLote) {
    // The tramo holds the parts done before this run, the parts in all and the batch's start. The
    // run adds its own share, so 3 of 12 steps in the fifth part give 4 + 3 / 12 = 4.25 of 10,
    // counted from 100 and not from the run's own start of 500. An empty tramo passes the run's
    // figures through, and a total of 0 must not be divided by.
    struct Caso {
        EstadoOnda::TramoLote tramo;
        float hecho, total, inicio;
        Avance esperado;
    };
    const Caso casos[] = {
        {{}, 3, 12, 500, {3, 12, 500}},                   // a run of its own
        {{4, 10, 100}, 3, 12, 500, {4.25f, 10, 100}},      // the fifth part, a quarter done
        {{0, 6, 100}, 0, 12, 500, {0, 6, 100}},           // its first step
        {{9, 10, 100}, 12, 12, 500, {10, 10, 100}},       // the last part at its end
        {{2, 10, 100}, 5, 0, 500, {2, 10, 100}},          // a run of no span adds nothing
    };
    for (const Caso& c : casos) {
        const Avance v = avance_lote(c.tramo, c.hecho, c.total, c.inicio);
        EXPECT_FLOAT_EQ(v.hecho, c.esperado.hecho) << c.tramo.hechos;
        EXPECT_FLOAT_EQ(v.total, c.esperado.total) << c.tramo.hechos;
        EXPECT_FLOAT_EQ(v.inicio, c.esperado.inicio) << c.tramo.hechos;
    }
    // the caption of the fifth part of ten, a quarter done, 170 seconds into the batch:
    // 170 * (10 - 4.25) / 4.25 = 230 seconds left
    const Avance v = avance_lote({4, 10, 100}, 3, 12, 500);
    // The present time is 270, which is 170 s after the batch's start at 100; the 230 s left read
    // as 0:03:50.
    const std::string t = texto_progreso(lee_ajustes_onda(onda(), OpcionesCarta{}, 1), v.hecho, v.total, v.inicio, 0, 270);
    EXPECT_NE(t.find("[ 0:03:50]"), std::string::npos) << t;
}

// Sets up everything the graph writer reads: the aspect file, preferences, natal record, output
// path and period. Tests then change only what they are about.
class Escritor : public ConCarpeta {
protected:
    void SetUp() override {
        ConCarpeta::SetUp();
        onda() = EstadoOnda{};
        // These values can be followed into the output: graduar is the header's third field,
        // mediap the base of the positive percentage and median that of the negative one.
        carpeta->escribe("Aspect_Files/x.aps", "[Predic]\r\ngraduar=5000\r\nmediap=20\r\nmedian=10\r\n");
        escribe_prefer("Aspectos", "file", "Aspect_Files\\x.aps");
        escribe_prefer("Predic", "random", "1");
        escribe_prefer("Predic", "reside", "Madrid,Spain");
        escribe_prefer("Casas", "sistema", "6");
        // Totals are written without the factor by default; TotalesConFactor switches it on.
        escribe_prefer("Puntos", "factor", "0");
        asigna(nucleo().reg_natal.Nombre, "Ana");
        asigna(nucleo().reg_natal.Apellido, "Ruiz");
        nucleo().ruta_grafico = carpeta->archivo("data.tgr");
        // 25 / 24 of a day, that is one day and one hour; it becomes the header's second field.
        onda().periodo_dias = 1.0416666666666667;
    }
    // Builds one detail line in which only the date key, the two amounts and the scoring letter
    // vary. The amounts are passed without a sign, as the signs are added here.
    static std::string detalle(const char* clave, const char* pos, const char* neg, const char* letra = "a") {
        return std::string(clave) + ",Moon,3.1415,3,1,2,1,3,1,1,Conj,0,8,2,1,0," + letra + ",Sun,10.00,13.14,+" + pos +
               ",-" + neg + ",1.00";
    }
};

TEST_F(Escritor, TotalesSinFactor) {
    // An empty line closes the details of one hour. The first block adds up to 3.25 + 1.00 = 4.25
    // and 0.00 + 2.00 = 2; against mediap 20 and median 10 that is 21.25% and 20.00%. The second
    // block is an hour without matches, the third has a single detail.
    onda().temporal = detalle("01-01-2026 14.50[-1.0]", "3.25", "0.00") + "\r\n" +
                      detalle("01-01-2026 14.50[-1.0]", "1.00", "2.00") + "\r\n\r\n" +
                      "01-01-2026 24.00 [-1.0],+0,-0 \r\n\r\n" +
                      detalle("02-01-2026 01.00[-1.0]", "0.00", "0.00") + "\r\n\r\n";
    ASSERT_TRUE(escribe_grafico(onda(), lee_ajustes_onda(onda(), OpcionesCarta{}, 1), 1.0 / 24));
    std::string t = carpeta->lee("data.tgr");
    // Splitting at the line feed alone leaves the carriage return on each line, which is why the
    // expected texts end in \r and an empty line has size 1.
    auto lineas = parte(t, '\n');
    ASSERT_GE(lineas.size(), 8u);
    EXPECT_EQ(lineas[0], " .04166667, 1.04166666666667,5000,Ana,Ruiz,Aspect_Files\\x.aps, Madrid,Spain, Placidus,\r");
    EXPECT_EQ(lineas[3], "01-01-2026 14.50, + 4.25, - 2, +21.25%, -20.00%\r");
    EXPECT_EQ(lineas[4], "\r");
    EXPECT_EQ(lineas[5], "01-01-2026 00.00 [-1.0],+0,-0 \r");   // hour 24 written 00, no total line
    EXPECT_EQ(lineas[7], "02-01-2026 01.00, + 0, - 1E-06, +0.00%, -0.00%\r");   // single detail line
    EXPECT_EQ(lineas[8], "\r");
    // The limit of 90 characters is for totals and hours without matches. The header is skipped by
    // starting at 1, and detail lines are recognized by their aspect name.
    for (size_t i = 1; i < lineas.size(); ++i)
        if (lineas[i].size() > 1 && lineas[i].find("Conj") == std::string::npos) {
            EXPECT_LE(lineas[i].size(), 90u) << lineas[i];
        }
}

TEST_F(Escritor, SinCoincidenciasNiLineasVacias) {
    onda().temporal = "01-01-2026 14.50 [-1.0],+0,-0 \r\n\r\n01-01-2026 15.50 [-1.0],+0,-0 \r\n\r\n";
    onda().opcion_tra_nat = false;
    asigna(nucleo().reg_natal.Lugar, "Madrid,Spain");
    ASSERT_TRUE(escribe_grafico(onda(), lee_ajustes_onda(onda(), OpcionesCarta{}, 1), 1.0 / 24));
    std::string t = carpeta->lee("data.tgr");
    // Everything after the header. With no details in the whole run, the empty lines between the
    // hours are dropped.
    EXPECT_EQ(t.substr(t.find('\n') + 1), "01-01-2026 14.50 [-1.0],+0,-0 \r\n01-01-2026 15.50 [-1.0],+0,-0 \r\n");
    auto cab = parte(t.substr(0, t.find('\r')));
    EXPECT_EQ(cab.size(), 9u);
    // The header is separated by commas, so the comma inside the place becomes a slash and the
    // place stays one field.
    EXPECT_EQ(cab[4], "Madrid/Spain");
}

TEST_F(Escritor, TotalesConFactor) {
    // Replaces the 0 from SetUp, and must come before lee_ajustes_onda is called below.
    escribe_prefer("Puntos", "factor", "1");
    escribe_prefer("Puntos", "factipo", "0");
    // The line with letter x counts in P, 3 + 1 + 1 = 5, but not in SP, which takes only the two
    // lines with letter a: 3 + 1 = 4.
    onda().temporal = detalle("01-01-2026 14.50[-1.0]", "3.00", "0.00") + "\r\n" +
                      detalle("01-01-2026 14.50[-1.0]", "1.00", "2.00") + "\r\n" +
                      detalle("01-01-2026 14.50[-1.0]", "1.00", "0.00", "x") + "\r\n\r\n";
    ASSERT_TRUE(escribe_grafico(onda(), lee_ajustes_onda(onda(), OpcionesCarta{}, 1), 1.0 / 24));
    auto lineas = parte(carpeta->lee("data.tgr"), '\n');
    // P = 5, N = 2; lines a, a: SP = 4, WP = 2 * (field 6 = 1) * (c = 1) * (w = 2) = 4; kN = 1
    EXPECT_EQ(lineas[4], "01-01-2026 14.50[-1.0], + 21, - 2\r");
    // With the factor on, the total has only the key and the two sums, without percentages.
    EXPECT_EQ(parte(lineas[4]).size(), 3u);
}

TEST_F(Escritor, TemaEnLaCabecera) {
    // The digits in the aspect file's name, tm_07_week, lead to the key tm07, whose text ends the
    // header. The & in the house system's entry does not appear there.
    carpeta->escribe("velkac_en.ini", "[Temas]\r\ntm07=Love\r\n[Casas]\r\nPlacidus=&Placidus\r\n");
    carpeta->escribe("Aspect_Files/tm_07_week.aps", "[Predic]\r\ngraduar=2000\r\n");
    // The header now takes 2000 from this file instead of the 5000 in x.aps.
    escribe_prefer("Aspectos", "file", "Aspect_Files\\tm_07_week.aps");
    EXPECT_EQ(cabecera_grafico(onda(), lee_ajustes_onda(onda(), OpcionesCarta{}, 1), 1.0f), " 1, 1.04166666666667,2000,Ana,Ruiz,Aspect_Files\\tm_07_week.aps, Madrid,Spain, Placidus,Love");
}

TEST_F(Escritor, CabeceraNombraElSistemaConElQueSeCalcula) {
    // the house stage rounds a fraction to the nearest code and computes no houses for a
    // setting that is no number: the header names what the run used
    struct Caso { const char* sistema; const char* nombre; };
    const Caso casos[] = {{"6", " Placidus"}, {" 7.5 ", " Regiomontanus"}, {"6x", " "}};
    for (const auto& c : casos) {
        escribe_prefer("Casas", "sistema", c.sistema);
        auto cab = parte(cabecera_grafico(onda(), lee_ajustes_onda(onda(), OpcionesCarta{}, 1), 1.0f));
        // The count must hold before field 8 is read. The name stands there because the comma in
        // Madrid,Spain makes the residence two fields, 6 and 7; a setting that is no number leaves
        // the name blank but keeps its field.
        ASSERT_EQ(cab.size(), 10u) << c.sistema;
        EXPECT_EQ(cab[8], c.nombre) << c.sistema;
    }
}

}  // namespace
