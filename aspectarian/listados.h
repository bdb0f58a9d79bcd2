#pragma once
// The aspect listings of the aspectarian: the readable text listing of a chart mode's
// aspects and the scored table (comma-separated, with family, group, pair key, the eight
// factor points of each aspect and a totals row), their file names and title lines, and
// their writing into the program folder.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "aspectarian/familias.h"
#include "aspectarian/puntos.h"
#include "platform/reloj.h"

// What a listing names and labels: the chart mode, the persons, the chart kind's name,
// the moment it is made and the texts of the language file it uses. Texts are
// Windows-1252; names without their outer blanks.
struct DatosListado {
    int16_t modo = kModoNatal;
    std::string nombre, apellido;           // the current person (slot 0)
    std::string pareja;                     // the partner's name (mode 3)
    std::string coordenadas;                // the chart kind's display name
    std::string residencia;                 // place and country (mode 2)
    MomentoLocal ahora{};                   // when the listing is made
    std::array<std::string, 13> signos{};   // sign names 1 to 12
    std::array<std::string, 13> abrev{};    // sign abbreviations 1 to 12
    // labels of the text listing: orb, strength, distance, aspect
    std::string texto_orbe, texto_fuerza, texto_distancia, texto_aspecto;
};

// The file name (Windows-1252, no folder) and the title line of a mode's listing or
// table. The two kinds never share a name: a table's name ends in " - scores.txt".
// Mode 1: "N_S - K - Y-M-D.txt", title "N_S - K - "; mode 2: "N_S_Y-M-D_h_mm - K.txt",
// title "N S Y-M-D h:mm R - K"; mode 3: "P - K - N S.txt", title the same without ".txt".
// The persons' names are cleaned for a file name (limpia_nombre_archivo).
struct NombreListado {
    std::string archivo;
    std::string titulo;
};
NombreListado nombre_listado(const DatosListado& d, bool tabla);

// The text listing: the title line, one line per aspect, an empty line.
std::string texto_listado(ContextoAspectos& x, const TablasAspectario& t, const DatosListado& d);

// The scored table: title line, header line, one row per aspect, the totals row of the
// eight factors, an empty line; and the totals.
struct TablaPuntuada {
    std::string texto;
    std::array<double, 8> totales{};
};
TablaPuntuada texto_tabla(ContextoAspectos& x, const TablasAspectario& t, const DatosListado& d,
                          const FamiliasArmonicas& familias, const PuntosFactores& puntos);

// A listing or scored table of a mode written into the folder: the families file and the
// mode's points file are read once (their messages in avisos); ruta is empty when the
// file could not be written. The window's buttons and the probe calcprobe write through
// these.
struct ListadoEscrito {
    NombreListado nombre;
    std::optional<std::string> ruta;
    std::array<double, 8> totales{};
    std::vector<std::string> avisos;
};
ListadoEscrito escribe_tabla_modo(ContextoAspectos& x, const TablasAspectario& t, const DatosListado& d,
                                  const std::string& carpeta);
ListadoEscrito escribe_texto_modo(ContextoAspectos& x, const TablasAspectario& t, const DatosListado& d,
                                  const std::string& carpeta);

// Writes a listing into the folder (the program folder) whole, replacing a file of the
// same name: its full path in the system's encoding, nothing when it cannot be written.
std::optional<std::string> escribe_listado(const std::string& carpeta, const std::string& nombre,
                                           const std::string& texto);
