#pragma once
// Shared state of the application core: the current person, the files in use and the
// messages windows leave for one another. One program-wide instance; tests build
// their own by assigning a fresh one.
#include <array>
#include <string>

#include "core/registro.h"

struct EstadoNucleo {
    std::string archivo_idioma = "velkac_en.ini";   // language file, relative to the program folder
    std::string archivo_natal = "natal.nat";        // persons file in use
    RegistroNatal reg_natal;                         // the current person
    RegistroNatal reg_ahora;                         // chart of the moment, charts being stored

    // the natal data window's state
    int registro_actual = 0;        // record shown, 0 = new person
    bool datos_cambiados = false;   // unsaved edits
    bool revisar_lugar = false;     // place look-up armed
    std::string foto_actual;        // photo file name
    std::string lat_grados;         // whole latitude degrees of the person opened or saved

    // messages between windows (see modo_llamada.h)
    std::string modo_llamada;
    std::string ruta_grafico;
    std::string lugar_atlas;        // place and country handed to the atlas window

    // settings and name tables the main window loads at start (carga_tablas_nombres)
    std::string lugar_residencia;               // "place,country"
    std::string archivo_asp_natal;              // full path of the natal aspect file
    std::array<std::string, 31> nombres_puntos; // 1 to 30 by chart point
    std::array<std::string, 13> nombres_signos; // 1 to 12; 0 is the colour-mode word
    std::array<std::string, 13> abrev_signos;   // 1 to 12
    std::array<std::string, 13> nombres_meses;  // 1 to 12
};

EstadoNucleo& nucleo();
