#pragma once
// Plain rules of the main window's charts: the place and zone fields of the chart of the
// moment, the texts of the mouse-over label, the numbers the main window puts into the
// natal data window's boxes, and a record's place and RAMC for the combined charts.
// No Qt here.
#include <ctime>
#include <string>
#include <string_view>

#include "core/registro.h"
#include "platform/reloj.h"

// ---------------------------------------------------------------- the chart of the moment

// The zone fields of an offset in hours (universal time minus local time): the whole
// hours towards zero in two digits with "-" before a negative offset ("-05", "01", and
// "-00" for an offset between -1 and 0), and the rest in whole minutes, rounded, in two
// digits. -5.75 gives "-05" and "45", -3.5 gives "-03" and "30".
void huso_ahora(double zona, std::string& horas, std::string& minutos);

// Writes the place of the chart of the moment into the record: longitude and latitude
// in minutes of arc (west and north positive) as degrees in three digits, minutes rounded
// (halves to even; 60 may come out), a letter, and seconds "00"; and the zone fields
// (huso_ahora). Other fields are left as they are.
void lugar_ahora(float longitud, float latitud, float zona, RegistroNatal& r);

// An instant (seconds since 1970) at the residence (place and country joined by a comma)
// as the chart of the moment's record: the name [Pantalla] Carta_ahora, no surname, the
// date and time to the second on the residence's clock (its zone history, read in
// universal time: the desktop's zone plays no part), and the exact time kind; when the
// atlas holds the residence, its place (lugar_ahora), the residence as place and no zone
// name, with lon, lat (minutes of arc, west and north positive) and zona as the atlas gave
// them: true. Not held: false, the record keeps the place fields it had and the time is
// read on the clock of its own zone. m is the local moment written.
bool registro_momento(std::time_t instante, const std::string& reside, RegistroNatal& r, float& lon, float& lat,
                      float& zona, MomentoLocal& m);

// ---------------------------------------------------------------- the natal data window's boxes

// A field's text as a box shows it: cut at its first NUL, blanks trimmed at both ends.
std::string texto_de_campo(std::string_view campo);

// Degrees and minutes of an angle for the latitude or longitude boxes: Str of the whole
// degrees of |valor|, the letter (positiva when valor > 0, else negativa) and Str of the
// whole minutes left, truncated (8.999 gives " 8" and " 59"); segundos the whole seconds
// left after those minutes. A value a hair below a whole minute by binary rounding
// (40.4) counts as that minute.
struct AnguloCaja {
    std::string grados, letra, minutos, segundos;
};
AnguloCaja angulo_en_caja(double valor, char positiva, char negativa);

// A record's hour (0 to 24) on the natal data window's 12-hour clock: below 12 the hour
// text as it stands with "AM", 12 with "PM", above 12 Str(hour - 12) with "PM".
struct HoraCaja {
    std::string hora, ampm;
};
HoraCaja hora_en_caja(std::string_view hora);

// ---------------------------------------------------------------- places and RAMC

// A record's longitude in decimal degrees, west positive (degrees, minutes and seconds;
// negative for "E"), and its latitude, north positive ("S" negative).
double longitud_registro(const RegistroNatal& r);
double latitud_registro(const RegistroNatal& r);

// A longitude brought into -180 to 180 degrees: beyond them it goes round once more the
// other way (200 gives -160; 180 and -180 stay).
double pliega_longitud(double longitud);

// The RAMC (local sidereal time, radians) of a record's chart, computed without touching
// the program's chart state: the current record, the position tables and modo_llamada
// are as they were afterwards.
double ramc_de(const RegistroNatal& r);

// A record number taken from the settings checked against a persons file: n itself when
// the file has a record n, else 1 when the file has records, else 0.
int registro_en_archivo(int n, const std::string& ruta);

// The record number (from 1) of that person in a persons file: the first record equal to
// it byte for byte, else the first with the same surname and first name; 0 when none.
int busca_persona(const std::string& ruta, const RegistroNatal& persona);
