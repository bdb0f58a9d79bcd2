#pragma once
// Progress of a long run in the main window's caption.
#include <cstdint>
#include <string>

#include "wave/estado.h"

// The caption text: estimated time left, the count of items still to come (when 1 or
// more), the harmonic and the natal aspect file of the run's settings.
std::string texto_progreso(const AjustesOnda& a, float hecho, float total, float inicio, int16_t restantes,
                           float ahora);

// The progress of a run (hecho of total since inicio) as the progress of the batch it is a
// part of: the parts before it and its own share done, out of all the batch's parts, since
// the batch began; the run's own values when it is no part of a batch.
struct Avance {
    float hecho, total, inicio;
};
Avance avance_lote(const EstadoOnda::TramoLote& tramo, float hecho, float total, float inicio);

// Puts texto_progreso for the present moment, over the whole batch the run is a part of,
// into the main window's caption (the hook pon_titulo).
void titulo_progreso(const EstadoOnda& o, const AjustesOnda& a, float hecho, float total, float inicio,
                     int16_t restantes);
