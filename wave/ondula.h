#pragma once
// The time loop of the transit wave.
#include <cstdint>

// Steps through the period of onda() (or over random dates), computes the transits into
// chart slot 1 at every step, matches and scores every pair against the loaded aspect
// file and writes the graph file named by ruta_grafico. modo 2 scores transits against
// transits, any other value transits against the natal chart in slot 0. contador is
// passed to the progress caption. False when the run was abandoned (no place, an error
// while scoring, or the graph file could not be written).
bool ondula_transitos(int16_t modo, int16_t contador);
