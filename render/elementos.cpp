/*
 * Tallies chart points by sign and draws the totals as two groups of vertical bars. The drawing
 * function settles one unit, u, from the canvas size, takes the counts, then runs the same block
 * routine twice, each time with a table of bars. Table order must match counter order, since one
 * index reads both.
 */
#include "render/elementos.h"

#include <algorithm>
#include <string>

#include "calc/estado.h"
#include "core/numeros.h"
#include "core/textos.h"
#include "render/dibuja.h"
#include "render/estado.h"

namespace {

struct Barra {
    const char* clave;   // language file [Nombres]
    float columna;       // units of u from the block's x
    int color;           // palette entry
};
constexpr Barra kElementos[4] = {{"Fue", 20, 12}, {"Tie", 57, 10}, {"Air", 94, 14}, {"Agu", 131, 9}};
constexpr Barra kModalidades[3] = {{"Car", 1010, 12}, {"Fij", 1047, 9}, {"Mut", 1084, 14}};

// Line widths are whole pixels.
int ancho_barra(float u, bool impresora) {
    return std::max(1, static_cast<int>(CInt(impresora ? 2 * u : 1.2 * u)));
}

void titulo(float x, float y, float u, const char* clave, lienzo& l) {
    const std::string t = texto_idioma("Nombres", clave).substr(0, 3);
    escribe(x, y, "Arial", u, t, true, l);
}

}  // namespace

Reparto cuenta_reparto(const EstadoCalculo& c) {
    Reparto r;
    const auto& pos = c.posiciones_carta[0];
    for (int p = 1; p <= 13; ++p) {
        const double lon = pos[static_cast<std::size_t>(p)];
        // The negated test also drops NaN, before the cast to int below.
        if (!(lon >= 0 && lon < 360)) continue;
        // Longitude 95 gives sign 4, hence element index 3 (water) and modality index 0
        // (cardinal).
        const int signo = static_cast<int>(lon / 30) + 1;
        ++r.elementos[static_cast<std::size_t>((signo - 1) % 4)];
        ++r.modalidades[static_cast<std::size_t>((signo - 1) % 3)];
    }
    return r;
}

void tabla_elementos(const EstadoCalculo& c, float& x, float& y, bool& forma, lienzo& l) {
    float u = static_cast<float>(l.Width()) / 1200;
    if (forma) u = (static_cast<float>(l.Height()) / 1200 + 1.2f * u) / 2;
    const bool principal = &l == dibujo().lienzo_tv;
    if (principal) {
        u *= 0.975f;
        // A tall, narrow window would push the modalities under the button bar: the block
        // is made no wider than the part of the canvas the bar leaves free.
        const double libre = l.ScaleWidth() - dibujo().franja_tv;
        // The modality block reaches 1120 units right of x; 1130 keeps 10 units spare.
        u = std::min(u, static_cast<float>(libre / (x + 1130)));
    }
    const bool impresora = l.es_impresora();
    const Reparto r = cuenta_reparto(c);

    auto bloque = [&](const Barra* barras, const std::array<int16_t, 4>& cuentas, int n, float paso,
                      float izquierda, float derecha) {
        if (!principal) l.Line(u * x + izquierda * u, u * y, u * x + derecha * u, u * y + 150 * u, {}, Caja::borde);
        for (int k = 0; k < n; ++k) titulo(u * x + barras[k].columna * u, u * y + 130 * u, u, barras[k].clave, l);
        l.DrawWidth(ancho_barra(u, impresora));
        const float base = u * y + 110 * u;
        for (int k = 0; k < n; ++k) {
            // y grows downward: 3 points at 12 each end 36 u above the base.
            const float alto = base - cuentas[static_cast<std::size_t>(k)] * paso * u;
            const float bx = u * x + barras[k].columna * u;
            l.Line(bx - 5 * u, base, bx - 5 * u, alto, QBColor(8));
            l.Line(bx, base, bx, alto, QBColor(barras[k].color));
        }
    };

    bloque(kElementos, r.elementos, 4, 12, 0, 155);
    // Back to 1 so the bar width does not carry into the next block's frame.
    l.DrawWidth(1);
    // bloque captures x by reference, so its second call sees this shift.
    x -= 3 * u;
    // Padded to the four slots bloque takes; n = 3 leaves the last unread.
    const std::array<int16_t, 4> modalidades = {r.modalidades[0], r.modalidades[1], r.modalidades[2], 0};
    bloque(kModalidades, modalidades, 3, 10, 970, 1120);
    l.DrawWidth(1);
}
