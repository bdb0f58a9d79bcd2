#pragma once
// The present moment, replaceable by tests.
#include <ctime>
#include <functional>

struct MomentoLocal { int anio, mes, dia, hora, minuto, segundo; };

// Local civil time now (the desktop's clock and zone).
MomentoLocal ahora_local();
// Seconds since 1970 now.
std::time_t ahora_unix();
// Tests fix the clock; an empty function restores the real one.
void fija_reloj(std::function<std::time_t()> reloj);
// Local time of a given instant, in the desktop's zone.
MomentoLocal local_de(std::time_t t);
// The calendar date and clock time of a given instant in universal time.
MomentoLocal universal_de(std::time_t t);

// Seconds since local midnight, with fractions (the timer of progress captions).
double segundos_del_dia();
