/*
 * Grades the steps of a series by the thresholds of gamblers.ini and turns the grades into a web
 * page and a copy of the series whose total lines end in a grade letter. escribe_calendario leads:
 * it loads the thresholds, reads the series, hands both to calendario_de_serie and writes the two
 * results. There the detail lines are gathered until a total line arrives, since a step's details
 * stand before its total; califica_paso grades the step and the list is emptied. Up to
 * kTopeCalendario bytes the page is a calendar of months, above that a plain list with stars.
 * Unusable input raises ErrorArchivo before an output file is opened.
 */
#include "research/calendario_jugador.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "core/ayudas.h"
#include "core/error_archivo.h"
#include "core/numeros.h"
#include "core/textos.h"
#include "platform/archivos.h"
#include "platform/rutas.h"

// The position of a code is the point number found in fields 3 and 4 of a detail line, and the
// code itself is part of the threshold keys. Points 3 and 12 with the positive sign look up
// "+Mo-AS", so a change of order here would attach thresholds to other points.
const std::array<const char*, kPuntosJugador> kCodigosJugador = {
    "XX", "Su", "No", "Mo", "Me", "Ve", "Ma", "Ju", "Sa", "Ur", "Ne", "Pl",
    "AS", "02", "03", "04", "05", "06", "07", "08", "09", "MC", "11", "12"};

