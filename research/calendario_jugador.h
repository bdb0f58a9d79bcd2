#pragma once
// The gamblers' calendar. Every step of a score series (the .tgx listing of a transit-wave
// run) is graded F, D, A, B or C from its positive and negative percentages and from the
// points of single aspects, with the thresholds of gamblers.ini. The grades become an
// HTML calendar of coloured cells (one table per month, a row a week of seven days of
// three eight-hour blocks), or for a series of more than 500,000 bytes a list of star
// ratings; beside it goes the grade list (.tgg), the series with each graded line followed
// by its grade.
//
// Plain code. The window side (the file choice, opening the results on the desktop) is
// research/ui; tools/calendario writes the same files from the command line.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The point codes of the grading keys, by the point numbers 0 to 23 of the series' detail
// lines (0 none, 1 Sun, 2 node, 3 Moon, 4 to 11 Mercury to Pluto, 12 Ascendant, 13 to 20
// the cusps of houses 2 to 9, 21 MC, 22 and 23 the cusps of houses 11 and 12).
inline constexpr int kPuntosJugador = 24;
extern const std::array<const char*, kPuntosJugador> kCodigosJugador;

// A series over this many bytes is written as the star list.
inline constexpr size_t kTopeCalendario = 500000;
// Detail lines of one step that the grading keeps (further ones are only copied).
inline constexpr size_t kDetallesPaso = 251;

// The thresholds of gamblers.ini: [Cifras] and, for the grades F, D, A and B (0 to 3),
// the points above which an aspect between two points is a hit: [grade] "+a-b" for its
// positive points, "-a-b" for its negative points (a transiting, b natal; 0 = no test).
struct CifrasJugador {
    int16_t Fneg = 0, Dneg = 0, Aneg = 0, Apos = 0, Bneg = 0, Bpos = 0;
    int16_t F = 0, D = 0, A = 0, B = 0;   // hits that each grade's aspect test needs
    // [grade][0 positive, 1 negative][transiting point][natal point]
    std::array<std::array<std::array<std::array<int16_t, kPuntosJugador>, kPuntosJugador>, 2>, 4> k{};
};

// Reads gamblers.ini at ruta. Throws ErrorArchivo naming the file, the key and its line
// when a [Cifras] value is missing (every grade needs its own), or when any value is not a
// whole number of the 16-bit range.
CifrasJugador lee_cifras_jugador(const std::string& ruta);

// The fields of a detail line that the grading reads; valido false when the line has
// fewer than 22 fields or its point numbers are not 0 to 23 (it then scores no hit).
struct DetalleJugador {
    bool valido = false;
    int transito = 0, natal = 0;   // fields 3 and 4
    double positivos = 0;          // field 20
    double negativos = 0;          // field 21
};
DetalleJugador lee_detalle(std::string_view linea);

// Whether the aspect test of grade ('F', 'D', 'A' or 'B') finds at least `necesarios`
// hits among the step's detail lines; a count of 0 or less is always met.
bool califica_hora(char grado, int16_t necesarios, const std::vector<DetalleJugador>& detalles,
                   const CifrasJugador& c);

// The grade of a step of percentages pos and neg (neg taken as its absolute value):
// F, D, A, B or C, the first that holds.
char califica_paso(double pos, double neg, const std::vector<DetalleJugador>& detalles, const CifrasJugador& c);

// Weekday of a date text DD?MM?YYYY: 1 Monday to 7 Sunday; 0 for a year beyond counting.
int16_t dia_semana(std::string_view fecha);

// The calendar and the grade list of a series (its bytes). nombre names the series in
// messages; meses holds the month names 1 to 12. Throws ErrorArchivo naming the series
// and the line when a total line has no valid date, time or percentages, or when the
// series holds no total line.
struct CalendarioJugador {
    std::string htm;   // the calendar, or the star list
    std::string tgg;   // the grade list
    bool estrellas = false;
};
CalendarioJugador calendario_de_serie(std::string_view serie, const std::string& nombre, const CifrasJugador& c,
                                      const std::array<std::string, 13>& meses);

// Whether a path names a .tgx file (its own extension, whatever its case).
bool es_serie_tgx(std::string_view ruta);
// The path with its file name's extension replaced by extension (".tgg", ".htm").
std::string cambia_extension(std::string_view ruta, std::string_view extension);

// The whole command without windows: reads the series at ruta and gamblers.ini of the
// program folder, writes the calendar (.htm) and the grade list (.tgg) beside the series
// (each whole or not at all). Throws ErrorArchivo before writing anything when the path is
// no .tgx or a file cannot be used, or when a file cannot be written.
struct CalendarioEscrito {
    std::string htm, tgg;
    bool estrellas = false;
};
CalendarioEscrito escribe_calendario(const std::string& ruta, const std::array<std::string, 13>& meses);
