#pragma once
// Score series written as the wave engine writes its .tgx listing, for the calendar's tests.
#include <string>
#include <vector>

#include "core/numeros.h"

namespace serie_prueba {

// "DD-MM-YYYY HH.ff" of a day of a month and an hour.
inline std::string momento(int dia, int mes, int anio, double hora) {
    std::string h = formato_fijo(hora, 2);   // no locale's decimal comma
    if (h.size() < 5) h.insert(0, 5 - h.size(), '0');
    return formato_ceros(dia, 2) + "-" + formato_ceros(mes, 2) + "-" + formato_ceros(anio, 4) + " " + h;
}

// An aspect detail line of a step: transiting and natal point numbers (fields 3 and 4),
// positive and negative points (fields 20 and 21).
inline std::string detalle(const std::string& cuando, int transito, int natal, double pos, double neg) {
    return cuando + "[-1.0],Sun,120.30," + std::to_string(transito) + "," + std::to_string(natal) +
           ",1,1,1,1,2,Trine,120,1.5,0.8,0.8,0,a,Saturn,219.72,340.03,+" + formato_fijo(pos, 2) + ",-" +
           formato_fijo(neg, 2) + ",0.80";
}

// The total line of a step with its percentages.
inline std::string total(const std::string& cuando, double pos, double neg) {
    return cuando + ", + 330.27, - 561.47, +" + formato_fijo(pos, 2) + "%, -" + formato_fijo(neg, 2) + "%";
}

constexpr const char* kCabecera =
    " .3333333, 31.3333333333333,3000,Clara,Abernathy,Aspect_Files\\TR-NA_Exact_birth_time\\1_Month-100.aps, "
    "Madrid,Spain, Placidus,";

// A series of `dias` days from a date, `por_dia` steps a day from hora0 on, each step with
// one detail line and its total line followed by an empty line, as the engine writes it.
inline std::string serie(int dia, int mes, int anio, int dias, int por_dia, double hora0 = 0, double pos = 100,
                         double neg = 50) {
    static constexpr int kDias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    std::string t = std::string(kCabecera) + "\r\n";
    double hora = hora0;
    for (int n = 0; n < dias * por_dia; ++n) {
        const std::string c = momento(dia, mes, anio, hora);
        t += detalle(c, 1, 8, 10, 0) + "\r\n" + total(c, pos, neg) + "\r\n\r\n";
        hora += 24.0 / por_dia;
        if (hora >= 24) {
            hora -= 24;
            const bool bisiesto = (anio % 4 == 0 && anio % 100 != 0) || anio % 400 == 0;
            const int fin = mes == 2 && bisiesto ? 29 : kDias[mes - 1];
            if (++dia > fin) {
                dia = 1;
                if (++mes > 12) {
                    mes = 1;
                    ++anio;
                }
            }
        }
    }
    return t;
}

}  // namespace serie_prueba
