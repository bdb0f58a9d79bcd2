#include "techniques/parans.h"

#include <algorithm>
#include <cmath>

#include "calc/angulos.h"
#include "calc/carta.h"
#include "calc/ecuatorial.h"
#include "core/atlas.h"
#include "core/ayudas.h"
#include "core/estado.h"
#include "core/modo_llamada.h"
#include "core/nacimiento.h"
#include "core/textos.h"
#include "platform/archivos.h"
#include "platform/reloj.h"
#include "platform/rutas.h"
#include "render/dibuja.h"

namespace {

constexpr double kPaso = 0.25;               // hours
constexpr double kSegundo = 1.0 / 3600;      // hours

// An angle brought into (-180, 180].
double gira(double a) {
    const double r = mod360(a);
    return r > 180 ? r - 360 : r;
}

// The longitude of an axis from the Ascendant and MC of a moment.
double eje(const EjesLugar& e, EjeParan k) {
    switch (k) {
        case EjeParan::ascendente: return e.ascendente;
        case EjeParan::descendente: return mod360(e.ascendente + 180);
        case EjeParan::medio_cielo: return e.medio_cielo;
        case EjeParan::fondo_cielo: return mod360(e.medio_cielo + 180);
    }
    return 0;
}

}  // namespace

EjesLugar ejes_en(double anio, double mes, double dia, double hora, double longitud_oeste, double latitud) {
    EstadoCalculo c;
    fecha_a_juliano(c, anio, mes, dia, hora, 0, 0);
    double ramc = 0, eps = 0;
    angulos_carta(c, OpcionesCarta{}, hora, longitud_oeste, latitud, ramc, eps);
    return {c.posiciones_carta[0][12], c.posiciones_carta[0][21], ramc, eps};
}

bool mas_alla_del_circulo_polar(double anio, double mes, double dia, double latitud) {
    return std::fabs(latitud) > 90 - ejes_en(anio, mes, dia, 0, 0, latitud).oblicuidad;
}

namespace {

// More than this in one stretch (degrees) is no motion but the Ascendant's jump beyond the
// polar circle: the stretch is halved until the jump stands alone in a second.
constexpr double kArcoPartido = 90;

// Where the point at longitud stands from the axis at the moment of e, in degrees, with its
// sign: its altitude for the Ascendant and Descendant, its hour angle from the meridian above
// (MC) or below (IC). It passes from one sign to the other as the point crosses the axis.
double lado_del_eje(double longitud, const EjesLugar& e, EjeParan k, double latitud) {
    double alfa = 0, delta = 0;
    ecliptica_a_ecuatorial(longitud, 0, alfa, delta, e.oblicuidad);
    const double horario = e.ramc * kRadGrad - alfa;   // degrees
    switch (k) {
        case EjeParan::medio_cielo: return gira(horario);
        case EjeParan::fondo_cielo: return gira(horario - 180);
        case EjeParan::ascendente:
        case EjeParan::descendente: break;
    }
    const double f = latitud * kGradRad, d = delta * kGradRad;
    const double seno_altura = std::sin(f) * std::sin(d) + std::cos(f) * std::cos(d) * std::cos(horario * kGradRad);
    return std::asin(std::clamp(seno_altura, -1.0, 1.0)) * kRadGrad;
}

// The passage of the point at longitud P (point p) across the axis e between the moments
// t0 and t1 (hours; a0 and a1 the axes then), appended to v. ejes gives the axes of a moment.
template <class Ejes>
void busca_paso(const Ejes& ejes, int16_t p, double P, EjeParan e, double latitud, double t0, const EjesLugar& a0,
                double t1, const EjesLugar& a1, std::vector<Paran>& v) {
    // The axis moves by arco, forward or (the Ascendant beyond the polar circle) backward;
    // it passes the point when the point lies within that arc (the end included, the start
    // not, so a point met exactly at a step counts once). Measured on the circle, a passage
    // from 359 to 0 degrees counts like any other.
    const double antes = eje(a0, e);
    const double arco = gira(eje(a1, e) - antes);
    if (std::fabs(arco) > kArcoPartido && t1 - t0 > kSegundo) {
        const double tm = (t0 + t1) / 2;
        const EjesLugar am = ejes(tm);
        busca_paso(ejes, p, P, e, latitud, t0, a0, tm, am, v);
        busca_paso(ejes, p, P, e, latitud, tm, am, t1, a1, v);
        return;
    }
    const double hasta = gira(P - antes);
    const double sentido = arco < 0 ? -1 : 1;
    if (!(sentido * hasta > 0 && sentido * hasta <= sentido * arco && arco != 180)) return;
    EjesLugar e0 = a0, e1 = a1;
    while (t1 - t0 > kSegundo / 2) {
        const double t = (t0 + t1) / 2;
        const EjesLugar en_t = ejes(t);
        if (sentido * gira(eje(en_t, e) - antes) < sentido * hasta) {
            t0 = t;
            e0 = en_t;
        } else {
            t1 = t;
            e1 = en_t;
        }
    }
    // A real passage carries the point across the horizon or the meridian within the last
    // half second; where the Ascendant jumped over it instead, the point stays on one side.
    if (lado_del_eje(P, e0, e, latitud) * lado_del_eje(P, e1, e, latitud) > 0) return;
    const double t = (t0 + t1) / 2;
    const EjesLugar en_t = ejes(t);
    const bool horizonte = e == EjeParan::ascendente || e == EjeParan::descendente;
    v.push_back({p, e, t, horizonte ? en_t.medio_cielo : en_t.ascendente});
}

}  // namespace

