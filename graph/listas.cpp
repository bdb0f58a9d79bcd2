/*
 * Turns list files into sets of graph paths and back, and reads, writes or removes the comment
 * file of a graph. A set travels as a vector framed by two empty elements: the reader adds them,
 * and the writer turns them into the empty first and last lines the reader expects. Both comment
 * functions take the file name from archivo_comentario, so they agree on which file belongs to a
 * graph.
 */
#include "graph/listas.h"

#include <cerrno>
#include <cstdio>

#include "core/ayudas.h"
#include "core/numeros.h"
#include "graph/dibujo.h"
#include "platform/archivos.h"
#include "platform/rutas.h"

ListaLeida lee_lista_graficos(const std::string& ruta) {
    ListaLeida r;
    const std::string real = resuelve_ruta(ruta);
    const std::optional<std::string> bytes = lee_bytes(real);
    if (!bytes) {
        r.error = ruta + ": the file cannot be read";
        return r;
    }
    if (bytes->size() > kMaxListaGraficos) {
        r.error = ruta + ": " + std::to_string(bytes->size()) + " bytes is too large for a list of graphs";
        return r;
    }
    r.rutas.push_back("");
    size_t inicio = 0;
    int numero = 0;
    bool primera = true;
    while (inicio < bytes->size()) {
        size_t fin = bytes->find('\n', inicio);
        // A last line without a line end runs to the end of the file; inicio then passes the size
        // and the loop stops.
        if (fin == std::string::npos) fin = bytes->size();
        std::string linea = bytes->substr(inicio, fin - inicio);
        inicio = fin + 1;
        ++numero;
        if (!linea.empty() && linea.back() == '\r') linea.pop_back();
        // Comes before the marker is skipped, so the first line is checked too; lines after the
        // closing empty one are not reached. The unsigned type keeps bytes above 127 from turning
        // negative.
        for (unsigned char c : linea)
            if (es_control(c)) {
                r.error = ruta + ", line " + std::to_string(numero) + ": not a list of graphs (binary data)";
                r.rutas.clear();
                return r;
            }
        if (primera) {   // the marker
            primera = false;
            continue;
        }
        if (linea.size() > kMaxRuta) {
            r.error = ruta + ", line " + std::to_string(numero) + ": the path is too long";
            r.rutas.clear();
            return r;
        }
        if (recorta(linea).empty()) break;   // the set ends at its first empty element
        // Blanks are trimmed for the test only. The line is stored as read, so whoever opens it
        // trims again, as describe_grafico does.
        if (!existe_archivo(resuelve_ruta(recorta(linea)))) {
            r.faltan.push_back(linea);
            continue;
        }
        r.rutas.push_back(linea);
    }
    // A size below 2 is the marker alone. A list whose paths are all gone is no error: it returns
    // two empty elements, with the paths in faltan.
    if (r.rutas.size() < 2 && r.faltan.empty()) {
        r.error = ruta + ": the list names no graph";
        r.rutas.clear();
        return r;
    }
    r.rutas.push_back("");   // the empty last line ends the set when it is drawn
    return r;
}

std::string texto_lista_graficos(const std::vector<std::string>& lista_rutas) {
    std::string t;
    // Element 0 is written even when empty, since the reader drops the first line whatever it
    // holds: {"", "a.tgr", ""} gives an empty line, "a.tgr" and an empty line.
    if (lista_rutas.size() > 1)
        for (size_t i = 0; i < lista_rutas.size(); ++i)
            if (!lista_rutas[i].empty() || i == 0) t += lista_rutas[i] + "\r\n";
    return t + "\r\n";
}

std::string con_extension(const std::string& respuesta, const std::string& extension) {
    const std::string nombre = recorta(respuesta);
    const size_t barra = nombre.find_last_of("/\\");
    // Only the part after the last separator is searched: "set.v1/abc" gains the extension,
    // "set.v1/abc.x" does not.
    const std::string propio = barra == std::string::npos ? nombre : nombre.substr(barra + 1);
    return propio.find('.') == std::string::npos ? nombre + extension : nombre;
}

bool escribe_comentario(const std::string& ruta_grafico, const std::string& texto) {
    const std::optional<std::string> archivo = archivo_comentario(ruta_grafico);
    if (!archivo) return false;
    const std::string real = resuelve_ruta(*archivo);
    if (texto.empty()) {
        // With no file there is nothing to remove, which counts as success.
        if (!existe_normal(real)) return true;
        if (std::remove(real.c_str()) == 0) return true;
        anota_fallo_escritura(errno);   // the cause for the message that names the file
        return false;
    }
    return escribe_bytes_seguro(real, texto + "\r\n");
}

ComentarioLeido lee_comentario_grafico(const std::string& ruta_grafico) {
    ComentarioLeido r;
    const std::optional<std::string> archivo = archivo_comentario(ruta_grafico);
    if (!archivo) return r;
    const std::string real = resuelve_ruta(*archivo);
    if (!existe_normal(real)) return r;
    const std::optional<std::string> bytes = lee_bytes(real);
    if (!bytes) {
        r.error = *archivo + ": the comment cannot be read";
        return r;
    }
    if (bytes->size() > kMaxComentario) {
        r.error = *archivo + ": " + std::to_string(bytes->size()) + " bytes is too large for a comment";
        return r;
    }
    std::string l = bytes->substr(0, bytes->find('\n'));
    if (!l.empty() && l.back() == '\r') l.pop_back();
    for (unsigned char c : l)
        if (es_control(c)) {
            r.error = *archivo + ", line 1: not a comment (binary data)";
            return r;
        }
    // The bytes read above serve only the checks; lee_comentario fetches the text itself from the
    // graph's path.
    r.texto = lee_comentario(ruta_grafico);
    return r;
}
