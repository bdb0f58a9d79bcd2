#pragma once
// Where the program's parts meet. conecta_servicios sets up the services every window
// reaches (platform/qt/servicios.h) and each part's hooks to the main window and to the
// other parts' windows; conecta_ordenes puts the commands of the other parts into the main
// window's command table (tv::ordenes()), one block a part. Both run when the main window
// is created. A handler already registered under a name (by a test, or by a part that
// registered itself earlier) is kept.
class tv;
void conecta_servicios();
void conecta_ordenes(tv& t);
