#include "render/rueda.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "calc/angulos.h"
#include "render/carta_persona.h"
#include "calc/estado.h"
#include "core/ayudas.h"
#include "core/numeros.h"
#include "platform/lienzo_margen.h"
#include "render/aspectos_natales.h"
#include "render/cabecera.h"
#include "render/casas.h"
#include "render/dibuja.h"
#include "render/elementos.h"
#include "render/estado.h"
#include "render/tabla_posiciones.h"

namespace {

// A point at radius r and screen angle a (degrees) from (cx, cy): angle 0 straight down,
// 90 to the right, growing counter-clockwise on the screen.
struct Punto {
    double x, y;
};
Punto polar(double cx, double cy, double r, double a) {
    return {cx + r * std::sin(a * kGradRad), cy + r * std::cos(a * kGradRad)};
}

void linea(lienzo& l, const Punto& a, const Punto& b) { l.Line(a.x, a.y, b.x, b.y); }

// Bodies 2 and 3 are the Earth again in the heliocentric kind and are not drawn.
bool cuerpo_dibujado(int p, bool helio) { return !(helio && (p == 2 || p == 3)); }

std::size_t ix(int n) { return static_cast<std::size_t>(n); }

// The pair-pushing passes on values that lie on a line; a cap keeps them finite however
// the values fall (eleven bodies at one place settle in about fifty passes).
bool empuja(std::array<double, 12>& x, const std::vector<int>& cuerpos) {
    constexpr int kMaxPasadas = 1000;
    for (int pasada = 0; pasada < kMaxPasadas; ++pasada) {
        bool movido = false;
        for (std::size_t a = 0; a < cuerpos.size(); ++a) {
            for (std::size_t b = a + 1; b < cuerpos.size(); ++b) {
                double& xi = x[ix(cuerpos[a])];
                double& xj = x[ix(cuerpos[b])];
                const double d = std::fabs(xi - xj);
                if (!(d < 6)) continue;
                const double m = (6 - d) / 2 + 0.05;
                const double antes_i = xi, antes_j = xj;
                if (xi > xj) {
                    xi += m;
                    xj -= m;
                } else {
                    xi -= m;
                    xj += m;
                }
                // a value too large to move by m counts as settled
                if (xi != antes_i || xj != antes_j) movido = true;
            }
        }
        if (!movido) return true;
    }
    return false;
}

// Lays the bodies out 6.1 degrees apart in their order around the middle of the group:
// the last resort when the passes did not settle.
void reparte_en_orden(std::array<double, 12>& x, const std::vector<int>& cuerpos) {
    std::vector<int> orden = cuerpos;
    std::stable_sort(orden.begin(), orden.end(), [&](int a, int b) { return x[ix(a)] < x[ix(b)]; });
    double suma_antes = 0, suma_despues = 0;
    for (int p : orden) suma_antes += x[ix(p)];
    for (std::size_t k = 1; k < orden.size(); ++k)
        x[ix(orden[k])] = std::max(x[ix(orden[k])], x[ix(orden[k - 1])] + 6.1);
    for (int p : orden) suma_despues += x[ix(p)];
    const double desplazamiento = (suma_despues - suma_antes) / static_cast<double>(orden.size());
    for (int p : orden) x[ix(p)] -= desplazamiento;
}

}  // namespace

bool casas_visibles(const OpcionesCarta& o) {
    return o.numero_armonico <= 1 && dibujo().sistema_marcado != 11 && !o.modo_helio;
}

