/*
 * Carries out the part of drawing that is the same on each target: it checks and stores the state,
 * writes the recording and hands the painting to the virtual hooks. A drawing call is recorded
 * first, then painted, so its line stands in the recording even if the hook throws. The recorded
 * text is built only while registrando is set. Positions carry over between calls: where Line,
 * Circle or Print ends is where the next LineHasta or Print begins.
 */
#include "platform/lienzo.h"

#include <array>
#include <charconv>

namespace {

// Shortest text that reads back as the same number: "15", "970.5", "-0.25".
std::string numero(double v) {
    // The shortest form of a double needs at most 24 characters, so 32 always suffice and r.ec
    // needs no check. to_chars ignores the locale, so the decimal sign stays a point.
    std::array<char, 32> b{};
    auto r = std::to_chars(b.data(), b.data() + b.size(), v);
    return std::string(b.data(), r.ptr);
}

// Quotes inside the text are not doubled or escaped: a"b is recorded as "a"b".
std::string entre_comillas(std::string_view t) {
    std::string s = "\"";
    s += t;
    s += '"';
    return s;
}

std::string punto(double x, double y) { return "(" + numero(x) + "," + numero(y) + ")"; }

// The colour and box part of a Line record: ", 255, B", ", , BF", ", 255" or "".
std::string cola_linea(std::optional<Color> c, Caja caja) {
    std::string s;
    // A box without a colour still gets the colour's comma, so the flag keeps its place: borde
    // alone gives ", , B", while colour 255 alone gives ", 255".
    if (c || caja != Caja::no) s += ", " + (c ? std::to_string(*c) : std::string());
    if (caja == Caja::borde) s += ", B";
    if (caja == Caja::llena) s += ", BF";
    return s;
}

}  // namespace

Color QBColor(int n) {
    static constexpr std::array<Color, 16> paleta = {
        rgb(0, 0, 0),       rgb(0, 0, 128),     rgb(0, 128, 0),     rgb(0, 128, 128),
        rgb(128, 0, 0),     rgb(128, 0, 128),   rgb(128, 128, 0),   rgb(192, 192, 192),
        rgb(128, 128, 128), rgb(0, 0, 255),     rgb(0, 255, 0),     rgb(0, 255, 255),
        rgb(255, 0, 0),     rgb(255, 0, 255),   rgb(255, 255, 0),   rgb(255, 255, 255),
    };
    // The cast makes negative numbers wrap too, so the index stays within 0 to 15: 16 gives entry
    // 0 and -1 gives entry 15.
    return paleta[static_cast<unsigned>(n) & 15];
}

void lienzo::CurrentX(double x) {
    x_ = x;
    if (registrando) anota("CurrentX = " + numero(x));
}

void lienzo::CurrentY(double y) {
    y_ = y;
    if (registrando) anota("CurrentY = " + numero(y));
}

void lienzo::ForeColor(Color c) {
    fore_ = c;
    if (registrando) anota("ForeColor = " + std::to_string(c));
    al_cambiar_estado();
}

void lienzo::BackColor(Color c) {
    back_ = c;
    if (registrando) anota("BackColor = " + std::to_string(c));
    al_cambiar_estado();
}

void lienzo::DrawWidth(int pixeles) {
    // Checked before anything is stored, so a refused width leaves state and recording as they
    // were.
    if (pixeles < 1) throw std::invalid_argument("DrawWidth below 1");
    ancho_ = pixeles;
    if (registrando) anota("DrawWidth = " + std::to_string(pixeles));
    al_cambiar_estado();
}

void lienzo::DrawStyle(EstiloLinea e) {
    estilo_ = e;
    if (registrando) anota("DrawStyle = " + std::to_string(static_cast<int>(e)));
    al_cambiar_estado();
}

void lienzo::FontName(std::string_view cara) {
    try {
        // Unlike the other setters, the target is asked before cara_ changes: during this call
        // FontName() still gives the former face, and a refusal needs no undoing.
        al_cambiar_fuente(cara);
    } catch (const FuenteRechazada&) {
        if (registrando) anota("FontName = " + entre_comillas(cara) + " (refused)");
        throw;
    }
    cara_ = std::string(cara);
    if (registrando) anota("FontName = " + entre_comillas(cara));
}

void lienzo::FontSize(double puntos) {
    // Written as a negated range so that NaN, which fails both comparisons, is refused too.
    if (!(puntos > 0 && puntos <= 2160)) throw std::invalid_argument("font size out of range");
    puntos_ = puntos;
    if (registrando) anota("FontSize = " + numero(puntos));
    al_cambiar_estado();
}

void lienzo::FontBold(bool b) {
    negrita_ = b;
    if (registrando) anota(b ? "FontBold = True" : "FontBold = False");
    al_cambiar_estado();
}

void lienzo::FontTransparent(bool t) {
    transparente_ = t;
    if (registrando) anota(t ? "FontTransparent = True" : "FontTransparent = False");
}

void lienzo::texto_transparente() {
    Print(" ", false);
    FontTransparent(true);
}

void lienzo::Cls() {
    if (registrando) anota("Cls");
    x_ = 0;
    y_ = 0;
    pinta_cls();
}

void lienzo::Refresh() {
    if (registrando) anota("Refresh");
    pinta_refresh();
}

void lienzo::Line(double x1, double y1, double x2, double y2, std::optional<Color> c, Caja caja) {
    if (registrando) anota("Line " + punto(x1, y1) + "-" + punto(x2, y2) + cola_linea(c, caja));
    pinta_linea(x1, y1, x2, y2, c.value_or(fore_), caja);
    x_ = x2;
    y_ = y2;
}

void lienzo::LineHasta(double x2, double y2, std::optional<Color> c, Caja caja) {
    if (registrando) anota("Line -" + punto(x2, y2) + cola_linea(c, caja));
    // x_ and y_ still hold the previous end here; they must change only after painting.
    pinta_linea(x_, y_, x2, y2, c.value_or(fore_), caja);
    x_ = x2;
    y_ = y2;
}

void lienzo::Circle(double x, double y, double r, std::optional<Color> c) {
    if (registrando)
        anota("Circle " + punto(x, y) + ", " + numero(r) + (c ? ", " + std::to_string(*c) : ""));
    pinta_circulo(x, y, r, c.value_or(fore_));
    x_ = x;
    y_ = y;
}

void lienzo::Print(std::string_view texto, bool salto) {
    if (registrando) anota("Print " + entre_comillas(texto) + (salto ? "" : ";"));
    pinta_texto(x_, y_, texto);
    if (salto) {
        // x_ returns to 0, not to the column where the text began, so an indented block must set
        // CurrentX before each line.
        y_ += TextHeight(texto);
        x_ = 0;
    } else {
        x_ += TextWidth(texto);
    }
}
