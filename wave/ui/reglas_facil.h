#pragma once
// The plain rules of the easy-mode window: the 18 themes and the periods each offers, the
// theme aspect file and request of a (theme, period) pair, and the person panel's texts
// and photo frame. No window here.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/registro.h"

// One period of the easy mode: its language key in [Pantalla], the period code handed to
// the wave driver and the suffix of its theme aspect files.
struct PeriodoFacil {
    std::string_view clave;
    int16_t codigo;
    std::string_view sufijo;
};
// The periods in the order of the run button's table (the driver receives these codes
// as they are; they are not the main window's period-menu codes).
inline constexpr std::array<PeriodoFacil, 10> kPeriodosFacil{{
    {"2horas", 1, "-2h.aps"},
    {"6horas", 2, "-6h.aps"},
    {"hoy", 3, "-1d.aps"},
    {"3dias", 4, "-3d.aps"},
    {"semana", 5, "-1w.aps"},
    {"detalle", 6, "-1w+MO.aps"},
    {"mes", 7, "-1m.aps"},
    {"6mes", 9, "-6m.aps"},
    {"anio", 8, "-1y.aps"},
    {"anio3", 10, "-3y.aps"},
}};

constexpr int kTemas = 18;
constexpr int kTemaMundial = 18;   // transits among themselves

// The periods theme 1 to 18 offers, in list order, as indices of kPeriodosFacil; the
// nine general periods (all but three years) for any other number, as the list holds
// them before a theme is chosen.
const std::vector<int>& periodos_tema(int tema);

// "01" to "18".
std::string numero_tema(int tema);
// The theme aspect file of a theme and a period index: "tm_07-1w.aps".
std::string archivo_tema(int tema, int periodo);
// What the run button leaves in modo_llamada: "#M," and the file for the mundane theme,
// "#P," and the file for the others.
std::string modo_tema(int tema, int periodo);

// The five lines of the person panel (without line ends): name and surname; year, month
// name and day; hour, minutes, zone name and zone offset; place; longitude and latitude.
// Every field cut at its first NUL or else of its trailing blanks. A month outside 1 to
// 12 shows its number as stored.
std::vector<std::string> datos_persona(const RegistroNatal& r, const std::array<std::string, 13>& meses);
// The window caption of the panel is titulo_persona (core/registro.h).

// The record the panel shows for prefer.ini [Nombres] ultimo and a file of cuenta records:
// the number rounded, 1 when it lies past the end, 0 (nothing to show) when below 1.
int registro_panel(std::string_view ultimo, int cuenta);

// The photo's frame, twips: the picture of natural size ancho x alto fitted into the
// square of side 2685 at (135, 3270), proportions kept, centred along its short side.
struct MarcoFoto {
    double izquierda = 135, arriba = 3270, ancho = 0, alto = 0;
};
MarcoFoto marco_foto(double ancho, double alto);

// The surname and first name of an entry of the person list ("Smith, Ann"; a leading
// "*" mark dropped), each trimmed.
void nombres_de_entrada(std::string_view entrada, std::string& apellido, std::string& nombre);
