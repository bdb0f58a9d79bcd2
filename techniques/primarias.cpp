#include "techniques/primarias.h"

#include <cmath>

#include "calc/angulos.h"
#include "calc/ecuatorial.h"
#include "calc/posiciones.h"
#include "core/numeros.h"

namespace {

constexpr double kAnio = 365.25;
// The arc an aspect is found at is solved exactly; it belongs to the step whose
// interval holds it, to within this (degrees).
constexpr double kHolgura = 1e-9;
// An aspect exact at no arc at all is the natal chart's own (a point with itself among
// them), not a direction (degrees).
constexpr double kArcoNulo = 1e-6;

double signo(double x) { return (x > 0) - (x < 0); }

bool es_angulo(int p) { return p == 12 || p == 21; }

}  // namespace

void carta_primarias(EstadoCalculo& c, const DatosNacimiento& d, double& ramc, double& oblicuidad) {
    const OpcionesCarta o;   // ecliptic, no houses
    const double ut = d.hora + static_cast<double>(d.zona);
    fecha_a_juliano(c, d.anio, d.mes, d.dia, ut, 0, 0);
    angulos_carta(c, o, ut, d.longitud, d.latitud, ramc, oblicuidad);
    calcula_vertex(c, d.latitud, ramc, oblicuidad);
    posiciones_fecha(c, o, d.anio, d.mes, d.dia, ut, d.latitud, ramc, oblicuidad, c.carta_actual);
}

PuntoDirigido prepara_punto(double alfa, double delta, double latitud, double ramc, bool placidus) {
    PuntoDirigido p;
    const double phi = latitud * kGradRad, dr = delta * kGradRad;
    const double x = std::tan(phi) * std::tan(dr);
    if (!(std::fabs(x) < 1)) {
        p.circumpolar = true;
        return p;
    }
    const double ad = std::asin(x) * kRadGrad;   // ascensional difference
    // East of the meridian the point has still to culminate. Above or below the horizon
    // by its own semi-arc: the Ascendant's, taken for every point, put points near the
    // horizon on the wrong side of it, with poles beyond the latitude.
    const double este = envuelve180(alfa - ramc);
    p.occidental = este < 0;
    const double md = std::fabs(este);
    const bool arriba = md < 90 + ad;
    const double m = arriba ? md : 180 - md;        // distance from the nearer meridian
    const double semiarco = arriba ? 90 + ad : 90 - ad;

    double polo;
    if (placidus) {
        polo = std::atan(m / semiarco * std::tan(phi));
    } else {
        // The circle through the point and the north and south points of the horizon,
        // worked out as for a northern place: south of the equator the sky seen from the
        // mirrored place (latitude and declination turned), the pole then given the
        // latitude's side again.
        const double lat_n = std::fabs(latitud), delta_n = latitud < 0 ? -delta : delta;
        const double fn = lat_n * kGradRad, dn = delta_n * kGradRad;
        double e;
        if (m != 90) {
            const double mr = m * kGradRad;
            const double a = std::atan(std::cos(fn) * std::tan(mr));
            const double b = std::atan(std::tan(fn) * std::cos(mr));
            const bool mismo = signo(lat_n) == signo(delta_n);
            const double g = (mismo == arriba) ? b - std::fabs(dn) : b + std::fabs(dn);
            e = a + std::atan(std::sin(fn) * std::sin(mr) * std::tan(g));
        } else {
            e = kPi / 2 - std::atan(std::sin(fn) * std::tan(dn));
        }
        polo = std::fabs(std::asin(std::sin(fn) * std::sin(e))) * signo(latitud);
    }
    const double xp = std::tan(polo) * std::tan(dr);
    if (!(std::fabs(xp) < 1)) {
        p.circumpolar = true;
        return p;
    }
    const double dp = std::asin(xp) * kRadGrad;
    p.polo = polo * kRadGrad;
    p.oblicua = mod360(p.occidental ? alfa + dp : alfa - dp);
    return p;
}

double longitud_dirigida(const PuntoDirigido& p, double arco, bool directa, double oblicuidad) {
    const double o = directa ? p.oblicua + arco : p.oblicua - arco;
    // The ecliptic point rising with that oblique ascension under the pole; west of the
    // meridian the one setting with that descension, opposite the one rising then.
    const double x = mod360(o + (p.occidental ? 180 : 0)) * kGradRad;
    const double e = oblicuidad * kGradRad;
    const double l = std::atan2(std::sin(x), std::cos(x) * std::cos(e) - std::tan(p.polo * kGradRad) * std::sin(e));
    return mod360(l * kRadGrad + (p.occidental ? 180 : 0));
}

std::optional<double> arco_hasta(const PuntoDirigido& p, double longitud, bool directa, double oblicuidad) {
    double alfa = 0, delta = 0;
    ecliptica_a_ecuatorial(mod360(longitud - (p.occidental ? 180 : 0)), 0, alfa, delta, oblicuidad);
    const double x = std::tan(p.polo * kGradRad) * std::tan(delta * kGradRad);
    if (!(std::fabs(x) < 1)) return std::nullopt;
    const double o = alfa - std::asin(x) * kRadGrad - (p.occidental ? 180 : 0);
    return mod360(directa ? o - p.oblicua : p.oblicua - o);
}

