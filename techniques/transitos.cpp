#include "techniques/transitos.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "calc/angulos.h"
#include "calc/luna.h"
#include "calc/planetas.h"
#include "calc/pluton.h"
#include "calc/sol.h"
#include "core/calendario.h"
#include "core/numeros.h"
#include "render/dibuja.h"

namespace {

constexpr int kLuna = 3;
// How far from exactness the orb bracket is looked for, days.
constexpr int kLimiteOrbe = 1100;
// Instants are solved to this, days (under a hundredth of a second).
constexpr double kPrecision = 1e-7;

// The longitude of one body at any instant.
class Efemeride {
public:
    explicit Efemeride(int cuerpo) : cuerpo_(cuerpo) {}
    double operator()(double t) { return longitud_transito(c_, cuerpo_, t); }
    // Its distance from a point, (-180, 180].
    double desde(double t, double punto) { return envuelve180((*this)(t) - punto); }

private:
    EstadoCalculo c_;
    int cuerpo_;
};

// The instant in [a, b] where f, of opposite signs at the ends, is 0: the secant kept
// inside the bracket, the end that stays twice having its value halved.
template <class F>
double raiz(F&& f, double a, double fa, double b, double fb) {
    int lado = 0;
    for (int i = 0; i < 100 && b - a > kPrecision; ++i) {
        double c = (a * fb - b * fa) / (fb - fa);
        if (!(c > a && c < b)) c = 0.5 * (a + b);
        const double fc = f(c);
        if (fc == 0) return c;
        if ((fc < 0) == (fb < 0)) {
            b = c;
            fb = fc;
            if (lado == -1) fa *= 0.5;
            lado = -1;
        } else {
            a = c;
            fa = fc;
            if (lado == 1) fb *= 0.5;
            lado = 1;
        }
    }
    return 0.5 * (a + b);
}

// Whether f goes from one side of 0 to the other between two samples (reaching 0 at the
// second counts, at the first it belonged to the sample before), without the jump of
// the longitude round the circle.
bool cruza(double f0, double f1) { return ((f0 < 0 && f1 >= 0) || (f0 > 0 && f1 <= 0)) && std::fabs(f1 - f0) < 180; }

struct Muestra {
    double t, lon;
};

// The body's longitude from t0 on, a sample a day for `dias` days; the bodies that can
// turn get a sample an hour through the two days around each station, where a pass and
// its return may lie within one day.
std::vector<Muestra> muestras(Efemeride& e, int cuerpo, double t0, int dias) {
    std::vector<Muestra> diarias(static_cast<size_t>(dias) + 1);
    for (int i = 0; i <= dias; ++i) diarias[i] = {t0 + i, e(t0 + i)};
    if (cuerpo < 4) return diarias;   // the Sun and the Moon never turn
    std::vector<bool> fina(diarias.size(), false);
    for (int i = 1; i < dias; ++i) {
        const double antes = envuelve180(diarias[i].lon - diarias[i - 1].lon);
        const double despues = envuelve180(diarias[i + 1].lon - diarias[i].lon);
        if ((antes < 0) != (despues < 0) || antes == 0 || despues == 0) fina[i - 1] = fina[i] = true;
    }
    std::vector<Muestra> r;
    r.reserve(diarias.size());
    for (int i = 0; i <= dias; ++i) {
        r.push_back(diarias[i]);
        if (i < dias && fina[i])
            for (int h = 1; h < 24; ++h) r.push_back({diarias[i].t + h / 24.0, e(diarias[i].t + h / 24.0)});
    }
    return r;
}

// The instant next to exactness where the body is `grados` from the point (negative
// before), for the Moon: one degree takes it two hours at most.
double luna_a(Efemeride& e, double exacto, double punto, double grados) {
    auto f = [&](double t) { return e.desde(t, punto) - grados; };
    const double a = grados < 0 ? exacto - 0.25 : exacto;
    const double b = grados < 0 ? exacto : exacto + 0.25;
    const double fa = f(a), fb = f(b);
    if ((fa < 0) == (fb < 0)) return grados < 0 ? a : b;   // cannot happen at the Moon's speed
    return raiz(f, a, fa, b, fb);
}

// Where the aspect leaves its orb going back (paso -1) or forward (+1) from exactness.
double borde_orbe(Efemeride& e, double exacto, double punto, double orbe, int paso) {
    auto fuera = [&](double t) { return std::fabs(e.desde(t, punto)) - orbe; };
    double dentro = exacto;
    for (int k = 1; k <= kLimiteOrbe; ++k) {
        const double t = exacto + paso * k;
        const double f = fuera(t);
        if (f > 0) {
            double a = std::min(dentro, t), b = std::max(dentro, t);
            // the edge to the minute is enough for a date
            for (int i = 0; i < 12; ++i) {
                const double m = 0.5 * (a + b);
                ((fuera(m) > 0) == (paso > 0) ? b : a) = m;
            }
            return 0.5 * (a + b);
        }
        dentro = t;
    }
    return dentro;
}

// The local clock time of an instant at the residence, as a Julian day of local time.
double local(double t, const HistoriaZona& zona) { return t - static_cast<double>(zona_en_universal(zona, t)) / 24; }

struct HoraLocal {
    FechaDia fecha;
    int hora = 0, minuto = 0;
};
HoraLocal hora_local(double t, const HistoriaZona& zona) {
    const double l = local(t, zona);
    HoraLocal h;
    h.fecha = fecha_de_juliano(l);
    const double horas = (l + 0.5 - std::floor(l + 0.5)) * 24;
    h.hora = std::min(23, static_cast<int>(std::floor(horas)));
    h.minuto = std::min(59, static_cast<int>(std::floor((horas - h.hora) * 60)));
    return h;
}

std::string dos(int n) { return formato_ceros(n, 2); }
std::string texto_hora(const HoraLocal& h) { return dos(h.hora) + ":" + dos(h.minuto); }
std::string texto_fecha(const FechaDia& f) { return formato_ceros(f.anio, 4) + "." + dos(f.mes) + "." + dos(f.dia); }
std::string mes_dia(const FechaDia& f) { return dos(f.mes) + "." + dos(f.dia); }

// " [" degrees, sign name, minutes "]".
std::string posicion(double longitud, const NombresListado& n) {
    int16_t signo = 0;
    std::string grados, minutos;
    parte_longitud(longitud, signo, grados, minutos);
    return " [" + grados + (signo >= 1 && signo <= 12 ? n.signos[signo] : std::string()) + minutos + "]";
}

// The local date and minute as digits, the key of the listing's order.
std::string clave(double t, const HistoriaZona& zona) {
    const HoraLocal h = hora_local(t, zona);
    return formato_ceros(h.fecha.anio, 4) + dos(h.fecha.mes) + dos(h.fecha.dia) + dos(h.hora) + dos(h.minuto);
}

}  // namespace

