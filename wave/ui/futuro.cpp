/*
 * Turns typed or remembered text into what a wave run needs: a start time, a verdict on the
 * fields, a graph file name and the path of an aspect file. The functions keep no state between
 * calls and report through their results, or through aviso, so the caller does the telling. For a
 * period command, archivo_periodo puts the folder from carpeta_periodo before a file name.
 */
#include "wave/ui/futuro.h"

#include <cmath>
#include <vector>

#include "core/ayudas.h"
#include "core/numeros.h"
#include "wave/aspectos_onda.h"

HoraInicio lee_hora_inicio(std::string_view texto) {
    std::vector<std::string> partes = parte(texto, ':');
    const std::string segunda = partes.size() > 1 ? partes[1] : std::string();
    HoraInicio r;
    r.hora = Int(Val(partes[0]));
    // A P anywhere after the colon means afternoon: "1:30 PM" gives 13, "12:30 PM" stays 12 and
    // "12:30 AM" gives 0.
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
    // The order decides which message comes first when several fields fail. Both 0 and 24 pass as
    // hours.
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
    // The bare pattern contains ".TGR" once in capitals, so it passes the extension test above and
    // has to be turned away here.
    if (nombre == "*.tgr") return std::nullopt;
    return std::string(nombre);
}

std::string normaliza_hora_recordada(std::string_view texto, bool& aviso) {
    std::string s(texto);
    // The position of "M:" tells how many digits the hour has: 3 for "11PM:", 2 for "9AM:", which
    // becomes "9:00 AM". Whatever follows the mark is dropped, and "23:15" has no mark and stays
    // as it is. aviso is only ever set here, so the caller must clear it first.
    const size_t p = s.find("M:");
    if (p == 3) {
        s = s.substr(0, 2) + ":00 " + s.substr(2, 2);
    } else if (p == 2) {
        s = s.substr(0, 1) + ":00 " + s.substr(1, 2);
    } else if (p != std::string::npos) {
        aviso = true;
    }
    const size_t dos_puntos = s.find(':');
    // Only the hour is replaced: "24:10" becomes "12:10".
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
    // A file named in the mode text wins over codigo. Past this point modo is a single field, so
    // comparing it whole with "#P" is enough.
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
        // Any other code leaves the name empty, and the result is the folder alone.
        default: break;
    }
    return carpeta + archivo;
}