std::vector<AspectoPasado> aspectos_pasados(double natal, double actual, double anterior) {
    std::vector<AspectoPasado> r;
    const double d = envuelve180(actual - anterior);
    if (d == 0) return r;   // a point that does not move passes nothing
    for (int angulo : kAngulosPrimarios) {
        for (int lado : {1, -1}) {
            if (lado == -1 && (angulo == 0 || angulo == 180)) continue;
            const double punto = mod360(natal + lado * angulo);
            const double t = envuelve180(punto - anterior);
            if (d > 0 ? (t > 0 && t <= d) : (t < 0 && t >= d)) r.push_back({angulo, punto});
        }
    }
    return r;
}

Primarias calcula_direcciones(const EstadoCalculo& natal, double latitud, double ramc, double oblicuidad,
                              bool con_latitud, bool placidus) {
    Primarias r;
    r.clave = natal.diferencia_diaria;
    r.placidus = placidus;
    r.con_latitud = con_latitud;
    const auto& lon = natal.posiciones_carta[0];
    const double r_grados = ramc * kRadGrad;
    const double inicio = natal.dia_juliano;

    std::array<PuntoDirigido, kPuntos> puntos{};
    for (int p : kPuntosPrimarios) {
        const double beta = con_latitud && p <= 11 ? natal.latitudes[p] : 0;
        double alfa = 0, delta = 0;
        ecliptica_a_ecuatorial(lon[p], beta, alfa, delta, oblicuidad);
        puntos[p] = prepara_punto(alfa, delta, latitud, r_grados, placidus);
        if (puntos[p].circumpolar) r.circumpolares.push_back(p);
    }

    // the directed longitudes of the step before, converse [0] and direct [1]
    std::array<std::array<double, kPuntos>, 2> anterior{};
    for (int k = 0; k <= kArcoMaximo; ++k) {
        for (int pasada = 0; pasada < 2; ++pasada) {
            const bool directa = pasada == 1;
            for (int p : kPuntosPrimarios) {
                const PuntoDirigido& pd = puntos[p];
                if (pd.circumpolar) continue;
                const double l = longitud_dirigida(pd, k, directa, oblicuidad);
                if (k > 0) {
                    for (int q : kPuntosPrimarios) {
                        if (es_angulo(p) && es_angulo(q)) continue;
                        for (const AspectoPasado& a : aspectos_pasados(lon[q], l, anterior[pasada][p])) {
                            const std::optional<double> arco = arco_hasta(pd, a.punto, directa, oblicuidad);
                            // the jump of a pole beyond the polar circle is no passage
                            if (!arco || *arco <= k - 1 - kHolgura || *arco > k + kHolgura) continue;
                            if (*arco < kArcoNulo) continue;
                            DireccionPrimaria d;
                            d.arco = *arco;
                            d.dia_juliano = inicio + *arco * kAnio / r.clave;
                            d.natal = q;
                            d.angulo = a.angulo;
                            d.dirigido = p;
                            d.directa = directa;
                            r.direcciones.push_back(d);
                        }
                    }
                }
                anterior[pasada][p] = l;
            }
        }
    }
    return r;
}

std::string titulo_primarias(const Primarias& p, const NombresListado& n) {
    std::string t = " [Arc] " + Str(p.clave) + " [" + n.metodos_primarias[metodo_primarias(p.placidus, p.con_latitud)] + "]";
    for (int q : p.circumpolares) t += "\r\n" + n.sin_direccion + " " + n.puntos[q];
    return t;
}

std::string lineas_primarias(const Primarias& p, const NombresListado& n) {
    std::string t;
    for (const DireccionPrimaria& d : p.direcciones)
        t += "\r\n" + fecha_listado(d.dia_juliano) + " " + n.puntos[d.natal] + Str(static_cast<double>(d.angulo)) +
             " " + n.puntos[d.dirigido] + (d.directa ? " [d]" : " [c]");
    return t;
}

std::string texto_primarias(const Primarias& p, const NombresListado& n) {
    return listado_ordenado(lineas_primarias(p, n) + "\r\n", titulo_primarias(p, n));
}

Listado lista_primarias(const RegistroNatal& persona, bool con_latitud, bool placidus, const MomentoLocal& ahora) {
    const DatosNacimiento d = datos_nacimiento(persona);
    EstadoCalculo c;
    double ramc = 0, oblicuidad = 0;
    carta_primarias(c, d, ramc, oblicuidad);
    const Primarias p = calcula_direcciones(c, d.latitud, ramc, oblicuidad, con_latitud, placidus);
    quita_grado_tmp();
    return escribe_listado_nuevo(ruta_listado("PR_", ahora, persona), texto_primarias(p, nombres_listado()));
}
