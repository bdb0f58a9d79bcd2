// The prognosis settings: the time box's forms, the nine keys stored and read back, and
// the numbers the transit list takes from them.
#include <gtest/gtest.h>

#include "core/hora_ampm.h"
#include "core/textos.h"
#include "platform/perfil.h"
#include "techniques/prognosis.h"
#include "tests/common/carpeta_prueba.h"

namespace {

TEST(HoraPrognosis, FormasDelTextoDeLaHora) {
    struct Caso {
        const char *tecleado, *normal;
    };
    const Caso casos[] = {
        {"12:00 pm", "12:00 PM"},     // the design text, once loaded
        {"12:00 am", "12:00 AM"},
        {"4:05 p.m.", "04:05 PM"},    // a dotted mark becomes AM or PM
        {"4:05 A.M.", "04:05 AM"},
        {"16:40", "04:40 PM"},        // the 24-hour clock
        {"0:10", "12:10 AM"},
        {"7", "07:00 AM"},            // an hour alone
        {"19", "07:00 PM"},
        {"8 30", "8:30"},             // a blank as separator: hour and minutes as typed
        {"10:75", "10:59"},           // minutes above 59: the hour, ":" and 59, no AM or PM
        {"3:99 PM", "3:59"},
        {"15.61", " 3:59"},           // a point as separator, the hour on the 12-hour clock
    };
    for (const Caso& c : casos) EXPECT_EQ(normaliza_hora(c.tecleado), c.normal) << c.tecleado;
}

class AjustesPrognosis_ : public ConCarpeta {};

TEST_F(AjustesPrognosis_, LasNueveClavesSeGuardanYSeLeen) {
    guarda_prognosis({"90", "5", "3", "2024", 'C'});
    const char* esperado[][2] = {{"prgperiodo", "90"}, {"prgdia", "5"},      {"prgmes", "3"},
                                 {"prgano", "2024"},   {"usaVelo", "N"},     {"usaJupaPlu", "N"},
                                 {"usaMenosLuna", "S"}, {"usaTodos", "N"},   {"usaLuna", "N"}};
    for (const auto& [clave, valor] : esperado) EXPECT_EQ(lee_prefer("Predic", clave), valor) << clave;
    // the key is written usaJupaPlu and read back whatever its case
    EXPECT_EQ(lee_prefer("Predic", "usaJupaplu"), "N");
    AjustesPrognosis a = lee_prognosis();
    EXPECT_EQ(a.conjunto, 'C');
    EXPECT_EQ(a.periodo, "90");

    // none chosen: five "N", no set
    guarda_prognosis({"90", "5", "3", "2024", 0});
    for (const char* k : kClavesConjunto) EXPECT_EQ(lee_prefer("Predic", k), "N") << k;
    EXPECT_EQ(lee_prognosis().conjunto, 0);
    // several "S" written by hand: the last one read counts; "s" is not "S"
    escribe_prefer("Predic", "usaVelo", "S");
    escribe_prefer("Predic", "usaTodos", "S");
    escribe_prefer("Predic", "usaLuna", "s");
    EXPECT_EQ(lee_prognosis().conjunto, 'D');
}

TEST(PeriodoTransitos_, LosNumerosDeLosTextos) {
    struct Caso {
        const char *periodo, *dia, *mes, *anio;
        FalloPrognosis fallo;
        int dias;
    };
    const Caso casos[] = {
        {"30", "1", "2", "2024", FalloPrognosis::ninguno, 30},
        {" 7 days", "1", "2", "2024", FalloPrognosis::ninguno, 7},
        {"", "1", "2", "2024", FalloPrognosis::ninguno, 0},       // not a number: 0
        {"-3", "1", "2", "2024", FalloPrognosis::ninguno, -3},    // finds nothing
        {"2.5", "1", "2", "2024", FalloPrognosis::ninguno, 2},    // halves to the even
        {"32767", "1", "2", "2024", FalloPrognosis::ninguno, 32767},
        {"32768", "1", "2", "2024", FalloPrognosis::periodo, 0},
        {"10", "1", "13", "2024", FalloPrognosis::mes, 10},
        {"10", "1", "", "2024", FalloPrognosis::mes, 10},
        {"10", "40", "1", "2024", FalloPrognosis::ninguno, 10},   // day 40 of January counts on
    };
    for (const Caso& c : casos) {
        PeriodoTransitos p;
        EXPECT_EQ(lee_periodo_transitos({c.periodo, c.dia, c.mes, c.anio, 'D'}, p), c.fallo) << c.periodo;
        if (c.fallo != FalloPrognosis::periodo) {
            EXPECT_EQ(p.periodo, c.dias) << c.periodo;
        }
    }
}

}  // namespace
