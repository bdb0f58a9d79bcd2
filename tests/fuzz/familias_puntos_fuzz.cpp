// The families file and points file readers on any bytes: read as both kinds, then every
// look-up the scored tables make.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "aspectarian/familias.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, std::size_t tam) {
    const std::string_view texto(reinterpret_cast<const char*>(datos), tam);
    const ArchivoDatos a = lee_archivo_datos(texto, "fuzz.ini");
    const FamiliasArmonicas f = lee_familias(a);
    for (const double angulo : {0.0, 0.5, 30.0, 119.9, 180.0, 359.99, 360.0, -1.0, 1e300})
        (void)dame_familia(f, angulo);
    for (int p = -1; p <= 22; ++p) (void)dame_grupo(f, p);
    const PuntosFactores p = lee_puntos(a);
    for (const char* par : {"naSu-naMo", "trPl-naAs", "siVe-naEP", ""})
        for (const char* aspecto : {"H3-Trine", "H8>", "PA", "AP", "", "-", ">"})
            for (const double fuerza : {100.0, 0.0, 50.5, -20.0})
                (void)dame_puntos_v4(p, par, aspecto, fuerza);
    // the first key of the file, whatever it is
    for (const auto& [clave, valor] : p.puntos) {
        const std::size_t coma = clave.find(',');
        if (coma != std::string::npos) (void)dame_puntos_v4(p, clave.substr(0, coma), clave.substr(coma + 1), 100);
        break;
    }
    return 0;
}
