#include "wave/ondula.h"

#include <algorithm>
#include <bitset>
#include <charconv>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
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
#include "platform/procesadores.h"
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
// by the cell [seccion] clave, with the parts of its detail lines that never change (kept
// in the plan's texto_pares).
struct Par {
    int i = 0, j = 0, clave = 0, seccion = 0;
    const CeldaPar* celda = nullptr;
    std::string_view tras_clave;        // "," name of i ","
    std::string_view tras_distancia;    // "," seccion "," clave "," the cell ","
    std::string_view tras_puntuacion;   // "," name of j ","
    bool campos_fijos = true;           // its lines hold the scores in fields 20 and 21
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
    std::vector<char> texto_pares;   // the fixed parts of the pairs' lines, one after another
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
    // the cell of the pair i, j: [seccion] clave
    auto celda_de = [&](int i, int j) -> const CeldaPar& {
        return o.celdas[static_cast<size_t>(modo == 2 ? j : i)][static_cast<size_t>(modo == 2 ? i : j)];
    };
    auto digitos = [](int n) -> size_t { return n >= 10 ? 2 : 1; };
    // the fixed texts of all pairs go in one block, its room taken once
    size_t cuantos = 0, largo = 0;
    for (int i = 1; i <= 26; ++i) {
        for (int j = 1; j <= (modo == 2 ? i - 1 : 26); ++j) {
            const CeldaPar& celda = celda_de(i, j);
            if (celda.vacia) continue;
            ++cuantos;
            largo += a.nombres_puntos[static_cast<size_t>(i)].size() + a.nombres_puntos[static_cast<size_t>(j)].size() +
                     digitos(i) + digitos(j) + celda.sin_blancos.size() + 8;
        }
    }
    p.pares.reserve(cuantos);
    p.texto_pares.resize(largo);
    char* libre = p.texto_pares.data();
    auto une = [&libre](std::initializer_list<std::string_view> partes) {
        char* desde = libre;
        for (std::string_view v : partes) libre = std::copy(v.begin(), v.end(), libre);
        return std::string_view(desde, static_cast<size_t>(libre - desde));
    };
    for (int i = 1; i <= 26; ++i) {
        for (int j = 1; j <= 26; ++j) {
            if (modo == 2 && j >= i) break;
            Par par;
            par.i = i;
            par.j = j;
            par.clave = modo == 2 ? i : j;
            par.seccion = modo == 2 ? j : i;
            par.celda = &celda_de(i, j);
            if (par.celda->vacia) continue;
            char seccion[4], clave[4];
            const std::string_view texto_seccion(seccion, digitos(par.seccion)), texto_clave(clave, digitos(par.clave));
            std::to_chars(seccion, seccion + 4, par.seccion);
            std::to_chars(clave, clave + 4, par.clave);
            par.tras_clave = une({",", a.nombres_puntos[static_cast<size_t>(i)], ","});
            par.tras_distancia = une({",", texto_seccion, ",", texto_clave, ",", par.celda->sin_blancos, ","});
            par.tras_puntuacion = une({",", a.nombres_puntos[static_cast<size_t>(j)], ","});
            // an ordinary line: no comma in the names, five fields in the cell (2 + 8 + 2
            // commas), seven in the scoring text (always)
            par.campos_fijos = comas(par.tras_clave) + comas(par.tras_distancia) + comas(par.tras_puntuacion) == 12;
            p.puntos.set(static_cast<size_t>(i));
            if (modo == 2) p.puntos.set(static_cast<size_t>(j));
            p.pares.push_back(par);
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

// The parts of a step's time that a measured run adds up.
enum Parte { kCuerpos, kCoincidencias, kTexto, kEscritura };

// The clock of a measured run: each suma() adds the time since the one before (or since
// marca()) to its part. A run that is not measured never reads the clock.
class Cronometro {
public:
    Cronometro(bool mide, double (&tiempos)[4]) : mide_(mide), tiempos_(tiempos) {}
    void marca() {
        if (mide_) desde_ = Reloj::now();
    }
    void suma(Parte parte) {
        if (!mide_) return;
        const auto ahora = Reloj::now();
        tiempos_[parte] += std::chrono::duration<double>(ahora - desde_).count();
        desde_ = ahora;
    }

private:
    bool mide_;
    double (&tiempos_)[4];
    Reloj::time_point desde_{};
};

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
    double tiempos[4] = {};      // by Parte, seconds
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
    };
    std::vector<Hallada> halladas;
    std::string distancia;
    // the date of the last time key, and the day it was made for (floor(jd + 0.5))
    double dia_fecha = std::numeric_limits<double>::quiet_NaN();
    std::string fecha;
};

// The moment of a step: its Julian day (universal time), the hour of that day with the
// loop's small offset a step, and the civil date of the day.
struct Momento {
    double jd = 0, hora = 0;
    double anio = 0, mes = 0, dia = 0;
};

Momento momento_del_paso(const Plan& plan, long n, float t) {
    const EstadoOnda& o = *plan.o;
    Momento m;
    m.jd = plan.aleatorio ? (*plan.uniforme)(*plan.azar) * o.periodo_dias + o.inicio_juliano - 0.5
                          : static_cast<double>(t - plan.paso) + o.inicio_juliano - 0.5;
    m.hora = (m.jd + 0.5 - std::floor(m.jd + 0.5)) * 24 + static_cast<double>(n) * 0.000012;
    const FechaCivil fecha = fecha_civil(m.jd);
    m.anio = static_cast<double>(fecha.anio);
    m.mes = static_cast<double>(fecha.mes);
    m.dia = static_cast<double>(fecha.dia);
    return m;
}

// Transits to transits: the step's transits become the chart they are scored against
// (in the prime vertical, with the right ascensions the next step reads).
void transitos_como_base(const Plan& plan, EstadoCalculo& c) {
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

// The transits of the moment, the points the pairs read, into the chart's current slot.
void calcula_transitos(const Plan& plan, EstadoCalculo& c, const Momento& m) {
    const OpcionesCarta& opciones = plan.a->opciones;
    fecha_a_juliano(c, m.anio, m.mes, m.dia, m.hora, 0, 0);
    double ramc = 0, obl = 0;
    if (plan.angulos) {
        angulos_carta(c, opciones, m.hora, plan.lon_grados, plan.lat_grados, ramc, obl);
        calcula_vertex(c, plan.lat_grados, ramc, obl);
    } else {
        obl = oblicuidad(c);   // as angulos_carta finds it
    }
    posiciones_momento_puntos(c, opciones, plan.lat_grados, ramc, obl, c.carta_actual, plan.puntos);
    if (plan.modo == 2) transitos_como_base(plan, c);
}

// Matches and scores every pair in the loop's order into w.halladas: in longitude, then in
// declination. False when a score cannot be computed; the piece then holds the message.
bool puntua_pares(const Plan& plan, Obrero& w, Pieza& pieza) {
    const EstadoOnda& o = *plan.o;
    const EstadoCalculo& c = w.c;
    w.halladas.clear();
    for (const Par& par : plan.pares) {
        const double desde = c.posiciones_carta[0][static_cast<size_t>(par.j)],
                     hasta = c.posiciones_carta[1][static_cast<size_t>(par.i)];
        // most pairs fit no line at all: that is told before asking the matchers
        const bool sin_longitud = longitud_sin_aspecto(o, distancia_longitud(desde, hasta));
        const bool sin_declinacion = declinacion_sin_aspecto(o, c.declinaciones[0][static_cast<size_t>(par.clave)],
                                                             c.declinaciones[1][static_cast<size_t>(par.seccion)]);
        for (int cual = 0; cual < 2; ++cual) {
            if (cual == 0 ? sin_longitud : sin_declinacion) continue;
            Obrero::Hallada hh{&par, {}, {}};
            const bool hay = cual == 0 ? coincide_longitud(o, desde, hasta, par.clave, par.seccion, hh.co)
                                       : coincide_declinacion(o, c, desde, hasta, par.clave, par.seccion, hh.co);
            if (!hay) continue;
            if (!puntua(o, hh.co, *par.celda, plan.f, hh.p)) {
                pieza.error = true;
                pieza.texto_error = "[" + o.codigos_aps[static_cast<size_t>(par.i)] +
                                    o.codigos_aps[static_cast<size_t>(par.j)] + "]   " +
                                    texto_coincidencia(o, hh.co, par.clave, par.seccion, cual == 1);
                return false;
            }
            w.halladas.push_back(hh);
        }
    }
    return true;
}

// The time key of the step's lines: the local date and hour at the transits' place. The
// date text depends on the day alone: the one of the step before serves while it holds.
std::string clave_de_hora(const Plan& plan, const Momento& m, Obrero& w) {
    const double hl_total = m.hora - plan.zona;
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
    const double jd = dias_desde_1900(m.anio, m.mes, m.dia, hora_fecha, 0, 0) + 2415020;
    const double dia = std::floor(jd + 0.5);
    if (!(dia == w.dia_fecha)) {
        w.fecha = juliano_a_fecha(jd);
        w.dia_fecha = dia;
    }
    std::string clave;
    clave.reserve(w.fecha.size() + texto_hora.size());
    clave += w.fecha;
    clave += texto_hora;
    return clave;
}

// A score as a detail line writes it (two decimals) after its sign, and what the
// writer's totals read back from the sign and the text: Val of "+" or "-" followed by it,
// which a text with a sign of its own reads as 0.
struct Puntaje {
    char texto[kFijoRapido];
    size_t largo = 0;
    double leido = 0;
};

void escribe_puntaje(float x, char signo, Puntaje& p) {
    // a score of 0 (every match scores 0 on one curve or the other)
    if (x == 0) {
        std::memcpy(p.texto, "0.00", 4);
        p.largo = 4;
        p.leido = signo == '-' ? -0.0 : 0.0;
        return;
    }
    unsigned long long entero = 0;
    const int n = fijo_rapido_simple(p.texto, x, 2, entero);
    if (n > 0) {
        p.largo = static_cast<size_t>(n);
        p.leido = p.texto[0] == '-' ? 0 : (signo == '-' ? -1.0 : 1.0) * (static_cast<double>(entero) / 100);
        return;
    }
    const std::string t = formato_fijo_simple(x, 2);   // a single's text fits the room
    p.largo = std::min(t.size(), sizeof p.texto);
    std::memcpy(p.texto, t.data(), p.largo);
    p.leido = Val(signo + t);
}

// A line written in place at the end of a text, into room made for it at once.
class EnSitio {
public:
    EnSitio(std::string& texto, size_t cabida) : texto_(texto), inicio_(texto.size()) {
        texto_.resize(inicio_ + cabida);
        p_ = texto_.data() + inicio_;
    }
    void pon(std::string_view v) {
        std::memcpy(p_, v.data(), v.size());
        p_ += v.size();
    }
    void pon(char c) { *p_++ = c; }
    // the room left over is given back; the line as written
    std::string_view cierra() {
        texto_.resize(static_cast<size_t>(p_ - texto_.data()));
        return std::string_view(texto_).substr(inicio_);
    }

private:
    std::string& texto_;
    size_t inicio_;
    char* p_ = nullptr;
};

// A line into the piece's graph text, and into its finished text when it is kept there.
void anota_depurada(const Plan& plan, std::string_view linea, Pieza& pieza) {
    if (plan.depura) depura_linea(linea.substr(0, linea.size() - 2), false, pieza.depurado);
}

// The detail line of a match: time key, first point, distance, the match text without
// blanks, second point, the two positions, the scores. Adds its scores to the step's sums.
void escribe_detalle(const Plan& plan, Obrero& w, const Obrero::Hallada& hh, const std::string& clave, long n,
                     size_t desde_paso, Pieza& pieza, PasoGrafico& pg) {
    const EstadoOnda& o = *plan.o;
    const EstadoCalculo& c = w.c;
    const Par& par = *hh.par;
    const Puntuacion& pu = o.lineas[static_cast<size_t>(hh.co.linea)].puntuaciones[static_cast<size_t>(hh.co.selector)];
    const bool longitud = hh.co.codigo >= 0;
    const std::string& desde = longitud ? w.textos.posicion(c, 0, par.j, n) : w.textos.declinacion(c, 0, par.j, n);
    const std::string& hasta = longitud ? w.textos.posicion(c, 1, par.i, n) : w.textos.declinacion(c, 1, par.i, n);
    w.distancia.clear();
    anade_distancia(w.distancia, hh.co.distancia);
    Puntaje P, Q, cerca;
    escribe_puntaje(hh.p.P, '+', P);
    escribe_puntaje(hh.p.Q, '-', Q);
    escribe_puntaje(hh.p.c, '+', cerca);

    const size_t cabida = clave.size() + plan.zona_texto.size() + par.tras_clave.size() + w.distancia.size() +
                          par.tras_distancia.size() + pu.sin_blancos.size() + par.tras_puntuacion.size() +
                          desde.size() + hasta.size() + P.largo + Q.largo + cerca.largo + 10;
    pg.ultima = pieza.completo.size() - desde_paso;
    EnSitio l(pieza.completo, cabida);
    l.pon(clave);
    l.pon(plan.zona_texto);
    l.pon(par.tras_clave);
    l.pon(w.distancia);
    l.pon(par.tras_distancia);
    l.pon(pu.sin_blancos);
    l.pon(par.tras_puntuacion);
    l.pon(desde);
    l.pon(',');
    l.pon(hasta);
    l.pon(",+");
    l.pon(std::string_view(P.texto, P.largo));
    l.pon(",-");
    l.pon(std::string_view(Q.texto, Q.largo));
    l.pon(',');
    l.pon(std::string_view(cerca.texto, cerca.largo));
    l.pon("\r\n");
    anota_depurada(plan, l.cierra(), pieza);
    // The writer's totals read fields 20 and 21 back: where the line has them in their
    // usual place, they are what the texts just written read as.
    if (par.campos_fijos) {
        pg.P += static_cast<float>(P.leido);
        pg.N += static_cast<float>(std::fabs(Q.leido));
    } else {
        pg.sumas = false;
    }
    ++pg.cuenta;
}

// The step's lines into the piece's graph text (and its finished text), each match its
// detail line, then the step's total line; a step without matches its one line.
void escribe_lineas_del_paso(const Plan& plan, Obrero& w, const std::string& clave, long n, Pieza& pieza) {
    PasoGrafico pg;
    const size_t desde = pieza.completo.size();
    pg.coincidencias = !w.halladas.empty();
    pg.sumas = true;
    for (const Obrero::Hallada& hh : w.halladas) escribe_detalle(plan, w, hh, clave, n, desde, pieza, pg);
    if (!pg.coincidencias) {
        EnSitio l(pieza.completo, clave.size() + plan.zona_texto.size() + 10);
        l.pon(clave);
        l.pon(' ');
        l.pon(plan.zona_texto);
        l.pon(",+0,-0 \r\n");
        anota_depurada(plan, l.cierra(), pieza);
        pg.cuenta = 1;
    }
    pg.lineas = std::string_view(pieza.completo).substr(desde);
    const size_t total = pieza.completo.size();
    cierra_paso(plan.reglas, pg, pieza.completo);
    if (plan.depura) depura_texto(std::string_view(pieza.completo).substr(total), false, pieza.depurado);
    pieza.lineas += pg.cuenta;
}

// The most a piece's text is given room for at once, bytes.
constexpr size_t kReservaPieza = size_t{1} << 20;

// Computes the steps of a piece on the thread's chart, which carries from one step to the
// next as the serial loop carries it. sigue(n, t) is asked before every step; false stops
// the piece there (pieza.detenida). A score that cannot be computed ends it (pieza.error).
template <class Sigue>
void calcula_pieza(const Plan& plan, Obrero& w, Pieza& pieza, Sigue&& sigue) {
    Cronometro crono(plan.medir, pieza.tiempos);
    float t = pieza.t_desde;
    for (long n = pieza.desde; n < pieza.hasta; ++n, t += plan.paso) {
        if (!sigue(n, t)) {
            pieza.detenida = true;
            return;
        }
        const Momento m = momento_del_paso(plan, n, t);
        anade_Str(pieza.horas, m.hora);
        pieza.horas += "\r\n";
        crono.marca();
        calcula_transitos(plan, w.c, m);
        crono.suma(kCuerpos);
        if (!puntua_pares(plan, w, pieza)) return;
        crono.suma(kCoincidencias);
        escribe_lineas_del_paso(plan, w, clave_de_hora(plan, m, w), n, pieza);
        // the piece's text grows by about its first step's a step: its room is taken at
        // once (up to a bound), not by doubling and copying it step after step
        if (n == pieza.desde) {
            const size_t primero = pieza.completo.size();
            const auto restantes = static_cast<size_t>(pieza.hasta - n - 1);
            pieza.completo.reserve(primero + std::min(primero * restantes / 4 * 5, kReservaPieza));
        }
        crono.suma(kTexto);
        ++pieza.pasos;
        pieza.t_ultimo = t;
        crono.suma(kEscritura);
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

// The caption of a run's progress is set at most this often after its first time.
constexpr auto kIntervaloProgreso = std::chrono::milliseconds(50);

// The place and zone of the transits, the step and the scoring formula into the plan.
void fija_lugar_y_paso(const EstadoOnda& o, const AjustesOnda& a, Plan& plan) {
    Formula& f = plan.f;
    f.k = a.formula;
    if (f.k != 0) f.N = a.numformula;
    f.G = a.generico;
    f.cercania = a.cercania;
    plan.aleatorio = a.aleatorio;
    plan.ascension = a.opciones.modo_ascension;
    plan.lapso = plan.aleatorio ? a.cuenta_aleatoria - 1 : o.periodo_dias;
    const TripleLugar lugar = lee_triple(a.lugar);
    float lon = static_cast<float>(lugar.lon);
    float lat = static_cast<float>(lugar.lat);
    float zona = static_cast<float>(lugar.zona);
    if (a.usa_lugar_natal) {
        lon = a.lon_natal;
        lat = a.lat_natal;
        zona = a.zona_natal;
    }
    plan.zona = zona;
    plan.zona_texto = texto_zona(zona);
    plan.lon_grados = lon / 60.0;
    plan.lat_grados = lat / 60.0;
    double paso_dias = o.salto_dias == 0 ? o.periodo_dias : o.salto_dias;
    if (plan.aleatorio) paso_dias = 1;
    plan.paso = static_cast<float>(paso_dias);
}

// One run of the loop: its files, its pieces, its caption, and the chart it leaves.
class Corrida {
public:
    Corrida(EstadoOnda& o, const AjustesOnda& a, const Plan& plan, EstadoCalculo& c, int16_t contador)
        : o_(o), a_(a), plan_(plan), c_(c), contador_(contador),
          // the clock of the caption's remaining time, read only for a run that shows it
          inicio_(o.pon_titulo ? static_cast<float>(segundos_del_dia()) : 0.0f) {}

    // The graph file and horas.txt opened; false (said) when the graph file cannot be.
    bool abre() {
        // the graph file is written step by step and replaces the old one at the end
        if (!escritor_.abre(o_, a_, a_.ruta_grafico, plan_.paso)) {
            if (o_.mensaje_error) o_.mensaje_error(mensaje_no_escrito(escritor_.fallido()), "ERROR");
            return false;
        }
        horas_.abre(a_);
        return true;
    }

    // The steps cut into pieces, and the threads they are computed on.
    void reparte(long por_pieza) {
        por_pieza_ = por_pieza;
        pasos_ = cuenta_pasos(plan_.lapso, plan_.paso, por_pieza, plan_.aleatorio);
        n_piezas_ = static_cast<long>(pasos_.inicios.size());
    }
    long piezas() const { return n_piezas_; }

    bool en_un_hilo();
    bool en_hilos(long hilos);

private:
    void pieza_de(long k, Pieza& p) const {
        p.vacia();
        p.desde = k * por_pieza_;
        p.hasta = std::min(pasos_.total, p.desde + por_pieza_);
        p.t_desde = pasos_.inicios[static_cast<size_t>(k)];
    }
    void suma_tiempos(const Pieza& p) {
        o_.tiempo_efemerides += p.tiempos[kCuerpos];
        o_.tiempo_coincidencias += p.tiempos[kCoincidencias];
        o_.tiempo_texto += p.tiempos[kTexto];
        o_.tiempo_escritura += p.tiempos[kEscritura];
    }
    // A computed piece into the files.
    void escribe(const Pieza& p) {
        suma_tiempos(p);
        Cronometro crono(o_.medir_tiempos, tiempos_escritura_);
        crono.marca();
        escritor_.bloque(p.completo, p.depurado, p.lineas);
        horas_.escribe(p.horas);
        crono.suma(kEscritura);
        hechos_ += p.pasos;
    }
    // The caption: before the second step, then now and then.
    void progreso(float t) {
        if (!o_.pon_titulo) return;
        const auto ahora = Reloj::now();
        if (titulo_puesto_ && ahora - ultimo_titulo_ < kIntervaloProgreso) return;
        titulo_puesto_ = true;
        ultimo_titulo_ = ahora;
        titulo_progreso(o_, a_, t, static_cast<float>(plan_.lapso), inicio_, contador_);
    }
    // A run stopped by the user ends without a graph: the old file stays.
    bool abandona() {
        escritor_.descarta();
        horas_.descarta();
        fija_juliano(c_, o_.inicio_juliano);
        c_.carta_actual = 0;
        if (o_.pon_caption_tv) o_.pon_caption_tv();
        return false;
    }
    // A score that cannot be computed abandons the run, not the program; the chart is left
    // as the failing step left it (estado: the chart of the thread that met it).
    bool falla(const Pieza& p, const EstadoCalculo& estado) {
        suma_tiempos(p);
        c_ = estado;
        if (o_.mensaje_error) o_.mensaje_error(p.texto_error, "ERROR");
        if (o_.pon_caption_tv) o_.pon_caption_tv();
        escritor_.descarta();
        horas_.descarta();
        c_.carta_actual = 0;
        return false;
    }
    // The files replace the old ones; the chart returns to the start of the period.
    bool termina() {
        o_.pasos = hechos_;
        o_.lineas_grafico = escritor_.lineas();
        horas_.cierra();
        Cronometro crono(o_.medir_tiempos, tiempos_escritura_);
        crono.marca();
        const bool escrito = escritor_.cierra();
        crono.suma(kEscritura);
        o_.tiempo_escritura += tiempos_escritura_[kEscritura];
        // a graph file that could not be written whole is said; the old one stays
        if (!escrito && o_.mensaje_error) o_.mensaje_error(mensaje_no_escrito(escritor_.fallido()), "");
        fija_juliano(c_, o_.inicio_juliano);
        c_.carta_actual = 0;
        if (o_.pon_caption_tv) o_.pon_caption_tv();
        return escrito;
    }

    EstadoOnda& o_;
    const AjustesOnda& a_;
    const Plan& plan_;
    EstadoCalculo& c_;
    int16_t contador_;
    float inicio_;
    EscritorGrafico escritor_;
    EscritorHoras horas_;
    long por_pieza_ = kPasosPorPieza, n_piezas_ = 0;
    Pasos pasos_;
    long hechos_ = 0;
    double tiempos_escritura_[4] = {};
    Reloj::time_point ultimo_titulo_{};
    bool titulo_puesto_ = false;
};

bool Corrida::en_un_hilo() {
    Obrero w(c_, plan_.modo != 2);
    Pieza p;
    // the caption before every step but the first, the stop asked before every step
    auto sigue = [&](long n, float t) {
        if (n > 0 && plan_.lapso > 0) progreso(t);
        return !(o_.detenida && o_.detenida());
    };
    for (long k = 0; k < n_piezas_; ++k) {
        pieza_de(k, p);
        calcula_pieza(plan_, w, p, sigue);
        if (p.detenida) return abandona();
        if (p.error) return falla(p, w.c);
        escribe(p);
    }
    c_ = w.c;
    return termina();
}

// Pieces are taken in order by the threads, this one among them. The thread that finds
// the next piece to write ready, and nobody writing, writes it and every ready piece
// after it, so no thread waits on one that the machine has set aside. At most `ventana`
// pieces are held at any time, so the memory stays bounded; a thread set aside holds the
// others back only after two more rounds of pieces. The hooks are called from
// this thread only: the caption after each of its own pieces.
bool Corrida::en_hilos(long hilos) {
    const long ventana = 3 * hilos;
    std::vector<Pieza> piezas(static_cast<size_t>(ventana));
    std::vector<char> lista(static_cast<size_t>(ventana), 0);
    std::vector<long> autor(static_cast<size_t>(ventana), -1);   // the thread that computed it
    std::vector<std::unique_ptr<Obrero>> obreros;
    for (long h = 0; h < hilos; ++h) obreros.push_back(std::make_unique<Obrero>(c_, plan_.modo != 2));
    std::mutex m;
    std::condition_variable cambio;
    long siguiente = 0, escritas = 0, fallida = -1;
    bool escribiendo = false, parar = false, hay_escrita = false;
    float t_escrito = 0;
    auto ranura = [&](long k) { return static_cast<size_t>(k % ventana); };

    // Writes, in order, the ready pieces from the next one to write on; called with the
    // lock held. A piece that failed or was stopped ends the run before it.
    auto escribe_listas = [&](std::unique_lock<std::mutex>& l) {
        escribiendo = true;
        while (!parar && lista[ranura(escritas)]) {
            const Pieza& p = piezas[ranura(escritas)];
            if (p.error || p.detenida) {
                parar = true;
                fallida = escritas;
                break;
            }
            l.unlock();
            escribe(p);
            l.lock();
            t_escrito = p.t_ultimo;
            hay_escrita = p.desde + p.pasos > 1;
            lista[ranura(escritas)] = 0;
            ++escritas;
        }
        escribiendo = false;
        cambio.notify_all();
    };
    auto sin_progreso = [](long, float) { return true; };
    auto trabaja = [&](long h) {
        std::unique_lock<std::mutex> l(m);
        for (;;) {
            cambio.wait(l, [&] { return parar || siguiente >= n_piezas_ || siguiente < escritas + ventana; });
            if (parar || siguiente >= n_piezas_) return;
            const long k = siguiente++;
            l.unlock();
            Pieza& p = piezas[ranura(k)];
            pieza_de(k, p);
            calcula_pieza(plan_, *obreros[static_cast<size_t>(h)], p, sin_progreso);
            // once marked, the piece may be written and its place taken by another
            const bool fallo = p.error;
            l.lock();
            lista[ranura(k)] = 1;
            autor[ranura(k)] = h;
            if (!escribiendo && lista[ranura(escritas)]) escribe_listas(l);
            // a failing step ends the thread's work: its chart stays as that step left it
            if (fallo) return;
            if (h == 0 && hay_escrita) {
                const float t = t_escrito;
                l.unlock();
                progreso(t);
                l.lock();
            }
        }
    };
    std::vector<std::thread> en_marcha;
    for (long h = 1; h < hilos; ++h) en_marcha.emplace_back(trabaja, h);
    trabaja(0);
    {
        std::unique_lock<std::mutex> l(m);
        cambio.wait(l, [&] { return parar || escritas >= n_piezas_; });
        parar = true;
    }
    cambio.notify_all();
    for (std::thread& h : en_marcha) h.join();
    if (fallida >= 0) {
        const Pieza& p = piezas[ranura(fallida)];
        if (p.detenida) return abandona();
        return falla(p, obreros[static_cast<size_t>(autor[ranura(fallida)])]->c);
    }
    // the chart as the last step leaves it
    c_ = obreros[static_cast<size_t>(autor[ranura(n_piezas_ - 1)])]->c;
    return termina();
}

// The threads a run is computed on: the count asked for, or as many as pay. A run whose
// steps lean on the step before, or that the user can stop (asked before every step),
// stays on this thread.
long hilos_de(const Plan& plan, const EstadoOnda& o, const AjustesOnda& a, long piezas) {
    if (!pasos_independientes(plan) || o.detenida) return 1;
    // too few pieces to pay for a second thread: the processors need not be asked
    if (a.hilos <= 0 && piezas < 2 * kPiezasPorHilo) return 1;
    const long hilos = a.hilos > 0 ? a.hilos : hilos_que_pagan(piezas, procesadores_propios());
    return std::max(1L, std::min(hilos, piezas));
}

}  // namespace

int hilos_que_pagan(long piezas, int procesadores) {
    return static_cast<int>(std::max(1L, std::min(static_cast<long>(procesadores), piezas / kPiezasPorHilo)));
}

bool ondula_transitos(EstadoOnda& o, const AjustesOnda& a, EstadoCalculo& c, int16_t modo, int16_t contador) {
    if (a.lugar.empty()) {
        graba_archivo(a.ruta_horas, "");
        return false;
    }
    c.carta_actual = 0;
    Plan plan = prepara_plan(o, a, modo);
    fija_lugar_y_paso(o, a, plan);
    Corrida corrida(o, a, plan, c, contador);
    if (!corrida.abre()) return false;
    c.carta_actual = 1;

    // a research run hands its own generator, so its dates follow its seed; a run over
    // random dates without one seeds its own from the clock
    std::optional<std::mt19937_64> propio;
    std::uniform_real_distribution<double> uniforme(0.0, 1.0);
    if (plan.aleatorio && !o.azar)
        propio.emplace(static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    plan.azar = o.azar ? o.azar : propio ? &*propio : nullptr;
    plan.uniforme = &uniforme;

    corrida.reparte(a.pasos_por_pieza > 0 ? a.pasos_por_pieza : kPasosPorPieza);
    const long hilos = hilos_de(plan, o, a, corrida.piezas());
    o.hilos_usados = static_cast<int>(hilos);
    o.tiempo_efemerides = o.tiempo_coincidencias = o.tiempo_texto = o.tiempo_escritura = 0;
    return hilos == 1 ? corrida.en_un_hilo() : corrida.en_hilos(hilos);
}
