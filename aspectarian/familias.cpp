/*
 * Turns .ini text into lookup tables and answers the questions a scored table asks of them. Text
 * passes through lee_archivo_datos into an index, which lee_familias and lee_puntos check and
 * convert; the dame_ functions that take those tables only read them. Messages travel along: each
 * reader starts from those of the ArchivoDatos and adds its own. A missing file or entry is no
 * error, and its lookups answer with zeros.
 */
#include "aspectarian/familias.h"

#include <cmath>

#include "core/ayudas.h"
#include "core/numeros.h"
#include "core/textos.h"
#include "platform/archivos.h"
#include "platform/rutas.h"

namespace {

constexpr std::string_view kCodigosPar = "Xx,Su,No,Mo,Me,Ve,Ma,Ju,Sa,Ur,Ne,Pl,As,Ds,Mc,Ic,EP,WP,VX,AV,EZ,EN";
constexpr std::string_view kCodigosGrupo = "XX,SU,NO,MO,ME,VE,MA,JU,SA,UR,NE,PL,AS,DS,MC,IC,EP,WP,VX,AV,EZ,EN";

// A message of the language file about a line of a data file: %1 the file, %2 the line.
std::string aviso(std::string_view clave, const std::string& archivo, int linea) {
    // The line number goes in before the file name, so a "%2" inside a file name stays as it is.
    // Without a text in the language file the message is just name and number, as in
    // "Familias.ini, 12".
    std::string t = texto_idioma("Mensajes", clave);
    if (t.empty()) t = "%1, %2";
    const std::string numero = std::to_string(linea);
    for (std::size_t p = t.find("%2"); p != std::string::npos; p = t.find("%2", p + numero.size()))
        t.replace(p, 2, numero);
    // The search resumes after the inserted name; otherwise a name that itself holds "%1" would be
    // replaced without end.
    for (std::size_t p = t.find("%1"); p != std::string::npos; p = t.find("%1", p + archivo.size()))
        t.replace(p, 2, archivo);
    return t;
}

std::string codigo_de(std::string_view lista, int punto) {
    // Each code takes two letters and a comma, so point 4 starts at offset 12: "Me". A point
    // outside 0 to 21 gets an empty code.
    if (punto < 0 || punto > 21) return "";
    return std::string(lista.substr(static_cast<std::size_t>(3 * punto), 2));
}

}  // namespace

ArchivoDatos lee_archivo_datos(std::string_view texto, std::string nombre) {
    ArchivoDatos a;
    a.nombre = std::move(nombre);
    a.existe = true;
    if (texto.size() > kMaxArchivoDatos) {
        a.avisos.push_back(aviso("aviso_grande", a.nombre, 0));
        texto = texto.substr(0, kMaxArchivoDatos);
    }
    a.indice = indice_ini(texto);
    return a;
}

ArchivoDatos abre_archivo_datos(const std::string& ruta) {
    // A missing or unreadable file adds no message; only existe tells it from an empty one.
    const std::optional<std::string> bytes = existe_normal(ruta) ? lee_bytes(ruta) : std::nullopt;
    if (!bytes) {
        ArchivoDatos a;
        a.nombre = nombre_archivo(ruta);
        return a;
    }
    return lee_archivo_datos(*bytes, nombre_archivo(ruta));
}

FamiliasArmonicas lee_familias(const ArchivoDatos& a) {
    FamiliasArmonicas f;
    f.avisos = a.avisos;
    for (int n = 1; n <= kFamiliasAspectario; ++n) {
        const auto s = a.indice.find("fam" + std::to_string(n));
        if (s == a.indice.end()) continue;   // an absent family counts as empty
        for (int k = 1; k <= kEntradasFamilia; ++k) {
            const auto v = s->second.find(std::to_string(k));
            // A missing or empty key ends the family, while a bad angle below is merely skipped
            // and the keys after it still count.
            if (v == s->second.end() || v->second.valor.empty()) break;
            const std::string_view angulo = campo_n(v->second.valor, 1);
            const double x = Val(angulo);
            // A blank angle is refused separately, because 0 is itself a valid angle. Both 0 and
            // 360 are accepted.
            if (recorta(angulo).empty() || !std::isfinite(x) || x < 0 || x > 360) {
                f.avisos.push_back(aviso("aviso_angulo", a.nombre, v->second.linea));
                continue;
            }
            f.grados[static_cast<std::size_t>(n)].push_back(std::floor(x));
        }
    }
    if (const auto g = a.indice.find("grupos"); g != a.indice.end())
        for (int p = 0; p <= 21; ++p)
            if (const auto v = g->second.find(nombre_ini(codigo_grupo(p))); v != g->second.end())
                f.grupos[codigo_grupo(p)] = v->second.valor;
    return f;
}