double longitud_transito(EstadoCalculo& c, int cuerpo, double jd) {
    fija_juliano(c, jd);
    switch (cuerpo) {
        case 1: return sol_aparente(c);
        case kLuna: return luna(c);
        case 11: return pluton(c);
        default: break;
    }
    // the planets take the Sun of the same instant and get the nutation in longitude
    sol_aparente(c);
    elementos_planetas(c);
    return posicion_planeta(c, cuerpo - 3) + c.nutacion_longitud;
}

std::vector<int> cuerpos_transito(char conjunto, int periodo) {
    std::vector<int> r;
    switch (conjunto) {
        case 'A':
        case 'D': r = {1, 3, 4, 5, 6, 7, 8, 9, 10, 11}; break;
        case 'B': r = {7, 8, 9, 10, 11}; break;
        case 'C': r = {1, 4, 5, 6, 7, 8, 9, 10, 11}; break;
        case 'E': r = {kLuna}; break;
        default: break;
    }
    if (periodo >= 999) std::erase_if(r, [](int b) { return b < 7; });
    return r;
}

std::vector<int> natales_transito(int periodo) {
    if (periodo >= 999) return {11, 12, 21};
    return {1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 21};
}

float orbe_transito(int cuerpo, char conjunto) {
    if (cuerpo == kLuna) return 12.9f;
    if (cuerpo == 1 || (cuerpo >= 4 && cuerpo <= 6)) return conjunto == 'A' ? 1.0f : 2.0f;
    return 1.0f;
}

IntervaloUniversal periodo_universal(const PeriodoTransitos& p, const HistoriaZona& zona) {
    const double inicio = dias_desde_1900(p.anio, p.mes, p.dia, 0, 0, 0) + 2415020;
    const double fin = inicio + p.periodo + 1;
    return {inicio + static_cast<double>(zona_en_local(zona, inicio)) / 24,
            fin + static_cast<double>(zona_en_local(zona, fin)) / 24};
}

