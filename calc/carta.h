#pragma once
// The chart driver: the chart of a person's birth data into slot carta_actual of a chart.
#include <string>

#include "calc/estado.h"
#include "core/nacimiento.h"
#include "core/registro.h"

// Computes the chart angles and Vertex of the birth moment and place and, when completa,
// the positions pass, into slot carta_actual of c under the options (a birth time unknown
// in the data casts houses from the Sun, whatever the options say); copies bodies 1 to 11
// of the slot into planetas_carta. Returns the place as "longitude,latitude,zone".
std::string calcula_carta(EstadoCalculo& c, const DatosNacimiento& d, const OpcionesCarta& o, bool completa);

// The same for a person record (its place field loses its NULs, see lee_nacimiento).
std::string calcula_carta(EstadoCalculo& c, RegistroNatal& r, const OpcionesCarta& o, bool completa);

// Relocates a record for the meridian chart kind: the place where the natal East Point
// culminates, at latitude 0 degrees 01' north. c holds the chart of that record.
void carta_meridiana(EstadoCalculo& c, RegistroNatal& r);
