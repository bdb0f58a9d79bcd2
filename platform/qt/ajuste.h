#pragma once
// Fitting windows laid out from twips to the desktop they open on: its fonts, which draw
// wider than the design assumed, and its screen, which may be smaller than the design's.
#include <QString>

class QLabel;
class QLineEdit;
class QWidget;

// Every label of the window (single-line text) whose text, as this desktop draws it, does
// not fit its box with a few pixels to spare: the box grows into free room on the side its
// alignment leaves open (right for left-aligned, left for right-aligned, both for centred),
// never onto another control; where that is not enough its font is made smaller, down to 6
// points. Run after the captions are set.
void ajusta_etiquetas(QWidget& ventana);

// A text box that must show `muestra` (its widest expected content) whole: the same growth
// into free room on either side, then a smaller font.
void ajusta_caja(QLineEdit& caja, const QString& muestra);

// A top-level window placed and sized from twips: made no larger than the available area of
// the screen it opens on (the one under its centre, else the primary) and moved so that it
// lies wholly inside it. The window's frame counts when the desktop has given it one.
void encaja_en_pantalla(QWidget& ventana);

// From now on every window of the program (not its menus and pop-ups) is fitted to the
// screen it opens on as it is shown, whatever size and place its code gave it.
void encaja_ventanas_al_mostrar();
