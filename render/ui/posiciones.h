#pragma once
// The positions window: the current chart as a page of data (the person's photo, the
// positions table and the chart header) in a new result window (servicios()
// .nueva_ventana_resultado; nothing when there is none) that grows from the
// centre of the screen in seven steps. The main window's positions button and menu item
// (Command3, Mn_Posiciones) call ver_posiciones.
#include <cstdint>

#include "calc/estado.h"

class VentanaResultado;
class QWidget;

// Builds, draws and shows a new positions window of the chart shown (carta, under the
// options o) owned by owner (modeless) and returns it. modo_posiciones is True while it
// draws, so callers need not set it. The window works on a copy: the table's own chart
// calculations and the exchanges of the projected chart kinds never reach the chart given.
VentanaResultado* ver_posiciones(QWidget* owner, const EstadoCalculo& carta, const OpcionesCarta& o);

// One growth step k (0 to 6) of the window: size and place, caption, colours, the photo
// and the frame.
void muestra_foto(int16_t& k, VentanaResultado& ventana);

// Outer place and size of the window at step k on a screen of the given size, in twips:
// k x 0.096 of the screen each way, centred.
struct RectanguloTwips {
    double izquierda = 0, arriba = 0, ancho = 0, alto = 0;
};
RectanguloTwips paso_posiciones(int k, double pantalla_ancho, double pantalla_alto);

// The last step made as large as what it shows needs, as far as the screen allows, and
// centred again: the table's boxes grow with the window (a unit of its width / 1200) from a
// fixed left edge, and the photo keeps its size, so that on a small screen (1366 x 768
// pixels) 57.6 % of it would cut the table's right edge and lay the photo over its rows.
// foto_alta: the height of the photo shown (twips); room is kept for at least a high one's.
RectanguloTwips cabe_contenido(const RectanguloTwips& paso, double pantalla_ancho, double pantalla_alto,
                               double foto_alta = 0);

// The photo's shown size in twips from its natural size, proportions kept: 3800 wide when
// it is wider than high, else 1900 high. A picture without size gives 0 by 0.
struct TamanoTwips {
    double ancho = 0, alto = 0;
};
TamanoTwips tamano_foto(double ancho_natural, double alto_natural);
