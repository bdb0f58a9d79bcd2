#pragma once
// The calendar day count every clock of the program is built on.

// Days since Julian day 2415020.0 (1899 December 31, 12:00) of a calendar date and clock
// time. The count is linear in day, hour, minute and second (day 32 of January is
// February 1; hours may be negative or past 24). Years -1 and 0 are both the
// astronomical year 0. Dates before 1582 October 26, 12:00 are Julian-calendar dates.
// Touches no clock: the ephemeris sets its clocks from this count.
double dias_desde_1900(double anio, double mes, double dia, double hora, double minuto, double segundo);

// The date dias_desde_1900 reads as the day of a Julian day: Julian-calendar dates before
// JD 2299172.0 (where that reading switches calendars), Gregorian ones from then on; the
// years before 1 as it takes them (-1 for the astronomical year 0). Typed back, the date
// gives the same day, so a listing dated with it shows the day its positions belong to.
struct FechaDia {
    long long anio = 0;
    int mes = 0, dia = 0;
};
FechaDia fecha_de_juliano(double dia_juliano);
