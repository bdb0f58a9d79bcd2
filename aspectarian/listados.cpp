/*
 * Builds an aspect listing or scored table as one string in memory, then writes it to a file. Both
 * texts come from a single pass of recorre_pares, whose callback appends a line per aspect; the
 * scored table also looks up family, group and factor points and sums the points as it goes. The
 * escribe_ functions for a mode tie the steps together: name, data files where needed, text, file.
 * A failed write shows only as an empty ruta, with the other results still filled in.
 */
#include "aspectarian/listados.h"

#include <cmath>

#include "core/ayudas.h"
#include "core/numeros.h"
#include "core/salida.h"
#include "platform/archivos.h"
#include "platform/rutas.h"
#include "render/dibuja.h"

namespace {

constexpr const char* kFin = "\r\n";
// Follows the mode's own first column name, such as "Natal,". Its order must match the fields that
// texto_tabla appends for each row.
constexpr const char* kCabeceraTabla =
    " Position, Aspect, Natal, Position, Orb, Strength, Distance, Exact, Orb, Fam, Group, Interpr,F1,F2,F3,F5,F7,F11,PA,AP";

std::string n(long long x) { return std::to_string(x); }

// The longitude as degrees, sign text and minutes run together.
std::string longitud_texto(double longitud, const std::array<std::string, 13>& signos) {
    // parte_longitud fills all three; signo then indexes an array whose names start at element 1.
    int16_t signo = 0;
    std::string grados, minutos;
    parte_longitud(longitud, signo, grados, minutos);
    return grados + signos[static_cast<std::size_t>(signo)] + minutos;
}

// The slot of a mode's first point.
std::size_t ranura_primera(int16_t modo) { return modo == kModoNatal ? 0 : 1; }

// Falls in a straight line from 100 at the exact angle to 0 at the edge of the orb: distance
// 121.5, exact 120 and orb 6 give (1 - 1.5 / 6) x 100 = 75. The orb must not be 0.
double fuerza_de(const AspectoHallado& a) { return (1 - std::fabs(a.distancia - a.exacto) / a.orbe) * 100; }

}  // namespace

NombreListado nombre_listado(const DatosListado& d, bool tabla) {
    // Only the file name uses the cleaned texts; the title keeps the names as they were given.
    const std::string N = limpia_nombre_archivo(d.nombre), S = limpia_nombre_archivo(d.apellido);
    const std::string K = limpia_nombre_archivo(d.coordenadas);
    const MomentoLocal& a = d.ahora;
    const std::string fecha = n(a.anio) + "-" + n(a.mes) + "-" + n(a.dia);
    const std::string tipo = tabla ? " - scores.txt" : ".txt";
    NombreListado r;
    switch (d.modo) {
        case kModoNatal:
            // The date has no time, so a second listing of the same person, chart kind and day
            // takes the same name and replaces the first. Month and day are not padded: 2024-3-7.
            r.archivo = N + "_" + S + " - " + K + " - " + fecha + tipo;
            r.titulo = d.nombre + "_" + d.apellido + " - " + d.coordenadas + " - ";
            break;
        case kModoAhora:
            // Only the minute is padded: 9_05 here and 9:05 in the title.
            r.archivo = N + "_" + S + "_" + fecha + "_" + n(a.hora) + "_" + formato_ceros(a.minuto, 2) + " - " + K + tipo;
            r.titulo = d.nombre + " " + d.apellido + " " + fecha + " " + n(a.hora) + ":" + formato_ceros(a.minuto, 2) + " " +
                       d.residencia + " - " + d.coordenadas;
            break;
        default:
            // Without a date in the name, a later listing of the same pair and chart kind replaces
            // the earlier one.
            r.archivo = limpia_nombre_archivo(d.pareja) + " - " + K + " - " + N + " " + S + tipo;
            r.titulo = d.pareja + " - " + d.coordenadas + " - " + d.nombre + " " + d.apellido;
            break;
    }
    return r;
}

std::string texto_listado(ContextoAspectos& x, const TablasAspectario& t, const DatosListado& d) {
    // The first point comes from slot 0 in a natal chart and slot 1 otherwise; the second point is
    // read from slot 0 in all modes.
    const std::size_t r1 = ranura_primera(d.modo);
    const std::string antes1 = d.modo == kModoAhora ? "tr-" : "", antes2 = d.modo == kModoAhora ? "na-" : "";
    std::string texto = nombre_listado(d, false).titulo + kFin;
    std::vector<std::string> lista = x.lista_aspectos();
    recorre_pares(x, t, d.modo, lista, [&](const AspectoHallado& a) {
        const std::size_t i = static_cast<std::size_t>(a.i), j = static_cast<std::size_t>(a.j);
        // A declination aspect shows the points' declinations, any other their longitudes, so the
        // positions match the kind of distance measured.
        auto posicion = [&](std::size_t ranura, std::size_t p) {
            return "(" +
                   (a.declinacion ? grados_texto(t.dec_puntos[ranura][p]) : longitud_texto(t.lon_puntos[ranura][p], d.signos)) +
                   ")";
        };
        // This deviation keeps its sign: 118.5 against an exact 120 gives -1.5. It is printed
        // under the same label as the permitted orb a.orbe, which comes at the end of the line.
        const double orbe = a.distancia - a.exacto;
        texto += antes1 + t.nombres_aspectario[i] + "," + posicion(r1, i) + "," + a.nombre + "," + antes2 +
                 t.nombres_aspectario[j] + "," + posicion(0, j) + "," + d.texto_orbe + ": " + grados_texto(orbe) + "," +
                 numero_texto(orbe, 2) + "," + d.texto_fuerza + ": " + numero_texto(fuerza_de(a), 2) + "%," +
                 d.texto_distancia + ": " + grados_texto(a.distancia) + "," + numero_texto(a.distancia, 2) + "," +
                 d.texto_aspecto + ": " + Str_sin_blanco(static_cast<float>(a.exacto)) + "," + d.texto_orbe + ": " +
                 grados_texto(a.orbe) + "," + numero_texto(a.orbe, 2) + kFin;
    });
    return texto + kFin;
}

