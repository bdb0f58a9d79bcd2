#pragma once
// A drawing target that draws nothing and logs every call as one line of text, so tests
// can hold the exact calls of a drawing routine against the expected ones:
//   CurrentX = 12.5        ForeColor = 255        FontName = "Arial"     FontSize = 10
//   DrawWidth = 5          DrawStyle = 2          FontBold = True        FontTransparent = True
//   BackColor = 16777215   Cls                    Refresh
//   Line (15,15)-(970,970), 16776960, B      Line -(15,970), 16711680     Line (1,2)-(3,4), , BF
//   Circle (100,100), 50, 255                Print "text"    Print " ";   (no line end)
//   EndDoc   NewPage   Orientation = 2       (a recording printer)
// A refused face is logged as FontName = "X" (refused). Reads are not logged.
//
// Text metrics are fixed so positions can be checked by hand: a text is
// 10 x FontSize twips wide per byte and 24 x FontSize twips high.
#include <set>
#include <string>
#include <vector>

#include "platform/lienzo.h"

class LienzoRegistro : public lienzo {
public:
    // Inner size, outer size (twips) and whether it stands for the printer.
    LienzoRegistro(double ancho_interior, double alto_interior, double ancho_exterior,
                   double alto_exterior, bool impresora = false);
    // A window of that inner size with a frame of 120 twips each way.
    LienzoRegistro(double ancho_interior, double alto_interior)
        : LienzoRegistro(ancho_interior, alto_interior, ancho_interior + 120, alto_interior + 120) {}

    double ScaleWidth() const override { return ancho_i_; }
    double ScaleHeight() const override { return alto_i_; }
    double Width() const override { return ancho_e_; }
    double Height() const override { return alto_e_; }
    bool es_impresora() const override { return impresora_; }
    double TextWidth(std::string_view texto) const override;
    double TextHeight(std::string_view texto) const override;

    void EndDoc() override;
    void NewPage() override;
    int Orientation() const override { return orientacion_; }
    void Orientation(int o) override;

    // The face is refused from now on (matched without regard to case).
    void rechaza_cara(const std::string& cara);

    const std::vector<std::string>& llamadas() const { return llamadas_; }
    // The calls one per line, each ended by "\n".
    std::string texto() const;
    void olvida() { llamadas_.clear(); }

protected:
    void al_cambiar_fuente(std::string_view cara) override;
    void pinta_cls() override {}
    void pinta_linea(double, double, double, double, Color, Caja) override {}
    void pinta_circulo(double, double, double, Color) override {}
    void pinta_texto(double, double, std::string_view) override {}
    void anota(std::string_view linea) override { llamadas_.emplace_back(linea); }

private:
    double ancho_i_, alto_i_, ancho_e_, alto_e_;
    bool impresora_;
    int orientacion_ = 1;
    std::set<std::string> rechazadas_;   // upper case
    std::vector<std::string> llamadas_;
};
