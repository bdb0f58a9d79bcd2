#pragma once
// The positive and the negative curve of a graph, one time step at a time.
#include <string>

#include "graph/estado.h"
#include "platform/lienzo.h"

// Where the last points of the two curves lie; all 0 before a graph's first record.
struct TrazoCurva {
    float x = 0;       // the current record's x, from the left margin; 0 = first record
    float y_pos = 0;   // previous point of the positive curve
    float y_neg = 0;   // previous point of the negative curve
};

// Draws one record of both curves: a line from the previous point (not for the first
// record) and a small circle at the new one, in each curve's colour; both rise from the
// base line, the negative total by its absolute value. In percentage mode a curve whose
// mean level is above 0 is drawn in per mille of it, so the mean lands on 1000.
void curva_punto(const DatosGraf& g, bool porcentaje, TrazoCurva& t, float positivo, float negativo,
                 Color color_pos, Color color_neg, float escala, float paso_x, lienzo& l);

// A colour written as a decimal number (prefer.ini and aspect files): the whole part of
// its value; 0 for a text without a number or a value no colour can have.
Color color_numero(const std::string& texto);

// [Predic] colorp1 (positivo) or colorn1 of an aspect file as a colour, 0 when absent.
// A name without folder is completed in the caller's variable with the program folder.
Color dame_color(std::string& archivo, bool positivo);