namespace {

// A letter's position is the first index of CifrasJugador::k and the letter is the name of its ini
// section; lee_cifras_jugador and califica_hora both rely on this. C is absent because it is what
// remains when no other grade applies.
constexpr const char* kGrados = "FDAB";   // the grades with an aspect test, in their order

// Line kinds of a series by their length in characters.
constexpr size_t kLargoDetalle = 76;   // this long or longer: an aspect detail line
// With the two limits beside it this leaves lengths 6 to 74 for total lines, and one of those that
// does not parse stops the run.
constexpr size_t kLargoOtra = 75;      // exactly this long, or 5 and less: copied only
constexpr size_t kLargoMinimo = 5;

// ---------------------------------------------------------------- the calendar's HTML

// A month's header: its title row, the day heads Sunday to Saturday with their three
// eight-hour blocks, and an opened row for the first week.
std::string cabecera_semana(const std::string& mes, int anio) {
    // The outer table, its cell, the day table and the first week's row are still open when this
    // text ends. The caller must add the cells, close the row and then write kCierreMes.
    std::string t =
        "<table style='border-collapse: collapse;' id='AutoNumber7' border='0' bordercolor='#111111' cellpadding='0' "
        "cellspacing='0' height='1' width='755'>"
        "<tbody><tr>"
        "<td height='19' width='25'>&nbsp;</td>"
        "<b><span lang='en-us'>"
        "<font face='Arial' size='4'>";
    for (int i = 0; i < 43; ++i) t += "&nbsp;";
    t += "</font>";
    t += "<font face='Arial' size='5'>" + mes + " " + formato_ceros(anio, 4);
    t += "</font><font face='Arial' size='4'>"
         "&nbsp;</font></span></b></td><td height='19' width='16'>&nbsp;</td></tr>"
         " <tr><td height='1' width='25'></td><td height='1' width='714'><table style='border-collapse: collapse;' "
         "id='AutoNumber8' border='1' bordercolor='#111111' cellpadding='0' cellspacing='0' height='226' width='100%'>"
         "<tbody><tr><td colspan='3' height='29' width='24%'>&nbsp;&nbsp;&nbsp;<font face='Arial'><b>Sunday</b></font><br>"
         "&nbsp;<span lang='en-us'><font size='2'>&gt;</font></span><font size='2'>08<span lang='en-us'>"
         "&nbsp;&nbsp;&nbsp;&nbsp;"
         "&gt;16&nbsp;&nbsp;&nbsp;&nbsp; &gt;24</span></font></td><td colspan='3' height='29' width='14%'>"
         "&nbsp;&nbsp;&nbsp; <b><font face='Arial'>Monday</font></b><br>"
         "<span lang='en-us'>&nbsp;<font size='2'>&gt;</font></span><font size='2'>08<span lang='en-us'>"
         "&nbsp;&nbsp;&nbsp;&nbsp;&gt;16&nbsp;&nbsp;&nbsp;&nbsp; &gt;24</span></font></td><td colspan='3' height='29' "
         "width='14%'>&nbsp;&nbsp;&nbsp; <b><font face='Arial'>Tuesday</font></b><br>"
         "<span lang='en-us'>&nbsp;<font size='2'>&gt;</font></span><font size='2'>08<span lang='en-us'>"
         "&nbsp;&nbsp;&nbsp;&nbsp;&gt;16&nbsp;&nbsp;&nbsp;&nbsp; &gt;24</span></font></td><td colspan='3' height='29' "
         "width='14%'>&nbsp;<b><font face='Arial'>Wednesday</font></b><br>"
         "<span lang='en-us'>&nbsp;<font size='2'>&gt;</font></span><font size='2'>08<span lang='en-us'>"
         "&nbsp;&nbsp;&nbsp;&nbsp;"
         "&gt;16&nbsp;&nbsp;&nbsp;&nbsp; &gt;24</span></font></td><td colspan='3' height='29' width='14%'>&nbsp;&nbsp; "
         "<b><font face='Arial'>Thursday</font></b><br><span lang='en-us'>&nbsp;<font size='2'>&gt;</font></span>"
         "<font size='2'>08<span lang='en-us'>&nbsp;&nbsp;&nbsp;&nbsp;"
         "&gt;16&nbsp;&nbsp;&nbsp;&nbsp; &gt;24</span></font></td><td colspan='3' height='29' width='15%'>"
         "&nbsp;&nbsp;&nbsp;&nbsp; <b><font face='Arial'>Friday</font></b><br><span lang='en-us'><font size='2'>"
         "&nbsp;&gt;</font></span><font size='2'>08<span lang='en-us'>&nbsp;&nbsp;&nbsp;&nbsp;"
         "&gt;16&nbsp;&nbsp;&nbsp;&nbsp; &gt;24</span></font></td><td colspan='3' height='29' width='15%'>"
         "&nbsp;&nbsp;&nbsp; <b><font face='Arial'>Saturday</font></b><br><span lang='en-us'>&nbsp;<font size='2'>"
         "&gt;</font></span><font size='2'>08<span lang='en-us'>&nbsp;&nbsp;&nbsp;&nbsp;"
         "&gt;16&nbsp;&nbsp;&nbsp;&nbsp; &gt;24</span></font></td></tr><tr>";
    return t;
}

// Stands in for a block without a step, so that later cells keep their column under the right day.
constexpr const char* kCeldaVacia = "<td height='40' width='4%'>&nbsp;</td>";
// Closes a month: its day table, the cell that holds it, and its outer table.
constexpr const char* kCierreMes =
    "</tbody></table></td><td height='1' width='16'></td></tr></tbody></table>";
constexpr const char* kPie =
    "<table style='border-collapse: collapse;' id='AutoNumber9' border='0' bordercolor='#111111' cellpadding='0' "
    "cellspacing='0' width='99%'>";
constexpr const char* kCierreCalendario[] = {
    kPie, "<tbody><tr>", "<td width='50%'>&nbsp;</td>", "<td width='50%'>&nbsp;</td>", "</tr></tbody></table>",
    "</body></html>"};

// The number of stars doubles as the rank of the grade: estrellas() measures the string and the
// calendar keeps the lower count. The strings must therefore grow from the worst grade to the
// best.
struct Grado {
    char letra;
    const char* celda;
    const char* estrellas;
};
// Row 2 must stay the C row, because grado_de falls back to it by index.
constexpr Grado kGradosCelda[] = {
    {'F', "<td bgcolor='#800000' height='40' width='4%'><span lang='es'>", "*"},
    {'D', "<td bgcolor='#ff0000' height='40' width='4%'><span lang='es'>", "**"},
    {'C', "<td bgcolor='#ffff00' height='40' width='4%'><span lang='es'>", "***"},
    {'B', "<td bgcolor='#00ff00' height='40' width='4%'><span lang='es'>", "****"},
    {'A', "<td bgcolor='#00ffff' height='40' width='4%'><span lang='es'>", "*****"},
};
const Grado& grado_de(char letra) {
    for (const Grado& g : kGradosCelda)
        if (g.letra == letra) return g;
    // A letter outside the table is shown as C, so the returned reference is valid for any input.
    return kGradosCelda[2];
}
// Fewer stars, the worse grade.
int estrellas(char letra) { return static_cast<int>(std::string_view(grado_de(letra).estrellas).size()); }

// Ends each line with CR and LF, whatever line ends the series had.
void linea(std::string& t, std::string_view l) {
    t += l;
    t += "\r\n";
}

// ---------------------------------------------------------------- reading the series

// The serial day of a Gregorian date: consecutive days have consecutive numbers and
// number 0 modulo 7 falls on a Sunday.
double serie_dia(double d, double m, double y) {
    // There is no year 0 in the calendar, so year -1 becomes 0, -2 becomes -1, and the leap-year
    // sums run on without a gap.
    if (y < 0) y += 1;
    // Every earlier month is first counted as 31 days; the branch for March onwards takes the
    // excess off again. For March, Int(0.4 * 3 + 2.3) is 3, and 62 - 3 gives the 59 days of
    // January and February.
    double n = 365 * y + d + 31 * (m - 1);
    // January and February come before the leap day, so their leap days are counted up to the year
    // before.
    if (m < 3) n += Int((y - 1) / 4 - Int(Int((y - 1) / 100 + 1) * 3 / 4));
    else n = n - Int(0.4 * m + 2.3) + Int(y / 4) - Int((Int(y / 100) + 1) * 3 / 4);
    // The constant shift puts Sundays on multiples of 7. For 1 January 2000 the sum is 730485 and
    // the result 36161, which leaves 6 modulo 7, a Saturday.
    return n - 693960 - 365 + 1;
}

// A position past the end counts as no digit, so callers may test short lines without checking the
// length first.
bool cifras(std::string_view t, size_t desde, size_t cuantas) {
    for (size_t i = desde; i < desde + cuantas; ++i)
        if (i >= t.size() || t[i] < '0' || t[i] > '9') return false;
    return true;
}

int dias_del_mes(int mes, int anio) {
    // The month indexes this table directly, so callers must have checked that it is 1 to 12.
    static constexpr int dias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool bisiesto = (anio % 4 == 0 && anio % 100 != 0) || anio % 400 == 0;
    return mes == 2 && bisiesto ? 29 : dias[mes - 1];
}

// A total line of a step: date DD?MM?YYYY and time HH.ff at its start, the positive and
// negative percentages in fields 3 and 4.
struct Paso {
    int dia = 0, mes = 0, anio = 0;
    // In hours with hundredths, not minutes: 14.50 is half past two.
    double hora = 0;
    double pos = 0, neg = 0;
};

// Reads the number before the first percent sign and ignores what follows. A field without the
// sign, without a number or with an infinite value is refused, and lee_paso then refuses the whole
// line.
bool porcentaje(std::string_view campo, double& valor) {
    const size_t signo = campo.find('%');
    if (signo == std::string_view::npos || !tiene_numero(campo.substr(0, signo))) return false;
    valor = Val(campo.substr(0, signo));
    return std::isfinite(valor);
}

bool lee_paso(std::string_view l, Paso& p) {
    // The length test must come before l[13] is read, as the digit tests reach no further than
    // position 12 by then.
    if (!cifras(l, 0, 2) || !cifras(l, 3, 2) || !cifras(l, 6, 4) || !cifras(l, 11, 2) || l.size() < 16 ||
        l[13] != '.' || !cifras(l, 14, 2))
        return false;
    p.dia = static_cast<int>(Val(l.substr(0, 2)));
    p.mes = static_cast<int>(Val(l.substr(3, 2)));
    p.anio = static_cast<int>(Val(l.substr(6, 4)));
    p.hora = Val(l.substr(11, 5));
    // The month range is tested before dias_del_mes is called, which would otherwise read outside
    // its table.
    if (p.anio < 1 || p.mes < 1 || p.mes > 12 || p.dia < 1 || p.dia > dias_del_mes(p.mes, p.anio)) return false;
    // Hours from 24.00 to 24.99 are accepted; calendario_de_serie puts them in the day's last
    // block.
    if (p.hora >= 25) return false;
    if (!porcentaje(campo_n(l, 3), p.pos) || !porcentaje(campo_n(l, 4), p.neg)) return false;
    // Kept as a magnitude, since the thresholds for negatives are compared as positive numbers.
    p.neg = std::fabs(p.neg);
    return true;
}

// One cell of the calendar: a step's eight-hour block and its grade (the worst of the
// steps that fall in it).
struct Celda {
    char grado = 'C';
    int dia = 0;
};

struct PasoGraduado {
    int anio, mes, dia;
    double serie;   // serial day
    long bloque;    // 0 to 2: the eight-hour block of its time
    char grado;
};

struct Mes {
    // Starts at infinity so that the first step's day replaces it in the std::min pass.
    double primer_dia = std::numeric_limits<double>::infinity();   // serial day of its first step
    std::map<long, Celda> celdas;   // by block number from that day's Sunday
};

// The calendar of the cells, one table per month in the order of the months.
std::string dibuja_calendario(const std::map<std::pair<int, int>, Mes>& meses_serie,
                              const std::array<std::string, 13>& meses) {
    std::string t;
    linea(t, "<html><body>");
    bool primero = true;
    for (const auto& [clave, mes] : meses_serie) {
        const auto [anio, numero] = clave;
        if (!primero) {
            linea(t, kCierreMes);
            linea(t, "<br>");
        }
        primero = false;
        linea(t, cabecera_semana(meses[static_cast<size_t>(numero)], anio));
        // rbegin needs at least one cell. The caller makes a month only from a step and then gives
        // it that step's cell, so no month arrives empty.
        const long ultima = mes.celdas.rbegin()->first;
        // Walks the numbers from the first Sunday to the last filled cell, 21 to a week and 3 to a
        // day. Cells before the first step come out blank, and nothing is drawn after the last
        // step.
        for (long c = 0; c <= ultima; ++c) {
            if (c > 0 && c % 21 == 0) linea(t, "<tr>");   // the header opened the first row
            auto i = mes.celdas.find(c);
            if (i == mes.celdas.end()) {
                linea(t, kCeldaVacia);
            } else {
                linea(t, grado_de(i->second.grado).celda);
                linea(t, "<font size='4'><b>&nbsp;" + formato_ceros(i->second.dia, 2) + "</b></font></span></td>");
            }
            if (c % 21 == 20) linea(t, "</tr>");
        }
        // A month that stops in mid-week has not met the closing test in the loop, so its row is
        // closed here.
        if (ultima % 21 != 20) linea(t, "</tr>");
    }
    // The loop closes a month only when another one follows, which leaves the last to be closed
    // here.
    linea(t, kCierreMes);
    for (const char* l : kCierreCalendario) linea(t, l);
    return t;
}

}  // namespace

