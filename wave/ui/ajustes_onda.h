#pragma once
// The edge of a transit-wave run: what the run takes from the settings, the aspect file,
// the language file and the current person, read once before its first step. Plain
// code: the set-up window, the wave driver and the probe waverun share it.
#include <cstdint>

#include "calc/estado.h"
#include "wave/estado.h"

// The settings of a run of mode modo (2 transits among themselves, else transits to the
// natal chart) for transit charts of the chart options given. For modo 2 (unless
// modo_llamada is "munrnd") the transit place is the residence now: it goes into
// reg_natal's residence field when the atlas knows it, and into modo_llamada and
// o.lugar_transito as a place triple. A run without a place takes modo_llamada's.
AjustesOnda lee_ajustes_onda(EstadoOnda& o, const OpcionesCarta& opciones, int16_t modo);
