#pragma once
// Fitting windows laid out from twips to the desktop they open on: its fonts, which draw
// wider than the design assumed, and its screen, which may be smaller than the design's.
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QString>

#include <vector>

class QLabel;
class QLineEdit;
class QWidget;

// Every label of the window (single-line text) whose text, as this desktop draws it, does
// not fit its box with a few pixels to spare: the box grows into free room on the side its
// alignment leaves open (right for left-aligned, left for right-aligned, both for centred),
// never onto another control; where that is not enough its font is made smaller, down to 6
// points. Run after the captions are set.
void ajusta_etiquetas(QWidget& ventana);

// Every option button and check box of the window whose caption, beside its mark, does not
// fit its box: the box grows to the right into free room, never onto another control, and
// where that is not enough its font is made smaller, down to 6 points. Run after the
// captions are set.
void ajusta_opciones(QWidget& ventana);

// Every drop-down list of the window (not an editable one) whose widest entry does not fit
// its field: the list grows to the right into free room, then to the left, never onto
// another control, and where that is not enough its font is made smaller, down to 6
// points. Run after the entries are filled.
void ajusta_listas(QWidget& ventana);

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

// Windows of one kind opened one after another (the graph windows, the compatibility run's
// results) cascade: each new one steps down and right from the last of its kind that is
// still open, and starts again at the top-left corner of the screen's available area
// before it would leave it.
class Cascada {
public:
    // Places ventana, about to be shown with its size set, and keeps it as the last of its
    // kind. With no window of its kind open it stays where it is.
    void coloca(QWidget& ventana);

private:
    std::vector<QPointer<QWidget>> ventanas_;
};

// Pixels a cascade steps down and right.
inline constexpr int kPasoCascada = 30;

// Where the frame of a window `marco` in size goes when the one before it has its frame at
// `anterior`: `paso` further right and down, or the top-left corner of `area` when it
// would reach past area's right or bottom edge there.
QPoint siguiente_en_cascada(const QRect& anterior, const QSize& marco, const QRect& area, int paso = kPasoCascada);
