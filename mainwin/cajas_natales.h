#pragma once
// How the main window hands a chart to the natal data window: the boxes filled from a
// record, so that the window's own save button stores it.
#include "core/registro.h"

class Entradat;

// The time kinds of the window's accuracy list.
inline constexpr int kHoraDesconocida = 0;
inline constexpr int kHoraExacta = 3;

// The date, the time and the accuracy list of a record. A record's hour on the 24-hour
// clock goes to the 12-hour box with AM or PM; hour "24" (the birth time unknown) puts
// the accuracy list on "time unknown", so that it is stored as unknown again. exactitud
// is the list entry to take (-1: the record's own time kind).
void cajas_fecha(Entradat& e, const RegistroNatal& r, int exactitud = -1);

// Every box a person's record fills: sex, date and time, time kind, zone, longitude,
// latitude, place and country (the record's place split at its first comma).
void cajas_de_registro(Entradat& e, const RegistroNatal& r);

// The latitude boxes, all four, as the record has them.
void cajas_latitud(Entradat& e, const RegistroNatal& r);