std::string etiquetas_cuspides(const OpcionesCarta& o) {
    static constexpr const char* kAscendenteMc = "AS 2 3 4 5 6 7 8 9MC1112";
    static constexpr const char* kAscendenteEz = "AS 2 3 4 5 6 7 8 9EZ1112";
    static constexpr const char* kPuntoEsteMc = "EP 2 3 4 5 6 7 8 9MC1112";
    static constexpr const char* kAntivertex = "AV 2 3 4 5 6 7 8 9101112";
    static constexpr const char* kNumeros = " 1 2 3 4 5 6 7 8 9101112";
    const int16_t m = dibujo().sistema_marcado;
    const bool cuadrante = m == 12 || m == 1 || m == 3 || m == 6 || m == 7 || m == 8 || m == 9;
    std::string t;
    if (cuadrante && !o.modo_ascension_recta) {
        t = kAscendenteMc;
    } else if (m == 2 && !o.modo_ascension_recta) {
        t = kAscendenteEz;
    } else if (o.modo_ascension_recta || m == 4) {
        t = kPuntoEsteMc;
    } else if (m == 13 || m == 18) {
        t = kAntivertex;
    } else {
        t = kNumeros;
    }
    // the projected chart kinds name their own angles
    if (o.modo_meridiana || (o.modo_ascension && !o.modo_horizonte)) {
        t = kPuntoEsteMc;
    } else if (o.modo_horizonte) {
        t = kAntivertex;
    }
    return t;
}

void separa_cuerpos(std::array<double, 12>& P, const std::array<double, 12>& longitudes, bool helio) {
    std::vector<int> cuerpos;
    for (int p = 1; p <= 11; ++p)
        if (cuerpo_dibujado(p, helio)) cuerpos.push_back(p);
    for (int p : cuerpos)
        if (!std::isfinite(P[ix(p)]) || !std::isfinite(longitudes[ix(p)])) return;

    // Cut the circle in the middle of its widest empty arc and work on a line from there,
    // so bodies on both sides of 0 Aries are pushed apart like any others.
    std::vector<double> angulos;
    for (int p : cuerpos) angulos.push_back(mod360(P[ix(p)]));
    std::sort(angulos.begin(), angulos.end());
    double corte = 0, hueco = -1;
    for (std::size_t k = 0; k < angulos.size(); ++k) {
        const double siguiente = k + 1 < angulos.size() ? angulos[k + 1] : angulos[0] + 360;
        if (siguiente - angulos[k] > hueco) {
            hueco = siguiente - angulos[k];
            corte = angulos[k] + hueco / 2;
        }
    }
    std::array<double, 12> x{}, t{};
    for (int p : cuerpos) {
        x[ix(p)] = mod360(P[ix(p)] - corte);
        t[ix(p)] = mod360(longitudes[ix(p)] - corte);
    }

    if (!empuja(x, cuerpos)) reparte_en_orden(x, cuerpos);

    // Put the bodies back in the order of their true longitudes: the spread places, from
    // the lowest, go to the bodies in the order of their true places (one pass of pairwise
    // exchanges does not sort four or more bodies). Bodies at one true place keep the
    // order the spreading gave them.
    std::vector<int> orden = cuerpos;
    std::stable_sort(orden.begin(), orden.end(), [&](int a, int b) { return x[ix(a)] < x[ix(b)]; });
    std::stable_sort(orden.begin(), orden.end(), [&](int a, int b) { return t[ix(a)] < t[ix(b)]; });
    std::vector<double> lugares;
    for (int p : cuerpos) lugares.push_back(x[ix(p)]);
    std::sort(lugares.begin(), lugares.end());
    for (std::size_t k = 0; k < orden.size(); ++k) x[ix(orden[k])] = lugares[k];
    // Back to longitudes, each beside its body's true place.
    for (int p : cuerpos) P[ix(p)] = longitudes[ix(p)] + (x[ix(p)] - t[ix(p)]);
}

