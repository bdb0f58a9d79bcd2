#pragma once
// The time loop of the transit wave.
#include <cstdint>

#include "calc/estado.h"
#include "wave/estado.h"

// Steps through the period of o (or over random dates), computes the transits into chart
// slot 1 of c at every step, matches and scores every pair against the loaded aspect file
// and writes the graph file a.ruta_grafico, with horas.txt. c holds the natal chart in
// slot 0 (a copy the caller gives: the run keeps its transits there, and modo 2
// overwrites slot 0 too). modo 2 scores transits against transits, any other value
// transits against the natal chart. contador is passed to the progress caption. False
// when the run was abandoned (no place, an error while scoring, o.detenida answered true,
// or the graph file could not be written; the old file then stays). Random dates come from
// o.azar when set. Opens no window: the caller shows the graph.
// A long run is cut into pieces of consecutive steps computed on a.hilos threads (each on
// a copy of c; a.hilos 0: hilos_que_pagan) and written in order: the files and the chart
// left in c are those of the run on one thread. Runs whose steps lean on the step before
// stay on one thread. The hooks of o are called from the calling thread only; a run with
// o.detenida set stays on one thread and asks it before every step.
// With a.depura the graph file is written finished at once (see AjustesOnda).
bool ondula_transitos(EstadoOnda& o, const AjustesOnda& a, EstadoCalculo& c, int16_t modo, int16_t contador);

// The steps of a piece, and the pieces that pay for a thread of their own: fewer, and the
// thread's start and its share of the writing cost more than it saves.
inline constexpr long kPasosPorPieza = 128;
inline constexpr long kPiezasPorHilo = 4;

// The threads a run of `piezas` pieces is computed on when none are asked for: one for
// every kPiezasPorHilo pieces, no more than the processors the process may use, at least
// one. On a busy machine the extra threads cost little: no thread waits for another to
// write (see ondula_transitos).
int hilos_que_pagan(long piezas, int procesadores);
