/*
 * Holds the fixed rules behind the easy-mode window as plain functions on values, with no window
 * or file access. A theme number selects a list of period indices, and a theme with one of those
 * indices then yields the aspect file name and the request text built around it. The index into
 * kPeriodosFacil is what ties these steps together, and it differs from the period's codigo. The
 * remaining functions are independent of the themes: they turn a natal record, a stored record
 * number, a picture size or a list entry into what the person panel needs. The only state kept is
 * the period table, built once on first use.
 */
#include "wave/ui/reglas_facil.h"

#include <cmath>

#include "core/ayudas.h"
#include "core/numeros.h"
#include "core/textos.h"

namespace {

// The theme table: the periods of each theme by their [Pantalla] keys, in list order.
constexpr std::array<std::array<std::string_view, 10>, kTemas> kTablaTemas{{
    {"hoy", "3dias", "semana", "detalle", "mes", "6mes"},
    {"hoy", "3dias", "semana", "detalle", "mes"},
    {"hoy", "3dias", "semana", "detalle", "mes"},
    {"hoy", "3dias", "semana", "detalle", "mes", "6mes", "anio"},
    {"2horas", "6horas", "hoy", "3dias", "semana", "detalle", "mes", "6mes", "anio"},
    {"hoy", "3dias", "semana", "detalle", "mes", "6mes"},
    {"2horas", "6horas", "hoy", "3dias", "semana", "detalle", "mes", "6mes"},
    {"2horas", "6horas", "hoy", "3dias", "semana", "detalle", "mes", "6mes", "anio"},
    {"2horas", "6horas", "hoy", "3dias", "detalle"},
    {"2horas", "hoy", "3dias", "semana", "detalle", "mes", "6mes", "anio"},
    {"3dias", "detalle", "mes"},
    {"2horas", "6horas", "hoy", "3dias", "semana", "detalle", "mes", "6mes", "anio"},
    {"6mes", "anio", "anio3"},
    {"mes", "6mes", "anio"},
    {"2horas", "6horas", "hoy", "3dias", "semana", "detalle", "mes", "6mes", "anio"},
    {"2horas", "6horas", "hoy", "3dias", "semana", "detalle", "mes", "6mes", "anio"},
    {"2horas", "6horas", "hoy", "3dias", "semana", "detalle", "mes", "6mes", "anio"},
    {"2horas", "6horas", "hoy", "3dias", "semana", "detalle", "mes", "6mes", "anio"},
}};

// Linear search by key. The -1 for an unknown key would go straight into a theme's list, so every
// key in kTablaTemas must also exist in kPeriodosFacil.
int indice_periodo(std::string_view clave) {
    for (size_t i = 0; i < kPeriodosFacil.size(); ++i)
        if (kPeriodosFacil[i].clave == clave) return static_cast<int>(i);
    return -1;
}

std::vector<std::vector<int>> construye_tabla() {
    std::vector<std::vector<int>> t(kTemas + 1);
    // Slot 0 is the fallback list. Stopping one short of the end leaves out the last period, so
    // "anio3" must stay last in kPeriodosFacil.
    for (int i = 0; i + 1 < static_cast<int>(kPeriodosFacil.size()); ++i) t[0].push_back(i);
    for (int tema = 1; tema <= kTemas; ++tema)
        for (std::string_view clave : kTablaTemas[static_cast<size_t>(tema - 1)])
            if (!clave.empty()) t[static_cast<size_t>(tema)].push_back(indice_periodo(clave));
    return t;
}

std::string campo_limpio(std::string_view f) { return quita_nulos(f); }

}  // namespace

// The returned reference stays valid for the rest of the program, since it points into the static
// table.
const std::vector<int>& periodos_tema(int tema) {
    static const std::vector<std::vector<int>> tabla = construye_tabla();
    if (tema < 1 || tema > kTemas) return tabla[0];
    return tabla[static_cast<size_t>(tema)];
}

std::string numero_tema(int tema) { return formato_ceros(tema, 2); }

