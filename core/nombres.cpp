#include "core/nombres.h"

#include <cstdlib>

#include "core/ayudas.h"
#include "core/estado.h"
#include "core/numeros.h"
#include "core/textos.h"

namespace {
constexpr const char* kClavesCasas[23] = {
    "",          "Campanus",   "Iguales",     "Koch",          "Meridianas",      "Morinus",
    "Placidus",  "Porfirio",   "Regiomontanus", "Topocentricas", "Solares",        "Nocasas",
    "Alcabitus", "avertex",    "nodolunares", "lunares",       "lunaresCero",     "nodolunaresCero",
    "avertexCero", "IgualesCero", "puntoeste", "puntoesteCero", "MeridianasCero"};
}  // namespace

void carga_tablas_nombres() {
    EstadoNucleo& n = nucleo();
    const LectorIni idioma = LectorIni::idioma();   // the language file looked at once
    for (int i = 1; i <= 12; ++i) {
        std::string k = std::to_string(i);
        n.abrev_signos[i] = idioma.lee("Nombres", "Sig" + k);
        n.nombres_signos[i] = idioma.lee("Nombres", "Signo" + k);
        n.nombres_meses[i] = idioma.lee("Nombres", "Mes" + k);
    }
    for (int i = 1; i <= 11; ++i) n.nombres_puntos[i] = idioma.lee("Nombres", "Planeta" + std::to_string(i));
    for (int i = 12; i <= 30; ++i) n.nombres_puntos[i] = idioma.lee("Nombres", "Casa" + std::to_string(i - 11));
    n.nombres_signos[0] = idioma.lee("Datos Natales", "Color2");
}

std::string nombre_casas(int codigo) {
    if (codigo < 1 || codigo > 22) return "";
    return quita_ampersand(texto_idioma("Casas", kClavesCasas[codigo]));
}

int16_t codigo_sistema_prefer() {
    const std::string t = recorta(lee_prefer("Casas", "sistema"));
    if (t.empty()) return 0;
    char* fin = nullptr;
    const double v = std::strtod(t.c_str(), &fin);
    if (fin != t.c_str() + t.size() || !cabe_en_entero(v)) return 0;
    return CInt(v);
}
