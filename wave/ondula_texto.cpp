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
            char cifras[24];
            const auto m = static_cast<std::uint64_t>(entero);
            const int n = static_cast<int>(std::to_chars(cifras, cifras + sizeof cifras, m).ptr - cifras);
            if (d < 1) {
                // ".ddddd": the five first decimals, leading zeros included
                s += '.';
                s.append(static_cast<size_t>(5 - n), '0');
                s.append(cifras, static_cast<size_t>(n));
            } else {
                s.append(cifras, static_cast<size_t>(n - decimales));
                s += '.';
                s.append(cifras + n - decimales, static_cast<size_t>(decimales));
            }
            return;
        }
    }
    s += texto_distancia(d);
}
