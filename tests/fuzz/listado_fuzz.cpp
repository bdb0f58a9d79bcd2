// The data listing over any bytes: the first byte chooses a graph file or a research
// report, the rest is the file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/estado.h"
#include "wave/ui/listado.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tamano) {
    static const bool listo = [] {
        const char* signos[] = {"Colour", "Aries", "Taurus", "Gemini", "Cancer", "Leo", "Virgo",
                                "Libra", "Scorpio", "Sagittarius", "Capricorn", "Aquarius", "Pisces"};
        for (size_t i = 0; i < 13; ++i) nucleo().nombres_signos[i] = signos[i];
        return true;
    }();
    (void)listo;
    if (tamano == 0) return 0;
    const std::string_view texto(reinterpret_cast<const char*>(datos) + 1, tamano - 1);
    const TextosListado t{"Aspect file:", "For:", "Orb"};
    const std::string salida = listado(texto, (datos[0] & 1) != 0, t);
    (void)salida;
    return 0;
}