void marco_rueda(bool negro, double ascendente, float cx, float cy, lienzo& l) {
    const EstadoDibujo& d = dibujo();
    const bool zenit = d.modo_zenith;
    const bool impresora = l.es_impresora();
    l.ForeColor(negro ? rgb(0, 0, 0) : d.color_forma);

    const double m = std::min(l.ScaleWidth(), l.ScaleHeight()) * 0.9 * (zenit ? 1.115 : 1.0);
    const double r0 = zenit ? m / 2.27 : m / 2.05;
    const double r1 = m / 2.5, r2 = m / 2.35, r3 = m / 2.4, r4 = m / 2.45;

    if (!zenit) {
        l.DrawWidth(2);
        l.Circle(cx, cy, 0.995 * r0);
        l.DrawWidth(1);
        l.Circle(cx, cy, r1);
        l.Circle(cx, cy, r0 / 1.75);
    }
    if (impresora) {
        l.Circle(cx, cy, r0 / 2.025);
    } else if (!zenit) {
        l.Circle(cx, cy, r0 / 2);
    }
    if (zenit) {
        static const Color anillos[7] = {0,
                                         rgb(200, 180, 120),
                                         rgb(220, 180, 180),
                                         rgb(255, 0, 0),
                                         rgb(64, 64, 255),
                                         rgb(200, 180, 120),
                                         rgb(255, 0, 0)};
        for (int k = 0; k <= 6; ++k) {
            const double r = k == 0 ? 71.5 : 715.0 * k;
            l.Circle(cx, cy, r, k == 0 ? l.ForeColor() : anillos[k]);
        }
    }

    const double g0 = mod360(630 - ascendente) + 1;
    const int desde = CInt(g0), hasta = CInt(g0 + 360);
    const double radio_letra = 715 * 6 * 1.05 + 715 * 0.063 * 2.5;
    int c = 0;
    for (int g = desde; g <= hasta; ++g) {
        ++c;
        double fin;
        if (c % 30 == 0) {
            fin = zenit && c % 90 == 0 ? r3 - 30 : r0;
        } else if (c % 10 == 0) {
            fin = r2 - 50;
        } else if (c % 5 == 0) {
            fin = r3 - 30;
        } else {
            fin = r4 - 10;
        }
        linea(l, polar(cx, cy, r1, g), polar(cx, cy, fin, g));
        if (!zenit) continue;
        const char* letra = nullptr;
        if (g == 0 || g == 360) letra = "S";
        if (g == 90 || g == 450) letra = "E";
        if (g == 180 || g == 540) letra = "N";
        if (g == 270 || g == 630) letra = "W";
        if (!letra) continue;
        const Punto p = polar(cx, cy, radio_letra, g);
        escribe(static_cast<float>(p.x), static_cast<float>(p.y), "Arial", 14, letra, true, l);
        const bool meridiano = letra[0] == 'N' || letra[0] == 'S';
        l.ForeColor(meridiano ? rgb(255, 128, 0) : rgb(0, 255, 127));
        linea(l, polar(cx, cy, 100, g), polar(cx, cy, r1, g));
        l.ForeColor(negro ? rgb(0, 0, 0) : rgb(255, 255, 255));
    }
}

