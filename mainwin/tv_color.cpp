// The chart colour mode: the user points at a sign, a body, a house cusp or the
// background and clicks to choose its colour, kept in prefer.ini [Color].
#include <QAction>
#include <QLabel>

#include <string>

#include "core/numeros.h"
#include "core/textos.h"
#include "mainwin/tv.h"
#include "platform/qt/dialogos.h"
#include "platform/qt/ventana_lienzo.h"
#include "render/estado.h"

namespace {

// The [Color] key of the element apunto reported, and the colour the drawing uses for it.
std::string clave_color(int16_t clase, int16_t cuerpo) {
    if (clase >= 1 && clase <= 12) return "Signo" + std::to_string(clase);
    if (clase == 13) return "forma";
    if (cuerpo > 0) return "Planeta" + std::to_string(cuerpo);
    return "fondo";
}

Color color_actual(int16_t clase, int16_t cuerpo) {
    const EstadoDibujo& d = dibujo();
    if (clase >= 1 && clase <= 12) return d.colores_signo[clase - 1];
    if (clase == 13) return d.color_forma;
    if (cuerpo >= 1 && cuerpo <= 11) return d.colores_planeta[cuerpo - 1];
    return d.color_fondo;
}

}  // namespace

void tv::Mn_Color_Carta_Click() {
    dibuja_carta(false);   // clears the window; the positions stay as computed
    modo_color = true;
    LabDefColor->setWordWrap(false);
    if (LabDefColor->text().isEmpty()) pon_texto_label(texto_color);
    LabDefColor->show();
    Mn_Grafico_Natal->setEnabled(true);
}

void tv::Command1_Click() {
    if (modo_color)
        quita_defcolor();
    else
        Mn_Color_Carta_Click();
}

void tv::Form_MouseDown(double x, double y) {
    if (!modo_color) return;
    // The element first, so that the picker starts from its colour.
    int16_t clase = 0, cuerpo = 0;
    apunto(x, y, clase, cuerpo);

    DialogoComun& d = CommonDialog;
    const bool cancel_error = d.CancelError;
    d.CancelError = true;
    d.Flags = static_cast<int>(Val(std::string("1") + "65280"));
    d.Color = static_cast<long>(color_actual(clase, cuerpo));
    bool elegido = false;
    try {
        d.ShowColor();
        elegido = true;
    } catch (const std::exception&) {
    }
    // Other users of the shared dialog tell a cancel by the preset name left in place.
    d.CancelError = cancel_error;
    if (!elegido) {
        quita_defcolor();
        return;
    }
    const long color = d.Color & 0xFFFFFF;

    escribe_prefer("Color", clave_color(clase, cuerpo), Str(static_cast<double>(color)));
    Toma_Preferencias();
    Mn_Color_Carta_Click();
    if (mensaje(texto_idioma("Pantalla", "mascolor"), "Velkaris", caja::si_no + caja::pregunta) == caja::r_no)
        quita_defcolor();
}
