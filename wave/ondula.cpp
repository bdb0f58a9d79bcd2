#include "wave/ondula.h"

#include <algorithm>
#include <bitset>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <random>
#include <thread>

#include "calc/angulos.h"
#include "calc/casas.h"
#include "calc/ecuatorial.h"
#include "calc/estado.h"
#include "calc/posiciones.h"
#include "core/ayudas.h"
#include "core/calendario.h"
#include "core/modo_llamada.h"
#include "core/numeros.h"
#include "platform/archivos.h"
#include "platform/reloj.h"
#include "platform/rutas.h"
#include "wave/aspectos_onda.h"
#include "wave/estado.h"
#include "wave/grafico.h"
#include "wave/ondula_texto.h"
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

size_t comas(std::string_view t) { return static_cast<size_t>(std::count(t.begin(), t.end(), ',')); }

// A pair the loop tries at every step: the transiting point i against point j, scored
// by the cell [seccion] clave, with the parts of its detail lines that never change.
struct Par {
    int i = 0, j = 0, clave = 0, seccion = 0;
    const CeldaPar* celda = nullptr;
    std::string tras_clave;        // "," name of i ","
    std::string tras_distancia;    // "," seccion "," clave "," the cell ","
    std::string tras_puntuacion;   // "," name of j ","
    bool campos_fijos = true;      // its lines hold the scores in fields 20 and 21
};

// What a run keeps fixed from its first step to its last.
struct Plan {
    const EstadoOnda* o = nullptr;
    const AjustesOnda* a = nullptr;
    int16_t modo = 1;
    bool ascension = false;
    bool aleatorio = false;
    Formula f;
    double lapso = 0;
    float paso = 0;
    double lon_grados = 0, lat_grados = 0;
    float zona = 0;
    std::string zona_texto;
    std::vector<Par> pares;
    std::bitset<kPuntos> puntos;   // the points of the transits the pairs read
    bool angulos = true;           // the pass needs the chart angles and the Vertex
    ReglasTotales reglas;
    bool depura = false;
    bool medir = false;
    // the random dates of a run over random dates (one thread only)
    std::mt19937_64* azar = nullptr;
    std::uniform_real_distribution<double>* uniforme = nullptr;
};

Plan prepara_plan(const EstadoOnda& o, const AjustesOnda& a, int16_t modo) {
    Plan p;
    p.o = &o;
    p.a = &a;
    p.modo = modo;
    p.reglas = reglas_totales(a);
    p.depura = a.depura;
    p.medir = o.medir_tiempos;
    for (int i = 1; i <= 26; ++i) {
        for (int j = 1; j <= 26; ++j) {
            if (modo == 2 && j >= i) break;
            Par par;
            par.i = i;
            par.j = j;
            par.clave = modo == 2 ? i : j;
            par.seccion = modo == 2 ? j : i;
            par.celda = &o.celdas[static_cast<size_t>(par.seccion)][static_cast<size_t>(par.clave)];
            if (par.celda->vacia) continue;
            par.tras_clave = "," + a.nombres_puntos[static_cast<size_t>(i)] + ",";
            par.tras_distancia = "," + std::to_string(par.seccion) + "," + std::to_string(par.clave) + "," +
                                 par.celda->sin_blancos + ",";
            par.tras_puntuacion = "," + a.nombres_puntos[static_cast<size_t>(j)] + ",";
            // an ordinary line: no comma in the names, five fields in the cell (2 + 8 + 2
            // commas), seven in the scoring text (always)
            par.campos_fijos = comas(par.tras_clave) + comas(par.tras_distancia) + comas(par.tras_puntuacion) == 12;
            p.puntos.set(static_cast<size_t>(i));
            if (modo == 2) p.puntos.set(static_cast<size_t>(j));
            p.pares.push_back(std::move(par));
        }
    }
    // The angles and the Vertex are asked for as points, or read by the houses of a
    // whole pass; bodies alone need only the obliquity.
    p.angulos = gira_los_cuerpos(sistema_elegido(a.opciones));
    for (int q = 12; q <= 25; ++q) p.angulos = p.angulos || p.puntos[static_cast<size_t>(q)];
    return p;
}