// ---------------------------------------------------------------- thresholds and grading

CifrasJugador lee_cifras_jugador(const std::string& ruta) {
    // Reading the file first tells an unreadable file apart from a missing key, which is reported
    // by name below.
    if (!lee_bytes(resuelve_ruta(ruta))) throw ErrorArchivo(ruta, 0, "no_se_lee");
    // a whole number of the 16-bit range, or the error that names the key and its line
    auto entero = [&ruta](const ValorConLinea& v, const std::string& nombre) -> int16_t {
        const double x = Val(v.valor);
        // The range is checked before CInt, so the conversion to 16 bits cannot overflow.
        if (!tiene_numero(v.valor) || !cabe_en_entero(x))
            throw ErrorArchivo(ruta, v.linea, "cifra_valor", nombre + "=" + v.valor);
        return CInt(x);
    };
    CifrasJugador c;
    const std::pair<const char*, int16_t*> claves[] = {
        {"Fneg", &c.Fneg}, {"Dneg", &c.Dneg}, {"Aneg", &c.Aneg}, {"Apos", &c.Apos}, {"Bneg", &c.Bneg},
        {"Bpos", &c.Bpos}, {"F", &c.F},       {"D", &c.D},       {"A", &c.A},       {"B", &c.B}};
    for (const auto& [clave, destino] : claves) {
        const auto v = lee_ini_linea("Cifras", clave, ruta);
        // These ten figures are required, while a pair threshold further down may be missing or
        // empty and then keeps its initial value.
        if (!v || v->valor.empty()) throw ErrorArchivo(ruta, 0, "cifra_falta", std::string("[Cifras] ") + clave);
        *destino = entero(*v, clave);
    }
    for (size_t g = 0; g < 4; ++g) {
        const std::string seccion(1, kGrados[g]);
        for (size_t signo = 0; signo < 2; ++signo)
            for (size_t a = 0; a < kPuntosJugador; ++a)
                for (size_t b = 0; b < kPuntosJugador; ++b) {
                    // For grade D, the negative sign and points 1 and 3, this looks up "-Su-Mo" in
                    // section [D].
                    const std::string clave =
                        (signo == 0 ? "+" : "-") + std::string(kCodigosJugador[a]) + "-" + kCodigosJugador[b];
                    const auto v = lee_ini_linea(seccion, clave, ruta);
                    if (v && !v->valor.empty()) c.k[g][signo][a][b] = entero(*v, clave);
                }
    }
    return c;
}