std::vector<EventoTransito> busca_transitos(const std::array<double, kPuntos>& natal, const PeriodoTransitos& p,
                                            const HistoriaZona& zona) {
    std::vector<EventoTransito> r;
    if (p.periodo < 0) return r;
    const IntervaloUniversal periodo = periodo_universal(p, zona);
    // a day's margin on both sides: an instant on the period's edge lies between samples
    const double t0 = std::floor(periodo.desde - 1);
    const int dias = static_cast<int>(std::ceil(periodo.hasta + 1 - t0));

    for (int cuerpo : cuerpos_transito(p.conjunto, p.periodo)) {
        Efemeride e(cuerpo);
        const std::vector<Muestra> m = muestras(e, cuerpo, t0, dias);
        const double orbe = orbe_transito(cuerpo, p.conjunto);
        for (int q : natales_transito(p.periodo)) {
            for (int angulo : kAngulosTransito) {
                for (int lado : {1, -1}) {
                    if (lado == -1 && (angulo == 0 || angulo == 180)) continue;
                    const double punto = mod360(natal[q] + lado * angulo);
                    for (size_t i = 0; i + 1 < m.size(); ++i) {
                        const double f0 = envuelve180(m[i].lon - punto), f1 = envuelve180(m[i + 1].lon - punto);
                        if (!cruza(f0, f1)) continue;
                        const double t = raiz([&](double x) { return e.desde(x, punto); }, m[i].t, f0, m[i + 1].t, f1);
                        if (t < periodo.desde || t >= periodo.hasta) continue;
                        if (p.conjunto == 'A' && std::fabs(envuelve180(e(t + 1) - e(t))) >= 0.5) continue;
                        // for the Moon a degree either side, for the others the orb
                        const bool luna = cuerpo == kLuna;
                        r.push_back({t, cuerpo, q, angulo, punto,
                                     luna ? luna_a(e, t, punto, -1) : borde_orbe(e, t, punto, orbe, -1),
                                     luna ? luna_a(e, t, punto, 1) : borde_orbe(e, t, punto, orbe, 1)});
                    }
                }
            }
        }
    }
    // by local minute; within it as the days were once read: body, then natal point
    std::vector<std::pair<std::string, EventoTransito>> ordenados;
    ordenados.reserve(r.size());
    for (const EventoTransito& ev : r) ordenados.emplace_back(clave(ev.instante, zona), ev);
    std::sort(ordenados.begin(), ordenados.end(), [](const auto& a, const auto& b) {
        return std::tie(a.first, a.second.cuerpo, a.second.natal, a.second.instante) <
               std::tie(b.first, b.second.cuerpo, b.second.natal, b.second.instante);
    });
    for (size_t i = 0; i < r.size(); ++i) r[i] = ordenados[i].second;
    return r;
}

std::string linea_transito(const EventoTransito& e, const std::array<double, kPuntos>& natal,
                           const HistoriaZona& zona, const NombresListado& n) {
    const HoraLocal h = hora_local(e.instante, zona);
    std::string corchete;
    if (e.cuerpo == kLuna)
        corchete = texto_hora(hora_local(e.desde, zona)) + ">" + texto_hora(hora_local(e.hasta, zona));
    else
        corchete = mes_dia(hora_local(e.desde, zona).fecha) + ">" + mes_dia(hora_local(e.hasta, zona).fecha);
    return texto_fecha(h.fecha) + " " + texto_hora(h) + " tr" + n.puntos[e.cuerpo] + posicion(e.punto, n) + " " +
           std::to_string(e.angulo) + " na" + n.puntos[e.natal] + posicion(natal[e.natal], n) + " (" + corchete +
           ")";
}

std::string texto_transitos(const std::vector<EventoTransito>& eventos, const std::array<double, kPuntos>& natal,
                            const HistoriaZona& zona, const NombresListado& n) {
    std::string t;
    for (const EventoTransito& e : eventos) t += "\r\n" + linea_transito(e, natal, zona, n);
    return t + "\r\n";
}

Listado lista_transitos(const std::array<double, kPuntos>& natal, const RegistroNatal& persona,
                        const std::optional<LugarAtlas>& residencia, const MomentoLocal& ahora) {
    Listado l;
    const AjustesPrognosis a = lee_prognosis();
    PeriodoTransitos p;
    switch (lee_periodo_transitos(a, p)) {
        case FalloPrognosis::periodo: l.estado = EstadoListado::fallo_periodo; return l;
        case FalloPrognosis::mes: l.estado = EstadoListado::fallo_mes; return l;
        case FalloPrognosis::ninguno: break;
    }
    const HistoriaZona zona = residencia ? historia_zona(residencia->regla, residencia->longitud) : HistoriaZona{};
    const std::vector<EventoTransito> eventos = busca_transitos(natal, p, zona);
    if (eventos.empty()) return l;
    const std::string letra(1, p.conjunto);
    return escribe_listado_nuevo(ruta_listado("TR-" + letra + "_", ahora, persona),
                                 texto_transitos(eventos, natal, zona, nombres_listado()));
}
