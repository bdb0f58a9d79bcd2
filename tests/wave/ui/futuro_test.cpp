// The plain rules of the set-up window and the driver: the time field's normal form,
// the start hour it gives, the field checks, the save dialog's answer, the remembered
// hour and the aspect file of each period command.
#include <gtest/gtest.h>

#include "wave/ui/futuro.h"

namespace {

TEST(NormalizaHora, FormasDeLaHora) {
    struct Caso { const char* tecleado; const char* normal; };
    const Caso casos[] = {
        {"21:05", "09:05 PM"},     // 24-hour clock
        {"9", "09:00 AM"},         // ":" appended to the hour alone
        {"7 P.M.", "07:00 PM"},    // dotted mark
        {"7 a.m.", "07:00 AM"},
        {"10:75", "10:59"},        // not a time of day: minutes held to 59, the mark lost with them
        {"12:15 AM", "12:15 AM"},
        {"0:30", "12:30 AM"},
        {"13:30", "01:30 PM"},
        {"12:00", "12:00 PM"},
        {"  09:05 PM ", "09:05 PM"},
        {"23:59", "11:59 PM"},
        {"14.5", " 2:5 PM"},       // a point is no time separator: hour and minutes as typed, 12-hour
        {"abc", " 12: AM"},        // no number at all: hour 0 becomes 12, nothing is lost to an error
    };
    for (const Caso& c : casos) EXPECT_EQ(normaliza_hora(c.tecleado), c.normal) << c.tecleado;
}

TEST(NormalizaHora, LaFormaNormalNoCambia) {
    for (const char* t : {"09:05 PM", "12:00 AM", "01:30 PM", "11:59 AM"}) EXPECT_EQ(normaliza_hora(t), t);
}

TEST(HoraInicio, DelRelojDeDoceHoras) {
    struct Caso { const char* texto; double hora, minutos, centesimas; };
    const Caso casos[] = {
        {"12:15 AM", 0, 15, 25},
        {"12:15 PM", 12, 15, 25},
        {"01:30 PM", 13, 30, 50},
        {"11:30 PM", 23, 30, 50},
        {"09:09 AM", 9, 9, 15},    // 9 / 0.6 = 15
        {"10:59", 10, 59, 98},     // without a mark: morning
        {"10:03 AM", 10, 3, 5},    // 3 / 0.6 = 5
    };
    for (const Caso& c : casos) {
        const HoraInicio h = lee_hora_inicio(c.texto);
        EXPECT_EQ(h.hora, c.hora) << c.texto;
        EXPECT_EQ(h.minutos, c.minutos) << c.texto;
        EXPECT_EQ(h.centesimas, c.centesimas) << c.texto;
    }
}

TEST(CompruebaCampos, PrimeraQueFalla) {
    struct Caso { const char *anio, *mes, *dia, *hora, *periodo, *salto, *clave; };
    const Caso casos[] = {
        {"2024", "3", "5", "09:05 PM", "7", "1", ""},
        {"", "3", "5", "09:05 PM", "7", "1", "Anio"},
        {"", "13", "40", "30", "0", "0", "Anio"},    // the first failing check wins
        {"2024", "0", "5", "09:05 PM", "7", "1", "Mes"},
        {"2024", "13", "5", "09:05 PM", "7", "1", "Mes"},
        {"2024", "", "5", "09:05 PM", "7", "1", "Mes"},
        {"2024", "3", "0", "09:05 PM", "7", "1", "Dia"},
        {"2024", "3", "32", "09:05 PM", "7", "1", "Dia"},
        {"2024", "3", "31", "24:00", "7", "1", ""},   // 24 is still accepted
        {"2024", "3", "5", "25:00", "7", "1", "Hora"},
        {"2024", "3", "5", "-1:00", "7", "1", "Hora"},
        {"2024", "3", "5", "09:05 PM", "0", "1", "Periodo"},
        {"2024", "3", "5", "09:05 PM", "", "1", "Periodo"},
        {"2024", "3", "5", "09:05 PM", "7", "0", "Salto"},
        {"2024", "3", "5", "09:05 PM", "7", "0.5", "Salto"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(comprueba_campos(c.anio, c.mes, c.dia, c.hora, c.periodo, c.salto), c.clave)
            << c.anio << "/" << c.mes << "/" << c.dia << " " << c.hora << " " << c.periodo << " " << c.salto;
}

TEST(GraficoElegido, RespuestaDelDialogoDeGuardar) {
    struct Caso { const char* nombre; std::optional<std::string> ruta; };
    const Caso casos[] = {
        {"/home/ana/results", "/home/ana/results.TGR"},
        {"/home/ana/results.tgr", "/home/ana/results.tgr"},
        {"/home/ana/Results.TgR", "/home/ana/Results.TgR"},
        {"/home/ana/results.txt", std::nullopt},
        {"*.tgr", std::nullopt},                      // the pattern left by a cancel
        {"", std::nullopt},
        {"/home/ana/.velkaris/results", "/home/ana/.velkaris/results.TGR"},   // a dot in a folder
        {"/home/ana/v1.2/week.tgr", "/home/ana/v1.2/week.tgr"},
    };
    for (const Caso& c : casos) EXPECT_EQ(grafico_elegido(c.nombre), c.ruta) << c.nombre;
}

TEST(HoraRecordada, MarcaAntesDeLosDosPuntosYHorasAltas) {
    struct Caso { const char* guardada; const char* normal; bool aviso; };
    const Caso casos[] = {
        {"11PM:30", "11:00 PM", false},
        {"9AM:15", "9:00 AM", false},
        {"09:05 PM", "09:05 PM", false},
        {"21:05", "21:05", false},
        {"25:10", "12:10", false},
        {"-30:10", "12:10", false},     // taken without sign
        {"12", "12", false},            // no ":" to work with
        {"10:30 AM:", "10:30 AM:", true},
    };
    for (const Caso& c : casos) {
        bool aviso = false;
        EXPECT_EQ(normaliza_hora_recordada(c.guardada, aviso), c.normal) << c.guardada;
        EXPECT_EQ(aviso, c.aviso) << c.guardada;
    }
}

TEST(ArchivoPeriodo, TablaDePeriodos) {
    const std::string exacta = "Aspect_Files\\TR-NA_Exact_birth_time\\";
    const std::string mundial = "Aspect_Files\\Mundane\\";
    struct Caso { int codigo; const char* modo; bool detalle; std::string archivo; };
    const Caso casos[] = {
        {1, "#P", false, exacta + "1_Day-100.aps"},
        {2, "#P", false, exacta + "1_Week-100.aps"},
        {2, "#P", true, exacta + "1_Week-100+MO.aps"},
        {3, "#P", false, exacta + "1_Month-100.aps"},
        {4, "#P", false, exacta + "1_Year-100.aps"},
        {5, "#P", false, exacta + "2_Hours-100.aps"},
        {6, "#P", false, exacta + "3_Days-100.aps"},
        {7, "#P", false, exacta + "6_Hours-100.aps"},
        {8, "#P", false, exacta + "6_Month-100.aps"},
        {1, "#M", false, mundial + "1_Day-100-Mundane.aps"},
        {2, "#M", false, mundial + "1_Week-100-Mundane.aps"},
        {2, "#M", true, mundial + "1_Week-100-Mundane+MO.aps"},
        {4, "#M", false, mundial + "1_Year-100-Mundane.aps"},
        {8, "#M", false, mundial + "actual.aps"},
        // the easy mode names its file; "#P" with a comma still takes the personal folders
        {2, "#P,tm_05_1_Week.aps", false, exacta + "tm_05_1_Week.aps"},
        {2, "#M,tm_18_1_Week.aps", false, mundial + "tm_18_1_Week.aps"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(archivo_periodo(c.codigo, c.modo, 3, c.detalle, "actual.aps"), c.archivo) << c.codigo << c.modo;
}

TEST(ArchivoPeriodo, CarpetaPorPrecisionDeLaHora) {
    const char* esperadas[] = {"Aspect_Files\\TR-NA_Time_unknown\\", "Aspect_Files\\TR-NA_Time_unknown\\",
                               "Aspect_Files\\TR-NA_Time_may_vary_over_1_hour\\",
                               "Aspect_Files\\TR-NA_Exact_birth_time\\"};
    for (int p = 0; p <= 3; ++p) {
        EXPECT_EQ(carpeta_periodo("#P", p), esperadas[p]) << p;
        EXPECT_EQ(carpeta_periodo("#M", p), "Aspect_Files\\Mundane\\") << p;
    }
    // an unknown precision takes the folder without house cusps
    EXPECT_EQ(carpeta_periodo("#P", -1), esperadas[0]);
    EXPECT_EQ(carpeta_periodo("#P", 7), esperadas[0]);
}

}  // namespace
