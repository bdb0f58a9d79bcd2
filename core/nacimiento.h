#pragma once
// The birth data of a person record as a chart is cast from them: the calendar date, the
// local time, the zone and the place, read once from the record's text fields.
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

// The birth place as the sky-geometry features read it (the zenith chart, the great-circle
// export, the zenith distances of the wheel): whole degrees plus whole minutes / 60 plus
// whole seconds / 3600 of the record's fields, each field cut to its whole part; the
// longitude east positive (negated for "W"), the latitude north positive (negated for "S").
struct LugarGeografico {
    double longitud = 0;   // degrees, east positive
    double latitud = 0;    // degrees, north positive
};
LugarGeografico lugar_geografico(const RegistroNatal& r);
