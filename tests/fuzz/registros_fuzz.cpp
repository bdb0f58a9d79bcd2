// Persons records of any bytes: each 590-byte record read, checked, and when its birth
// data are accepted, cast as a chart under a house system and kind taken from the input.
// Nothing may hang: every series and iteration of the ephemeris has a bound.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "calc/carta.h"
#include "calc/estado.h"
#include "core/nacimiento.h"
#include "core/registro.h"
#include "tests/fuzz/carpeta_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tam) {
    static const CarpetaFuzz carpeta;   // messages name their reason by key
    if (tam == 0) return 0;
    // the first byte chooses the house system and the chart kind
    const uint8_t eleccion = datos[0];
    const std::string_view bytes(reinterpret_cast<const char*>(datos + 1), tam - 1);
    constexpr size_t kTam = sizeof(RegistroNatal);
    constexpr size_t kMaxRegistros = 3;
    for (size_t k = 0; k < kMaxRegistros && k * kTam < std::max<size_t>(bytes.size(), 1); ++k) {
        RegistroNatal r = registro_de_bytes(bytes.substr(k * kTam, kTam));
        (void)titulo_persona(r);
        const std::string malo = campo_danado(r);
        if (!malo.empty()) {
            (void)aviso_registro_danado("fuzz.nat", static_cast<int>(k + 1), r, malo);
            continue;
        }
        (void)datos_nacimiento(r);
        OpcionesCarta o;
        o.sistema_casas = static_cast<int16_t>(eleccion % 23);
        o.modo_helio = (eleccion & 0x80) != 0;
        o.hora_desconocida = (eleccion & 0x40) != 0;
        EstadoCalculo c;
        (void)calcula_carta(c, r, o, true);
    }
    return 0;
}
