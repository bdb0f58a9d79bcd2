// The random-chart statistics, their batch and the world mean, as the commands of the
// wave set-up window (and the main window's world mean).
#include <chrono>
#include <optional>
#include <random>

#include "core/ayudas.h"
#include "core/estado.h"
#include "core/numeros.h"
#include "core/textos.h"
#include "platform/qt/dialogos.h"
#include "platform/qt/escritorio.h"
#include "platform/qt/servicios.h"
#include "platform/rutas.h"
#include "research/aleatorio.h"
#include "research/ui/comun_ui.h"
#include "research/ui/ordenes_investigacion.h"
#include "research/ui/vigia_corrida.h"
#include "wave/estado.h"
#include "wave/ui/ajustes_onda.h"

namespace {

// One generator per run, seeded once.
std::mt19937_64 generador() {
    const std::optional<uint64_t>& s = opciones_investigacion_ui().semilla;
    return std::mt19937_64(s ? *s : static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
}

// The count of random dates the user asks for; nothing when cancelled, left empty or not a
// count a run can make (which is said).
std::optional<long> pide_cuenta() {
    const std::string titulo = texto_idioma("Pantalla", "randomnat");
    const std::string respuesta = entrada_texto(texto_idioma("Pantalla", "genfechas"), titulo, "50");
    if (recorta(respuesta).empty()) return std::nullopt;
    const std::optional<long> n = lee_cuenta_aleatoria(respuesta);
    // refused under the title of the box it was typed in
    if (!n) mensaje(texto_idioma("Mensajes", "cuenta_azar"), titulo, caja::ok | caja::exclamacion);
    return n;
}

// Whatever happens after the set-up window accepted, the wave driver draws no graph when
// the window closes.
struct SinGrafico {
    ~SinGrafico() { onda().lugar_transito.clear(); }
};

void aviso(const std::string& clave, const std::string& detalle, int icono = caja::exclamacion) {
    mensaje(texto_idioma("Mensajes", clave) + (detalle.empty() ? "" : "\n" + detalle), "", caja::ok | icono);
}

// A report that could not be written, with the cause.
void no_escrito(const std::string& ruta) { mensaje(mensaje_no_escrito(ruta), "", caja::ok | caja::critico); }

// The period and place the set-up window left for the run.
PedidoAleatorio pedido_de_ventana() {
    PedidoAleatorio p;
    p.periodo_dias = onda().periodo_dias;
    p.lugar_transito = onda().lugar_transito;
    p.opciones = opciones_carta_principal();
    return p;
}

// An aspect file that holds aspect lines, or the message that it does not.
bool aspectos_utiles(const std::string& ruta) {
    CorridaOnda prueba({}, nullptr);
    if (existe_archivo(ruta) && prueba.carga(ruta)) return true;
    if (!prueba.error().empty()) {
        mensaje(prueba.error(), "", caja::exclamacion);
        return false;
    }
    aviso("inv_sin_aspectos", ruta);
    return false;
}

}  // namespace

void mn_rnd_natal_Click(const VentanaPeriodo& v) {
    ayuda_si_marcada("\\english\\Help-VG_Calc_mean_NF.htm", 11135, 3510);
    if (!v.acepta(1)) return;
    const SinGrafico sin_grafico;
    PedidoAleatorio p = pedido_de_ventana();
    const auto personas = elige_de_patron("*.nat", "titulo_rnd_personas");
    if (!personas) return;
    const auto aspectos = elige_de_patron("*.aps", "titulo_rnd_aspectos");
    if (!aspectos || !aspectos_utiles(*aspectos)) return;
    const std::optional<long> cuenta = pide_cuenta();
    if (!cuenta) return;
    escribe_cuenta_aleatoria(*cuenta);
    p.personas = *personas;
    p.aspectos = *aspectos;
    p.cuenta = *cuenta;
    std::mt19937_64 azar = generador();
    ResultadoAleatorio r;
    {
        VigiaCorrida vigia(texto_idioma("Pantalla", "randomnat"));
        r = prediccion_lote(p, azar, vigia.ganchos());
    }
    if (!r.escrito) {
        no_escrito(ruta_programa("tmp.rnd"));
        return;
    }
    if (r.personas == 0 && !r.detenido) aviso("sin_lineas", ruta_relativa(p.aspectos));
    muestra_resultado(ruta_programa("tmp.rnd"));
}

void Mn_Lote_Click(const VentanaPeriodo& v) {
    const std::optional<long> cuenta = pide_cuenta();
    if (!cuenta) return;
    escribe_cuenta_aleatoria(*cuenta);
    const auto personas = elige_de_patron("*.nat", "titulo_rnd_personas");
    if (!personas) return;
    if (!v.acepta(1)) return;
    const SinGrafico sin_grafico;
    PedidoAleatorio p = pedido_de_ventana();
    p.personas = *personas;
    p.cuenta = *cuenta;
    std::mt19937_64 azar = generador();
    ResultadoLote r;
    {
        VigiaCorrida vigia(texto_idioma("Pantalla", "randomnat"));
        r = lote_aleatorio(p, azar, vigia.ganchos());
    }
    std::string escritos;
    for (const std::string& e : r.escritos) escritos += "\n" + e;
    if (!r.no_escrito.empty()) mensaje(r.no_escrito, "", caja::ok | caja::critico);
    if (r.escritos.empty()) {
        if (r.no_escrito.empty()) aviso("sin_lineas", "");
    } else
        mensaje(texto_idioma("Mensajes", "escrito_en") + escritos, "", caja::ok | caja::informacion);
}

void Mn_investigar_periodo_Click(const VentanaPeriodo& v) {
    const std::string antes = lee_prefer("Predic", "random");
    escribe_prefer("Predic", "random", "1");
    // random dates only for the run the window accepts now
    if (!v.acepta(0)) escribe_prefer("Predic", "random", antes);
}

void calcula_media_mundial(const VentanaPeriodo& v) {
    const std::string antes = lee_prefer("Predic", "random");
    escribe_prefer("Predic", "random", "1");
    v.elige_transitos();
    const bool aceptada = v.acepta(0);
    if (!aceptada) {
        escribe_prefer("Predic", "random", antes);
        return;
    }
    const SinGrafico sin_grafico;
    PedidoMundial p;
    p.aspectos = lee_prefer("Aspectos", "file");
    p.cuenta = static_cast<long>(Val(lee_prefer("Predic", "nrandom"))) + 1;   // the window stored one less
    p.inicio_juliano = onda().inicio_juliano;
    p.periodo_dias = onda().periodo_dias;
    p.lugar_transito = onda().lugar_transito;
    p.persona = nucleo().reg_natal;
    asigna(p.persona.Reside, v.lugar());
    p.opciones = opciones_carta_principal();
    std::mt19937_64 azar = generador();
    ResultadoMundial r;
    {
        VigiaCorrida vigia(texto_idioma("Pantalla", "media_mundial"));
        r = media_mundial(p, azar, vigia.ganchos());
    }
    // the cause of a failed report is told before the settings write below replaces it
    const std::string fallo = r.escrito ? std::string() : mensaje_no_escrito(ruta_programa("tmp.rnd"));
    escribe_prefer("Predic", "random", antes);
    if (!r.cargado) return aviso("inv_sin_aspectos", ruta_nombrada(p.aspectos));
    if (!r.escrito) {
        mensaje(fallo, "", caja::ok | caja::critico);
        return;
    }
    if (r.detenido) return aviso("detenido", "", caja::informacion);
    if (!r.error.empty()) return aviso("inv_motor", r.error, caja::critico);
    if (r.lineas == 0) return aviso("sin_lineas", p.aspectos);
    mensaje(p.aspectos + "\r\n" + texto_idioma("Mensajes", "cartas") + Str(static_cast<double>(p.cuenta)) + "\r\n" +
                texto_idioma("Nombres", "punmed") + "+" + Str(r.positiva) + "  -" + Str(r.negativa),
            "", caja::ok);
}
