#pragma once
// A drawing surface laid onto another one at another scale: a drawing made for a window
// of a given size is drawn onto a printer page (or any lienzo) with every length, position
// and font size multiplied by one factor and moved by an offset, so the page shows the
// same picture, sharp, at the size the page allows.
//
// The surface reports the sizes of the one it stands for and is not a printer: routines
// draw on it exactly as on that window. Line widths stay in pixels of the target.
#include "platform/lienzo.h"

class LienzoEscala : public lienzo {
public:
    // The surface of inner size ancho x alto and outer size ancho_ext x alto_ext (twips),
    // drawn onto destino at (x0 + escala * x, y0 + escala * y). escala above 0.
    LienzoEscala(lienzo& destino, double ancho, double alto, double ancho_ext, double alto_ext, double escala,
                 double x0, double y0);

    double ScaleWidth() const override { return ancho_; }
    double ScaleHeight() const override { return alto_; }
    double Width() const override { return ancho_ext_; }
    double Height() const override { return alto_ext_; }
    double TextWidth(std::string_view texto) const override;
    double TextHeight(std::string_view texto) const override;

    // The factor and offset that fit a surface of ancho x alto into a target area of
    // ancho_destino x alto_destino, centred across and at the top.
    struct Encaje {
        double escala, x0, y0;
    };
    static Encaje encaja(double ancho, double alto, double ancho_destino, double alto_destino);

protected:
    void al_cambiar_fuente(std::string_view cara) override;
    void al_cambiar_estado() override;
    void pinta_cls() override;
    void pinta_linea(double x1, double y1, double x2, double y2, Color c, Caja caja) override;
    void pinta_circulo(double x, double y, double r, Color c) override;
    void pinta_texto(double x, double y, std::string_view texto) override;

private:
    double x(double v) const { return x0_ + escala_ * v; }
    double y(double v) const { return y0_ + escala_ * v; }
    lienzo& destino_;
    double ancho_, alto_, ancho_ext_, alto_ext_, escala_, x0_, y0_;
};
