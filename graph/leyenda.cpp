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

constexpr float kTamano = 8;
constexpr double kX = 150;
constexpr double kRenglon = 200;

// The aspect file of a header's field 5, as the program folder holds it.
std::string ruta_aps(const std::string& campo) {
    return campo.find(':') == std::string::npos && campo.find('/') != 0 ? ruta_nombrada(campo) : campo;
}

}  // namespace

TamanoLeyenda tamano_leyenda(const std::vector<std::string>& lista_rutas, const lienzo& l) {
    const size_t n = lista_rutas.empty() ? 0 : lista_rutas.size() - 1;
    double w = 0;
    for (size_t i = 1; i <= n; ++i) {
        if (recorta(lista_rutas[i]).empty()) continue;
        const std::vector<std::string> cab = cabecera_grafico_archivo(recorta(lista_rutas[i]));
        if (cab.size() > 5) w = std::max(w, l.TextWidth(cab[5]));
    }
    TamanoLeyenda t;
    t.alto = static_cast<double>(n) * 1300 + 700;
    t.ancho = std::max(1.5 * w + 150, 3500.0);
    return t;
}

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

void dibuja_leyenda(const std::vector<std::string>& lista_rutas, lienzo& l) {
    const Color antes = l.ForeColor();
    const size_t n = lista_rutas.empty() ? 0 : lista_rutas.size() - 1;
    const std::string punmed = lee_ini("Nombres", "punmed", ruta_programa(nucleo().archivo_idioma));
    double y = 50;
    auto linea = [&](double x, const std::string& texto) { escribe(static_cast<float>(x), static_cast<float>(y), "Arial", kTamano, texto, false, l); };
    for (size_t i = 1; i <= n; ++i) {
        const std::string ruta = recorta(lista_rutas[i]);
        if (ruta.empty()) {
            y += kRenglon;
            continue;
        }
        const std::vector<std::string> cab = cabecera_grafico_archivo(ruta);
        if (cab.size() < 9) {
            y += kRenglon;
            linea(kX, nombre_archivo(ruta) + ": " + texto_idioma("Mensajes", "No_Hay_Archivo"));
            y += kRenglon;
            continue;
        }
        std::string aps = ruta_aps(cab[5]);
        Color cp, cn;
        if (n == 1) {
            cp = dame_color(aps, true);
            cn = dame_color(aps, false);
        } else {
            cp = color_numero(lee_prefer("Ondas", "colorp" + std::to_string(i)));
            cn = color_numero(lee_prefer("Ondas", "colorn" + std::to_string(i)));
        }
        const std::string mediap = lee_ini("Predic", "mediap", aps), median = lee_ini("Predic", "median", aps);

        y += kRenglon;
        linea(kX, cab[5]);
        y += kRenglon;
        linea(kX, texto_idioma("Pantalla", "Velka_para") + ":" + cab[3] + " " + cab[4]);
        y += kRenglon;
        linea(kX, texto_idioma("Pantalla", "Vg_Intervalo") + texto_paso_leyenda(cab[0]));
        if (cab.size() == 9) {
            y += kRenglon;
            linea(kX, texto_idioma("Pantalla", "VG_Lugar") + ": " + cab[6] + ", " + cab[7]);
            y += kRenglon;
            linea(kX, texto_idioma("Pantalla", "Sis_Casas") + ": " + cab[8]);
        }
        y += kRenglon;
        linea(kX, punmed);
        l.FontName("Arial");
        l.FontSize(kTamano);
        const double t = l.TextWidth(punmed);
        l.ForeColor(cp);
        linea(t + 250, "+" + mediap);
        l.ForeColor(cn);
        linea(t + 850, "  -" + median);
        l.ForeColor(antes);
        y += kRenglon;
    }
}
