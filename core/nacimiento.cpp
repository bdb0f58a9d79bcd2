/*
 * Checks the text fields of a birth record and turns them into numbers. campo_danado names the
 * first field that breaks a rule, and the aviso functions wrap that name in a message with the
 * file, record and person. datos_nacimiento and lugar_geografico convert without checking ranges,
 * so a damaged record has to be caught beforehand. The two use opposite signs for longitude.
 */
#include "core/nacimiento.h"

#include <cmath>
#include <string_view>
#include <utility>

#include "core/estado.h"
#include "core/numeros.h"
#include "core/personas.h"
#include "core/textos.h"
#include "platform/texto1252.h"

namespace {

// Taking the array by reference lets N follow the size of the record field, so fields of different
// widths share one reader.
template <std::size_t N>
double valor(const char (&f)[N]) {
    return Val(campo(f));
}

// A number field within [minimo, maximo]; a field without a number only when it may be
// empty (it then reads as 0).
template <std::size_t N>
bool en_rango(const char (&f)[N], double minimo, double maximo, bool obligatorio = false) {
    const std::string t = campo(f);
    if (!tiene_numero(t)) return !obligatorio;
    const double v = Val(t);
    return v >= minimo && v <= maximo;   // NaN is in no range
}

// A hemisphere letter: one of the two, or blank or never written (the chart then reads
// the second).
bool letra(char c, char a, char b) { return c == a || c == b || c == ' ' || c == '\0'; }

}  // namespace

std::string campo_danado(const RegistroNatal& r) {
    const std::string mes = campo(r.Mes), anio = campo(r.Anio);
    // The sums catch what the single fields cannot: 90 degrees and 30 minutes are each in range,
    // but together make 90.5, which is reported as LatGra.
    const double lon = valor(r.LonGra) + valor(r.LonMin) / 60 + valor(r.LonSeg) / 3600;
    const double lat = valor(r.LatGra) + valor(r.LatMin) / 60 + valor(r.LatSeg) / 3600;
    // The order of the table decides which fault is named when there are several. Hour 24 is
    // accepted because datos_nacimiento reads it as no birth hour.
    const std::pair<const char*, bool> reglas[] = {
        {"Anio", en_rango(r.Anio, -999, 9999, true)},
        {"Mes", en_rango(r.Mes, 1, 12, true)},
        {"Dia", tiene_numero(campo(r.Dia)) && valor_aceptado(CajaNatal::dia, campo(r.Dia), mes, anio)},
        {"Hora", en_rango(r.Hora, 0, 24, true)},
        {"Minutos", en_rango(r.Minutos, 0, 59)},
        {"Segundos", en_rango(r.Segundos, 0, 59)},
        {"HusoHor", en_rango(r.HusoHor, -14, 12)},
        {"HusoMin", en_rango(r.HusoMin, 0, 59)},
        {"LonGra", en_rango(r.LonGra, 0, 360) && lon <= 360},
        {"LonMin", en_rango(r.LonMin, 0, 59)},
        {"LonSeg", en_rango(r.LonSeg, 0, 59)},
        {"LonEW", letra(r.LonEW[0], 'E', 'W')},
        {"LatGra", en_rango(r.LatGra, 0, 90) && lat <= 90},
        {"LatMin", en_rango(r.LatMin, 0, 59)},
        {"LatSeg", en_rango(r.LatSeg, 0, 59)},
        {"LatNS", letra(r.LatNS[0], 'N', 'S')},
    };
    for (const auto& [nombre, bien] : reglas)
        if (!bien) return nombre;
    return "";
}

// Several fields share one label, so a bad LonMin is shown under the longitude label. A name
// outside the table, or a label the language file lacks, falls back to the field name itself. The
// parameter hides the function campo() in this body.
std::string etiqueta_campo(const std::string& campo) {
    static constexpr std::pair<std::string_view, const char*> kEtiquetas[] = {
        {"Anio", "Anio"},       {"Mes", "Mes"},         {"Dia", "Dia"},         {"Hora", "Hora"},
        {"Minutos", "Minutos"}, {"Segundos", "Seg"},    {"HusoHor", "Zona"},    {"HusoMin", "Zona"},
        {"LonGra", "Longitud"}, {"LonMin", "Longitud"}, {"LonSeg", "Longitud"}, {"LonEW", "Longitud"},
        {"LatGra", "Latitud"},  {"LatMin", "Latitud"},  {"LatSeg", "Latitud"},  {"LatNS", "Latitud"},
    };
    for (const auto& [nombre, clave] : kEtiquetas) {
        if (nombre != campo) continue;
        const std::string t = texto_idioma("Datos Natales", clave);
        return t.empty() ? campo : t;
    }
    return campo;
}