void dibuja_rueda(EstadoCalculo& c, const OpcionesCarta& o, float cx, float cy, const TablaPosiciones& posiciones,
                  lienzo& l) {
    const EstadoDibujo& d = dibujo();
    const bool casas = casas_visibles(o);
    const bool helio = o.modo_helio;
    const bool impresora = l.es_impresora();
    if (impresora) l.texto_transparente();

    const auto& pos = posiciones[ix(c.carta_actual & 1)];
    const double s = 0.9 * std::min(l.ScaleWidth(), l.ScaleHeight());
    const double f = std::min(l.Width(), l.Height());
    const double q = mod360(630 - pos[12]);

    marco_rueda(false, c.posiciones_carta[ix(c.carta_actual & 1)][12], cx, cy, l);

    // Sign glyphs, bold, in their colours.
    l.FontBold(true);
    for (int16_t n = 1; n <= 12; ++n) {
        const Punto p = polar(cx, cy, s / 2.24, 30.0 * (n - 1) + 15 + q);
        l.ForeColor(d.colores_signo[ix(n - 1)]);
        escribe_glifo_signo(static_cast<float>(p.x), static_cast<float>(p.y),
                            static_cast<float>(0.9 * f / 511), n, l);
    }
    l.ForeColor(d.color_forma);

    // Displayed places: the true ones, spread.
    std::array<double, 12> verdaderas{};
    for (int p = 1; p <= 11; ++p) {
        verdaderas[ix(p)] = pos[ix(p)];
        if (cuerpo_dibujado(p, helio)) c.planetas_carta[ix(p)] = std::fabs(pos[ix(p)]);
    }
    separa_cuerpos(c.planetas_carta, verdaderas, helio);
    const std::array<double, 12>& P = c.planetas_carta;

    // Body glyphs, written three times a little apart to thicken them.
    for (int16_t p = 1; p <= 11; ++p) {
        if (!cuerpo_dibujado(p, helio)) continue;
        const int16_t glifo = helio && p == 1 ? int16_t{14} : p;
        const Punto g = polar(cx, cy, s / 2.8, P[ix(p)] + q);
        const float x = static_cast<float>(g.x), y = static_cast<float>(g.y);
        const float t = static_cast<float>(f / 544);
        l.ForeColor(d.colores_planeta[ix(p - 1)]);
        escribe_glifo(x, y, t, glifo, l);
        escribe_glifo(x + 15, y, t, glifo, l);
        escribe_glifo(x, y + 15, t, glifo, l);
    }

    // Retrograde marks. Seen from the Sun no body moves backward, so the heliocentric kind
    // has none (the daily motions are the geocentric ones).
    l.ForeColor(d.color_forma);
    l.FontName("Arial");
    l.FontBold(false);
    l.FontSize(7);
    for (int p = 1; p <= 11; ++p) {
        if (helio || !(c.velocidades[ix(p)] < 0)) continue;
        const Punto r = polar(cx, cy, s / 3.2, P[ix(p)] + q);
        l.CurrentX(r.x);
        l.CurrentY(r.y);
        l.Print("R");
    }

    // Pointer ticks from each glyph to the body's true place.
    l.FontSize(8.25);
    for (int p = 1; p <= 11; ++p) {
        if (!cuerpo_dibujado(p, helio)) continue;
        const double lambda = pos[ix(p)];
        linea(l, polar(cx, cy, s / 2.55, (2 * lambda + P[ix(p)]) / 3 + q), polar(cx, cy, s / 2.5, lambda + q));
    }

    if (casas) {
        const std::string etiquetas = etiquetas_cuspides(o);
        const float tamano = static_cast<float>(f / 1100);
        const double radio_etiqueta = impresora ? s / 3.8 : s / 3.83;
        l.FontBold(true);
        for (int h = 1; h <= 12; ++h) {
            const Punto p = polar(cx, cy, radio_etiqueta, pos[ix(h + 11)] + q);
            escribe(static_cast<float>(p.x), static_cast<float>(p.y), "Arial", tamano,
                    etiquetas.substr(ix(2 * h - 2), 2), true, l);
        }
        l.FontBold(false);

        const double largo = 8.5 * f / 511;
        const bool distancias = !es_sistema_cero() && !o.modo_meridiana && d.mc_zenith_marcado;
        for (int h = 1; h <= 12; ++h) {
            const double a = pos[ix(h + 11)] + q;
            const bool angulo = h == 1 || h == 4 || h == 7 || h == 10;
            l.DrawWidth(angulo ? (impresora ? 4 : 2) : 1);
            const Punto fuera = polar(cx, cy, angulo ? s / 2.05 : s / 2.5, a);
            linea(l, polar(cx, cy, s / 3.6, a), fuera);
            if ((h == 4 || h == 10) && distancias) {
                const double dy = (h == 4 ? 30 : -30) * f / 1100;
                escribe(static_cast<float>(fuera.x), static_cast<float>(fuera.y + dy), "Arial", tamano,
                        grados_texto(distancia_cuerpo(c, o, static_cast<int16_t>(h + 11))), true, l);
            }
            if (h == 1 || h == 10) {
                linea(l, fuera, polar(fuera.x, fuera.y, largo, a + 180 - 25));
                linea(l, fuera, polar(fuera.x, fuera.y, largo, a + 180 + 25));
            }
            if (h == 4 || h == 7) l.Circle(fuera.x, fuera.y, largo / 2.5);
        }
    }

    dibuja_lineas_aspecto(cx, cy, q, s, casas, c.carta_actual, posiciones, l);
}

double radio_rueda(double lado) { return 0.9 * lado / 2.05; }

