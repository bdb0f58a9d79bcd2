#pragma once
// The plain rules of the aspect-file wizard: the list of ticked points, which aspect
// files of a birth-time folder cover them with the scoring switches in force, and the
// description block of an aspect file. No window here.
#include <array>
#include <string>
#include <string_view>
#include <vector>

// The scoring switches of the wave set-up window that a file's [Puntos] must match.
struct InterruptoresAsiste {
    bool factorb = false;   // ChecFactorb
    bool factor = false;    // ChecFactor
    bool tipoasp = false;   // ChecTipoAsp
    bool formula = false;   // ChecFormula
};

// The ticked points 1 to 26 as the wizard hands them on: ", " and the number as Str
// writes it, with its own leading blank, for each (",  1,  3" for points 1 and 3); ""
// when none is ticked.
std::string lista_puntos(const std::array<bool, 27>& marcados);

// The wizard's folder for a birth-time precision 0 to 3: "\" and the folder of the
// personal aspect files.
std::string carpeta_asistente(int hora);

// Whether an aspect file's text has a section header "[CODE]" (exact case) for every
// point of the list; a number outside 1 to 26 matches no file.
bool cubre_puntos(std::string_view texto, std::string_view lista);

// The [Puntos] keys of a file as read, and whether they fit the switches: factorb,
// factor and factipo each 1 when its box is ticked and 0 when not (as absolute values),
// numformula "2" with the formula box ticked, "0" without it, or empty.
struct PuntosArchivo {
    std::string factorb, factor, factipo, numformula;
};
bool interruptores_caben(const PuntosArchivo& p, const InterruptoresAsiste& s);

// The aspect files (*.aps, any case) of the birth-time folder of hora that cover the
// points of lista and fit the switches, as folder and name ("\Aspect_Files\...\x.aps"),
// sorted by name whatever the letter case.
std::vector<std::string> archivos_asistente(std::string_view lista, int hora, const InterruptoresAsiste& s);

// The description of an aspect file's text: the first line whose capitals hold
// "DESCRIP=", less its first 8 characters, " * ", then up to 20 following lines run
// together, up to the first line holding "=" or "["; "" without such a line.
std::string describe_texto(std::string_view texto);
// The same for the file at ruta (a path the program resolves); "" when unreadable.
std::string describe_archivo(const std::string& ruta);
