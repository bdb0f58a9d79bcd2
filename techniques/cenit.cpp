#include "techniques/cenit.h"

#include <algorithm>
#include <cmath>

#include "calc/angulos.h"
#include "calc/carta.h"
#include "core/ayudas.h"
#include "core/nacimiento.h"
#include "core/numeros.h"
#include "core/textos.h"
#include "render/aspectos_natales.h"
#include "render/cabecera.h"
#include "render/dibuja.h"
#include "render/estado.h"
#include "render/rueda.h"

namespace {

constexpr const char* kCodigosTabla = "ZESUMOMEVEMAJUSAURNEPL";

// The ten bodies of the list, in point order: the Sun, then the Moon to Pluto (no node).
constexpr int16_t kCuerpos[10] = {1, 3, 4, 5, 6, 7, 8, 9, 10, 11};

double limita(double x) { return std::clamp(x, -1.0, 1.0); }

// The natal chart without harmonic, of the kind the options ask.
EstadoCalculo carta_sin_armonico(const DatosNacimiento& d, bool horizonte) {
    OpcionesCarta o;
    if (horizonte) {
        o.modo_ecliptica = false;
        o.modo_ascension = o.modo_horizonte = true;
    }
    EstadoCalculo c;
    calcula_carta(c, d, o, true);
    // The angles with their equatorial co-ordinates once more: a birth time that is not
    // known casts the cusps from the Sun over them.
    if (!horizonte) calcula_carta(c, d, o, false);
    return c;
}

}  // namespace

int16_t punto_tabla_zenith(int k) {
    if (k <= 0) return 0;
    return static_cast<int16_t>(k == 1 ? 1 : k + 1);
}

std::string codigo_tabla_zenith(int k) {
    if (k < 0 || k > 10) return "";
    return std::string(kCodigosTabla + 2 * k, 2);
}

double separacion_zenith(double lat_a, double lon_a, double lat_b, double lon_b) {
    const double fa = lat_a * kGradRad, fb = lat_b * kGradRad;
    // rounding may take the cosine of two like places a hair beyond 1
    const double q = limita(std::sin(fb) * std::sin(fa) + std::cos(fa) * std::cos(fb) * std::cos((lon_a - lon_b) * kGradRad));
    const double d = acos_var(q) * kRadGrad;
    return std::fabs(d) < 1e-05 ? 0 : d;
}

std::vector<std::string> angulos_zenith(const std::string& archivo) {
    std::vector<std::string> v;
    for (const std::string& linea : lineas_aspecto_natal(archivo)) {
        if (!tiene_campos(linea, 2)) continue;
        const std::string t(campo_n(linea, 1));
        const std::size_t i = t.find_first_not_of(' ');
        if (i == std::string::npos) continue;
        const char c = t[i];
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+')) continue;
        v.push_back(t);
    }
    return v;
}

double Calcula_aspecto_Def3(int16_t a, int16_t b, const std::vector<std::string>& angulos, double separacion,
                            std::string& nombre, const std::string& archivo) {
    const std::string codigo_a = codigo_tabla_zenith(a), codigo_b = codigo_tabla_zenith(b);
    for (const std::string& t : angulos) {
        const auto orbe_a = static_cast<float>(Val(lee_ini(codigo_a, t, archivo)));
        const auto orbe_b = static_cast<float>(Val(lee_ini(codigo_b, t, archivo)));
        if (!(orbe_a > 0 && orbe_b > 0)) continue;
        const float orbe = (orbe_a + orbe_b) / 2;
        const auto angulo = static_cast<float>(Val(t));
        if (orbe + separacion > angulo && separacion - orbe < angulo) {
            nombre = std::string(campo_n(texto_idioma("Aspectos", Str(angulo)), 0));
            return angulo;
        }
    }
    return -1;
}

