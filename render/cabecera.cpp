#include "render/cabecera.h"

#include <cmath>
#include <exception>
#include <functional>
#include <string>

#include "calc/angulos.h"
#include "calc/casas.h"
#include "calc/estado.h"
#include "core/estado.h"
#include "core/nacimiento.h"
#include "core/nombres.h"
#include "core/numeros.h"
#include "core/textos.h"
#include "render/casas.h"
#include "render/dibuja.h"
#include "render/estado.h"

namespace {

template <std::size_t N>
std::string f(const char (&campo)[N]) {
    return quita_nulos(std::string_view(campo, N));
}

// A text that is wholly a number (blanks around it allowed), as a strict conversion
// to a whole number accepts it.
bool es_numero(const std::string& t) {
    std::size_t i = t.find_first_not_of(' ');
    if (i == std::string::npos) return false;
    std::size_t j = t.find_last_not_of(' ');
    bool cifra = false, punto = false;
    if (t[i] == '+' || t[i] == '-') ++i;
    for (; i <= j; ++i) {
        if (t[i] >= '0' && t[i] <= '9') {
            cifra = true;
        } else if (t[i] == '.' && !punto) {
            punto = true;
        } else {
            return false;
        }
    }
    return cifra;
}

// The place with a "/" cut out together with the two characters before it
// ("Paris FR/France" is "Paris France"); a "/" in the first two places changes nothing.
std::string lugar_cabecera(const std::string& lugar) {
    const std::size_t barra = lugar.find('/');
    if (barra == std::string::npos || barra < 2) return lugar;
    return lugar.substr(0, barra - 2) + lugar.substr(barra + 1);
}

// The text in Arial at the size, cut short with "..." where, written from (x, arriba), it
// would reach into the wheel's circle (a blank's width kept free before it). The lienzo's
// font is put back.
std::string corta_ante_rueda(const std::string& texto, float x, float arriba, float tamano, const CirculoRueda& c,
                             lienzo& l) {
    const std::string cara = l.FontName();
    const double puntos = l.FontSize();
    l.FontName("Arial");
    l.FontSize(tamano);
    const double alto = l.TextHeight("X");
    // the circle's leftmost point over the line's height
    const double dy = arriba > c.y ? arriba - c.y : (arriba + alto < c.y ? c.y - (arriba + alto) : 0);
    std::string t = texto;
    if (dy < c.r) {
        const double limite = c.x - std::sqrt(c.r * c.r - dy * dy) - l.TextWidth(" ");
        t = corta_a_ancho(t, limite - x, l);
    }
    l.FontName(cara);
    l.FontSize(puntos);
    return t;
}

}  // namespace

std::string texto_sistema(const OpcionesCarta& o) {
    const EstadoDibujo& d = dibujo();
    if (d.modo_zenith) return texto_idioma("Pantalla", "zenith");
    if (o.modo_helio) return d.nombre_sistema_casas;
    if (o.modo_ascension || o.modo_horizonte || o.modo_meridiana) return "0 Aries";
    // The right-ascension kind always computes meridian houses; only their name is wanted
    // here: nombre_sistema would also mark the system in force as a quadrant one for the
    // polar-latitude guard.
    if (o.modo_ascension_recta) return nombre_casas(4);
    // the system the chart was computed with; absent or not a number: code 0, no name
    return nombre_sistema(codigo_sistema_prefer(), o);
}

void cabecera_carta(const OpcionesCarta& o, float x, float y, lienzo& l, const CirculoRueda* rueda) {
    cabecera_carta(nucleo().reg_natal, o, x, y, l, rueda);
}

void cabecera_carta(const RegistroNatal& r, const OpcionesCarta& o, float x, float y, lienzo& l,
                    const CirculoRueda* rueda) {
    const float u = static_cast<float>(l.Width()) / 1200;
    const float izquierda = u * x / 10;
    // Each line is one statement: one that fails is left out and the next one follows.
    auto linea = [&](float desplazamiento, const std::function<std::string()>& texto) {
        try {
            const float arriba = u * y + desplazamiento * u;
            std::string t = texto();
            if (rueda) t = corta_ante_rueda(t, izquierda, arriba, u, *rueda, l);
            escribe(izquierda, arriba, "Arial", u, t, false, l);
        } catch (const std::exception&) {
        }
    };
    linea(1, [&] { return f(r.Nombre) + " " + f(r.Apellido); });
    linea(20, [&]() -> std::string {
        const std::string mes = f(r.Mes);
        const int m = es_numero(mes) ? CInt(Val(mes)) : 0;
        if (m < 1 || m > 12) throw std::out_of_range("month");
        return f(r.Anio) + " " + nucleo().nombres_meses[static_cast<std::size_t>(m)] + " " + f(r.Dia);
    });
    linea(40, [&] {
        return f(r.Hora) + ":" + f(r.Minutos) + " " + f(r.Zona) + " " + f(r.HusoHor) + ":" +
               f(r.HusoMin);
    });
    linea(60, [&] { return lugar_cabecera(f(r.Lugar)); });
    linea(80, [&] {
        return f(r.LonGra) + f(r.LonEW) + f(r.LonMin) + " " + f(r.LatGra) + f(r.LatNS) + f(r.LatMin);
    });
    linea(120, [&] { return texto_sistema(o); });
}

float pasa180(double angulo) {
    if (std::fabs(angulo) <= 180) return static_cast<float>(angulo);
    const double signo = angulo > 0 ? 1 : -1;
    return static_cast<float>(-signo * (360 - std::fabs(angulo)));
}

double distancia_cuerpo(const EstadoCalculo& c, const OpcionesCarta& o, int16_t punto) {
    const LugarGeografico lugar = lugar_geografico(nucleo().reg_natal);
    const double lon = lugar.longitud, lat = lugar.latitud;

    // The sidereal time is taken here with the longitude east-positive; the same
    // longitude is taken off again below, so the sub-point comes out right. The chart's
    // own RAMC must not change for it: the clock is a copy.
    EstadoCalculo reloj;
    reloj.siglos_1900 = c.siglos_1900;
    const double ramc = tiempo_sidereo(reloj, c.hora_universal, lon) * kRadGrad;
    const auto p = static_cast<std::size_t>(punto);
    const double L = pasa180(c.ascensiones_rectas.at(p) - ramc - lon);
    const double B = c.declinaciones[0].at(p);

    const bool ahora = dibujo().ahora_marcado && !o.modo_ascension_recta && !o.modo_ascension &&
                       !o.modo_horizonte;
    if (o.modo_ecliptica || ahora) {
        const double fi = lat * kGradRad, b = B * kGradRad;
        const double q = std::sin(fi) * std::sin(b) +
                         std::cos(b) * std::cos(fi) * std::cos((L - lon) * kGradRad);
        const double d = acos_var(q) * kRadGrad;
        return std::fabs(d) < 0.00001 ? 0 : d;
    }
    if (o.modo_ascension_recta) return punto == 21 ? lat : pasa180(180 - lat);
    if (o.modo_ascension && !o.modo_horizonte) return punto == 21 ? 0 : 180;
    if (o.modo_horizonte) return 90;
    return 0;
}
