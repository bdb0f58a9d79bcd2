/*
 * Fills the positions table column by column and turns longitudes and decimal numbers into degree
 * texts. tabla_posiciones draws the frames, then walks one running x through the nine columns,
 * writing each title and handing the values to the column functions, which place row n at 37 n
 * size units below y. The body columns read the chart they are given, while the cusp columns
 * recalculate it in place, so the order of the columns matters and c ends up holding another
 * calculation. The first longitude column also rescales the running x, from which the later
 * offsets are counted.
 */
#include "render/tabla_posiciones.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "calc/angulos.h"
#include "render/carta_persona.h"
#include "calc/estado.h"
#include "core/ayudas.h"
#include "core/estado.h"
#include "core/numeros.h"
#include "core/textos.h"
#include "render/dibuja.h"
#include "render/estado.h"

namespace {

constexpr const char* kGrado = "\xB0";     // Windows-1252 degree sign
constexpr const char* kOrdinal = "\xBA";   // Windows-1252 masculine ordinal

// Body and cusp numbers are signed, container indexes are not; a negative n would become a huge
// index, so callers pass 0 or more.
std::size_t ix(int n) { return static_cast<std::size_t>(n); }

// Sun, Moon, Mercury ... Pluto; without the Moon when asked.
std::vector<int16_t> filas_cuerpos(bool sin_luna) {
    // Body 2 is skipped because columna_longitud draws it apart in row 11. With the Moon this
    // gives ten rows (1, 3, 4 to 11), without it nine.
    std::vector<int16_t> v = {1};
    if (!sin_luna) v.push_back(3);
    for (int16_t p = 4; p <= 11; ++p) v.push_back(p);
    return v;
}

// " +12°05" and the ending: the whole degrees of the absolute value and its minutes
// rounded to the nearest, a carry of 60 minutes going into the degrees.
std::string texto_grados(double v, const char* final) {
    const double a = std::fabs(v);
    double grados = Fix(a);
    long long minutos = CLng((a - grados) * 60);
    // 12.995 gives 12 degrees and 59.7 minutes, which round to 60; the carry turns that into 13°00
    // instead of 12°60.
    if (minutos == 60) {
        minutos = 0;
        grados += 1;
    }
    // The sign comes from v itself, as the degrees are taken from the absolute value: -0.5 reads "
    // -00°30", which a signed whole part of 0 would lose.
    return std::string(v >= 0 ? " +" : " -") + formato_ceros(static_cast<long long>(grados), 2) + kGrado +
           formato_ceros(minutos, 2) + final;
}

void texto_centrado(float x, float y, float tamano, const std::string& t, lienzo& l) {
    escribe(x, y, "Arial", tamano, t, true, l);
}

// x with the pattern "00.000": at least two digits before the point, three after.
std::string formato_00_000(float x) {
    std::string t = formato_fijo(x, 3);
    const bool negativo = !t.empty() && t[0] == '-';
    // The minus is taken off first so that the padding zero lands behind it: -1.5 becomes
    // "-01.500".
    std::string cuerpo = negativo ? t.substr(1) : t;
    if (cuerpo.find('.') == 1) cuerpo = "0" + cuerpo;
    return (negativo ? "-" : "") + cuerpo;
}

// The factor the bodies' longitude column moves the running x by.
float escala_longitudes(const lienzo& l) { return l.es_impresora() ? 1.15f : 0.97f; }

// Width of a text in the table's face at a size; the lienzo's font is put back.
double ancho_texto(const std::string& t, float tamano, lienzo& l) { return mide_texto("Arial", tamano, t, l).ancho; }

}  // namespace

