/*
 * Reads the entries of a families file and turns them, at one percentage, into a report and a
 * rescaled copy of the file. The report and the copy both start from the widths as stored, so the
 * scaling is applied once and never on top of an earlier result. Each entry carries its line
 * number, which is how the copy finds the lines to rewrite. Bands are compared as arcs measured
 * upwards from their low end, so one across 0 degrees needs no case of its own. Both texts are
 * complete in memory before the first file is written.
 */
#include "techniques/familias.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "calc/angulos.h"
#include "core/ayudas.h"
#include "core/error_archivo.h"
#include "core/numeros.h"
#include "core/textos.h"
#include "platform/archivos.h"
#include "platform/rutas.h"

namespace {

// The leading number of a field that must hold one from minimo to maximo; nothing
// otherwise.
bool lee_grados(std::string_view campo, double minimo, double maximo, double& valor) {
    // Val gives 0 for text without a number, and 0 lies within both ranges used here, so without
    // this test a word in the field would pass as a valid angle or width.
    if (!tiene_numero(campo)) return false;
    valor = Val(campo);
    return valor >= minimo && valor <= maximo;
}

// A band's reach on the circle: the ends as stored, the arc from lo to hi.
bool en_banda(const Banda& b, float t) {
    // A half-width of 180 makes both ends meet: centre 90 gives lo = hi = 270, and the arc below
    // would come out as 0 instead of the full circle.
    if (b.x >= 180) return true;   // the band covers the whole circle
    const double arco = mod360(static_cast<double>(b.hi) - static_cast<double>(b.lo));
    // Both distances run upwards from lo. For a band from 352 to 8 the arc is 16, and t = 4 lies
    // 12 above lo, so it is inside. The ends belong to the band, so bands that just touch count as
    // overlapping.
    return mod360(static_cast<double>(t) - static_cast<double>(b.lo)) <= arco;
}

// An entry at 0 or 360 degrees is the conjunction's half band on that side of the circle.
bool en_cero(const EntradaFamilia& e) { return e.centro == 0 || e.centro == 360; }

}  // namespace

std::vector<EntradaFamilia> lee_familias(const std::string& ruta) {
    if (!lee_bytes(resuelve_ruta(ruta))) throw ErrorArchivo(ruta, 0, "no_se_lee");
    std::vector<EntradaFamilia> r;
    for (int n = 1; n <= kFamiliasInforme; ++n) {
        const std::string seccion = "Fam" + std::to_string(n);
        for (int k = 1; k <= kClavesInforme; ++k) {
            const auto v = lee_ini_linea(seccion, std::to_string(k), ruta);
            // This leaves the key loop only: a family number with no entries does not stop the
            // families after it from being read.
            if (!v || v->valor.empty()) break;
            const std::vector<std::string> f = parte(v->valor);
            if (f.size() < 3) throw ErrorArchivo(ruta, v->linea, "fam_campos", v->valor);
            EntradaFamilia e;
            e.familia = n;
            e.clave = k;
            e.linea = v->linea;
            e.etiqueta = f[0];
            e.angulo = f[1];
            if (!lee_grados(f[1], 0, 360, e.centro)) throw ErrorArchivo(ruta, v->linea, "fam_angulo", f[1]);
            if (!lee_grados(f[2], 0, 180, e.ancho)) throw ErrorArchivo(ruta, v->linea, "fam_ancho", f[2]);
            r.push_back(std::move(e));
        }
    }
    if (r.empty()) throw ErrorArchivo(ruta, 0, "fam_vacio");
    return r;
}

int16_t porcentaje_familias(std::string_view respuesta) {
    const double v = Val(respuesta);
    // beyond the 16-bit range (or not finite) the answer is above 200 whatever its sign
    if (!(std::fabs(v) < 32767.5)) return 200;
    // Rounding comes before the test for 0, so an answer of 0.4 becomes 0 and then 100 percent,
    // while 0.6 becomes 1 percent. An answer of -50 counts as 50.
    const int n = std::abs(static_cast<int>(CInt(v)));
    if (n == 0) return 100;
    return static_cast<int16_t>(std::min(n, 200));
}

