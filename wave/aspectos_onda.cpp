#include "wave/aspectos_onda.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "calc/estado.h"
#include "core/ayudas.h"
#include "core/error_archivo.h"
#include "core/numeros.h"
#include "core/textos.h"
#include "platform/archivos.h"
#include "platform/rutas.h"
#include "wave/estado.h"

namespace {

constexpr int kMaxLineas = 500;

// A switch of [Puntos] holds 0 or 1; any whole number of 16 bits is still taken as the
// engine took it; beyond that it is out of range.
constexpr double kMax16 = 32767;
constexpr const char* kInterruptores[] = {"factor", "factorb", "factipo"};

bool interruptor_valido(double v) { return v >= -kMax16 && v <= kMax16; }

// The line of the first byte no text file holds (NUL and the control characters but tab,
// carriage return and line feed): a picture, a document or a file of another encoding
// given as an aspect file. 0 when the file is text or cannot be read.
size_t linea_binaria(const std::string& archivo) {
    const std::optional<std::string> bytes = lee_bytes(resuelve_ruta(archivo));
    if (!bytes) return 0;
    size_t linea = 1;
    for (unsigned char c : *bytes) {
        if (c == '\n')
            ++linea;
        else if (c != '\r' && es_control(c))
            return linea;
    }
    return 0;
}

int dame_switch(const std::string& archivo, const char* clave) {
    // an out-of-range value (refused when the file is loaded) reads as off, never as an
    // integer it cannot be
    const double v = Val(lee_ini("Puntos", clave, archivo));
    return interruptor_valido(v) ? -static_cast<int>(v) : 0;
}

// The line of a key of the file for a message; 0 when it cannot be found again.
size_t linea_de(const std::string& archivo, std::string_view seccion, std::string_view clave) {
    const auto v = lee_ini_linea(seccion, clave, archivo);
    return v ? v->linea : 0;
}

// Aspect lines: an angle from 0 to 360, or -1 / -2 for the parallel and contra-parallel
// of declination; an orb from 0 to 360. A pair cell's selector names scoring 1 to 25 of
// the lines; another whole number of 16 bits scores nothing, beyond that it is damage.
bool angulo_valido(double a) { return a >= -2 && a <= 360; }
bool orbe_valido(double o) { return o >= 0 && o <= 360; }
bool selector_valido(double s) { return s >= -kMax16 && s <= kMax16; }

// A declination's sign: -1, 0 or 1.
int signo(double x) { return (x > 0) - (x < 0); }

// Enough fields of an aspect line for every selector: fields 0 to 3 and, for selector 25,
// fields 76 to 78.
constexpr size_t kCamposLinea = 3 * 25 + 4;
using CamposLinea = std::array<std::string_view, kCamposLinea>;

// c holds the first n fields of the line (n is kCamposLinea when it has more).
std::string puntuacion_de_campos(const CamposLinea& c, size_t n, int s) {
    if (s < 1 || s > 25) return "";
    size_t ultimo = static_cast<size_t>(3 * s + 3);
    if (n <= ultimo) return "";
    std::string r;
    for (size_t k : {size_t{0}, size_t{1}, size_t{2}, size_t{3}, ultimo - 2, ultimo - 1, ultimo}) {
        if (k != 0) r += ',';
        r += c[k];
    }
    return r;
}

// The scorings of a line for every selector; c holds its first n fields.
void prepara_puntuaciones(LineaAspecto& l, const CamposLinea& c, size_t n) {
    l.puntuaciones.assign(26, Puntuacion{});
    for (int s = 1; s <= 25; ++s) {
        Puntuacion& p = l.puntuaciones[static_cast<size_t>(s)];
        p.texto = puntuacion_de_campos(c, n, s);
        if (p.texto.empty()) continue;
        p.existe = true;
        p.nula = p.texto.find("0,0,d") != std::string::npos;
        p.sin_blancos = quita_blancos(p.texto);
        p.positivo = Val(c[static_cast<size_t>(3 * s + 1)]);
        p.negativo = Val(c[static_cast<size_t>(3 * s + 2)]);
    }
}

// Each line of angle 0 or more under every whole degree its orb may reach, with a margin
// above the rounding of the matcher's test, so the lines of a degree hold every line that
// can fit a distance in it.
void indexa_por_grado(EstadoOnda& o) {
    o.orbe_declinacion = 0;
    for (int k : o.lineas_declinacion) {
        const double orbe = o.lineas[static_cast<size_t>(k)].orbe;
        if (!(orbe <= o.orbe_declinacion)) o.orbe_declinacion = orbe;   // NaN too: no bound then
    }
    for (auto& g : o.lineas_por_grado) g.clear();
    for (int k : o.lineas_longitud) {
        const LineaAspecto& l = o.lineas[static_cast<size_t>(k)];
        const double a = l.angulo, orbe = l.orbe;
        if (std::isnan(a) || std::isnan(orbe)) continue;   // fits nothing
        const double margen = 1e-9 * (std::fabs(a) + std::fabs(orbe) + 360) + 1e-9;
        const double desde = std::max(a - std::fabs(orbe) - margen, 0.0);
        const double hasta = std::min(a + std::fabs(orbe) + margen, 359.0);
        for (double g = std::floor(desde); g <= hasta; ++g) o.lineas_por_grado[static_cast<size_t>(g)].push_back(k);
    }
}

const Puntuacion* puntuacion_de(const LineaAspecto& l, int s) {
    if (s < 1 || s > 25) return nullptr;
    const Puntuacion& p = l.puntuaciones[static_cast<size_t>(s)];
    return p.existe ? &p : nullptr;
}

}  // namespace

