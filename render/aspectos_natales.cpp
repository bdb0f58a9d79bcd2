/*
 * Reads and edits the natal aspect file and draws the aspect chords of the wheel from it. Drawing
 * starts in dibuja_lineas_aspecto, has lee_orbes_natales gather lines, orbs and colours into one
 * list, and then asks aspecto_natal about the pairs of points. The editing functions work on
 * single keys of the file instead and keep nothing in memory. The path drawn from is the one
 * carga_archivo_asp_natal leaves in nucleo(), so that runs first.
 */
#include "render/aspectos_natales.h"

#include <cmath>

#include "calc/angulos.h"
#include "calc/estado.h"
#include "core/ayudas.h"
#include "core/error_archivo.h"
#include "core/estado.h"
#include "core/numeros.h"
#include "core/textos.h"
#include "platform/rutas.h"
#include "render/estado.h"

namespace {

// Two characters a point, points 1 to 21.
constexpr std::string_view kCodigos = "SUNOMOMEVEMAJUSAURNEPLAS0203IC0506DS0809MC";
constexpr int kMaxLineas = 500;

}  // namespace

std::string entrada_aspecto(std::string_view clave) {
    std::string entrada = texto_idioma("Aspectos", clave);
    const std::string propio = recorta(lee_prefer("ColoresAspecto", recorta(clave)));
    if (entrada.empty() || propio.empty()) return entrada;
    // field 2 runs from the second comma to the third (or the end)
    const std::size_t c1 = entrada.find(',');
    const std::size_t c2 = c1 == std::string::npos ? c1 : entrada.find(',', c1 + 1);
    if (c2 == std::string::npos) return entrada;   // no colour field to replace
    const std::size_t c3 = entrada.find(',', c2 + 1);
    // Fields past the third survive. With "128" chosen, "Square,90,255" is kept up to its second
    // comma, at index 9, and gives "Square,90,128".
    return entrada.substr(0, c2 + 1) + propio + (c3 == std::string::npos ? "" : entrada.substr(c3));
}

bool guarda_color_aspecto(std::string_view clave, Color color) {
    // The key is trimmed just as entrada_aspecto trims it, so " 90" is stored and looked up under
    // the same name.
    return escribe_prefer("ColoresAspecto", recorta(clave), Str_sin_blanco(static_cast<double>(color)));
}

void carga_archivo_asp_natal() {
    std::string f = lee_prefer("Aspectos", "fileasp");
    nucleo().archivo_asp_natal = f.empty() ? ruta_programa("natal.nas") : f;
}

std::vector<std::string> lineas_aspecto_natal(const std::string& archivo) {
    std::vector<std::string> v;
    for (int n = 1; n <= kMaxLineas; ++n) {
        std::string linea = lee_ini("Aspectos", "Aspecto" + std::to_string(n), archivo);
        // Stopping at the first gap keeps element n of the result equal to key Aspecto n+1. The
        // error messages of lee_orbes_natales and the numbering in nuevo_aspecto_natal rest on
        // that.
        if (linea.empty()) break;
        v.push_back(std::move(linea));
    }
    return v;
}

bool clave_aspecto(const std::string& linea, std::string& clave) {
    const std::vector<std::string> campos = parte(linea);
    if (campos.size() < 2) return false;
    // An empty key names nothing: no orb is read or written under it.
    std::string t = recorta(campos[1]);
    if (t.empty()) return false;
    // The caller's clave changes only on success.
    clave = std::move(t);
    return true;
}

std::string codigo_punto_natal(int punto) {
    if (punto < 1 || punto > 21) return "";
    return std::string(kCodigos.substr(static_cast<std::size_t>(2 * (punto - 1)), 2));
}

std::string codigo_punto_ventana(int indice) {
    static constexpr std::string_view kVentana = "SUNOMOMEVEMAJUSAURNEPLASMC";
    if (indice < 0 || indice > 12) return "";
    // Indexes count from 0 and jump from "AS" at 11 to "MC" at 12, so they cannot be passed to
    // codigo_punto_natal, where 12 is "AS" and 21 is "MC".
    return std::string(kVentana.substr(static_cast<std::size_t>(2 * indice), 2));
}

bool lee_orbe_natal(const std::string& archivo, const std::string& codigo, const std::string& linea,
                    std::string& texto) {
    std::string clave;
    if (!clave_aspecto(linea, clave)) return false;
    texto = lee_ini(codigo, clave, archivo);
    if (texto.empty()) texto = "   ";
    return true;
}

bool guarda_orbe_natal(const std::string& archivo, const std::string& codigo, const std::string& linea,
                       const std::string& texto) {
    std::string clave;
    if (!clave_aspecto(linea, clave)) return false;
    return escribe_ini(codigo, clave, texto, archivo);
}

bool nuevo_aspecto_natal(const std::string& archivo, std::size_t lineas, const std::string& texto) {
    return escribe_ini("Aspectos", "Aspecto" + std::to_string(lineas + 1), texto, archivo);
}

namespace {

// A key of a natal aspect line: PA, AP (read as angle 0) or an angle from 0 to 360.
bool clave_natal_valida(const std::string& clave, double angulo) {
    const std::string t = mayusculas(recorta(clave));
    return t == "PA" || t == "AP" || (angulo >= 0 && angulo <= 360);
}

// An orb from 0 to 360; an empty or wordy one reads as 0, no orb.
bool orbe_natal_valido(double orbe) { return orbe >= 0 && orbe <= 360; }

}  // namespace

