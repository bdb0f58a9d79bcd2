#include "tests/graph/grafico_prueba.h"

#include <cmath>
#include <cstdio>

#include "core/ayudas.h"
#include "tests/common/numeros_leidos.h"
#include "core/calendario.h"
#include "core/numeros.h"
#include "wave/grafico.h"

std::string cabecera_prueba(double paso_dias, double lapso_dias, const std::string& escala, const std::string& nombre,
                            const std::string& apellido, const std::string& aspectos) {
    return Str(static_cast<float>(paso_dias)) + "," + Str(lapso_dias) + "," + escala + "," + nombre + "," +
           apellido + "," + aspectos + ", Madrid,Spain, Placidus,";
}

std::string linea_total(const std::string& fecha, double hora, float positivo, float negativo) {
    return fecha + hora_texto(hora, ".") + ", +" + Str(positivo) + ", -" + Str(negativo) + ", +" +
           numero_texto(positivo, 2) + "%, -" + numero_texto(negativo, 2) + "%";
}

std::string linea_detalle(const std::string& fecha, double hora) {
    return fecha + hora_texto(hora, ".") +
           "[-1.0],Moon,3.1415,3,1,2,1,3,1,1,Conj,0,8,2,1,0,a,Sun,10.00,13.14,+3.00,-1.00,1.00";
}

std::pair<std::string, double> momento_prueba(int anio, int mes, int dia, double hora, double paso_dias, int k) {
    const double jd = dias_desde_1900(anio, mes, dia, hora, 0, 0) + 2415020.0 + paso_dias * k;
    double h = (jd + 0.5 - std::floor(jd + 0.5)) * 24;
    return {juliano_a_fecha(jd), h};
}

std::string pasos_prueba(int anio, int mes, int dia, double hora, double paso_dias, int pasos,
                         const std::function<std::pair<float, float>(int)>& totales) {
    std::string t;
    for (int k = 0; k < pasos; ++k) {
        auto [fecha, h] = momento_prueba(anio, mes, dia, hora, paso_dias, k);
        auto [p, n] = totales(k);
        t += linea_detalle(fecha, h) + "\r\n" + linea_total(fecha, h, p, n) + "\r\n\r\n";
    }
    return t;
}

std::vector<Circulo> circulos(const LienzoRegistro& l) {
    std::vector<Circulo> r;
    for (const std::string& s : l.llamadas()) {
        if (const auto v = numeros_entre(s, {"Circle (", ",", "), ", ", "}))
            r.push_back({(*v)[0], (*v)[1], (*v)[2], static_cast<unsigned long>((*v)[3])});
    }
    return r;
}

std::vector<Trazo> trazos(const LienzoRegistro& l) {
    std::vector<Trazo> r;
    for (const std::string& s : l.llamadas()) {
        if (const auto v = numeros_entre(s, {"Line (", ",", ")-(", ",", "), "}))
            r.push_back({(*v)[0], (*v)[1], (*v)[2], (*v)[3], static_cast<unsigned long>((*v)[4])});
    }
    return r;
}

std::vector<std::string> impresos(const LienzoRegistro& l) {
    std::vector<std::string> r;
    for (const std::string& s : l.llamadas())
        if (s.rfind("Print \"", 0) == 0) r.push_back(s.substr(7, s.find('"', 7) - 7));
    return r;
}
