/*
 * Exercises the text lookups: trimming of fixed-width fields, language and settings files on disk,
 * and the same section and key format held in a string. The disk tests write a file into the
 * fixture's folder and read it back through texto_idioma(), lee_ini() or lee_prefer(). The
 * in-memory ones pair lee_clave_texto() with pon_clave_texto(), which edits the text in place. In
 * both forms a missing section or key reads as an empty string.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/estado.h"
#include "core/textos.h"
#include "tests/common/carpeta_prueba.h"

namespace {

using namespace std::string_literals;

TEST(QuitaNulos, CortaEnElNuloOQuitaBlancosFinales) {
    struct Caso { std::string texto, esperado; };
    // The s suffix keeps the characters after an embedded NUL; a plain literal would end there and
    // the cut would go untested.
    const Caso casos[] = {
        {"abc\0   "s, "abc"}, {"abc\0def"s, "abc"}, {"abc   ", "abc"}, {"   ", ""},
        {"", ""},           {"\0abc"s, ""},        {" a b ", " a b"},
    };
    for (const auto& c : casos) EXPECT_EQ(quita_nulos(c.texto), c.esperado);
}

class Idioma : public ConCarpeta {};

TEST_F(Idioma, TextoPorSeccionYClave) {
    carpeta->escribe("velkac_en.ini",
                     "[Pantalla]\r\nmenu=&File\r\n[Mensajes]\r\nNolugar=Place not found\r\n");
    EXPECT_EQ(texto_idioma("Pantalla", "menu"), "&File");
    EXPECT_EQ(texto_idioma("Pantalla  ", "menu"), "&File");
    EXPECT_EQ(texto_idioma("pantalla", "MENU"), "&File");
    EXPECT_EQ(texto_idioma("Mensajes", "menu"), "");
    EXPECT_EQ(texto_idioma("Falta", "menu"), "");
    // The file name is taken from nucleo() at lookup time, so the change shows in the next call,
    // and a file that isn't there reads as empty.
    nucleo().archivo_idioma = "no_existe.ini";
    EXPECT_EQ(texto_idioma("Pantalla", "menu"), "");
}

// The section asked for has 28 characters and matches only once cut to 25. The value of 3000 comes
// back as 2047, so longer texts lose their end.
TEST_F(Idioma, LimitesDeSeccionClaveYRespuesta) {
    std::string larga(3000, 'x');
    std::string seccion25(25, 's');
    carpeta->escribe("velkac_en.ini", "[" + seccion25 + "]\r\nk=" + larga + "\r\n");
    EXPECT_EQ(texto_idioma(seccion25 + "zzz", "k").size(), 2047u);   // section cut at 25
}

TEST_F(Idioma, PreferIniEsUnSoloArchivoSeaCualSeaSuCaso) {
    ASSERT_TRUE(escribe_ini("Casas", "sistema", "7", carpeta->ruta() + "\\PREFER.INI"));
    EXPECT_EQ(lee_prefer("casas", "SISTEMA"), "7");
    EXPECT_EQ(lee_ini("Casas", "sistema", carpeta->ruta() + "\\Prefer.ini"), "7");
    // The write asked for PREFER.INI, yet no file of that spelling may appear: on a case-sensitive
    // disk it would be a second settings file beside the first.
    EXPECT_FALSE(std::filesystem::exists(carpeta->archivo("PREFER.INI")));
}

TEST(ClaveTexto, LecturaEnTextoDeMemoria) {
    // A stands in both sections, so a search that ran past the end of [UNO] or began too early
    // would return the wrong value. The last line has no line end and must still be read.
    const std::string t = "[UNO]\r\nA=1\r\nB=2\r\n[DOS]\r\nC=3\r\nA=9";
    struct Caso { const char *sec, *clave, *esperado; };
    const Caso casos[] = {
        {"[UNO]", "A", "1"}, {"[UNO]", "B", "2"}, {"[DOS]", "C", "3"}, {"[DOS]", "A", "9"},
        {"[UNO]", "C", ""},  {"[TRES]", "A", ""}, {"[DOS]", "B", ""},
    };
    for (const auto& c : casos) EXPECT_EQ(lee_clave_texto(c.sec, c.clave, t), c.esperado) << c.sec << c.clave;
}

TEST(ClaveTexto, FinalesLFYSeccionDeUnaLetra) {
    EXPECT_EQ(lee_clave_texto("[A]", "K", "[A]\r\nK=1\r\n"), "1");
    EXPECT_EQ(lee_clave_texto("[A]", "K", "[A]\nK=1\nL=2\n"), "1");
    EXPECT_EQ(lee_clave_texto("[A]", "L", "[A]\nK=1\nL=2\n"), "2");
    EXPECT_EQ(lee_clave_texto("[B]", "K", "[A]\nK=1\n[B]\nK=7"), "7");
}

// Each step edits the text left by the one before, so their order matters. The section name is
// passed by reference and comes back trimmed and in brackets, which is why it needs a variable; a
// section not found is added at the end.
TEST(ClaveTexto, Escritura) {
    std::string sec = "[UNO]";
    std::string t = "[UNO]\r\nA=1\r\n[DOS]\r\nC=3\r\n";
    pon_clave_texto("5", sec, "A", t);
    EXPECT_EQ(t, "[UNO]\r\nA=5\r\n[DOS]\r\nC=3\r\n");
    pon_clave_texto("2", sec, "B", t);   // new key becomes the last line of its section
    EXPECT_EQ(t, "[UNO]\r\nA=5\r\nB=2\r\n[DOS]\r\nC=3\r\n\r\n");
    EXPECT_EQ(lee_clave_texto("[UNO]", "B", t), "2");

    std::string dos = "DOS";
    std::string antes = t;
    pon_clave_texto("4", dos, "D", t);    // last section: grows by the line exactly
    EXPECT_EQ(dos, "[DOS]");
    EXPECT_EQ(t, antes + "D=4\r\n");

    std::string tres = "  TRES ";
    antes = t;
    pon_clave_texto("x", tres, "E", t);
    EXPECT_EQ(tres, "[TRES]");
    EXPECT_EQ(t, antes + "[TRES]\r\nE=x\r\n");

    std::string a = "[A]";
    // Replacing a value keeps the line ends the text already has, here a bare LF.
    std::string lf = "[A]\nK=1\n";
    pon_clave_texto("2", a, "K", lf);
    EXPECT_EQ(lf, "[A]\nK=2\n");
}

}  // namespace

// Section headers count only at the start of a line, for the in-memory reader and the
// settings files alike: a "[" inside a value neither hides a later key nor opens a section.
TEST(ClaveTexto, UnCorcheteDentroDeUnValorNoEsCabecera) {
    const std::string t = "[UNO]\r\nA=x[DOS]y\r\nB=2\r\n  [DOS]\r\nC=3\r\nD=[TRES]\r\n[TRES]\r\nE=5\r\n";
    struct Caso { const char *sec, *clave, *esperado; };
    const Caso casos[] = {
        {"[UNO]", "A", "x[DOS]y"}, {"[UNO]", "B", "2"}, {"[DOS]", "C", "3"},
        {"[DOS]", "D", "[TRES]"},  {"[TRES]", "E", "5"}, {"[DOS]", "B", ""}, {"[UNO]", "C", ""},
    };
    const std::string ruta = ::testing::TempDir() + "/corchete.ini";
    {
        // The inner block closes the stream, so the whole text is on disk before perfil_lee()
        // opens it.
        std::ofstream f(ruta, std::ios::binary);
        f << t;
    }
    perfil_olvida();
    for (const auto& c : casos) {
        EXPECT_EQ(lee_clave_texto(c.sec, c.clave, t), c.esperado) << c.sec << c.clave;
        // perfil_lee() takes the bare name and lee_clave_texto() the bracketed one: "[UNO]" has 5
        // characters, and the 3 from position 1 are UNO.
        const std::string sec(c.sec);
        EXPECT_EQ(perfil_lee(sec.substr(1, sec.size() - 2), c.clave, "", ruta), c.esperado) << c.sec << c.clave;
    }
    std::filesystem::remove(ruta);
    // a write lands in the section, after a value holding a "["
    std::string sec = "[UNO]";
    std::string e = "[UNO]\r\nA=x[1]\r\nB=2\r\n";
    pon_clave_texto("9", sec, "B", e);
    EXPECT_EQ(e, "[UNO]\r\nA=x[1]\r\nB=9\r\n");
    // a new section after a last line without its end starts a line of its own
    std::string dos = "[DOS]";
    std::string sin_fin = "[UNO]\r\nA=1";
    pon_clave_texto("2", dos, "C", sin_fin);
    EXPECT_EQ(sin_fin, "[UNO]\r\nA=1\r\n[DOS]\r\nC=2\r\n");
    EXPECT_EQ(lee_clave_texto("[DOS]", "C", sin_fin), "2");
}
