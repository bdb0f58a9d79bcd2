#pragma once
// The balance of the four elements and the three modalities of the natal chart as two
// small bar charts: the element block at (x, y) and the modality block 970 units to its
// right, near the other edge of a lienzo 1200 units wide.
#include <array>
#include <cstdint>

#include "calc/estado.h"
#include "platform/lienzo.h"

// How many of points 1 to 13 of slot 0 (the bodies, the node, the Ascendant and the second
// cusp) stand in signs of each element (fire, earth, air, water) and each modality
// (cardinal, fixed, mutable). A longitude outside [0, 360) counts nowhere.
struct Reparto {
    std::array<int16_t, 4> elementos{};
    std::array<int16_t, 3> modalidades{};
};
Reparto cuenta_reparto(const EstadoCalculo& c);

// Draws the two blocks. u = Width / 1200; with forma, u = (Height / 1200 + 1.2 u) / 2; on
// the main window's lienzo u is then 0.975 of that and no frames are drawn. Positions are
// u * x and u * y plus offsets in units of u; element bars grow 12 u per point and modality
// bars 10 u, from 110 u below the top, each with a grey shadow 5 u to its left. Titles are
// the first three characters of the language file's [Nombres] Fue, Tie, Air, Agu, Car, Fij,
// Mut. Leaves x lowered by 3 u (the modality block is placed from the lowered x) and
// DrawWidth 1.
void tabla_elementos(const EstadoCalculo& c, float& x, float& y, bool& forma, lienzo& l);
