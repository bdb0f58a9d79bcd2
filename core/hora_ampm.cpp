/*
 * Turns a typed time into the 12-hour form. normaliza_hora first unifies the A.M. and P.M.
 * spellings and makes sure there is a separator, then lets hora_del_dia read the text strictly.
 * What that refuses keeps its own pieces, gets a mark from its hour and has its limits applied.
 * Both routes end by splitting with parte_hora and joining with ":".
 */
#include "core/hora_ampm.h"

#include <optional>
#include <vector>

#include "core/ayudas.h"
#include "core/numeros.h"

namespace {

bool es_digito(char c) { return c >= '0' && c <= '9'; }
bool es_blanco(char c) { return c == ' ' || c == '\t'; }

std::string dos_cifras(int n) { return formato_ceros(n, 2); }

// The time of day a text reads as: an hour of one or two digits, optionally ":" and up
// to two digits of minutes, optionally AM or PM, blanks allowed between. Written back
// in the 12-hour form; nothing for any other text.
std::optional<std::string> hora_del_dia(std::string_view s) {
    size_t i = 0;
    auto salta = [&] {
        while (i < s.size() && es_blanco(s[i])) ++i;
    };
    auto numero = [&](size_t maximo, int& valor) {
        size_t n = 0;
        valor = 0;
        while (i < s.size() && es_digito(s[i]) && n < maximo) {
            valor = valor * 10 + (s[i] - '0');
            ++i;
            ++n;
        }
        return n;
    };
    salta();
    int hora = 0, minutos = 0;
    if (numero(2, hora) == 0) return std::nullopt;
    salta();
    if (i < s.size() && s[i] == ':') {
        ++i;
        salta();
        // The digit count is ignored on purpose of the format: "9:" is valid and has 0 minutes.
        numero(2, minutos);
        salta();
    }
    std::string marca;
    if (i + 2 <= s.size()) {
        const std::string m = mayusculas(s.substr(i, 2));
        if (m == "AM" || m == "PM") {
            marca = m;
            i += 2;
        }
    }
    salta();
    // Leftover characters refuse the whole text: "130" reads as hour 13 and stops at the "0".
    if (i != s.size() || minutos > 59) return std::nullopt;
    int h24;
    if (marca.empty()) {
        if (hora > 23) return std::nullopt;
        h24 = hora;
    } else {
        if (hora > 12) return std::nullopt;
        // The remainder makes 12 AM hour 0 and 12 PM hour 12; h12 below turns both back into 12.
        h24 = hora % 12 + (marca == "PM" ? 12 : 0);
    }
    const int h12 = h24 % 12 == 0 ? 12 : h24 % 12;
    return dos_cifras(h12) + ":" + dos_cifras(minutos) + (h24 < 12 ? " AM" : " PM");
}

// The text split at the first of the separators that splits it.
std::vector<std::string> parte_hora(std::string_view s) {
    // The colon is tried first, so "09:30 PM" splits there and not at its blank.
    for (char sep : {':', '.', ' '}) {
        std::vector<std::string> p = parte(s, sep);
        if (p.size() > 1) return p;
    }
    return {std::string(s)};
}

}  // namespace

std::string normaliza_hora(std::string_view texto) {
    std::string s = recorta(texto);
    size_t p = mayusculas(s).find("A.M.");
    // Upper-casing keeps one byte per letter, so p is also valid in s. Whatever follows the mark
    // is dropped.
    if (p != std::string::npos) s = s.substr(0, p) + " AM";
    p = mayusculas(s).find("P.M.");
    if (p != std::string::npos) s = s.substr(0, p) + " PM";

    size_t sep = s.find(':');
    if (sep == std::string::npos) sep = s.find('.');
    if (sep == std::string::npos) sep = s.find(' ');
    if (sep == std::string::npos) {
        s += ':';
        sep = s.size() - 1;
    }
    const double hora = Val(std::string_view(s).substr(0, sep));

    // Kept with its separator for the fallback below, which adds the mark to the text as typed.
    const std::string copia = s;
    if (auto h = hora_del_dia(s)) s = *h;
    const std::string m = mayusculas(s);
    if (m.find("AM") == std::string::npos && m.find("PM") == std::string::npos)
        s = copia + (hora < 12 ? " AM" : " PM");

    std::vector<std::string> partes = parte_hora(s);
    const double h = Val(partes[0]);
    // A time hora_del_dia accepted already has an hour from 1 to 12, so these limits change only
    // refused texts.
    if (h > 12)
        partes[0] = Str(h - 12);
    else if (h < 1)
        partes[0] = Str(h + 12);
    // The whole piece is replaced, mark included: "10:75" becomes "10:75 AM" and then "10:59".
    if (partes.size() > 1 && Val(partes[1]) > 59) partes[1] = "59";
    return partes[0] + ":" + (partes.size() > 1 ? partes[1] : std::string());
}
