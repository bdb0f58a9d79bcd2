#include "graph/reja.h"

#include <cmath>

#include "core/numeros.h"
#include "core/textos.h"
#include "render/dibuja.h"

double margen_impresion(const lienzo& l) {
    return l.es_impresora() && l.Orientation() == 1 ? 500.0 : 0.0;
}

bool modo_porcentaje() { return lee_prefer("Predic", "porcentaje") == "1"; }

namespace {

// A font size the target accepts; a target too small for any text keeps its size.
void pon_tamano(lienzo& l, double puntos) {
    if (puntos > 0 && puntos <= 2160) l.FontSize(puntos);
}

// Whole number of a grid value, halves to the even neighbour; nothing when the value
// lies beyond what a grid can count.
bool entero(double x, double& r) {
    if (!(std::fabs(x) < 2e9)) return false;
    r = CLng(x);
    return true;
}

}  // namespace

void Reja(DatosGraf& g, bool& porcentaje, float& escala, const std::vector<std::string>& registros,
          float& paso_x, bool zoom, lienzo& l) {
    const bool impresora = l.es_impresora();
    const double W = l.Width(), H = l.Height(), SH = l.ScaleHeight();
    porcentaje = modo_porcentaje();
    const double margen = margen_impresion(l);
    const float d = static_cast<float>((W / 1400 + H / 700) / 2);
    const float tam_etiqueta = d * (impresora ? 0.7f : 0.9f);
    const Color color_reja = impresora ? QBColor(0) : QBColor(14);
    const std::string cara_antes = l.FontName();
    const double tam_antes = l.FontSize();
    const double fs = W / 1500;
    l.FontName("Arial");
    pon_tamano(l, fs);
    const double x_etiqueta = l.TextWidth("OO") * (impresora ? 0.8 : 1.0) + margen;
    const double x1 = 70 * fs + margen, x2 = W - 70 * fs + margen;

    float p = -escala / 100;
    if (escala == 0) escala = 50;
    const double nivel_base = SH / 1.07 * (impresora ? 0.9 : 1.0);
    const double T = escala * (impresora ? 1.1 : 1.0);
    const double unidad = H / (1.41f * T);   // twips per score point
    const double y100 = nivel_base - 1000 * unidad;

    // The step is at least 1 and the count bounded, so no scale can keep the loop going.
    double tope = 0, paso = 0;
    if (entero(escala, tope) && entero(escala / 10, paso)) {
        if (paso < 1) paso = 1;
        for (double i = 0; i <= tope; i += paso) {
            const double y = nivel_base - i * unidad;
            l.Line(x1, y, x2, y, color_reja);
            std::string etiqueta;
            if (porcentaje) {
                l.DrawStyle(EstiloLinea::punteado);
                p += escala / 100;
                if (i == 1000 || (escala > 10000 && i == 0) || (escala == 7000 && p == 70) ||
                    (escala == 3000 && p == 90))
                    l.Line(x1, y100, x2, y100, QBColor(3));
                etiqueta = Str(p) + "%";
            } else {
                etiqueta = Str(i);
            }
            l.DrawStyle(EstiloLinea::solido);
            escribe(static_cast<float>(x_etiqueta), static_cast<float>(y), "Arial", tam_etiqueta, etiqueta,
                    true, l);
        }
    }

    if (!porcentaje) {
        if (g.media_pos == 0) g.media_pos = 1;
        if (g.media_neg == 0) g.media_neg = 1;
        // Each graph's own mean levels: the window resets them for every graph it draws.
        const double u = H / (1.41f * static_cast<double>(escala));
        l.DrawStyle(EstiloLinea::punteado);
        for (const auto& [media, color] : {std::pair{g.media_neg, QBColor(12)}, std::pair{g.media_pos, QBColor(9)}}) {
            double y = nivel_base - media * u;
            if (y < 0.00001) y = H;
            l.Line(x1, y, x2, y, color);
        }
        l.DrawStyle(EstiloLinea::solido);
    }

    l.FontName(cara_antes);
    pon_tamano(l, tam_antes);

    const double K = static_cast<double>(registros.size());
    if (zoom)
        paso_x = static_cast<float>((W - 140 * fs) / 21);
    else
        paso_x = static_cast<float>(K > 0 ? (W - 1 - 140 * fs) / K : 0);
}
