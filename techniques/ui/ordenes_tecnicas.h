#pragma once
// The main window's technique commands. The main window registers them in its command
// table by the names of their menu items; they reach the shared file dialog, the boxes
// and the desktop through platform/qt.
//
// The dated listings: the transit list (Mn_lista_transitos,
// after the prognosis set-up window), the one-degree directions (mn_grado) and the four
// primary-direction lists (Mn_Placidus_NO, Mn_Placidus_SI, Mn_regio_NO, Mn_Regio_SI).
// Each writes its listing in the program folder and opens it with the desktop's text
// viewer; where none starts, a message tells where the file is. The main window joins
// them to its items in conecta_ordenes; the chart they read is a copy of the one shown.
#include <functional>

#include "calc/estado.h"

class QDialog;
class QWidget;

// What tests answer instead of a person.
struct OpcionesTecnicasUi {
    // Shows a modal window (the set-up window); exec() when unset.
    std::function<int(QDialog&)> muestra_modal;
};
OpcionesTecnicasUi& opciones_tecnicas_ui();

// The transit list to the natal points of the chart shown (its slot 0).
void Mn_lista_transitos_Click(QWidget* dueno, const EstadoCalculo& carta);
// The one-degree directions of the chart shown (slot 0, from its instant).
void mn_grado_Click(const EstadoCalculo& carta);
// The primary directions of the current person (reg_natal), from a chart of their own.
void direcciones_primarias(bool con_latitud, bool placidus);

// mn_procesa_familias: the families report. The user chooses a families file (*.ini) and
// gives a percentage (1 to 200); the report, and for a percentage other than 100 the
// scaled copy, are written beside the file, and the report is opened in the desktop's
// text viewer, or a message says where it is. A file that cannot be used gives a message
// naming it (and its line) and nothing is written.
void procesa_familias();