// The number texts of positions and declinations that several lines of a step share,
// made once a step (once a run for the natal chart, which a transits-to-natal run never
// changes).
class TextosPosicion {
public:
    explicit TextosPosicion(bool natal_fijo) : natal_fijo_(natal_fijo) {}
    const std::string& posicion(const EstadoCalculo& c, int slot, int p, long paso) {
        return texto(c.posiciones_carta[static_cast<size_t>(slot)][static_cast<size_t>(p)], slot, p, 0, paso);
    }
    const std::string& declinacion(const EstadoCalculo& c, int slot, int p, long paso) {
        return texto(c.declinaciones[static_cast<size_t>(slot)][static_cast<size_t>(p)], slot, p, 1, paso);
    }

private:
    const std::string& texto(double x, int slot, int p, int clase, long paso) {
        Entrada& e = e_[slot][clase][p];
        const long sello = slot == 0 && natal_fijo_ ? 0 : paso;
        if (e.sello != sello) {
            e.sello = sello;
            e.texto.clear();
            // declinations carry "+" before values that are not negative
            if (clase == 1 && x >= 0) e.texto += '+';
            anade_fijo(e.texto, x, 2);
        }
        return e.texto;
    }
    struct Entrada {
        long sello = -1;
        std::string texto;
    };
    bool natal_fijo_;
    Entrada e_[2][2][27];
};

using Reloj = std::chrono::steady_clock;

// What a piece of consecutive steps leaves: its part of the graph file (and of the
// finished file), its lines of horas.txt. Pieces side by side are filled by different
// threads: each keeps to cache lines of its own.
struct alignas(64) Pieza {
    long desde = 0, hasta = 0;   // steps [desde, hasta)
    float t_desde = 0;           // the step counter at its first step
    std::string completo, depurado, horas;
    long lineas = 0;             // lines the loop gave
    long pasos = 0;              // steps done
    float t_ultimo = 0;          // the counter at its last step
    // a step whose score cannot be computed ends the run there
    bool error = false;
    std::string texto_error;
    bool detenida = false;       // the user stopped the run before one of its steps
    double tiempos[4] = {};      // bodies, matching, text, writing (seconds)
    void vacia() {
        completo.clear();
        depurado.clear();
        horas.clear();
        lineas = pasos = 0;
        error = false;
        detenida = false;
        texto_error.clear();
        for (double& t : tiempos) t = 0;
    }
};

// The scratch of the thread that computes steps, with its own chart.
struct Obrero {
    Obrero(const EstadoCalculo& inicial, bool natal_fijo) : c(inicial), textos(natal_fijo) {}
    EstadoCalculo c;
    TextosPosicion textos;
    struct Hallada {
        const Par* par;
        Coincidencia co;
        Puntos p;
        bool declinacion;
    };
    std::vector<Hallada> halladas;
    std::string lineas;
};

