#pragma once
// A wave aspect file in which every point meets every point, for runs that must reach
// every point, both declination aspects and every selector road of the loop.
#include <string>
#include <vector>

#include "core/ayudas.h"

// The file's text, with [puntos] formula and numformula as given; ancho multiplies every
// orb (whole numbers) for runs that want more matches.
inline std::string aps_todos(const std::string& formula = "0", const std::string& numformula = "0", int ancho = 1) {
    const std::vector<std::string> codigos =
        parte("XX,SU,NO,MO,ME,VE,MA,JU,SA,UR,NE,PL,AS,02,03,IC,05,06,DS,08,09,MC,11,12,EP,VX,PF");
    struct Linea {
        const char *nombre, *angulo;
        int orbe;
        const char* resto;   // weight and two scoring triples
    };
    const Linea lineas[] = {
        {"Conjunction", "0", 3, "1,1,0.5,c,0.5,1,b"},   {"Conjunction", "360", 3, "1,1,0.5,c,0.5,1,b"},
        {"Opposition", "180", 3, "1,0.3,0.7,b,0,1,b"},  {"Square", "90", 2, "0.9,0,1,b,0,0.5,b"},
        {"Square", "270", 2, "0.9,0,1,b,0,0.5,b"},      {"Trine", "120", 2, "0.8,1,0,a,0.7,0,a"},
        {"Trine", "240", 2, "0.8,1,0,a,0.7,0,a"},       {"Sextile", "60", 1, "0.6,0,0,d,0.6,0,a"},
        {"Parallel", "-1", 1, "0.8,0.8,0,a,0.4,0.2,c"}, {"Contraparallel", "-2", 1, "0.8,0.2,0.4,c,0,0.8,b"},
    };
    std::string t = "[Aspectos]\r\n";
    int k = 0;
    for (const Linea& l : lineas)
        t += std::to_string(k++) + "=" + l.nombre + "," + l.angulo + "," + std::to_string(l.orbe * ancho) + "," +
             l.resto + "\r\n";
    t += std::to_string(k) + "=\r\n";
    for (size_t i = 1; i <= 26; ++i) {
        t += "[" + codigos[i] + "]\r\n";
        for (size_t j = 1; j <= 26; ++j)
            t += codigos[j] + "=" + std::to_string(1 + (i + j) % 3) + ",1," + std::to_string(1 + i % 2) + ",1," +
                 std::to_string(1 + (i * j) % 2) + "\r\n";
    }
    t += "[Predic]\r\ngraduar=500\r\ngenerico=10\r\nmediap=20\r\nmedian=20\r\n";
    return t + "[puntos]\r\nformula=" + formula + "\r\nnumformula=" + numformula + "\r\n";
}