TablaPuntuada texto_tabla(ContextoAspectos& x, const TablasAspectario& t, const DatosListado& d,
                          const FamiliasArmonicas& familias, const PuntosFactores& puntos) {
    const std::size_t r1 = ranura_primera(d.modo);
    // A natal table spells the signs out; the other modes use the abbreviations.
    const std::array<std::string, 13>& signos = d.modo == kModoNatal ? d.signos : d.abrev;
    const std::string prefijo = d.modo == kModoNatal ? "na" : d.modo == kModoAhora ? "tr" : "si";
    const char* primera = d.modo == kModoNatal ? "Natal," : d.modo == kModoAhora ? "Transit," : "Sinastry,";
    TablaPuntuada r;
    r.texto = nombre_listado(d, true).titulo + kFin + primera + kCabeceraTabla + kFin;
    std::vector<std::string> lista = x.lista_aspectos();
    recorre_pares(x, t, d.modo, lista, [&](const AspectoHallado& a) {
        const std::size_t i = static_cast<std::size_t>(a.i), j = static_cast<std::size_t>(a.j);
        auto posicion = [&](std::size_t ranura, std::size_t p) {
            return a.declinacion ? grados_texto(t.dec_puntos[ranura][p]) : longitud_texto(t.lon_puntos[ranura][p], signos);
        };
        // Must have the form of the keys in the points file, for example "trSu-naMa" for points 1
        // and 6 in the moment mode. Letter case does not matter, since dame_puntos_v4 folds the
        // key.
        const std::string par = prefijo + codigo_par(a.i) + "-na" + codigo_par(a.j);
        const std::string factores = dame_puntos_v4(puntos, par, a.nombre, fuerza_de(a));
        r.texto += t.nombres_aspectario[i] + "," + posicion(r1, i) + "," + a.nombre + "," + t.nombres_aspectario[j] + "," +
                   posicion(0, j) + "," + grados_texto(a.distancia - a.exacto) + "," + numero_texto(fuerza_de(a), 2) +
                   "%," + grados_texto(a.distancia) + "," + grados_texto(a.exacto) + "," + grados_texto(a.orbe) + "," +
                   dame_familia(familias, a.exacto) + "," + dame_grupo(familias, a.i) + "," + par + factores + kFin;
        // The totals add the rounded texts of the rows, so they agree with what a reader can sum:
        // three rows of 0.333 count as 0.99, not 1.00. The leading comma is dropped first; left
        // in, it would make an empty first field and shift each factor by one.
        const std::vector<std::string> campos = parte(std::string_view(factores).substr(1));
        for (std::size_t k = 0; k < 8 && k < campos.size(); ++k) r.totales[k] += Val(campos[k]);
    });
    // Empty fields take the place of the descriptive columns. Each total is followed by a comma,
    // the last one too, whereas an aspect row ends without one.
    r.texto += ",,,,,,,,,,,,,";
    for (const double total : r.totales) r.texto += numero_texto(total, 2) + ",";
    r.texto += std::string(kFin) + kFin;
    return r;
}

std::optional<std::string> escribe_listado(const std::string& carpeta, const std::string& nombre,
                                           const std::string& texto) {
    const std::string ruta = carpeta + "/" + nombre_en_sistema(nombre);
    // a listing can be made again: no wait for the disk
    ArchivoSeguro a;
    if (!a.abre(ruta, false, Codificacion::utf8)) return std::nullopt;   // for people and spreadsheets
    a.escribe(texto);
    // Success is judged here, after the text has been handed over; the path is returned only once
    // closing has worked.
    if (!a.cierra()) return std::nullopt;
    return ruta;
}

ListadoEscrito escribe_tabla_modo(ContextoAspectos& x, const TablasAspectario& t, const DatosListado& d,
                                  const std::string& carpeta) {
    ListadoEscrito r;
    r.nombre = nombre_listado(d, true);
    // Both data files are read before the pass over the pairs, not once per aspect. If they are
    // missing the table is still written, with 0 for families, groups and factors.
    const FamiliasArmonicas familias = lee_familias(abre_archivo_datos(ruta_programa("Familias.ini")));
    const PuntosFactores puntos = lee_puntos(abre_archivo_datos(dame_ini_puntos(d.modo)));
    // Messages about the families file come before those about the points file.
    r.avisos = familias.avisos;
    r.avisos.insert(r.avisos.end(), puntos.avisos.begin(), puntos.avisos.end());
    const TablaPuntuada tabla = texto_tabla(x, t, d, familias, puntos);
    // The totals are kept even when the file below cannot be written.
    r.totales = tabla.totales;
    r.ruta = escribe_listado(carpeta, r.nombre.archivo, tabla.texto);
    return r;
}

ListadoEscrito escribe_texto_modo(ContextoAspectos& x, const TablasAspectario& t, const DatosListado& d,
                                  const std::string& carpeta) {
    // totales and avisos keep their defaults, since the text listing has no scores and reads no
    // data files.
    ListadoEscrito r;
    r.nombre = nombre_listado(d, false);
    r.ruta = escribe_listado(carpeta, r.nombre.archivo, texto_listado(x, t, d));
    return r;
}