// Computes the steps of a piece on the thread's chart, which carries from one step to the
// next as the serial loop carries it. sigue(n, t) is asked before every step; false stops
// the piece there (pieza.detenida).
template <class Sigue>
void calcula_pieza(const Plan& plan, Obrero& w, Pieza& pieza, Sigue&& sigue) {
    const EstadoOnda& o = *plan.o;
    const AjustesOnda& a = *plan.a;
    EstadoCalculo& c = w.c;
    const float paso = plan.paso;
    auto marca = [&] { return plan.medir ? Reloj::now() : Reloj::time_point{}; };
    auto suma = [&](int k, Reloj::time_point desde) {
        if (plan.medir) pieza.tiempos[k] += std::chrono::duration<double>(Reloj::now() - desde).count();
    };
    float t = pieza.t_desde;
    for (long n = pieza.desde; n < pieza.hasta; ++n, t += paso) {
        if (!sigue(n, t)) {
            pieza.detenida = true;
            return;
        }
        double jd = plan.aleatorio ? (*plan.uniforme)(*plan.azar) * o.periodo_dias + o.inicio_juliano - 0.5
                                   : static_cast<double>(t - paso) + o.inicio_juliano - 0.5;
        double h = (jd + 0.5 - std::floor(jd + 0.5)) * 24 + static_cast<double>(n) * 0.000012;
        anade_Str(pieza.horas, h);
        pieza.horas += "\r\n";

        auto t0 = marca();
        const FechaCivil fecha = fecha_civil(jd);
        const double anio = static_cast<double>(fecha.anio), mes = static_cast<double>(fecha.mes),
                     dia = static_cast<double>(fecha.dia);
        fecha_a_juliano(c, anio, mes, dia, h, 0, 0);
        double ramc = 0, obl = 0;
        if (plan.angulos) {
            angulos_carta(c, a.opciones, h, plan.lon_grados, plan.lat_grados, ramc, obl);
            calcula_vertex(c, plan.lat_grados, ramc, obl);
        } else {
            obl = oblicuidad(c);   // as angulos_carta finds it
        }
        posiciones_momento_puntos(c, a.opciones, plan.lat_grados, ramc, obl, c.carta_actual, plan.puntos);

        if (plan.modo == 2) {
            for (int p = 1; p <= 26; ++p) {
                if (plan.ascension) {
                    double ar = c.ascensiones_rectas[p];
                    c.ascensiones_rectas[p] = c.posiciones_carta[0][p];
                    c.posiciones_carta[1][p] = ar;
                }
                c.posiciones_carta[0][p] = c.posiciones_carta[1][p];
                c.declinaciones[0][p] = c.declinaciones[1][p];
            }
        }
        suma(0, t0);

        // matching and scoring, every pair in the loop's order
        auto t1 = marca();
        w.halladas.clear();
        for (const Par& par : plan.pares) {
            const double desde = c.posiciones_carta[0][static_cast<size_t>(par.j)],
                         hasta = c.posiciones_carta[1][static_cast<size_t>(par.i)];
            // most pairs fit no line at all: that is told before asking the matchers
            const bool sin_longitud = longitud_sin_aspecto(o, distancia_longitud(desde, hasta));
            const bool sin_declinacion =
                declinacion_sin_aspecto(o, c.declinaciones[0][static_cast<size_t>(par.clave)],
                                        c.declinaciones[1][static_cast<size_t>(par.seccion)]);
            for (int cual = 0; cual < 2; ++cual) {
                if (cual == 0 ? sin_longitud : sin_declinacion) continue;
                Obrero::Hallada hh{&par, {}, {}, cual == 1};
                bool hay = cual == 0 ? coincide_longitud(o, desde, hasta, par.clave, par.seccion, hh.co)
                                     : coincide_declinacion(o, c, desde, hasta, par.clave, par.seccion, hh.co);
                if (!hay) continue;
                if (!puntua(o, hh.co, *par.celda, plan.f, hh.p)) {
                    pieza.error = true;
                    pieza.texto_error = "[" + o.codigos_aps[static_cast<size_t>(par.i)] +
                                        o.codigos_aps[static_cast<size_t>(par.j)] + "]   " +
                                        texto_coincidencia(o, hh.co, par.clave, par.seccion, cual == 1);
                    return;
                }
                w.halladas.push_back(hh);
            }
        }
        suma(1, t1);

        // the detail lines
        auto t2 = marca();
        // local time of the step, for the time key of its lines
        const double hl_total = h - plan.zona;
        double hl = hl_total;
        // a zone or an hour far out of range (a damaged place) is brought near at once
        if (!(std::fabs(hl) < 240)) hl = std::fmod(hl, 24);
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

        std::string& s = w.lineas;
        s.clear();
        PasoGrafico pg;
        pg.coincidencias = !w.halladas.empty();
        pg.sumas = true;
        for (const Obrero::Hallada& hh : w.halladas) {
            const Par& par = *hh.par;
            const Puntuacion& pu =
                o.lineas[static_cast<size_t>(hh.co.linea)].puntuaciones[static_cast<size_t>(hh.co.selector)];
            pg.ultima = s.size();
            // time key, first point, distance, the match text without blanks, second
            // point, the two positions, the scores
            s += hora_local;
            s += plan.zona_texto;
            s += par.tras_clave;
            anade_distancia(s, hh.co.distancia);
            s += par.tras_distancia;
            s += pu.sin_blancos;
            s += par.tras_puntuacion;
            if (hh.co.codigo >= 0) {
                s += w.textos.posicion(c, 0, par.j, n);
                s += ',';
                s += w.textos.posicion(c, 1, par.i, n);
            } else {
                s += w.textos.declinacion(c, 0, par.j, n);
                s += ',';
                s += w.textos.declinacion(c, 1, par.i, n);
            }
            s += ",+";
            const size_t mas = s.size() - 1;
            anade_fijo_simple(s, hh.p.P, 2);
            s += ",-";
            const size_t menos = s.size() - 1;
            anade_fijo_simple(s, hh.p.Q, 2);
            const size_t fin_menos = s.size();
            s += ',';
            anade_fijo_simple(s, hh.p.c, 2);
            s += "\r\n";
            // The writer's totals read fields 20 and 21 back: where the line has them in
            // their usual place, they are read here from the texts just written.
            if (par.campos_fijos) {
                pg.P += static_cast<float>(Val(std::string_view(s).substr(mas, menos - 1 - mas)));
                pg.N += static_cast<float>(std::fabs(Val(std::string_view(s).substr(menos, fin_menos - menos))));
            } else {
                pg.sumas = false;
            }
            ++pg.cuenta;
        }
        if (!pg.coincidencias) {
            s += hora_local;
            s += ' ';
            s += plan.zona_texto;
            s += ",+0,-0 \r\n";
            pg.cuenta = 1;
        }
        suma(2, t2);

        auto t3 = marca();
        pg.lineas = s;
        const size_t antes = pieza.completo.size();
        escribe_paso(plan.reglas, pg, pieza.completo);
        if (plan.depura) depura_texto(std::string_view(pieza.completo).substr(antes), false, pieza.depurado);
        pieza.lineas += pg.cuenta;
        ++pieza.pasos;
        pieza.t_ultimo = t;
        suma(3, t3);
    }
}

