#pragma once
// File names made from a chart: the pictures of the detached chart window and the PDF
// pages of the print command. Plain text rules, no windows.
#include <string>
#include <string_view>

#include "core/ayudas.h"

// The name without folder or extension, every record field trimmed: for a natal chart
// Nombre, "_", Apellido, "_", the chart kind's name, "_", the house system's name; for the
// chart of the moment (es_ahora) the chart kind's name, "_", Anio, "_", Mes, "_", Dia, "_",
// Hora, "_", Minutos. Record fields from nucleo().reg_natal, names from dibujo(). Each
// part is cleaned with limpia_nombre_archivo (core/ayudas.h).
std::string nombre_archivo_carta(bool es_ahora);

// The text (Windows-1252) as a file-name part in the system's encoding.
std::string nombre_en_sistema(std::string_view texto);
