#include "graph/dibujo.h"

#include <cmath>
#include <cstdlib>

#include "core/ayudas.h"
#include "core/error_archivo.h"
#include "core/estado.h"
#include "core/numeros.h"
#include "core/textos.h"
#include "graph/curva.h"
#include "graph/eje.h"
#include "graph/reja.h"
#include "graph/tablas.h"
#include "platform/archivos.h"
#include "platform/rutas.h"
#include "render/dibuja.h"

namespace {

// The busy pointer for the length of a drawing, whichever way it ends.
class Ocupado {
public:
    explicit Ocupado(VistaGrafico& v) : v_(v) { v_.puntero_ocupado(true); }
    ~Ocupado() { v_.puntero_ocupado(false); }
    Ocupado(const Ocupado&) = delete;
    Ocupado& operator=(const Ocupado&) = delete;

private:
    VistaGrafico& v_;
};

// The window caption part that names the theme of the graph: the easy mode's theme
// the wave driver left, else the theme named in the header.
std::string parte_tema(const std::vector<std::string>& cab) {
    const std::string tema = texto_idioma("Temas", "tm" + nucleo().modo_llamada);
    if (!tema.empty()) return " (" + tema + ")";
    if (cab.size() >= 10 && !recorta(cab[9]).empty()) return " (" + cab[9] + ")";
    return "";
}

void pie(lienzo& l, double x, double y, double tamano, const std::string& texto) {
    escribe(static_cast<float>(x), static_cast<float>(y), "Arial", static_cast<float>(tamano), texto, false, l);
}

// A footer row that may be long, cut short where it would reach past the printable area.
void pie_cortado(lienzo& l, double x, double y, double tamano, const std::string& texto) {
    std::string t = texto;
    if (tamano > 0 && tamano <= 2160) {
        const std::string cara = l.FontName();
        const double puntos = l.FontSize();
        l.FontName("Arial");
        l.FontSize(tamano);
        t = corta_a_ancho(texto, l.ScaleWidth() - x, l);
        l.FontName(cara);
        l.FontSize(puntos);
    }
    pie(l, x, y, tamano, t);
}

// Adds a text to a footer list, once; an empty one is not added.
void anota_una_vez(std::vector<std::string>& lista, const std::string& texto) {
    if (recorta(texto).empty()) return;
    for (const std::string& t : lista)
        if (recorta(t) == recorta(texto)) return;
    lista.push_back(texto);
}

std::string junta(const std::vector<std::string>& lista, const char* separador) {
    std::string t;
    for (const std::string& e : lista) t += (t.empty() ? "" : separador) + e;
    return t;
}

// The footer of what was drawn, written once however many graphs the set has: on the
// Printer four rows (the footer text, the persons, the aspect files and the comments of the
// set), on the screen the persons.
void escribe_pie(const DatosGraf& g, lienzo& l) {
    const double W = l.Width(), SW = l.ScaleWidth(), SH = l.ScaleHeight();
    if (l.es_impresora()) {
        if (l.Orientation() == 1)
            pie(l, 650 + SW / 1.42, SH / 1.155, 7.5, texto_pie_impresion);
        else
            pie(l, SW / 1.25, SH / 1.155, 7.5, texto_pie_impresion);
        pie(l, W / 25, SH / 1.155, SW / 1175, g.pie_grafico);
        pie_cortado(l, W / 25, SH / 1.1, SW / 1800, junta(g.pie_aspectos, ", "));
        pie_cortado(l, W / 25, SH / 1.055, SW / 1800, junta(g.pie_comentarios, "; "));
    } else {
        // The row's size follows the window's width and its place the height: in a window
        // wider than the design's the names would run under the frame, so they take the
        // size the room under the axis holds.
        const double y = SH / 1.055, sitio = SH - kBordeMarco - y;
        double tamano = SW / 1175;
        if (sitio > 0 && tamano > 0 && tamano <= 2160) {
            const std::string cara = l.FontName();
            const double puntos = l.FontSize();
            l.FontName("Arial");
            for (int k = 0; k < 8; ++k) {   // a font's height follows its size closely, not exactly
                l.FontSize(tamano);
                const double alto = l.TextHeight(g.pie_grafico);
                if (!(alto > sitio)) break;
                tamano *= sitio / alto * 0.98;
            }
            l.FontName(cara);
            l.FontSize(puntos);
        }
        pie(l, W / 25, y, tamano, g.pie_grafico);
    }
}

}  // namespace

