#include "wave/ondula.h"

#include <chrono>
#include <cmath>
#include <random>

#include "calc/angulos.h"
#include "calc/ecuatorial.h"
#include "calc/estado.h"
#include "calc/posiciones.h"
#include "core/ayudas.h"
#include "core/calendario.h"
#include "core/modo_llamada.h"
#include "core/numeros.h"
#include "platform/archivos.h"
#include "platform/reloj.h"
#include "wave/aspectos_onda.h"
#include "wave/estado.h"
#include "wave/grafico.h"
#include "wave/progreso.h"

namespace {

// The score of one match.
struct Puntos { float P = 0, Q = 0, c = 1; };

struct Formula {
    double k = 0;      // closeness formula number; 0 = none
    int N = 0;         // which formula
    double G = 0;      // general multiplier
    bool cercania = false;
};

// Scores a match from the numbers of its match text (pair weights m2 and m4, angle m8,
// orb m9, the triple's factors m11 and m12); false when they cannot be computed.
bool puntua(const EstadoOnda& o, const Coincidencia& co, const CeldaPar& celda, const Formula& f, Puntos& p) {
    const LineaAspecto& linea = o.lineas[static_cast<size_t>(co.linea)];
    const Puntuacion& pu = linea.puntuaciones[static_cast<size_t>(co.selector)];
    const double m2 = celda.peso_pos, m4 = celda.peso_neg, m8 = linea.angulo_texto, m9 = linea.orbe_texto,
                 m11 = pu.positivo, m12 = pu.negativo;
    const double distancia = co.distancia;
    const bool paralelo = co.codigo < 0;
    p.c = 1;
    if (f.cercania) {
        double e = m8 > -1 ? std::fabs(m8 - distancia) : std::fabs(distancia);
        if (e == 0) e = 1e-15;
        p.c = static_cast<float>(1 - e / m9);
    }
    if (f.k != 0 && f.cercania) {
        double P = m2 * m11 * f.G, Q = m4 * m12 * f.G;
        double L = m9 * m9;
        double dev = paralelo ? distancia : m8 - distancia;
        double D = dev * dev;
        if (L <= D) {
            P = Q = 0;
        } else {
            if (f.N < 3) {
                double factor = (std::sqrt((f.k * L + 1) / (f.k * D + 1)) - 1) / (std::sqrt(f.k * L + 1) - 1);
                P *= factor;
                Q *= factor;
            }
            if (f.N == 2) {
                P *= std::exp(-D);
                Q *= std::exp(-D);
            } else if (f.N == 1) {
                P *= std::exp(-std::fabs(dev));
                Q *= std::exp(-std::fabs(dev));
            } else if (f.N == 3) {
                double a = L * kGradRad + 1;
                double g = std::fabs(std::sin(a) * std::cos(a)) / ((1 + dev) * (1 + dev));
                P *= g;
                Q *= g;
            }
        }
        p.P = static_cast<float>(P);
        p.Q = static_cast<float>(Q);
    } else {
        p.P = static_cast<float>(p.c * m2 * m11 * f.G);
        p.Q = static_cast<float>(std::fabs(p.c * m4 * m12 * f.G));
    }
    return std::isfinite(p.P) && std::isfinite(p.Q) && std::isfinite(p.c);
}

// The distance as the detail line writes it: 7 characters of its number text, or
// five decimals when that text has an exponent.
std::string texto_distancia(double d) {
    std::string s = Str(d);
    if (s.find('E') != std::string::npos) return recorta(formato_fijo(d, 5));
    return recorta(s.substr(0, 7));
}

// A position with two decimals as its number text reads back: declinations get "+"
// before values that are not negative.
std::string dos_decimales_de(double x) { return formato_fijo(x, 2); }
std::string con_signo(double x) { return x >= 0 ? "+" + dos_decimales_de(x) : dos_decimales_de(x); }

// A score with two decimals as its single-precision number text reads back.
std::string puntos_texto(float x) { return formato_fijo_simple(x, 2); }

}  // namespace