DetalleJugador lee_detalle(std::string_view l) {
    DetalleJugador d;
    // A line with too few fields, or with an unusable point number, is returned without being
    // marked valid. It still takes a place in the step's list, but califica_hora skips it.
    if (!tiene_campos(l, 22)) return d;
    auto punto = [](std::string_view campo, int& n) {
        if (!tiene_numero(campo)) return false;
        const double v = Val(campo);
        // Written as a negated range so that a NaN fails too. Whole numbers below kPuntosJugador
        // are required because they index the threshold tables.
        if (!(v >= 0 && v < kPuntosJugador) || v != std::floor(v)) return false;
        n = static_cast<int>(v);
        return true;
    };
    if (!punto(campo_n(l, 3), d.transito) || !punto(campo_n(l, 4), d.natal)) return d;
    d.positivos = Val(campo_n(l, 20));
    d.negativos = Val(campo_n(l, 21));
    d.valido = true;
    return d;
}

bool califica_hora(char grado, int16_t necesarios, const std::vector<DetalleJugador>& detalles,
                   const CifrasJugador& c) {
    // A required count of 0 or less is met without looking at the details. For A and B the
    // percentages alone then decide; for F or D the step takes that grade at once.
    if (necesarios <= 0) return true;
    const char* g = std::char_traits<char>::find(kGrados, 4, grado);
    if (!g) return false;
    const auto& k = c.k[static_cast<size_t>(g - kGrados)];
    int aciertos = 0;
    for (const DetalleJugador& d : detalles) {
        if (!d.valido) continue;
        const auto a = static_cast<size_t>(d.transito), b = static_cast<size_t>(d.natal);
        const int16_t kp = k[0][a][b], kn = k[1][a][b];
        // A threshold of 0 or less is switched off, and a value equal to its threshold does not
        // count. One detail can score twice, once for its positive and once for its negative
        // value.
        if (kp > 0 && d.positivos > kp) ++aciertos;
        if (kn > 0 && std::fabs(d.negativos) > kn) ++aciertos;
        if (aciertos >= necesarios) return true;
    }
    return false;
}

