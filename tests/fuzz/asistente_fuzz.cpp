// The wizard's reading of an aspect file over any bytes: the first line is the list of
// ticked points, the rest the file, whose description and point sections are read.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "graph/ui/asistente.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tamano) {
    const std::string_view todo(reinterpret_cast<const char*>(datos), tamano);
    const size_t salto = todo.find('\n');
    const std::string_view lista = salto == std::string_view::npos ? todo : todo.substr(0, salto);
    const std::string_view texto = salto == std::string_view::npos ? std::string_view() : todo.substr(salto + 1);
    (void)describe_texto(texto);
    (void)cubre_puntos(texto, lista);
    (void)interruptores_caben({std::string(lista), std::string(texto.substr(0, 8)), "", std::string(lista.substr(0, 1))},
                              {true, false, true, false});
    return 0;
}
