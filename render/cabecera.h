#pragma once
// Routines beside the wheel: the chart header and the zenith distance of a point.
#include <cstdint>
#include <string>

#include "calc/estado.h"
#include "core/registro.h"
#include "platform/lienzo.h"

// Writes the header of the current person (reg_natal) in the lienzo's top-left part
// (month names from nucleo().nombres_meses, loaded by carga_tablas_nombres):
// name, date, time and zone, place, coordinates, and the house system (or the chart
// kind that stands for it). u = Width / 1200; the lines start at x = u * x / 10 and lie
// at u * y plus 1, 20, 40, 60, 80 and 120 units, in Arial at size u. A line that cannot
// be made (a month that is not 1 to 12) is left out; the others are still written.
// With rueda, the wheel drawn beside the header (centre and outer radius, twips), a line
// that would reach into its circle is cut short, ending in "...".
struct CirculoRueda {
    double x, y, r;
};
void cabecera_carta(const OpcionesCarta& o, float x, float y, lienzo& l, const CirculoRueda* rueda = nullptr);
// The same for the person of a record of the caller's.
void cabecera_carta(const RegistroNatal& r, const OpcionesCarta& o, float x, float y, lienzo& l,
                    const CirculoRueda* rueda = nullptr);

// The house system the chart of the options shows, as the header's last line names it:
// the system of prefer.ini, or what the chart kind computes in its place (the meridian
// houses, "0 Aries", the name the heliocentric kind was given), or the zenith chart's name.
std::string texto_sistema(const OpcionesCarta& o);

// Degrees between the birth place's zenith and the point (a PuntoCarta of slot 0 of c) at
// the time of c's last chart angles; in the right-ascension, prime-vertical, horizon and
// meridian kinds the fixed values those kinds stand for.
double distancia_cuerpo(const EstadoCalculo& c, const OpcionesCarta& o, int16_t punto);

// The angle folded into [-180, 180]: itself when |angle| <= 180, else
// -sign(angle) * (360 - |angle|). Single precision, as its callers keep it.
float pasa180(double angulo);
