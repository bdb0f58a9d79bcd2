#include "wave/aspectos_onda.h"

#include <cmath>

#include "calc/estado.h"
#include "core/ayudas.h"
#include "core/estado.h"
#include "core/numeros.h"
#include "core/textos.h"
#include "platform/rutas.h"
#include "wave/estado.h"

namespace {

constexpr int kMaxLineas = 500;

int dame_switch(const std::string& archivo, const char* clave) {
    return -static_cast<int>(Val(lee_ini("Puntos", clave, archivo)));
}

// A declination's sign: -1, 0 or 1.
int signo(double x) { return (x > 0) - (x < 0); }

bool es_vacia_puntuacion(const std::string& puntuacion) {
    return puntuacion.find("0,0,d") != std::string::npos;
}

// Match text: indices by the number-to-text rule, the pair cell, the scoring text.
std::string texto_coincidencia(int seccion, int clave, std::string_view separador, const std::string& celda,
                               const std::string& puntuacion) {
    return Str(static_cast<float>(seccion)) + "," + Str(static_cast<float>(clave)) + std::string(separador) +
           celda + ", " + puntuacion;
}

}  // namespace

void carga_aspectos(int16_t& cual) {
    EstadoOnda& o = onda();
    o.codigos_aps = parte(kCodigosAps);
    std::string archivo = cual == kArchivoSimbolico ? ruta_programa("simbolic.aps")
                                                    : ruta_programa(lee_prefer("Aspectos", "file"));
    o.lineas_aspecto.clear();
    o.lineas.clear();
    for (int k = 0; k <= kMaxLineas; ++k) {
        std::string v = k < kMaxLineas ? lee_ini("Aspectos", std::to_string(k), archivo) : "";
        o.lineas_aspecto.push_back(v);
        if (v.empty()) break;
        LineaAspecto l;
        l.vacia = false;
        l.campos = parte(v);
        l.angulo = static_cast<float>(l.campos.size() > 1 ? Val(l.campos[1]) : 0);
        l.orbe = static_cast<float>(l.campos.size() > 2 ? Val(l.campos[2]) : 0);
        o.lineas.push_back(std::move(l));
    }
    o.ultima_linea = static_cast<int>(o.lineas.size()) - 1;
    cual = static_cast<int16_t>(o.ultima_linea);

    for (auto& fila : o.celdas_pares) fila.fill("");
    for (auto& fila : o.celdas) fila.fill(CeldaPar{});
    for (int i = 1; i <= 26; ++i) {
        for (int j = 1; j <= 26; ++j) {
            std::string v = lee_ini(o.codigos_aps[i], o.codigos_aps[j], archivo);
            if (v.empty()) continue;
            o.celdas_pares[i][j] = v;
            auto campos = parte(v);
            o.celdas[i][j].vacia = false;
            o.celdas[i][j].selector = campos.size() > 4 ? static_cast<int>(std::lround(Val(campos[4]))) : 0;
        }
    }
}

int dame_factor(const std::string& archivo) { return dame_switch(archivo, "factor"); }
int dame_factorb(const std::string& archivo) { return dame_switch(archivo, "factorb"); }
int dame_factipo(const std::string& archivo) { return dame_switch(archivo, "factipo"); }

namespace {
std::string puntuacion_de_campos(const std::vector<std::string>& c, int s) {
    if (s < 1 || s > 25) return "";
    size_t ultimo = static_cast<size_t>(3 * s + 3);
    if (c.size() <= ultimo) return "";
    return c[0] + "," + c[1] + "," + c[2] + "," + c[3] + "," + c[ultimo - 2] + "," + c[ultimo - 1] + "," +
           c[ultimo];
}
}  // namespace

std::string texto_puntuacion(std::string_view linea, int s) { return puntuacion_de_campos(parte(linea), s); }

bool comodin_tipo(std::string_view a, std::string_view b) { return a == b || a == "c" || b == "c"; }

std::string busca_aspecto_longitud(double desde, double hasta, int clave, int seccion, int16_t& codigo,
                                   double& distancia) {
    codigo = -3;
    const EstadoOnda& o = onda();
    const CeldaPar& celda = o.celdas[seccion][clave];
    if (celda.vacia) return "";
    distancia = hasta - desde;
    if (distancia < 0) distancia += 360;
    for (const LineaAspecto& l : o.lineas) {
        if (l.vacia) continue;
        double a = l.angulo, orbe = l.orbe;
        if (!(distancia - orbe < a && distancia + orbe > a)) continue;
        std::string puntuacion = puntuacion_de_campos(l.campos, celda.selector);
        if (es_vacia_puntuacion(puntuacion)) return "";
        // a line too short for the pair's selector cannot be scored: no match
        if (puntuacion.empty()) return "";
        codigo = CInt(l.angulo);
        return texto_coincidencia(seccion, clave, ", ", o.celdas_pares[seccion][clave], puntuacion);
    }
    return "";
}

std::string busca_aspecto_declinacion(double desde, double hasta, int clave, int seccion, int16_t& codigo,
                                      double& distancia) {
    codigo = -3;
    const EstadoOnda& o = onda();
    const CeldaPar& celda = o.celdas[seccion][clave];
    if (celda.vacia) return "";
    distancia = hasta - desde;
    if (distancia < 0) distancia += 360;
    const EstadoCalculo& c = calculo();
    double d1 = c.declinaciones[1][seccion];
    double d0 = c.declinaciones[0][clave];
    std::string resultado;
    for (size_t k = 0; k < o.lineas.size(); ++k) {
        const LineaAspecto& l = o.lineas[k];
        if (l.vacia || l.angulo >= 0) continue;
        double d = 999;
        if (l.angulo == -1 && signo(d0) == signo(d1)) d = std::fabs(d0 - d1);
        else if (l.angulo == -2 && signo(d0) != signo(d1)) d = std::fabs(std::fabs(d0) - std::fabs(d1));
        if (!(d < l.orbe)) continue;
        distancia = d;
        std::string puntuacion = puntuacion_de_campos(l.campos, celda.selector);
        if (puntuacion.empty() || es_vacia_puntuacion(puntuacion)) continue;
        codigo = static_cast<int16_t>(l.angulo);
        resultado = texto_coincidencia(seccion, clave, ",  ", o.celdas_pares[seccion][clave], puntuacion);
    }
    return resultado;
}

void quita_modo() { nucleo().modo_llamada.clear(); }