bool archivo_grafico(DatosGraf& g, VistaGrafico& v, bool zoom, const std::string& ruta, lienzo& l, int numero,
                     Color color_pos, Color color_neg) {
    g.totales_pos.clear();
    g.totales_neg.clear();
    g.media_pos = 0;
    g.media_neg = 0;
    if (numero <= 1) {
        // a new drawing: no footer rows or axis labels of the set before it
        g.pie_aspectos.clear();
        g.pie_comentarios.clear();
        g.rotulos_eje.clear();
    }
    Ocupado ocupado(v);

    float e = lee_escala(ruta);
    if (e == 0) e = 100;
    if (g.lista_rutas.size() > 2) {
        if (g.escala_grafico == 0) g.escala_grafico = e;
    } else {
        g.escala_grafico = e;
    }
    std::string nombre;
    try {
        g.registros_fecha = Graf_tablas(g, g.escala_grafico, nombre, ruta);
    } catch (const ErrorArchivo& e) {
        // no picture of another graph may stand for this one
        if (numero == 1 && !l.es_impresora()) l.Cls();
        g.registros_fecha.clear();
        v.rechaza(e.what());
        return false;
    }

    long n = static_cast<long>(g.registros_fecha.size()) - 1;   // the last record
    v.habilita_zoom(n >= 31);
    long i0 = 0;
    const std::vector<std::string>* dibujados = &g.registros_fecha;
    if (n > 21 && v.barra_visible()) {
        if (std::labs(v.barra_maximo() - n) > 21) v.barra_maximo(static_cast<int>(n));
        v.barra_cambios(21);
        g.registros_zoom.clear();
        i0 = v.barra_valor();
        if (i0 + 21 >= n) i0 = n - 22;
        if (i0 < 0) i0 = 0;
        for (long j = i0; j <= i0 + 21; ++j) g.registros_zoom.push_back(g.registros_fecha[static_cast<size_t>(j)]);
        dibujados = &g.registros_zoom;
        n = i0 + 21;
    }
    if (dibujados->empty()) return true;
    if (numero == 1 && !l.es_impresora()) l.Cls();

    bool porcentaje = false;
    float paso_x = 0;
    Reja(g, porcentaje, g.escala_grafico, *dibujados, paso_x, zoom, l);
    if (g.totales_pos.empty()) return true;

    TrazoCurva trazo;
    for (long k = i0; k <= n; ++k) {
        const size_t i = static_cast<size_t>(k);
        if (i >= g.totales_pos.size()) break;
        const float pos = static_cast<float>(Val(g.totales_pos[i]));
        const float neg = static_cast<float>(std::fabs(Val(i < g.totales_neg.size() ? g.totales_neg[i] : "")));
        curva_punto(g, porcentaje, trazo, pos, neg, color_pos, color_neg, g.escala_grafico, paso_x, l);
    }
    // the axes of a set share their rows: a later graph's labels leave the earlier ones clear
    eje_tiempo(g, ruta, paso_x, *dibujados, g.escala_grafico, zoom, l, &g.rotulos_eje);

    adecua_pie(g, nombre);
    if (l.es_impresora()) {
        anota_una_vez(g.pie_aspectos, lee_archivo_aspectos(ruta));
        anota_una_vez(g.pie_comentarios, lee_comentario(ruta));
    }
    // the writer's single graph has its footer now; a set gets it once, after its last graph
    if (numero == 0)
        escribe_pie(g, l);
    else
        g.pie_pendiente = true;
    return true;
}

std::string titulo_mostrado(const std::string& titulo) {
    const size_t a = titulo.find('['), b = titulo.find(']');
    if (a == std::string::npos || b == std::string::npos || b < a) return titulo;
    return titulo.substr(0, a + 1) + ruta_en_texto(titulo.substr(a + 1, b - a - 1)) + titulo.substr(b);
}