// The steps of a run: how many, and the counter at the first step of each piece. The
// single-precision counter is summed step after step, as the loop has always summed it.
struct Pasos {
    long total = 0;
    std::vector<float> inicios;   // the counter at steps 0, P, 2P, ...
};

Pasos cuenta_pasos(double lapso, float paso, long por_pieza, bool aleatorio) {
    Pasos r;
    const float limite = static_cast<float>(lapso) + paso;
    for (float t = 0; t <= limite; t += paso) {
        if (r.total % por_pieza == 0) r.inicios.push_back(t);
        ++r.total;
        // a period of 0 is one moment; a run over two random dates has a span of 0 too
        if (lapso == 0 && !aleatorio) break;
        // a step that no longer moves the single-precision counter (a negative step, or
        // one below its resolution after millions of steps) would never reach the end
        if (!(t + paso > t)) break;
    }
    return r;
}

// Whether every step of the run is the same whatever steps were computed before it on
// the same chart, so pieces may be computed apart, each on a copy of the chart the run
// starts with. Transits to the natal chart carry nothing from a step to the next that
// their lines read. Transits among themselves copy each step into slot 0, which the next
// step reads where the prime vertical swaps positions and right ascensions, and where
// the houses lean on slot 0 (an unknown birth time, the zero-Aries systems).
bool pasos_independientes(const Plan& p) {
    if (p.aleatorio) return false;
    if (p.modo != 2) return true;
    if (p.ascension) return false;
    const int sistema = sistema_elegido(p.a->opciones);
    return sistema != kCasasSolNatal && !gira_los_cuerpos(sistema);
}

constexpr long kPasosPorPieza = 128;
// The caption of a run's progress is set at most this often after its first time.
constexpr auto kIntervaloProgreso = std::chrono::milliseconds(50);

}  // namespace

