#pragma once
// Where the commands of the program's other parts meet the main window's command table
// (tv::ordenes()): each part that serves menu items or buttons of the main window is
// connected here, one block a part, when the main window is created. A handler already
// registered under a name (by a test, or by a part that registered itself earlier) is
// kept.
class tv;
void conecta_ordenes(tv& t);
