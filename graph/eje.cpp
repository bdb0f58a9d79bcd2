#include "graph/eje.h"

#include <algorithm>
#include <cmath>

#include "core/ayudas.h"
#include "core/calendario.h"
#include "core/estado.h"
#include "core/numeros.h"
#include "graph/tablas.h"
#include "render/dibuja.h"
#include "wave/grafico.h"

namespace {

struct Candidato {
    double pos;
    std::string texto;   // normal view: day,month,year,hour; zoom view: year,month,day,HH.MM
};

// Whole seconds, halves to the even neighbour (the rounding of the program's whole
// numbers), for spans longer than a 32-bit count holds. What no graph can hold (less than
// nothing, more than its longest span, not a number) is taken as 0 or that span.
long long segundos(double dias) {
    if (!(dias > 0)) return 0;
    return static_cast<long long>(std::nearbyint(std::min(dias, static_cast<double>(kLapsoMaximo)) * 86400));
}

// The Julian days the calendar counts in whole days without loss.
constexpr double kJulianoMaximo = 1e9;

std::string campo(const std::vector<std::string>& f, size_t i) { return i < f.size() ? f[i] : std::string(); }

}  // namespace

std::string hora_minutos(std::string_view texto) {
    const std::string t = recorta(texto);
    const std::string centesimas = t.size() >= 2 ? t.substr(t.size() - 2) : t;
    return t.substr(0, 2) + ":" + formato_ceros(CInt(Val(centesimas) * 0.6), 2);
}

int modo_eje(float lapso_dias) {
    const double D = std::trunc(lapso_dias);
    if (D >= 2922) return 1;
    if (D >= 185) return 2;
    if (D >= 3) return 3;
    return 4;
}

