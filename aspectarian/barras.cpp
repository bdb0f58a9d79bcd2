#include "aspectarian/barras.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "core/ayudas.h"
#include "core/numeros.h"
#include "render/dibuja.h"

namespace {

struct Barra {
    const char* etiqueta;
    Color color;
};

}  // namespace

void dibuja_barras_factores(const std::array<double, 8>& totales, lienzo& l) {
    const Barra barras[8] = {
        {"F1", rgb(255, 215, 0)}, {"F2", rgb(255, 0, 0)},   {"F3", rgb(30, 144, 255)}, {"F5", rgb(255, 255, 0)},
        {"F7", rgb(0, 255, 0)},   {"F11", rgb(221, 160, 221)}, {"PA", QBColor(7)},        {"AP", QBColor(8)},
    };
    marco(l);
    double mayor = totales[0];
    for (const double t : totales)
        if (t > mayor) mayor = t;
    const double H = l.Height();
    // a largest total of 0 has no scale: the labels and values stand alone
    const double escala = mayor != 0 ? H / (2 * mayor) : 0;
    for (int k = 0; k < 8; ++k) {
        const double izquierda = (k + 1.15) * 900, derecha = izquierda + 720, base = H - 1500;
        if (escala != 0)
            l.Line(izquierda, base - escala * totales[static_cast<std::size_t>(k)], derecha, base, barras[k].color, Caja::llena);
        const float centro = static_cast<float>((izquierda + derecha) / 2);
        escribe(centro, static_cast<float>(base + 300), "Arial", 12, barras[k].etiqueta, true, l);
        escribe(centro, static_cast<float>(base + 650), "Arial", 12, numero_texto(totales[static_cast<std::size_t>(k)], 2),
                true, l);
    }
}

namespace {

// The first total line of a graph's lines, handed over one by one (line ends removed):
// toma() is false once the search is over. A total line is the first line after the
// header of 16 to 69 characters; a total that is no number gives no total. A graph of
// one moment has a few lines: the bound keeps a stray file from being read to its end.
class TotalDeLineas {
public:
    bool toma(std::string_view linea) {
        if (++leidas_ > kLineasTotal) return false;
        if (leidas_ == 1) return true;   // the header
        if (linea.size() < 16 || linea.size() > 69) return true;
        TotalMomento t;
        t.positivo = Val(campo_n(linea, 1));
        t.negativo = Val(campo_n(linea, 2));
        if (std::isfinite(t.positivo) && std::isfinite(t.negativo)) total_ = t;
        return false;
    }
    const std::optional<TotalMomento>& total() const { return total_; }

private:
    static constexpr int kLineasTotal = 100000;
    int leidas_ = 0;
    std::optional<TotalMomento> total_;
};

}  // namespace

std::optional<TotalMomento> lee_total_grafico(const std::string& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    if (!f) return std::nullopt;
    TotalDeLineas t;
    for (std::string linea; std::getline(f, linea);) {
        if (!linea.empty() && linea.back() == '\r') linea.pop_back();
        if (!t.toma(linea)) break;
    }
    return t.total();
}

std::optional<TotalMomento> total_de_grafico(std::string_view texto) {
    TotalDeLineas t;
    for (std::string_view linea : lineas_texto(texto))
        if (!t.toma(linea)) break;
    return t.total();
}

ValoresBarras valores_barras(const TotalMomento& t, bool porcentaje, double mediap, double median) {
    ValoresBarras v;
    if (!porcentaje) {
        v.positivo = std::fabs(t.positivo);
        v.negativo = std::fabs(t.negativo);
        return v;
    }
    v.sufijo.push_back('%');
    v.positivo = mediap > 0 ? std::fabs(t.positivo * 100) / mediap : 0;
    v.negativo = median > 0 ? std::fabs(t.negativo * 100) / median : 0;
    return v;
}

TextosBarras textos_barras(const ValoresBarras& v, FormaBarras forma) {
    auto texto = [&](double x) {
        // whole numbers round halves to the even one, as the platform's conversion does
        return forma == FormaBarras::grafico ? numero_texto(x, 2) : Str(std::nearbyint(x));
    };
    return {texto(v.positivo) + v.sufijo, texto(v.negativo) + v.sufijo};
}

void dibuja_barras_puntuacion(const std::optional<ValoresBarras>& v, FormaBarras forma, lienzo& l) {
    const bool grafico = forma == FormaBarras::grafico;
    const double W = l.Width(), H = l.Height();
    const double x1 = W / 3, x2 = W / 1.5, y0 = H / 1.4;
    marco(l);
    if (v) {
        const TextosBarras t = textos_barras(*v, forma);
        if (grafico) l.ForeColor(QBColor(1));
        escribe(static_cast<float>(x1), static_cast<float>(H / 1.3), "Arial", 8, t.positivo, true, l);
        if (grafico) l.ForeColor(QBColor(4));
        escribe(static_cast<float>(x2), static_cast<float>(H / 1.3), "Arial", 8, t.negativo, true, l);
    }
    if (grafico) l.ForeColor(QBColor(0));
    const double p = v ? v->positivo : 0, n = v ? v->negativo : 0;
    const double mayor = std::max(p, n);
    // totals of 0 leave the bars empty
    const double s = mayor > 0 ? y0 / (mayor * 1.2) : 0;
    l.DrawWidth(7);
    auto barra = [&](double x, double alto, Color color) {
        if (!(alto > 0)) return;   // an empty bar: not even the dot of a wide line
        if (grafico) l.Line(x - 45, y0, x - 45, y0 - alto, QBColor(8));
        l.Line(x, y0, x, y0 - alto, color);
    };
    barra(x1, p * s, QBColor(9));
    barra(x2, n * s, QBColor(12));
    l.DrawWidth(1);
}
