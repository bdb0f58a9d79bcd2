/*
 * Builds and reads the values windows pass to one another. The comma-joined ones are split by
 * parte and read by position, and a short value gives zeros or "" instead of an access past its
 * end.
 */
#include "core/modo_llamada.h"

#include "core/ayudas.h"
#include "core/estado.h"
#include "core/numeros.h"

bool contiene(std::string_view valor, std::string_view marca) {
    return valor.find(marca) != std::string_view::npos;
}

std::string triple_lugar(double lon, double lat, double zona) {
    return Str(lon) + "," + Str(lat) + "," + Str(zona);
}

std::string triple_lugar(float lon, float lat, float zona) {
    return Str(lon) + "," + Str(lat) + "," + Str(zona);
}

TripleLugar lee_triple(std::string_view valor) {
    auto c = parte(valor);
    TripleLugar t;
    if (c.size() > 0) t.lon = Val(c[0]);
    if (c.size() > 1) t.lat = Val(c[1]);
    if (c.size() > 2) t.zona = Val(c[2]);
    return t;
}

std::string RespuestaAtlas::lugar() const { return hay_lugar() ? recorta(campos[5]) : ""; }
std::string RespuestaAtlas::pais() const { return campos.size() > 11 ? recorta(campos[11]) : ""; }

RespuestaAtlas lee_respuesta_atlas(std::string_view valor) { return {parte(valor)}; }

std::string tema_de_modo(std::string_view valor) {
    // Seven characters are enough because substr stops at the end of the text: such a value gives
    // one character, a longer one gives two.
    if (valor.size() < 7) return "";
    return std::string(valor.substr(6, 2));
}

void quita_modo() { nucleo().modo_llamada.clear(); }