std::vector<Paran> calcula_parans(const std::array<double, kPuntos>& natal, double anio, double mes, double dia,
                                  double longitud_oeste, double latitud) {
    auto ejes = [&](double h) { return ejes_en(anio, mes, dia, h, longitud_oeste, latitud); };
    // the 97 moments of the day, 0 to 24 hours
    std::vector<EjesLugar> pasos;
    for (int k = 0; k <= 96; ++k) pasos.push_back(ejes(k * kPaso));

    constexpr EjeParan kEjes[4] = {EjeParan::ascendente, EjeParan::descendente, EjeParan::medio_cielo,
                                   EjeParan::fondo_cielo};
    constexpr int16_t kPuntosParan[13] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 21};
    std::vector<Paran> v;
    for (int16_t p : kPuntosParan) {
        const double P = mod360(natal[static_cast<std::size_t>(p)]);
        for (int k = 1; k <= 96; ++k) {
            for (EjeParan e : kEjes) {
                if ((p == 12 && e == EjeParan::ascendente) || (p == 21 && e == EjeParan::medio_cielo)) continue;
                busca_paso(ejes, p, P, e, latitud, (k - 1) * kPaso, pasos[k - 1], k * kPaso, pasos[k], v);
            }
        }
    }
    return v;
}

std::string texto_angulo_paran(double longitud) {
    int16_t signo = 0;
    std::string grados, minutos;
    parte_longitud_minuto(longitud, signo, grados, minutos);
    return grados + nucleo().nombres_signos[static_cast<std::size_t>(signo)] + minutos;
}

std::string texto_parans(const std::vector<Paran>& parans) {
    static constexpr const char* kInicio[4] = {"As conj. ", "Ds conj. ", "Mc conj. ", "IC conj. "};
    std::string s;
    for (const Paran& p : parans) {
        const int k = static_cast<int>(p.eje);
        s += kInicio[k];
        s += nucleo().nombres_puntos[static_cast<std::size_t>(p.punto)];
        s += k < 2 ? "  Mc ->  " : "  As ->  ";
        s += texto_angulo_paran(p.otro);
        s += "\r\n";
    }
    return s;
}

ResultadoParans lista_parans(const RegistroNatal& registro, std::string& ruta) {
    ruta = ruta_programa("parans.txt");
    const std::string reside = lee_prefer("Predic", "reside");
    const MomentoLocal m = ahora_local();
    std::string zona_nombre;
    float lon = 0, lat = 0, zona = 0;
    // the look-up may leave the atlas window's (empty) answer behind
    const std::string modo = nucleo().modo_llamada;
    if (!busca_lugar(m.anio, m.mes, m.dia, m.hora, m.minuto, reside, zona_nombre, lon, lat, zona)) {
        nucleo().modo_llamada = modo;
        return ResultadoParans::sin_lugar;
    }
    const double longitud = static_cast<double>(lon / 60), latitud = static_cast<double>(lat / 60);
    nucleo().modo_llamada = triple_lugar(lon / 60, lat / 60, zona);

    // The natal points as the ecliptic kind gives them, whatever the main window shows;
    // the Ascendant and MC are the angles of the birth moment.
    RegistroNatal r = registro;
    const DatosNacimiento d = lee_nacimiento(r);
    EstadoCalculo natal;
    calcula_carta(natal, d, OpcionesCarta{}, true);
    calcula_carta(natal, d, OpcionesCarta{}, false);

    const std::vector<Paran> v = calcula_parans(natal.posiciones_carta[0], d.anio, d.mes, d.dia, longitud, latitud);
    std::string texto;
    if (mas_alla_del_circulo_polar(d.anio, d.mes, d.dia, latitud)) texto = texto_idioma("Mensajes", "parans_polar") + "\r\n";
    texto += texto_parans(v);
    // a list for people to read
    return escribe_bytes_seguro(resuelve_ruta(ruta), texto, Codificacion::utf8) ? ResultadoParans::escrito
                                                                                 : ResultadoParans::no_escrito;
}
