#pragma once
// The positions window: the current chart as a page of data (the person's photo, the
// positions table and the chart header) in a new result window Comun that grows from the
// centre of the screen in seven steps. The main window's positions button and menu item
// (Command3, Mn_Posiciones) call ver_posiciones.
#include <cstdint>

class Comun;
class QWidget;

// Builds, draws and shows a new positions window owned by owner (modeless) and returns
// it. modo_posiciones is True while it draws, so callers need not set it. The calculation
// state (chart slots, clocks, tables) is left as it was found: the table's own chart
// calculations and the exchanges of the projected chart kinds do not reach the main
// window's chart.
Comun* ver_posiciones(QWidget* owner);

// One growth step k (0 to 6) of the window: size and place, caption, colours, the photo
// and the frame.
void muestra_foto(int16_t& k, Comun& ventana);

// Outer place and size of the window at step k on a screen of the given size, in twips:
// k x 0.096 of the screen each way, centred.
struct RectanguloTwips {
    double izquierda = 0, arriba = 0, ancho = 0, alto = 0;
};
RectanguloTwips paso_posiciones(int k, double pantalla_ancho, double pantalla_alto);

// The photo's shown size in twips from its natural size, proportions kept: 3800 wide when
// it is wider than high, else 1900 high. A picture without size gives 0 by 0.
struct TamanoTwips {
    double ancho = 0, alto = 0;
};
TamanoTwips tamano_foto(double ancho_natural, double alto_natural);
