/*
 * Runs the waverun program as a separate process and judges it from outside, by the text it prints
 * and the files it leaves in the test's folder. Each test first writes its own persons file there,
 * then passes the folder and file names on the command line. Error messages are captured only
 * where the command ends in 2>&1. The cases cover a complete run, rejected records and an output
 * file that refuses writing.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "core/ayudas.h"
#include "core/registro.h"
#include "tests/common/carpeta_prueba.h"
#include "tests/common/orden.h"
#include "tests/common/persona_prueba.h"

namespace {

class Waverun : public ConCarpeta {};

TEST_F(Waverun, EscribeElGraficoDeUnaSemana) {
    RegistroNatal r = registro_exacto(kAna);
    ASSERT_TRUE(escribe_registro(carpeta->archivo("prueba.nat"), 1, r));
    // The single quotes keep the shell from treating the backslashes of the aspect file's path as
    // escapes.
    std::string salida = ejecuta(std::string(VK_CARPETA_PROGRAMAS) + "/waverun --folder " + carpeta->ruta() +
                                 " --persons prueba.nat --record 1 --aps 'Aspect_Files\\TR-NA_Exact_birth_time\\1_Week-100.aps'"
                                 " --start 01-03-2026 --hour 09:30 --days 7 --step-hours 1 --out semana.tgr");
    // Ten characters take in the line break, so a count such as 1710 would not pass; the seconds
    // vary between runs, so only their label is checked.
    EXPECT_EQ(salida.substr(0, 10), "steps 171\n") << salida;
    EXPECT_NE(salida.find("seconds "), std::string::npos);
    std::string tgr = carpeta->lee("semana.tgr");
    std::string tgx = carpeta->lee("semana.tgx");
    EXPECT_EQ(tgr.substr(0, tgr.find('\r')), tgx.substr(0, tgx.find('\r')));   // same header
    auto cab = parte(tgr.substr(0, tgr.find('\r')));
    // This one is fatal because the fields at 3 and 5 are read next.
    ASSERT_EQ(cab.size(), 10u);
    EXPECT_EQ(cab[3], "Ana");
    EXPECT_EQ(cab[5], "Aspect_Files\\TR-NA_Exact_birth_time\\1_Week-100.aps");
    // the graph file keeps only lines shorter than 100 characters; the listing copy all
    for (const std::string& l : parte(tgr.substr(tgr.find('\n') + 1), '\n')) EXPECT_LT(l.size(), 101u);
    EXPECT_GT(tgx.size(), tgr.size());
    EXPECT_FALSE(carpeta->lee("horas.txt").empty());

    EXPECT_NE(ejecuta(std::string(VK_CARPETA_PROGRAMAS) + "/waverun --folder " + carpeta->ruta() + " 2>&1")
                  .find("missing --persons"),
              std::string::npos);
}

// A damaged record or record number is named on stderr and no graph is written.
TEST_F(Waverun, UnRegistroDanadoNoCorre) {
    RegistroNatal r = registro_exacto(kAna);
    ASSERT_TRUE(escribe_registro(carpeta->archivo("prueba.nat"), 1, r));
    // Record 1 was saved before the month was spoiled, so only record 2 carries the 13.
    asigna(r.Mes, "13");
    ASSERT_TRUE(escribe_registro(carpeta->archivo("prueba.nat"), 2, r));
    // Record 2 exists but holds bad data, while the others fail as record numbers: zero, a
    // negative, and 1E20, which is too large even for a 64-bit integer.
    struct Caso {
        const char* registro;
        const char* dice;
    } casos[] = {
        {"2", "prueba.nat, record 2"},
        {"0", "the record cannot be read"},
        {"1E20", "the record cannot be read"},
        {"-5", "the record cannot be read"},
    };
    for (const Caso& c : casos) {
        const std::string salida =
            ejecuta(std::string(VK_CARPETA_PROGRAMAS) + "/waverun --folder " + carpeta->ruta() +
                    " --persons prueba.nat --record " + c.registro +
                    " --aps 'Aspect_Files\\TR-NA_Exact_birth_time\\1_Week-100.aps'"
                    " --start 01-03-2026 --hour 09:30 --days 1 --step-hours 1 --out malo.tgr 2>&1");
        EXPECT_NE(salida.find(c.dice), std::string::npos) << c.registro << ": " << salida;
        // All cases name the same output file, so one left by an early case also fails the later
        // ones; the first label reported is the culprit.
        EXPECT_FALSE(std::filesystem::exists(carpeta->archivo("malo.tgr"))) << c.registro;
    }
}

// A graph file that cannot be written is named with the cause, as the program names it;
// the old file stays.
TEST_F(Waverun, UnGraficoQueNoSeEscribeSeNombraConSuCausa) {
    ASSERT_TRUE(escribe_registro(carpeta->archivo("prueba.nat"), 1, registro_exacto(kAna)));
    carpeta->escribe("fijo.tgr", "old");
    // Set after the contents are written, since this replaces all permissions and removes the
    // owner's right to write; reading stays possible for the final check.
    std::filesystem::permissions(carpeta->archivo("fijo.tgr"), std::filesystem::perms::owner_read |
                                                                   std::filesystem::perms::group_read);
    const std::string salida =
        ejecuta(std::string(VK_CARPETA_PROGRAMAS) + "/waverun --folder " + carpeta->ruta() +
                " --persons prueba.nat --record 1 --aps 'Aspect_Files\\TR-NA_Exact_birth_time\\1_Week-100.aps'"
                " --start 01-03-2026 --hour 09:30 --days 1 --step-hours 1 --out fijo.tgr 2>&1");
    const std::string esperado = "waverun: " + carpeta->archivo("fijo.tgr") + " could not be written; it stays as it was. " +
                                 "The file or its folder is read-only.\n";
    // Comparing the whole output also proves that no step count or second message was printed.
    EXPECT_EQ(salida, esperado);
    // Unchanged contents show that the failed run did not empty the file first.
    EXPECT_EQ(carpeta->lee("fijo.tgr"), "old");
}

}  // namespace
