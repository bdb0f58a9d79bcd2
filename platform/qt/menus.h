#pragma once
// Menu bars readable on the colours their windows are given: a window that paints itself
// dark (the zenith chart, a detached chart) passes its colours on to its menu bar, whose
// texts would stay black.
class QMenuBar;

// The menu bar's texts in black or white, whichever reads better, when the colours it has
// from its window leave them hard to read on its background.
void menu_legible(QMenuBar& barra);

// From now on every menu bar of the program is kept readable whenever its colours change.
void menus_legibles_siempre();