bool ondula_transitos(EstadoOnda& o, const AjustesOnda& a, EstadoCalculo& c, int16_t modo, int16_t contador) {
    if (a.lugar.empty()) {
        graba_archivo(a.ruta_horas, "");
        return false;
    }

    c.carta_actual = 0;
    Plan plan = prepara_plan(o, a, modo);
    Formula& f = plan.f;
    f.k = a.formula;
    if (f.k != 0) f.N = a.numformula;
    f.G = a.generico;
    plan.aleatorio = a.aleatorio;
    plan.ascension = a.opciones.modo_ascension;
    plan.lapso = plan.aleatorio ? a.cuenta_aleatoria - 1 : o.periodo_dias;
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
    plan.zona = zona;
    plan.lon_grados = lon / 60.0;
    plan.lat_grados = lat / 60.0;

    double paso_dias = o.salto_dias == 0 ? o.periodo_dias : o.salto_dias;
    if (plan.aleatorio) paso_dias = 1;
    plan.paso = static_cast<float>(paso_dias);
    f.cercania = a.cercania;
    plan.zona_texto = texto_zona(zona);

    // the graph file is written step by step and replaces the old one at the end
    EscritorGrafico escritor;
    if (!escritor.abre(o, a, a.ruta_grafico, plan.paso)) {
        if (o.mensaje_error) o.mensaje_error(a.texto_error + " " + a.ruta_grafico, "ERROR");
        return false;
    }
    EscritorHoras horas;
    horas.abre(a);

    c.carta_actual = 1;
    const float inicio = static_cast<float>(segundos_del_dia());
    // a research run hands its own generator, so its dates follow its seed
    std::mt19937_64 propio;
    if (!o.azar) propio.seed(static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    std::uniform_real_distribution<double> uniforme(0.0, 1.0);
    plan.azar = o.azar ? o.azar : &propio;
    plan.uniforme = &uniforme;

    const long por_pieza = a.pasos_por_pieza > 0 ? a.pasos_por_pieza : kPasosPorPieza;
    const Pasos pasos = cuenta_pasos(plan.lapso, plan.paso, por_pieza, plan.aleatorio);
    const long n_piezas = static_cast<long>(pasos.inicios.size());
    long hilos = a.hilos > 0 ? a.hilos : static_cast<long>(std::max(1u, std::thread::hardware_concurrency()));
    // a run the user can stop is asked before every step: it stays on this thread
    if (!pasos_independientes(plan) || o.detenida) hilos = 1;
    hilos = std::max(1L, std::min(hilos, n_piezas));
    o.hilos_usados = static_cast<int>(hilos);
    o.tiempo_efemerides = o.tiempo_coincidencias = o.tiempo_texto = o.tiempo_escritura = 0;

    // the caption: before the second step, then now and then
    Reloj::time_point ultimo_titulo{};
    bool titulo_puesto = false;
    auto progreso = [&](float t) {
        if (!o.pon_titulo) return;
        const auto ahora = Reloj::now();
        if (titulo_puesto && ahora - ultimo_titulo < kIntervaloProgreso) return;
        titulo_puesto = true;
        ultimo_titulo = ahora;
        titulo_progreso(o, a, t, static_cast<float>(plan.lapso), inicio, contador);
    };
    auto detenida = [&] { return o.detenida && o.detenida(); };
    // A run stopped by the user ends without a graph: the old file stays.
    auto abandona = [&] {
        escritor.descarta();
        horas.descarta();
        fija_juliano(c, o.inicio_juliano);
        c.carta_actual = 0;
        if (o.pon_caption_tv) o.pon_caption_tv();
        return false;
    };
    auto pieza_de = [&](long k, Pieza& p) {
        p.vacia();
        p.desde = k * por_pieza;
        p.hasta = std::min(pasos.total, p.desde + por_pieza);
        p.t_desde = pasos.inicios[static_cast<size_t>(k)];
    };
    long hechos = 0;
    // Writes a computed piece; false when it ends the run with an error (estado: the
    // chart of the thread that met it).
    auto entrega = [&](const Pieza& p, const EstadoCalculo& estado) {
        o.tiempo_efemerides += p.tiempos[0];
        o.tiempo_coincidencias += p.tiempos[1];
        o.tiempo_texto += p.tiempos[2];
        o.tiempo_escritura += p.tiempos[3];
        if (p.detenida) return abandona();
        if (p.error) {
            // a scoring that cannot be computed abandons the run, not the program
            c = estado;
            if (o.mensaje_error) o.mensaje_error(p.texto_error, "ERROR");
            if (o.pon_caption_tv) o.pon_caption_tv();
            escritor.descarta();
            horas.descarta();
            c.carta_actual = 0;
            return false;
        }
        const auto t0 = o.medir_tiempos ? Reloj::now() : Reloj::time_point{};
        escritor.bloque(p.completo, p.depurado, p.lineas);
        horas.escribe(p.horas);
        if (o.medir_tiempos) o.tiempo_escritura += std::chrono::duration<double>(Reloj::now() - t0).count();
        hechos += p.pasos;
        return true;
    };

    if (hilos == 1) {
        Obrero w(c, modo != 2);
        Pieza p;
        // the caption before every step but the first, the stop asked before every step
        auto sigue = [&](long n, float t) {
            if (n > 0 && plan.lapso > 0) progreso(t);
            return !detenida();
        };
        for (long k = 0; k < n_piezas; ++k) {
            pieza_de(k, p);
            calcula_pieza(plan, w, p, sigue);
            if (!entrega(p, w.c)) return false;
        }
        c = w.c;
    } else {
        // Pieces are taken in order by the threads, this one among them, and written in
        // order by this one; at most `ventana` of them are held at any time, so the memory
        // stays bounded. While the next piece to write is not ready, this thread computes
        // one of its own.
        const long ventana = hilos + 2;
        std::vector<Pieza> piezas(static_cast<size_t>(ventana));
        std::vector<char> lista(static_cast<size_t>(ventana), 0);
        std::vector<std::unique_ptr<Obrero>> obreros;
        for (long h = 0; h < hilos; ++h) obreros.push_back(std::make_unique<Obrero>(c, modo != 2));
        std::vector<long> ultima_de(static_cast<size_t>(hilos), -1);   // the last piece of each thread
        std::mutex m;
        std::condition_variable cambio;
        long siguiente = 0, escritas = 0;
        bool parar = false;
        // the hooks are called from this thread only, the caption between pieces
        auto sin_progreso = [](long, float) { return true; };
        // Computes piece k on thread h's chart; false when it met an error.
        auto calcula = [&](long h, long k) {
            Pieza& p = piezas[static_cast<size_t>(k % ventana)];
            pieza_de(k, p);
            calcula_pieza(plan, *obreros[static_cast<size_t>(h)], p, sin_progreso);
            {
                std::lock_guard<std::mutex> l(m);
                lista[static_cast<size_t>(k % ventana)] = 1;
                ultima_de[static_cast<size_t>(h)] = k;
            }
            cambio.notify_all();
            return !p.error;
        };
        auto trabaja = [&](long h) {
            for (;;) {
                long k;
                {
                    std::unique_lock<std::mutex> l(m);
                    cambio.wait(l, [&] { return parar || siguiente >= n_piezas || siguiente < escritas + ventana; });
                    if (parar || siguiente >= n_piezas) return;
                    k = siguiente++;
                }
                // a failing step ends the run: the thread's chart stays as that step left it
                if (!calcula(h, k)) return;
            }
        };
        std::vector<std::thread> en_marcha;
        for (long h = 1; h < hilos; ++h) en_marcha.emplace_back(trabaja, h);
        bool bien = true, propio_fallido = false;
        for (long k = 0; k < n_piezas && bien; ++k) {
            const size_t ranura = static_cast<size_t>(k % ventana);
            const Obrero* autor = nullptr;
            for (;;) {
                long mia = -1;
                {
                    std::unique_lock<std::mutex> l(m);
                    if (lista[ranura] == 0 && !propio_fallido && siguiente < n_piezas &&
                        siguiente < escritas + ventana)
                        mia = siguiente++;
                    else
                        cambio.wait(l, [&] {
                            return lista[ranura] != 0 ||
                                   (!propio_fallido && siguiente < n_piezas && siguiente < escritas + ventana);
                        });
                    if (mia < 0 && lista[ranura] != 0) {
                        for (long h = 0; h < hilos; ++h)
                            if (ultima_de[static_cast<size_t>(h)] == k) autor = obreros[static_cast<size_t>(h)].get();
                        break;
                    }
                }
                if (mia >= 0 && !calcula(0, mia)) propio_fallido = true;
            }
            const Pieza& p = piezas[ranura];
            bien = entrega(p, p.error && autor ? autor->c : c);
            if (bien && p.desde + p.pasos > 1) progreso(p.t_ultimo);
            {
                std::lock_guard<std::mutex> l(m);
                lista[ranura] = 0;
                escritas = k + 1;
                if (!bien) parar = true;
            }
            cambio.notify_all();
        }
        {
            std::lock_guard<std::mutex> l(m);
            parar = true;
        }
        cambio.notify_all();
        for (std::thread& h : en_marcha) h.join();
        if (!bien) return false;
        // the chart as the last step leaves it
        for (long h = 0; h < hilos; ++h)
            if (ultima_de[static_cast<size_t>(h)] == n_piezas - 1) c = obreros[static_cast<size_t>(h)]->c;
    }

    o.pasos = hechos;
    o.lineas_grafico = escritor.lineas();
    horas.cierra();
    const auto t3 = o.medir_tiempos ? Reloj::now() : Reloj::time_point{};
    const bool escrito = escritor.cierra();
    if (o.medir_tiempos) o.tiempo_escritura += std::chrono::duration<double>(Reloj::now() - t3).count();
    // a graph file that could not be written whole is said; the old one stays
    if (!escrito && o.mensaje_error) o.mensaje_error(a.texto_error + " " + a.ruta_grafico, "");
    fija_juliano(c, o.inicio_juliano);
    c.carta_actual = 0;
    if (o.pon_caption_tv) o.pon_caption_tv();
    return escrito;
}