void columna_longitud(EstadoCalculo& c, const OpcionesCarta& opciones, int16_t parte, float& x, float& y,
                      float& tamano, lienzo& l) {
    // the kinds the columns leave out hold for their own calculations only
    OpcionesCarta o = opciones;
    const EstadoDibujo& d = dibujo();
    const bool impresora = l.es_impresora();
    const float paso = 50 * tamano;
    const float izquierda_glifo = paso * (impresora ? 0.7f : 0.35f);
    auto fila_y = [&](int fila) { return y + 37 * tamano * static_cast<float>(fila); };

    // The positions window shows the heliocentric chart as geocentric.
    if (d.modo_posiciones && o.modo_helio) {
        // This changes the caller's chart too, so columns drawn later from the same c read the
        // geocentric values. With the flag off, the code below also lists the Moon again.
        o.modo_helio = false;
        calcula_carta_persona(c, o, true);
    }

    if (parte == 1) {
        // x is the caller's variable: tabla_posiciones counts all its later columns from the
        // scaled value, and its title centres rely on the same factor.
        x *= escala_longitudes(l);
        const bool helio = o.modo_helio;
        int fila = 0;
        for (int16_t p : filas_cuerpos(helio)) {
            ++fila;
            // The colours start at index 0 for body 1, hence p - 1 here and entry 1 for body 2
            // further down.
            l.ForeColor(d.colores_planeta[ix(p - 1)]);
            escribe_glifo(x - izquierda_glifo, fila_y(fila), 1.6f * tamano, helio && p == 1 ? int16_t{14} : p, l);
            l.ForeColor(d.color_forma);
            // Seen from the Sun no body moves backward; the daily motions are geocentric.
            const std::string sufijo = !helio && c.velocidades[ix(p)] < 0 ? "R" : "";
            escribe_posicion(x, fila_y(fila), tamano, c.posiciones_carta[0][ix(p)], sufijo, paso, l);
        }
        // Rows 11 and 12 lie at 407 and 444 units below y, under the table's frame, which ends at
        // 387; the printer therefore stops at row 10.
        if (!impresora && !helio) {
            l.ForeColor(d.colores_planeta[1]);
            escribe_glifo(x - izquierda_glifo, fila_y(11), 1.6f * tamano, 2, l);
            l.ForeColor(d.color_forma);
            escribe_posicion(x, fila_y(11), tamano, c.posiciones_carta[0][2], c.velocidades[2] < 0 ? "R" : "",
                             paso, l);
            texto_centrado(x - izquierda_glifo, fila_y(12), tamano, "PF", l);
            escribe_posicion(x, fila_y(12), tamano, c.posiciones_carta[0][26], "", paso, l);
        }
    } else {
        // The cusps are listed as the ecliptic chart has them while the positions window
        // is drawn.
        bool* tipos[] = {&o.modo_ascension_recta, &o.modo_ascension, &o.modo_horizonte, &o.modo_meridiana};
        for (bool* tipo : tipos) {
            // Only the local copy o changes, so the caller's options keep their chart kind.
            if (*tipo && d.modo_posiciones) {
                *tipo = false;
                o.modo_ecliptica = true;
            }
        }
        calcula_carta_persona(c, o, true);
        // Cusp n is held at index n + 11, so the six rows read 12 to 17. Part 5 writes values
        // alone, since part 4 has already put the labels beside the longitudes.
        for (int n = 1; n <= 6; ++n) {
            if (parte == 5) {
                escribe_posicion(x, fila_y(n), tamano, c.ascensiones_rectas[ix(n + 11)], "", paso, l);
            } else {
                texto_centrado(x - izquierda_glifo, fila_y(n), tamano, formato_ceros(n, 2), l);
                escribe_posicion(x, fila_y(n), tamano, c.posiciones_carta[0][ix(n + 11)], "", paso, l);
            }
        }
        // The angles come from a second calculation, without the chart kind's projection or the
        // harmonic, so it has to follow the cusp rows and precede the reading of p0 and ar.
        calcula_carta_persona(c, o, false);
        struct Fila {
            const char* etiqueta;
            double longitud, ascension;
        };
        const auto& p0 = c.posiciones_carta[0];
        const auto& ar = c.ascensiones_rectas;
        // Entry 0 belongs to row 7. EZ has its longitude derived from the Ascendant and wrapped to
        // the circle, 100 giving 370 and then 10, while its right ascension is read from index 31.
        const Fila filas[5] = {{"AS", p0[12], ar[12]},
                               {"MC", p0[21], ar[21]},
                               {"EZ", mod360(p0[12] + 270), ar[31]},
                               {"EP", p0[24], ar[24]},
                               {"VX", p0[25], ar[25]}};
        // Leaving out row 11 drops VX, the last entry, which would fall below the frame on the
        // page.
        const int ultima = impresora ? 10 : 11;
        for (int fila = 7; fila <= ultima; ++fila) {
            const Fila& f = filas[fila - 7];
            if (parte == 5) {
                escribe_posicion(x, fila_y(fila), tamano, f.ascension, "", paso, l);
            } else {
                texto_centrado(x - izquierda_glifo, fila_y(fila), tamano, f.etiqueta, l);
                escribe_posicion(x, fila_y(fila), tamano, f.longitud, "", paso, l);
            }
        }
    }
}

