/*
 * Forwards drawing to another target with positions shifted by a corner and lengths unchanged. The
 * constructor copies the target's state; from then on this object keeps its own, and pasa_estado
 * hands it over before painting or measuring. Settings made directly on the target between two
 * calls therefore do not carry into this drawing.
 */
#include "platform/lienzo_margen.h"

LienzoMargen::LienzoMargen(lienzo& dentro, double izquierda, double arriba, double ancho, double alto)
    : dentro_(dentro), izquierda_(izquierda), arriba_(arriba), ancho_(ancho), alto_(alto) {
    // the drawing starts from the state the other target is in
    ForeColor(dentro.ForeColor());
    BackColor(dentro.BackColor());
    DrawWidth(dentro.DrawWidth());
    DrawStyle(dentro.DrawStyle());
    FontName(dentro.FontName());
    FontSize(dentro.FontSize());
    FontBold(dentro.FontBold());
    FontTransparent(dentro.FontTransparent());
    // The cursor keeps its physical place: with izquierda 300, a target cursor at 500 becomes 200
    // here, and pinta_texto adds the 300 back.
    CurrentX(dentro.CurrentX() - izquierda);
    CurrentY(dentro.CurrentY() - arriba);
}

void LienzoMargen::pasa_estado() const {
    dentro_.ForeColor(ForeColor());
    dentro_.BackColor(BackColor());
    dentro_.DrawWidth(DrawWidth());
    dentro_.DrawStyle(DrawStyle());
    // Set only when it differs, so an unchanged face does not go through the target's font change
    // before every operation.
    if (dentro_.FontName() != FontName()) dentro_.FontName(FontName());
    dentro_.FontSize(FontSize());
    dentro_.FontBold(FontBold());
    dentro_.FontTransparent(FontTransparent());
}

double LienzoMargen::TextWidth(std::string_view texto) const {
    // A measure depends on the font, so the target must hold this one's first; a const method can
    // do this because dentro_ is a reference.
    pasa_estado();
    return dentro_.TextWidth(texto);
}

double LienzoMargen::TextHeight(std::string_view texto) const {
    pasa_estado();
    return dentro_.TextHeight(texto);
}

// A face the other target refuses is refused here.
void LienzoMargen::al_cambiar_fuente(std::string_view cara) { dentro_.FontName(cara); }

void LienzoMargen::pinta_cls() {
    pasa_estado();
    dentro_.Cls();
}

void LienzoMargen::pinta_refresh() { dentro_.Refresh(); }

void LienzoMargen::pinta_linea(double x1, double y1, double x2, double y2, Color c, Caja caja) {
    pasa_estado();
    dentro_.Line(x1 + izquierda_, y1 + arriba_, x2 + izquierda_, y2 + arriba_, c, caja);
}

void LienzoMargen::pinta_circulo(double x, double y, double r, Color c) {
    pasa_estado();
    dentro_.Circle(x + izquierda_, y + arriba_, r, c);
}

void LienzoMargen::pinta_texto(double x, double y, std::string_view texto) {
    pasa_estado();
    dentro_.CurrentX(x + izquierda_);
    dentro_.CurrentY(y + arriba_);
    dentro_.Print(texto, false);
}
