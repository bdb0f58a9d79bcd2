/*
 * Places lines, glyphs and text by scaling one cell size, which medidas_cuadro gives afresh to the
 * routines that need it, so grid, aspects and titles line up only when they are drawn with the
 * same origin on the same lienzo. The lienzo's foreground colour is shared state: dibuja_cuadro,
 * dibuja_celda and dibuja_titulos set it before they write, while cadena_vertical writes in
 * whatever colour is current. Aspects go from recorre_pares through a callback straight to
 * dibuja_celda.
 */
#include "aspectarian/cuadro.h"

#include <vector>

#include "render/dibuja.h"

namespace {

// Element k - 12 belongs to point k: point 12 is AS, point 21 is EN.
constexpr const char* kEtiquetas[10] = {"AS", "DS", "MC", "IC", "EP", "WP", "VX", "AV", "EZ", "EN"};

}  // namespace

MedidasCuadro medidas_cuadro(const lienzo& l) {
    return l.es_impresora() ? MedidasCuadro{425, 425} : MedidasCuadro{550, 425};
}

void dibuja_cuadro(float x0, float y0, const ColoresCuadro& colores, lienzo& l) {
    const MedidasCuadro m = medidas_cuadro(l);
    const double w = m.w, h = m.h;
    const Color texto = l.es_impresora() ? rgb(0, 0, 0) : colores.texto;
    l.ForeColor(texto);
    // 23 lines each way enclose 22 cells. They start at x0 + w, which leaves a strip one cell wide
    // for the row title.
    for (int k = 0; k <= 22; ++k) l.Line(x0 + w, y0 + k * h, x0 + 23 * w, y0 + k * h);
    for (int k = 1; k <= 23; ++k) l.Line(x0 + k * w, y0, x0 + k * w, y0 + 22 * h);
    // Type sizes follow the cell width: 550 gives about 15.3 for glyphs and 12.2 for letters, 425
    // about 11.8 and 9.4.
    const float glifo = static_cast<float>(w / 36), letra = static_cast<float>(w / 45);
    // the column labels, then the row labels
    for (int fila = 0; fila < 2; ++fila) {
        for (int16_t k = 1; k <= 11; ++k) {
            l.ForeColor(colores.planetas[static_cast<std::size_t>(k - 1)]);
            const double x = fila == 0 ? x0 + 1.5 * w + k * w : x0 + 1.5 * w;
            const double y = fila == 0 ? y0 + h / 2 : y0 + h / 2 + k * h;
            escribe_glifo(static_cast<float>(x), static_cast<float>(y), glifo, k, l);
        }
        // The glyph loop leaves the colour of body 11 set, so the text colour has to be restored
        // in both passes before the letters.
        l.ForeColor(texto);
        for (int k = 12; k <= 21; ++k) {
            const double x = fila == 0 ? x0 + 1.5 * w + k * w : x0 + 1.5 * w;
            const double y = fila == 0 ? y0 + h / 2 : y0 + h / 2 + k * h;
            escribe(static_cast<float>(x), static_cast<float>(y), "Arial", letra, kEtiquetas[k - 12], true, l);
        }
    }
}

void dibuja_celda(const AspectoHallado& a, float x0, float y0, lienzo& l) {
    const MedidasCuadro m = medidas_cuadro(l);
    const double w = m.w, h = m.h;
    l.ForeColor(static_cast<Color>(a.color) & 0xFFFFFF);
    if (!a.declinacion) {
        std::string nombre = a.nombre;
        escribe(static_cast<float>(x0 + 1.5 * w + a.j * w), static_cast<float>(y0 + h / 2 + a.i * h), "Arial",
                static_cast<float>(w / 45), dime_armonico(nombre), true, l);
    } else {
        // The mark sits 0.35 w right of the cell's centre and 0.3 h below it, in smaller type,
        // which leaves the centre to a harmonic number of the same pair.
        escribe(static_cast<float>(x0 + 1.85 * w + a.j * w), static_cast<float>(y0 + h / 1.25 + a.i * h), "Arial",
                static_cast<float>(w / 75), a.marca, true, l);
    }
}

void cadena_vertical(lienzo& l, float x, float y0, float w, std::string_view texto) {
    // Steps byte by byte, so the text must be in a single-byte encoding; an empty text writes
    // nothing.
    for (std::size_t k = 1; k <= texto.size(); ++k)
        escribe(x, static_cast<float>(y0 + 200.0 * static_cast<double>(k)), "Arial", w / 45, texto.substr(k - 1, 1), true,
                l);
}

void dibuja_titulos(int16_t modo, std::string_view columna, std::string_view fila, float x0, float y0,
                    Color color_texto, lienzo& l) {
    const MedidasCuadro m = medidas_cuadro(l);
    l.ForeColor(l.es_impresora() ? rgb(0, 0, 0) : color_texto);
    const double a = modo == kModoAhora ? 2 : 3;
    if (!columna.empty())
        escribe(static_cast<float>(x0 + a * m.w), static_cast<float>(y0 - m.h / 2), "Arial", static_cast<float>(m.w / 45),
                columna, true, l);
    if (!fila.empty()) cadena_vertical(l, static_cast<float>(x0 + 0.6 * m.w), y0, static_cast<float>(m.w), fila);
}

void dibuja_aspectos(ContextoAspectos& x, const TablasAspectario& t, int16_t modo, float x0, float y0, lienzo& l) {
    std::vector<std::string> lista = x.lista_aspectos();
    recorre_pares(x, t, modo, lista, [&](const AspectoHallado& a) { dibuja_celda(a, x0, y0, l); });
}
