/*
 * Gathers the settings of a wave run into one AjustesOnda, from prefer.ini, the aspect file, the
 * state in nucleo() and a person's record. lee_ajustes_onda first settles the transit place in o
 * and may change nucleo() doing so; ajustes_persona takes that place as it stands. Both then go
 * through ajustes_lote, which fills what does not depend on the person, and pon_persona, which
 * adds the person and the place. That order matters, because ajustes_lote replaces the whole of
 * a.opciones and would undo the hora_desconocida set by pon_persona. The last two functions check
 * and store the random-date count.
 */
#include "wave/ui/ajustes_onda.h"

#include <cmath>
#include <cstdlib>

#include "core/atlas.h"
#include "core/ayudas.h"
#include "core/estado.h"
#include "core/modo_llamada.h"
#include "core/nombres.h"
#include "core/numeros.h"
#include "core/textos.h"
#include "platform/reloj.h"
#include "platform/rutas.h"
#include "wave/aspectos_onda.h"

namespace {

// The transit place of the run, as the loop has always found it.
void lugar_de_la_corrida(EstadoOnda& o, int16_t modo) {
    EstadoNucleo& n = nucleo();
    // modo_llamada holds a run code on entry and is overwritten below with the place triple, so it
    // has to be compared before that.
    if (modo == 2 && n.modo_llamada != modo::munrnd) {
        // the residence's offset at the present instant, read on its own clock
        MomentoLocal ahora{};
        std::string zona_nombre;
        float lon = 0, lat = 0, zona = 0;
        if (hora_local_en(ahora_unix(), n.lugar_residencia, ahora, zona_nombre, lon, lat, zona))
            asigna(n.reg_natal.Reside, n.lugar_residencia);
        n.modo_llamada = triple_lugar(lon, lat, zona);
        o.lugar_transito = n.modo_llamada;
    }
    // A place already in o wins; modo_llamada only fills an empty one.
    if (o.lugar_transito.empty() && !n.modo_llamada.empty()) o.lugar_transito = n.modo_llamada;
}

// Everything but the place look-up, for the person r and the aspect file named archivo.
AjustesOnda ajustes_de(const EstadoOnda& o, const OpcionesCarta& opciones, const RegistroNatal& r,
                       std::string_view archivo) {
    AjustesOnda a = ajustes_lote(opciones, archivo);
    pon_persona(a, o, r);
    return a;
}

}  // namespace

AjustesOnda ajustes_lote(const OpcionesCarta& opciones, std::string_view archivo) {
    const EstadoNucleo& n = nucleo();
    AjustesOnda a;
    a.archivo = std::string(archivo);
    a.ruta_aps = ruta_nombrada(a.archivo);
    a.reside = lee_prefer("Predic", "reside");
    const std::string aleatorio = lee_prefer("Predic", "random");
    // Not opposites: "1" sets the first flag, "0" the second, and any other value leaves both
    // false.
    a.aleatorio = aleatorio == "1";
    a.abre_ventana = aleatorio == "0";
    a.cuenta_aleatoria = Val(lee_prefer("Predic", "nrandom"));
    const std::string prefer = ruta_prefer();
    a.cercania = dame_factorb(prefer) != 0;
    a.factor = dame_factor(prefer) != 0;
    a.factipo = dame_factipo(prefer) != 0;

    a.formula = Val(lee_ini("puntos", "formula", a.ruta_aps));
    if (a.formula != 0) a.numformula = static_cast<int>(Val(lee_ini("puntos", "numformula", a.ruta_aps)));
    a.generico = Val(lee_ini("Predic", "generico", a.ruta_aps));
    a.mediap = static_cast<float>(Val(lee_ini("Predic", "mediap", a.ruta_aps)));
    a.median = static_cast<float>(Val(lee_ini("Predic", "median", a.ruta_aps)));
    a.graduar = lee_ini("Predic", "graduar", a.ruta_aps);
    a.color_pos = static_cast<long>(Val(lee_ini("Ondas", "colorp1", a.ruta_aps)));
    a.color_neg = static_cast<long>(Val(lee_ini("Ondas", "colorn1", a.ruta_aps)));

    // the system the run computes with
    const int16_t sistema = codigo_sistema_prefer();
    a.sistema = nombre_casas(sistema);
    // The two characters after "tm_" pick the caption: a name with "tm_07" reads the key "tm07".
    const size_t tm = a.archivo.find("tm_");
    if (tm != std::string::npos) a.tema = texto_idioma("Temas", "tm" + a.archivo.substr(tm + 3, 2));
    a.titulo_mundial = texto_idioma("Pantalla", "posmundial");
    a.nombres_puntos = n.nombres_puntos;
    a.texto_error = texto_idioma("Mensajes", "GenError");

    a.texto_armonico = texto_idioma("Mensajes", "armonico");
    a.numero_armonico = opciones.numero_armonico;
    a.asp_natal = nombre_archivo(n.archivo_asp_natal);

    a.opciones = opciones;
    // Has to follow the copy above, which brings the caller's own house system.
    a.opciones.sistema_casas = sistema;
    a.ruta_grafico = n.ruta_grafico;
    a.ruta_horas = ruta_programa("horas.txt");
    // the threads of a long run: VK_HILOS_ONDA when it holds a number from 1 up
    if (const char* h = std::getenv("VK_HILOS_ONDA")) {
        // A fraction is cut, so 2.9 gives 2; outside 1 to 1024 hilos keeps its default.
        const double v = Val(h);
        if (v >= 1 && v <= 1024) a.hilos = static_cast<int>(v);
    }
    return a;
}