void columna_grados(EstadoCalculo& c, const OpcionesCarta& o, int16_t tipo, float x, float y, lienzo& l) {
    // The size follows the canvas width here, whereas columna_longitud takes it from its caller;
    // the rows of both line up only when that caller passes Width / 1200.
    const float u = static_cast<float>(l.Width()) / 1200;
    auto fila_y = [&](int fila) { return y + 37 * u * static_cast<float>(fila); };
    if (tipo >= 1 && tipo <= 3) {
        int fila = 0;
        for (int16_t p : filas_cuerpos(false)) {
            ++fila;
            const double v = tipo == 1   ? c.declinaciones[0][ix(p)]
                             : tipo == 2 ? c.latitudes[ix(p)]
                                         : c.velocidades[ix(p)];
            texto_centrado(x, fila_y(fila), u, texto_grados(v, " '"), l);
        }
        return;
    }
    for (int n = 1; n <= 6; ++n) {
        if (n == 4) calcula_carta_persona(c, o, true);
        texto_centrado(x, fila_y(n), u, texto_grados(c.declinaciones[0][ix(n + 11)], "'"), l);
    }
    // As in columna_longitud, the angles need the calculation made with false, and c is left
    // holding it.
    calcula_carta_persona(c, o, false);
    // The same points in the same order as the AS, MC, EZ, EP and VX rows of columna_longitud; a
    // change to one list must be made in the other.
    const int puntos[5] = {12, 21, 31, 24, 25};
    const int ultima = l.es_impresora() ? 10 : 11;
    for (int fila = 7; fila <= ultima; ++fila)
        texto_centrado(x, fila_y(fila), u, texto_grados(c.declinaciones[0][ix(puntos[fila - 7])], " '"), l);
}

void columna_ascension(const EstadoCalculo& c, float x, float y, lienzo& l) {
    const float u = static_cast<float>(l.Width()) / 1200;
    int fila = 0;
    for (int16_t p : filas_cuerpos(false)) {
        ++fila;
        escribe_posicion(x, y + 37 * u * static_cast<float>(fila), u, c.ascensiones_rectas[ix(p)], "",
                         50 * u, l);
    }
}

void columna_helio(const EstadoCalculo& c, float x, float y, lienzo& l) {
    const float u = static_cast<float>(l.Width()) / 1200;
    int fila = 0;
    for (int16_t p : filas_cuerpos(false)) {
        ++fila;
        escribe_posicion(x, y + 37 * u * static_cast<float>(fila), u,
                         std::fabs(c.longitudes_helio[ix(p)]), " ", 50 * u, l);
    }
}

void tabla_posiciones(EstadoCalculo& c, const OpcionesCarta& o, float& x, float& y, lienzo& l) {
    const float u = static_cast<float>(l.Width()) / 1200;
    const float x0 = x;
    l.Line(x0 - 90 * u, y - 20 * u, x0 + 680 * u, y + 387 * u, {}, Caja::borde);
    l.Line(x0 + 683 * u, y - 20 * u, x0 + 1070 * u, y + 387 * u, {}, Caja::borde);
    // Rule i lies 37 i - 20 units below y, so row n sits between rules n and n + 1, and the
    // eleventh rule coincides with the bottom border at 387.
    for (int i = 1; i <= 11; ++i) {
        const float ly = y - 20 * u + 37 * u * static_cast<float>(i);
        l.Line(x0 - 90 * u, ly, x0 + 1070 * u, ly);
    }
    // Where the titles stand, box by box: the running x of every column as the steps below
    // move it. A title wider than the room between its neighbours' centres and its box's
    // edges is written smaller, so that it never runs into a border or the next title.
    const float x1 = (x0 - 40 * u) * escala_longitudes(l);
    // These offsets are the sums of the steps further down. Avance, for example, is 10 + 165 = 175
    // from x1 and Latitud 10 - 15 + 295 = 290. Moving a column means changing both places, or its
    // title is measured against the wrong neighbours.
    const std::vector<float> centros[2] = {
        {x0 + 10 * u, x1 + 175 * u, x1 + 290 * u, x1 + 410 * u, x1 + 524 * u, x1 + 649 * u},
        {x1 + 824 * u, x1 + 939 * u, x1 + 1049 * u}};
    const float bordes[2][2] = {{x0 - 90 * u, x0 + 680 * u}, {x0 + 683 * u, x0 + 1070 * u}};
    const float holgura = 6 * u;
    std::size_t siguiente = 0;
    auto titulo = [&](const char* clave, float tx) {
        // Titles are matched to centres by call order alone: calls one to six belong to the first
        // box, seven to nine to the second. A tenth call would read past the end of the centres.
        const std::size_t caja = siguiente < centros[0].size() ? 0 : 1;
        const std::vector<float>& v = centros[caja];
        const std::size_t k = caja == 0 ? siguiente : siguiente - centros[0].size();
        ++siguiente;
        const float izquierda = k > 0 ? (v[k - 1] + v[k]) / 2 : bordes[caja][0];
        const float derecha = k + 1 < v.size() ? (v[k + 1] + v[k]) / 2 : bordes[caja][1];
        // A centred text may spread only as far as its nearer side allows, on both sides. Latitud
        // at 290 has its limits at 232.5 and 350, so the nearer side gives 57.5 - 6 = 51.5 and the
        // room is 103 units.
        const float sitio = 2 * (std::min(tx - izquierda, derecha - tx) - holgura);
        const std::string texto = texto_idioma("Datos Natales", clave);
        const double ancho = ancho_texto(texto, u, l);
        // Width is taken as proportional to size, so a title twice as wide as its room is written
        // at half size. Without the check on sitio a crowded column would ask for a zero or
        // negative size.
        const float tamano = ancho > sitio && sitio > 0 ? u * static_cast<float>(sitio / ancho) : u;
        texto_centrado(tx, y, tamano, texto, l);
    };
    float t = u;

    x -= 40 * u;
    titulo("Longitud", x + 50 * u);
    columna_longitud(c, o, 1, x, y, t, l);

    x += 10 * u;
    // Columns of single texts stand within 5 units of their title's centre; those written by
    // escribe_posicion start about 50 units to its left, one step of that function.
    titulo("Avance", x + 165 * u);
    columna_grados(c, o, 3, x + 160 * u, y, l);

    x -= 15 * u;
    titulo("Latitud", x + 295 * u);
    columna_grados(c, o, 2, x + 290 * u, y, l);

    x -= 20 * u;
    titulo("ARecta", x + 435 * u);
    columna_ascension(c, x + 383 * u, y, l);

    x -= u;
    titulo("Declina", x + 550 * u);
    columna_grados(c, o, 1, x + 550 * u, y, l);

    x -= 5 * u;
    titulo("Helioc", x + 680 * u);
    columna_helio(c, x + 630 * u, y, l);

    x -= 15 * u;
    titulo("Longitud", x + 870 * u);
    // columna_longitud takes x by reference, so the cusp columns get a copy and the running x
    // stays under the control of the steps here. The body columns are done by now, because this
    // call recalculates c.
    float xc = x + 820 * u;
    columna_longitud(c, o, 4, xc, y, t, l);

    x += 50 * u;
    titulo("ARecta", x + 935 * u);
    xc = x + 885 * u;
    columna_longitud(c, o, 5, xc, y, t, l);

    x += 55 * u;
    titulo("Declina", x + 990 * u);
    columna_grados(c, o, 4, x + 990 * u, y, l);
}