char califica_paso(double pos, double neg, const std::vector<DetalleJugador>& detalles, const CifrasJugador& c) {
    neg = std::fabs(neg);
    // The order decides between grades that would both fit, the worst first. F and D need either
    // enough pairs or a high negative, while A and B need the pairs and both percentages. With
    // Fneg 60, Dneg 40, required counts above 0 and no pair over its threshold, a negative of 45
    // passes F and gets D.
    if (califica_hora('F', c.F, detalles, c) || neg > c.Fneg) return 'F';
    if (califica_hora('D', c.D, detalles, c) || neg > c.Dneg) return 'D';
    if (califica_hora('A', c.A, detalles, c) && pos > c.Apos && neg < c.Aneg) return 'A';
    if (califica_hora('B', c.B, detalles, c) && pos > c.Bpos && neg < c.Bneg) return 'B';
    return 'C';
}

int16_t dia_semana(std::string_view t) {
    const double d = Val(t.substr(0, 2));
    // The start is capped at the text's length because substr throws beyond it; a short text gives
    // an empty piece instead.
    const double m = Val(t.substr(std::min<size_t>(3, t.size()), 2));
    const double y = Val(t.substr(t.size() >= 4 ? t.size() - 4 : 0));
    const double v = serie_dia(d, m, y);
    // a year such as "2e23" leaves no whole day number to count weeks on
    if (!std::isfinite(v) || std::fabs(v) > 1e12) return 0;
    // Int rounds down, so the remainder is 0 to 6 for days before the zero day as well. Monday
    // gives 1, and Sunday's 0 is returned as 7.
    const double r = v - 7 * Int(v / 7);
    return static_cast<int16_t>(r == 0 ? 7 : r);
}