void dibuja_graficos(DatosGraf& g, VistaGrafico& v, bool zoom, lienzo& l) {
    EstadoNucleo& nu = nucleo();
    if (static_cast<long>(g.lista_rutas.size()) - 1 >= 3) {
        v.habilita_mezclar(false);
        g.escala_grafico = 0;
    } else {
        v.habilita_mezclar(true);
    }

    // the current graph's path travels through the caption the last drawing wrote
    const std::string titulo = v.titulo();
    std::string& actual = graficos().grafico_actual;
    if (titulo == "Form1") {
        actual = nu.ruta_grafico;
    } else {
        const size_t a = titulo.find('['), b = titulo.find(']');
        actual = a != std::string::npos && b != std::string::npos && b > a ? titulo.substr(a + 1, b - a - 1) : "";
    }
    if (!actual.empty()) v.carga_comentario();

    // a single path without list marker becomes graph 1 of a list
    if (g.lista_rutas.size() == 1 && !recorta(g.lista_rutas[0]).empty()) {
        nu.ruta_grafico = "1]," + g.lista_rutas[0];
        g.lista_rutas = parte(nu.ruta_grafico);
    }

    const size_t ultimo = g.lista_rutas.empty() ? 0 : g.lista_rutas.size() - 1;
    g.pie_pendiente = false;
    bool entero = true;   // no graph of the set was missing or refused
    for (size_t i = 1; i <= ultimo; ++i) {
        const std::string ruta = recorta(g.lista_rutas[i]);
        if (ruta.empty()) break;
        if (!existe_archivo(ruta)) {
            // a file gone since it was chosen ends the set, and is named: a printed page
            // must not come out short of it without a word
            v.rechaza(texto_idioma("Mensajes", "No_Hay_Archivo") + "\n" + ruta_en_texto(ruta));
            entero = false;
            break;
        }
        const std::vector<std::string> cab = cabecera_grafico_archivo(ruta);
        if (cab.size() <= 4) {
            // no graph file (an empty one, or another file): skipped, as the set goes on,
            // and said, so that an empty window is not taken for a graph without scores
            std::string linea;
            for (const std::string& c : cab) linea += (linea.empty() ? "" : ",") + c;
            v.rechaza(ErrorArchivo(ruta, 1, "graf_cabecera", linea, false).what());
            continue;
        }
        if (i == 1) {
            v.titulo(cab[3] + " " + cab[4] + parte_tema(cab) + " [" + ruta + "...]");
        } else {
            const size_t coma = nu.ruta_grafico.find(',');
            v.titulo(texto_idioma("Pantalla", "grafmulti") + " " + " [" +
                     (coma == std::string::npos ? std::string() : nu.ruta_grafico.substr(coma + 1)) + "]");
        }
        Color cp, cn;
        if (ultimo > 1) {
            // five colour pairs; later graphs of a loaded list take them again in turn
            const size_t k = (i - 1) % 5 + 1;
            cp = g.colores_pos[k];
            cn = g.colores_neg[k];
        } else {
            const std::string aps = ruta_nombrada(cab.size() > 5 ? cab[5] : "");
            cp = color_numero(lee_ini("Predic", "colorp1", aps));
            cn = color_numero(lee_ini("Predic", "colorn1", aps));
        }
        // a file that cannot be drawn ends the set, as a missing one does
        if (!archivo_grafico(g, v, zoom, ruta, l, static_cast<int>(i), cp, cn)) {
            entero = false;
            break;
        }
    }
    // the footer of the graphs drawn, however the set ended
    if (g.pie_pendiente) escribe_pie(g, l);
    g.pie_pendiente = false;
    if (!entero) return;
    v.coloca_barra();
    if (!l.es_impresora()) marco(l);
}

void adecua_pie(DatosGraf& g, const std::string& nombre) {
    if (g.pie_grafico.empty()) {
        g.pie_grafico = nombre;
        return;
    }
    const std::string n = recorta(nombre);
    if (n.empty()) return;
    for (const std::string& p : parte(g.pie_grafico))
        if (recorta(p) == n) return;
    g.pie_grafico += ", " + nombre;
}

std::string lee_archivo_aspectos(const std::string& ruta) {
    const std::vector<std::string> cab = cabecera_grafico_archivo(ruta);
    return cab.size() > 5 ? cab[5] : "";
}

std::optional<std::string> archivo_comentario(const std::string& ruta) {
    // The graph's own path, without a list marker in front: the ".tgr" of its file name
    // (any case; text after it, as in a caption's "...", is dropped) becomes ".tcm".
    size_t c = 0;
    const size_t marca = ruta.find("],");
    if (marca != std::string::npos && marca < 4) c = marca + 2;
    const size_t barra = ruta.find_last_of("/\\");
    const size_t desde = barra == std::string::npos || barra < c ? c : barra;
    const size_t t = mayusculas(ruta).find(".TGR", desde);
    if (t == std::string::npos) return std::nullopt;
    return ruta.substr(c, t - c) + ".tcm";
}

std::string lee_comentario(const std::string& ruta) {
    const std::optional<std::string> archivo = archivo_comentario(ruta);
    if (!archivo) return "";
    const std::optional<std::string> bytes = lee_bytes(resuelve_ruta(*archivo));
    if (!bytes) return "";
    std::string l = bytes->substr(0, bytes->find('\n'));
    if (!l.empty() && l.back() == '\r') l.pop_back();
    const size_t p = l.find(":\\");
    if (p != std::string::npos) l = l.substr(p == 0 ? 0 : p - 1);
    return l;
}
