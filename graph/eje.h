#pragma once
// The time axis of a graph: years, month names, days and hours in four rows above the
// curves, and a vertical line at each change of the unit that suits the graph's span.
#include <string>
#include <string_view>
#include <vector>

#include "graph/estado.h"
#include "platform/lienzo.h"

// A time text with hundredths of an hour as hours and minutes: "07:50" gives "07:30".
std::string hora_minutos(std::string_view texto);

// The main unit of a graph by the whole days of its span: 1 years (2922 days or more),
// 2 months (185 or more), 3 days (3 or more), 4 hours.
int modo_eje(float lapso_dias);

// Draws the axis of the records drawn (the zoom view's records when zoom) from
// paso_grafico and lapso_grafico. The target's font face and size are put back. Returns
// how many moments of time it looked at: never more than the records and two, whatever
// the header says, and no more labels are written than the axis has room for.
// With `escritos` (the labels earlier axes of a set wrote on the same target) a label that
// would lie on one of them, or come nearer than a blank's width, is left out; the labels
// this axis writes are added to them.
long long eje_tiempo(const DatosGraf& g, const std::string& ruta, float paso_x,
                const std::vector<std::string>& registros, float escala, bool zoom, lienzo& l,
                std::vector<RotuloEscrito>* escritos = nullptr);
