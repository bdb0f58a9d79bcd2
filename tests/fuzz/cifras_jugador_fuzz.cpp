// The thresholds file of the gamblers' calendar.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/error_archivo.h"
#include "research/calendario_jugador.h"
#include "tests/fuzz/carpeta_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tam) {
    static const CarpetaFuzz carpeta;
    const std::string ruta = carpeta.escribe("gamblers.ini", reinterpret_cast<const char*>(datos), tam);
    try {
        lee_cifras_jugador(ruta);
    } catch (const ErrorArchivo&) {
        // a refused file: the promised answer
    }
    return 0;
}
