// Names and descriptions of the signs, bodies and house cusps under the mouse, and the
// element a click of the colour mode means.
#include <QAction>
#include <QFontMetrics>
#include <QLabel>

#include <algorithm>
#include <cmath>
#include <string>

#include "calc/angulos.h"
#include "calc/estado.h"
#include "core/ayudas.h"
#include "core/estado.h"
#include "core/textos.h"
#include "mainwin/datos_carta.h"
#include "mainwin/tv.h"
#include "render/rueda.h"
#include "platform/qt/controles.h"
#include "platform/qt/texto_qt.h"
#include "platform/qt/ventana_lienzo.h"
#include "render/casas.h"

namespace {

constexpr double kRadianesPorGrado = 0.017453292519943295;

// The widest a wrapped description grows, pixels.
constexpr int kAnchoDescripcion = 280;

}  // namespace

void tv::pon_texto_label(const std::string& texto) {
    // The label breaks lines at line feeds; the carriage returns stay out of it.
    std::string t;
    for (char c : texto)
        if (c != '\r') t += c;
    const QString q = a_qstring(t);
    LabDefColor->setText(q);
    if (!LabDefColor->wordWrap()) {
        LabDefColor->adjustSize();
        return;
    }
    // Wrapped: as wide as its longest line, up to a limit, and as high as that needs.
    const QFontMetrics fm(LabDefColor->font());
    int ancho = 0;
    for (const QString& linea : q.split('\n')) ancho = std::max(ancho, fm.horizontalAdvance(linea));
    const int margen = 2 * (LabDefColor->frameWidth() + LabDefColor->margin()) + 6;
    ancho = std::min(ancho + margen, kAnchoDescripcion);
    LabDefColor->resize(ancho, LabDefColor->heightForWidth(ancho));
}

void tv::Posiciona_Label(double x, double y) {
    const double h = LabDefColor->height() * 15.0;
    const double alto = lienzo_carta->Height();   // the whole window's
    LabDefColor->show();
    double arriba = y - 150;
    if (arriba + h > alto - h) arriba = y - h;   // near the bottom: above the point
    LabDefColor->move(dentro(pixeles(x + 100)), pixeles(arriba));
    LabDefColor->raise();
}

int tv::dentro(int izquierda) const {
    // Near the right edge the label moves left so that it stays readable on the window.
    const int limite = lienzo_carta->width() - LabDefColor->width();
    return std::max(0, std::min(izquierda, limite));
}

void tv::apunto(double x, double y, int16_t& clase, int16_t& cuerpo) {
    if (es_sistema_cero() || (!modo_color && !Mn_Describe->isChecked())) return;
    const EstadoCalculo& c = carta;
    const EstadoNucleo& n = nucleo();
    // The wheel's centre, size and turn as the chart drawing places them.
    const DisposicionPrincipal d = disposicion_principal(*lienzo_carta);
    const double xc = d.rueda_x, yc = d.rueda_y;
    const double m = d.lado;
    const double giro = mod360(630 - c.posiciones_carta[c.carta_actual][12]);
    clase = 0;
    cuerpo = 0;
    bool tocado = false;

    auto prueba = [&](double longitud, double radio, double alcance, const std::string& nombre,
                      const std::string& clave_descripcion, int16_t k, int16_t p) {
        const double a = (longitud + giro) * kRadianesPorGrado;
        const double px_ = xc + radio * std::sin(a), py_ = yc + radio * std::cos(a);
        if (!(std::fabs(x - px_) < alcance && std::fabs(y - py_) < alcance)) return;
        std::string texto = nombre;
        if (!modo_color) texto += texto_idioma("Nombres", clave_descripcion);
        // The caption first: the label's height decides where it stands.
        pon_texto_label(formatx(texto));
        Posiciona_Label(px_, py_);
        tocado = true;
        clase = k;
        cuerpo = p;
    };

    for (int s = 1; s <= 12; ++s)
        prueba(15.0 + 30.0 * (s - 1), m / 2.45, 300, n.nombres_signos[s], "Sgsigni" + std::to_string(s),
               static_cast<int16_t>(s), 0);
    const bool helio = opciones.modo_helio;
    for (int p = 1; p <= 11; ++p) {
        // Seen from the Sun the node and the Moon are the Earth again and the wheel leaves
        // them out; named there they would stand for the Earth's glyph.
        if (helio && (p == 2 || p == 3)) continue;
        prueba(c.planetas_carta[p], m / 3.1, 100, n.nombres_puntos[p], "Plsigni" + std::to_string(p), 0,
               static_cast<int16_t>(p));
    }
    // A harmonic chart is drawn without houses, so its cusps are not named either.
    if (casas_visibles && !helio && opciones.numero_armonico <= 1) {
        for (int k = 1; k <= 12; ++k)
            prueba(c.posiciones_carta[c.carta_actual][11 + k], m / 4.1, 100,
                   texto_idioma("Nombres", "casa" + std::to_string(k)), "Cssigni" + std::to_string(k), 13, 0);
    }

    if (tocado) return;
    if (!modo_color) {
        LabDefColor->hide();
    } else {
        pon_texto_label(texto_color);
        LabDefColor->show();
        LabDefColor->move(dentro(pixeles(x + 100)), pixeles(y - 150));
        LabDefColor->raise();
    }
}

void tv::Form_MouseMove(double x, double y) {
    if (hay_raton_ && x == raton_x_ && y == raton_y_) return;
    hay_raton_ = true;
    raton_x_ = x;
    raton_y_ = y;
    if (!activada) return;
    int16_t clase = 0, cuerpo = 0;
    apunto(x, y, clase, cuerpo);
}