void pon_persona(AjustesOnda& a, const EstadoOnda& o, const RegistroNatal& r) {
    a.lugar = o.lugar_transito;
    a.nombre = recorta(quita_nulos(campo(r.Nombre)));
    a.apellido = recorta(quita_nulos(campo(r.Apellido)));
    a.lugar_mundial = quita_nulos(campo(r.Reside));
    if (recorta(a.lugar_mundial).empty()) a.lugar_mundial = quita_nulos(campo(r.Lugar));
    const size_t coma = a.lugar_mundial.find(',');
    // Only the first comma changes: "Madrid, Centro" becomes "Madrid/ Centro".
    if (coma != std::string::npos) a.lugar_mundial[coma] = '/';
    a.opciones.hora_desconocida = campo(r.TipoHora) == "00";
    a.usa_lugar_natal = o.usa_lugar_natal;
    // Minutes of arc, positive to the west: 3 degrees 42 minutes is 222 for W and -222 for E.
    // Latitude below is positive to the north.
    a.lon_natal = static_cast<float>(Val(campo(r.LonGra)) * 60 + Val(campo(r.LonMin)));
    if (campo(r.LonEW) == "E") a.lon_natal = -a.lon_natal;
    a.lat_natal = static_cast<float>(Val(campo(r.LatGra)) * 60 + Val(campo(r.LatMin)));
    if (campo(r.LatNS) == "S") a.lat_natal = -a.lat_natal;
    a.zona_natal = huso_registro(r);
}

AjustesOnda lee_ajustes_onda(EstadoOnda& o, const OpcionesCarta& opciones, int16_t modo) {
    // Comes first because pon_persona copies o.lugar_transito and reads Reside from reg_natal,
    // both of which this call may set.
    lugar_de_la_corrida(o, modo);
    return ajustes_de(o, opciones, nucleo().reg_natal, lee_prefer("Aspectos", "file"));
}

AjustesOnda ajustes_persona(const EstadoOnda& o, const OpcionesCarta& opciones, const RegistroNatal& persona,
                            std::string_view archivo) {
    return ajustes_de(o, opciones, persona, archivo);
}

std::optional<long> lee_cuenta_aleatoria(std::string_view respuesta) {
    // Digits alone: "10.000" or "1,000", thousands grouped as a German or Turkish desktop
    // writes them, would read as 10 or 1.
    const std::string t = recorta(respuesta);
    if (t.empty() || t.size() > 7 || t.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    const double v = Val(t);
    // Zero gets past the digit test and is refused here, as is a count above the maximum.
    if (!(v >= 1 && v <= kCuentaAleatoriaMax)) return std::nullopt;
    return static_cast<long>(v);
}

// The preset holds one less than the count: 500 is stored as 499.
void escribe_cuenta_aleatoria(long cuenta) { escribe_prefer("Predic", "nrandom", Str(static_cast<double>(cuenta - 1))); }
