/*
 * Fills the name tables of the shared nucleo() state from the language file and gives house
 * systems their display names. The system's code is read from the settings as text, and what
 * cannot be used becomes 0, which nombre_casas answers with an empty text.
 */
#include "core/nombres.h"

#include <charconv>

#include "core/ayudas.h"
#include "core/estado.h"
#include "core/numeros.h"
#include "core/textos.h"

namespace {
// The position is the house-system code, so a new key goes at the end and the bound in
// nombre_casas grows with it.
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
    // Points 12 to 30 take the keys Casa1 to Casa19.
    for (int i = 12; i <= 30; ++i) n.nombres_puntos[i] = idioma.lee("Nombres", "Casa" + std::to_string(i - 11));
    n.nombres_signos[0] = idioma.lee("Datos Natales", "Color2");
}

std::string nombre_casas(int codigo) {
    if (codigo < 1 || codigo > 22) return "";
    return quita_ampersand(texto_idioma("Casas", kClavesCasas[codigo]));
}

int16_t codigo_sistema_prefer() {
    const std::string t = recorta(lee_prefer("Casas", "sistema"));
    // the whole text a number, read by no locale's rules
    std::string_view n = t;
    if (!n.empty() && n.front() == '+') n.remove_prefix(1);
    // from_chars takes a "-" but no "+", so the plus is dropped above and "+-5" is refused here.
    if (n.empty() || (n.front() == '-' && t.front() == '+')) return 0;
    double v = 0;
    const auto r = std::from_chars(n.data(), n.data() + n.size(), v);
    // Trailing text such as "3x" gives 0; the range is tested first because CInt throws beyond it.
    if (r.ec != std::errc() || r.ptr != n.data() + n.size() || !cabe_en_entero(v)) return 0;
    // Halves round to even: "2.5" gives 2.
    return CInt(v);
}
