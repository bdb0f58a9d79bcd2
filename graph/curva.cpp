/*
 * Converts totals to canvas positions and draws two curves record by record, and reads colours
 * written as decimal text. The caller keeps one TrazoCurva per graph and passes it to each call,
 * which joins the new points to the stored ones, then replaces them and advances x by paso_x.
 */
#include "graph/curva.h"

#include <algorithm>
#include <cmath>

#include "core/numeros.h"
#include "core/textos.h"
#include "graph/reja.h"
#include "platform/rutas.h"

void curva_punto(const DatosGraf& g, bool porcentaje, TrazoCurva& t, float positivo, float negativo,
                 Color color_pos, Color color_neg, float escala, float paso_x, lienzo& l) {
    const bool impresora = l.es_impresora();
    const double W = l.Width(), H = l.Height();
    const double margen = margen_impresion(l);
    l.DrawWidth(impresora ? std::max(1, static_cast<int>(W / 1600)) : 2);
    const bool primero = t.x == 0;
    if (primero) t.x = static_cast<float>(70 * W / 1600);

    const double y0 = l.ScaleHeight() / 1.07;
    const double unidad = H / (1.41f * static_cast<double>(escala));
    auto altura = [&](float v, float media) {
        // Per mille of the mean: a value of 30 with a mean of 60 becomes 500.
        if (porcentaje && media > 0) v = v * 1000 / media;
        double y = y0 - v * unidad;
        return static_cast<float>(impresora ? y * 0.9 : y);
    };
    const double x = t.x + margen;

    const float yp = altura(positivo, g.media_pos);
    if (!primero) l.Line(x - paso_x, t.y_pos, x, yp, color_pos);
    l.Circle(x, yp, 20, color_pos);
    t.y_pos = yp;

    const float yn = altura(negativo, g.media_neg);
    if (!primero) l.Line(x - paso_x, t.y_neg, x, yn, color_neg);
    l.Circle(x, yn, 20, color_neg);
    t.y_neg = yn;

    t.x += paso_x;
    l.DrawWidth(1);
}

Color dame_color(std::string& archivo, bool positivo) {
    if (!es_ruta_completa(archivo)) archivo = ruta_programa(archivo);
    return color_numero(lee_ini("Predic", positivo ? "colorp1" : "colorn1", archivo));
}

Color color_numero(const std::string& texto) {
    const double v = std::floor(Val(texto));
    // The range is checked first because converting a double that does not fit is undefined; the
    // mask then keeps the low 24 bits, so 16777471 becomes 255.
    return v >= 0 && v <= 4294967295.0 ? static_cast<Color>(v) & 0xFFFFFF : 0;
}
