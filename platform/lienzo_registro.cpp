/*
 * Answers text measures by arithmetic and gathers lines of text in place of a picture. The
 * painting hooks are empty, while the printer calls append their own lines through anota; texto
 * then joins the list in call order.
 */
#include "platform/lienzo_registro.h"

#include "platform/texto1252.h"

namespace {
std::string mayus(std::string_view t) {
    std::string s(t);
    for (char& c : s) c = mayuscula_1252(c);
    return s;
}
}  // namespace

LienzoRegistro::LienzoRegistro(double ancho_interior, double alto_interior, double ancho_exterior,
                               double alto_exterior, bool impresora)
    : ancho_i_(ancho_interior), alto_i_(alto_interior), ancho_e_(ancho_exterior),
      alto_e_(alto_exterior), impresora_(impresora) {
    registrando = true;
}

double LienzoRegistro::TextWidth(std::string_view texto) const {
    // Four bytes at FontSize 10 give 10 * 10 * 4 = 400 twips.
    return 10.0 * FontSize() * static_cast<double>(texto.size());
}

double LienzoRegistro::TextHeight(std::string_view) const { return 24.0 * FontSize(); }

void LienzoRegistro::EndDoc() { anota("EndDoc"); }

void LienzoRegistro::NewPage() { anota("NewPage"); }

void LienzoRegistro::Orientation(int o) {
    orientacion_ = o;
    anota("Orientation = " + std::to_string(o));
}

void LienzoRegistro::rechaza_cara(const std::string& cara) { rechazadas_.insert(mayus(cara)); }

void LienzoRegistro::al_cambiar_fuente(std::string_view cara) {
    // Both sides are folded by mayus, so refusing "arial" also refuses "ARIAL"; the exception is
    // built from the face as it was asked for.
    if (rechazadas_.count(mayus(cara))) throw FuenteRechazada(std::string(cara));
}

std::string LienzoRegistro::texto() const {
    std::string s;
    for (const auto& l : llamadas_) s += l + "\n";
    return s;
}