std::string texto_longitud(double longitud) {
    int16_t signo = 0;
    std::string grados, minutos;
    // The sign number from parte_longitud indexes the names directly, with at() checking its
    // range.
    parte_longitud(longitud, signo, grados, minutos);
    return " " + grados + " " + kOrdinal + "  " + nucleo().nombres_signos.at(ix(signo)) + " " + minutos + "' ";
}

std::string formato_numero(std::string& texto) {
    texto = recorta(texto);
    std::string t = texto;
    const double valor = Val(t);
    // A whole number gets decimals so that the split below finds a point: "5" becomes "5.00".
    if (valor == Fix(valor)) t += ".00";
    // Exponent notation cannot be split at its point, so the number is written out first: "1.25E1"
    // becomes "12.500".
    if (mayusculas(t).find('E') != std::string::npos) t = formato_00_000(static_cast<float>(Val(t)));

    std::size_t p = t.find('.');   // 0-based; npos when absent
    if (p == std::string::npos) p = t.find(',');
    // Every character before the separator is part of the degrees ("123.45" is 123).
    std::string grados = p != std::string::npos && p >= 1 ? t.substr(0, p) : "00";
    // Two decimals count and the rest is cut; a single one is a tenth, so "5" is padded to "50".
    std::string centesimas = p == std::string::npos ? t.substr(0, 2) : t.substr(p + 1, 2);
    if (centesimas.size() == 1) centesimas += "0";

    // Hundredths times 0.6 are minutes, and the further division by 100 puts them right after the
    // point: 45 gives 0.27, read as 27. A lost trailing zero is put back below, 50 giving 0.3 and
    // then "30".
    const std::string s = Str(Val(centesimas) * 0.006);
    const std::size_t punto = s.find('.');
    // Zero hundredths leave no point in the text, so its first two characters, a blank and 0,
    // serve as the minutes.
    std::string minutos = punto == std::string::npos ? s.substr(0, 2) : s.substr(punto + 1, 2);
    if (minutos.size() == 1) minutos += "0";

    std::string signo;
    // A sign already typed stays part of the degrees, as in "-3.25"; adding another would double
    // it.
    if (grados.find('-') == std::string::npos && grados.find('+') == std::string::npos)
        signo = Val(t) < 0 ? "-" : "+";
    return signo + grados + kGrado + minutos + "'";
}