OrbesNatales lee_orbes_natales(const std::string& archivo) {
    OrbesNatales o;
    const Color forma = dibujo().color_forma;
    const std::vector<std::string> lineas = lineas_aspecto_natal(archivo);
    for (std::size_t n = 0; n < lineas.size(); ++n) {
        const std::vector<std::string> campos = parte(lineas[n]);
        if (campos.size() < 2) continue;   // no key: nothing can be looked up for it
        OrbesNatales::Aspecto a;
        a.clave = campos[1];
        const double angulo = Val(a.clave);
        // a damaged file draws no aspect at all; the message names the line
        const auto falla = [&](std::string_view seccion, std::string_view clave, const char* motivo,
                               const std::string& detalle) {
            const auto v = lee_ini_linea(seccion, clave, archivo);
            o.aspectos.clear();
            o.error = ErrorArchivo(archivo, v ? v->linea : 0, motivo, detalle, false).what();
            return o;
        };
        if (!clave_natal_valida(a.clave, angulo))
            return falla("Aspectos", "Aspecto" + std::to_string(n + 1), "nas_angulo", lineas[n]);
        a.angulo = static_cast<float>(angulo);
        for (int p = 1; p <= 21; ++p) {
            const std::string codigo = codigo_punto_natal(p);
            const double orbe = Val(lee_ini(codigo, a.clave, archivo));
            if (!orbe_natal_valido(orbe))
                return falla(codigo, recorta(a.clave), "nas_orbe", "[" + codigo + "] " + recorta(a.clave) + "=" + Str(orbe));
            // The index is the point number itself, which leaves element 0 unused.
            a.orbes[static_cast<std::size_t>(p)] = orbe;
        }
        // The language entry under the angle as number text: "Square,90,255".
        const std::vector<std::string> entrada = parte(entrada_aspecto(Str(a.angulo)));
        // A colour field that is missing or no 24-bit colour draws in the chart's own colour.
        const double valor = entrada.size() >= 3 ? static_cast<float>(Val(entrada[2])) : -1.0;
        // The -1 of a missing field fails this range test, and CLng is reached only by values that
        // fit in 24 bits.
        a.hay_color = valor >= 0 && valor <= 16777215;
        a.color = a.hay_color ? static_cast<Color>(CLng(valor)) : forma;
        o.aspectos.push_back(std::move(a));
    }
    return o;
}

float aspecto_natal(int16_t i, int16_t j, double li, double lj, const OrbesNatales& orbes,
                    double& separacion, Color& color) {
    if (i < 1 || i > 21 || j < 1 || j > 21) return -1;
    // File order decides when several aspects fit. PA and AP carry angle 0, so a pair closer than
    // its mean orb there returns 0 before later lines are tried.
    for (const OrbesNatales::Aspecto& a : orbes.aspectos) {
        const double oi = a.orbes[static_cast<std::size_t>(i)];
        const double oj = a.orbes[static_cast<std::size_t>(j)];
        if (!(oi > 0 && oj > 0)) continue;
        const float orbe = static_cast<float>((oi + oj) / 2);
        separacion = std::fabs(li - lj);
        // Folds the difference to the shorter arc: 10 and 350 differ by 340 and give 20. One fold
        // is enough only while both longitudes lie within the same turn.
        if (separacion > 180) separacion = 360 - separacion;
        // Orbs 8 and 6 have the mean 7: a separation of 85 meets the angle 90, since 92 > 90 and
        // 78 < 90, while exactly 83 or 97 does not.
        if (orbe + separacion > a.angulo && separacion - orbe < a.angulo) {
            color = a.color;
            return a.angulo;
        }
    }
    return -1;
}

void dibuja_lineas_aspecto(float cx, float cy, double q, double s, bool casas, int16_t carta,
                           const std::array<std::array<double, 37>, 2>& posiciones, lienzo& l) {
    const OrbesNatales orbes = lee_orbes_natales(nucleo().archivo_asp_natal);
    if (orbes.aspectos.empty()) return;
    const double r = l.es_impresora() ? s / 4.126 : s / 4.1;
    const auto& natal = posiciones[0];
    // The mask keeps the slot at 0 or 1, the two that the array holds.
    const auto& dibujada = posiciones[static_cast<std::size_t>(carta & 1)];
    // Sine serves x and cosine y, so angle 0 lies at cy + r and angle 90 at cx + r.
    auto punto_x = [&](double a) { return cx + r * std::sin(a * kGradRad); };
    auto punto_y = [&](double a) { return cy + r * std::cos(a * kGradRad); };
    for (int16_t i = 1; i <= 11; ++i) {
        for (int16_t j = static_cast<int16_t>(i + 1); j <= 21; ++j) {
            // Points 12 to 21 are the cusps. j starts past i, so a pair is met once, and i ends at
            // 11, so two cusps are never joined: 55 pairs without casas, 165 with them.
            if (j > 11 && !casas) break;
            double separacion = 0;
            Color color = dibujo().color_forma;
            const float a = aspecto_natal(i, j, natal[static_cast<std::size_t>(i)],
                                          natal[static_cast<std::size_t>(j)], orbes, separacion, color);
            // Drops the -1 of no aspect and the 0 that conjunctions, PA and AP return.
            if (!(a > 0 && a < 360)) continue;
            const double ai = dibujada[static_cast<std::size_t>(i)] + q;
            const double aj = dibujada[static_cast<std::size_t>(j)] + q;
            l.Line(punto_x(ai), punto_y(ai), punto_x(aj), punto_y(aj), color);
        }
    }
}
