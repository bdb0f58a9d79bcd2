#pragma once
// The transit list: the exact aspects that the transiting bodies of a period make to the
// natal points, each once, at its own local clock time at the residence, with the days
// (for the Moon the clock times) around it that the aspect is in orb; written, sorted by
// time, as the TR- listing of the program folder.
//
// Exactness is found, not estimated: every transiting body's longitude is followed
// through the period (daily, hourly through the days around a station) and every time it
// passes an aspect point of a natal point the instant is solved for with the program's own
// ephemeris. A body that turns before the point is never listed; each pass after a station
// is. The residence's zone is the offset its zone history gives at each instant.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "calc/estado.h"
#include "core/atlas.h"
#include "techniques/listado_fechado.h"
#include "techniques/prognosis.h"

// The aspects of the list, in the order the old listings named them.
inline constexpr int kAngulosTransito[7] = {0, 180, 120, 90, 60, 30, 150};

// The transiting bodies of a set ('A' to 'E'; 0 none) over a period of that many days
// (from 999 days on, Jupiter to Pluto only), and the natal points they aspect: the Sun,
// the Moon, Mercury to Pluto, the Ascendant and the MC (from 999 days on, Pluto, the
// Ascendant and the MC).
std::vector<int> cuerpos_transito(char conjunto, int periodo);
std::vector<int> natales_transito(int periodo);
// The orb that brackets an aspect of the body in the set, degrees: the Moon 12.9; the
// Sun, Mercury, Venus and Mars 2, but 1 in set A; the others 1.
float orbe_transito(int cuerpo, char conjunto);

// The period in universal time (Julian days): from the local midnight that begins the
// start day at the residence to the one that ends its last day.
struct IntervaloUniversal {
    double desde = 0, hasta = 0;
};
IntervaloUniversal periodo_universal(const PeriodoTransitos& p, const HistoriaZona& zona);

// One exact aspect.
struct EventoTransito {
    double instante = 0;    // universal time, Julian day
    int cuerpo = 0;         // transiting body (chart point)
    int natal = 0;          // natal point (chart point)
    int angulo = 0;         // of kAngulosTransito
    double punto = 0;       // the aspect point: where the body stands at exactness, degrees
    // For the Moon the instants it stands one degree before and after the point; for the
    // others those the aspect enters and leaves its orb (three years away at most).
    double desde = 0, hasta = 0;
};

// The longitude of a body (1, 3 to 11) at an instant of universal time as the positions
// pass (posiciones_fecha) gives it, degrees; the state c is scratch.
double longitud_transito(EstadoCalculo& c, int cuerpo, double dia_juliano);

// Every exact aspect of the period, each once, in the listing's order: by local date and
// minute, then body, then natal point. natal: longitudes by chart point (slot 0 of the
// chart shown). The set A keeps the aspects its body makes while its daily motion is below
// half a degree.
std::vector<EventoTransito> busca_transitos(const std::array<double, kPuntos>& natal, const PeriodoTransitos& p,
                                            const HistoriaZona& zona);

// One line of the listing: local date and time of exactness, " tr" and the body with the
// aspect point, the angle, " na" and the natal point with its position, and the bracket
// "(MM.DD>MM.DD)" of the days in orb, or for the Moon "(hh:mm>hh:mm)".
std::string linea_transito(const EventoTransito& e, const std::array<double, kPuntos>& natal,
                           const HistoriaZona& zona, const NombresListado& nombres);
// The listing: an empty first line, then each event's line after CR LF, and a last CR LF.
std::string texto_transitos(const std::vector<EventoTransito>& eventos, const std::array<double, kPuntos>& natal,
                            const HistoriaZona& zona, const NombresListado& nombres);

// The run of the menu command once the set-up window is confirmed, without windows: the
// stored settings (prefer.ini [Predic]), the residence's zone from its history (none:
// universal time), the natal longitudes of the chart shown; the TR- listing of the person
// at the moment `ahora` in the program folder. Nothing is written when the settings give
// no run or no aspect is found.
Listado lista_transitos(const std::array<double, kPuntos>& natal, const RegistroNatal& persona,
                        const std::optional<LugarAtlas>& residencia, const MomentoLocal& ahora);