long long eje_tiempo(const DatosGraf& g, const std::string&, float paso_x, const std::vector<std::string>& registros,
                float, bool zoom, lienzo& l, std::vector<RotuloEscrito>* escritos) {
    const bool impresora = l.es_impresora();
    const double W = l.Width(), H = l.Height(), SH = l.ScaleHeight();
    const double factor = impresora ? 0.9 : 1.0;
    const double y0 = SH / 1.07 * factor;
    const double y_arriba = (SH / 1.07 - H / 1.41) * factor;
    const Color color_linea = impresora ? QBColor(0) : QBColor(14);
    const double fs = W / 1600;
    const float tam = static_cast<float>((W / 300 + H / 1300) / 2 * 0.35);
    const double x0 = 70 * fs + (impresora && l.Orientation() == 1 ? 500.0 : 0.0);
    const long long K = static_cast<long long>(registros.size());
    if (K == 0 || !std::isfinite(paso_x)) return 0;
    const double L = static_cast<double>(K - 1) * paso_x;

    const std::string cara_antes = l.FontName();
    const double tam_antes = l.FontSize();
    l.FontName("Arial");
    if (fs > 0 && fs <= 2160) l.FontSize(fs);

    // the first record's moment, as a Julian day plus one half
    const std::vector<std::string> r0 = parte(registros[0]);
    const std::string hm = campo(r0, 3);
    const size_t dos = hm.find(':');
    const double h0 = Val(hm.substr(0, dos)) + (dos == std::string::npos ? 0.0 : Val(hm.substr(dos + 1)) / 60);
    const double jd0 = dias_desde_1900(Val(campo(r0, 0)), Val(campo(r0, 1)), Val(campo(r0, 2)), h0, 0, 0) +
                       2415020.0 + 0.5;

    // widths of at least a pixel: a font too small to measure must not let every label in
    auto ancho = [&l](std::string_view t) { return std::max(l.TextWidth(t), 15.0); };
    int modo = modo_eje(g.lapso_grafico);
    double cabe = 0;
    switch (modo) {
        case 1: cabe = L / ancho("2008"); break;
        case 2: cabe = L / ancho("WWW"); break;
        case 3: cabe = L / ancho("00"); break;
        default: cabe = L / (24 * ancho("23.50")); break;
    }
    if (!(cabe >= 0)) cabe = 0;

    std::vector<Candidato> cand;
    long long salto = 1;
    long long vistos = 0;   // moments looked at
    if (!zoom && std::fabs(jd0) < kJulianoMaximo) {
        const long long s = segundos(g.paso_grafico);
        const long long limite = segundos(g.lapso_grafico + 2.0 * g.paso_grafico);
        std::string clave_antes;
        for (long long c = 0;; ++c) {
            // A step of 0 never moves on, and a step far finer than the records (a header
            // that does not match its file) would walk for hours: the walk never goes past
            // the records' own reach, the last one and two steps after it.
            if (c >= K + 2 || (s <= 0 && c >= K)) break;
            const long long t = c * s;
            if (t > limite) break;
            ++vistos;
            const double dia = jd0 + static_cast<double>(t) / 86400 - 0.5;
            const std::string fecha = juliano_a_fecha(dia);
            double h = (dia - std::floor(dia) + 0.5) * 24;
            if (h >= 24) h -= 24;
            std::string clave;
            switch (modo) {
                case 1: clave = fecha.substr(6); break;
                case 2: clave = fecha.substr(3, 2); break;
                case 3: clave = fecha.substr(0, 2); break;
                default: {
                    double hh = h;
                    clave = hora_texto(hh, ":");
                }
            }
            if (c == 0 || clave != clave_antes) {
                cand.push_back({cand.empty() ? 0.0 : static_cast<double>(c) * paso_x,
                                fecha.substr(0, 2) + "," + fecha.substr(3, 2) + "," + fecha.substr(6) + "," + Str(h)});
                if (static_cast<long long>(cand.size()) > K) break;
            }
            clave_antes = clave;
        }
        long long n = static_cast<long long>(cand.size()) - 1;
        while (n > cabe && n > 0) {
            ++salto;
            n = static_cast<long long>(std::nearbyint(static_cast<double>(n) / static_cast<double>(salto)));
        }
    } else if (zoom) {
        if (modo < 4) ++modo;
        for (long long k = 0; k < K; ++k) {
            std::string t = registros[static_cast<size_t>(k)];
            std::replace(t.begin(), t.end(), ':', '.');
            cand.push_back({static_cast<double>(k) * paso_x, t});
        }
        vistos = K;
    }

    const long long ultimo = static_cast<long long>(cand.size()) - 1;
    // However the stride came out, no more candidates are drawn than labels of two
    // digits, the narrowest, fit along the axis.
    const long long caben = static_cast<long long>(std::min(std::floor(std::max(L, 0.0) / ancho("00")), 1e9)) + 1;
    if (ultimo >= 0 && ultimo / salto + 1 > caben) salto = ultimo / caben + 1;
    if (ultimo > 0) {
        const double w_anio = l.TextWidth("2012I"), w_mes = l.TextWidth("AgoI"), w_dia = l.TextWidth("30");
        const double w_hora = l.TextWidth("23:50I"), w_hora_p = l.TextWidth("23.50");
        std::string anio_antes, mes_antes, dia_antes, hora_antes;
        double x_anio = 0, x_mes = 0, x_dia = 0, x_hora = 0;
        bool primer_anio = true, primer_mes = true, primera_hora = true;
        bool anio_escrito = false;
        double p_sig = 0;
        // the labels of the axes drawn before this one: none of this axis's may touch them
        const size_t previos = escritos ? escritos->size() : 0;
        // Writes a label unless it would touch one of an earlier axis; tells whether it did.
        auto rotulo = [&](double p, double fila, const std::string& texto, double& x_nivel) {
            if (escritos && tam > 0 && tam <= 2160) {
                const double puntos = l.FontSize();
                l.FontSize(tam);
                const RotuloEscrito r{x0 + p, fila, l.TextWidth(texto), l.TextHeight(texto)};
                const double hueco = l.TextWidth(" ");
                l.FontSize(puntos);
                for (size_t k = 0; k < previos; ++k) {
                    const RotuloEscrito& o = (*escritos)[k];
                    if (r.x < o.x + o.ancho + hueco && o.x < r.x + r.ancho + hueco && r.y < o.y + o.alto &&
                        o.y < r.y + r.alto)
                        return false;
                }
                escritos->push_back(r);
            }
            escribe(static_cast<float>(x0 + p), static_cast<float>(fila), "Arial", tam, texto, false, l);
            x_nivel = x0 + p;
            return true;
        };
        auto vertical = [&](double p) {
            const double x = x0 + std::max(p, 0.0);
            l.Line(x, y_arriba, x, y0, color_linea);
        };
        for (long long j = 0; j <= ultimo; j += salto) {
            const Candidato& ca = cand[static_cast<size_t>(j)];
            if (ca.texto.empty()) continue;
            const std::vector<std::string> f = parte(ca.texto);
            const std::string anio = campo(f, zoom ? 0 : 2), mes = campo(f, 1), dia = campo(f, zoom ? 2 : 0);
            double hv = Val(campo(f, 3));
            const std::string hora = hora_texto(hv, ":");
            const double p = ca.pos;
            if (j + salto <= ultimo) p_sig = cand[static_cast<size_t>(j + salto)].pos;

            if (anio != anio_antes) {
                // The stride leaves every year of a span of centuries a few pixels apart: a
                // year that would run into the last one written is left out (its line stays).
                const bool encima = anio_escrito && x0 + p < x_anio + w_anio;
                if (!(primer_anio && w_anio > p_sig) && !encima && rotulo(p, H / 200, anio, x_anio))
                    anio_escrito = true;
                primer_anio = false;
                if (zoom || modo == 1) vertical(p);
            }
            if (mes != mes_antes && modo >= 2) {
                l.ForeColor(QBColor(1));
                const bool salta = primer_mes && x_mes + w_mes > p_sig && modo < 4 && Val(dia) > 15 &&
                                   (modo == 2 || modo == 3);
                if (!salta) {
                    const double m = Val(mes);
                    const std::string nombre =
                        m >= 1 && m <= 12 ? nucleo().nombres_meses[static_cast<size_t>(m)].substr(0, 3) : std::string();
                    rotulo(p, H / 24, nombre, x_mes);
                }
                primer_mes = false;
                if (zoom || modo == 2) vertical(p);
                l.ForeColor(QBColor(0));
            }
            if (modo >= 3 && (zoom || dia != dia_antes)) {
                if (!(x_dia + w_dia > p_sig)) rotulo(p, H / 13, dia, x_dia);
                if (zoom || modo == 3) vertical(p);
            }
            if (modo == 4 && hora != hora_antes) {
                const bool salta = x_hora + w_hora > p_sig || (primera_hora && w_hora_p > p_sig && p > 0);
                if (!salta) rotulo(p, H / 9, zoom ? hora : hora_minutos(hora), x_hora);
                primera_hora = false;
                if (zoom || modo == 4) vertical(p);
            }
            anio_antes = anio;
            mes_antes = mes;
            dia_antes = dia;
            hora_antes = hora;
        }
    }

    l.FontName(cara_antes);
    if (tam_antes > 0 && tam_antes <= 2160) l.FontSize(tam_antes);
    return vistos;
}
