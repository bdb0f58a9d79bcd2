/*
 * repasa walks the log once from first call to last, keeping a pen position, colour, width and
 * font that the setter calls update. Each Print, Line or Circle becomes a record stamped with the
 * values in force at that moment, and moves the pen for the calls after it. Drawing order survives
 * within each list of Repaso but not between lists. Parsing goes by fixed offsets, so it depends
 * on the exact spelling of the logged calls.
 */
#pragma once
// Reads the calls a recording target logged back into what was drawn: each text with its
// place, colour and font, each line and circle with its colour and width, so a test can
// ask for what a person would see rather than for the order of the calls.
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/lienzo_registro.h"
#include "tests/common/numeros_leidos.h"

struct TextoDibujado {
    std::string texto;
    double x = 0, y = 0;   // top-left corner
    Color color = 0;
    std::string cara;
    double tamano = 0;
    bool negrita = false;
};
struct LineaDibujada {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    Color color = 0;
    int ancho = 1;
    // True when the call had a B argument: the two points are then opposite corners, not the ends
    // of a stroke.
    bool caja = false;
};
struct CirculoDibujado {
    double x = 0, y = 0, r = 0;
    Color color = 0;
    int ancho = 1;
};

struct Repaso {
    std::vector<TextoDibujado> textos;
    std::vector<LineaDibujada> lineas;
    std::vector<CirculoDibujado> circulos;
    std::vector<std::string> otras;   // Cls, Refresh ...

    // The texts equal to t.
    std::vector<TextoDibujado> con_texto(const std::string& t) const {
        // Whole-string match, blanks included, so " 2" is not found as "2". A glyph thickened by
        // printing it three times gives three entries.
        std::vector<TextoDibujado> v;
        for (const auto& x : textos)
            if (x.texto == t) v.push_back(x);
        return v;
    }
    std::vector<LineaDibujada> de_color(Color c) const {
        std::vector<LineaDibujada> v;
        for (const auto& x : lineas)
            if (x.color == c) v.push_back(x);
        return v;
    }
};

namespace repaso_detalle {
// Moves i just past the number read, which lets the caller step over the punctuation that follows.
inline double numero(const std::string& s, std::size_t& i) { return lee_numero(s, i); }
inline std::string tras(const std::string& s, const char* prefijo) { return s.substr(std::string(prefijo).size()); }
inline bool empieza(const std::string& s, const char* prefijo) { return s.rfind(prefijo, 0) == 0; }
}  // namespace repaso_detalle

// Replays the calls of a recording target that started in the state of a new target.
inline Repaso repasa(const LienzoRegistro& l) {
    using namespace repaso_detalle;
    Repaso r;
    // These must equal a new target's defaults, since they stamp whatever is drawn before the
    // first setter call.
    double x = 0, y = 0, tamano = 10;
    Color fore = 0;
    int ancho = 1;
    bool negrita = false;
    std::string cara = "Arial";
    for (const std::string& c : l.llamadas()) {
        if (empieza(c, "CurrentX = ")) {
            x = lee_numero(tras(c, "CurrentX = "));
        } else if (empieza(c, "CurrentY = ")) {
            y = lee_numero(tras(c, "CurrentY = "));
        } else if (empieza(c, "ForeColor = ")) {
            fore = static_cast<Color>(std::stoul(tras(c, "ForeColor = ")));
        } else if (empieza(c, "DrawWidth = ")) {
            ancho = std::stoi(tras(c, "DrawWidth = "));
        } else if (empieza(c, "FontSize = ")) {
            tamano = lee_numero(tras(c, "FontSize = "));
        } else if (empieza(c, "FontBold = ")) {
            negrita = c == "FontBold = True";
        } else if (empieza(c, "FontName = \"") && c.find("(refused)") == std::string::npos) {
            // A refused face never gets here: it goes to otras and the previous face stays in
            // force.
            cara = c.substr(12, c.rfind('"') - 12);
        } else if (empieza(c, "Print \"")) {
            // Searching from the end keeps quotation marks inside the text. For Print "Fir"; the
            // closing quote is at 10, so 10 - 7 = 3 characters are taken.
            const std::size_t fin = c.rfind('"');
            const std::string t = c.substr(7, fin - 7);
            r.textos.push_back({t, x, y, fore, cara, tamano, negrita});
            if (c.back() == ';') {
                // A trailing semicolon keeps the pen on the line: two characters at size 10
                // advance it 200. Otherwise it returns to x = 0, 240 lower.
                x += 10 * tamano * static_cast<double>(t.size());
            } else {
                x = 0;
                y += 24 * tamano;
            }
        } else if (empieza(c, "Line ")) {
            std::size_t i = 5;
            LineaDibujada ld;
            if (c[i] == '-') {
                // The short form, "-(" right after "Line ", starts where the previous call left
                // the pen.
                ld.x1 = x;
                ld.y1 = y;
                i += 2;
            } else {
                ++i;
                ld.x1 = numero(c, i);
                ++i;
                ld.y1 = numero(c, i);
                i += 3;
            }
            ld.x2 = numero(c, i);
            ++i;
            ld.y2 = numero(c, i);
            ++i;
            ld.color = fore;
            if (i < c.size() && c.compare(i, 2, ", ") == 0) {
                i += 2;
                // A comma here means the colour was omitted, so ForeColor stands; i stays on that
                // comma so the search for ", B" can still match it.
                if (c[i] != ',') ld.color = static_cast<Color>(numero(c, i));
                ld.caja = c.find(", B", i) != std::string::npos;
            }
            ld.ancho = ancho;
            x = ld.x2;
            y = ld.y2;
            r.lineas.push_back(ld);
        } else if (empieza(c, "Circle (")) {
            std::size_t i = 8;
            CirculoDibujado cd;
            cd.x = numero(c, i);
            ++i;
            cd.y = numero(c, i);
            i += 3;
            cd.r = numero(c, i);
            cd.color = fore;
            if (i < c.size() && c.compare(i, 2, ", ") == 0) {
                i += 2;
                cd.color = static_cast<Color>(numero(c, i));
            }
            cd.ancho = ancho;
            // A circle leaves the pen at its centre, not on its edge.
            x = cd.x;
            y = cd.y;
            r.circulos.push_back(cd);
        } else {
            r.otras.push_back(c);
        }
    }
    return r;
}
