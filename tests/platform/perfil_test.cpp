#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/perfil.h"
#include "tests/common/carpeta_prueba.h"

namespace {

class Perfil : public ConCarpeta {
protected:
    std::string ini;
    void SetUp() override {
        ConCarpeta::SetUp();
        ini = carpeta->archivo("prueba.ini");
        carpeta->escribe("prueba.ini",
                         "; comment\r\n[Uso]\r\neclip=1\r\n  Ayuda_SN = 0 \r\nsin igual\r\n\r\n"
                         "[Casas]\r\nsistema=6\r\n");
    }
};

TEST_F(Perfil, LecturaSinCasoNiBlancos) {
    struct Caso { const char *sec, *clave, *esperado; };
    const Caso casos[] = {
        {"Uso", "eclip", "1"},       {"USO", "ECLIP", "1"},     {"  uso  ", " eclip ", "1"},
        {"Uso", "ayuda_sn", "0"},    {"Casas", "sistema", "6"}, {"Uso", "sistema", "def"},
        {"Nada", "eclip", "def"},    {"Uso", "sin igual", "def"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(perfil_lee(c.sec, c.clave, "def", ini), c.esperado) << c.sec << "/" << c.clave;
    EXPECT_EQ(perfil_lee("Uso", "eclip", "x", carpeta->archivo("no-existe.ini")), "x");
}

TEST_F(Perfil, EscribirCambiaSoloEsaLinea) {
    ASSERT_TRUE(perfil_escribe("uso", "ECLIP", "0", ini));
    EXPECT_EQ(carpeta->lee("prueba.ini"),
              "; comment\r\n[Uso]\r\neclip=0\r\n  Ayuda_SN = 0 \r\nsin igual\r\n\r\n"
              "[Casas]\r\nsistema=6\r\n");
}

TEST_F(Perfil, ClaveNuevaAlFinalDeSuSeccionYSeccionNuevaAlFinal) {
    ASSERT_TRUE(perfil_escribe("Uso", "helio", "1", ini));
    ASSERT_TRUE(perfil_escribe("Color", "fondo", "255", ini));
    EXPECT_EQ(carpeta->lee("prueba.ini"),
              "; comment\r\n[Uso]\r\neclip=1\r\n  Ayuda_SN = 0 \r\nsin igual\r\nhelio=1\r\n\r\n"
              "[Casas]\r\nsistema=6\r\n[Color]\r\nfondo=255\r\n");
    EXPECT_EQ(perfil_lee("uso", "HELIO", "", ini), "1");
}

TEST_F(Perfil, CreaElArchivoQueFalta) {
    std::string nuevo = carpeta->archivo("nuevo.ini");
    ASSERT_TRUE(perfil_escribe("Predic", "reside", "Madrid,Spain", nuevo));
    EXPECT_EQ(carpeta->lee("nuevo.ini"), "[Predic]\r\nreside=Madrid,Spain\r\n");
}

TEST_F(Perfil, SigueLosCambiosHechosPorOtros) {
    EXPECT_EQ(perfil_lee("Casas", "sistema", "", ini), "6");
    carpeta->escribe("prueba.ini", "[Casas]\nsistema=12\n");   // another program, LF ends
    EXPECT_EQ(perfil_lee("Casas", "sistema", "", ini), "12");
    ASSERT_TRUE(perfil_escribe("Casas", "sistema", "2", ini));
    EXPECT_EQ(carpeta->lee("prueba.ini"), "[Casas]\nsistema=2\n");   // line ends kept
}

// A reading looks at the file once: it keeps giving the file as it was when made, while
// the next readings follow the writes.
TEST_F(Perfil, UnaLecturaEsElArchivoDeSuMomento) {
    const LecturaPerfil antes(ini);
    EXPECT_EQ(antes.lee("USO", " eclip ", "def"), "1");
    EXPECT_EQ(antes.lee("Uso", "nada", "def"), "def");
    ASSERT_TRUE(perfil_escribe("Uso", "eclip", "0", ini));
    carpeta->escribe("otro.ini", "[Casas]\r\nsistema=3\r\n");
    EXPECT_EQ(antes.lee("Uso", "eclip", "def"), "1");
    EXPECT_EQ(perfil_lee("Uso", "eclip", "def", ini), "0");
    EXPECT_EQ(LecturaPerfil(ini).lee("Uso", "eclip", "def"), "0");
    EXPECT_EQ(LecturaPerfil(carpeta->archivo("otro.ini")).lee("casas", "SISTEMA", ""), "3");
    EXPECT_EQ(LecturaPerfil(carpeta->archivo("no-existe.ini")).lee("Uso", "eclip", "x"), "x");
}

TEST_F(Perfil, EscrituraImposibleDejaElArchivoEntero) {
    std::string en_carpeta_inexistente = carpeta->archivo("no/existe/x.ini");
    EXPECT_FALSE(perfil_escribe("a", "b", "c", en_carpeta_inexistente));
    EXPECT_EQ(perfil_lee("a", "b", "def", en_carpeta_inexistente), "def");
}

// A settings file that exists but cannot be read (another user's, mode 0) must not be
// replaced by a file holding only the key being written.
TEST_F(Perfil, ArchivoIlegibleNoSeSobrescribe) {
    const std::string antes = carpeta->lee("prueba.ini");
    ASSERT_EQ(::chmod(carpeta->ruta().c_str(), 0777), 0);   // the folder stays writable
    ASSERT_EQ(::chmod(ini.c_str(), 0), 0);
    const pid_t hijo = ::fork();
    ASSERT_GE(hijo, 0);
    if (hijo == 0) {
        // root reads whatever the mode: the writer is an ordinary user then
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
        perfil_olvida();
        const bool escrito = perfil_escribe("Uso", "helio", "1", ini);
        const bool borrado = perfil_borra_clave("Uso", "eclip", ini);
        ::_exit(escrito || borrado ? 1 : 0);
    }
    int estado = 0;
    ASSERT_EQ(::waitpid(hijo, &estado, 0), hijo);
    ::chmod(ini.c_str(), 0644);
    ASSERT_TRUE(WIFEXITED(estado));
    if (WEXITSTATUS(estado) == 3) GTEST_SKIP() << "this machine lets no process act as another user";
    EXPECT_EQ(WEXITSTATUS(estado), 0) << "a write into the unreadable file was reported as done";
    EXPECT_EQ(carpeta->lee("prueba.ini"), antes);
}

// A section written twice is one section: keys of both headers are read, the first line
// of a key wins, a new key goes after the first header's lines; names match in any case
// of the Windows-1252 letters; the line of a key is the line it stands on. One "\r\n"
// makes every line end written "\r\n".
TEST_F(Perfil, SeccionesYClavesRepetidas) {
    carpeta->escribe("rep.ini",
                     "clave=fuera\n[Uno]\nA=1\n\t[ \xC9t\xE9 ] x\n\xE9T\xC9=2\na=3\n[]\n=v\n;c=4\n"
                     "[UNO]\nb=5\n\ta = 6\nb=7\n[Dos\nd=8\n[\xE9t\xE9]\n\xC9T\xC9=9\r\r\nz=10");
    const std::string rep = carpeta->archivo("rep.ini");
    struct Caso { const char *sec, *clave, *esperado; size_t linea; };
    const Caso casos[] = {
        {"uno", "a", "1", 3},          {"Uno", "B", "5", 11},   {"\xC9T\xC9", "\xE9t\xE9", "2", 5},
        {"\xE9T\xE9", "z", "10", 18},  {"Uno", "[Dos", "def", 0}, {"uno", "d", "8", 15},
        {"", "", "def", 0},            {"", ";c", "def", 0},    {"Uno", "clave", "def", 0},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(perfil_lee(c.sec, c.clave, "def", rep), c.esperado) << c.sec << "/" << c.clave;
        const auto v = perfil_busca(c.sec, c.clave, rep);
        EXPECT_EQ(v ? v->linea : 0, c.linea) << c.sec << "/" << c.clave;
    }
    ASSERT_TRUE(perfil_escribe("UNO", "b", "50", rep));      // in place, under the second header
    ASSERT_TRUE(perfil_escribe("uno", "nueva", "n", rep));
    ASSERT_TRUE(perfil_escribe("\xC9T\xC9", "fin", "f", rep));
    EXPECT_EQ(carpeta->lee("rep.ini"),
              "clave=fuera\r\n[Uno]\r\nA=1\r\nnueva=n\r\n\t[ \xC9t\xE9 ] x\r\n\xE9T\xC9=2\r\na=3\r\nfin=f\r\n"
              "[]\r\n=v\r\n;c=4\r\n[UNO]\r\nb=50\r\n\ta = 6\r\nb=7\r\n[Dos\r\nd=8\r\n[\xE9t\xE9]\r\n"
              "\xC9T\xC9=9\r\r\nz=10");
    EXPECT_EQ(perfil_busca("uno", "NUEVA", rep)->linea, 4u);
    EXPECT_EQ(perfil_busca("uno", "d", rep)->linea, 17u);

    // a key added after a last line without its line end ends the file with one
    carpeta->escribe("fin.ini", "[A]\nx=1");
    ASSERT_TRUE(perfil_escribe("a", "y", "2", carpeta->archivo("fin.ini")));
    EXPECT_EQ(carpeta->lee("fin.ini"), "[A]\nx=1\ny=2\n");
}

// Many sections and keys: every one is found, at its own line.
TEST_F(Perfil, ArchivoGrande) {
    std::string texto;
    for (int s = 0; s < 300; ++s) {
        texto += "[S" + std::to_string(s) + "]\r\n";
        for (int k = 0; k < 20; ++k) texto += "k" + std::to_string(k) + "=" + std::to_string(s * 100 + k) + "\r\n";
    }
    carpeta->escribe("grande.ini", texto);
    const LecturaPerfil grande(carpeta->archivo("grande.ini"));
    for (int s = 0; s < 300; s += 7)
        for (int k = 0; k < 20; k += 3)
            ASSERT_EQ(grande.lee("s" + std::to_string(s), "K" + std::to_string(k), ""), std::to_string(s * 100 + k));
    EXPECT_EQ(grande.lee("S300", "k0", "no"), "no");
    EXPECT_EQ(grande.lee("S1", "k20", "no"), "no");
    EXPECT_EQ(perfil_busca("S299", "k19", carpeta->archivo("grande.ini"))->linea, size_t{300 * 21});
}

TEST_F(Perfil, BorrarUnaClave) {
    ASSERT_TRUE(perfil_borra_clave("Uso", "eclip", ini));
    EXPECT_EQ(perfil_lee("Uso", "eclip", "no", ini), "no");
    EXPECT_EQ(perfil_lee("Uso", "ayuda_sn", "no", ini), "0");
}

}  // namespace
