#pragma once
// Bar graphs drawn on a lienzo: the eight factor totals of a scored aspect table, and the
// positive and negative score of one moment (the aspect-score bar graphs and the
// compatibility run).
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/lienzo.h"

// The factor totals F1, F2, F3, F5, F7, F11, PA, AP as eight bars on a lienzo whose outer
// height is H (the factor bar graph window, 9000 by 7500 twips): the frame, then bar k
// from x = (k + 1.15) x 900, 720 wide, from the base line H - 1500 up by the total times
// H / (2 x the largest total), its label and its value under the base line. With a largest
// total of 0 the labels and values stand without bars.
void dibuja_barras_factores(const std::array<double, 8>& totales, lienzo& l);

// The first total line of a graph file of the wave engine: the first line after the
// header of 16 to 69 characters; its fields 1 and 2 are the positive and negative totals.
struct TotalMomento {
    double positivo = 0, negativo = 0;
};
std::optional<TotalMomento> lee_total_grafico(const std::string& ruta);
// The same of the graph's text.
std::optional<TotalMomento> total_de_grafico(std::string_view texto);

// The two values a score bar graph shows: the absolute totals, or (porcentaje) each as a
// percentage of its mean level of the aspect file. A mean of 0 or less has no percentage:
// that value is 0.
struct ValoresBarras {
    double positivo = 0, negativo = 0;
    std::string sufijo;   // "" or "%"
};
ValoresBarras valores_barras(const TotalMomento& t, bool porcentaje, double mediap, double median);

// The two score bars on a result window of outer size W by H: the values at (W/3, H/1.3)
// in dark blue and (W/1.5, H/1.3) in dark red (Arial 8) when there was a total line,
// then bars of width 7 from the base line H/1.4 up to at most five sixths of it, light
// blue and light red. The bar graphs give each bar a grey shadow 45 twips to its left and
// write two decimals; the compatibility run writes whole numbers (halves to even) in the
// drawing colour and draws no shadows. Totals of 0 draw empty bars.
enum class FormaBarras { grafico, compatibilidad };
// The two value texts (positive, negative) as the form writes them, with the suffix.
struct TextosBarras {
    std::string positivo, negativo;
};
TextosBarras textos_barras(const ValoresBarras& v, FormaBarras forma);
void dibuja_barras_puntuacion(const std::optional<ValoresBarras>& v, FormaBarras forma, lienzo& l);
