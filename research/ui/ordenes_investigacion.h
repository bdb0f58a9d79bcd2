#pragma once
// The main window's research commands. The main window registers them in its command
// table by the names of their menu items; they reach the shared file dialog, the boxes
// and the desktop through platform/qt.

// Mn_Jugar: the gamblers' calendar. The user chooses a score series (*.tgx); the calendar
// (.htm) and the grade list (.tgg) are written beside it and opened on the desktop (the
// calendar in the browser, the grade list in the text viewer), or a message says where
// they are. A file that cannot be used gives a message naming it (and its line) and
// nothing is written.
void calendario_jugador();
