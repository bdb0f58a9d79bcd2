// The families file: its reader, the report and the scaled copy at a percentage taken
// from the input, the sort of the report's lines and the percentage box's answer.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/error_archivo.h"
#include "techniques/familias.h"
#include "tests/fuzz/carpeta_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tam) {
    static const CarpetaFuzz carpeta;
    const std::string_view texto(reinterpret_cast<const char*>(datos), tam);
    const int16_t p = porcentaje_familias(texto.substr(0, 8));
    ordena_por_campo(texto);
    const std::string ruta = carpeta.escribe("Familias.ini", texto.data(), texto.size());
    try {
        const std::vector<EntradaFamilia> e = lee_familias(ruta);
        informe_familias(e, p, ruta);
        copia_escalada(texto, e, p);
    } catch (const ErrorArchivo&) {
        // a refused file: the promised answer
    }
    return 0;
}
