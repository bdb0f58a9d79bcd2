#include "wave/periodo.h"

#include <cmath>

#include "core/ayudas.h"
#include "core/calendario.h"
#include "core/numeros.h"
#include "platform/archivos.h"
#include "platform/rutas.h"
#include "wave/estado.h"

void fija_periodo(double anio, double mes, double dia, int hora, int centesimas, float zona, double periodo,
                  double salto, bool centrar) {
    EstadoOnda& o = onda();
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
    o.periodo_dias = periodo + salto;
    if (centrar) o.inicio_juliano -= o.periodo_dias / 2;
    o.fecha_inicio = juliano_a_fecha(o.inicio_juliano);
}

bool depura_grafico(const std::string& ruta, bool copia_tgx) {
    std::string r = resuelve_ruta(ruta);
    auto bytes = lee_bytes(r);
    if (!bytes) return false;
    if (copia_tgx && !r.empty() && !escribe_bytes_seguro(r.substr(0, r.size() - 1) + "x", *bytes)) return false;
    std::string salida;
    size_t i = 0;
    bool primera = true;
    while (i < bytes->size()) {
        size_t fin = bytes->find('\n', i);
        if (fin == std::string::npos) fin = bytes->size();
        size_t corte = fin > i && (*bytes)[fin - 1] == '\r' ? fin - 1 : fin;
        std::string l = bytes->substr(i, corte - i);
        i = fin + 1;
        if (!primera && l.size() >= 100) continue;
        if (!primera && l.size() >= 13 && l.compare(11, 2, "24") == 0) l.replace(11, 2, "00");
        salida += l + "\r\n";
        primera = false;
    }
    return escribe_bytes_seguro(r, salida);
}

std::optional<MediaGrafico> media_grafico(const std::string& ruta) {
    auto bytes = lee_bytes(resuelve_ruta(ruta));
    if (!bytes) return std::nullopt;
    double pos = 0, neg = 0;
    int cuenta = 0;
    for (const std::string& l0 : parte(*bytes, '\n')) {
        std::string l = !l0.empty() && l0.back() == '\r' ? l0.substr(0, l0.size() - 1) : l0;
        if (l.find('+') == std::string::npos) continue;
        if (l.find('>') != std::string::npos || l.find('<') != std::string::npos ||
            l.find(",180,") != std::string::npos || l.find(",-1,") != std::string::npos ||
            l.find(",-2,") != std::string::npos)
            continue;
        auto c = parte(l);
        pos += std::fabs(c.size() > 1 ? Val(c[1]) : 0);
        neg += std::fabs(c.size() > 2 ? Val(c[2]) : 0);
        ++cuenta;
    }
    if (cuenta == 0) return std::nullopt;
    return MediaGrafico{cuenta, static_cast<float>(pos / cuenta), static_cast<float>(neg / cuenta)};
}
