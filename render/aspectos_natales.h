#pragma once
// The natal aspect file (.nas) and the aspect lines of the chart wheel.
//
// The file is in the .ini layout:
//   [Aspectos]   Aspecto1=Parallel,PA   Aspecto2=Contraparallel,AP   Aspecto3=Conjunction,0 ...
//                one aspect line per key, n = 1 to 500; every reader stops at the first
//                empty or absent value. Field 1 (the second comma field) is the aspect's
//                key: its angle in degrees, or PA / AP for the declination aspects, which
//                the aspectarian expects as the first two lines.
//   [SU] [NO] [MO] ... [PL] [AS] [02] [03] [IC] [05] [06] [DS] [08] [09] [MC] [EP] ...
//                one section per point; key = an aspect's key, value = the point's orb in
//                degrees. A pair of points forms an aspect only where both have an orb
//                above 0, and then within the mean of the two orbs.
//   [color]      PA, AP: colours of the declination aspects (aspectarian).
// The line colour of an aspect is field 2 of the language file's [Aspectos] entry under
// its angle ("Square,90,255"), unless the user chose another (entrada_aspecto).
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/lienzo.h"

// The natal aspect file in use (nucleo().archivo_asp_natal) from prefer.ini [Aspectos]
// fileasp, or natal.nas of the program folder when that key is empty or absent.
void carga_archivo_asp_natal();

// The aspect lines of the file as they stand, in file order (Aspecto1, Aspecto2, ... up
// to the first empty value, at most 500). A missing file has none.
std::vector<std::string> lineas_aspecto_natal(const std::string& archivo);

// Field 1 of an aspect line with its blanks trimmed; false when the line has no field 1
// or an empty one.
bool clave_aspecto(const std::string& linea, std::string& clave);

// The section code of chart point 1 to 21 (bodies and cusps 1 to 10): "SU", "NO", "MO",
// "ME" ... "PL", "AS", "02", "03", "IC", "05", "06", "DS", "08", "09", "MC"; "" otherwise.
std::string codigo_punto_natal(int punto);

// The section codes of the definitions window's thirteen points, index 0 to 12: "SU",
// "NO", "MO", "ME" ... "PL", "AS", "MC"; "" otherwise.
std::string codigo_punto_ventana(int indice);

// The orb text of the point (section codigo) for the aspect line's key, "   " (three
// blanks) when the point has none. False, and texto untouched, when the line has no key.
bool lee_orbe_natal(const std::string& archivo, const std::string& codigo, const std::string& linea,
                    std::string& texto);

// Writes the orb text, as it stands, under the line's key in the point's section. False
// when the line has no key (nothing written) or the file cannot be written.
bool guarda_orbe_natal(const std::string& archivo, const std::string& codigo, const std::string& linea,
                       const std::string& texto);

// Writes a new aspect line as key "Aspecto" n, n being the number of lines listed + 1. An
// empty text is written too, and then ends the list where it stands.
bool nuevo_aspecto_natal(const std::string& archivo, std::size_t lineas, const std::string& texto);

// The language file's [Aspectos] entry of an aspect, the key being its angle as number
// text ("Square,90,255" under " 90"), with the colour the user chose in the aspect-colour
// editor in place of field 2. The user's colours live in prefer.ini [ColoresAspecto]
// under the same key, so the language file that ships with the program is never
// rewritten. "" when the language file has no entry.
std::string entrada_aspecto(std::string_view clave);
// Stores the user's colour of the aspect under that key; false when prefer.ini cannot
// be written.
bool guarda_color_aspecto(std::string_view clave, Color color);

// The aspects and orbs of one drawing, read once: a change to the file shows at the next
// drawing. Lines without a field 1 are left out. A file with a key that is not PA, AP or
// an angle from 0 to 360, or an orb of a listed key beyond 0 to 360, gives no aspect and
// in error the message naming the file and line.
struct OrbesNatales {
    struct Aspecto {
        std::string clave;                 // field 1 as the file has it
        float angulo = 0;                  // the key read as a number (PA, AP read as 0)
        std::array<double, 22> orbes{};    // by point 1 to 21; 0 = no orb
        bool hay_color = false;            // the language entry has a colour field
        Color color = 0;
    };
    std::vector<Aspecto> aspectos;
    std::string error;
};
OrbesNatales lee_orbes_natales(const std::string& archivo);

// The angle of the first aspect in the list that points i and j (1 to 21) at longitudes
// li and lj form, or -1 when none. Found: separacion is the pair's separation (0 to 180)
// and color the aspect's line colour (color_forma when the language file gives none).
// Not found: color is unchanged and separacion holds the separation of the last aspect
// for which both points had an orb. The orbs bound strictly: |separation - angle| < orb.
float aspecto_natal(int16_t i, int16_t j, double li, double lj, const OrbesNatales& orbes,
                    double& separacion, Color& color);

// The aspect lines of the wheel: a chord at radius s / 4.1 (s / 4.126 on the printer)
// between every pair of bodies, and of bodies and cusps 1 to 10 when casas, that forms an
// aspect whose angle lies strictly between 0 and 360. The test reads the longitudes of
// slot 0; the chords end at the longitudes of slot carta (the slot drawn), turned by q.
void dibuja_lineas_aspecto(float cx, float cy, double q, double s, bool casas, int16_t carta,
                           const std::array<std::array<double, 37>, 2>& posiciones, lienzo& l);
