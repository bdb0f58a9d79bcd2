/*
 * Checks how a path written with backslashes and in any case is turned into the one that exists on
 * disk. Each test writes a few files into its own temporary folder, then runs a table of requested
 * and expected paths through resuelve_ruta or ruta_nombrada. Parts that exist take the spelling of
 * the disk, and parts that don't keep the one requested.
 */
#include <gtest/gtest.h>

#include "platform/rutas.h"
#include "tests/common/carpeta_prueba.h"

namespace {

class Rutas : public ConCarpeta {};

TEST_F(Rutas, ResuelveBarrasYMayusculas) {
    carpeta->escribe("Aspect_Files/Mundane/1_Year.aps", "x");
    const std::string base = carpeta->ruta();
    struct Caso { std::string pedida, esperada; };
    // The doubled backslash before PREFER.INI must come out as a single "/". In the last case the
    // folder itself is missing, so the whole tail stays as asked.
    const Caso casos[] = {
        {base + "\\Aspect_files\\MUNDANE\\1_year.APS", base + "/Aspect_Files/Mundane/1_Year.aps"},
        {base + "\\\\PREFER.INI", base + "/prefer.ini"},
        {base + "/aspect_files/nuevo.aps", base + "/Aspect_Files/nuevo.aps"},   // new file keeps its name
        {base + "/no_hay/Otro.txt", base + "/no_hay/Otro.txt"},
    };
    for (const auto& c : casos) EXPECT_EQ(resuelve_ruta(c.pedida), c.esperada) << c.pedida;
    EXPECT_EQ(ruta_programa("\\Prefer.ini"), base + "/prefer.ini");
}

// A name that exists in two cases: the one under which the rest of the path exists is
// taken, whichever the folder lists first.
TEST_F(Rutas, NombreEnDosCasosTomaElQueLlevaAlArchivo) {
    // english and English must be two separate folders, so this test needs a filesystem that tells
    // cases apart.
    carpeta->escribe("english/vacio.txt", "");
    carpeta->escribe("English/Pagina.htm", "x");
    carpeta->escribe("Aspect_files/Propio.aps", "x");
    carpeta->escribe("Aspect_Files/Mundane/1_Year.aps", "x");
    const std::string base = carpeta->ruta();
    struct Caso { std::string pedida, esperada; };
    const Caso casos[] = {
        {base + "\\ENGLISH\\PAGINA.htm", base + "/English/Pagina.htm"},
        {base + "\\english\\PAGINA.htm", base + "/English/Pagina.htm"},   // the exact spelling leads nowhere
        {base + "/ENGLISH/vacio.TXT", base + "/english/vacio.txt"},
        {base + "/aspect_files/propio.APS", base + "/Aspect_files/Propio.aps"},
        {base + "/ASPECT_FILES/MUNDANE/1_year.aps", base + "/Aspect_Files/Mundane/1_Year.aps"},
    };
    for (const auto& c : casos) EXPECT_EQ(resuelve_ruta(c.pedida), c.esperada) << c.pedida;
}

TEST_F(Rutas, NombreCompletoOEnLaCarpeta) {
    carpeta->escribe("Aspect_Files/Mundane/1_Year.aps", "x");
    const std::string base = carpeta->ruta();
    struct Caso { std::string nombre; bool completa; std::string ruta; };
    // A bare name is joined to the test folder and then resolved, even when no such file exists,
    // as with natal.nat. The C: path gets no folder in front; only its backslashes change.
    const Caso casos[] = {
        {"Aspect_files\\mundane\\1_YEAR.aps", false, base + "/Aspect_Files/Mundane/1_Year.aps"},
        {"natal.nat", false, base + "/natal.nat"},
        {base + "/ASPECT_FILES/x.aps", true, base + "/Aspect_Files/x.aps"},
        {"C:\\otra\\gente.nat", true, "C:/otra/gente.nat"},   // a drive letter names a full path
    };
    for (const auto& c : casos) {
        EXPECT_EQ(es_ruta_completa(c.nombre), c.completa) << c.nombre;
        EXPECT_EQ(ruta_nombrada(c.nombre), c.ruta) << c.nombre;
    }
}

}  // namespace