std::string carpeta_precision(int precision) {
    switch (precision) {
        case 2: return "Aspect_Files\\TR-NA_Time_may_vary_over_1_hour\\";
        case 3: return "Aspect_Files\\TR-NA_Exact_birth_time\\";
        default: return "Aspect_Files\\TR-NA_Time_unknown\\";
    }
}

namespace {

// The aspect lines and pair cells of the file into o, each value checked as it is read.
void lee_aspectos(EstadoOnda& o, const LectorIni& aps, const std::string& archivo) {
    o.codigos_aps = parte(kCodigosAps);
    o.lineas_aspecto.clear();
    o.lineas.clear();
    for (int k = 0; k <= kMaxLineas; ++k) {
        std::string v = k < kMaxLineas ? aps.lee("Aspectos", std::to_string(k)) : "";
        o.lineas_aspecto.push_back(v);
        if (v.empty()) break;
        LineaAspecto l;
        l.vacia = false;
        CamposLinea campos;
        const size_t n = parte_en(v, campos);
        l.angulo_texto = n > 1 ? Val(campos[1]) : 0;
        l.orbe_texto = n > 2 ? Val(campos[2]) : 0;
        if (!angulo_valido(l.angulo_texto))
            throw ErrorArchivo(archivo, linea_de(archivo, "Aspectos", std::to_string(k)), "aps_angulo", v, false);
        if (!orbe_valido(l.orbe_texto))
            throw ErrorArchivo(archivo, linea_de(archivo, "Aspectos", std::to_string(k)), "aps_orbe", v, false);
        l.angulo = static_cast<float>(l.angulo_texto);
        l.orbe = static_cast<float>(l.orbe_texto);
        prepara_puntuaciones(l, campos, n);
        o.lineas.push_back(std::move(l));
    }
    o.lineas_longitud.clear();
    o.lineas_declinacion.clear();
    for (int k = 0; k < static_cast<int>(o.lineas.size()); ++k)
        (o.lineas[static_cast<size_t>(k)].angulo >= 0 ? o.lineas_longitud : o.lineas_declinacion).push_back(k);
    indexa_por_grado(o);
    o.ultima_linea = static_cast<int>(o.lineas.size()) - 1;

    for (auto& fila : o.celdas_pares) fila.fill("");
    for (auto& fila : o.celdas) fila.fill(CeldaPar{});
    for (int i = 1; i <= 26; ++i) {
        for (int j = 1; j <= 26; ++j) {
            std::string v = aps.lee(o.codigos_aps[i], o.codigos_aps[j]);
            if (v.empty()) continue;
            std::array<std::string_view, 5> campos;
            const size_t n = parte_en(v, campos);
            const double selector = n > 4 ? Val(campos[4]) : 0;
            if (!selector_valido(selector))
                throw ErrorArchivo(archivo, linea_de(archivo, o.codigos_aps[i], o.codigos_aps[j]), "aps_selector",
                                   o.codigos_aps[j] + "=" + v, false);
            CeldaPar& c = o.celdas[i][j];
            c.vacia = false;
            c.selector = static_cast<int>(std::lround(selector));
            c.peso_pos = n > 0 ? Val(campos[0]) : 0;
            c.peso_neg = n > 2 ? Val(campos[2]) : 0;
            c.sin_blancos = quita_blancos(v);
            o.celdas_pares[i][j] = std::move(v);
        }
    }
}

}  // namespace