// ---------------------------------------------------------------- the calendar of a series

CalendarioJugador calendario_de_serie(std::string_view serie, const std::string& nombre, const CifrasJugador& c,
                                      const std::array<std::string, 13>& meses) {
    CalendarioJugador r;
    r.estrellas = serie.size() > kTopeCalendario;
    // The extra sixteenth leaves room for the three characters added to each total line.
    r.tgg.reserve(serie.size() + serie.size() / 16);
    const std::vector<std::string_view> lineas = lineas_texto(serie);
    std::vector<DetalleJugador> detalles;
    detalles.reserve(kDetallesPaso);
    std::vector<PasoGraduado> pasos;
    if (r.estrellas) linea(r.htm, "<html><body>");
    bool hay_pasos = false;

    for (size_t i = 0; i < lineas.size(); ++i) {
        const std::string_view l = lineas[i];
        // The first line is copied whatever its length, so a long header is not taken for a
        // detail.
        if (i == 0 || l.size() == kLargoOtra || l.size() <= kLargoMinimo) {
            linea(r.tgg, l);   // the header and the other lines are copied
            continue;
        }
        if (l.size() >= kLargoDetalle) {
            // Details beyond kDetallesPaso are still copied to the output but have no part in the
            // grade.
            if (detalles.size() < kDetallesPaso) detalles.push_back(lee_detalle(l));
            linea(r.tgg, l);
            continue;
        }
        Paso p;
        if (!lee_paso(l, p)) throw ErrorArchivo(nombre, i + 1, "serie_linea", std::string(l));
        const char g = califica_paso(p.pos, p.neg, detalles, c);
        // Without this the next step would also be graded on the details of this one.
        detalles.clear();
        hay_pasos = true;
        if (r.estrellas) {
            // the time as hours and minutes
            std::string cambiada(l);
            // Hundredths of an hour become minutes: ".50" turns into ":30". The replacement is as
            // long as the original, so the first 16 characters are still the date and time.
            cambiada.replace(13, 3, ":" + formato_ceros(CInt(Val(l.substr(14, 2)) * 0.6), 2));
            linea(r.htm, cambiada.substr(0, 16) + " " + grado_de(g).estrellas + " <br>");
            linea(r.tgg, cambiada + ", " + g);
            continue;
        }
        linea(r.tgg, std::string(l) + ", " + g);
        // Blocks are 8 hours long, so 15.99 falls in block 1 and 16.00 in block 2; the cap keeps
        // 24.50, which would be block 3, out of the next day's cells.
        pasos.push_back({p.anio, p.mes, p.dia, serie_dia(p.dia, p.mes, p.anio),
                         std::min(2L, static_cast<long>(Int(p.hora / 8))), g});
    }
    // Tested by the flag and not by pasos, which stays empty when the star list is made.
    if (!hay_pasos) throw ErrorArchivo(nombre, 0, "serie_vacia");
    if (r.estrellas) {
        linea(r.htm, "</body></html>");
        return r;
    }

    // each month from the Sunday of the week of its first step; a step's cell is its day's
    // from there and its eight-hour block, whatever the order of the steps
    std::map<std::pair<int, int>, Mes> meses_serie;
    // The first day of each month must be known before any cell is numbered, since steps may come
    // in any order; hence two passes.
    for (const PasoGraduado& p : pasos) {
        Mes& m = meses_serie[{p.anio, p.mes}];
        m.primer_dia = std::min(m.primer_dia, p.serie);
    }
    for (const PasoGraduado& p : pasos) {
        Mes& m = meses_serie[{p.anio, p.mes}];
        // For a month that begins on day 36161, a Saturday, the Sunday is 36155. That day's cells
        // are 18 to 20, the end of the first row, and the next day starts the second row at 21.
        const double domingo = 7 * Int(m.primer_dia / 7);
        const long n = static_cast<long>(3 * (p.serie - domingo)) + p.bloque;
        // An existing cell is left as it is, and the next line lowers its grade only for a worse
        // step. The day number needs no update because a cell belongs to a single day.
        auto [celda, nueva] = m.celdas.try_emplace(n, Celda{p.grado, p.dia});
        if (!nueva && estrellas(p.grado) < estrellas(celda->second.grado)) celda->second.grado = p.grado;
    }
    r.htm = dibuja_calendario(meses_serie, meses);
    return r;
}

