#pragma once
// The aspect-score bar graphs of the main window (natal, transits of the moment, mundane,
// synastry, friendship) and the compatibility run over the persons file. Each result is a
// new result window (servicios().nueva_ventana_resultado) with two bars, the positive and
// the negative score, left open beside the main window.
#include <cstdint>
#include <optional>
#include <vector>

#include "aspectarian/puntuacion.h"

// Kind 0 natal, 1 transits of the moment, 2 mundane, 3 synastry, 4 friendship (see
// aspectarian/puntuacion.h). Kinds 3 and 4 ask for the partner in the natal data window;
// a cancelled choice runs nothing and changes no setting. Returns the values shown
// (nothing when nothing was run or the engine's graph had no total line).
std::optional<ValoresBarras> grafico_barras(int16_t tipo);

// The current person against every other person of the persons file with synastry.aps
// (kind 3) or friends.aps (any other kind): one window per partner, titled with the
// partner's name. The run shows its progress and can be stopped; records whose birth data
// are damaged are skipped and named at the end. prefer.ini [Nombres] is left as it was.
// Returns the results shown, in file order.
std::vector<ResultadoPareja> sinastria_archivo(int16_t tipo);

// The menu commands (the buttons Command_barra_0 to _4 run the first five).
void Mn_Grafico_natnat_Click();
void Mn_Grafico_tranat_Click();
void Mn_Grafico_tratra_Click();
void Mn_Compatibilidad_Click();
void Mn_Amistad_Click();
void Mn_sinastria_archivo_Click();
