#pragma once
// The one-degree directions: every chart point advanced by one degree a year for 1 to 100
// years; each time an advanced point stands within half a degree of a conjunction,
// opposition, trine, square or sextile to a natal point, the date the aspect is exact is
// listed. The 1D_ listing of the program folder, sorted by date (ordena_listado).
#include <array>
#include <cstdint>
#include <string>

#include "calc/estado.h"
#include "techniques/listado_fechado.h"

// The aspect an advanced point makes to a natal point: its name ("Conj.", "Opos.",
// "Trig.", "Cuad.", "Sext.", with ",[v]" when the advanced point stands behind the
// natal one, the separation then counted the other way), "" for none. angulo: 0, 180,
// 120, 90 or 60, or -3 for none; separacion: the separation in [0, 180]. An aspect is
// strictly within half a degree.
std::string aspecto_grado(double natal, double avanzado, int16_t& angulo, double& separacion);

// The listing's lines before sorting: after CR LF each, the date (dd-mm-yyyy, as the
// program reads dates), the advanced point, the aspect and the natal point. natal:
// longitudes by chart point (slot 0 of the chart shown: points 1 to 23 are advanced,
// 1 to 21 aspected, never two house cusps together); inicio: its instant, Julian day.
std::string lineas_un_grado(const std::array<double, kPuntos>& natal, double inicio, const NombresListado& nombres);

// The title: " [Arc] " and the inverse of the key (one degree a year) as number text.
std::string titulo_un_grado();

// The run of the menu command: the listing of the chart shown (slot 0, its instant in
// dia_juliano) for the person at the moment `ahora`, in the program folder (a new file:
// one of the same minute is kept, escribe_listado_nuevo), sorted by date under the title.
Listado lista_un_grado(const EstadoCalculo& carta, const RegistroNatal& persona, const MomentoLocal& ahora);
