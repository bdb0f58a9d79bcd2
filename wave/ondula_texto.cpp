#include "wave/ondula_texto.h"

#include <charconv>
#include <cmath>
#include <cstdint>

#include "core/ayudas.h"
#include "core/numeros.h"

std::string texto_distancia(double d) {
    std::string s = Str(d);
    if (s.find('E') != std::string::npos) return recorta(formato_fijo(d, 5));
    return recorta(s.substr(0, 7));
}

void anade_distancia(std::string& s, double d) {
    // Between 1e-4 and 1e5 the number text has no exponent and its first six characters
    // after the blank hold the digits down to 10^-k below. When the digits that follow,
    // up to six of them, are neither all 0 nor all 9, the text goes on past those six
    // characters and its 15-digit rounding cannot carry into them: they are the digits of
    // the distance cut, which one product and its whole part give exactly (its rounding
    // error is far below 10^-6 of the last digit kept).
    if (d >= 1e-4 && d < 1e5) {
        static constexpr double kEscala[6] = {1, 10, 100, 1000, 10000, 100000};
        const int decimales = d < 1 ? 5 : d < 10 ? 4 : d < 100 ? 3 : d < 1000 ? 2 : d < 10000 ? 1 : 0;
        const double y = d * kEscala[decimales];
        const double entero = std::floor(y);
        const double resto = y - entero;
        if (resto > 1e-6 && resto < 1 - 1e-6) {
            // the point `decimales` places in (from 10000 up the text ends in it); below 1,
            // ".ddddd", the five first decimals with their leading zeros
            static constexpr std::uint64_t kPotencias[6] = {1, 10, 100, 1000, 10000, 100000};
            char cifras[16];
            char* p = cifras + sizeof cifras;
            const auto m = static_cast<std::uint64_t>(entero);
            if (decimales > 0) p = cifras_antes(p, m % kPotencias[decimales], decimales);
            *--p = '.';
            if (d >= 1) p = cifras_antes(p, m / kPotencias[decimales], 1);
            s.append(p, static_cast<size_t>(cifras + sizeof cifras - p));
            return;
        }
    }
    s += texto_distancia(d);
}
