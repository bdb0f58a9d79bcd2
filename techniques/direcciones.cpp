/*
 * Steps a chart forward year by year and turns each near-exact contact with a natal point into a
 * dated line of text. aspecto_grado measures a single pair, and lineas_un_grado converts the arc
 * still missing, or already passed, into a date. lista_un_grado supplies the chart, has the lines
 * sorted and writes the listing.
 */
#include "techniques/direcciones.h"

#include "calc/angulos.h"
#include "core/numeros.h"

namespace {

struct AspectoGrado {
    const char* nombre;
    int16_t angulo;
};
constexpr AspectoGrado kAspectos[5] = {{"Conj.", 0}, {"Opos.", 180}, {"Trig.", 120}, {"Cuad.", 90}, {"Sext.", 60}};

constexpr double kClave = 1.0;   // degrees a year
constexpr double kAnio = 365.25;

}  // namespace

std::string aspecto_grado(double natal, double avanzado, int16_t& angulo, double& separacion) {
    // Both longitudes must lie in [0, 360), because at most one turn is added.
    double d = avanzado - natal;
    if (d < 0) d += 360;
    const bool otro_lado = d > 180;
    separacion = otro_lado ? 360 - d : d;
    angulo = -3;
    for (const AspectoGrado& a : kAspectos) {
        if (separacion - 0.5 < a.angulo && a.angulo < separacion + 0.5) {
            angulo = a.angulo;
            return std::string(a.nombre) + (otro_lado ? ",[v]" : "");
        }
    }
    return "";
}

std::string lineas_un_grado(const std::array<double, kPuntos>& natal, double inicio, const NombresListado& n) {
    std::string texto;
    for (int anio = 1; anio <= 100; ++anio) {
        for (int p = 1; p <= 23; ++p) {
            const double avanzado = mod360(anio + natal[p]);
            for (int q = 1; q <= 21; ++q) {
                if (p >= 12 && q >= 12) continue;   // two house cusps
                int16_t angulo = 0;
                double s = 0;
                const std::string nombre = aspecto_grado(natal[q], avanzado, angulo, s);
                if (angulo == -3) continue;
                // The remaining arc in degrees, which is also years. At 119.7 short of a trine,
                // delta is 0.3 and the date falls 0.3 years later; with [v] the separation shrinks
                // as the point advances, so 119.7 gives -0.3, an earlier date.
                const double delta = nombre.find("[v]") != std::string::npos ? s - angulo : angulo - s;
                const double dia = (anio + delta) * kClave * kAnio + inicio;
                texto += "\r\n" + fecha_listado(dia) + " " + n.puntos[p] + " " + nombre + " " + n.puntos[q];
            }
        }
    }
    return texto;
}

std::string titulo_un_grado() { return " [Arc] " + Str(1 / kClave); }

Listado lista_un_grado(const EstadoCalculo& carta, const RegistroNatal& persona, const MomentoLocal& ahora) {
    const std::string lineas = lineas_un_grado(carta.posiciones_carta[0], carta.dia_juliano, nombres_listado());
    quita_grado_tmp();
    return escribe_listado_nuevo(ruta_listado("1D_", ahora, persona), listado_ordenado(lineas + "\r\n", titulo_un_grado()));
}
