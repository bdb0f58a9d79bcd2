// The score series of the gamblers' calendar: grading, the calendar or the star list and
// the grade list of any bytes, and the weekday of any date text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/error_archivo.h"
#include "research/calendario_jugador.h"

namespace {
CifrasJugador cifras() {
    CifrasJugador c;
    c.Fneg = 180, c.Dneg = 140, c.Aneg = 90, c.Apos = 130, c.Bneg = 110, c.Bpos = 110;
    c.F = 2, c.D = 1, c.A = 1, c.B = 0;
    for (auto& g : c.k)
        for (auto& s : g)
            for (auto& a : s) a.fill(20);
    return c;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tam) {
    static const CifrasJugador c = cifras();
    static const std::array<std::string, 13> meses = {"", "January", "February", "March", "April", "May", "June",
                                                      "July", "August", "September", "October", "November", "December"};
    const std::string_view texto(reinterpret_cast<const char*>(datos), tam);
    dia_semana(texto.substr(0, 10));
    lee_detalle(texto);
    try {
        calendario_de_serie(texto, "fuzz.tgx", c, meses);
    } catch (const ErrorArchivo&) {
        // a refused series: the promised answer
    }
    return 0;
}
