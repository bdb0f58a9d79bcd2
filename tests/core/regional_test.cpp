// The program under a German and a Turkish desktop. Qt's application object takes the
// desktop's locale (LC_ALL, LANG) into the C library, whose number reading then wants a
// decimal comma and whose case rules pair "I" with a dotless i. Numbers, .ini names and
// paths must read as under C all the same. Each locale gets a process of its own, since
// the application object is made once per process.
#include <gtest/gtest.h>

#include <QApplication>

#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cctype>
#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/ayudas.h"
#include "core/numeros.h"
#include "core/textos.h"
#include "platform/archivos.h"
#include "platform/perfil.h"
#include "platform/rutas.h"
#include "tests/common/carpeta_prueba.h"

namespace {

std::string bits(double x) { return std::to_string(std::bit_cast<std::uint64_t>(x)); }

// What the program makes of numbers and names, one line each, with what the locale in
// force says of itself first.
std::string lecturas(const std::string& ini) {
    std::string r = std::string("point ") + std::localeconv()->decimal_point + "\n";
    r += std::string("upper i ") + (std::toupper('i') == 'I' ? "I" : "other") + "\n";
    // an exponent, 17 digits, a text longer than the gathering buffer, beyond the range
    const char* const numeros[] = {"1.5E-05", "0.12345678901234567", "-2.5D+3", " 1 234.5e1",
                                   "123456789012345678", "1e400", "-1e-400", "&HFF",
                                   "0.1000000000000000000000000000000000000000000000000000000000000000000000000"
                                   "000000000000000000000000000000000000000000000000000000000000000000000001"};
    for (const char* t : numeros) r += std::string("Val ") + t + " " + bits(Val(t)) + "\n";
    r += "Str" + Str(1.5e-05) + Str(0.12345678901234566) + Str(-2500.0) + Str(2.5f) + "\n";
    r += "fijo " + formato_fijo(1234.5, 2) + " " + formato_fijo_simple(0.125f, 2) + "\n";
    // .ini names in another case: the Turkish I among them, and a Windows-1252 letter
    r += "ini " + perfil_lee("idioma", "FILE", "-", ini) + perfil_lee("IDIOMA", "file", "-", ini) +
         perfil_lee("a\xD1O", "Mi", "-", ini) + "\n";
    r += "upper " + mayusculas("istanbul \xF1") + " lower " + minusculas("ISTANBUL \xD1") + "\n";
    r += std::string("path ") + (iguales_sin_caso("English/HELP.htm", "english/help.HTM") ? "same" : "other") + "\n";
    // the cause of a failed open, in English as every other text of the program
    r += "cause " + texto_error_sistema(ENOENT) + "\n";
    return r;
}

// lecturas() in a child process whose application object was made under the locale.
std::string lecturas_bajo(const char* locale, const std::string& ini) {
    int tubo[2];
    if (::pipe(tubo) != 0) return "no pipe";
    const pid_t hijo = ::fork();
    if (hijo == 0) {
        ::close(tubo[0]);
        ::setenv("LC_ALL", locale, 1);
        ::setenv("LANG", locale, 1);
        static int argc = 1;
        static char nombre[] = "regional";
        static char* argv[] = {nombre, nullptr};
        QApplication app(argc, argv);
        const std::string r = lecturas(ini);
        const ssize_t n = ::write(tubo[1], r.data(), r.size());
        ::_exit(n == static_cast<ssize_t>(r.size()) ? 0 : 1);
    }
    ::close(tubo[1]);
    std::string r;
    char buf[4096];
    for (ssize_t n; (n = ::read(tubo[0], buf, sizeof buf)) > 0;) r.append(buf, static_cast<size_t>(n));
    ::close(tubo[0]);
    int estado = 0;
    ::waitpid(hijo, &estado, 0);
    if (!WIFEXITED(estado) || WEXITSTATUS(estado) != 0) r += "child failed\n";
    return r;
}

TEST(Regional, NumerosYNombresComoBajoC) {
    CarpetaPrueba carpeta;
    carpeta.escribe("prueba.ini", "[Idioma]\r\nFile=velkac_en.ini\r\n[A\xF1o]\r\nmI=7\r\n");
    const std::string ini = carpeta.archivo("prueba.ini");

    const std::string c = lecturas_bajo("C", ini);
    // under C, what every locale must give
    const std::string esperado_c =
        "point .\n"
        "upper i I\n"
        "Val 1.5E-05 " + bits(1.5e-05) + "\n"
        "Val 0.12345678901234567 " + bits(0.12345678901234566) + "\n"
        "Val -2.5D+3 " + bits(-2500.0) + "\n"
        "Val  1 234.5e1 " + bits(12345.0) + "\n"
        "Val 123456789012345678 " + bits(123456789012345678.0) + "\n"
        "Val 1e400 " + bits(HUGE_VAL) + "\n"
        "Val -1e-400 " + bits(-0.0) + "\n"
        "Val &HFF " + bits(255.0) + "\n";
    ASSERT_EQ(c.substr(0, esperado_c.size()), esperado_c);
    EXPECT_NE(c.find("Str 1.5E-05 .123456789012346-2500 2.5\n"), std::string::npos) << c;
    EXPECT_NE(c.find("fijo 1234.50 0.13\n"), std::string::npos) << c;
    EXPECT_NE(c.find("ini velkac_en.inivelkac_en.ini7\n"), std::string::npos) << c;
    EXPECT_NE(c.find("upper ISTANBUL \xD1 lower istanbul \xF1\n"), std::string::npos) << c;
    EXPECT_NE(c.find("path same\n"), std::string::npos) << c;
    EXPECT_NE(c.find("cause No such file or directory\n"), std::string::npos) << c;

    struct Caso { const char* locale; const char* propio; };
    const Caso casos[] = {{"de_DE.UTF-8", "point ,\n"}, {"tr_TR.UTF-8", "upper i other\n"}};
    for (const Caso& k : casos) {
        const std::string r = lecturas_bajo(k.locale, ini);
        // the locale was really taken (setup.sh generates both): else this proves nothing
        ASSERT_NE(r.find(k.propio), std::string::npos)
            << k.locale << " is not installed or was not taken; setup.sh generates it\n" << r;
        const size_t desde = r.find("Val ");
        ASSERT_NE(desde, std::string::npos) << r;
        EXPECT_EQ(r.substr(desde), c.substr(c.find("Val "))) << k.locale;
    }
}

}  // namespace
