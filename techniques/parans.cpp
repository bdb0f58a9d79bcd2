#include "techniques/parans.h"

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
#include "platform/reloj.h"
#include "platform/rutas.h"
#include "render/dibuja.h"

namespace {

constexpr double kPaso = 0.25;               // hours
constexpr double kSegundo = 1.0 / 3600;      // hours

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
    return {c.posiciones_carta[0][12], c.posiciones_carta[0][21]};
}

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
                // The axis moves forward by arco in the quarter hour; it passes the point
                // when the point lies within that arc (the end included, the start not, so
                // a point met exactly at a step counts once). Measured on the circle, a
                // passage from 359 to 0 degrees counts like any other.
                const double antes = eje(pasos[k - 1], e);
                const double arco = mod360(eje(pasos[k], e) - antes);
                const double hasta = mod360(P - antes);
                if (!(hasta > 0 && hasta <= arco && arco < 180)) continue;
                double t0 = (k - 1) * kPaso, t1 = k * kPaso;
                while (t1 - t0 > kSegundo / 2) {
                    const double t = (t0 + t1) / 2;
                    if (mod360(eje(ejes(t), e) - antes) < hasta)
                        t0 = t;
                    else
                        t1 = t;
                }
                const double t = (t0 + t1) / 2;
                const EjesLugar en_t = ejes(t);
                const bool horizonte = e == EjeParan::ascendente || e == EjeParan::descendente;
                v.push_back({p, e, t, horizonte ? en_t.medio_cielo : en_t.ascendente});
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
    return graba_archivo(ruta, texto_parans(v)) ? ResultadoParans::escrito : ResultadoParans::no_escrito;
}
