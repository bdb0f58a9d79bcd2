#pragma once
// The birth data of a person record as a chart is cast from them: the calendar date, the
// local time, the zone and the place, read once from the record's text fields.
#include <string>

#include "core/registro.h"

struct DatosNacimiento {
    double anio = 0, mes = 0, dia = 0;
    double hora = 0;              // local time in hours; noon when the hour is "24" (unknown)
    float zona = 0;               // universal time minus local time, hours
    float longitud = 0;           // degrees, positive west
    float latitud = 0;            // degrees, positive north
    bool hora_desconocida = false;   // time kind "00": houses from the Sun
};

// The birth data of a record. The place field loses its NULs first, as every record a
// chart is cast from is kept.
DatosNacimiento lee_nacimiento(RegistroNatal& r);
// The same without touching the record.
DatosNacimiento datos_nacimiento(const RegistroNatal& r);

// What keeps a record's birth data from being cast: the name of its first field out of
// range ("Anio", "Mes", "Dia", "Hora", "Minutos", "Segundos", "HusoHor", "HusoMin",
// "LonGra", "LonMin", "LonSeg", "LonEW", "LatGra", "LatMin", "LatSeg", "LatNS"), or ""
// when every one is within the range the natal data window lets a user type: year -999
// to 9999, a month and a day of it, hour 0 to 24 (24: time unknown), minutes and seconds
// 0 to 59, zone -14 to 12 hours, longitude up to 360 degrees (the meridian chart kind
// writes its place east, 0 to 360, and such charts are stored as persons) and latitude
// up to 90.
// Year, month, day and hour must hold a number; an empty minute, second, zone or place
// field counts as 0, and a blank hemisphere letter as W or N, as the chart reads them.
std::string campo_danado(const RegistroNatal& r);

// A field that campo_danado names, as the natal data window labels it for the user
// ("Mes": "Month", "HusoMin": "Zone", "LatNS": "Latitude"); the field name itself when the
// language file lacks the label.
std::string etiqueta_campo(const std::string& campo);

// The message for a record of a persons file that campo_danado refuses: the language
// file's text, then the file, the record number and the person with the field at fault
// (etiqueta_campo).
std::string aviso_registro_danado(const std::string& archivo, int numero, const RegistroNatal& r,
                                  const std::string& campo);

// The same message for the current person (reg_natal, record [Nombres] ultimo of the
// persons file in use) when its birth data cannot be cast; "" when they can.
std::string aviso_persona_actual();
// The same for a record taken as the current person (record ultimo of the persons file).
std::string aviso_persona_actual(const RegistroNatal& r);

// The birth place as the sky-geometry features read it (the zenith chart, the great-circle
// export, the zenith distances of the wheel): whole degrees plus whole minutes / 60 plus
// whole seconds / 3600 of the record's fields, each field cut to its whole part; the
// longitude east positive (negated for "W"), the latitude north positive (negated for "S").
struct LugarGeografico {
    double longitud = 0;   // degrees, east positive
    double latitud = 0;    // degrees, north positive
};
LugarGeografico lugar_geografico(const RegistroNatal& r);
