/*
 * Prepares and runs one scored moment for the batch research: a person record becomes a chart, an
 * event becomes a start value and a place, and a listed file name becomes a checked path.
 * CorridaOnda then drives the wave engine: the caller loads an aspect file with carga, sets the
 * period in the public state o and calls corre. Failures come back as return values or through
 * error(), and linea_fallo or linea_aviso turns them into report lines.
 */
#include "research/corrida.h"

#include <cmath>

#include "calc/carta.h"
#include "core/atlas.h"
#include "core/ayudas.h"
#include "core/calendario.h"
#include "core/error_archivo.h"
#include "core/estado.h"
#include "core/nacimiento.h"
#include "core/nombres.h"
#include "core/numeros.h"
#include "core/textos.h"
#include "platform/archivos.h"
#include "platform/rutas.h"
#include "wave/aspectos_onda.h"
#include "wave/ondula.h"
#include "wave/periodo.h"

namespace {

// The atlas look-up's services and what it leaves in the program's state, silenced and
// put back around one look-up.
class AtlasCallado {
public:
    // The old values are saved in the initialisers, before the body empties the services; the
    // destructor depends on that order.
    AtlasCallado() : servicios_(servicios_atlas()), modo_(nucleo().modo_llamada), zona_(campo(nucleo().reg_natal.Zona)) {
        servicios_atlas() = ServiciosAtlas{};
    }
    ~AtlasCallado() {
        servicios_atlas() = servicios_;
        nucleo().modo_llamada = modo_;
        asigna(nucleo().reg_natal.Zona, zona_);
    }
    AtlasCallado(const AtlasCallado&) = delete;
    AtlasCallado& operator=(const AtlasCallado&) = delete;

private:
    ServiciosAtlas servicios_;
    std::string modo_, zona_;
};

}  // namespace

std::optional<std::string> carta_de_registro(EstadoCalculo& c, const RegistroNatal& r, const OpcionesCarta& o) {
    if (std::string fuera = campo_danado(r); !fuera.empty()) return fuera;
    OpcionesCarta con_sistema = o;
    con_sistema.sistema_casas = codigo_sistema_prefer();
    c.carta_actual = 0;
    calcula_carta(c, datos_nacimiento(r), con_sistema, true);
    // A single NaN or infinity among points 1 to 26 refuses the chart, since NaN compares false
    // and could slip through later tests.
    for (int p = 1; p <= 26; ++p)
        if (!std::isfinite(c.posiciones_carta[0][p]) || !std::isfinite(c.declinaciones[0][p]))
            return std::string("GenError");
    return std::nullopt;
}

double inicio_universal(double anio, double mes, double dia, double hora_ut) {
    // The hour is passed on unwrapped: 23:30 with a zone of 5 arrives as 28.5, still with the
    // local date.
    return dias_desde_1900(anio, mes, dia, hora_ut, 0, 0) + 2415020.5;
}

std::string fecha_inicio_texto(int dia, int mes, std::string_view anio) {
    return formato_ceros(dia, 2) + "/" + formato_ceros(mes, 2) + "/" + recorta(anio);
}

std::optional<LugarEvento> lugar_evento(int anio, int mes, int dia, int hora, int minuto, std::string_view lugar) {
    // Lives until the function returns, so the early exits restore the program's state too.
    AtlasCallado callado;
    std::string zona_nombre;
    LugarEvento l;
    if (!busca_lugar(anio, mes, dia, hora, minuto, lugar, zona_nombre, l.longitud, l.latitud, l.zona))
        return std::nullopt;
    if (!std::isfinite(l.longitud) || !std::isfinite(l.latitud) || !std::isfinite(l.zona)) return std::nullopt;
    return l;
}

std::optional<std::string> ruta_dentro(const std::string& carpeta, std::string_view nombre) {
    std::string n = recorta(nombre);
    // Done first, so that the tests below have only one separator to consider.
    for (char& ch : n)
        if (ch == '\\') ch = '/';
    if (n.empty() || n.front() == '/' || n.find(':') != std::string::npos) return std::nullopt;
    // Whole parts are compared after trimming: "a/ .. /b" is refused, while "a..b" passes.
    for (const std::string& parte_ruta : parte(n, '/'))
        if (recorta(parte_ruta) == "..") return std::nullopt;
    return resuelve_ruta(carpeta + "/" + n);
}

CorridaOnda::CorridaOnda(const GanchosCorrida& g, std::mt19937_64* azar) : g_(g) {
    o.azar = azar;
    o.pon_titulo = g_.pon_titulo;
    o.detenida = g_.detenida;
    // The hook captures this object's address, so the object must stay where it was built while o
    // is in use.
    o.mensaje_error = [this](const std::string& texto, const std::string&) { error_ = texto; };
}

bool CorridaOnda::carga(const std::string& ruta) {
    // the file the last run used is in o already
    if (ruta == en_uso_) return o.ultima_linea >= 0;
    auto en = cargados_.find(ruta);
    if (en == cargados_.end()) {
        // Loading into a fresh state means a damaged file leaves o and en_uso_ on the previous
        // file, and nothing is cached for it.
        EstadoOnda nuevo;
        int16_t ultima = -1;
        try {
            carga_aspectos(nuevo, ruta, ultima);
        } catch (const ErrorArchivo& e) {   // a damaged file: refused, its message kept
            error_ = e.what();
            return false;
        }
        en = cargados_.emplace(ruta, std::move(nuevo)).first;
    }
    toma_aspectos(o, en->second);
    en_uso_ = ruta;
    return o.ultima_linea >= 0;
}

bool CorridaOnda::corre(const AjustesOnda& a, const EstadoCalculo& natal, int16_t modo, int16_t contador) {
    error_.clear();
    // The engine receives a modifiable chart, so this copy lets one natal chart serve many events.
    EstadoCalculo c = natal;
    const bool hecho = ondula_transitos(o, a, c, modo, contador);
    // The engine's own message takes precedence; after a user stop error_ may stay empty, which is
    // no failure to report.
    if (!hecho && error_.empty() && !detenida()) error_ = a.texto_error + " " + a.ruta_grafico;
    return hecho;
}

bool CorridaOnda::detenida() const { return g_.detenida && g_.detenida(); }

std::string linea_fallo(std::string_view motivo, std::string_view detalle) {
    std::string t = texto_idioma("Mensajes", motivo);
    if (t.empty()) t = std::string(motivo);
    if (!detalle.empty()) t += " " + std::string(detalle);
    return linea_aviso(t);
}

std::string linea_aviso(std::string_view texto) {
    std::string r = "! ";
    // Each character is replaced one for one: "a,b\r\n" becomes "! a;b" and two spaces.
    for (char ch : texto) r += ch == ',' ? ';' : ch == '\r' || ch == '\n' ? ' ' : ch;
    return r;
}
