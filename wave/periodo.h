#pragma once
// The period of a run and the finishing of its graph file.
#include <optional>
#include <string>
#include <string_view>

#include "wave/estado.h"

// Sets periodo_dias, inicio_juliano and fecha_inicio of o for a start given in
// local time (hour and hundredths of an hour) at a place of zone zona (universal time
// minus local time), a period and a step in days, centred on the start when asked.
// Touches no ephemeris clock.
void fija_periodo(EstadoOnda& o, double anio, double mes, double dia, int hora, int centesimas, float zona,
                  double periodo, double salto, bool centrar);

// A period and a step in days from the set-up window's box and its unit list: the unit's
// index (minutes, hours, days, and for a period months of 30.4375 days and years of
// 365.25 days); nothing when no unit is chosen, the value in force then stays.
std::optional<double> dias_de_periodo(double valor, int unidad);
std::optional<double> dias_de_salto(double valor, int unidad);

// The longest step or span a graph file may give, days (ten thousand years): the time
// axis walks no longer one.
inline constexpr long kLapsoMaximo = 3652500;

// Whether a graph file may give dias as its step or span: above 0 and up to
// kLapsoMaximo, read as the Single the graph window reads.
bool lapso_dibujable(double dias);

// Whether a run over lapso days (the period and one step) at a step of salto days (0: one
// step over the whole period) makes every step: its single-precision counter, summed step
// after step, must still move at the end of the period. A step far finer than a long
// period stops moving it (a minute's after some 45 years, an hour's after some 2870), and
// the steps after that would never be made.
bool pasos_alcanzan(double lapso, double salto);

// After a run: keeps in the graph file its header and every line shorter than 100
// characters (hour "24" written "00"); with copia_tgx the full file is first copied to
// the same name ending in "x". False when a file cannot be written.
bool depura_grafico(const std::string& ruta, bool copia_tgx);

// Whether a mean counts a line of a graph file: it holds a "+" and none of ">", "<",
// ",180,", ",-1,", ",-2,".
bool linea_contada(std::string_view linea);

// Mean positive and negative totals of the counted lines of a graph file; nothing when no
// line counts.
struct MediaGrafico {
    int cuenta = 0;
    float positiva = 0;
    float negativa = 0;
};
std::optional<MediaGrafico> media_grafico(const std::string& ruta);
