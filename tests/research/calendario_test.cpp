#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "core/ayudas.h"
#include "core/error_archivo.h"
#include "core/estado.h"
#include "core/nombres.h"
#include "core/textos.h"
#include "platform/perfil.h"
#include "research/calendario_jugador.h"
#include "tests/common/carpeta_prueba.h"
#include "tests/common/fallo_disco.h"
#include "tests/research/serie_prueba.h"

namespace fs = std::filesystem;
using namespace serie_prueba;

namespace {

constexpr const char* kVacia = "<td height='40' width='4%'>&nbsp;</td>";

size_t cuenta(const std::string& t, const std::string& que) {
    size_t n = 0;
    for (size_t i = t.find(que); i != std::string::npos; i = t.find(que, i + 1)) ++n;
    return n;
}

// Thresholds for the grading tests: F needs two hits of transiting Saturn (8) to the natal
// Sun (1) above 50 negative points, D one of Mars (6) to the Ascendant (12) above 70,
// A one of Jupiter (7) to the Sun above 30 positive points, B none.
CifrasJugador cifras_prueba() {
    CifrasJugador c;
    c.Fneg = 180, c.Dneg = 140, c.Aneg = 90, c.Apos = 130, c.Bneg = 110, c.Bpos = 110;
    c.F = 2, c.D = 1, c.A = 1, c.B = 0;
    c.k[0][1][8][1] = 50;
    c.k[1][1][6][12] = 70;
    c.k[2][0][7][1] = 30;
    return c;
}

std::array<std::string, 13> meses_ingleses() {
    return {"", "January", "February", "March", "April", "May", "June", "July", "August", "September", "October",
            "November", "December"};
}

// The weekday of every date from 1600 to 2400 is the civil calendar's, across every month,
// year and leap-year boundary.
TEST(DiaSemana, CalendarioCivil) {
    struct Caso { const char* fecha; int16_t dia; };
    const Caso casos[] = {
        {"31-12-2023", 7}, {"01-01-2024", 1}, {"28-02-2024", 3}, {"29-02-2024", 4}, {"01-03-2024", 5},
        {"28-02-2023", 2}, {"01-03-2023", 3}, {"28-02-1900", 3}, {"01-03-1900", 4}, {"29-02-2000", 2},
        {"31/12/1999", 5}, {"01.01.2000", 6}, {"15-10-1582", 5},
        {"he-2e23", 0}, {"01-01-2e23", 0},   // years beyond counting
    };
    for (const auto& c : casos) EXPECT_EQ(dia_semana(c.fecha), c.dia) << c.fecha;

    using namespace std::chrono;
    int fallos = 0;
    for (sys_days d = sys_days(year{1600} / January / 1); d <= sys_days(year{2400} / December / 31) && fallos < 5;
         d += days{1}) {
        const year_month_day f{d};
        const std::string t = momento(static_cast<int>(unsigned(f.day())), static_cast<int>(unsigned(f.month())),
                                      int(f.year()), 0)
                                  .substr(0, 10);
        const unsigned iso = weekday{d}.iso_encoding();   // 1 Monday to 7 Sunday
        if (dia_semana(t) != static_cast<int16_t>(iso)) {
            ADD_FAILURE() << t << " gives " << dia_semana(t) << ", not " << iso;
            ++fallos;
        }
    }
}

TEST(CalificaPaso, PrimeraQueSeCumple) {
    const CifrasJugador c = cifras_prueba();
    auto d = [](int t, int n, double pos, double neg) { return lee_detalle(detalle(momento(1, 1, 2024, 0), t, n, pos, neg)); };
    struct Caso {
        const char* que;
        double pos, neg;
        std::vector<DetalleJugador> detalles;
        char grado;
    };
    const Caso casos[] = {
        {"Neg above Fneg", 100, 181, {}, 'F'},
        {"Neg above Fneg given negative", 100, -181, {}, 'F'},
        {"Neg exactly Fneg", 100, 180, {}, 'D'},
        {"two F hits with small Neg", 100, 10, {d(8, 1, 0, 51), d(8, 1, 0, 60)}, 'F'},
        {"one F hit is not enough", 100, 10, {d(8, 1, 0, 51)}, 'C'},
        {"a hit needs more than k", 100, 10, {d(8, 1, 0, 50), d(8, 1, 0, 60)}, 'C'},
        {"Neg above Dneg", 200, 141, {}, 'D'},
        {"the D test with small Neg", 200, 10, {d(6, 12, 0, 71)}, 'D'},
        {"A needs its test, Pos and Neg", 131, 89, {d(7, 1, 31, 0)}, 'A'},
        {"Pos exactly Apos is no A", 130, 89, {d(7, 1, 31, 0)}, 'B'},
        {"Neg exactly Aneg is no A", 131, 90, {d(7, 1, 31, 0)}, 'B'},
        {"no A without its hit", 131, 50, {d(7, 1, 30, 0)}, 'B'},
        {"a positive key scores positive points only", 131, 50, {d(7, 1, 0, 31)}, 'B'},
        {"B with no aspect needed", 111, 109, {}, 'B'},
        {"Pos exactly Bpos", 110, 50, {}, 'C'},
        {"detail lines of no valid point score nothing", 100, 10,
         {lee_detalle(detalle("01-01-2024 00.00", 30, 1, 0, 99)), lee_detalle(detalle("01-01-2024 00.00", 8, 24, 0, 99)),
          lee_detalle("01-01-2024 00.00[-1.0],Sun,1,8,1,0,0,0,+0,-99"), d(8, 1, 0, 51)},
         'C'},
    };
    for (const auto& k : casos) EXPECT_EQ(califica_paso(k.pos, k.neg, k.detalles, c), k.grado) << k.que;
    EXPECT_TRUE(califica_hora('B', 0, {}, c)) << "a count of 0 is always met";
    EXPECT_TRUE(califica_hora('F', -3, {}, c));
}

class Calendario : public ConCarpeta {
protected:
    void SetUp() override {
        ConCarpeta::SetUp();
        carga_tablas_nombres();
    }
    std::string escribe(const std::string& rel, const std::string& texto) {
        carpeta->escribe(rel, texto);
        perfil_olvida();
        return carpeta->archivo(rel);
    }
    CalendarioJugador de(const std::string& serie) {
        return calendario_de_serie(serie, "s.tgx", cifras_prueba(), meses_ingleses());
    }
};

// The lines of the calendar after the header of its first month.
std::vector<std::string> tras_cabecera(const std::string& htm) {
    std::vector<std::string> r;
    bool dentro = false;
    for (std::string_view l : lineas_texto(htm)) {
        if (dentro) r.emplace_back(l);
        if (l.find("Saturday") != std::string_view::npos && !dentro) dentro = true;
    }
    return r;
}

TEST_F(Calendario, TresPasosAlDiaDesdeUnMiercoles) {
    // 1 May 2024 is a Wednesday: nine empty cells, then the first step's
    const CalendarioJugador r = de(serie(1, 5, 2024, 5, 3));
    ASSERT_FALSE(r.estrellas);
    const std::vector<std::string> l = tras_cabecera(r.htm);
    ASSERT_GT(l.size(), 20u);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(l[static_cast<size_t>(i)], kVacia) << i;
    EXPECT_EQ(l[9], "<td bgcolor='#ffff00' height='40' width='4%'><span lang='es'>");
    EXPECT_EQ(l[10], "<font size='4'><b>&nbsp;01</b></font></span></td>");
    // the cells of Wednesday to Saturday close the first row; Sunday the 5th opens the next
    EXPECT_EQ(l[9 + 9 * 2 + 1], "<font size='4'><b>&nbsp;04</b></font></span></td>") << "Saturday the 4th";
    EXPECT_EQ(l[9 + 12 * 2], "</tr>");
    EXPECT_EQ(l[9 + 12 * 2 + 1], "<tr>");
    EXPECT_EQ(l[9 + 12 * 2 + 3], "<font size='4'><b>&nbsp;05</b></font></span></td>");
}

// A series starting mid-month and mid-day lands in its own cells; the steps of a month are
// placed by date and time, and a month is closed before the next opens.
TEST_F(Calendario, CeldasPorFechaYHora) {
    // 30 April 2024 (Tuesday) at 16.00, three steps a day up to 2 May
    const CalendarioJugador r = de(serie(30, 4, 2024, 2, 3, 16));
    const std::vector<std::string> l = tras_cabecera(r.htm);
    // Tuesday is the third day: six empty cells for Sunday and Monday, two for the >08 and
    // >16 blocks of the 30th, then its >24 block
    for (int i = 0; i < 8; ++i) EXPECT_EQ(l[static_cast<size_t>(i)], kVacia) << i;
    EXPECT_EQ(l[9], "<font size='4'><b>&nbsp;30</b></font></span></td>");
    EXPECT_EQ(l[10], "</tr>");
    EXPECT_EQ(l[11], "</tbody></table></td><td height='1' width='16'></td></tr></tbody></table>");
    EXPECT_EQ(l[12], "<br>");
    EXPECT_NE(l[13].find("May 2024"), std::string::npos);
    EXPECT_EQ(cuenta(r.htm, "April 2024"), 1u);
    // HTML tables open and close in pairs, never more than the month's two deep
    int hondo = 0, maximo = 0;
    for (size_t i = 0; i < r.htm.size(); ++i) {
        if (r.htm.compare(i, 6, "<table") == 0) maximo = std::max(maximo, ++hondo);
        if (r.htm.compare(i, 8, "</table>") == 0) --hondo;
        ASSERT_GE(hondo, 0);
    }
    EXPECT_EQ(hondo, 0);
    EXPECT_EQ(maximo, 2);
    EXPECT_EQ(cuenta(r.htm, "<tr>"), cuenta(r.htm, "</tr>"));
}

TEST_F(Calendario, CambioDeMesYAnio) {
    // the same month of two years, and steps out of order within a month
    std::string s = std::string(kCabecera) + "\r\n";
    for (const auto& [d, m, y, h, neg] : std::vector<std::tuple<int, int, int, double, double>>{
             {15, 1, 2024, 8, 50}, {15, 1, 2025, 8, 50}, {16, 1, 2025, 0, 50}, {15, 1, 2025, 16, 50}, {15, 1, 2025, 20, 190}})
        s += total(momento(d, m, y, h), 100, neg) + "\r\n";
    const CalendarioJugador r = de(s);
    EXPECT_EQ(cuenta(r.htm, "January 2024"), 1u);
    EXPECT_EQ(cuenta(r.htm, "January 2025"), 1u);
    EXPECT_LT(r.htm.find("January 2024"), r.htm.find("January 2025"));
    // 15 January 2025 is a Wednesday: its >08 cell, then one cell for 16.00 and 20.00 both
    const std::string enero = r.htm.substr(r.htm.find("January 2025"));
    const std::vector<std::string> l = tras_cabecera(enero);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(l[static_cast<size_t>(i)], kVacia) << i;
    EXPECT_EQ(l[11], "<font size='4'><b>&nbsp;15</b></font></span></td>");
    EXPECT_EQ(l[12], "<td bgcolor='#800000' height='40' width='4%'><span lang='es'>") << "the worse grade of the two";
    EXPECT_EQ(l[13], "<font size='4'><b>&nbsp;15</b></font></span></td>");
    EXPECT_EQ(l[15], "<font size='4'><b>&nbsp;16</b></font></span></td>");
    EXPECT_EQ(cuenta(enero, "&nbsp;15</b>"), 2u) << "two steps of one block share its cell";
}

TEST_F(Calendario, ListaDeCalificaciones) {
    std::string s = std::string(kCabecera) + "\r\n";
    const std::string c = momento(2, 5, 2024, 8);
    const std::string d1 = detalle(c, 8, 1, 0, 60), d2 = detalle(c, 8, 1, 0, 70);
    const std::string setenta_y_cinco(75, 'x');
    s += d1 + "\r\n" + setenta_y_cinco + "\r\n" + d2 + "\r\n" + total(c, 100, 10) + "\r\n\r\n";
    s += total(momento(2, 5, 2024, 16), 100, 10) + "\n";
    const CalendarioJugador r = de(s);
    EXPECT_EQ(r.tgg, std::string(kCabecera) + "\r\n" + d1 + "\r\n" + setenta_y_cinco + "\r\n" + d2 + "\r\n" +
                         total(c, 100, 10) + ", F\r\n\r\n" + total(momento(2, 5, 2024, 16), 100, 10) + ", C\r\n");
}

// The size limit: a series of exactly 500,000 bytes is a calendar, one byte more a list of
// stars, its times as hours and minutes.
TEST_F(Calendario, ListaDeEstrellas) {
    std::string s = std::string(kCabecera) + "\r\n" + total(momento(3, 5, 2024, 13.75), 100, 190) + "\r\n" +
                    total(momento(3, 5, 2024, 21.99), 131, 10) + "\r\n";
    s += std::string(kTopeCalendario - s.size() - 2, '.') + "\r\n";   // one long line that grades nothing
    ASSERT_EQ(s.size(), kTopeCalendario);
    EXPECT_FALSE(de(s).estrellas);
    s += "-";
    const CalendarioJugador r = de(s);
    ASSERT_TRUE(r.estrellas);
    EXPECT_EQ(r.htm.find("<table"), std::string::npos);
    EXPECT_EQ(r.htm, "<html><body>\r\n03-05-2024 13:45 * <br>\r\n03-05-2024 21:59 **** <br>\r\n</body></html>\r\n");
    EXPECT_NE(r.tgg.find("\r\n03-05-2024 13:45, + 330.27, - 561.47, +100.00%, -190.00%, F\r\n"), std::string::npos);
}

// A series that cannot be graded names its line; nothing is written.
TEST_F(Calendario, SerieDanadaNoEscribeNada) {
    struct Caso { const char* que; std::string texto; const char* motivo; size_t linea; };
    const std::string c = momento(2, 5, 2024, 8);
    const Caso casos[] = {
        {"empty", "", "serie_vacia", 0},
        {"header only", std::string(kCabecera) + "\r\n", "serie_vacia", 0},
        {"details only", std::string(kCabecera) + "\r\n" + detalle(c, 1, 2, 3, 4) + "\r\n", "serie_vacia", 0},
        {"weighted totals", std::string(kCabecera) + "\r\n" + c + "[-1.0], + 330.27, - 561.47\r\n", "serie_linea", 2},
        {"no date", std::string(kCabecera) + "\r\n\r\nxx-05-2024 08.00, +1, -2, +3%, -4%\r\n", "serie_linea", 3},
        {"day 30 of February", std::string(kCabecera) + "\r\n" + total("30-02-2024 08.00", 1, 2) + "\r\n", "serie_linea", 2},
        {"month 13", std::string(kCabecera) + "\r\n" + total("01-13-2024 08.00", 1, 2) + "\r\n", "serie_linea", 2},
        {"hour 25", std::string(kCabecera) + "\r\n" + total("01-05-2024 25.00", 1, 2) + "\r\n", "serie_linea", 2},
        {"binary", std::string(kCabecera) + "\r\n\x01\x02\x03\xff\xfe\x05\x06\r\n", "serie_linea", 2},
    };
    for (const auto& k : casos) {
        const std::string ruta = escribe("series/s.tgx", k.texto);
        const auto antes = archivos_de(carpeta->archivo("series"));
        try {
            escribe_calendario(ruta, meses_ingleses());
            ADD_FAILURE() << k.que << ": no error";
        } catch (const ErrorArchivo& e) {
            EXPECT_EQ(e.motivo, k.motivo) << k.que;
            EXPECT_EQ(e.linea, k.linea) << k.que;
            EXPECT_NE(std::string(e.what()).find(ruta), std::string::npos) << e.what();
        }
        EXPECT_EQ(archivos_de(carpeta->archivo("series")), antes) << k.que;
    }
}

// Only a .tgx is taken, by its own extension, and only that extension changes: a name
// without it would have made the calendar's name the series' own.
TEST_F(Calendario, NombresDeLasSalidas) {
    const std::string s = serie(1, 5, 2024, 1, 3);
    for (const char* rel : {"a.tgx.d/s.tgr", "a.tgx.d/s", "a.tgx.d/s.tgx.bak"}) {
        const std::string ruta = escribe(rel, s);
        const auto antes = archivos_de(carpeta->archivo("a.tgx.d"));
        try {
            escribe_calendario(ruta, meses_ingleses());
            ADD_FAILURE() << rel;
        } catch (const ErrorArchivo& e) {
            EXPECT_EQ(e.motivo, "serie_no_tgx") << rel;
        }
        EXPECT_EQ(archivos_de(carpeta->archivo("a.tgx.d")), antes) << rel;
        EXPECT_EQ(carpeta->lee(rel), s) << rel;
        fs::remove(ruta);
    }
    const CalendarioEscrito r = escribe_calendario(escribe("a.tgx.d/Mayo.TGX", s), meses_ingleses());
    EXPECT_EQ(r.htm, carpeta->archivo("a.tgx.d/Mayo.htm"));
    EXPECT_EQ(r.tgg, carpeta->archivo("a.tgx.d/Mayo.tgg"));
    EXPECT_EQ(archivos_de(carpeta->archivo("a.tgx.d")), (std::set<std::string>{"Mayo.TGX", "Mayo.htm", "Mayo.tgg"}));
    EXPECT_NE(carpeta->lee("a.tgx.d/Mayo.htm").find("May 2024"), std::string::npos);

    // both are for people to read: what the series holds in Windows-1252 arrives in UTF-8
    std::string acentos = s;
    acentos.insert(acentos.find("\r\n"), " Mu\xF1oz 12\xB0");
    const CalendarioEscrito a = escribe_calendario(escribe("a.tgx.d/Junio.tgx", acentos), meses_ingleses());
    const CalendarioJugador cal = calendario_de_serie(acentos, a.tgg, lee_cifras_jugador(carpeta->archivo("gamblers.ini")),
                                                      meses_ingleses());
    EXPECT_EQ(carpeta->lee("a.tgx.d/Junio.tgg"), utf8_de_1252(cal.tgg));
    EXPECT_EQ(carpeta->lee("a.tgx.d/Junio.htm"), utf8_de_1252(cal.htm));
    EXPECT_NE(carpeta->lee("a.tgx.d/Junio.tgg").find(" Mu\xC3\xB1oz 12\xC2\xB0\r\n"), std::string::npos);
    EXPECT_EQ(carpeta->lee("a.tgx.d/Junio.tgx"), acentos);   // the series read stays as it was
}

TEST_F(Calendario, CifrasDelArchivo) {
    // the shipped thresholds read whole
    const CifrasJugador c = lee_cifras_jugador(carpeta->archivo("gamblers.ini"));
    EXPECT_GT(c.Fneg, c.Dneg);
    EXPECT_GT(c.F, 0);
    EXPECT_GT(c.k[0][1][8][1], 0) << "[F] -Sa-Su";
    EXPECT_GT(c.k[2][0][7][1], 0) << "[A] +Ju-Su";

    struct Caso { const char* que; const char* texto; const char* motivo; size_t linea; const char* nombra; };
    const char* completo = "[Cifras]\r\nFneg=180\r\nDneg=140\r\nAneg=90\r\nApos=130\r\nBneg=110\r\nBpos=110\r\nF=2\r\nD=1\r\nA=2\r\n";
    const Caso casos[] = {
        {"a count missing", completo, "cifra_falta", 0, "[Cifras] B"},
        {"a threshold empty", "[Cifras]\r\nFneg=\r\n", "cifra_falta", 0, "[Cifras] Fneg"},
        {"no number", "[Cifras]\r\nFneg=high\r\n", "cifra_valor", 2, "Fneg=high"},
        {"beyond 16 bits", "[Cifras]\r\nFneg=40000\r\n", "cifra_valor", 2, "Fneg=40000"},
    };
    for (const auto& k : casos) {
        try {
            lee_cifras_jugador(escribe("g.ini", k.texto));
            ADD_FAILURE() << k.que;
        } catch (const ErrorArchivo& e) {
            EXPECT_EQ(e.motivo, k.motivo) << k.que;
            EXPECT_EQ(e.linea, k.linea) << k.que;
            EXPECT_NE(std::string(e.what()).find(k.nombra), std::string::npos) << e.what();
        }
    }
    const CifrasJugador d = lee_cifras_jugador(escribe("g.ini", std::string(completo) + "B=0.5\r\n[a]\r\n-SA-SU=12.5\r\n"));
    EXPECT_EQ(d.B, 0) << "halves to even";
    EXPECT_EQ(d.k[2][1][8][1], 12) << "keys matched whatever their case";
    try {
        lee_cifras_jugador(escribe("g.ini", std::string(completo) + "B=1\r\n[D]\r\n+Ve-05=1e9\r\n"));
        ADD_FAILURE();
    } catch (const ErrorArchivo& e) {
        EXPECT_EQ(e.linea, 13u);
    }

    // a thresholds file that lacks a value stops the calendar before it writes
    carpeta->escribe("gamblers.ini", completo);
    perfil_olvida();
    const std::string ruta = escribe("s/x.tgx", serie(1, 5, 2024, 1, 3));
    EXPECT_THROW(escribe_calendario(ruta, meses_ingleses()), ErrorArchivo);
    EXPECT_EQ(archivos_de(carpeta->archivo("s")), std::set<std::string>{"x.tgx"});
}

// A calendar or grade list the disk refuses is reported with its file and why; the two
// files are replaced together or not at all, so both stay as they were.
TEST_F(Calendario, NoEscritoNombraArchivoYCausa) {
    struct Caso { const char* archivo; PasoArchivo paso; int error; const char* causa; };
    const Caso casos[] = {
        {"x.htm", PasoArchivo::abre, EROFS, "causa_solo_lectura"},
        {"x.htm", PasoArchivo::escribe, ENOSPC, "causa_lleno"},
        {"x.htm", PasoArchivo::renombra, EIO, "causa_otra"},
        {"x.tgg", PasoArchivo::escribe, ENOSPC, "causa_lleno"},
        {"x.tgg", PasoArchivo::sincroniza, ENOSPC, "causa_lleno"},
        {"x.tgg", PasoArchivo::renombra, EIO, "causa_otra"},
        {"x.tgg", PasoArchivo::abre, EACCES, "causa_solo_lectura"},
    };
    const std::string s = serie(1, 5, 2024, 1, 3);
    for (const auto& k : casos) {
        const std::string ruta = escribe("c/x.tgx", s);
        carpeta->escribe("c/x.htm", "old");
        carpeta->escribe("c/x.tgg", "old");
        const std::string fallido = carpeta->archivo(std::string("c/") + k.archivo);
        {
            const FalloDisco fallo(k.archivo, k.paso, k.error);
            try {
                escribe_calendario(ruta, meses_ingleses());
                ADD_FAILURE() << k.archivo << ": no error";
            } catch (const ErrorArchivo& e) {
                EXPECT_EQ(e.archivo, fallido);
                EXPECT_NE(std::string(e.what()).find(fallido), std::string::npos) << e.what();
                EXPECT_NE(std::string(e.what()).find(texto_idioma("Mensajes", k.causa)), std::string::npos)
                    << k.archivo << ": " << e.what();
            }
        }
        EXPECT_EQ(carpeta->lee("c/x.htm"), "old") << k.archivo << " " << static_cast<int>(k.paso);
        EXPECT_EQ(carpeta->lee("c/x.tgg"), "old") << k.archivo << " " << static_cast<int>(k.paso);
        EXPECT_EQ(archivos_de(carpeta->archivo("c")), (std::set<std::string>{"x.tgx", "x.htm", "x.tgg"}));
    }
    // a first calendar whose grade list cannot be written leaves neither file
    std::remove(carpeta->archivo("c/x.htm").c_str());
    std::remove(carpeta->archivo("c/x.tgg").c_str());
    {
        const FalloDisco fallo("x.tgg", PasoArchivo::renombra, EIO);
        EXPECT_THROW(escribe_calendario(escribe("c/x.tgx", s), meses_ingleses()), ErrorArchivo);
    }
    EXPECT_EQ(archivos_de(carpeta->archivo("c")), std::set<std::string>{"x.tgx"});
}

}  // namespace