// periodo is an index, not a codigo: index 7 gives "-6m.aps", while codigo 7 belongs to the month.
// An index out of range gives the name without suffix, such as "tm_07".
std::string archivo_tema(int tema, int periodo) {
    const std::string sufijo = periodo >= 0 && periodo < static_cast<int>(kPeriodosFacil.size())
                                   ? std::string(kPeriodosFacil[static_cast<size_t>(periodo)].sufijo)
                                   : std::string();
    return "tm_" + numero_tema(tema) + sufijo;
}

std::string modo_tema(int tema, int periodo) {
    return (tema == kTemaMundial ? "#M," : "#P,") + archivo_tema(tema, periodo);
}

std::vector<std::string> datos_persona(const RegistroNatal& r, const std::array<std::string, 13>& meses) {
    const std::string mes = campo_limpio(campo(r.Mes));
    const double m = Val(mes);
    // Only a whole number from 1 to 12 may index meses, whose slot 0 is not used; "3" takes
    // meses[3], while "3.5" stays as text.
    const std::string nombre_mes = m >= 1 && m <= 12 && m == std::floor(m) ? meses[static_cast<size_t>(m)] : mes;
    return {
        campo_limpio(campo(r.Nombre)) + " " + campo_limpio(campo(r.Apellido)),
        campo_limpio(campo(r.Anio)) + " " + nombre_mes + " " + campo_limpio(campo(r.Dia)),
        campo_limpio(campo(r.Hora)) + ":" + campo_limpio(campo(r.Minutos)) + " " + campo_limpio(campo(r.Zona)) + " " +
            campo_limpio(campo(r.HusoHor)) + ":" + campo_limpio(campo(r.HusoMin)),
        campo_limpio(campo(r.Lugar)),
        campo_limpio(campo(r.LonGra)) + campo_limpio(campo(r.LonEW)) + campo_limpio(campo(r.LonMin)) + " " +
            campo_limpio(campo(r.LatGra)) + campo_limpio(campo(r.LatNS)) + campo_limpio(campo(r.LatMin)),
    };
}

// Comparisons are made on the double, so a huge stored number never reaches the cast to int. With
// 5 records, "7" gives 1 and "0" gives 0; with an empty file, "7" gives 0.
int registro_panel(std::string_view ultimo, int cuenta) {
    const double n = std::nearbyint(Val(ultimo));
    if (n > cuenta) return cuenta >= 1 ? 1 : 0;
    if (!(n >= 1)) return 0;
    return static_cast<int>(n);
}

MarcoFoto marco_foto(double ancho, double alto) {
    constexpr double kLado = 2685;
    MarcoFoto m;
    // A picture without a positive width and height keeps the default frame, whose size is zero.
    if (!(ancho > 0 && alto > 0)) return m;
    // The longer side takes the full 2685. A 4000 x 3000 picture gets alto 2013.75 and moves down
    // 335.625, to arriba 3605.625. A square one takes the other branch with no shift.
    if (ancho > alto) {
        m.ancho = kLado;
        m.alto = kLado * alto / ancho;
        m.arriba += (kLado - m.alto) / 2;
    } else {
        m.alto = kLado;
        m.ancho = kLado * ancho / alto;
        m.izquierda += (kLado - m.ancho) / 2;
    }
    return m;
}

void nombres_de_entrada(std::string_view entrada, std::string& apellido, std::string& nombre) {
    std::string t(entrada);
    if (t.find('*') != std::string::npos) t.erase(0, 1);
    const size_t coma = t.find(',');
    // Without a comma, coma is npos and substr takes the whole text, so the entry is all surname
    // and the first name is empty.
    apellido = recorta(t.substr(0, coma));
    nombre = coma == std::string::npos ? std::string() : recorta(t.substr(coma + 1));
    // only the part up to a second comma is the first name
    const size_t otra = nombre.find(',');
    if (otra != std::string::npos) nombre = recorta(nombre.substr(0, otra));
}
