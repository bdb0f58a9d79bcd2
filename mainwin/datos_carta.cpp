#include "mainwin/datos_carta.h"

#include <cmath>

#include "calc/carta.h"
#include "calc/estado.h"
#include "core/atlas.h"
#include "core/ayudas.h"
#include "core/estado.h"
#include "core/numeros.h"
#include "core/personas.h"
#include "core/textos.h"
#include "platform/reloj.h"

namespace {

// Whole minutes and seconds of a fraction of a degree are counted with this much slack
// (in minutes), so that 40.4 degrees, which binary fractions hold as 40.39999..., gives
// 24 minutes and not 23; far below a second of arc.
constexpr double kHolgura = 1e-9;

template <std::size_t N>
double valor(const char (&f)[N]) {
    return Val(campo(f));
}

}  // namespace

void huso_ahora(double zona, std::string& horas, std::string& minutos) {
    // The hours and minutes both carry the offset's size; the sign goes in front of the
    // hours, so that the record's reader (|hours| + minutes / 60, negative when the hours
    // hold a "-") gets the offset back whatever its fraction.
    const double a = std::fabs(zona);
    double h = Fix(a);
    double m = CInt((a - h) * 60);
    horas = (zona < 0 ? "-" : "") + formato_ceros(static_cast<long long>(h), 2);
    minutos = formato_ceros(static_cast<long long>(m), 2);
}

void lugar_ahora(float longitud, float latitud, float zona, RegistroNatal& r) {
    auto grados = [](double g, std::string& gra, std::string& min) {
        const double a = std::fabs(g);
        const double entero = Int(a);
        gra = formato_ceros(static_cast<long long>(entero), 3);
        min = formato_ceros(CInt((a - entero) * 60), 2);
    };
    std::string gra, min;
    const double lon = static_cast<double>(longitud) / 60, lat = static_cast<double>(latitud) / 60;
    asigna(r.LonEW, lon >= 0 ? "W" : "E");
    grados(lon, gra, min);
    asigna(r.LonGra, gra);
    asigna(r.LonMin, min);
    asigna(r.LonSeg, "00");
    asigna(r.LatNS, lat >= 0 ? "N" : "S");
    grados(lat, gra, min);
    asigna(r.LatGra, gra);
    asigna(r.LatMin, min);
    asigna(r.LatSeg, "00");
    std::string hor;
    huso_ahora(zona, hor, min);
    asigna(r.HusoHor, hor);
    asigna(r.HusoMin, min);
}

bool registro_momento(std::time_t instante, const std::string& reside, RegistroNatal& r, float& lon, float& lat,
                      float& zona, MomentoLocal& m) {
    // The present instant on the residence's clock, by the residence's zone history: the
    // desktop's own zone has nothing to do with it.
    std::string zona_nombre;
    const bool hallada = hora_local_en(instante, reside, m, zona_nombre, lon, lat, zona);
    if (hallada) {
        lugar_ahora(lon, lat, zona, r);
        asigna(r.Lugar, reside);
        asigna(r.Zona, "");
    } else {
        // no residence: the place of the record shown before, on the clock of its own zone
        m = universal_de(instante - std::lround(static_cast<double>(huso_registro(r)) * 3600));
    }
    asigna(r.Nombre, texto_idioma("Pantalla", "Carta_ahora"));
    asigna(r.Apellido, "");
    asigna(r.Dia, std::to_string(m.dia));
    asigna(r.Mes, std::to_string(m.mes));
    asigna(r.Anio, std::to_string(m.anio));
    asigna(r.Hora, std::to_string(m.hora));
    asigna(r.Minutos, formato_ceros(m.minuto, 2));
    asigna(r.Segundos, std::to_string(m.segundo));
    // The moment is known to the second; a time kind of "unknown" left by the person shown
    // before would turn its houses into those of the Sun.
    asigna(r.TipoHora, "03");
    return hallada;
}

std::string texto_de_campo(std::string_view campo) { return recorta(campo.substr(0, campo.find('\0'))); }

AnguloCaja angulo_en_caja(double valor, char positiva, char negativa) {
    const double a = std::fabs(valor);
    double g = Int(a);
    double minutos = (a - g) * 60;
    double m = Int(minutos + kHolgura);
    if (m >= 60) {
        g += 1;
        m = 0;
        minutos = 0;
    }
    double s = Int((minutos - m) * 60 + kHolgura * 60);
    if (s < 0) s = 0;
    if (s > 59) s = 59;
    AnguloCaja c;
    c.grados = Str(g);
    c.letra = std::string(1, valor > 0 ? positiva : negativa);
    c.minutos = Str(m);
    c.segundos = Str(s);
    return c;
}

HoraCaja hora_en_caja(std::string_view hora) {
    const double v = Val(hora);
    const int h = cabe_en_entero(v) ? CInt(v) : 0;
    if (h < 12) return {std::string(hora), "AM"};
    if (h == 12) return {std::string(hora), "PM"};
    return {Str(static_cast<double>(h - 12)), "PM"};
}

double longitud_registro(const RegistroNatal& r) {
    const double l = valor(r.LonGra) + valor(r.LonMin) / 60 + valor(r.LonSeg) / 3600;
    return campo(r.LonEW) == "E" ? -l : l;
}

double latitud_registro(const RegistroNatal& r) {
    const double l = valor(r.LatGra) + valor(r.LatMin) / 60 + valor(r.LatSeg) / 3600;
    return campo(r.LatNS) == "S" ? -l : l;
}

double pliega_longitud(double longitud) {
    if (!std::isfinite(longitud)) return longitud;
    while (longitud > 180) longitud -= 360;
    while (longitud < -180) longitud += 360;
    return longitud;
}

double ramc_de(const RegistroNatal& r) {
    // the angles are enough for the sidereal time, whatever the chart kind
    EstadoCalculo c;
    calcula_carta(c, datos_nacimiento(r), OpcionesCarta{}, false);
    return c.ramc;
}

int registro_en_archivo(int n, const std::string& ruta) {
    const int total = cuenta_registros(ruta);
    if (n >= 1 && n <= total) return n;
    return total >= 1 ? 1 : 0;
}

int busca_persona(const std::string& ruta, const RegistroNatal& persona) {
    const std::vector<RegistroNatal> personas = lee_personas(ruta);
    const std::string bytes = bytes_registro(persona);
    for (size_t i = 0; i < personas.size(); ++i)
        if (bytes_registro(personas[i]) == bytes) return static_cast<int>(i) + 1;
    for (size_t i = 0; i < personas.size(); ++i)
        if (campo(personas[i].Apellido) == campo(persona.Apellido) && campo(personas[i].Nombre) == campo(persona.Nombre))
            return static_cast<int>(i) + 1;
    return 0;
}
