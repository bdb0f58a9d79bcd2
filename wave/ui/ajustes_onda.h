#pragma once
// The edge of a transit-wave run: what the run takes from the settings, the aspect file,
// the language file and the current person, read once before its first step. Plain
// code: the set-up window, the wave driver and the probe waverun share it.
#include <cstdint>
#include <optional>
#include <string_view>

#include "calc/estado.h"
#include "core/registro.h"
#include "wave/estado.h"

// The settings of a run of mode modo (2 transits among themselves, else transits to the
// natal chart) for transit charts of the chart options given. For modo 2 (unless
// modo_llamada is "munrnd") the transit place is the residence now: it goes into
// reg_natal's residence field when the atlas knows it, and into modo_llamada and
// o.lugar_transito as a place triple. A run without a place takes modo_llamada's.
AjustesOnda lee_ajustes_onda(EstadoOnda& o, const OpcionesCarta& opciones, int16_t modo);

// The settings of a run for a person of the caller's (a research run): read as above, but
// of the person and the aspect file given (as [Aspectos] file would name it), at the place
// o.lugar_transito holds (no look-up of the residence); nothing of the program's state is
// read or changed beyond the settings files.
AjustesOnda ajustes_persona(const EstadoOnda& o, const OpcionesCarta& opciones, const RegistroNatal& persona,
                            std::string_view archivo);

// The same in two parts, for a batch that runs many persons with one aspect file: what is
// read once (the settings, the language file and the aspect file named archivo), and what
// each run takes of its person and of o (the place and whether the person's is used).
AjustesOnda ajustes_lote(const OpcionesCarta& opciones, std::string_view archivo);
void pon_persona(AjustesOnda& a, const EstadoOnda& o, const RegistroNatal& persona);

// The random-date count a user typed: a whole number from 1 to kCuentaAleatoriaMax, in
// digits alone (blanks around them allowed); nothing for any other answer.
constexpr long kCuentaAleatoriaMax = 1000000;
std::optional<long> lee_cuenta_aleatoria(std::string_view respuesta);
// [Predic] nrandom for runs of that many random dates: the time loop scores one date
// more than the key says.
void escribe_cuenta_aleatoria(long cuenta);