bool ondula_transitos(EstadoOnda& o, const AjustesOnda& a, EstadoCalculo& c, int16_t modo, int16_t contador) {
    std::string horas;
    if (a.lugar.empty()) {
        graba_archivo(a.ruta_horas, "");
        return false;
    }

    c.carta_actual = 0;
    Formula f;
    f.k = a.formula;
    if (f.k != 0) f.N = a.numformula;
    f.G = a.generico;
    const bool aleatorio = a.aleatorio;
    const bool ascension = a.opciones.modo_ascension;
    double lapso = aleatorio ? a.cuenta_aleatoria - 1 : o.periodo_dias;
    const TripleLugar lugar = lee_triple(a.lugar);
    float lon = static_cast<float>(lugar.lon);
    float lat = static_cast<float>(lugar.lat);
    float zona;
    if (a.usa_lugar_natal) {
        lon = a.lon_natal;
        lat = a.lat_natal;
        zona = a.zona_natal;
    } else {
        zona = static_cast<float>(lugar.zona);
    }
    const double lon_grados = lon / 60.0, lat_grados = lat / 60.0;

    double paso_dias = o.salto_dias == 0 ? o.periodo_dias : o.salto_dias;
    if (aleatorio) paso_dias = 1;
    const float paso = static_cast<float>(paso_dias);
    f.cercania = a.cercania;

    // the graph file is written step by step and replaces the old one at the end
    EscritorGrafico escritor;
    if (!escritor.abre(o, a, a.ruta_grafico, paso)) {
        if (o.mensaje_error) o.mensaje_error(a.texto_error + " " + a.ruta_grafico, "ERROR");
        return false;
    }

    c.carta_actual = 1;
    const float inicio = static_cast<float>(segundos_del_dia());
    std::mt19937_64 propio;
    if (!o.azar) propio.seed(static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    std::mt19937_64& azar = o.azar ? *o.azar : propio;
    std::uniform_real_distribution<double> uniforme(0.0, 1.0);

    const float limite = static_cast<float>(lapso) + paso;
    using Reloj = std::chrono::steady_clock;
    auto marca = [&] { return o.medir_tiempos ? Reloj::now() : Reloj::time_point{}; };
    auto suma = [&](double& a, Reloj::time_point desde) {
        if (o.medir_tiempos) a += std::chrono::duration<double>(Reloj::now() - desde).count();
    };
    o.tiempo_efemerides = o.tiempo_coincidencias = o.tiempo_escritura = 0;
    const std::string zona_texto = texto_zona(zona);
    std::string detalle_paso;
    long pasos = 0;
    for (float t = 0; t <= limite; t += paso) {
        if (pasos > 0 && lapso > 0) titulo_progreso(o, a, t, static_cast<float>(lapso), inicio, contador);
        if (o.detenida && o.detenida()) {
            escritor.descarta();
            fija_juliano(c, o.inicio_juliano);
            c.carta_actual = 0;
            if (o.pon_caption_tv) o.pon_caption_tv();
            return false;
        }
        double jd = aleatorio ? uniforme(azar) * o.periodo_dias + o.inicio_juliano - 0.5
                              : static_cast<double>(t - paso) + o.inicio_juliano - 0.5;
        double h = (jd + 0.5 - std::floor(jd + 0.5)) * 24 + static_cast<double>(pasos) * 0.000012;
        horas += Str(h) + "\r\n";

        auto t0 = marca();
        const FechaCivil fecha = fecha_civil(jd);
        const double anio = static_cast<double>(fecha.anio), mes = static_cast<double>(fecha.mes),
                     dia = static_cast<double>(fecha.dia);
        fecha_a_juliano(c, anio, mes, dia, h, 0, 0);
        double ramc = 0, obl = 0;
        angulos_carta(c, a.opciones, h, lon_grados, lat_grados, ramc, obl);
        calcula_vertex(c, lat_grados, ramc, obl);
        posiciones_momento(c, a.opciones, lat_grados, ramc, obl, c.carta_actual);

        if (modo == 2) {
            for (int p = 1; p <= 26; ++p) {
                if (ascension) {
                    double ar = c.ascensiones_rectas[p];
                    c.ascensiones_rectas[p] = c.posiciones_carta[0][p];
                    c.posiciones_carta[1][p] = ar;
                }
                c.posiciones_carta[0][p] = c.posiciones_carta[1][p];
                c.declinaciones[0][p] = c.declinaciones[1][p];
            }
        }

        suma(o.tiempo_efemerides, t0);
        auto t1 = marca();
        // local time of the step, for the time key of its lines
        const double hl_total = h - zona;
        double hl = hl_total;
        while (hl < 0) hl += 24;
        while (hl >= 24) hl -= 24;
        double hl_texto = hl;
        std::string texto_hora = hora_texto(hl_texto, ".");
        // A moment a hair before midnight is written as midnight: it then belongs to the
        // day that begins there, not to the one that ends.
        double hora_fecha = hl_total;
        if (texto_hora.compare(1, 2, "24") == 0) {
            texto_hora.replace(1, 2, "00");
            hora_fecha = hl_total - hl + 24;
        }
        const std::string hora_local =
            juliano_a_fecha(dias_desde_1900(anio, mes, dia, hora_fecha, 0, 0) + 2415020) + texto_hora;

        for (int i = 1; i <= 26; ++i) {
            for (int j = 1; j <= 26; ++j) {
                if (modo == 2 && j >= i) break;
                const int clave = modo == 2 ? i : j;
                const int seccion = modo == 2 ? j : i;
                if (o.celdas[seccion][clave].vacia) continue;
                const double desde = c.posiciones_carta[0][j], hasta = c.posiciones_carta[1][i];
                for (int cual = 0; cual < 2; ++cual) {
                    Coincidencia co;
                    bool hay = cual == 0 ? coincide_longitud(o, desde, hasta, clave, seccion, co)
                                         : coincide_declinacion(o, c, desde, hasta, clave, seccion, co);
                    if (!hay) continue;
                    const CeldaPar& celda = o.celdas[seccion][clave];
                    Puntos p;
                    if (!puntua(o, co, celda, f, p)) {
                        // a scoring that cannot be computed abandons the run, not the program
                        if (o.mensaje_error)
                            o.mensaje_error("[" + o.codigos_aps[i] + o.codigos_aps[j] + "]   " +
                                                texto_coincidencia(o, co, clave, seccion, cual == 1),
                                            "ERROR");
                        if (o.pon_caption_tv) o.pon_caption_tv();
                        escritor.descarta();
                        c.carta_actual = 0;
                        return false;
                    }
                    // time key, first point, distance, the match text without blanks, second
                    // point, the two positions, the scores
                    detalle_paso += hora_local;
                    detalle_paso += zona_texto;
                    detalle_paso += ',';
                    detalle_paso += a.nombres_puntos[i];
                    detalle_paso += ',';
                    detalle_paso += texto_distancia(co.distancia);
                    detalle_paso += ',';
                    detalle_paso += std::to_string(seccion);
                    detalle_paso += ',';
                    detalle_paso += std::to_string(clave);
                    detalle_paso += ',';
                    detalle_paso += celda.sin_blancos;
                    detalle_paso += ',';
                    detalle_paso +=
                        o.lineas[static_cast<size_t>(co.linea)].puntuaciones[static_cast<size_t>(co.selector)].sin_blancos;
                    detalle_paso += ',';
                    detalle_paso += a.nombres_puntos[j];
                    detalle_paso += ',';
                    if (co.codigo >= 0) {
                        detalle_paso += dos_decimales_de(c.posiciones_carta[0][j]);
                        detalle_paso += ',';
                        detalle_paso += dos_decimales_de(c.posiciones_carta[1][i]);
                    } else {
                        detalle_paso += con_signo(c.declinaciones[0][j]);
                        detalle_paso += ',';
                        detalle_paso += con_signo(c.declinaciones[1][i]);
                    }
                    detalle_paso += ",+";
                    detalle_paso += puntos_texto(p.P);
                    detalle_paso += ",-";
                    detalle_paso += puntos_texto(p.Q);
                    detalle_paso += ',';
                    detalle_paso += puntos_texto(p.c);
                    detalle_paso += "\r\n";
                }
            }
        }
        if (detalle_paso.empty()) detalle_paso = hora_local + " " + zona_texto + ",+0,-0 \r\n";
        suma(o.tiempo_coincidencias, t1);
        auto t2 = marca();
        escritor.paso(detalle_paso);
        suma(o.tiempo_escritura, t2);
        detalle_paso.clear();
        ++pasos;
        // a period of 0 is one moment; a random run of two dates spans 0 too
        if (lapso == 0 && !aleatorio) break;
        // a step that no longer moves the single-precision counter (a negative step, or
        // one below its resolution after millions of steps) would never reach the end
        if (!(t + paso > t)) break;
    }

    o.pasos = pasos;
    o.lineas_grafico = escritor.lineas();
    graba_archivo(a.ruta_horas, horas);
    auto t3 = marca();
    bool escrito = escritor.cierra();
    suma(o.tiempo_escritura, t3);
    fija_juliano(c, o.inicio_juliano);
    c.carta_actual = 0;
    if (o.pon_caption_tv) o.pon_caption_tv();
    return escrito;
}
