#pragma once
// The main window's technique commands. The main window registers them in its command
// table by the names of their menu items; they reach the shared file dialog, the boxes
// and the desktop through platform/qt.

// mn_procesa_familias: the families report. The user chooses a families file (*.ini) and
// gives a percentage (1 to 200); the report, and for a percentage other than 100 the
// scaled copy, are written beside the file, and the report is opened in the desktop's
// text viewer, or a message says where it is. A file that cannot be used gives a message
// naming it (and its line) and nothing is written.
void procesa_familias();
