#include "research/lista_investigacion.h"

#include <optional>

#include "core/ayudas.h"
#include "core/error_archivo.h"
#include "core/numeros.h"
#include "core/personas.h"
#include "core/textos.h"
#include "platform/archivos.h"

namespace {

// A field holding a whole number (blanks around it, a sign, at most six digits) between
// its bounds; nothing for any other text.
std::optional<int> entero(std::string_view campo, int minimo, int maximo) {
    const std::string t = recorta(campo);
    const size_t signo = !t.empty() && (t[0] == '-' || t[0] == '+') ? 1 : 0;
    if (t.size() == signo || t.size() - signo > 6) return std::nullopt;
    for (size_t i = signo; i < t.size(); ++i)
        if (t[i] < '0' || t[i] > '9') return std::nullopt;
    const double v = Val(t);
    if (!(v >= minimo && v <= maximo)) return std::nullopt;
    return static_cast<int>(v);
}

// An event line split at its commas.
EventoInvestigacion evento(std::string_view linea) {
    EventoInvestigacion e;
    const std::vector<std::string> f = parte(linea);
    if (f.size() < 8) {
        e.fallo = {"inv_campos", std::string(linea)};
        return e;
    }
    e.texto_anio = recorta(f[0]);
    const auto anio = entero(f[0], -4712, 9999);
    const auto mes = entero(f[1], 1, 12);
    const auto dia = entero(f[2], 1, 31);
    const auto hora = entero(f[3], 0, 23);
    const auto minuto = entero(f[4], 0, 59);
    e.lugar = f[5] + "," + f[6];
    e.aspectos = recorta(f[7]);
    e.etiqueta = f.back();
    const std::string fecha = f[0] + "," + f[1] + "," + f[2];
    if (!anio || !mes || !dia || *dia > dias_del_mes(std::to_string(*mes), std::to_string(*anio))) {
        e.fallo = {"inv_fecha", fecha};
        return e;
    }
    if (!hora || !minuto) {
        e.fallo = {"inv_hora", f[3] + "," + f[4]};
        return e;
    }
    if (recorta(f[5]).empty() || e.aspectos.empty()) {
        e.fallo = {"inv_campos", std::string(linea)};
        return e;
    }
    e.anio = *anio;
    e.mes = *mes;
    e.dia = *dia;
    e.hora = *hora;
    e.minuto = *minuto;
    return e;
}

// A person line (its first field is "#").
PersonaInvestigacion persona(std::string_view linea) {
    PersonaInvestigacion p;
    const std::vector<std::string> f = parte(linea);
    if (f.size() < 4 || recorta(f[1]).empty()) {
        p.fallo = {"inv_persona", std::string(linea)};
        return p;
    }
    p.archivo = recorta(f[1]);
    p.apellido = recorta(f[2]);
    p.nombre = recorta(f[3]);
    return p;
}

bool es_linea_persona(std::string_view linea) { return campo_n(linea, 0) == "#"; }

}  // namespace

ListaInvestigacion lee_lista_investigacion(const std::string& ruta) {
    const FirmaArchivo firma = firma_archivo(ruta);
    if (firma.existe && firma.tam > static_cast<long long>(kMaxListaInvestigacion))
        throw ErrorArchivo(ruta, 0, "inv_grande", std::to_string(firma.tam) + " bytes");
    const std::optional<std::string> bytes = lee_bytes(ruta);
    if (!bytes) throw ErrorArchivo(ruta, 0, "no_se_lee");
    if (bytes->size() > kMaxListaInvestigacion) throw ErrorArchivo(ruta, 0, "inv_grande", std::to_string(bytes->size()) + " bytes");

    ListaInvestigacion l;
    l.ruta = ruta;
    l.modo = Val(lee_ini("trans", "nat_tra", ruta)) == 2 ? 2 : 1;
    l.longitud = static_cast<double>(bytes->size());

    // bytes read as the progress counts them: from 1, each line and its line end
    double leidos = 1;
    size_t numero = 0;
    // the person whose block is open, by index: the list grows while it is read
    constexpr size_t kNinguno = static_cast<size_t>(-1);
    size_t bloque = kNinguno;
    auto abre_persona = [&](std::string_view linea) {
        l.personas.push_back(persona(linea));
        l.personas.back().linea = numero;
        bloque = l.personas.back().fallo ? kNinguno : l.personas.size() - 1;
    };
    for (std::string_view linea : lineas_texto(*bytes)) {
        ++numero;
        leidos += static_cast<double>(linea.size()) + 2;
        if (bloque == kNinguno) {
            if (es_linea_persona(linea)) abre_persona(linea);   // else settings, notes, blank lines
            continue;
        }
        if (linea.find("#F") != std::string_view::npos) {
            bloque = kNinguno;
            continue;
        }
        const std::string t = recorta(linea);
        if (t.empty() || t.front() == '*') continue;
        if (es_linea_persona(linea)) {
            // the block above lacks its end line: it ends here, and the new person begins
            l.personas[bloque].linea_sin_fin = numero;
            abre_persona(linea);
            continue;
        }
        EventoInvestigacion e = evento(linea);
        e.linea = numero;
        e.leidos = leidos;
        l.personas[bloque].eventos.push_back(std::move(e));
    }
    return l;
}

std::string nombre_lista(std::string_view nombre) {
    std::string n = recorta(nombre);
    if (nombre_archivo(n).find('.') == std::string::npos) n += ".dat";
    return n;
}
