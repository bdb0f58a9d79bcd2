#pragma once
// Fonts of the program folder, made available to this process only: nothing is
// installed into the system and no other program is told.
#include <string_view>

// Adds the font file (relative to the program folder) to this process's fonts, once;
// true when its face can be used afterwards. A missing or unreadable file gives false
// and drawing goes on with the face Qt substitutes.
bool registra_fuente(std::string_view archivo);

// Whether a font face is known to this process (without regard to case).
bool fuente_disponible(std::string_view cara);