DisposicionPrincipal disposicion_principal(const lienzo& l) {
    DisposicionPrincipal d;
    const double sw = l.ScaleWidth(), sh = l.ScaleHeight();
    d.tamano = static_cast<float>(0.9 * l.Width() / 1152);
    const double paso = 50.0 * d.tamano;
    // What a column takes either side of its x: the label or glyph a third of a step to
    // the left and half the glyph's width beyond it; degrees, sign, minutes and the
    // retrograde mark up to some 2.3 steps to the right.
    const double izquierda_columna = 0.7 * paso, derecha_columna = 2.3 * paso;
    d.casas_x = static_cast<float>(sw / 30);
    d.columnas_y = static_cast<float>(sh / 5);
    // the bodies' column draws at 0.97 of the x it is given
    const double cuerpos = std::min(sw / 1.14, (sw - dibujo().franja_tv - derecha_columna) / 0.97);
    d.cuerpos_x = static_cast<float>(cuerpos);

    d.rueda_x = static_cast<float>(0.93 * sw / 2);
    d.rueda_y = static_cast<float>(sh / 2);
    d.lado = std::min(sw, sh);
    const double izquierda = d.casas_x + derecha_columna + paso / 2;
    const double derecha = 0.97 * cuerpos - izquierda_columna - paso / 2;
    const double r = radio_rueda(d.lado);
    if (d.rueda_x - r < izquierda || d.rueda_x + r > derecha) {
        d.rueda_x = static_cast<float>((izquierda + derecha) / 2);
        d.lado = std::max(std::min(d.lado, (derecha - izquierda) / 2 / radio_rueda(1)), 1.0);
    }
    return d;
}

void dibuja_carta(EstadoCalculo& c, const OpcionesCarta& o, bool recalcula, float cx, float cy, lienzo& l) {
    const bool principal = &l == dibujo().lienzo_tv;
    const DisposicionPrincipal disposicion = principal ? disposicion_principal(l) : DisposicionPrincipal{};
    if (!l.es_impresora()) {
        l.Refresh();
        l.Cls();
        cx = principal ? disposicion.rueda_x : 0.93f * cx;
        if (principal) cy = disposicion.rueda_y;
        const double lado = principal ? disposicion.lado : std::min(l.ScaleWidth(), l.ScaleHeight());
        const CirculoRueda rueda{cx, cy, radio_rueda(lado)};
        cabecera_carta(o, 120, 1, l, &rueda);
    }
    // a person whose birth data are out of range has no chart: the canvas stays empty
    if (recalcula && !calcula_carta_persona(c, o, true)) return;
    if (principal && disposicion.lado < std::min(l.ScaleWidth(), l.ScaleHeight())) {
        // a canvas too narrow for the wheel beside its columns: the wheel in the square
        // between them, its proportions taken from that square
        const double mitad = disposicion.lado / 2;
        LienzoMargen cuadro(l, cx - mitad, cy - mitad, disposicion.lado, disposicion.lado);
        dibuja_rueda(c, o, static_cast<float>(mitad), static_cast<float>(mitad), c.posiciones_carta, cuadro);
    } else {
        dibuja_rueda(c, o, cx, cy, c.posiciones_carta, l);
    }
    if (!principal) return;

    if (ver_reparto()) {
        float x = 10, y = 600;
        bool forma = true;
        tabla_elementos(c, x, y, forma, l);
    }
    // The columns compute the chart again, the angles last without the chart kind's
    // projection or the harmonic, on a copy: the chart the wheel was drawn from, with its
    // displayed places, is what the main window's mouse-over and its redraws read.
    EstadoCalculo columnas = c;
    float tamano = disposicion.tamano;
    l.FontBold(true);
    float x = disposicion.casas_x, y = disposicion.columnas_y;
    columna_longitud(columnas, o, 0, x, y, tamano, l);
    x = disposicion.cuerpos_x;
    y = disposicion.columnas_y;
    columna_longitud(columnas, o, 1, x, y, tamano, l);
    l.FontBold(false);
}
