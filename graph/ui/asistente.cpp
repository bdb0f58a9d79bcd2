/*
 * Picks the aspect files that suit a set of ticked points and scoring switches, and extracts the
 * description of one. The ticked points become a comma list, which the folder search checks
 * against each file's text before it compares the file's settings with the switches. The functions
 * keep no state between calls and only read the files.
 */
#include "graph/ui/asistente.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <system_error>

#include "core/ayudas.h"
#include "core/numeros.h"
#include "core/textos.h"
#include "platform/archivos.h"
#include "platform/rutas.h"
#include "wave/aspectos_onda.h"

namespace {

// An aspect file is a few kilobytes; anything much larger in the folder is no aspect file.
constexpr std::uintmax_t kTamanoMaximo = 8u << 20;
// The lines a description runs on after its first.
constexpr int kLineasDescripcion = 20;

// Asking for more than four characters rejects a bare ".aps" and keeps the subtraction from
// wrapping round on shorter names.
bool es_aps(const std::string& nombre) {
    return nombre.size() > 4 && mayusculas(nombre.substr(nombre.size() - 4)) == ".APS";
}

}  // namespace

// Element 0 is ignored. The list starts with a comma, so its first field is empty; cubre_puntos
// counts on that and starts at field 1.
std::string lista_puntos(const std::array<bool, 27>& marcados) {
    std::string lista;
    for (int i = 1; i <= 26; ++i)
        if (marcados[static_cast<size_t>(i)]) lista += ", " + Str(static_cast<double>(i));
    return lista;
}

std::string carpeta_asistente(int hora) { return "\\" + carpeta_precision(hora); }

// An empty list leaves the loop nothing to check, so every text covers it.
bool cubre_puntos(std::string_view texto, std::string_view lista) {
    const std::vector<std::string> codigos = parte(kCodigosAps);
    const std::vector<std::string> campos = parte(lista);
    for (size_t k = 1; k < campos.size(); ++k) {
        const double n = std::nearbyint(Val(campos[k]));
        // Must come before the lookup, since n indexes codigos directly. Written as a negation, it
        // turns away a NaN too.
        if (!(n >= 1 && n <= 26)) return false;
        // The brackets keep a code from matching inside a longer word.
        if (texto.find("[" + codigos[static_cast<size_t>(n)] + "]") == std::string_view::npos) return false;
    }
    return true;
}

bool interruptores_caben(const PuntosArchivo& p, const InterruptoresAsiste& s) {
    // The absolute value lets "-1" count as ticked just like "1"; "2" fits neither state.
    auto igual = [](bool marcado, const std::string& valor) { return (marcado ? 1.0 : 0.0) == std::fabs(Val(valor)); };
    if (!igual(s.factorb, p.factorb) || !igual(s.factor, p.factor) || !igual(s.tipoasp, p.factipo)) return false;
    // Compared as text, not as a number: "2.0" fits neither state of the box, while an empty value
    // fits both.
    return (p.numformula == "0" && !s.formula) || (p.numformula == "2" && s.formula) || p.numformula.empty();
}

std::vector<std::string> archivos_asistente(std::string_view lista, int hora, const InterruptoresAsiste& s) {
    const std::string carpeta = carpeta_asistente(hora);
    const std::string ruta_carpeta = ruta_nombrada(carpeta.substr(1));
    std::vector<std::string> nombres;
    // With error codes in place of exceptions, a folder that cannot be opened gives an empty
    // result.
    std::error_code ec;
    for (std::filesystem::directory_iterator it(ruta_carpeta, ec), fin; !ec && it != fin; it.increment(ec)) {
        // A separate code for each entry: one that cannot be examined is skipped without ending
        // the walk.
        std::error_code e2;
        if (!it->is_regular_file(e2) || e2) continue;
        const std::string nombre = it->path().filename().string();
        if (!es_aps(nombre) || it->file_size(e2) > kTamanoMaximo || e2) continue;
        nombres.push_back(nombre);
    }
    // the same order on every system: by name, capitals or not
    std::sort(nombres.begin(), nombres.end(), [](const std::string& a, const std::string& b) {
        const std::string ma = minusculas(a), mb = minusculas(b);
        // Names that differ only in case, such as "A.aps" and "a.aps", fall back to the plain
        // comparison, so their order does not depend on the folder.
        return ma != mb ? ma < mb : a < b;
    });
    std::vector<std::string> hallados;
    for (const std::string& nombre : nombres) {
        const std::string ruta = ruta_carpeta + "/" + nombre;
        const std::optional<std::string> texto = lee_bytes(ruta);
        if (!texto || !cubre_puntos(*texto, lista)) continue;
        // The values must follow the field order of PuntosArchivo; all four are strings, so a swap
        // would still compile.
        const PuntosArchivo p{lee_ini("Puntos", "factorb", ruta), lee_ini("Puntos", "factor", ruta),
                              lee_ini("Puntos", "factipo", ruta), lee_ini("Puntos", "numformula", ruta)};
        if (interruptores_caben(p, s)) hallados.push_back(carpeta + nombre);
    }
    return hallados;
}

std::string describe_texto(std::string_view texto) {
    size_t inicio = 0;
    // Both loops below read through this one cursor, so the inner one carries on right after the
    // matching line. After a last line without a line break the cursor stands one past the end,
    // which the first test catches.
    auto siguiente = [&](std::string& linea) {
        if (inicio >= texto.size()) return false;
        size_t fin = texto.find('\n', inicio);
        if (fin == std::string_view::npos) fin = texto.size();
        linea = std::string(texto.substr(inicio, fin - inicio));
        if (!linea.empty() && linea.back() == '\r') linea.pop_back();
        inicio = fin + 1;
        return true;
    };
    std::string linea;
    while (siguiente(linea)) {
        if (mayusculas(linea).find("DESCRIP=") == std::string::npos) continue;
        std::string r = (linea.size() > 8 ? linea.substr(8) : std::string()) + " * ";
        // Lines are joined with nothing between them: "DESCRIP=Luna", "uno", "dos", "[Puntos]"
        // gives "Luna * unodos".
        for (int i = 0; i < kLineasDescripcion && siguiente(linea); ++i) {
            if (linea.find_first_of("=[") != std::string::npos) break;
            r += linea;
        }
        return r;
    }
    return {};
}

std::string describe_archivo(const std::string& ruta) {
    const std::optional<std::string> texto = lee_bytes(resuelve_ruta(ruta));
    return texto ? describe_texto(*texto) : std::string();
}
