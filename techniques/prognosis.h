#pragma once
// The settings of the transit list as the prognosis set-up window stores them in
// prefer.ini [Predic], and the run's values read back from them.
#include <optional>
#include <string>

// The window's choices as texts, stored as typed.
struct AjustesPrognosis {
    std::string periodo, dia, mes, anio;   // prgperiodo, prgdia, prgmes, prgano
    char conjunto = 0;                     // body set 'A' to 'E'; 0 = no option chosen
};

// The option keys of the sets A to E, in the order they are read and written.
inline constexpr const char* kClavesConjunto[5] = {"usaVelo", "usaJupaPlu", "usaMenosLuna", "usaTodos", "usaLuna"};

// Writes the nine keys one by one in the window's order: prgperiodo, prgdia, prgmes,
// prgano, then "S" for the chosen set's key and "N" for the four others.
void guarda_prognosis(const AjustesPrognosis& a);

// The stored choices: the four texts and the set of the last key holding exactly "S"
// (keys read in the order A to E); 0 when none does.
AjustesPrognosis lee_prognosis();

// What the transit list runs with: the numbers of the stored texts.
struct PeriodoTransitos {
    char conjunto = 0;
    int periodo = 0;                      // days after the start day; below 0 lists nothing
    double anio = 0, mes = 0, dia = 0;    // the start day; a day past the month's end counts on
};
// Why the stored texts give no run: the period does not fit the 16-bit whole numbers, or
// the month is not 1 to 12.
enum class FalloPrognosis { ninguno, periodo, mes };
FalloPrognosis lee_periodo_transitos(const AjustesPrognosis& a, PeriodoTransitos& p);
