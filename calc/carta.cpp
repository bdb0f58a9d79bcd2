#include "calc/carta.h"

#include <cmath>
#include <string>

#include "calc/angulos.h"
#include "calc/ecuatorial.h"
#include "calc/estado.h"
#include "calc/posiciones.h"
#include "core/estado.h"
#include "core/modo_llamada.h"
#include "core/numeros.h"
#include "core/registro.h"
#include "core/textos.h"

namespace {

template <std::size_t N>
double valor(const char (&f)[N]) {
    return Val(campo(f));
}

}  // namespace

void calcula_carta(bool completa) {
    EstadoCalculo& c = calculo();
    const OpcionesCarta& o = opciones_carta();
    RegistroNatal& r = nucleo().reg_natal;

    asigna(r.Lugar, quita_nulos(campo(r.Lugar)));
    double anio = valor(r.Anio), mes = valor(r.Mes), dia = valor(r.Dia);
    double h = valor(r.Minutos) / 60 + valor(r.Hora) + valor(r.Segundos) / 3600;
    if (std::floor(h) == 24) h = 12;   // no birth hour: cast for noon, local time

    // The zone and the place are single precision, as the record's readers keep them.
    const float zona = huso_registro(r);
    float longitud = static_cast<float>(valor(r.LonGra) + valor(r.LonMin) / 60 + valor(r.LonSeg) / 3600);
    if (campo(r.LonEW) == "E") longitud = -longitud;
    float latitud = static_cast<float>(valor(r.LatGra) + valor(r.LatMin) / 60 + valor(r.LatSeg) / 3600);
    if (campo(r.LatNS) == "S") latitud = -latitud;

    double ut = h + static_cast<double>(zona);
    fecha_a_juliano(anio, mes, dia, ut, 0, 0);

    double lat = latitud;
    double ramc = 0, eps = 0;
    auto& p = c.posiciones_carta[c.carta_actual];
    if (completa && o.modo_horizonte) {
        angulos_carta(ut, longitud, lat, ramc, eps);
        p[33] = p[12];
        p[34] = mod360(p[12] + 180);
        p[35] = mod360(p[12] + 270);
        p[36] = mod360(p[12] + 90);
        lat = latitud - 90.0;
    }
    angulos_carta(ut, longitud, lat, ramc, eps);
    calcula_vertex(lat, ramc, eps);
    if (completa) posiciones_fecha(anio, mes, dia, ut, lat, ramc, eps, c.carta_actual);
    for (int i = 1; i <= 11; ++i) c.planetas_carta[i] = p[i];
    nucleo().modo_llamada = triple_lugar(longitud, latitud, zona);
}

void carta_meridiana() {
    EstadoCalculo& c = calculo();
    RegistroNatal& r = nucleo().reg_natal;
    double g = CInt(valor(r.LonGra)), m = CInt(valor(r.LonMin)), s = CInt(valor(r.LonSeg));
    double lambda = m / 60 + g + s / 3600;
    if (campo(r.LonEW) == "W") lambda = -lambda;   // east positive here
    double st = tiempo_sidereo(c.hora_universal, lambda) * kRadGrad;
    // The east longitude where the natal East Point culminates, brought into 0 to 360 and
    // written east: without the turn a birth east of Greenwich, or a sidereal time above
    // the East Point's right ascension, would be relocated to another place.
    double x = mod360(c.ascensiones_rectas[24] - st - lambda);

    asigna(r.Lugar, "East Point");
    asigna(r.LatGra, "00");
    asigna(r.LatMin, "01");
    asigna(r.LatNS, "N");
    asigna(r.LonGra, Str_sin_blanco(Int(std::fabs(x))));
    double n = Int((x - Int(x)) * 60);
    asigna(r.LonMin, (n < 10 ? "0" : "") + Str_sin_blanco(n));
    asigna(r.LonEW, "E");
}
