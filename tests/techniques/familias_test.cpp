/*
 * Checks how aspect families are read from an ini file, how their bands are scaled by a percentage
 * and marked when they overlap, and how the report and the scaled copy are written. The plain
 * TESTs call the pure functions with entries or strings built in memory. The TEST_F cases write an
 * ini into the fixture's folder, run lee_familias or escribe_informe_familias on its path, then
 * compare the returned entries, the thrown ErrorArchivo or the bytes on disk. A fixed moment is
 * passed in, so report names are known beforehand.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <set>
#include <string>
#include <vector>

#include "core/ayudas.h"
#include "core/error_archivo.h"
#include "core/numeros.h"
#include "core/textos.h"
#include "platform/perfil.h"
#include "techniques/familias.h"
#include "tests/common/carpeta_prueba.h"
#include "tests/common/fallo_disco.h"


namespace {

// Builds an entry without going through an ini. The angle is held twice, as a number for the band
// arithmetic and as text for printing, so both come from centro here. The key and line number are
// not set, which is why tests that check those read a real ini instead.
EntradaFamilia entrada(int familia, double centro, double ancho, const char* etiqueta = "X") {
    EntradaFamilia e;
    e.familia = familia;
    e.etiqueta = etiqueta;
    e.centro = centro;
    e.ancho = ancho;
    e.angulo = Str_sin_blanco(centro);
    return e;
}

TEST(PorcentajeFamilias, Respuestas) {
    struct Caso { const char* respuesta; int16_t p; };
    // The answer is rounded, its sign dropped, and the result held to 1..200; zero, blank or
    // non-numeric text gives 100. A half rounds to the even neighbour, so 2.5 gives 2 and 3.5
    // gives 4. Rounding comes before the zero check: 0.4 becomes 0 and therefore 100.
    const Caso casos[] = {
        {"150", 150}, {"-50", 50}, {"0", 100}, {"", 100}, {"abc", 100}, {"250", 200}, {"-300", 200},
        {"2.5", 2},   {"3.5", 4},  {"0.4", 100}, {" 80 %", 80}, {"200", 200}, {"1", 1},
        // beyond the 16-bit range: above 200 whatever the sign, never an overflow
        {"99999999", 200}, {"-40000", 200}, {"32767.5", 200}, {"1e300", 200},
    };
    for (const auto& c : casos) EXPECT_EQ(porcentaje_familias(c.respuesta), c.p) << c.respuesta;
}

// Bands and their overlap marks at a percentage: the plain cases, and the bands across 0
// degrees and inside another that a comparison of the ends alone misses.
TEST(MarcaSolape, BandasYSolapes) {
    // marcas is indexed in step with entradas, so a new case needs exactly one mark per entry; a
    // shorter list would be read past its end.
    struct Caso {
        const char* que;
        std::vector<EntradaFamilia> entradas;
        int16_t p;
        std::vector<std::string> marcas;
    };
    // A band reaches its scaled width to both sides of the centre. At 100 %, 120 and 128 with
    // width 5 give 115-125 and 123-133, which overlap; at 50 % they shrink to 117.5-122.5 and
    // 125.5-130.5, which do not. Ends that merely meet, as at 125, count as overlapping. Within
    // one family only the 0 and 360 pair is exempt from marking itself. Width 90 at 200 % reaches
    // 180 each way, so both ends fall on 0 though the band is the full circle.
    const Caso casos[] = {
        {"each end inside the other band", {entrada(1, 120, 5), entrada(2, 128, 5)}, 100, {"<<", "<<"}},
        {"narrowed apart", {entrada(1, 120, 5), entrada(2, 128, 5)}, 50, {"", ""}},
        {"widened together", {entrada(1, 120, 2), entrada(2, 126, 2)}, 200, {"<<", "<<"}},
        {"touching ends", {entrada(1, 120, 5), entrada(2, 130, 5)}, 100, {"<<", "<<"}},
        {"far apart", {entrada(1, 60, 4), entrada(2, 90, 6)}, 100, {"", ""}},
        {"a band inside another marks both", {entrada(1, 120, 10), entrada(2, 120, 2)}, 100, {"<<", "<<"}},
        {"band across 0 and one beside it", {entrada(1, 0, 5), entrada(2, 6, 3)}, 100, {"<<", "<<"}},
        {"band across 0 holding a small one", {entrada(1, 0, 8), entrada(2, 358, 1)}, 100, {"<<", "<<"}},
        {"the conjunction at 0 and 360 is one band",
         {entrada(1, 0, 8), entrada(1, 360, 8), entrada(2, 30, 2)}, 100, {"", "", ""}},
        {"a band inside another of its own family at the same angle",
         {entrada(1, 60, 10), entrada(1, 60, 2)}, 100, {"<<", "<<"}},
        {"two bands of one family at 0", {entrada(1, 0, 8), entrada(1, 0, 2)}, 100, {"<<", "<<"}},
        {"but another family's band across 0 overlaps it",
         {entrada(1, 0, 8), entrada(1, 360, 8), entrada(2, 355, 1)}, 100, {"<<", "<<", "<<"}},
        {"a band of the whole circle holds every other", {entrada(1, 180, 90), entrada(2, 0, 1)}, 200, {"<<", "<<"}},
    };
    // The mark is asked for entry by entry because an overlap has to show on both partners,
    // whichever comes first in the list.
    for (const auto& c : casos)
        for (size_t i = 0; i < c.entradas.size(); ++i)
            EXPECT_EQ(marca_solape(c.entradas, i, c.p), c.marcas[i]) << c.que << ", entry " << i;
}

TEST(MarcaSolape, ExtremosReducidos) {
    struct Caso { double centro, ancho; int16_t p; float x, lo, hi; };
    // x is the scaled width, and lo and hi are brought back into the circle, so lo may be greater
    // than hi. For 10 with width 7 at 150 %, x is 10.5, lo is 10 - 10.5 = -0.5, stored as 359.5,
    // and hi is 20.5. Code that compares the ends must allow for this.
    const Caso casos[] = {
        {120, 5, 100, 5, 115, 125}, {0, 5, 100, 5, 355, 5}, {360, 8, 80, 6.4f, 353.6f, 6.4f},
        {350, 20, 100, 20, 330, 10}, {10, 7, 150, 10.5f, 359.5f, 20.5f},
    };
    for (const auto& c : casos) {
        const Banda b = banda(entrada(1, c.centro, c.ancho), c.p);
        EXPECT_FLOAT_EQ(b.x, c.x) << c.centro;
        EXPECT_FLOAT_EQ(b.lo, c.lo) << c.centro;
        EXPECT_FLOAT_EQ(b.hi, c.hi) << c.centro;
    }
}

TEST(OrdenaPorCampo, PorElTercerCampoConservandoElOrden) {
    // The third field is compared as a number, not as text: as text, "120" would sort before "30".
    // The blank before 45 does not matter, and 120 and 120.0 are equal keys, so b stays ahead of
    // c.
    const std::string texto =
        "b,1-2,120,5\r\n"
        "a,1-2,30,5\r\n"
        "c,1-2,120.0,5\r\n"
        "d,1-2, 45,5\r\n"
        "e,1-2,x,5\r\n"
        "\r\n\r\n";
    EXPECT_EQ(ordena_por_campo(texto),
              "e,1-2,x,5\r\na,1-2,30,5\r\nd,1-2, 45,5\r\nb,1-2,120,5\r\nc,1-2,120.0,5\r\n\r\n")
        << "no number reads 0, equal keys keep their order, the empty lines at the end are left out";
    // Bare line feeds and a last line without a break are accepted, but the result has CR LF after
    // every line and one empty line at the end.
    EXPECT_EQ(ordena_por_campo("z,0,2\nw,0,1"), "w,0,1\r\nz,0,2\r\n\r\n");
}

TEST(QuitaExtension, SoloLaDelNombre) {
    struct Caso { const char* ruta; const char* sin; };
    // Only a dot after the last separator, slash or backslash, starts an extension, so dots in
    // folder names survive. Of several dots in the name the last one counts, and a name that
    // begins with its only dot is kept whole.
    const Caso casos[] = {
        {"/home/ana/Familias.ini", "/home/ana/Familias"},
        {"/home/ana.b/v1.2/Familias.ini", "/home/ana.b/v1.2/Familias"},
        {"/home/ana.b/Familias", "/home/ana.b/Familias"},
        {"/home/ana/mis.familias.ini", "/home/ana/mis.familias"},
        {"/home/ana/.ini", "/home/ana/.ini"},
        {"C:\\datos.v2\\Familias.INI", "C:\\datos.v2\\Familias"},
    };
    for (const auto& c : casos) EXPECT_EQ(quita_extension(c.ruta), c.sin) << c.ruta;
    const MomentoLocal m{2024, 3, 5, 9, 7, 0};
    // Date and time parts go in without leading zeros, and the last member of the moment is not
    // part of the name. Two reports of one ini within the same minute therefore share a name.
    EXPECT_EQ(nombre_informe_familias("/a.b/Familias.ini", m), "/a.b/Familias_2024_3_5_9_7.txt");
    EXPECT_EQ(nombre_copia_familias("/a.b/Familias.ini", 80), "/a.b/Familias_80.ini");
}

// The families' arcs: each entry's band counts twice its width, an entry at 0 or 360
// degrees once (its half of the conjunction's band), whatever the order of the entries.
TEST(InformeFamilias, ArcoDeCadaFamilia) {
    struct Caso { const char* que; std::vector<EntradaFamilia> entradas; const char* linea; };
    // The percentage is the arc over 360: width 8 gives 16 degrees and 16 / 360 = 4.44 %. With the
    // halves at 0 and 360 adding 8 each and the band at 180 adding 16, the sum is 32, or 8.89 %.
    // Entries of one family may differ in width: 2 * 7 + 2 * 5 = 24.
    const Caso casos[] = {
        {"one band", {entrada(2, 180, 8)}, "Fam2,16,4.44%"},
        {"the conjunction's halves", {entrada(1, 0, 8), entrada(1, 360, 8)}, "Fam1,16,4.44%"},
        {"the conjunction first", {entrada(1, 0, 8), entrada(1, 360, 8), entrada(1, 180, 8)}, "Fam1,32,8.89%"},
        {"the conjunction last", {entrada(1, 180, 8), entrada(1, 0, 8), entrada(1, 360, 8)}, "Fam1,32,8.89%"},
        {"the conjunction between", {entrada(1, 0, 8), entrada(1, 180, 8), entrada(1, 360, 8)}, "Fam1,32,8.89%"},
        {"unequal widths", {entrada(3, 120, 7), entrada(3, 240, 5)}, "Fam3,24,6.67%"},
    };
    for (const auto& c : casos) {
        const std::string t = informe_familias(c.entradas, 100, "f.ini");
        // The line breaks on both sides make the search match a whole line, so a longer line that
        // merely contains the expected text does not pass.
        EXPECT_NE(t.find(std::string("\r\n") + c.linea + "\r\n"), std::string::npos) << c.que << "\n" << t;
    }
}

class Familias : public ConCarpeta {
protected:
    // The default folder has a dot in its name, so the names derived from the path also prove that
    // only the file's extension is cut. The returned full path is what the functions under test
    // take.
    std::string escribe(const std::string& texto, const std::string& nombre = "fam.v1/Familias.ini") {
        carpeta->escribe(nombre, texto);
        perfil_olvida();   // rewritten within one tick of the file clock
        return carpeta->archivo(nombre);
    }
    const MomentoLocal momento{2024, 1, 5, 13, 7, 0};
};

TEST_F(Familias, LeeLasEntradasEnSuOrden) {
    // Three of the five numbered entries count. Key 4 is not reached because key 3 is missing, and
    // Fam51 lies beyond the families that are read. Section names match in any case.
    const std::string ruta = escribe(
        "[Grupos]\r\nSU=Personal,Lights,Sun\r\n"
        "[fam2]\r\n1=Opposition,180,8\r\n"
        "[FAM1]\r\n1 = Conjunction , 0 , 8 , note\r\n2=Conjunction,360,8\r\n4=Lost,90,1\r\n"
        "[Fam51]\r\n1=Beyond,10,1\r\n");
    const std::vector<EntradaFamilia> e = lee_familias(ruta);
    ASSERT_EQ(e.size(), 3u);
    // Entries come by family number, not by place in the ini: Fam1 is first although [fam2] stands
    // above it. The line number still refers to the ini, counted from 1 with section lines
    // included.
    EXPECT_EQ(e[0].familia, 1);
    EXPECT_EQ(e[0].clave, 1);
    EXPECT_EQ(e[0].linea, 6u);
    // Label and angle keep the blanks around their commas, since they are printed as they were
    // typed; the width is read as a number, and the field after it is ignored.
    EXPECT_EQ(e[0].etiqueta, "Conjunction ");
    EXPECT_EQ(e[0].angulo, " 0 ");
    EXPECT_EQ(e[0].ancho, 8);
    EXPECT_EQ(e[1].centro, 360);
    EXPECT_EQ(e[2].familia, 2);
    EXPECT_EQ(e[2].linea, 4u);
}

TEST_F(Familias, ClavesHastaCincuenta) {
    std::string t = "[Fam1]\r\n";
    for (int k = 1; k <= 52; ++k) t += std::to_string(k) + "=A," + std::to_string(k) + ",0.5\r\n";
    // The keys run without a gap and their values are valid, so the limit of 50 is the only thing
    // that can stop the reading here.
    EXPECT_EQ(lee_familias(escribe(t)).size(), 50u);
}

// A file that cannot be used names itself and the line at fault, and nothing is written.
TEST_F(Familias, ArchivoDanadoNoEscribeNada) {
    struct Caso { const char* que; const char* texto; const char* motivo; size_t linea; };
    const Caso casos[] = {
        {"empty", "", "fam_vacio", 0},
        {"groups only", "[Grupos]\r\nSU=Personal\r\n", "fam_vacio", 0},
        {"binary", "\x01\x02\xff\x00\x7f[\r\n", "fam_vacio", 0},
        {"no width", "[Fam1]\r\n1=Conjunction,0,8\r\n2=Square,90\r\n", "fam_campos", 3},
        {"angle no number", "[Fam1]\r\n\r\n1=Trine,abc,7\r\n", "fam_angulo", 3},
        {"angle above 360", "[Fam3]\r\n1=Trine,361,7\r\n", "fam_angulo", 2},
        {"negative angle", "[Fam3]\r\n1=Trine,-120,7\r\n", "fam_angulo", 2},
        {"negative width", "[Fam3]\r\n1=Trine,120,-7\r\n", "fam_ancho", 2},
        {"width no number", "[Fam3]\r\n1=Trine,120,seven\r\n", "fam_ancho", 2},
        {"width above 180", "[Fam3]\r\n1=Trine,120,181\r\n", "fam_ancho", 2},
    };
    for (const auto& c : casos) {
        const std::string ruta = escribe(c.texto);
        // Taken after the ini is written, so that the later comparison sees only names added or
        // removed by the call under test.
        const auto antes = archivos_de(carpeta->archivo("fam.v1"));
        try {
            escribe_informe_familias(ruta, 80, momento);
            ADD_FAILURE() << c.que << ": no error";
        } catch (const ErrorArchivo& e) {
            EXPECT_EQ(e.motivo, c.motivo) << c.que;
            EXPECT_EQ(e.linea, c.linea) << c.que;
            const std::string m = e.what();
            EXPECT_NE(m.find(ruta), std::string::npos) << m;
            if (c.linea > 0) {
                EXPECT_NE(m.find("line " + std::to_string(c.linea)), std::string::npos) << m;
            }
            EXPECT_NE(m.find("Nothing was written."), std::string::npos) << m;
        }
        EXPECT_EQ(archivos_de(carpeta->archivo("fam.v1")), antes) << c.que;
    }
    // A missing path and a folder in place of a file raise the same error type as bad contents.
    EXPECT_THROW(escribe_informe_familias(carpeta->archivo("no_such.ini"), 80, momento), ErrorArchivo);
    EXPECT_THROW(escribe_informe_familias(carpeta->archivo("fam.v1"), 80, momento), ErrorArchivo);
}

TEST_F(Familias, InformeCompleto) {
    const std::string ruta = escribe(
        "; harmonic families, angles and orbs\r\n"
        "[Fam1]\r\n1=Conjunction,0,8\r\n2=Conjunction,360,8\r\n"
        "[Fam3]\r\n1=Trine,120,7\r\n2=Trine,240,7,old,fields\r\n"
        "[Fam12]\r\n1=Semisextile,30,2.5\r\n2=Quincunx,150,2\r\n"
        "[Fam4]\r\n1=Square,90,6\r\n"
        "[Fam5]\r\n1=Quintile, 120,1\r\n"
        "[Grupos]\r\nSU=Personal,Lights\r\nMO=Personal\r\n");
    const InformeEscrito r = escribe_informe_familias(ruta, 80, momento);
    EXPECT_EQ(r.informe, carpeta->archivo("fam.v1/Familias_2024_1_5_13_7.txt"));
    EXPECT_EQ(r.copia, carpeta->archivo("fam.v1/Familias_80.ini"));
    // The first block is sorted by angle and prints the scaled bands. At 80 % the Trine's 7
    // becomes 5.6, so 114.4-125.6 encloses the Quintile's 119.2-120.8 and both get the mark. Both
    // lie at 120 and keep their reading order, Fam3 before Fam5. In the totals Fam12 is 2 * (2 +
    // 1.6) = 7.2, and the five arcs add up to 53.6, or 14.89 % of the circle. The same width
    // prints as .8 in the first block and 0.80 in the orb lines.
    const std::string esperado =
        "Conjunction,353.6-6.4,0,6.4,Fam1\r\n"
        "Semisextile,28-32,30,2,Fam12\r\n"
        "Square,85.2-94.8,90,4.8,Fam4\r\n"
        "Trine,114.4-125.6,120,5.6,Fam3<<\r\n"
        "Quintile,119.2-120.8, 120,.8,Fam5<<\r\n"
        "Quincunx,148.4-151.6,150,1.6,Fam12\r\n"
        "Trine,234.4-245.6,240,5.6,Fam3\r\n"
        "Conjunction,353.6-6.4,360,6.4,Fam1\r\n"
        "\r\n\r\n" +
        ruta + " 80%\r\n"
        "Fam1,12.8,3.56%\r\n"
        "Fam3,22.4,6.22%\r\n"
        "Fam4,9.6,2.67%\r\n"
        "Fam5,1.6,0.44%\r\n"
        "Fam12,7.2,2.00%\r\n"
        "53.60 14.89%\r\n"
        "\r\n"
        "0=6.40\r\n"
        "360=6.40\r\n"
        "120=5.60\r\n"
        "240=5.60\r\n"
        "90=4.80\r\n"
        " 120=0.80\r\n"
        "30=2\r\n"
        "150=1.60\r\n"
        "\r\n\r\n";
    // the families come in their numbers' order, the orb lines in reading order
    EXPECT_EQ(carpeta->lee("fam.v1/Familias_2024_1_5_13_7.txt"), esperado);
}

// The scaled copy rewrites the entry lines only: comments and groups holding commas,
// entries past a missing key and section lines stay as they are.
TEST_F(Familias, CopiaEscalada) {
    const std::string ruta = escribe(
        "; angle, width, comment\r\n"
        "[Fam1]\r\n"
        "1=Conjunction,0,8\r\n"
        "2 = Conjunction , 360 , 8 , old\r\n"
        "4=Lost,90,6\r\n"
        "[Grupos]\r\n"
        "SU=Personal,Lights,Sun\n"
        "[Fam2]\r\n"
        "1=Opposition,180,7.5");
    escribe_informe_familias(ruta, 150, momento);
    // Widths grow by half: 8 to 12 and 7.5 to 11.25. A rewritten line ends at its width, so the
    // "old" field goes, as does the blank before the width, while blanks in the earlier fields
    // stay. The bare line feed and the unfinished last line both come out as CR LF.
    EXPECT_EQ(carpeta->lee("fam.v1/Familias_150.ini"),
              "; angle, width, comment\r\n"
              "[Fam1]\r\n"
              "1=Conjunction,0,12\r\n"
              "2 = Conjunction , 360 ,12\r\n"
              "4=Lost,90,6\r\n"
              "[Grupos]\r\n"
              "SU=Personal,Lights,Sun\r\n"
              "[Fam2]\r\n"
              "1=Opposition,180,11.25\r\n");
}

TEST_F(Familias, CienPorCienSinCopia) {
    const std::string ruta = escribe("[Fam2]\r\n1=Opposition,180,8\r\n");
    const InformeEscrito r = escribe_informe_familias(ruta, 100, momento);
    // At 100 % a copy would equal its source, so none is made and its path comes back empty.
    EXPECT_TRUE(r.copia.empty());
    EXPECT_EQ(archivos_de(carpeta->archivo("fam.v1")),
              (std::set<std::string>{"Familias.ini", "Familias_2024_1_5_13_7.txt"}));
}

// The shipped file: every entry reads, the families are the harmonics 1 to 12 with the
// major aspects where an astrologer looks for them, and the groups cover the points.
TEST_F(Familias, ArchivoDelPrograma) {
    // No escribe here: the ini is the one the fixture's folder already holds at its top level,
    // which makes this a check on the data as well as on the code.
    const std::string ruta = carpeta->archivo("Familias.ini");
    const std::vector<EntradaFamilia> e = lee_familias(ruta);
    std::set<int> familias;
    for (const EntradaFamilia& x : e) familias.insert(x.familia);
    EXPECT_EQ(familias.size(), 12u);
    struct Aspecto { double angulo; int familia; };
    for (const Aspecto a : {Aspecto{0, 1}, {180, 2}, {120, 3}, {240, 3}, {90, 4}, {72, 5}, {60, 6}, {45, 8}, {150, 12}}) {
        bool esta = false;
        // Comparing doubles exactly is fine because the angles looked for are whole numbers, which
        // a double holds exactly.
        for (const EntradaFamilia& x : e) esta = esta || (x.centro == a.angulo && x.familia == a.familia);
        EXPECT_TRUE(esta) << a.angulo;
    }
    for (const char* punto : {"SU", "NO", "MO", "ME", "VE", "MA", "JU", "SA", "UR", "NE", "PL", "AS", "DS", "MC", "IC",
                              "EP", "WP", "VX", "AV", "EZ", "EN"})
        EXPECT_FALSE(lee_ini("Grupos", punto, ruta).empty()) << punto;
    // the semisextile and the undecile overlap at 100 %, no longer at 80 %
    const std::string cien = carpeta->lee(nombre_archivo(escribe_informe_familias(ruta, 100, momento).informe));
    // At 100 % the Semisextile ends at 32 and the Undecile begins at 31.73. At 80 % they become
    // 31.6 and 32.73 - 0.8 = 31.93, which no longer meet.
    EXPECT_NE(cien.find("\r\nSemisextile,28-32,30,2,Fam12<<\r\nUndecile,31.73-33.73,32.73,1,Fam11<<\r\n"),
              std::string::npos)
        << cien;
    // The moment is the same as in the run at 100 %, so the report has the same name; that text
    // had to be read before this call.
    const InformeEscrito r = escribe_informe_familias(ruta, 80, momento);
    const std::string informe = carpeta->lee(nombre_archivo(r.informe));
    EXPECT_EQ(informe.find("<<"), std::string::npos) << informe;
    EXPECT_NE(lee_archivo(carpeta->archivo("Familias_80.ini")).find("1=Conjunction,0,6.4\r\n"), std::string::npos);
}

// A report or scaled copy the disk refuses is reported with its file and why; the file
// that failed stays as it was.
TEST_F(Familias, NoEscritoNombraArchivoYCausa) {
    struct Caso { const char* archivo; PasoArchivo paso; int error; const char* causa; };
    // Both outputs are made to fail, at different steps of writing. EROFS and EPERM share the
    // read-only cause, a full disk has its own, and EIO falls to the general one.
    const Caso casos[] = {
        {"Familias_2024_1_5_13_7.txt", PasoArchivo::escribe, ENOSPC, "causa_lleno"},
        {"Familias_2024_1_5_13_7.txt", PasoArchivo::abre, EROFS, "causa_solo_lectura"},
        {"Familias_80.ini", PasoArchivo::sincroniza, EIO, "causa_otra"},
        {"Familias_80.ini", PasoArchivo::abre, EPERM, "causa_solo_lectura"},
    };
    const std::string ruta = escribe("[Fam1]\r\n1=Conjunction,0,8\r\n[Fam2]\r\n1=Opposition,180,7.5\r\n");
    for (const auto& k : casos) {
        const std::string rel = std::string("fam.v1/") + k.archivo;
        // The target is filled anew for each case, so finding "old" afterwards shows that this
        // failure left it alone, not an earlier one.
        carpeta->escribe(rel, "old");
        {
            // The simulated failure lasts as long as this object, and the inner block ends it
            // before the file is read back below.
            const FalloDisco fallo(k.archivo, k.paso, k.error);
            try {
                escribe_informe_familias(ruta, 80, momento);
                ADD_FAILURE() << k.archivo << ": no error";
            } catch (const ErrorArchivo& e) {
                EXPECT_EQ(e.archivo, carpeta->archivo(rel));
                EXPECT_NE(std::string(e.what()).find(carpeta->archivo(rel)), std::string::npos) << e.what();
                // The cause is looked up in the message table instead of spelled out, so rewording
                // a message there does not break the test.
                EXPECT_NE(std::string(e.what()).find(texto_idioma("Mensajes", k.causa)), std::string::npos)
                    << k.archivo << ": " << e.what();
            }
        }
        EXPECT_EQ(carpeta->lee(rel), "old") << k.archivo;
    }
}

}  // namespace
