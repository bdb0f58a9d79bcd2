#pragma once
// The research over a list of dated events: every event's moment scored by the wave
// engine against its person's natal chart with the event's own aspect file, the engine's
// score listing copied into a report with percentage columns, and a closing block with
// one summary line per event and the means.
//
// The report (a .inv file of the program folder's invest folder) holds, event after event:
// the event's summary line in place of the listing's header, the aspect detail lines with
// their two positions as "000.000" and a trailing comma, and each total line followed by
// ", +" positive percentage ", -" negative percentage ",%" (of the aspect file's [Predic]
// mediap and median; 0 or absent counts as 1). A person or event that cannot be run is
// named on a line of its own beginning "! ", and the run goes on. The closing block: 67
// underscores, the list's path, the summary lines, the mean score, the total score and
// the mean percentage over the total lines.
//
// Each person's chart is a value of the run's own: the current person, the main window's
// chart and the settings' aspect file are left as they are.
#include <string>
#include <string_view>

#include "calc/estado.h"
#include "research/corrida.h"
#include "research/lista_investigacion.h"

// The folder of the reports and of the events' aspect files, created when missing; ""
// when it cannot be made.
std::string carpeta_invest();
// The report's name for a start at that moment: month, day, hour and minute, two digits
// each, and ".inv".
std::string nombre_informe(int mes, int dia, int hora, int minuto);

// An aspect detail line (more than 16 fields) with fields 18 and 19 as "000.000" and each
// field followed by ","; any other line as it is.
std::string formatea_inv(std::string_view linea);

struct ResultadoInvestigacion {
    bool escrito = false;    // the report was written
    std::string informe;     // where: the path asked for, or beside it with "_2", "_3" ...
    int puntuados = 0;       // events scored
    int fallidos = 0;        // lines naming a person or event that could not be run
    bool detenido = false;   // the user stopped the run (the report holds what was done)
};

// Runs the list into a new report at `informe` (written whole at the end, through a
// temporary file; when a file of that name exists, a report of the same minute, the new
// one takes the name with "_2", "_3" ... before ".inv"), with the chart options given. The engine's listing of each event goes
// through the program folder's tmp.tgx.
ResultadoInvestigacion corre_investigacion(const ListaInvestigacion& lista, const std::string& informe,
                                           const OpcionesCarta& opciones, const GanchosCorrida& g);
