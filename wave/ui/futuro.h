#pragma once
// The plain rules of the wave set-up window and the wave driver: the time field's
// normal form, the start time it gives, the field checks, the name taken from the save
// dialog and the aspect file of each period command. No window here.
#include <optional>
#include <string>
#include <string_view>

#include "core/hora_ampm.h"

// The time field's normal form: normaliza_hora of core/hora_ampm.h.

// The start time of the time field: the hour of the day 0 to 23 from the 12-hour form
// and the minutes; hundredths of an hour from the minutes (30 minutes give 50).
struct HoraInicio {
    double hora = 0;
    double minutos = 0;
    double centesimas = 0;
};
HoraInicio lee_hora_inicio(std::string_view texto);

// The first failing check of the set-up window's fields: the [Mensajes] key of its
// message ("Anio", "Mes", "Dia", "Hora", "Periodo", "Salto"), or "" when all pass.
std::string comprueba_campos(std::string_view anio, std::string_view mes, std::string_view dia,
                             std::string_view hora, std::string_view periodo, std::string_view salto);

// The graph file taken from the save dialog's answer: a name ending in any case of
// ".tgr", or a name without extension with ".TGR" added; nothing for the bare pattern
// "*.tgr" left by a cancel or for another extension. Only the file's own name counts
// for the extension, not the dots of its folders.
std::optional<std::string> grafico_elegido(std::string_view nombre);

// The start date the driver remembers, [Predic] hora put in the window's form: an hour
// stored with its AM or PM mark before the ":" ("11PM:" gives "11:00 PM"), and an hour
// above 23 turned into 12. aviso is set when "M:" stands at another place.
std::string normaliza_hora_recordada(std::string_view texto, bool& aviso);

// Precision of the birth time, the natal window's list index: 0 and 1 unknown, 2 may
// vary over one hour, 3 exact.
// The aspect-file folder of a period command: by the precision for a personal mode
// text (one containing "#P"), else the mundane folder. Ends in "\".
std::string carpeta_periodo(std::string_view modo, int precision);

// The aspect file of a period code 1 to 8 for a mode text ("#P", "#M", or the easy
// mode's "#P,file" and "#M,file"), relative to the program folder: the folder of
// carpeta_periodo and the file of the period table, or the file the mode text names.
// detalle picks the week file with the Moon; actual is the file in use, which code 8
// keeps for a mundane mode.
std::string archivo_periodo(int codigo, std::string_view modo, int precision, bool detalle,
                            std::string_view actual);
