// The research list: settings section, person blocks and event lines.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/error_archivo.h"
#include "research/lista_investigacion.h"
#include "tests/fuzz/carpeta_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tam) {
    static const CarpetaFuzz carpeta;
    const std::string ruta = carpeta.escribe("lista.dat", reinterpret_cast<const char*>(datos), tam);
    try {
        const ListaInvestigacion l = lee_lista_investigacion(ruta);
        // every event kept is one a run can take as it stands
        for (const PersonaInvestigacion& p : l.personas)
            for (const EventoInvestigacion& e : p.eventos)
                if (!e.fallo && (e.mes < 1 || e.mes > 12 || e.dia < 1 || e.dia > 31 || e.hora < 0 || e.hora > 23 ||
                                 e.minuto < 0 || e.minuto > 59 || e.aspectos.empty()))
                    __builtin_trap();
    } catch (const ErrorArchivo&) {
        // a list that cannot be read: the promised answer
    }
    return 0;
}