void ordena_lista_zenith(CartaZenith& z) {
    struct Entrada {
        int16_t punto;
        double distancia;
    };
    std::array<Entrada, 11> lista{};
    for (int i = 0; i < 10; ++i) lista[i + 1] = {kCuerpos[i], z.distancia[kCuerpos[i]]};
    // equal distances keep the point order
    std::stable_sort(lista.begin(), lista.end(), [](const Entrada& x, const Entrada& y) { return x.distancia < y.distancia; });
    double suma = 0;
    for (int i = 0; i <= 10; ++i) {
        z.lista[i] = lista[i].punto;
        suma += lista[i].distancia;
    }
    z.media = suma / 10;
    z.ze = 100 - (z.media * 100 / 180);
    z.za = 100 - z.ze;
}

CartaZenith calcula_zenith(const RegistroNatal& registro, const std::string& archivo_asp_natal) {
    CartaZenith z;
    RegistroNatal r = registro;
    const DatosNacimiento d = lee_nacimiento(r);
    const EstadoCalculo h = carta_sin_armonico(d, true);
    const EstadoCalculo e = carta_sin_armonico(d, false);

    // Directions from the horizon kind; its angle entries 33 to 36 hold the Ascendant, the
    // Descendant and the points 270 and 90 degrees on from the Ascendant.
    const auto& ph = h.posiciones_carta[0];
    for (int p = 0; p < kPuntos; ++p) z.direccion[p] = mod360(ph[p] + 180);
    z.direccion[12] = mod360(ph[33] + 180);
    z.direccion[18] = mod360(ph[34] + 180);
    z.direccion[31] = mod360(ph[35] + 180);
    z.direccion[32] = mod360(ph[36] + 180);

    const LugarGeografico lugar = lugar_geografico(r);
    z.longitud0 = lugar.longitud;
    z.latitud0 = lugar.latitud;
    // The MC lies on the meridian, south of the zenith when its declination is below the
    // latitude and north of it otherwise; the IC on the other side.
    const bool mc_al_sur = e.declinaciones[0][21] < z.latitud0;
    z.direccion[21] = mc_al_sur ? 90 : 270;
    z.direccion[15] = mc_al_sur ? 270 : 90;

    // The sidereal angle less the longitude, on a copy of the clocks: RA - S - lon0 is the
    // right ascension less the Greenwich sidereal angle.
    EstadoCalculo reloj;
    reloj.siglos_1900 = e.siglos_1900;
    const double s = tiempo_sidereo(reloj, e.hora_universal, z.longitud0) * kRadGrad;
    for (int p = 1; p <= 32; ++p) {
        if (p == 19) continue;
        z.culmina[p] = pasa180(e.ascensiones_rectas[p] - s - z.longitud0);
        z.declinacion[p] = e.declinaciones[0][p];
        z.distancia[p] = separacion_zenith(z.latitud0, z.longitud0, z.declinacion[p], z.culmina[p]);
    }

    ordena_lista_zenith(z);

    const std::vector<std::string> angulos = angulos_zenith(archivo_asp_natal);
    auto latitud = [&](int k) { return k == 0 ? z.latitud0 : z.declinacion[punto_tabla_zenith(k)]; };
    auto longitud = [&](int k) { return k == 0 ? z.longitud0 : z.culmina[punto_tabla_zenith(k)]; };
    for (int16_t a = 0; a <= 9; ++a) {
        for (int16_t b = a + 1; b <= 10; ++b) {
            const double sep = separacion_zenith(latitud(a), longitud(a), latitud(b), longitud(b));
            std::string nombre;
            const double angulo = Calcula_aspecto_Def3(a, b, angulos, sep, nombre, archivo_asp_natal);
            if (angulo > -1) z.aspectos.push_back({a, b, angulo, nombre});
        }
    }
    return z;
}

// ---------------------------------------------------------------- drawing

