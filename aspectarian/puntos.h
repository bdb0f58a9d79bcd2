#pragma once
// The aspectarian's 21 points of a chart and the two tests that find an aspect between
// two of them: by ecliptic longitude and by declination, with the orbs of the natal aspect
// file scaled by the window's orb percentage. The grid, the listings and the scored
// tables all visit their pairs through recorre_pares, so they find the same aspects.
//
// Points (PuntoAspectario), codes two letters a point in kCodigosAspectario:
//   1 SU  2 NO  3 MO  4 ME ... 11 PL   the bodies, as the chart's points 1 to 11
//   12 AS  13 DS (AS + 180)  14 MC  15 IC  16 EP  17 WP (EP + 180)  18 VX  19 AV (VX + 180)
//   20 EZ (AS - 90)  21 EN (EZ + 180); a point taken as the opposite of another has that
//   point's declination with the other sign.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "calc/estado.h"

inline constexpr int kPuntosAspectario = 21;
inline constexpr std::string_view kCodigosAspectario = "SUNOMOMEVEMAJUSAURNEPLASDSMCICEPWPVXAVEZEN";
// The code of point 1 to 21; "" otherwise.
std::string codigo_aspectario(int punto);

// The chart modes of the aspectarian window.
enum ModoCarta : int16_t { kModoNatal = 1, kModoAhora = 2, kModoPareja = 3 };

// The points of the window's two chart slots and their names.
struct TablasAspectario {
    std::array<std::array<double, 25>, 2> lon_puntos{};   // [slot][point 1 to 21], degrees
    std::array<std::array<double, 25>, 2> dec_puntos{};   // declinations, north positive
    std::array<std::string, 22> nombres_aspectario{};      // 1 to 21
};

// Fills slot s of the tables from slot s of the chart's position tables.
void ordena_longitudes(const EstadoCalculo& c, int16_t s, TablasAspectario& t);

// The names from the point names of the language file (nombres_puntos, 1 to 30 by chart
// point): the bodies and AS, DS, MC, IC, EP, WP, VX, AV under their own points' names, and
// EZ and EN, which that table lacks, under the texts given.
void ordena_nombres(const std::array<std::string, 31>& nombres_puntos, std::string_view nombre_ez,
                    std::string_view nombre_en, TablasAspectario& t);

// What the tests read of the natal aspect file and of the language file, each value read
// once per run: the orbs by key and point, the declination colours, the aspects' names and
// colours by angle. The orb percentage scales every orb.
struct ContextoAspectos {
    explicit ContextoAspectos(std::string archivo_asp_natal, double porcentaje = 100);

    std::string archivo;        // the natal aspect file
    double porcentaje = 100;    // the orb percentage
    double orbe_usado = 0;      // the orb of the last pair whose two points had one (degrees)
    // A damaged file (a key or orb out of range, see lee_orbes_natales): the message naming
    // its line; such a file lists no aspect.
    std::string error;

    // Whether the natal aspect file exists.
    bool existe() const;
    // The aspect list of a run: field 1 of every aspect line in file order, then an empty
    // element. Elements 0 and 1 double as the keys of the declination test. Just the empty
    // element for a damaged file.
    std::vector<std::string> lista_aspectos() const;
    // The orb of point 1 to 21 under a key as written, scaled by the percentage, in single
    // precision; 0 or less means none (always 0 for a damaged file).
    float orbe(int punto, const std::string& clave);
    // The language file's name and colour of an aspect angle (the user's colour when one
    // was chosen); an empty name and colour 0 when its entry lacks them.
    struct Entrada {
        std::string nombre;
        float color = 0;
    };
    const Entrada& entrada(float angulo);
    // The drawing colour of "PA" or "AP" from the file's [color] section.
    float color_declinacion(const std::string& clave);

private:
    std::unordered_map<std::string, std::array<double, 22>> orbes_;
    std::unordered_map<std::string, Entrada> entradas_;
    std::unordered_map<std::string, float> colores_;
};

// Before every longitude test: "0" into element 0 when it holds "PA", "360" into element 1
// when it holds "AP".
void prepara_lista(std::vector<std::string>& lista);

// The aspect that points p and q (1 to 21) at longitudes L1 and L2 form: the first element
// of the list for which both points have an orb and whose angle A lies strictly within the
// mean orb of the directed distance d = L1 - L2 (plus 360 when negative, never folded).
// Returns A, with d, the aspect's colour and name; -1 when none holds (colour and name
// untouched). Sets x.orbe_usado.
double Calcula_aspecto_Def2(ContextoAspectos& x, int16_t p, int16_t q, double L1, double L2,
                            const std::vector<std::string>& lista, double& distancia, float& color,
                            std::string& nombre);

// The parallel or contra-parallel of points p and q at declinations D1 and D2: "PA" goes
// into list element 0 and "AP" into element 1 (the list grows to two elements when
// shorter); a pair of the same sign is judged by the "PA" orbs, any other by the "AP" orbs.
// It holds when ||D1| - |D2|| is strictly below the mean orb: 0, with the difference
// |D1| - |D2|, the key's colour and the mark "P" or "A". Else -1.
float Calcula_aspecto_Declin(ContextoAspectos& x, int16_t p, int16_t q, double D1, double D2,
                             std::vector<std::string>& lista, double& diferencia, float& color, std::string& marca);

// The harmonic number of an aspect name, the name trimmed in place: "H2" gives "2"; with a
// "-" the text between the first character and the first "-" ("H5-Quintile" gives "5");
// else the text before the later of the first ">" and the first "<" ("H8>" gives "8");
// "" when the name has none of them or one stands first.
std::string dime_armonico(std::string& nombre);

// One aspect found by a run.
struct AspectoHallado {
    int16_t i = 0, j = 0;        // first point (slot 1 in modes 2 and 3), second point (slot 0)
    bool declinacion = false;    // a parallel or contra-parallel
    double exacto = 0;           // the angle of the list (0 for declinations)
    double distancia = 0;        // directed distance, or |D1| - |D2|
    double orbe = 0;             // the allowed orb
    float color = 0;
    std::string nombre;          // the aspect's name, or "PA" / "AP"
    std::string marca;           // "P" or "A" for declinations
};

// The pairs of a chart mode in their order (mode 1: i from 1 to 20, j above i, both of
// slot 0; modes 2 and 3: i from 1 to 21 of slot 1, j from 1 to 21 of slot 0), each with the
// longitude test and then the declination test; every aspect found goes to hallado. The
// list is the run's own and keeps what the declination test writes into it.
void recorre_pares(ContextoAspectos& x, const TablasAspectario& t, int16_t modo, std::vector<std::string>& lista,
                   const std::function<void(const AspectoHallado&)>& hallado);
