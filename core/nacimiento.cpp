#include "core/nacimiento.h"

#include <cmath>

#include "core/numeros.h"
#include "core/textos.h"

namespace {

template <std::size_t N>
double valor(const char (&f)[N]) {
    return Val(campo(f));
}

}  // namespace

DatosNacimiento datos_nacimiento(const RegistroNatal& r) {
    DatosNacimiento d;
    d.anio = valor(r.Anio);
    d.mes = valor(r.Mes);
    d.dia = valor(r.Dia);
    d.hora = valor(r.Minutos) / 60 + valor(r.Hora) + valor(r.Segundos) / 3600;
    if (std::floor(d.hora) == 24) d.hora = 12;   // no birth hour: cast for noon, local time
    // The zone and the place are single precision, as the record's readers keep them.
    d.zona = huso_registro(r);
    d.longitud = static_cast<float>(valor(r.LonGra) + valor(r.LonMin) / 60 + valor(r.LonSeg) / 3600);
    if (campo(r.LonEW) == "E") d.longitud = -d.longitud;
    d.latitud = static_cast<float>(valor(r.LatGra) + valor(r.LatMin) / 60 + valor(r.LatSeg) / 3600);
    if (campo(r.LatNS) == "S") d.latitud = -d.latitud;
    d.hora_desconocida = campo(r.TipoHora) == "00";
    return d;
}

DatosNacimiento lee_nacimiento(RegistroNatal& r) {
    asigna(r.Lugar, quita_nulos(campo(r.Lugar)));
    return datos_nacimiento(r);
}

LugarGeografico lugar_geografico(const RegistroNatal& r) {
    auto entero = [](const auto& f) { return Fix(Val(quita_nulos(campo(f)))); };
    LugarGeografico g;
    g.longitud = entero(r.LonGra) + entero(r.LonMin) / 60 + entero(r.LonSeg) / 3600;
    if (quita_nulos(campo(r.LonEW)) == "W") g.longitud = -g.longitud;
    g.latitud = entero(r.LatGra) + entero(r.LatMin) / 60 + entero(r.LatSeg) / 3600;
    if (quita_nulos(campo(r.LatNS)) == "S") g.latitud = -g.latitud;
    return g;
}
