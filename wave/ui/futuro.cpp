#include "wave/ui/futuro.h"

#include <cctype>
#include <cmath>
#include <vector>

#include "core/ayudas.h"
#include "core/numeros.h"
#include "wave/aspectos_onda.h"

namespace {

bool es_digito(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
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
    if (i != s.size() || minutos > 59) return std::nullopt;
    int h24;
    if (marca.empty()) {
        if (hora > 23) return std::nullopt;
        h24 = hora;
    } else {
        if (hora > 12) return std::nullopt;
        h24 = hora % 12 + (marca == "PM" ? 12 : 0);
    }
    const int h12 = h24 % 12 == 0 ? 12 : h24 % 12;
    return dos_cifras(h12) + ":" + dos_cifras(minutos) + (h24 < 12 ? " AM" : " PM");
}

// The text split at the first of the separators that splits it.
std::vector<std::string> parte_hora(std::string_view s) {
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

    const std::string copia = s;
    if (auto h = hora_del_dia(s)) s = *h;
    const std::string m = mayusculas(s);
    if (m.find("AM") == std::string::npos && m.find("PM") == std::string::npos)
        s = copia + (hora < 12 ? " AM" : " PM");

    std::vector<std::string> partes = parte_hora(s);
    const double h = Val(partes[0]);
    if (h > 12)
        partes[0] = Str(h - 12);
    else if (h < 1)
        partes[0] = Str(h + 12);
    if (partes.size() > 1 && Val(partes[1]) > 59) partes[1] = "59";
    return partes[0] + ":" + (partes.size() > 1 ? partes[1] : std::string());
}

HoraInicio lee_hora_inicio(std::string_view texto) {
    std::vector<std::string> partes = parte(texto, ':');
    const std::string segunda = partes.size() > 1 ? partes[1] : std::string();
    HoraInicio r;
    r.hora = Int(Val(partes[0]));
    const bool tarde = mayusculas(segunda).find('P') != std::string::npos;
    if (tarde && r.hora < 12)
        r.hora += 12;
    else if (!tarde && r.hora == 12)
        r.hora = 0;
    r.minutos = Val(segunda);
    r.centesimas = std::nearbyint(r.minutos / 0.6);   // halves to the even neighbour
    return r;
}

std::string comprueba_campos(std::string_view anio, std::string_view mes, std::string_view dia,
                             std::string_view hora, std::string_view periodo, std::string_view salto) {
    if (anio.empty()) return "Anio";
    const double m = Val(mes), d = Val(dia), h = Val(hora);
    if (m < 1 || m > 12) return "Mes";
    if (d < 1 || d > 31) return "Dia";
    if (h < 0 || h > 24) return "Hora";
    if (Val(periodo) < 1) return "Periodo";
    if (Val(salto) < 1) return "Salto";
    return "";
}

std::optional<std::string> grafico_elegido(std::string_view nombre) {
    const std::string propio = mayusculas(nombre_archivo(nombre));
    if (propio.find(".TGR") == std::string::npos) {
        if (propio.find('.') != std::string::npos) return std::nullopt;
        const std::string r = recorta(nombre);
        if (r.empty()) return std::nullopt;
        return r + ".TGR";
    }
    if (nombre == "*.tgr") return std::nullopt;
    return std::string(nombre);
}

std::string normaliza_hora_recordada(std::string_view texto, bool& aviso) {
    std::string s(texto);
    const size_t p = s.find("M:");
    if (p == 3) {
        s = s.substr(0, 2) + ":00 " + s.substr(2, 2);
    } else if (p == 2) {
        s = s.substr(0, 1) + ":00 " + s.substr(1, 2);
    } else if (p != std::string::npos) {
        aviso = true;
    }
    const size_t dos_puntos = s.find(':');
    if (dos_puntos != std::string::npos && std::fabs(Val(s.substr(0, dos_puntos))) > 23)
        s = "12:" + s.substr(dos_puntos + 1);
    return s;
}

std::string carpeta_periodo(std::string_view modo, int precision) {
    if (modo.find("#P") == std::string_view::npos) return "Aspect_Files\\Mundane\\";
    return carpeta_precision(precision);
}

std::string archivo_periodo(int codigo, std::string_view modo, int precision, bool detalle,
                            std::string_view actual) {
    const std::string carpeta = carpeta_periodo(modo, precision);
    const std::vector<std::string> campos = parte(modo);
    if (campos.size() > 1) return carpeta + campos[1];
    const bool personal = modo == "#P";
    std::string archivo;
    switch (codigo) {
        case 1: archivo = personal ? "1_Day-100.aps" : "1_Day-100-Mundane.aps"; break;
        case 2:
            if (personal)
                archivo = detalle ? "1_Week-100+MO.aps" : "1_Week-100.aps";
            else
                archivo = detalle ? "1_Week-100-Mundane+MO.aps" : "1_Week-100-Mundane.aps";
            break;
        case 3: archivo = personal ? "1_Month-100.aps" : "1_Month-100-Mundane.aps"; break;
        case 4: archivo = personal ? "1_Year-100.aps" : "1_Year-100-Mundane.aps"; break;
        case 5: archivo = personal ? "2_Hours-100.aps" : "2_Hours-100-Mundane.aps"; break;
        case 6: archivo = personal ? "3_Days-100.aps" : "3_Days-100-Mundane.aps"; break;
        case 7: archivo = personal ? "6_Hours-100.aps" : "6_Hours-100-Mundane.aps"; break;
        case 8: archivo = personal ? "6_Month-100.aps" : std::string(actual); break;
        default: break;
    }
    return carpeta + archivo;
}
