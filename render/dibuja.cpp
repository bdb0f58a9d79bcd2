/*
 * Puts texts, glyphs, longitudes and a frame on a lienzo. Glyphs and positions go through escribe,
 * which saves the font, sets its own, places the text with situa_texto, prints it and puts the
 * font back. Its steps are guarded one by one, so a failing step does not keep the later ones from
 * running. A longitude is first split into sign, degrees and minutes by parte_longitud. The place
 * of the last text stays in dibujo() as well as in the lienzo.
 */
#include "render/dibuja.h"

#include <cmath>
#include <exception>
#include <string>

#include "calc/angulos.h"
#include "core/numeros.h"
#include "platform/archivos.h"
#include "render/estado.h"

namespace {

// Runs one step of escribe; a failure falls back to the face "arial" and drawing goes on.
template <typename F>
void paso_seguro(lienzo& l, F&& f) {
    try {
        f();
    } catch (const std::exception&) {
        try {
            l.FontName("arial");
        } catch (const std::exception&) {
            // a target that refuses even "arial" keeps its face; the text still follows
        }
    }
}

}  // namespace

char caracter_punto(int punto) {
    if (punto == 1) return 'A';
    if (punto == 2) return 'T';
    // Points 3 to 10 run from 'B' to 'I': 63 + 3 is 66, 63 + 10 is 73.
    if (punto >= 3 && punto <= 10) return static_cast<char>(63 + punto);
    if (punto == 11) return 'X';
    if (punto == 14) return 'W';
    return '\0';
}

// Signs past 9 go on into the characters after the digits: 10 is ':' and 12 is '<'.
char caracter_signo(int signo) { return static_cast<char>(48 + signo); }

void escribe(float x, float y, std::string_view cara, float tamano, std::string_view texto,
             bool centrar, lienzo& l) {
    const std::string cara_antes = l.FontName();
    const double tamano_antes = l.FontSize();
    paso_seguro(l, [&] { l.FontName(cara); });
    paso_seguro(l, [&] { l.FontSize(tamano); });
    paso_seguro(l, [&] { l.FontName(cara); });   // so that the face holds at the new size
    // The font has to be in force by now, because centring measures the text with it.
    paso_seguro(l, [&] { situa_texto(x, y, centrar, texto, l); });
    paso_seguro(l, [&] { imprime_texto(texto, l); });
    paso_seguro(l, [&] { l.FontName(cara_antes); });
    paso_seguro(l, [&] { l.FontSize(tamano_antes); });
}

MedidaTexto mide_texto(std::string_view cara, float tamano, std::string_view texto, lienzo& l) {
    const std::string cara_antes = l.FontName();
    const double tamano_antes = l.FontSize();
    l.FontName(cara);
    l.FontSize(tamano);
    // Face, size and face again is the order escribe uses, so the measure is taken under the same
    // font settings as the drawing.
    l.FontName(cara);
    const MedidaTexto m{l.TextWidth(texto), l.TextHeight(texto)};
    l.FontName(cara_antes);
    l.FontSize(tamano_antes);
    return m;
}

std::string corta_a_ancho(std::string_view texto, double ancho, const lienzo& l) {
    std::string t(texto);
    if (l.TextWidth(t) <= ancho) return t;
    while (!t.empty() && l.TextWidth(t + "...") > ancho) t.pop_back();
    // When not even the dots fit, they are returned alone, so the result can be wider than ancho,
    // as it is for a negative one.
    return t + "...";
}

void situa_texto(float x, float y, bool centrar, std::string_view texto, lienzo& l) {
    EstadoDibujo& d = dibujo();
    if (centrar) {
        d.situa_x = x - static_cast<float>(l.TextWidth(texto)) / 2;
        d.situa_y = y - static_cast<float>(l.TextHeight(texto)) / 2;
    } else {
        d.situa_x = x;
        d.situa_y = y;
    }
    // The lienzo gets the same single-precision values that the shared state keeps, and
    // imprime_texto prints from there.
    l.CurrentX(d.situa_x);
    l.CurrentY(d.situa_y);
}

void imprime_texto(std::string_view texto, lienzo& l) { l.Print(texto); }

