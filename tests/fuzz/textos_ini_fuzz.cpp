// .ini texts as both readers take them: the settings files (profile strings) and the
// in-memory reader of the atlas and the language texts. Both agree where a section begins
// (a "[" only at the start of a line), and a value written is read back by each.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/ayudas.h"
#include "core/textos.h"
#include "platform/perfil.h"
#include "tests/fuzz/carpeta_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tam) {
    static const CarpetaFuzz carpeta;
    const std::string texto(reinterpret_cast<const char*>(datos), tam);
    const std::string ruta = carpeta.escribe("p.ini", texto.data(), texto.size());

    // every section and key the settings reader finds, read by both
    const IndiceIni indice = indice_ini(texto);
    const std::string mayus = mayusculas(texto);
    size_t leidas = 0;
    for (const auto& [seccion, claves] : indice) {
        for (const auto& [clave, v] : claves) {
            if (++leidas > 200) break;
            perfil_lee(seccion, clave, "", ruta);
            lee_ini_linea(seccion, clave, ruta);
            lee_clave_texto("[" + mayusculas(seccion) + "]", mayusculas(clave), mayus);
        }
    }

    // a value written is read back, by the file reader and in memory
    if (perfil_escribe("Fuzz Sec", "clave", "valor 1", ruta) && perfil_lee("fuzz sec", "CLAVE", "", ruta) != "valor 1")
        std::abort();
    std::string t = mayus;
    std::string sec = "[FUZZSEC]";
    pon_clave_texto("V[2]", sec, "CLAVEFUZZ", t);
    if (t.find("[FUZZSEC]") == t.rfind("[FUZZSEC]") && lee_clave_texto("[FUZZSEC]", "CLAVEFUZZ", t) != "V[2]") std::abort();
    return 0;
}
