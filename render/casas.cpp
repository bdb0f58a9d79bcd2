#include "render/casas.h"

#include <array>

#include "calc/estado.h"
#include "core/textos.h"
#include "render/estado.h"

namespace {
constexpr std::array<const char*, 23> kClaves = {
    "",          "Campanus",    "Iguales",       "Koch",         "Meridianas",
    "Morinus",   "Placidus",    "Porfirio",      "Regiomontanus", "Topocentricas",
    "Solares",   "Nocasas",     "Alcabitus",     "avertex",      "nodolunares",
    "lunares",   "lunaresCero", "nodolunaresCero", "avertexCero", "IgualesCero",
    "puntoeste", "puntoesteCero", "MeridianasCero"};
}  // namespace

std::string clave_sistema(int codigo) {
    return codigo >= 1 && codigo <= 22 ? kClaves[static_cast<std::size_t>(codigo)] : "";
}

std::string nombre_sistema(int16_t codigo) {
    if (codigo < 1 || codigo > 22) return "";
    EstadoDibujo& d = dibujo();
    d.casas_cuadrantes = codigo == 1 || (codigo >= 3 && codigo <= 9) || codigo == 12;
    const OpcionesCarta& o = opciones_carta();
    if (!o.modo_ascension && !o.modo_ascension_recta && !o.modo_helio) d.sistema_actual = codigo;
    std::string nombre;
    for (char c : texto_idioma("Casas", clave_sistema(codigo)))
        if (c != '&') nombre += c;
    return nombre;
}