namespace {

struct Punto2 {
    double x, y;
};

// The point at distance r from (cx, cy) in the screen direction theta (degrees): 90 to the
// right, 180 straight above, 270 to the left, 0 below.
Punto2 polar_zenith(double cx, double cy, double r, double theta) {
    const double t = theta * kGradRad;
    return {cx + r * std::sin(t), cy + r * std::cos(t)};
}

// modo_zenith is on while the header and the frame are drawn, and off again afterwards
// whatever happens.
class ModoZenith {
public:
    ModoZenith() : antes_(dibujo().modo_zenith) { dibujo().modo_zenith = true; }
    ~ModoZenith() { dibujo().modo_zenith = antes_; }
    ModoZenith(const ModoZenith&) = delete;
    ModoZenith& operator=(const ModoZenith&) = delete;

private:
    bool antes_;
};

constexpr Color kGris = rgb(150, 150, 150);
constexpr Color kRojo = rgb(255, 0, 0);
// the width an aspect name may take in its 500-twip cell
constexpr double kAnchoCelda = 470;

}  // namespace

MarcaZenith marca_zenith(double distancia, double direccion, double cx, double cy) {
    const bool bajo = distancia > 90;
    const double radio = (bajo ? 180 - distancia : distancia) * 46.5;
    const Punto2 q = polar_zenith(cx, cy, radio, 270 + direccion);
    return {q.x, q.y, radio, bajo};
}

