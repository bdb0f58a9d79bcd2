#pragma once
// The background of one graph: the grid from 0 to the scale with its value labels, and
// the mean lines (normal mode) or the 100 % line (percentage mode).
#include <string>
#include <vector>

#include "graph/estado.h"
#include "platform/lienzo.h"

// How far right a drawing lies on the target: 500 twips on a printer page in portrait
// orientation, else 0.
double margen_impresion(const lienzo& l);

// Whether the graphs are drawn in percentages: prefer.ini [Predic] porcentaje is "1".
bool modo_porcentaje();

// Draws the grid of one graph. Reads the percentage mode into porcentaje; a scale of 0
// becomes 50 (written back); paso_x receives the horizontal distance between two
// records (22 records across the width in the zoom view). The mean lines use
// media_pos and media_neg of the graph, 1 when they are 0 (written back).
void Reja(DatosGraf& g, bool& porcentaje, float& escala, const std::vector<std::string>& registros,
          float& paso_x, bool zoom, lienzo& l);