void carga_aspectos(EstadoOnda& o, const std::string& ruta, int16_t& cual) {
    const std::string archivo = cual == kArchivoSimbolico ? ruta_programa("simbolic.aps") : ruta;
    const LectorIni aps(archivo);   // the file as it is now, looked at once
    // Everything is checked before o is touched: a refused file leaves the one loaded before.
    for (const char* clave : kInterruptores) {
        const std::string v = aps.lee("Puntos", clave);
        if (!v.empty() && !interruptor_valido(Val(v)))
            throw ErrorArchivo(archivo, linea_de(archivo, "Puntos", clave), "aps_interruptor",
                               std::string(clave) + "=" + v, false);
    }
    EstadoOnda nuevo;
    lee_aspectos(nuevo, aps, archivo);
    // Without a single aspect line it may be no aspect file at all, whose every step would
    // score 0 without a word: binary bytes say so.
    if (nuevo.ultima_linea < 0) {
        if (const size_t linea = linea_binaria(archivo)) throw ErrorArchivo(archivo, linea, "aps_binario", "", false);
    }
    toma_aspectos(o, std::move(nuevo));
    cual = static_cast<int16_t>(o.ultima_linea);
}

namespace {
// The part of the state that carga_aspectos fills, copied or moved from cargado.
template <class Cargado>
void toma(EstadoOnda& o, Cargado&& cargado) {
    o.lineas_aspecto = std::forward<Cargado>(cargado).lineas_aspecto;
    o.celdas_pares = std::forward<Cargado>(cargado).celdas_pares;
    o.codigos_aps = std::forward<Cargado>(cargado).codigos_aps;
    o.ultima_linea = cargado.ultima_linea;
    o.lineas = std::forward<Cargado>(cargado).lineas;
    o.lineas_longitud = std::forward<Cargado>(cargado).lineas_longitud;
    o.lineas_declinacion = std::forward<Cargado>(cargado).lineas_declinacion;
    o.lineas_por_grado = std::forward<Cargado>(cargado).lineas_por_grado;
    o.orbe_declinacion = cargado.orbe_declinacion;
    o.celdas = std::forward<Cargado>(cargado).celdas;
}
}  // namespace

void toma_aspectos(EstadoOnda& o, const EstadoOnda& cargado) { toma(o, cargado); }
void toma_aspectos(EstadoOnda& o, EstadoOnda&& cargado) { toma(o, std::move(cargado)); }

int dame_factor(const std::string& archivo) { return dame_switch(archivo, "factor"); }
int dame_factorb(const std::string& archivo) { return dame_switch(archivo, "factorb"); }
int dame_factipo(const std::string& archivo) { return dame_switch(archivo, "factipo"); }

std::string texto_puntuacion(std::string_view linea, int s) {
    CamposLinea campos;
    const size_t n = parte_en(linea, campos);
    return puntuacion_de_campos(campos, n, s);
}

bool comodin_tipo(std::string_view a, std::string_view b) { return a == b || a == "c" || b == "c"; }

