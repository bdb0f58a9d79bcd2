/*
 * Replays drawing calls on another target, multiplying lengths by one factor and adding an offset
 * to positions. Colour, pen and font changes are passed on through the al_cambiar hooks, so the
 * paint methods send only scaled geometry and text.
 */
#include "platform/lienzo_escala.h"

#include <algorithm>
#include <stdexcept>

LienzoEscala::LienzoEscala(lienzo& destino, double ancho, double alto, double ancho_ext, double alto_ext,
                           double escala, double x0, double y0)
    : destino_(destino),
      ancho_(ancho),
      alto_(alto),
      ancho_ext_(ancho_ext),
      alto_ext_(alto_ext),
      escala_(escala),
      x0_(x0),
      y0_(y0) {
    // Written as a negation so that NaN, which compares false with everything, is refused too.
    if (!(escala > 0)) throw std::invalid_argument("scale not above 0");
    destino_.FontName(FontName());
    // Gives the target this surface's starting state, which would otherwise reach it only at the
    // first change.
    LienzoEscala::al_cambiar_estado();
}

LienzoEscala::Encaje LienzoEscala::encaja(double ancho, double alto, double ancho_destino, double alto_destino) {
    // The tighter side decides: 8000 x 4000 into 12000 x 5000 gives min(1.5, 1.25) = 1.25, and x0
    // = (12000 - 10000) / 2 = 1000.
    const double k = std::min(ancho_destino / ancho, alto_destino / alto);
    return {k, (ancho_destino - k * ancho) / 2, 0};
}

// The target measures with the font already scaled, so dividing returns the drawing's own units.
double LienzoEscala::TextWidth(std::string_view texto) const { return destino_.TextWidth(texto) / escala_; }
double LienzoEscala::TextHeight(std::string_view texto) const { return destino_.TextHeight(texto) / escala_; }

void LienzoEscala::al_cambiar_fuente(std::string_view cara) { destino_.FontName(cara); }

void LienzoEscala::al_cambiar_estado() {
    destino_.ForeColor(ForeColor());
    destino_.BackColor(BackColor());
    destino_.DrawWidth(DrawWidth());
    destino_.DrawStyle(DrawStyle());
    destino_.FontSize(FontSize() * escala_);
    destino_.FontBold(FontBold());
}

void LienzoEscala::pinta_cls() { destino_.Cls(); }

void LienzoEscala::pinta_linea(double x1, double y1, double x2, double y2, Color c, Caja caja) {
    destino_.Line(x(x1), y(y1), x(x2), y(y2), c, caja);
}

void LienzoEscala::pinta_circulo(double cx, double cy, double r, Color c) {
    destino_.Circle(x(cx), y(cy), r * escala_, c);
}

void LienzoEscala::pinta_texto(double px, double py, std::string_view texto) {
    destino_.CurrentX(x(px));
    destino_.CurrentY(y(py));
    destino_.Print(texto, false);
}