Banda banda(const EntradaFamilia& e, int16_t p) {
    Banda b;
    // The product is formed in double and narrowed once. Centre 0 with width 8 at 50 percent gives
    // x = 4, lo = 356 and hi = 4, so lo may be greater than hi.
    b.x = static_cast<float>(p * e.ancho / 100);
    b.lo = static_cast<float>(mod360(e.centro - static_cast<double>(b.x)));
    b.hi = static_cast<float>(mod360(e.centro + static_cast<double>(b.x)));
    // a value just below 360 may round up to 360 in single precision
    if (b.lo >= 360) b.lo = 0;
    if (b.hi >= 360) b.hi = 0;
    return b;
}

std::string marca_solape(const std::vector<EntradaFamilia>& entradas, size_t propia, int16_t p) {
    const EntradaFamilia& e = entradas[propia];
    const Banda a = banda(e, p);
    for (size_t i = 0; i < entradas.size(); ++i) {
        if (i == propia) continue;
        const EntradaFamilia& o = entradas[i];
        // a family's entries at 0 and at 360 are the two halves of one band, the conjunction's
        if (o.familia == e.familia && o.centro != e.centro && en_cero(o) && en_cero(e)) continue;
        const Banda b = banda(o, p);
        // Two arcs overlap exactly when the start of one lies in the other, and both directions
        // are needed: with a from 80 to 100 and b from 85 to 90, a.lo is outside b but b.lo is
        // inside a.
        if (en_banda(b, a.lo) || en_banda(a, b.lo)) return "<<";
    }
    return "";
}

