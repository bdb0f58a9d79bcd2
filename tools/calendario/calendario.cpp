// calendario: writes the gamblers' calendar of a score series as the program's command
// does, without windows.
//
//   calendario FILE.tgx
//
// The thresholds (gamblers.ini) and the month names (the language file) are those of the
// program folder, the folder of this program. The calendar FILE.htm and the grade list
// FILE.tgg are written beside the series and their paths printed, one a line. A series
// that cannot be used is named on the standard error with the line at fault; nothing is
// written then and the exit status is 1.
#include <cstdio>
#include <string>

#include "core/error_archivo.h"
#include "core/estado.h"
#include "core/nombres.h"
#include "research/calendario_jugador.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: calendario FILE.tgx\n");
        return 2;
    }
    carga_tablas_nombres();
    try {
        const CalendarioEscrito r = escribe_calendario(argv[1], nucleo().nombres_meses);
        std::printf("%s\n%s\n", r.htm.c_str(), r.tgg.c_str());
    } catch (const ErrorArchivo& e) {
        std::fprintf(stderr, "calendario: %s\n", e.what());
        return 1;
    }
    return 0;
}
