/*
 * Casts a chart by setting the clocks from the birth moment, then running angles, Vertex and
 * positions in that order on one slot, each using the sidereal time and obliquity the angles pass
 * hands back. The relocation works afterwards from that finished chart and rewrites the place in
 * the record.
 */
#include "calc/carta.h"

#include <cmath>
#include <string>

#include "calc/angulos.h"
#include "calc/ecuatorial.h"
#include "calc/posiciones.h"
#include "core/modo_llamada.h"
#include "core/numeros.h"

std::string calcula_carta(EstadoCalculo& c, const DatosNacimiento& d, const OpcionesCarta& opciones, bool completa) {
    OpcionesCarta o = opciones;
    o.hora_desconocida = opciones.hora_desconocida || d.hora_desconocida;
    const double anio = d.anio, mes = d.mes, dia = d.dia;
    const float zona = d.zona, longitud = d.longitud, latitud = d.latitud;

    // The sum may leave 0 to 24: 00:30 in zone -1 gives -0.5, which the linear day count takes as
    // 23:30 the day before.
    double ut = d.hora + static_cast<double>(zona);
    fecha_a_juliano(c, anio, mes, dia, ut, 0, 0);

    double lat = latitud;
    double ramc = 0, eps = 0;
    auto& p = c.posiciones_carta[c.carta_actual];
    if (completa && o.modo_horizonte) {
        angulos_carta(c, o, ut, longitud, lat, ramc, eps);
        // Saved before the second pass, which works on the same slot at a latitude 90 degrees
        // lower (40 becomes -50).
        p[33] = p[12];
        p[34] = mod360(p[12] + 180);
        p[35] = mod360(p[12] + 270);
        p[36] = mod360(p[12] + 90);
        lat = latitud - 90.0;
    }
    angulos_carta(c, o, ut, longitud, lat, ramc, eps);
    calcula_vertex(c, lat, ramc, eps);
    if (completa) posiciones_fecha(c, o, anio, mes, dia, ut, lat, ramc, eps, c.carta_actual);
    for (int i = 1; i <= 11; ++i) c.planetas_carta[i] = p[i];
    return triple_lugar(longitud, latitud, zona);
}

std::string calcula_carta(EstadoCalculo& c, RegistroNatal& r, const OpcionesCarta& o, bool completa) {
    return calcula_carta(c, lee_nacimiento(r), o, completa);
}

void carta_meridiana(EstadoCalculo& c, RegistroNatal& r) {
    auto valor = [](const auto& f) { return Val(campo(f)); };
    double g = CInt(valor(r.LonGra)), m = CInt(valor(r.LonMin)), s = CInt(valor(r.LonSeg));
    double lambda = m / 60 + g + s / 3600;
    if (campo(r.LonEW) == "W") lambda = -lambda;   // east positive here
    // The function expects west positive, so st is Greenwich sidereal time minus lambda, and
    // taking lambda off again below cancels it. With right ascension 100, Greenwich at 30 and
    // lambda 10, st is 20 and x is 70.
    double st = tiempo_sidereo(c, c.hora_universal, lambda) * kRadGrad;
    // The east longitude where the natal East Point culminates, brought into 0 to 360 and
    // written east: without the turn a birth east of Greenwich, or a sidereal time above
    // the East Point's right ascension, would be relocated to another place.
    double x = mod360(c.ascensiones_rectas[24] - st - lambda);

    asigna(r.Lugar, "East Point");
    asigna(r.LatGra, "00");
    asigna(r.LatMin, "01");
    asigna(r.LatNS, "N");
    asigna(r.LonGra, Str_sin_blanco(Int(std::fabs(x))));
    // Minutes are cut, not rounded: 70.125 degrees gives 7.5, written "07".
    double n = Int((x - Int(x)) * 60);
    asigna(r.LonMin, (n < 10 ? "0" : "") + Str_sin_blanco(n));
    asigna(r.LonEW, "E");
}
