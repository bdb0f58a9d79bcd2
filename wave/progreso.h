#pragma once
// Progress of a long run in the main window's caption.
#include <cstdint>
#include <string>

// The caption text: estimated time left, the count of items still to come (when 1 or
// more), the harmonic and the natal aspect file.
std::string texto_progreso(float hecho, float total, float inicio, int16_t restantes, float ahora);

// Puts texto_progreso for the present moment into the main window's caption.
void titulo_progreso(float hecho, float total, float inicio, int16_t restantes);
