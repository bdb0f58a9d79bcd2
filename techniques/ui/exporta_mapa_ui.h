#pragma once
// The great-circle export command of the main window (mn_google_earth).
#include <string>

#include "calc/estado.h"
#include "core/registro.h"

// Exports the chart shown (slot 0 of carta, of the person of the record; the angles'
// folder named after the house system) into a new folder of the program folder
// (techniques/exporta_mapa.h) and opens the folder on the desktop; where the desktop
// cannot, a message says where it is. A folder or file that cannot be written is named in
// a message; what was written stays. The chart is not changed.
void mn_google_earth_Click(const EstadoCalculo& carta, const RegistroNatal& persona,
                           const std::string& nombre_sistema_casas);
