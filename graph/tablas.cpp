#include "graph/tablas.h"

#include <algorithm>
#include <fstream>

#include "core/ayudas.h"
#include "core/error_archivo.h"
#include "core/numeros.h"
#include "core/textos.h"
#include "platform/archivos.h"
#include "platform/rutas.h"

namespace {

// Characters desde (1-based) to hasta of a line, cut at its end.
std::string_view trozo(std::string_view l, size_t desde, size_t hasta) {
    if (desde > l.size()) return {};
    return l.substr(desde - 1, hasta - desde + 1);
}

std::string campo_o_vacio(const std::vector<std::string>& f, size_t i) {
    return i < f.size() ? f[i] : std::string();
}

// Header field i as a number of days above 0 and up to kLapsoMaximo, read as a Single;
// anything else throws the refusal with the reason motivo.
float dias_de_cabecera(const std::vector<std::string>& cab, size_t i, const std::string& ruta, const char* motivo) {
    const std::string t = campo_o_vacio(cab, i);
    const double dias = Val(t);
    if (!lapso_dibujable(dias)) throw ErrorArchivo(ruta, 1, motivo, t, false);
    return static_cast<float>(dias);
}

// The first line of a text without its line end.
std::string_view primera_linea(std::string_view t) {
    size_t fin = t.find('\n');
    std::string_view l = t.substr(0, fin);
    if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
    return l;
}

}  // namespace

std::vector<std::string> cabecera_grafico_archivo(const std::string& ruta) {
    std::ifstream f(resuelve_ruta(ruta), std::ios::binary);
    std::string l;
    if (!f || !std::getline(f, l)) return {};
    if (!l.empty() && l.back() == '\r') l.pop_back();
    return parte(l);
}

bool es_linea_total(std::string_view linea) { return linea.size() >= 6 && linea.size() <= 89; }

std::string registro_tiempo(std::string_view l) {
    const long minutos = CInt(Val(trozo(l, 15, 16)) * 0.6);
    std::string r;
    r.reserve(17);
    r.append(trozo(l, 7, 10)).append(",").append(trozo(l, 4, 5)).append(",");
    r.append(trozo(l, 1, 2)).append(",").append(trozo(l, 12, 13)).append(":");
    r.append(formato_ceros(minutos, 2));
    return r;
}

std::vector<std::string> Graf_tablas(DatosGraf& g, float& escala, std::string& nombre,
                                     const std::string& ruta) {
    std::vector<std::string> registros;
    const std::optional<std::string> bytes = lee_bytes(resuelve_ruta(ruta));
    if (!bytes) return registros;
    const std::string_view texto = *bytes;
    size_t i = texto.find('\n');
    const std::vector<std::string> cab = parte(primera_linea(texto));

    // the time axis walks the span at the step: both must be lengths of time it can walk
    const float paso = dias_de_cabecera(cab, 0, ruta, "graf_paso");
    const float lapso = dias_de_cabecera(cab, 1, ruta, "graf_lapso");
    g.paso_grafico = paso;
    g.lapso_grafico = lapso;
    const float del_archivo = static_cast<float>(Val(campo_o_vacio(cab, 2)));
    if (g.lista_rutas.size() > 2) {
        // in a set the first graph's scale rules; a new scale comes only from a step
        if (escala != g.escala_previa) {
            g.escala_previa = escala;
            escala = del_archivo;
        }
    } else {
        escala = del_archivo;
    }
    nombre = campo_o_vacio(cab, 3) + " " + campo_o_vacio(cab, 4);

    // the aspect file the header names
    const std::string aps = ruta_nombrada(campo_o_vacio(cab, 5));
    g.media_pos += static_cast<float>(Val(lee_ini("Predic", "mediap", aps)));
    g.media_neg += static_cast<float>(Val(lee_ini("Predic", "median", aps)));

    // room for every line: total lines are most of a graph file after a period run
    const size_t lineas = static_cast<size_t>(std::count(texto.begin(), texto.end(), '\n'));
    registros.reserve(lineas);
    g.totales_pos.reserve(g.totales_pos.size() + lineas);
    g.totales_neg.reserve(g.totales_neg.size() + lineas);
    while (i != std::string_view::npos && i + 1 < texto.size()) {
        const size_t desde = i + 1;
        i = texto.find('\n', desde);
        std::string_view l = texto.substr(desde, i == std::string_view::npos ? std::string_view::npos : i - desde);
        if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
        if (!es_linea_total(l)) continue;
        // fields 1 and 2: the positive and the negative total
        const size_t c1 = l.find(',');
        const size_t c2 = c1 == std::string_view::npos ? c1 : l.find(',', c1 + 1);
        const size_t c3 = c2 == std::string_view::npos ? c2 : l.find(',', c2 + 1);
        g.totales_pos.emplace_back(c1 == std::string_view::npos ? std::string_view{} : l.substr(c1 + 1, c2 - c1 - 1));
        g.totales_neg.emplace_back(c2 == std::string_view::npos ? std::string_view{} : l.substr(c2 + 1, c3 == std::string_view::npos ? std::string_view::npos : c3 - c2 - 1));
        registros.push_back(registro_tiempo(l));
    }
    return registros;
}

float lee_escala(const std::string& ruta) {
    return static_cast<float>(Val(campo_o_vacio(cabecera_grafico_archivo(ruta), 2)));
}

std::string escala_siguiente(std::string_view actual, int direccion) {
    const std::string t = recorta(actual);
    constexpr int n = static_cast<int>(std::size(kEscalas));
    for (int k = 0; k < n; ++k) {
        if (t != kEscalas[k]) continue;
        const int otro = direccion == 1 ? k + 1 : k - 1;
        return otro >= 0 && otro < n ? kEscalas[otro] : std::string(actual);
    }
    return std::string(actual);
}

std::optional<std::string> reescribe_escala(const std::string& ruta, int direccion) {
    const std::string r = resuelve_ruta(ruta);
    const std::optional<std::string> bytes = lee_bytes(r);
    if (!bytes) return std::nullopt;
    const std::string_view cab = primera_linea(*bytes);
    std::vector<std::string> f = parte(cab);
    std::string escala;
    std::string linea(cab);
    if (f.size() > 2) {
        f[2] = escala_siguiente(f[2], direccion);
        escala = f[2];
        linea.clear();
        for (size_t k = 0; k < f.size(); ++k) {
            if (k > 0) linea += ',';
            linea += f[k];
        }
    }
    // the header's line end and every later byte stay as they were
    if (!escribe_bytes_seguro(r, linea + bytes->substr(cab.size()))) return std::nullopt;
    return escala;
}