void marco(lienzo& l) {
    const float w = static_cast<float>(l.ScaleWidth()) - 30;
    const float h = static_cast<float>(l.ScaleHeight()) - 30;
    l.DrawWidth(5);
    l.Line(15, 15, w, h, QBColor(11), Caja::borde);
    l.DrawWidth(1);
    // Each LineHasta goes on from the end of the line before, so the order matters: right edge
    // down, bottom to the left, left edge up, top to the right.
    l.Line(w, 15, w, h, QBColor(9));
    l.LineHasta(15, h, QBColor(9));
    l.LineHasta(15, 15, QBColor(2));
    l.LineHasta(w, 15, QBColor(2));
}

void escribe_glifo(float x, float y, float tamano, int16_t punto, lienzo& l) {
    escribe(x, y, kCaraAstro, tamano, std::string(1, caracter_punto(punto)), true, l);
}

void escribe_glifo_signo(float x, float y, float tamano, int16_t signo, lienzo& l) {
    escribe(x, y, kCaraAstro, tamano, std::string(1, caracter_signo(signo)), true, l);
}

void escribe_posicion(float x, float y, float tamano, double longitud, std::string_view sufijo,
                      float paso, lienzo& l) {
    int16_t signo = 0;
    std::string grados, minutos;
    parte_longitud(longitud, signo, grados, minutos);
    const EstadoDibujo& d = dibujo();
    escribe(static_cast<float>(x + 0.4 * paso), y, "Arial", tamano, grados, true, l);
    l.ForeColor(d.colores_signo.at(static_cast<std::size_t>(signo - 1)));
    escribe(x + paso, y, kCaraAstro, static_cast<float>(1.3 * tamano),
            std::string(1, caracter_signo(signo)), true, l);
    // The minutes and the suffix take the chart's colour again, and the pen is left in color_forma
    // whatever the caller had set.
    l.ForeColor(d.color_forma);
    escribe(static_cast<float>(x + 1.6 * paso), y, "Arial", tamano, minutos, true, l);
    escribe(x + 2 * paso, y, "Arial", static_cast<float>(0.7 * tamano), sufijo, true, l);
}

namespace {
// A longitude that is not finite has no sign, and the number text of such a value for its
// degrees and minutes; true when it is one.
bool parte_no_finita(double longitud, int16_t& signo, std::string& grados, std::string& minutos) {
    if (std::isfinite(longitud)) return false;
    signo = 0;
    grados = minutos = std::string(kTextoNoFinito);
    return true;
}
}  // namespace

void parte_longitud_minuto(double longitud, int16_t& signo, std::string& grados, std::string& minutos) {
    if (parte_no_finita(longitud, signo, grados, minutos)) return;
    // whole minutes of arc, halves to the even neighbour as the minute texts round
    const long long m = static_cast<long long>(std::nearbyint(mod360(longitud) * 60)) % 21600;
    // 45.5 is 2730 minutes: sign 2, 15 degrees, 30 minutes. 359.9999 rounds to 21600, which the
    // remainder turns into 0, so it reads as sign 1, 00 and 00.
    signo = static_cast<int16_t>(m / 1800 + 1);
    grados = formato_ceros(m % 1800 / 60, 2);
    minutos = formato_ceros(m % 60, 2);
}

void parte_longitud(double longitud, int16_t& signo, std::string& grados, std::string& minutos) {
    if (parte_no_finita(longitud, signo, grados, minutos)) return;
    // The degrees are cut, not rounded, so that the rest gives the minutes: 45.5 leaves 45 and
    // 0.5, thus sign 2, 15 degrees and 30 minutes.
    const int16_t d = CInt(Fix(longitud));
    signo = static_cast<int16_t>(d / 30 + 1);
    int numero_grados = d % 30;
    const int numero_minutos = CInt((longitud - d) * 60);
    minutos = formato_ceros(numero_minutos, 2);
    // Rounding can fill the last minute: 45.9999 leaves 59.994, written "60", and becomes 16
    // degrees 00.
    if (minutos == "60") {
        minutos = "00";
        ++numero_grados;
    }
    grados = formato_ceros(numero_grados, 2);
    // A longitude of 360 gives sign 13 and comes back to 1. One subtraction covers longitudes
    // below 720.
    if (signo > 12) signo = static_cast<int16_t>(signo - 12);
}
