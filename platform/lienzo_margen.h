#pragma once
// A part of another drawing target: what is drawn here lands in a rectangle of the other
// one, shifted by its top-left corner, and the drawing sees only that rectangle's size. A
// printed page drawn on the part that lies a margin inside the printable area stays clear
// of the paper's edges however its layout is proportioned.
#include "platform/lienzo.h"

class LienzoMargen : public lienzo {
public:
    // izquierda, arriba: the corner inside `dentro`; ancho, alto: the size the drawing sees
    // (inner and outer alike), all twips.
    LienzoMargen(lienzo& dentro, double izquierda, double arriba, double ancho, double alto);

    double ScaleWidth() const override { return ancho_; }
    double ScaleHeight() const override { return alto_; }
    double Width() const override { return ancho_; }
    double Height() const override { return alto_; }
    bool es_impresora() const override { return dentro_.es_impresora(); }
    double TextWidth(std::string_view texto) const override;
    double TextHeight(std::string_view texto) const override;
    void EndDoc() override { dentro_.EndDoc(); }
    void NewPage() override { dentro_.NewPage(); }
    int Orientation() const override { return dentro_.Orientation(); }
    void Orientation(int o) override { dentro_.Orientation(o); }

protected:
    void al_cambiar_fuente(std::string_view cara) override;
    void pinta_cls() override;
    void pinta_refresh() override;
    void pinta_linea(double x1, double y1, double x2, double y2, Color c, Caja caja) override;
    void pinta_circulo(double x, double y, double r, Color c) override;
    void pinta_texto(double x, double y, std::string_view texto) override;

private:
    // The other target takes this one's colours, line and font before each operation.
    void pasa_estado() const;
    lienzo& dentro_;
    double izquierda_, arriba_, ancho_, alto_;
};
