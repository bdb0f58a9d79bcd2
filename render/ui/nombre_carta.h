#pragma once
// File names made from a chart: the pictures of the detached chart window and the PDF
// pages of the print command. Plain text rules, no windows.
#include <string>
#include <string_view>

#include "calc/estado.h"
#include "core/salida.h"   // limpia_nombre_archivo, nombre_en_sistema

// The name without folder or extension, every record field trimmed: for a natal chart
// Nombre, "_", Apellido, "_", the chart kind's name, "_", the name of the house system the
// chart under the options o shows (as its header names it); for the chart of the moment
// (es_ahora) the chart kind's name, "_", Anio, "_", Mes, "_", Dia, "_", Hora, "_", Minutos.
// Record fields from nucleo().reg_natal, the kind's name from dibujo(). Each part is
// cleaned with limpia_nombre_archivo.
std::string nombre_archivo_carta(bool es_ahora, const OpcionesCarta& o);

