#pragma once
// Progress of a long run in the main window's caption.
#include <cstdint>
#include <string>

#include "wave/estado.h"

// The caption text: estimated time left, the count of items still to come (when 1 or
// more), the harmonic and the natal aspect file of the run's settings.
std::string texto_progreso(const AjustesOnda& a, float hecho, float total, float inicio, int16_t restantes,
                           float ahora);

// Puts texto_progreso for the present moment into the main window's caption (the hook
// pon_titulo).
void titulo_progreso(const EstadoOnda& o, const AjustesOnda& a, float hecho, float total, float inicio,
                     int16_t restantes);
