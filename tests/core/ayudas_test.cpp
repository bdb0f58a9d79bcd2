/*
 * Checks the text, number, date, file and calendar helpers against fixed expected results. Several
 * tests loop over a table of cases and print the input of a failing row, so one bad row does not
 * hide the others. The file tests work in the folder held by the ConCarpeta fixture, and later
 * steps rely on what earlier ones left on disk. The calendar tests convert dates to day counts and
 * back, so both directions must agree on where the Julian calendar ends.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "core/ayudas.h"
#include "platform/rutas.h"
#include "tests/common/carpeta_prueba.h"

namespace {

TEST(Textos, Limpiezas) {
    EXPECT_EQ(quita_ampersand("&Archivo"), "Archivo");
    // Both ampersands go: a doubled one is not an escape for a literal one.
    EXPECT_EQ(quita_ampersand("a&&b"), "ab");
    EXPECT_EQ(quita_blancos(" a b "), "ab");
    EXPECT_EQ(quita_acentos("  M\xE1laga "), "Malaga");
    // The literal is split because A is a hex digit: written together, the escape would run on
    // into "AND".
    EXPECT_EQ(quita_acentos("\xD1" "AND\xDA"), "NANDU");
    // The accent on \xF1 is dropped, but the cedilla letter \xE7 passes through unchanged.
    EXPECT_EQ(quita_acentos("\xE0\xE4\xE2\xC8\xCB\xEF\xD4\xF9\xF1\xE7"), "aaaEEiOun\xE7");
    // A blank starts a new word but a hyphen does not, hence "Juan-de-la".
    EXPECT_EQ(mayusculas_iniciales("SAN JUAN-DE-LA"), "San Juan-de-la");
    EXPECT_EQ(mayusculas_iniciales("  a"), "  A");
    EXPECT_EQ(mayusculas_iniciales("\xE1VILA"), "\xC1vila");
}

TEST(Textos, NombresDeArchivo) {
    EXPECT_EQ(nombre_archivo("natal.nat"), "natal.nat");
    EXPECT_EQ(nombre_archivo("C:\\x\\"), "");
    EXPECT_EQ(nombre_archivo("a\\b\\c.aps"), "c.aps");
    EXPECT_EQ(nombre_archivo("/a/b/c.aps"), "c.aps");
}

TEST(Fechas, JulianoAFecha) {
    struct Caso { double jd; const char* fecha; };
    // Julian days begin at noon, so midnight falls on .5: 2460676.4999 is just short of 1 January
    // 2025 and still gives 31-12-2024.
    const Caso casos[] = {
        {2451545.0, "01-01-2000"}, {2415020.5, "01-01-1900"}, {2446859.5, "05-03-1987"},
        {2299160.5, "15-10-1582"}, {2460676.4999, "31-12-2024"}
    };
    for (const auto& c : casos) EXPECT_EQ(juliano_a_fecha(c.jd), c.fecha) << c.jd;
}

TEST(Formatos, GradosTexto) {
    struct Caso { double x; const char* texto; };
    // Rounding to whole minutes carries into the degrees and wraps at the full circle: 359.999 is
    // 21599.94 minutes, which rounds to 21600, or 360 degrees, shown as 0. The sign survives when
    // the degrees are zero, as in -0.5.
    const Caso casos[] = {
        {12.0875, "12\xB0" "05'"}, {-0.5, "-0\xB0" "30'"},  {359.999, "0\xB0" "00'"},
        {29.9999, "30\xB0" "00'"}, {-5.9999, "-6\xB0" "00'"}, {0.0, "0\xB0" "00'"},
        {123.45, "123\xB0" "27'"}, {-12.25, "-12\xB0" "15'"},
    };
    for (const auto& c : casos) EXPECT_EQ(grados_texto(c.x), c.texto) << c.x;
}

TEST(Formatos, NumeroTextoSinAgruparMiles) {
    struct Caso { double x; int d; const char* texto; };
    // Exact halves round away from zero: 2.5 gives 3 and -0.25 gives -0.3, where printf's usual
    // half-to-even would give 2 and -0.2.
    const Caso casos[] = {
        {0.5, 2, "0.50"}, {-3.14159, 3, "-3.142"}, {1234.5, 2, "1234.50"},
        {2.5, 0, "3"},    {-0.25, 1, "-0.3"},      {1234567.891, 1, "1234567.9"},
    };
    for (const auto& c : casos) EXPECT_EQ(numero_texto(c.x, c.d), c.texto) << c.x;
    // The comma is not a decimal mark; reading stops there and leaves 3.
    EXPECT_EQ(dos_decimales("3,5"), "3.00");
    EXPECT_EQ(dos_decimales("2.345"), "2.35");
    // A negative value that rounds to zero loses its minus sign.
    EXPECT_EQ(dos_decimales(" -0.001"), "0.00");
}

class Archivos : public ConCarpeta {};

TEST_F(Archivos, LeerYGrabarArchivosEnteros) {
    // A missing file reads as empty text, so this result alone cannot tell it from an empty file.
    EXPECT_EQ(lee_archivo(carpeta->archivo("no_existe.txt")), "");
    EXPECT_TRUE(graba_archivo(carpeta->archivo("nuevo.txt"), "a\r\nb\xE9"));   // missing: created
    EXPECT_EQ(lee_archivo(carpeta->archivo("nuevo.txt")), "a\r\nb\xE9");
    ::chmod(carpeta->archivo("nuevo.txt").c_str(), 0444);                       // read-only: kept
    EXPECT_FALSE(graba_archivo(carpeta->archivo("nuevo.txt"), "c"));
    EXPECT_EQ(carpeta->lee("nuevo.txt"), "a\r\nb\xE9");
    ::chmod(carpeta->archivo("nuevo.txt").c_str(), 0644);
    EXPECT_TRUE(graba_archivo(carpeta->archivo("nuevo.txt"), "c"));
    EXPECT_EQ(carpeta->lee("nuevo.txt"), "c");
    // Missing parent folders are not created; the write fails.
    EXPECT_FALSE(graba_archivo(carpeta->archivo("no/hay/carpeta.txt"), "c"));
    // A backslash separator and a name in other letter case still find nuevo.txt.
    EXPECT_TRUE(existe_archivo(carpeta->ruta() + "\\NUEVO.txt"));
    EXPECT_FALSE(existe_archivo(carpeta->ruta()));
}

TEST_F(Archivos, RutaRelativa) {
    EXPECT_EQ(ruta_relativa(""), "");
    EXPECT_EQ(ruta_relativa(carpeta->ruta() + "\\natal.nat"), "natal.nat");
    EXPECT_EQ(ruta_relativa(carpeta->ruta() + "/Aspect_Files/x.aps"), "Aspect_Files/x.aps");
    // A path outside the folder comes back whole.
    EXPECT_EQ(ruta_relativa("/otra/carpeta/x.nat"), "/otra/carpeta/x.nat");
}

TEST(Partes, PorComas) {
    EXPECT_EQ(parte("a,b,,c").size(), 4u);
    // Empty text is one empty field, not zero fields.
    EXPECT_EQ(parte("").size(), 1u);
    EXPECT_EQ(parte("x")[0], "x");
}

// The first fields as views: as many as fit, each the field parte gives.
TEST(Partes, EnVistasHastaLasQueCaben) {
    struct Caso { const char* texto; size_t caben, guardados; };
    const Caso casos[] = {
        {"a,b,,c", 8, 4}, {"a,b,,c", 4, 4}, {"a,b,,c", 2, 2}, {"", 3, 1}, {",", 3, 2}, {"x", 0, 0},
    };
    for (const auto& c : casos) {
        // The vector's size is the capacity parte_en sees; fields beyond it are dropped, so
        // "a,b,,c" with room for 2 stores 2.
        std::vector<std::string_view> v(c.caben);
        const size_t n = parte_en(c.texto, v);
        // Must stop the test on a mismatch, since a larger count would make the loop below index
        // out of range.
        ASSERT_EQ(n, c.guardados) << c.texto << " " << c.caben;
        const std::vector<std::string> todos = parte(c.texto);
        for (size_t k = 0; k < n; ++k) EXPECT_EQ(v[k], todos[k]) << c.texto << " " << k;
    }
}

}  // namespace

#include "core/calendario.h"

namespace {

TEST(Calendario, CuentaDeDias) {
    struct Caso { double y, m, d, h, dias; };
    const Caso casos[] = {
        {1899, 12, 31, 12, 0.0},
        {2000, 1, 1, 12, 36525.0},
        {1582, 10, 4, 0, 2299159.5 - 2415020},    // Julian calendar, the day before the reform
        {1582, 10, 15, 0, 2299170.5 - 2415020},   // still read as a Julian-calendar date
        {1582, 10, 26, 12, -115848.0},            // first instant read as Gregorian
        {1582, 10, 27, 0, -115847.5},
        {1, 1, 1, 0, 1721423.5 - 2415020},        // Julian calendar
    };
    for (const auto& c : casos) EXPECT_DOUBLE_EQ(dias_desde_1900(c.y, c.m, c.d, c.h, 0, 0), c.dias) << c.y << "-" << c.m << "-" << c.d;
    // Out-of-range parts carry over: 32 January is 1 February, and hour -3 is 21:00 the day
    // before.
    EXPECT_DOUBLE_EQ(dias_desde_1900(2000, 1, 32, 0, 0, 0), dias_desde_1900(2000, 2, 1, 0, 0, 0));
    EXPECT_DOUBLE_EQ(dias_desde_1900(2000, 1, 1, -3, 0, 0), dias_desde_1900(1999, 12, 31, 21, 0, 0));
    // Years -1 and 0 name the same year.
    EXPECT_DOUBLE_EQ(dias_desde_1900(-1, 3, 1, 0, 0, 0), dias_desde_1900(0, 3, 1, 0, 0, 0));
    // 30 minutes 36 seconds are 30.6 minutes, turned into a fraction of a day.
    EXPECT_DOUBLE_EQ(dias_desde_1900(2000, 1, 1, 12, 30, 36), 36525.0 + (30.6 / 60) / 24);
}

TEST(Calendario, LaFechaDeUnDiaSeLeeDeVueltaComoEseDia) {
    struct Caso {
        double jd;
        long long y;
        int m, d;
    };
    // The calendar switch is at 2299172.0, so 2299160.5 is 5 October here, while juliano_a_fecha
    // gives 15-10-1582 for the same day.
    const Caso casos[] = {
        {2451545.0, 2000, 1, 1},
        {2299159.5, 1582, 10, 4},     // Julian calendar
        {2299160.5, 1582, 10, 5},     // still Julian where the program reads it so
        {2299171.9, 1582, 10, 16},
        {2299172.0, 1582, 10, 26},    // Gregorian from the switch
        {2268992.5, 1500, 3, 1},
        {1721423.5, 1, 1, 1},
        {1721057.5, -1, 1, 1},        // the astronomical year 0 is typed -1
    };
    for (const Caso& c : casos) {
        const FechaDia f = fecha_de_juliano(c.jd);
        EXPECT_EQ(f.anio, c.y) << c.jd;
        EXPECT_EQ(f.mes, c.m) << c.jd;
        EXPECT_EQ(f.dia, c.d) << c.jd;
    }
    // every day from 1400 to 1700, typed back at its noon, is itself
    for (double jd = 2232407.0; jd < 2342338.0; jd += 1) {
        const FechaDia f = fecha_de_juliano(jd);
        // Whole Julian days fall at noon, hence hour 12. The range crosses the switch, so both
        // calendars are inverted.
        EXPECT_DOUBLE_EQ(dias_desde_1900(static_cast<double>(f.anio), f.mes, f.dia, 12, 0, 0) + 2415020, jd) << jd;
    }
}

}  // namespace

TEST(Formatx, AlmohadillaEsSaltoDeLinea) {
    EXPECT_EQ(formatx("Sun#The self"), "Sun\r\nThe self");
    // Adjacent marks each give a break, leaving a blank line; doubling does not escape the mark.
    EXPECT_EQ(formatx("#a##b#"), "\r\na\r\n\r\nb\r\n");
    EXPECT_EQ(formatx("no mark"), "no mark");
    EXPECT_EQ(formatx(""), "");
}