bool coincide_longitud(const EstadoOnda& o, double desde, double hasta, int clave, int seccion, Coincidencia& r) {
    r.codigo = -3;
    const CeldaPar& celda = o.celdas[seccion][clave];
    if (celda.vacia) return false;
    const double distancia = distancia_longitud(desde, hasta);
    r.distancia = distancia;
    if (longitud_sin_aspecto(o, distancia)) return false;
    // positions out of range give distances outside [0, 360]: every line is tried then
    const std::vector<int>& lineas =
        distancia >= 0 && distancia <= 360
            ? o.lineas_por_grado[static_cast<size_t>(std::min(distancia, 359.0))]
            : o.lineas_longitud;
    for (int k : lineas) {
        const LineaAspecto& l = o.lineas[static_cast<size_t>(k)];
        double a = l.angulo, orbe = l.orbe;
        if (!(distancia - orbe < a && distancia + orbe > a)) continue;
        // the first line that fits decides; a void scoring, or a line too short for the
        // pair's selector, means no match
        const Puntuacion* p = puntuacion_de(l, celda.selector);
        if (!p || p->nula) return false;
        r.codigo = CInt(l.angulo);
        r.linea = k;
        r.selector = celda.selector;
        return true;
    }
    return false;
}

bool coincide_declinacion(const EstadoOnda& o, const EstadoCalculo& c, double desde, double hasta, int clave,
                          int seccion, Coincidencia& r) {
    r.codigo = -3;
    const CeldaPar& celda = o.celdas[seccion][clave];
    if (celda.vacia) return false;
    r.distancia = distancia_longitud(desde, hasta);
    double d1 = c.declinaciones[1][seccion];
    double d0 = c.declinaciones[0][clave];
    // Every line's D is at least ||d0| - |d1|| (or is 999): beyond the largest orb none fits.
    if (declinacion_sin_aspecto(o, d0, d1)) return false;
    bool hallada = false;
    for (int k : o.lineas_declinacion) {
        const LineaAspecto& l = o.lineas[static_cast<size_t>(k)];
        double d = 999;
        if (l.angulo == -1 && signo(d0) == signo(d1)) d = std::fabs(d0 - d1);
        else if (l.angulo == -2 && signo(d0) != signo(d1)) d = std::fabs(std::fabs(d0) - std::fabs(d1));
        if (!(d < l.orbe)) continue;
        // every line is tried: the last one that fits with a scoring decides
        r.distancia = d;
        const Puntuacion* p = puntuacion_de(l, celda.selector);
        if (!p || p->nula) continue;
        r.codigo = static_cast<int16_t>(l.angulo);
        r.linea = k;
        r.selector = celda.selector;
        hallada = true;
    }
    return hallada;
}

std::string texto_coincidencia(const EstadoOnda& o, const Coincidencia& c, int clave, int seccion, bool declinacion) {
    return Str(static_cast<float>(seccion)) + "," + Str(static_cast<float>(clave)) + (declinacion ? ",  " : ", ") +
           o.celdas_pares[seccion][clave] + ", " +
           o.lineas[static_cast<size_t>(c.linea)].puntuaciones[static_cast<size_t>(c.selector)].texto;
}

namespace {
// The matchers' text interface over the found match.
std::string busca(const EstadoOnda& o, const EstadoCalculo* carta, double desde, double hasta, int clave, int seccion,
                  int16_t& codigo, double& distancia) {
    Coincidencia c;
    bool hay = carta ? coincide_declinacion(o, *carta, desde, hasta, clave, seccion, c)
                     : coincide_longitud(o, desde, hasta, clave, seccion, c);
    codigo = c.codigo;
    if (!o.celdas[seccion][clave].vacia) distancia = c.distancia;
    return hay ? texto_coincidencia(o, c, clave, seccion, carta != nullptr) : "";
}
}  // namespace

std::string busca_aspecto_longitud(const EstadoOnda& o, double desde, double hasta, int clave, int seccion,
                                   int16_t& codigo, double& distancia) {
    return busca(o, nullptr, desde, hasta, clave, seccion, codigo, distancia);
}

std::string busca_aspecto_declinacion(const EstadoOnda& o, const EstadoCalculo& c, double desde, double hasta, int clave,
                                      int seccion, int16_t& codigo, double& distancia) {
    return busca(o, &c, desde, hasta, clave, seccion, codigo, distancia);
}
