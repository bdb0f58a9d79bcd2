// The graph window's list file (.tgm) and comment file (.tcm): each read back from the
// input as it stands.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "graph/listas.h"
#include "tests/fuzz/carpeta_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tam) {
    static const CarpetaFuzz carpeta;
    const char* bytes = reinterpret_cast<const char*>(datos);
    const std::string lista = carpeta.escribe("l.tgm", bytes, tam);
    const ListaLeida l = lee_lista_graficos(lista);
    if (l.error.empty() && l.rutas.empty()) std::abort();   // a list that is read has its marker
    const std::string grafico = carpeta.escribe("g.tgr", "x", 1);
    carpeta.escribe("g.tcm", bytes, tam);
    lee_comentario_grafico(grafico);
    texto_lista_graficos(l.rutas);
    con_extension(std::string(bytes, tam < 300 ? tam : 300), ".TGM");
    return 0;
}
