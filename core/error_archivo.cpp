#include "core/error_archivo.h"

#include "core/ayudas.h"
#include "core/textos.h"
#include "platform/texto1252.h"

namespace {

// The reason, the file with its line and what was found there, and that nothing was
// written, each on its own line of the message.
std::string texto(const std::string& archivo, size_t linea, const std::string& motivo, const std::string& detalle,
                  bool nada_escrito) {
    std::string t = texto_idioma("Mensajes", motivo);
    if (t.empty()) t = motivo;   // a language file without the text still names the fault
    t += "\n" + ruta_en_texto(archivo);
    if (linea > 0) {
        std::string palabra = texto_idioma("Mensajes", "linea");
        t += ", " + (palabra.empty() ? std::string("line") : palabra) + " " + std::to_string(linea);
    }
    // what was found, cut short: a damaged line may be long or hold anything
    constexpr size_t kDetalle = 80;
    if (!detalle.empty()) t += ": " + (detalle.size() > kDetalle ? detalle.substr(0, kDetalle) + "..." : detalle);
    const std::string nada = nada_escrito ? texto_idioma("Mensajes", "nada_escrito") : std::string();
    if (!nada.empty()) t += "\n" + nada;
    return t;
}

}  // namespace

ErrorArchivo::ErrorArchivo(std::string a, size_t l, std::string m, std::string d, bool nada_escrito)
    : std::runtime_error(texto(a, l, m, d, nada_escrito)), archivo(std::move(a)), linea(l), motivo(std::move(m)), detalle(std::move(d)) {}

ErrorArchivo::ErrorArchivo(Texto, std::string a, std::string m, const std::string& t)
    : std::runtime_error(t), archivo(std::move(a)), linea(0), motivo(std::move(m)) {}

ErrorArchivo ErrorArchivo::no_escrito(std::string archivo) {
    const std::string t = mensaje_no_escrito(archivo);
    return ErrorArchivo(Texto{}, std::move(archivo), "no_escrito", t);
}