std::string ordena_por_campo(std::string_view texto) {
    std::vector<std::string_view> lineas = lineas_texto(texto);
    while (!lineas.empty() && lineas.back().empty()) lineas.pop_back();
    std::vector<std::pair<float, std::string_view>> claves;
    claves.reserve(lineas.size());
    // The keys are numbers, so 9 sorts before 60, which a comparison as text would reverse. The
    // views point into texto, and the lines are copied only when r is built.
    for (std::string_view l : lineas) claves.emplace_back(static_cast<float>(Val(campo_n(l, 2))), l);
    std::stable_sort(claves.begin(), claves.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::string r;
    for (const auto& [clave, l] : claves) {
        r += l;
        r += "\r\n";
    }
    r += "\r\n";
    return r;
}

std::string informe_familias(const std::vector<EntradaFamilia>& entradas, int16_t p, const std::string& ruta) {
    // the entry lines, sorted by angle
    std::string bloque;
    for (size_t i = 0; i < entradas.size(); ++i) {
        const EntradaFamilia& e = entradas[i];
        const Banda b = banda(e, p);
        // The angle has to stay the third field, because ordena_por_campo sorts by it. The label
        // cannot shift it, since it was itself cut out at a comma. The overlap mark follows the
        // family number directly, without a comma.
        bloque += e.etiqueta + "," + Str_sin_blanco(b.lo) + "-" + Str_sin_blanco(b.hi) + "," + e.angulo + "," +
                  Str_sin_blanco(b.x) + ",Fam" + std::to_string(e.familia) + marca_solape(entradas, i, p) + "\r\n";
    }
    // The sorted block already ends with one empty line; this adds the second.
    std::string r = ordena_por_campo(bloque) + "\r\n";

    // each family's arc and share of the circle
    r += ruta + " " + std::to_string(p) + "%\r\n";
    double total_arco = 0, total_parte = 0;
    for (int n = 1; n <= kFamiliasInforme; ++n) {
        double suma = 0;
        for (const EntradaFamilia& e : entradas)
            if (e.familia == n) suma += en_cero(e) ? e.ancho : 2 * e.ancho;
        // A family without entries, or with widths that are all 0, gets no line in the report.
        if (suma == 0) continue;
        // Entries at 0 and 120, both of width 8, give 8 + 16 = 24; at 50 percent the arc is 12
        // degrees, or 3.33% of the circle. Overlapping bands are each counted in full, so the
        // shares may add up to more than the circle really covered.
        const double arco = p * suma / 100;
        const double parte_circulo = arco * 100 / 360;
        r += "Fam" + std::to_string(n) + "," + Str_sin_blanco(arco) + "," + numero_texto(parte_circulo, 2) + "%\r\n";
        // The totals add the unrounded values, so they can differ in the last decimal from the sum
        // of the printed lines.
        total_arco += arco;
        total_parte += parte_circulo;
    }
    r += numero_texto(total_arco, 2) + " " + numero_texto(total_parte, 2) + "%\r\n\r\n";

    // the scaled widths as orb lines
    for (const EntradaFamilia& e : entradas) {
        // Worked out again in double instead of taken from banda, whose single precision value is
        // rounded. Width 8 at 50 percent is whole and prints as 4; width 7.5 gives 3.75.
        const double x = p * e.ancho / 100;
        r += e.angulo + "=" + (x == std::trunc(x) ? Str_sin_blanco(x) : recorta(numero_texto(x, 2))) + "\r\n";
    }
    r += "\r\n\r\n";
    return r;
}

std::string copia_escalada(std::string_view original, const std::vector<EntradaFamilia>& entradas, int16_t p) {
    std::unordered_map<size_t, const EntradaFamilia*> por_linea;
    // The map points into entradas, which must not change while it is in use.
    for (const EntradaFamilia& e : entradas) por_linea.emplace(e.linea, &e);
    std::string r;
    r.reserve(original.size() + original.size() / 8);
    const std::vector<std::string_view> lineas = lineas_texto(original);
    for (size_t i = 0; i < lineas.size(); ++i) {
        const std::string_view l = lineas[i];
        auto e = por_linea.find(i + 1);
        // Line numbers count from 1, hence i + 1 in the lookup. They fit only if original is the
        // same text the entries were read from; a line with fewer than three fields is copied as
        // it stands.
        if (e != por_linea.end() && tiene_campos(l, 3)) {
            // key and label, angle, then the scaled width; further fields are dropped
            r += campo_n(l, 0);
            r += ",";
            r += campo_n(l, 1);
            r += "," + Str_sin_blanco(p * e->second->ancho / 100);
        } else {
            r += l;
        }
        r += "\r\n";
    }
    return r;
}

std::string nombre_informe_familias(std::string_view ruta, const MomentoLocal& m) {
    return quita_extension(ruta) + "_" + std::to_string(m.anio) + "_" + std::to_string(m.mes) + "_" +
           std::to_string(m.dia) + "_" + std::to_string(m.hora) + "_" + std::to_string(m.minuto) + ".txt";
}

std::string nombre_copia_familias(std::string_view ruta, int16_t p) {
    return quita_extension(ruta) + "_" + std::to_string(p) + ".ini";
}

InformeEscrito escribe_informe_familias(const std::string& ruta, int16_t p, const MomentoLocal& ahora) {
    const std::vector<EntradaFamilia> entradas = lee_familias(ruta);
    const auto original = lee_bytes(resuelve_ruta(ruta));
    if (!original) throw ErrorArchivo(ruta, 0, "no_se_lee");
    const std::string informe = informe_familias(entradas, p, ruta);
    // Built before the report is written, so that no reading or scaling is left to do once files
    // start to appear.
    const std::string copia = p == 100 ? std::string() : copia_escalada(*original, entradas, p);

    InformeEscrito r;
    r.informe = nombre_informe_familias(ruta, ahora);
    // the report is for people to read; the scaled copy is a families file the program reads
    if (!escribe_bytes_seguro(resuelve_ruta(r.informe), informe, Codificacion::utf8))
        throw ErrorArchivo::no_escrito(r.informe);
    if (p != 100) {
        r.copia = nombre_copia_familias(ruta, p);
        // An error at this point comes after the report has been written, so the report stays on
        // disk without its copy.
        if (!graba_archivo(r.copia, copia)) throw ErrorArchivo::no_escrito(r.copia);
    }
    return r;
}
