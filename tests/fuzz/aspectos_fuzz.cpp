// Aspect files of any bytes: read as a wave aspect file (.aps) with its switches and its
// matchers over a few distances, and as a natal aspect file (.nas) with the aspects of a
// few pairs of points. A damaged file may only be refused (ErrorArchivo) or give its
// message; nothing may abort.
#include <cstddef>
#include <cstdint>
#include <string>

#include "calc/estado.h"
#include "core/error_archivo.h"
#include "render/aspectos_natales.h"
#include "tests/fuzz/carpeta_fuzz.h"
#include "wave/aspectos_onda.h"
#include "wave/estado.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tam) {
    static const CarpetaFuzz carpeta;
    const char* bytes = reinterpret_cast<const char*>(datos);

    const std::string aps = carpeta.escribe("fuzz.aps", bytes, tam);
    (void)dame_factor(aps);
    (void)dame_factorb(aps);
    (void)dame_factipo(aps);
    try {
        EstadoOnda o;
        int16_t cual = 0;
        carga_aspectos(o, aps, cual);
        EstadoCalculo c;
        c.declinaciones[0].fill(12.5);
        c.declinaciones[1].fill(-3.25);
        for (int clave = 1; clave <= 26; ++clave)
            for (int seccion = 1; seccion <= 26; ++seccion)
                for (const double hasta : {0.0, 119.5, 359.9, 400.0}) {
                    int16_t codigo = 0;
                    double distancia = 0;
                    (void)busca_aspecto_longitud(o, 0.0, hasta, clave, seccion, codigo, distancia);
                    (void)busca_aspecto_declinacion(o, c, 0.0, hasta, clave, seccion, codigo, distancia);
                }
    } catch (const ErrorArchivo&) {
        // a damaged file refused: the promised answer
    }

    const std::string nas = carpeta.escribe("fuzz.nas", bytes, tam);
    const OrbesNatales orbes = lee_orbes_natales(nas);
    for (int16_t i = 1; i <= 21; ++i)
        for (int16_t j = 1; j <= 21; ++j) {
            double separacion = 0;
            Color color = 0;
            (void)aspecto_natal(i, j, 10.0 * i, 17.0 * j, orbes, separacion, color);
        }
    return 0;
}
