/*
 * Sets the time span of a wave run in EstadoOnda, checks spans and steps, and processes graph
 * files. Values given with a unit are turned into days, the measure in which fija_periodo keeps
 * period and step. The graph functions work line by line: one rewrites the file through
 * depura_linea, keeping the full file as a copy on request; the other averages two columns over
 * the lines linea_contada accepts.
 */
#include "wave/periodo.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "core/ayudas.h"
#include "core/calendario.h"
#include "core/numeros.h"
#include "platform/archivos.h"
#include "platform/rutas.h"
#include "wave/estado.h"
#include "wave/grafico.h"

void fija_periodo(EstadoOnda& o, double anio, double mes, double dia, int hora, int centesimas, float zona,
                  double periodo, double salto, bool centrar) {
    // centesimas are hundredths of an hour, so 22 h, 50 and zona 5 give 27.5, which becomes 3.5 on
    // the next day. One wrap each way is enough only while the sum stays between -24 and 48.
    double t = hora + centesimas / 100.0 + zona;
    if (t < 0) {
        t += 24;
        dia -= 1;
    }
    if (t >= 24) {
        t -= 24;
        dia += 1;
    }
    o.salto_dias = salto;
    o.inicio_juliano = dias_desde_1900(anio, mes, dia, t, 0, 0) + 2415020.5;
    // The period is one step longer than asked, and centring halves this longer span: 30 days with
    // a step of 1 are kept as 31 and start 15.5 days earlier. The calendar date is derived last,
    // from the start already moved.
    o.periodo_dias = periodo + salto;
    if (centrar) o.inicio_juliano -= o.periodo_dias / 2;
    o.fecha_inicio = juliano_a_fecha(o.inicio_juliano);
}

std::optional<double> dias_de_periodo(double valor, int unidad) {
    switch (unidad) {
        case 0: return valor / 1440;
        case 1: return valor / 24;
        case 2: return valor;
        // A mean month, a twelfth of 365.25 days.
        case 3: return valor * 30.4375;
        case 4: return valor * 365.25;
        default: return std::nullopt;
    }
}

std::optional<double> dias_de_salto(double valor, int unidad) {
    // Steps accept minutes, hours and days only; months and years give nullopt.
    return unidad >= 0 && unidad <= 2 ? dias_de_periodo(valor, unidad) : std::nullopt;
}

bool lapso_dibujable(double dias) {
    // Compared as float, so a tiny positive span that rounds to 0 is refused, as is NaN.
    const float d = static_cast<float>(dias);
    return d > 0 && d <= kLapsoMaximo;
}

bool pasos_alcanzan(double lapso, double salto) {
    // A step of 0 stands for the whole span. The test asks whether a float count still grows near
    // the end: at 40000 days neighbouring floats lie about 0.0039 apart, so adding 0.001 changes
    // nothing and the answer is false.
    const float paso = static_cast<float>(salto == 0 ? lapso : salto);
    const float limite = static_cast<float>(lapso) + paso;
    const float ultimo = std::nextafter(limite, 0.0f);   // the highest count still short of the end
    return ultimo + paso > ultimo;
}

bool depura_grafico(const std::string& ruta, bool copia_tgx) {
    std::string r = resuelve_ruta(ruta);
    if (r.empty()) return false;
    std::FILE* f = std::fopen(r.c_str(), "rb");
    if (!f) return false;
    // The full file becomes the listing copy and the graph file is written anew from it:
    // both are written beside and renamed into place, so the graph file is never missing.
    ArchivoSeguro salida, copia;
    if (!salida.abre(r, false) || (copia_tgx && !copia.abre(r.substr(0, r.size() - 1) + "x", false))) {
        std::fclose(f);
        return false;
    }
    std::string pendiente;   // a line cut by the end of a block, carried to the next
    std::string guardada;
    bool primera = true;
    auto toma = [&](std::string_view l) {
        guardada.clear();
        depura_linea(l, primera, guardada);
        primera = false;
        salida.escribe(guardada);
    };
    std::vector<char> buf(1 << 20);
    size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), f)) > 0) {
        // The copy takes the raw block before it is split, so its bytes are those read.
        if (copia_tgx) copia.escribe(std::string_view(buf.data(), n));
        const char* p = buf.data();
        const char* fin_bloque = p + n;
        while (p < fin_bloque) {
            const char* fin = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(fin_bloque - p)));
            if (!fin) {
                pendiente.append(p, static_cast<size_t>(fin_bloque - p));
                break;
            }
            if (pendiente.empty()) {
                toma(std::string_view(p, static_cast<size_t>(fin - p)));
            } else {
                pendiente.append(p, static_cast<size_t>(fin - p));
                toma(pendiente);
                pendiente.clear();
            }
            p = fin + 1;
        }
    }
    bool error = std::ferror(f) != 0;
    std::fclose(f);
    // A last line without a newline is still pending here.
    if (!pendiente.empty()) toma(pendiente);
    if (error) return false;   // both temporary files go with their writers
    // the copy and the graph file replace the old ones together, or neither does
    if (copia_tgx) return cierra_juntos(copia, salida) == nullptr;
    return salida.cierra();
}

bool linea_contada(std::string_view l) {
    constexpr auto no = std::string_view::npos;
    // The commas on both sides make these match whole inner fields: ",180," rejects 180 but not
    // 1805.
    return l.find('+') != no && l.find('>') == no && l.find('<') == no && l.find(",180,") == no &&
           l.find(",-1,") == no && l.find(",-2,") == no;
}

std::optional<MediaGrafico> media_grafico(const std::string& ruta) {
    auto bytes = lee_bytes(resuelve_ruta(ruta));
    if (!bytes) return std::nullopt;
    double pos = 0, neg = 0;
    int cuenta = 0;
    for (const std::string& l0 : parte(*bytes, '\n')) {
        std::string l = !l0.empty() && l0.back() == '\r' ? l0.substr(0, l0.size() - 1) : l0;
        if (!linea_contada(l)) continue;
        auto c = parte(l);
        // A missing field adds 0 but its line still counts. Columns 4,-3 and 2,-5 give means 3 and
        // 4.
        pos += std::fabs(c.size() > 1 ? Val(c[1]) : 0);
        neg += std::fabs(c.size() > 2 ? Val(c[2]) : 0);
        ++cuenta;
    }
    if (cuenta == 0) return std::nullopt;
    return MediaGrafico{cuenta, static_cast<float>(pos / cuenta), static_cast<float>(neg / cuenta)};
}
