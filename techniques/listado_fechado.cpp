/*
 * Builds the names, file paths and texts of dated listings, and sorts their lines by date. Sorting
 * relies on the fixed positions of a "dd-mm-yyyy" start, the form fecha_listado produces.
 * ordena_listado reads a file, passes it through listado_ordenado and ordena_lineas, and writes
 * the result back to the same path, whereas escribe_listado_nuevo opens a new file and reports the
 * path it got.
 */
#include "techniques/listado_fechado.h"

#include <algorithm>
#include <cstdio>

#include "core/ayudas.h"
#include "core/calendario.h"
#include "core/numeros.h"
#include "core/salida.h"
#include "core/textos.h"
#include "platform/archivos.h"
#include "platform/rutas.h"

namespace {

// Characters from position desde (from 1) on, as many as there are up to cuantos.
std::string_view medio(std::string_view t, size_t desde, size_t cuantos) {
    // substr throws when it starts beyond the end, and position 0 would wrap around. A line too
    // short for a date therefore gives empty pieces and a shorter key.
    if (desde < 1 || desde > t.size()) return {};
    return t.substr(desde - 1, cuantos);
}

// The date key of a dated line: year, month and day of its "dd-mm-yyyy" start.
std::string clave_fecha(std::string_view linea) {
    // "05-03-2024" becomes "20240305", so that comparing keys as text puts them in date order.
    return std::string(medio(linea, 7, 4)) + std::string(medio(linea, 4, 2)) + std::string(medio(linea, 1, 2));
}

std::string parte_nombre(std::string_view campo_registro) {
    return nombre_en_sistema(limpia_nombre_archivo(recorta(quita_nulos(campo_registro))));
}

}  // namespace

NombresListado nombres_listado() {
    NombresListado n;
    for (int i = 1; i <= 11; ++i) n.puntos[i] = texto_idioma("Nombres", "Planeta" + std::to_string(i));
    // Points 12 to 30 take the keys Casa1 to Casa19; slot 0 of the array is not filled here.
    for (int i = 12; i <= 30; ++i) n.puntos[i] = texto_idioma("Nombres", "Casa" + std::to_string(i - 11));
    for (int i = 1; i <= 12; ++i) n.signos[i] = texto_idioma("Nombres", "Signo" + std::to_string(i));
    n.sin_direccion = texto_idioma("Mensajes", "sin_direccion");
    // The slot comes from metodo_primarias, so the texts follow its numbering whatever the order
    // of these loops. The keys run from "PlacidusNO" to "RegioSI".
    for (bool con_latitud : {false, true})
        for (bool placidus : {true, false})
            n.metodos_primarias[static_cast<size_t>(metodo_primarias(placidus, con_latitud))] = texto_idioma(
                "Pantalla", std::string(placidus ? "Placidus" : "Regio") + (con_latitud ? "SI" : "NO"));
    return n;
}

std::string fecha_listado(double dia_juliano) {
    const FechaDia f = fecha_de_juliano(dia_juliano);
    // The zero padding puts the day at position 1, the month at 4 and the year at 7, where
    // clave_fecha cuts them out.
    return formato_ceros(f.dia, 2) + "-" + formato_ceros(f.mes, 2) + "-" + formato_ceros(f.anio, 4);
}

std::string ruta_listado(std::string_view prefijo, const MomentoLocal& a, const RegistroNatal& r) {
    const std::string nombre = std::string(prefijo) + std::to_string(a.anio) + "-" + std::to_string(a.mes) + "-" +
                               std::to_string(a.dia) + "_" + std::to_string(a.hora) + "-" +
                               std::to_string(a.minuto) + "_" + parte_nombre(campo(r.Nombre)) + "_" +
                               parte_nombre(campo(r.Apellido)) + ".txt";
    return ruta_programa(nombre);
}

std::vector<std::string> ordena_lineas(const std::vector<std::string>& lineas) {
    struct Fechada {
        std::string clave, linea;
    };
    std::vector<Fechada> v;
    // A line without a hyphen, such as an empty one, is dropped from the result.
    for (const std::string& l : lineas)
        if (l.find('-') != std::string::npos) v.push_back({clave_fecha(l), l});
    // the whole key as text: the date's eight digits, compared as the sort prefix would be
    std::stable_sort(v.begin(), v.end(), [](const Fechada& a, const Fechada& b) { return a.clave < b.clave; });
    std::vector<std::string> r;
    r.reserve(v.size());
    // The added space moves the date one position to the right, so these lines no longer suit
    // clave_fecha and must not be sorted again as they are.
    for (const Fechada& f : v) r.push_back(" " + f.linea);
    return r;
}

std::string listado_ordenado(std::string_view texto, std::string_view titulo, bool con_titulo) {
    std::vector<std::string> lineas;
    for (std::string& l : parte(texto, '\n')) {
        // Splitting at LF and removing a CR accepts both kinds of line end.
        if (!l.empty() && l.back() == '\r') l.pop_back();
        lineas.push_back(std::move(l));
    }
    std::string r;
    // Added after the sort's input has been collected, so the title is neither filtered nor moved.
    if (con_titulo) r += std::string(titulo) + "\r\n";
    for (const std::string& l : ordena_lineas(lineas)) r += l + "\r\n";
    return r;
}

void quita_grado_tmp() {
    const std::string tmp = ruta_programa("grado.tmp");
    if (existe_normal(tmp)) std::remove(tmp.c_str());   // a failure to delete it changes nothing here
}

bool ordena_listado(const std::string& ruta, std::string_view titulo) {
    const std::optional<std::string> bytes = lee_bytes(ruta);
    if (!bytes) return false;
    // The file must be read before this call, because ruta may be grado.tmp itself; in that case
    // the sorted text is written back without a title.
    quita_grado_tmp();
    return escribe_listado(ruta, listado_ordenado(*bytes, titulo, nombre_archivo(ruta).find("grado.tmp") == std::string::npos));
}

bool escribe_listado(const std::string& ruta, std::string_view texto) { return escribe_bytes_seguro(ruta, texto); }

Listado escribe_listado_nuevo(const std::string& ruta, std::string_view texto) {
    Listado l;
    ArchivoSeguro archivo;
    bool escrito = archivo.abre_nuevo(ruta, true, Codificacion::utf8);   // for people to read
    if (escrito) {
        archivo.escribe(texto);
        // Success is decided on closing, not after escribe.
        escrito = archivo.cierra();
    }
    l.estado = escrito ? EstadoListado::escrito : EstadoListado::no_escrito;
    // On success the path comes from the file object; on failure the requested one is returned, so
    // the caller can still name it.
    l.ruta = escrito ? archivo.ruta() : ruta;
    return l;
}