void dibuja_zenith(const CartaZenith& z, const RegistroNatal& r, bool fondo_bn, lienzo& l) {
    const EstadoDibujo& d = dibujo();
    const Color principal = fondo_bn ? rgb(0, 0, 0) : rgb(255, 255, 255);
    l.BackColor(fondo_bn ? rgb(255, 255, 255) : rgb(0, 8, 16));
    l.Cls();
    const double cx = l.Width() / 1.8;
    const double cy = l.Height() / 2 * 0.9125;
    l.ForeColor(principal);

    {
        // The frame is turned by an Ascendant of 180, so it looks the same for every chart.
        ModoZenith zenit;
        cabecera_carta(r, OpcionesCarta{}, 90, 5, l);
        marco_rueda(fondo_bn, 180, static_cast<float>(cx), static_cast<float>(cy), l);
    }

    // The sign ring: 0 Aries at the right, the signs counter-clockwise.
    for (int16_t k = 1; k <= 12; ++k) {
        const Punto2 p = polar_zenith(cx, cy, 0.97 * cy, 90 + (30.0 * k - 15));
        l.ForeColor(d.colores_signo[static_cast<std::size_t>(k - 1)]);
        escribe_glifo_signo(static_cast<float>(p.x), static_cast<float>(p.y), 12, k, l);
    }

    // The points: distance from the centre by zenith distance (the horizon at 90 x 46.5),
    // those below the horizon folded back and grey.
    constexpr int16_t kDibujados[16] = {1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 15, 18, 21, 31, 32};
    for (int16_t p : kDibujados) {
        const MarcaZenith q = marca_zenith(z.distancia[static_cast<std::size_t>(p)], z.direccion[static_cast<std::size_t>(p)], cx, cy);
        l.ForeColor(q.bajo ? kGris : principal);
        const double theta = 270 + z.direccion[static_cast<std::size_t>(p)];
        const auto x = static_cast<float>(q.x), y = static_cast<float>(q.y);
        if (p <= 11) {
            escribe_glifo(x, y, 14, p, l);
            escribe_glifo(x + 15, y, 14, p, l);
            escribe_glifo(x, y + 15, 14, p, l);
        } else {
            const char* etiqueta = p == 12 ? "A" : p == 15 ? "I" : p == 18 ? "D" : p == 21 ? "M" : p == 31 ? "EZ" : "EN";
            if (p == 12 || p == 18) l.ForeColor(kRojo);
            escribe(x, y, "Arial", 14 / 1.2f, etiqueta, true, l);
        }
        l.ForeColor(kGris);
        if (p != 15 && p != 21) {
            const Punto2 fin = polar_zenith(cx, cy, 0.9 * cy, theta);
            l.Line(q.x, q.y, fin.x, fin.y);
        }
    }

    // The list of the ten bodies, nearest to the zenith first, and the summary lines.
    const double x = 1.63 * cx;
    double y = 0;
    for (int i = 1; i <= 10; ++i) {
        const int16_t p = z.lista[static_cast<std::size_t>(i)];
        y = 450.0 * i + cy / 36;
        l.ForeColor(d.colores_planeta[static_cast<std::size_t>(p - 1)]);
        escribe_glifo(static_cast<float>(x), static_cast<float>(y), 14, p, l);
        l.ForeColor(principal);
        escribe(static_cast<float>(x + 14 * 42.3), static_cast<float>(y), "Arial", 14 / 1.2f,
                grados_texto(z.distancia[static_cast<std::size_t>(p)]), true, l);
    }
    const struct {
        double paso;
        std::string texto;
    } resumen[] = {
        {450, "Mean: " + grados_texto(z.media)},
        {500, "MC: " + grados_texto(z.distancia[21])},
        {450, "IC: " + grados_texto(z.distancia[15])},
        {450, "EZ: " + grados_texto(z.distancia[31])},
        {450, "EN: " + grados_texto(z.distancia[32])},
        {550, "Strength: "},
        {450, "ZE: " + numero_texto(z.ze, 2) + "%"},
        {450, "ZA: " + numero_texto(z.za, 2) + "%"},
    };
    for (const auto& linea : resumen) {
        y += linea.paso;
        escribe(static_cast<float>(x + 14 * 30), static_cast<float>(y), "Arial", 14 / 1.2f, linea.texto, true, l);
    }

    // The aspect table: a staircase of eleven rows (ZE, then the bodies) below an empty band.
    const double x0 = 0.01 * cx, y0 = 0.7 * cy;
    for (int i = 1; i <= 12; ++i) {
        const double xi = x0 + 500.0 * (i - 1);
        l.Line(xi, y0 + 500.0 * std::max(i - 1, 1), xi, y0 + 6000);
    }
    // the top line of the staircase has no length: it would show as a stray dot
    for (int i = 2; i <= 13; ++i) {
        const double yi = y0 + 500.0 * (i - 1);
        l.Line(x0, yi, x0 + 500.0 * std::min(i - 1, 11), yi);
    }
    escribe(static_cast<float>(0.04 * cx), static_cast<float>(0.86 * cy), "Arial", 12, "ZE", true, l);
    for (int k = 1; k <= 10; ++k) {
        const int16_t p = punto_tabla_zenith(k);
        l.ForeColor(d.colores_planeta[static_cast<std::size_t>(p - 1)]);
        escribe_glifo(static_cast<float>(0.096 * cx + 500.0 * (k - 1)), static_cast<float>(0.96 * cy + 500.0 * (k - 1)),
                      14, p, l);
    }
    l.ForeColor(principal);
    for (const AspectoZenith& a : z.aspectos) {
        escribe(static_cast<float>(0.096 * cx + 500.0 * (a.a - 1)), static_cast<float>(0.96 * cy + 500.0 * (a.b - 1)),
                "Arial", 9, texto_celda_zenith(a.nombre, l), true, l);
    }
}

std::string texto_celda_zenith(const std::string& nombre, lienzo& l) {
    const std::string cara = l.FontName();
    const double tamano = l.FontSize();
    l.FontName("Arial");
    l.FontSize(9);
    // the harmonic the language file writes before a name ("H3-Trine") is the aspectarian's;
    // the cell shows the name
    std::string t = nombre;
    size_t k = t.size() > 1 && t[0] == 'H' ? 1 : t.size();
    while (k < t.size() && t[k] >= '0' && t[k] <= '9') ++k;
    if (k > 1 && k < t.size() && t[k] == '-') t.erase(0, k + 1);
    while (!t.empty() && l.TextWidth(t) > kAnchoCelda) t.pop_back();
    l.FontName(cara);
    l.FontSize(tamano);
    return t;
}
