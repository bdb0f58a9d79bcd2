/*
 * Builds the text of graph files and turns a recorded drawing log back into values that tests can
 * compare. The makers join a header line to a body of steps, and conjunto_de_dos_prueba writes two
 * such graphs with their comment and aspect files. The readers scan the logged calls as text and
 * keep those whose format matches. Nothing is shared between calls, so each result depends on its
 * arguments and, for the set, on the folder.
 */
#include "tests/graph/grafico_prueba.h"

#include <cmath>
#include <cstdio>

#include "core/ayudas.h"
#include "core/calendario.h"
#include "core/numeros.h"
#include "wave/grafico.h"

std::string cabecera_prueba(double paso_dias, double lapso_dias, const std::string& escala, const std::string& nombre,
                            const std::string& apellido, const std::string& aspectos) {
    // The step goes through float, so 1.0 / 24 is written with single precision, while the span
    // keeps its double digits. The caller adds the line end.
    return Str(static_cast<float>(paso_dias)) + "," + Str(lapso_dias) + "," + escala + "," + nombre + "," +
           apellido + "," + aspectos + ", Madrid,Spain, Placidus,";
}

std::string linea_total(const std::string& fecha, double hora, float positivo, float negativo) {
    // The signs are fixed text, so both totals must be zero or more.
    return fecha + hora_texto(hora, ".") + ", +" + Str(positivo) + ", -" + Str(negativo) + ", +" +
           numero_texto(positivo, 2) + "%, -" + numero_texto(negativo, 2) + "%";
}

std::string linea_detalle(const std::string& fecha, double hora) {
    // Date and hour take 16 characters and the fixed fields 82: 98 in all, above the 89 that
    // es_linea_total still accepts.
    return fecha + hora_texto(hora, ".") +
           "[-1.0],Moon,3.1415,3,1,2,1,3,1,1,Conj,0,8,2,1,0,a,Sun,10.00,13.14,+3.00,-1.00,1.00";
}

std::pair<std::string, std::string> conjunto_de_dos_prueba(const CarpetaPrueba& carpeta) {
    carpeta.escribe("Aspect_Files/y.aps", "[Predic]\r\nmediap=10\r\nmedian=10\r\n");
    auto diario = [&](const std::string& nombre, int dia, int n, const std::string& aspectos) {
        carpeta.escribe(nombre, cabecera_prueba(1, n, "5000", "Ana", "Ruiz", aspectos) + "\r\n" +
                                    pasos_prueba(2026, 3, dia, 10, 1, n, [](int k) {
                                        // The pairs repeat only after 45 steps, so no two steps of
                                        // a graph share both totals; k = 10 gives 300 and 0.
                                        return std::pair<float, float>{300.0f * (k % 9), 200.0f * (k % 5)};
                                    }));
        return carpeta.archivo(nombre);
    };
    carpeta.escribe("a.tcm", "first\r\n");
    carpeta.escribe("b.tcm", "second\r\n");
    return {diario("a.tgr", 1, 20, "Aspect_Files\\x.aps"), diario("b.tgr", 8, 15, "Aspect_Files\\y.aps")};
}

std::pair<std::string, double> momento_prueba(int anio, int mes, int dia, double hora, double paso_dias, int k) {
    // Each moment is reckoned from the start, so rounding does not build up over the steps.
    const double jd = dias_desde_1900(anio, mes, dia, hora, 0, 0) + 2415020.0 + paso_dias * k;
    // Julian days begin at noon: a whole jd gives a fraction of 0.5 here, which is 12 hours.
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
        Circulo c{};
        // Any other logged call yields fewer than four values and is passed over.
        if (std::sscanf(s.c_str(), "Circle (%lf,%lf), %lf, %lu", &c.x, &c.y, &c.r, &c.color) == 4) r.push_back(c);
    }
    return r;
}

std::vector<Trazo> trazos(const LienzoRegistro& l) {
    std::vector<Trazo> r;
    for (const std::string& s : l.llamadas()) {
        Trazo t{};
        if (std::sscanf(s.c_str(), "Line (%lf,%lf)-(%lf,%lf), %lu", &t.x1, &t.y1, &t.x2, &t.y2, &t.color) == 5)
            r.push_back(t);
    }
    return r;
}

std::vector<std::string> impresos(const LienzoRegistro& l) {
    std::vector<std::string> r;
    for (const std::string& s : l.llamadas())
        if (s.rfind("Print \"", 0) == 0) r.push_back(s.substr(7, s.find('"', 7) - 7));
    return r;
}

// Replays the log in order, since a text's place depends on the position, font size and texts
// logged before it.
std::vector<CajaTexto> cajas_impresas(const LienzoRegistro& l) {
    std::vector<CajaTexto> r;
    double x = 0, y = 0, puntos = 10;
    for (const std::string& s : l.llamadas()) {
        double v = 0;
        if (std::sscanf(s.c_str(), "CurrentX = %lf", &v) == 1) x = v;
        if (std::sscanf(s.c_str(), "CurrentY = %lf", &v) == 1) y = v;
        if (std::sscanf(s.c_str(), "FontSize = %lf", &v) == 1) puntos = v;
        if (s.rfind("Print \"", 0) == 0) {
            // The last quote closes the text, so quotes inside it stay part of it.
            const size_t fin = s.rfind('"');
            const std::string t = s.substr(7, fin - 7);
            // Five characters at size 9 make a box 450 wide and 216 high.
            r.push_back({x, y, 10 * puntos * static_cast<double>(t.size()), 24 * puntos, t});
            // the position Print leaves: the next line, or after the text
            if (s.compare(fin + 1, 1, ";") == 0) {
                x += r.back().ancho;
            } else {
                x = 0;
                y += r.back().alto;
            }
        }
    }
    return r;
}
