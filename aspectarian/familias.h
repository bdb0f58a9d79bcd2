#pragma once
// The families file (Familias.ini) and the points files (Puntos-NA.ini, Puntos-TR.ini,
// Puntos-SI.ini) of the scored aspect tables: data files that ship with the program and
// that users edit, so each is read defensively, once per table.
//
// Familias.ini (.ini text):
//   [fam1] [fam2] ...   one harmonic family each; keys 1, 2, 3 ... consecutive, each
//                       "label,angle,band width" (degrees); the aspectarian reads families
//                       1 to 20 and keys 1 to 200 of each, up to the first missing key.
//   [Grupos]            the group of each point, by its upper-case code (SU, NO ... EN).
// Puntos-XX.ini:
//   [puntos]            key "pair key,aspect key", value the eight factor points
//                       F1,F2,F3,F5,F7,F11,PA,AP of an exact aspect of that pair. A pair
//                       key is a mode prefix (na, tr, si), a point's pair code, "-na" and
//                       the natal point's pair code (naSu-naMo, trMa-naAs, siVe-naEP).
//
// Values outside their range are left out (an angle outside 0 to 360, a factor beyond
// kMaxPuntosFactor) and named in the reader's messages with the file and line.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/perfil.h"

// The largest file the readers take, in bytes; a larger one is read no further.
inline constexpr std::size_t kMaxArchivoDatos = 8 * 1024 * 1024;
// The aspectarian's families and keys.
inline constexpr int kFamiliasAspectario = 20;
inline constexpr int kEntradasFamilia = 200;
// The magnitude a factor may have.
inline constexpr double kMaxPuntosFactor = 1e6;

// A data file read as text: its .ini index, and the messages about what was left out.
struct ArchivoDatos {
    std::string nombre;                 // the file's name, for the messages
    bool existe = false;
    IndiceIni indice;
    std::vector<std::string> avisos;    // "Familias.ini, line 12: ..."
};
// The text of a data file (cut at kMaxArchivoDatos, with a message) read as .ini text.
ArchivoDatos lee_archivo_datos(std::string_view texto, std::string nombre);
// The file at ruta; a missing or unreadable file has existe false and reads as empty.
ArchivoDatos abre_archivo_datos(const std::string& ruta);

// The families file as the aspectarian uses it.
struct FamiliasArmonicas {
    // entries of families 1 to kFamiliasAspectario, each its angles' whole degrees
    std::array<std::vector<double>, kFamiliasAspectario + 1> grados{};
    std::unordered_map<std::string, std::string> grupos;   // by upper-case point code
    std::vector<std::string> avisos;
};
FamiliasArmonicas lee_familias(const ArchivoDatos& a);

// The points file of a chart mode.
struct PuntosFactores {
    std::unordered_map<std::string, std::array<double, 8>> puntos;   // by key, folded
    std::vector<std::string> avisos;
};
PuntosFactores lee_puntos(const ArchivoDatos& a);

// The pair codes of points 0 to 21 (Xx, Su, No ... EZ, EN) and the group codes (XX, SU ...).
std::string codigo_par(int punto);
std::string codigo_grupo(int punto);

// The group of point 0 to 21; "0" when the file gives none.
std::string dame_grupo(const FamiliasArmonicas& f, int punto);
// The family of an exact angle: the first family (1 to 20, in order) with an entry whose
// angle has the same whole degrees (taken towards minus infinity); "0" when none.
std::string dame_familia(const FamiliasArmonicas& f, double exacto);
// The points file of a chart mode: the program folder's Puntos-NA.ini (mode 1),
// Puntos-TR.ini (2), Puntos-SI.ini (3); "" for any other mode.
std::string dame_ini_puntos(int modo);
// The aspect key of an aspect name: the text before its first "-"; else, when it holds
// ">" or "<", the name without its last character; else the whole name.
std::string clave_aspecto_puntos(std::string_view nombre);
// The eight factor points of an aspect of the pair at that strength (percent), each
// preceded by a comma: "0" for a point of exactly 0, else two decimals.
std::string dame_puntos_v4(const PuntosFactores& p, std::string_view par, std::string_view aspecto, double fuerza);
