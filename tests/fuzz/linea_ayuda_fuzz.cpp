// The help viewer's command line, as any program may pass it: a page, a caption and
// sizes a window can take, whatever the bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "helpviewer/linea_ayuda.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tam) {
    const std::string_view linea(reinterpret_cast<const char*>(datos), tam);
    const LineaAyuda l = lee_linea_ayuda(linea, "/vk");
    if (l.pagina.empty() || l.pagina.size() > kLineaMaxima + 64) std::abort();
    if (l.titulo.size() > static_cast<size_t>(kTituloMaximo) * 4 + 64) std::abort();
    for (const char c : l.titulo)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) std::abort();
    if (l.ancho <= 0 || l.alto <= 0) std::abort();
    dentro_de_carpeta(l.pagina, "/vk/English");
    return 0;
}
