// Which persons records can be cast: every birth-data field against its range, and the
// message that names the file, the record and the field.
#include <gtest/gtest.h>

#include <string>

#include "core/nacimiento.h"
#include "core/registro.h"
#include "tests/common/carpeta_prueba.h"
#include "tests/common/persona_prueba.h"

namespace {

TEST(RegistroDanado, CadaCampoFueraDeRango) {
    struct Caso {
        void (*cambia)(RegistroNatal&);
        const char* campo;
    };
    const Caso casos[] = {
        {[](RegistroNatal&) {}, ""},
        {[](RegistroNatal& r) { asigna(r.Hora, "24"); }, ""},        // time unknown: noon
        {[](RegistroNatal& r) { asigna(r.HusoHor, "-14"); }, ""},    // the Line Islands
        {[](RegistroNatal& r) { asigna(r.LonGra, "350"); }, ""},     // a meridian chart's place, east
        {[](RegistroNatal& r) { asigna(r.LonEW, ""); }, ""},         // blank: read as W
        {[](RegistroNatal& r) { asigna(r.Anio, "1E8"); }, "Anio"},   // hung the program at start-up
        {[](RegistroNatal& r) { asigna(r.Anio, "-1E8"); }, "Anio"},
        {[](RegistroNatal& r) { asigna(r.Anio, "9E99"); }, "Anio"},
        {[](RegistroNatal& r) { asigna(r.Anio, "ab"); }, "Anio"},
        {[](RegistroNatal& r) { asigna(r.Anio, ""); }, "Anio"},
        {[](RegistroNatal& r) { asigna(r.Mes, "13"); }, "Mes"},
        {[](RegistroNatal& r) { asigna(r.Mes, std::string_view("\0\0", 2)); }, "Mes"},
        {[](RegistroNatal& r) { asigna(r.Dia, "31"); }, "Dia"},      // April has 30
        {[](RegistroNatal& r) { asigna(r.Dia, "0"); }, "Dia"},
        {[](RegistroNatal& r) { asigna(r.Hora, "25"); }, "Hora"},
        {[](RegistroNatal& r) { asigna(r.Hora, "-1"); }, "Hora"},
        {[](RegistroNatal& r) { asigna(r.Minutos, "60"); }, "Minutos"},
        {[](RegistroNatal& r) { asigna(r.Segundos, "99"); }, "Segundos"},
        {[](RegistroNatal& r) { asigna(r.HusoHor, "-20"); }, "HusoHor"},
        {[](RegistroNatal& r) { asigna(r.HusoHor, "1E9"); }, "HusoHor"},
        {[](RegistroNatal& r) { asigna(r.HusoMin, "75"); }, "HusoMin"},
        {[](RegistroNatal& r) { asigna(r.LonGra, "400"); }, "LonGra"},
        {[](RegistroNatal& r) { asigna(r.LonMin, "-5"); }, "LonMin"},
        {[](RegistroNatal& r) { asigna(r.LonEW, "X"); }, "LonEW"},
        {[](RegistroNatal& r) { asigna(r.LatGra, "95"); }, "LatGra"},
        {[](RegistroNatal& r) {
             asigna(r.LatGra, "90");
             asigna(r.LatMin, "30");
         },
         "LatGra"},   // beyond the pole with its minutes
        {[](RegistroNatal& r) { asigna(r.LatSeg, "60"); }, "LatSeg"},
        {[](RegistroNatal& r) { asigna(r.LatNS, "Q"); }, "LatNS"},
    };
    for (const Caso& c : casos) {
        RegistroNatal r = registro_de(kMadrid);
        c.cambia(r);
        EXPECT_EQ(campo_danado(r), c.campo) << c.campo;
    }
    EXPECT_EQ(campo_danado(RegistroNatal{}), "Anio");   // a record never written
}

class AvisoRegistro : public ConCarpeta {};

TEST_F(AvisoRegistro, NombraArchivoRegistroYCampo) {
    RegistroNatal r = registro_de(kMadrid);
    asigna(r.Anio, "1E8");
    const std::string t = aviso_registro_danado("/x/natal.nat", 7, r, campo_danado(r));
    EXPECT_NE(t.find("out of range"), std::string::npos) << t;   // the language file's text
    EXPECT_NE(t.find("/x/natal.nat, record 7"), std::string::npos) << t;
    EXPECT_NE(t.find("Lopez"), std::string::npos) << t;
    EXPECT_NE(t.find(": Year"), std::string::npos) << t;   // as the natal data window labels it
}

}  // namespace
