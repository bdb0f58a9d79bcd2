#pragma once
// The factor bar graph window: a plain window, 9000 by 7500 twips, with the eight factor
// totals of a scored aspect table drawn as bars. Each graph gets a window of its own,
// without an owner, closed by the user.
#include <QWidget>

#include <array>
#include <string>

class VentanaLienzo;

class FormGraficoBarras : public QWidget {
    Q_OBJECT
public:
    FormGraficoBarras();
    // The drawing surface (objectName "lienzo_barras"): the whole window, Width and Height
    // the window's outer size.
    VentanaLienzo* superficie;
};