std::string aviso_registro_danado(const std::string& archivo, int numero, const RegistroNatal& r,
                                  const std::string& campo_malo) {
    std::string t = texto_idioma("Mensajes", "registro_danado");
    if (t.empty()) t = "registro_danado";   // a language file without the text still names the fault
    std::string palabra = texto_idioma("Mensajes", "registro");
    if (palabra.empty()) palabra = "record";
    return t + "\n" + ruta_en_texto(archivo) + ", " + palabra + " " + std::to_string(numero) + " (" + texto_persona(r) +
           "): " + etiqueta_campo(campo_malo);
}

std::string aviso_persona_actual(const RegistroNatal& r) {
    const std::string malo = campo_danado(r);
    if (malo.empty()) return "";
    // The file and the record number come from the program's state and not from r, so r must be
    // the person in use or the message points to another record.
    return aviso_registro_danado(ruta_archivo_natal(nucleo().archivo_natal), ultimo_nombre(), r, malo);
}

std::string aviso_persona_actual() { return aviso_persona_actual(nucleo().reg_natal); }

DatosNacimiento datos_nacimiento(const RegistroNatal& r) {
    DatosNacimiento d;
    d.anio = valor(r.Anio);
    d.mes = valor(r.Mes);
    d.dia = valor(r.Dia);
    // Hours with a decimal fraction: 6 h 30 min 36 s gives 0.5 + 6 + 0.01 = 6.51.
    d.hora = valor(r.Minutos) / 60 + valor(r.Hora) + valor(r.Segundos) / 3600;
    // The floor also catches hour 24 with minutes, so 24.5 becomes 12 and the minutes are lost.
    if (std::floor(d.hora) == 24) d.hora = 12;   // no birth hour: cast for noon, local time
    // The zone and the place are single precision, as the record's readers keep them.
    d.zona = huso_registro(r);
    d.longitud = static_cast<float>(valor(r.LonGra) + valor(r.LonMin) / 60 + valor(r.LonSeg) / 3600);
    // The fields hold the size and the letter the side, with east negative here: 3 degrees 30
    // minutes E gives -3.5.
    if (campo(r.LonEW) == "E") d.longitud = -d.longitud;
    d.latitud = static_cast<float>(valor(r.LatGra) + valor(r.LatMin) / 60 + valor(r.LatSeg) / 3600);
    if (campo(r.LatNS) == "S") d.latitud = -d.latitud;
    // Set from TipoHora alone: hour 24 does not raise it, and it does not change d.hora.
    d.hora_desconocida = campo(r.TipoHora) == "00";
    return d;
}

// Takes the record by non-const reference because it rewrites Lugar in place, without its NULs,
// before converting the rest.
DatosNacimiento lee_nacimiento(RegistroNatal& r) {
    asigna(r.Lugar, quita_nulos(campo(r.Lugar)));
    return datos_nacimiento(r);
}

LugarGeografico lugar_geografico(const RegistroNatal& r) {
    // NULs are removed before the number is read, and Fix drops the decimals of each part before
    // they are added, unlike in datos_nacimiento.
    auto entero = [](const auto& f) { return Fix(Val(quita_nulos(campo(f)))); };
    LugarGeografico g;
    g.longitud = entero(r.LonGra) + entero(r.LonMin) / 60 + entero(r.LonSeg) / 3600;
    // West is negative here, the reverse of DatosNacimiento, so the two longitudes cannot be
    // exchanged without changing the sign.
    if (quita_nulos(campo(r.LonEW)) == "W") g.longitud = -g.longitud;
    g.latitud = entero(r.LatGra) + entero(r.LatMin) / 60 + entero(r.LatSeg) / 3600;
    if (quita_nulos(campo(r.LatNS)) == "S") g.latitud = -g.latitud;
    return g;
}
