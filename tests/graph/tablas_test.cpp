/*
 * Feeds hand-made graph files to the table reader and the scale stepper, then checks the values
 * read and the bytes left on disk. Graf_tablas reads the header into the caller's scale, name and
 * DatosGraf, takes the means from the aspect file the header names, and returns one time record
 * for each total line. Lines are told apart by length alone. The scale functions change one header
 * field and must leave the rest of the file untouched.
 */
#include <gtest/gtest.h>

#include <cerrno>

#include <filesystem>

#include "core/ayudas.h"
#include "core/error_archivo.h"
#include "core/estado.h"
#include "graph/tablas.h"
#include "tests/common/carpeta_prueba.h"
#include "tests/common/fallo_disco.h"
#include "tests/graph/grafico_prueba.h"

namespace {

// Provides the aspect file that cabecera_prueba names by default; without it the means would stay
// as they were.
class Tablas : public ConCarpeta {
protected:
    void SetUp() override {
        ConCarpeta::SetUp();
        carpeta->escribe("Aspect_Files/x.aps", "[Predic]\r\nmediap=2000\r\nmedian=1000.5\r\n");
    }
};

// Pads with blanks to an exact length, to reach the limits of es_linea_total; a longer line would
// be cut.
std::string relleno(std::string l, size_t largo) {
    l.resize(largo, ' ');
    return l;
}

TEST(RegistroTiempo, HorasYMinutos) {
    struct Caso { const char* linea; const char* registro; };
    // The date is turned round and hundredths of an hour become minutes, rounded to the nearest:
    // .99 is 59.4 and gives 59, .58 is 34.8 and gives 35.
    const Caso casos[] = {
        {"14-03-2009 07.00, + 1, - 2", "2009,03,14,07:00"},
        {"14-03-2009 07.50, + 1, - 2", "2009,03,14,07:30"},
        {"14-03-2009 07.99, + 1, - 2", "2009,03,14,07:59"},
        {"14-03-2009 07.25 [-1.0],+0,-0 ", "2009,03,14,07:15"},
        {"14-03-2009 23.58, + 1, - 2", "2009,03,14,23:35"},
        {"01-02-", ",02,01,:00"},   // a line of 6 characters: year and time come out empty
    };
    for (const auto& c : casos) EXPECT_EQ(registro_tiempo(c.linea), c.registro) << c.linea;
}

// A total line has 6 to 89 characters, both ends included.
TEST(RegistroTiempo, LargoDeUnaLineaDeTotales) {
    EXPECT_FALSE(es_linea_total("01-02"));
    EXPECT_TRUE(es_linea_total("01-02-"));
    EXPECT_TRUE(es_linea_total(std::string(89, 'x')));
    EXPECT_FALSE(es_linea_total(std::string(90, 'x')));
}

TEST_F(Tablas, LeeRegistrosTotalesYCabecera) {
    // The longest line still read as a total; the next one, a character longer, is passed over, so
    // its 4000 must not show up in the results.
    const std::string total89 = relleno(linea_total("01-03-2026", 12, 2500, 500), 89);
    const std::string total90 = relleno(linea_total("01-03-2026", 13, 4000, 4000), 90);
    // The body mixes a normal step, a total without a detail line, both length limits, and short
    // lines of 6 and 5 characters. Of these the 6-character line still counts as a step, the
    // 5-character one does not.
    const std::string texto = cabecera_prueba(1.0 / 24, 0.25, "5000") + "\r\n" +
                              linea_detalle("01-03-2026", 10) + "\r\n" +
                              linea_total("01-03-2026", 10, 1000, 250) + "\r\n\r\n" +
                              "01-03-2026 11.00 [-1.0],+0,-0 \r\n" +
                              linea_detalle("01-03-2026", 12) + "\r\n" + total89 + "\r\n\r\n" +
                              total90 + "\r\n" + "01-03-\r\n" + "01-03\r\n" +
                              linea_total("01-03-2026", 14.5, 4.25f, 0.000001f) + "\n";   // last line ends in LF only
    carpeta->escribe("g.tgr", texto);
    ASSERT_EQ(total89.size(), 89u);

    DatosGraf g;
    // A first element of "1]" marks a single graph, whose own header sets the scale; "[1]" marks a
    // set.
    g.lista_rutas = {"1]", carpeta->archivo("g.tgr")};
    float escala = 0;
    std::string nombre;
    const auto r = Graf_tablas(g, escala, nombre, carpeta->archivo("g.tgr"));
    const std::vector<std::string> registros = {"2026,03,01,10:00", "2026,03,01,11:00", "2026,03,01,12:00",
                                                ",03,01,:00", "2026,03,01,14:30"};
    EXPECT_EQ(r, registros);
    // Totals are kept as the text between the commas, leading blank included, and run parallel to
    // the records. The short line therefore holds an empty place in both lists.
    const std::vector<std::string> pos = {" + 1000", "+0", " + 2500", "", " + 4.25"};
    const std::vector<std::string> neg = {" - 250", "-0 ", " - 500", "", " - 1E-06"};
    EXPECT_EQ(g.totales_pos, pos);
    EXPECT_EQ(g.totales_neg, neg);
    EXPECT_FLOAT_EQ(g.paso_grafico, 1.0f / 24);
    EXPECT_FLOAT_EQ(g.lapso_grafico, 0.25f);
    EXPECT_EQ(escala, 5000);
    EXPECT_EQ(nombre, "Ana Ruiz");
    EXPECT_EQ(g.media_pos, 2000);
    // mediap and median of x.aps arrive as the positive and the negative mean.
    EXPECT_EQ(g.media_neg, 1000.5f);
    EXPECT_EQ(lee_escala(carpeta->archivo("g.tgr")), 5000);
}

TEST_F(Tablas, EscalaDeUnConjunto) {
    carpeta->escribe("a.tgr", cabecera_prueba(1, 10, "2000") + "\r\n");
    // The two scales differ so that the result shows which header was used.
    carpeta->escribe("b.tgr", cabecera_prueba(1, 10, "5000") + "\r\n");
    DatosGraf g;
    g.lista_rutas = {"[1]", carpeta->archivo("a.tgr"), carpeta->archivo("b.tgr")};
    std::string nombre;
    float escala = 2000;   // the first graph's scale, as the drawing sets it
    Graf_tablas(g, escala, nombre, carpeta->archivo("a.tgr"));
    EXPECT_EQ(escala, 2000);
    EXPECT_EQ(g.escala_previa, 2000);
    Graf_tablas(g, escala, nombre, carpeta->archivo("b.tgr"));
    EXPECT_EQ(escala, 2000);   // the second graph keeps the first one's scale
    // a single graph takes its own header's scale
    g.lista_rutas = {"1]", carpeta->archivo("b.tgr")};
    Graf_tablas(g, escala, nombre, carpeta->archivo("b.tgr"));
    EXPECT_EQ(escala, 5000);
}

TEST_F(Tablas, ArchivoDeAspectosAusenteSumaCero) {
    carpeta->escribe("g.tgr", cabecera_prueba(1, 10, "", "Ana", "Ruiz", "Aspect_Files\\no.aps") + "\r\n");
    DatosGraf g;
    // A value other than 0 shows that a missing aspect file leaves a mean alone rather than
    // clearing it.
    g.media_pos = 3;
    float escala = 7;
    std::string nombre;
    Graf_tablas(g, escala, nombre, carpeta->archivo("g.tgr"));
    EXPECT_EQ(g.media_pos, 3);
    EXPECT_EQ(g.media_neg, 0);
    EXPECT_EQ(escala, 0);   // a header without scale reads 0
    // a header of fewer fields than the format has reads as empty fields
    carpeta->escribe("c.tgr", " 1, 2\r\n" + linea_total("01-03-2026", 10, 1, 2) + "\r\n");
    EXPECT_EQ(Graf_tablas(g, escala, nombre, carpeta->archivo("c.tgr")).size(), 1u);
    // The blank that joins first name and surname remains when both are empty.
    EXPECT_EQ(nombre, " ");
}

// A header whose step or span is no finite length of time above nothing is refused with a
// message naming the file and its first line; nothing of the graph is taken.
TEST_F(Tablas, CabeceraConPasoOLapsoImposibleSeRechaza) {
    struct Caso {
        const char* cabecera;
        const char* motivo;   // nullptr: read
    };
    // The step is checked before the span, so an empty step is reported as graf_paso even though
    // the field after it is no number either. In the case with a step alone, the name that follows
    // takes the place of the span and fails as graf_lapso. The longest span accepted is 3652500,
    // and one day more is refused.
    const Caso casos[] = {
        {"0.0416667,0.25,5000", nullptr},
        {"1E-30,3652500,5000", nullptr},
        {"0,0.25,5000", "graf_paso"},         {"-1,0.25,5000", "graf_paso"},
        {"nan,0.25,5000", "graf_paso"},       {"inf,0.25,5000", "graf_paso"},
        {"abc,0.25,5000", "graf_paso"},       {",0.25,5000", "graf_paso"},
        {"1E30,0.25,5000", "graf_paso"},      {"0.0416667,0,5000", "graf_lapso"},
        {"0.0416667,-3,5000", "graf_lapso"},  {"0.0416667,1E300,5000", "graf_lapso"},
        {"0.0416667,3652501,5000", "graf_lapso"}, {"0.0416667", "graf_lapso"},
        {"", "graf_paso"},
    };
    for (const Caso& c : casos) {
        carpeta->escribe("g.tgr", std::string(c.cabecera) + ",Ana,Ruiz,Aspect_Files\\x.aps\r\n" +
                                      linea_total("01-03-2026", 10, 1000, 250) + "\r\n");
        DatosGraf g;
        g.lista_rutas = {"1]", carpeta->archivo("g.tgr")};
        // These starting values are recognisable, so the checks after a refusal prove that the
        // call stored nothing before throwing.
        float escala = 123;
        std::string nombre = "antes";
        if (!c.motivo) {
            EXPECT_EQ(Graf_tablas(g, escala, nombre, carpeta->archivo("g.tgr")).size(), 1u) << c.cabecera;
            continue;
        }
        try {
            Graf_tablas(g, escala, nombre, carpeta->archivo("g.tgr"));
            // Reached only if the call returned, which for this header is itself the failure.
            ADD_FAILURE() << "read: " << c.cabecera;
        } catch (const ErrorArchivo& e) {
            EXPECT_EQ(e.motivo, c.motivo) << c.cabecera;
            EXPECT_EQ(e.archivo, carpeta->archivo("g.tgr"));
            EXPECT_EQ(e.linea, 1u);
            EXPECT_NE(std::string(e.what()).find(carpeta->archivo("g.tgr") + ", line 1"), std::string::npos) << e.what();
        }
        EXPECT_EQ(escala, 123) << c.cabecera;
        EXPECT_EQ(nombre, "antes");
        EXPECT_TRUE(g.totales_pos.empty());
        EXPECT_EQ(g.media_pos, 0);
    }
}

TEST(EscalaSiguiente, PasosDeLaLista) {
    struct Caso { const char* actual; int direccion; const char* nueva; };
    // Direction 1 goes up the list and the others tried, 0 and 2, go down. The ends hold: 40000
    // stays going up and 500 going down. Blanks around a listed value are ignored, but a value
    // outside the list comes back as it was.
    const Caso casos[] = {
        {"500", 1, "1000"},   {"1000", 1, "2000"},  {"3000", 1, "5000"},   {"5000", 1, "7000"},
        {"7000", 1, "10000"}, {"20000", 1, "40000"}, {"40000", 1, "40000"}, {"1000", 2, "500"},
        {"7000", 2, "5000"},  {"10000", 0, "7000"},  {"500", 2, "500"},     {" 5000 ", 1, "7000"},
        {"4000", 1, "4000"},  {"", 1, ""},
    };
    for (const auto& c : casos) EXPECT_EQ(escala_siguiente(c.actual, c.direccion), c.nueva) << c.actual;
}

TEST_F(Tablas, PasoDeEscalaSoloCambiaLaEscala) {
    // The last piece has no line end, so a rewrite that worked line by line and added one would be
    // noticed.
    const std::string cuerpo = "\r\n" + linea_detalle("01-03-2026", 10) + "\r\n" +
                               linea_total("01-03-2026", 10, 1000, 250) + "\r\n\r\nresto sin fin de linea";
    // The uneven blanks and long decimals must survive, which rules out reading the numbers and
    // printing them again.
    const std::string antes = " .04166667, 1.04166666666667,5000,Ana,Ruiz,Aspect_Files\\x.aps, Madrid,Spain, ,";
    carpeta->escribe("g.tgr", antes + cuerpo);
    auto nueva = reescribe_escala(carpeta->archivo("g.tgr"), 1);
    ASSERT_TRUE(nueva);
    EXPECT_EQ(*nueva, "7000");
    EXPECT_EQ(carpeta->lee("g.tgr"),
              " .04166667, 1.04166666666667,7000,Ana,Ruiz,Aspect_Files\\x.aps, Madrid,Spain, ," + cuerpo);
    // Going down from 7000 returns to 5000, so the file must equal the first one exactly although
    // the field's text was replaced twice.
    nueva = reescribe_escala(carpeta->archivo("g.tgr"), 2);
    EXPECT_EQ(*nueva, "5000");
    EXPECT_EQ(carpeta->lee("g.tgr"), antes + cuerpo);
    // a value that is not in the list stays, and the file stays byte for byte
    carpeta->escribe("h.tgr", " 1, 10, 4000 ,A,B,x.aps\nlinea\n");
    // The unlisted value is returned with its own blanks, and success is still reported.
    EXPECT_EQ(*reescribe_escala(carpeta->archivo("h.tgr"), 1), " 4000 ");
    EXPECT_EQ(carpeta->lee("h.tgr"), " 1, 10, 4000 ,A,B,x.aps\nlinea\n");
}

TEST_F(Tablas, PasoDeEscalaQueNoPuedeEscribirDejaElArchivoEntero) {
    const std::string texto = cabecera_prueba(1, 10, "5000") + "\r\n" + linea_total("01-03-2026", 10, 1, 2) + "\r\n";
    carpeta->escribe("g.tgr", texto);
    {
        // Makes writing g.tgr fail as on a full disk. The inner block ends this before the file is
        // read back.
        const FalloDisco lleno("g.tgr", PasoArchivo::escribe, ENOSPC);
        // Failure is an empty result, not an exception, and the old content must still be whole
        // afterwards.
        EXPECT_FALSE(reescribe_escala(carpeta->archivo("g.tgr"), 1));
    }
    EXPECT_EQ(carpeta->lee("g.tgr"), texto);
    EXPECT_FALSE(reescribe_escala(carpeta->archivo("no_existe.tgr"), 1));
}

}  // namespace
