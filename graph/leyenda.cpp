/*
 * Lays out a legend for a list of graphs and draws it in a separate pass. compone_leyenda reads
 * each graph's header, aspect file and colours, and turns them into positioned, measured texts
 * plus a page size and a button position. dibuja_leyenda then writes those texts without measuring
 * again, so both passes depend on the same face and size. The layout borrows the target's font and
 * puts it back; the drawing does the same with its text colour.
 */
#include "graph/leyenda.h"

#include <algorithm>
#include <cmath>

#include "core/ayudas.h"
#include "core/estado.h"
#include "core/numeros.h"
#include "core/textos.h"
#include "graph/curva.h"
#include "graph/tablas.h"
#include "platform/rutas.h"
#include "render/dibuja.h"

namespace {

// Used for measuring and for writing: with two different sizes the stored boxes would no longer
// match the drawn text.
constexpr float kTamano = 8;
constexpr double kX = 150;
constexpr double kRenglon = 200;
// White kept free inside the page's right and bottom edges, and around the help button.
constexpr double kMargen = 150;
constexpr double kHuecoBoton = 100;
// The help button's distance from the page's top and right edges: clear of the frame.
constexpr double kBordeBoton = 90;

// The aspect file of a header's field 5, as the program folder holds it.
std::string ruta_aps(const std::string& campo) {
    // A name with a colon anywhere or a slash in front is taken as a full path and kept unchanged.
    return campo.find(':') == std::string::npos && campo.find('/') != 0 ? ruta_nombrada(campo) : campo;
}

}  // namespace

// A step under one day is shown in hours: "0.5" gives 12. A first decimal of 9 is taken as a
// rounding remainder, so "0.0416", which is 0.9984 hours, shows as 1.
std::string texto_paso_leyenda(const std::string& campo_paso) {
    const double s = Val(campo_paso);
    if (s < 1) {
        const float horas = static_cast<float>(s * 24);
        std::string v = Str(horas);
        if (v.find(".9") != std::string::npos) v = Str(static_cast<float>(std::round(horas)));
        return v + " " + texto_idioma("Datos Natales", "Horas");
    }
    return campo_paso + " " + texto_idioma("Datos Natales", "salto2");
}

PaginaLeyenda compone_leyenda(const std::vector<std::string>& lista_rutas, lienzo& l, double ancho_boton,
                              double alto_boton) {
    const std::string cara = l.FontName();
    const double puntos = l.FontSize();
    l.FontName("Arial");
    l.FontSize(kTamano);
    l.FontName("Arial");
    // lines a row apart, or a line's height where the face is taller than the row
    const double renglon = std::max(kRenglon, l.TextHeight("Ag"));

    PaginaLeyenda p;
    // Entry 0 is the list marker, not a graph; the test for an empty list keeps the unsigned
    // subtraction from wrapping.
    const size_t n = lista_rutas.empty() ? 0 : lista_rutas.size() - 1;
    const std::string punmed = lee_ini("Nombres", "punmed", ruta_programa(nucleo().archivo_idioma));
    double y = 50, w = 0;
    // Returns the text's right edge, so that a second text on the same row can be placed after it.
    auto linea = [&](double x, const std::string& texto, std::optional<Color> color = {}) {
        p.textos.push_back({x, y, color, texto, l.TextWidth(texto), l.TextHeight(texto)});
        return p.textos.back().x + p.textos.back().ancho;
    };
    for (size_t i = 1; i <= n; ++i) {
        const std::string ruta = recorta(lista_rutas[i]);
        if (ruta.empty()) {
            y += renglon;
            continue;
        }
        const std::vector<std::string> cab = cabecera_grafico_archivo(ruta);
        // Fields up to index 8 are read below, so a shorter header gets a message row instead.
        if (cab.size() < 9) {
            y += renglon;
            linea(kX, ruta_en_texto(nombre_archivo(ruta)) + ": " + texto_idioma("Mensajes", "No_Hay_Archivo"));
            y += renglon;
            continue;
        }
        const std::string aps_mostrado = ruta_en_texto(cab[5]);
        w = std::max(w, l.TextWidth(aps_mostrado));
        std::string aps = ruta_aps(cab[5]);   // dame_color completes a bare name
        Color cp, cn;
        if (n == 1) {
            cp = dame_color(aps, true);
            cn = dame_color(aps, false);
        } else {
            // The number is the place in the list, blank entries included: with entry 2 blank, the
            // third graph still takes colorp3.
            cp = color_numero(lee_prefer("Ondas", "colorp" + std::to_string(i)));
            cn = color_numero(lee_prefer("Ondas", "colorn" + std::to_string(i)));
        }
        const std::string mediap = lee_ini("Predic", "mediap", aps), median = lee_ini("Predic", "median", aps);

        y += renglon;
        linea(kX, aps_mostrado);
        y += renglon;
        linea(kX, texto_idioma("Pantalla", "Velka_para") + ":" + cab[3] + " " + cab[4]);
        y += renglon;
        linea(kX, texto_idioma("Pantalla", "Vg_Intervalo") + texto_paso_leyenda(cab[0]));
        if (cab.size() == 9) {
            y += renglon;
            linea(kX, texto_idioma("Pantalla", "VG_Lugar") + ": " + cab[6] + ", " + cab[7]);
            y += renglon;
            linea(kX, texto_idioma("Pantalla", "Sis_Casas") + ": " + cab[8]);
        }
        y += renglon;
        linea(kX, punmed);
        const double t = l.TextWidth(punmed);
        // The caption starts at 150 and is t wide, so starting at t + 250 leaves a gap of 100.
        const double fin_pos = linea(t + 250, "+" + mediap, cp);
        // a long positive level pushes the negative one along: the two never run together
        linea(std::max(t + 850, fin_pos), "  -" + median, cn);
        y += renglon;
    }
    l.FontName(cara);
    l.FontSize(puntos);

    p.ancho = std::max(1.5 * w + 150, 3500.0);
    // A first estimate by entry count, 2000 for one graph; the loop below only ever enlarges it.
    p.alto = static_cast<double>(n) * 1300 + 700;
    const double boton_abajo = kBordeBoton + alto_boton;
    for (const TextoLeyenda& t : p.textos) {
        p.ancho = std::max(p.ancho, t.x + t.ancho + kMargen);
        p.alto = std::max(p.alto, t.y + t.alto + kMargen);
        // Only rows high enough to meet the button widen the page: with a button 300 high the
        // limit is 490, which takes in rows at 250 and 450.
        if (ancho_boton > 0 && t.y < boton_abajo + kHuecoBoton)
            p.ancho = std::max(p.ancho, t.x + t.ancho + kHuecoBoton + ancho_boton + kBordeBoton);
    }
    p.boton_x = p.ancho - kBordeBoton - ancho_boton;
    p.boton_y = kBordeBoton;
    return p;
}

void dibuja_leyenda(const PaginaLeyenda& pagina, lienzo& l) {
    const Color antes = l.ForeColor();
    for (const TextoLeyenda& t : pagina.textos) {
        // Falling back to the entry colour stops a coloured level from tinting the plain rows
        // after it.
        l.ForeColor(t.color.value_or(antes));
        escribe(static_cast<float>(t.x), static_cast<float>(t.y), "Arial", kTamano, t.texto, false, l);
    }
    l.ForeColor(antes);
}