// ---------------------------------------------------------------- the command's files

bool es_serie_tgx(std::string_view ruta) {
    const std::string sin = quita_extension(ruta);
    // What quita_extension took off is the extension, compared without regard to case.
    return minusculas(ruta.substr(sin.size())) == ".tgx";
}

std::string cambia_extension(std::string_view ruta, std::string_view extension) {
    return quita_extension(ruta) + std::string(extension);
}

CalendarioEscrito escribe_calendario(const std::string& ruta, const std::array<std::string, 13>& meses) {
    // nothing is created before the series is known to be one: its own name would be
    // the calendar's otherwise
    if (!es_serie_tgx(ruta)) throw ErrorArchivo(ruta, 0, "serie_no_tgx");
    const CifrasJugador c = lee_cifras_jugador(ruta_programa("gamblers.ini"));
    const auto serie = lee_bytes(resuelve_ruta(ruta));
    if (!serie) throw ErrorArchivo(ruta, 0, "no_se_lee");
    // The path is passed as it was given, so an error about a line names the file as the user
    // knows it.
    const CalendarioJugador cal = calendario_de_serie(*serie, ruta, c, meses);

    CalendarioEscrito r;
    r.htm = cambia_extension(ruta, ".htm");
    r.tgg = cambia_extension(ruta, ".tgg");
    r.estrellas = cal.estrellas;
    // the calendar and its grade list replace the old ones together, or neither does;
    // both are for people to read (the program never reads them back), so in UTF-8
    ArchivoSeguro htm, tgg;
    if (!htm.abre(resuelve_ruta(r.htm), true, Codificacion::utf8)) throw ErrorArchivo::no_escrito(r.htm);
    if (!tgg.abre(resuelve_ruta(r.tgg), true, Codificacion::utf8)) throw ErrorArchivo::no_escrito(r.tgg);
    htm.escribe(cal.htm);
    tgg.escribe(cal.tgg);
    // A null result means that both files were closed in place; otherwise the pointer tells which
    // name to report.
    if (const ArchivoSeguro* fallo = cierra_juntos(htm, tgg)) throw ErrorArchivo::no_escrito(fallo == &htm ? r.htm : r.tgg);
    return r;
}