PuntosFactores lee_puntos(const ArchivoDatos& a) {
    PuntosFactores p;
    p.avisos = a.avisos;
    const auto s = a.indice.find("puntos");
    if (s == a.indice.end()) return p;
    for (const auto& [clave, v] : s->second) {
        if (v.valor.empty()) continue;   // an empty value gives no points
        std::array<double, 8> f{};
        bool fuera = false;
        for (int k = 0; k < 8; ++k) {
            const double x = Val(campo_n(v.valor, k));
            // One bad factor does not cost the entry its other seven, and several bad ones in a
            // line still give a single message.
            if (!std::isfinite(x) || std::fabs(x) > kMaxPuntosFactor) {
                fuera = true;
                continue;   // counts as 0
            }
            f[static_cast<std::size_t>(k)] = x;
        }
        if (fuera) p.avisos.push_back(aviso("aviso_factor", a.nombre, v.linea));
        p.puntos.emplace(clave, f);
    }
    return p;
}

std::string codigo_par(int punto) { return codigo_de(kCodigosPar, punto); }
std::string codigo_grupo(int punto) { return codigo_de(kCodigosGrupo, punto); }

std::string dame_grupo(const FamiliasArmonicas& f, int punto) {
    const auto g = f.grupos.find(codigo_grupo(punto));
    return g == f.grupos.end() || g->second.empty() ? "0" : g->second;
}

std::string dame_familia(const FamiliasArmonicas& f, double exacto) {
    const double e = std::floor(exacto);
    // Both sides are already whole numbers, so comparing them exactly is sound: 51.43 finds an
    // entry written as 51.4, since both became 51. When families share a degree, the lowest number
    // wins.
    for (int n = 1; n <= kFamiliasAspectario; ++n)
        for (const double g : f.grados[static_cast<std::size_t>(n)])
            if (g == e) return std::to_string(n);
    return "0";
}

std::string dame_ini_puntos(int modo) {
    switch (modo) {
        case 1: return ruta_programa("Puntos-NA.ini");
        case 2: return ruta_programa("Puntos-TR.ini");
        case 3: return ruta_programa("Puntos-SI.ini");
        default: return "";
    }
}

std::string clave_aspecto_puntos(std::string_view nombre) {
    // The hyphen is tested first, so "A-72>" gives "A", while "72>" gives "72". The second rule
    // drops the last character wherever the sign stands.
    const std::size_t guion = nombre.find('-');
    if (guion != std::string_view::npos) return std::string(nombre.substr(0, guion));
    if (!nombre.empty() && (nombre.find('>') != std::string_view::npos || nombre.find('<') != std::string_view::npos))
        return std::string(nombre.substr(0, nombre.size() - 1));
    return std::string(nombre);
}

std::string dame_puntos_v4(const PuntosFactores& p, std::string_view par, std::string_view aspecto, double fuerza) {
    const auto v = p.puntos.find(nombre_ini(std::string(par) + "," + clave_aspecto_puntos(aspecto)));
    // An unknown key still yields eight fields, which keeps the table's columns aligned.
    if (v == p.puntos.end()) return ",0,0,0,0,0,0,0,0";
    std::string r;
    for (const double x : v->second) {
        // 10 points at a strength of 62.5 give 6.25.
        const double puntos = x * fuerza / 100;
        r += ',';
        r += puntos == 0 ? "0" : numero_texto(puntos, 2);
    }
    return r;
}
