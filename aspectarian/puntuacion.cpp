/*
 * Scores a pair of charts at one moment by running the wave engine with a bar-graph aspect file,
 * for a single request or for a whole persons file. A SesionBarras frames the runs: its
 * constructor loads the aspect file and switches the preferences, puntua fills the engine's global
 * state, runs it and reads the total, and the destructor puts the aspect file setting back.
 * puntua_barras opens a session for one score, while corre_compatibilidad casts the current person
 * once and keeps one batch session for all partners.
 */
#include "aspectarian/puntuacion.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>

#include "calc/carta.h"
#include "core/ayudas.h"
#include "core/calendario.h"
#include "core/estado.h"
#include "core/modo_llamada.h"
#include "core/nacimiento.h"
#include "core/nombres.h"
#include "core/numeros.h"
#include "core/personas.h"
#include "core/textos.h"
#include "platform/rutas.h"
#include "wave/aspectos_onda.h"
#include "wave/borradores.h"
#include "wave/estado.h"
#include "wave/ondula.h"
#include "wave/ui/ajustes_onda.h"

namespace {

// The rows must stay in the order of TipoBarras, because datos_tipo_barras indexes them by kind.
constexpr DatosTipoBarras kTipos[5] = {
    {"Aspect_Files\\Bar_Graphs\\natal.aps", 1, "natal", "Mn_Grafico_natnat", ""},
    {"Aspect_Files\\Bar_Graphs\\tr-natal.aps", 1, "trans", "Mn_Grafico_tranat", ""},
    {"Aspect_Files\\Bar_Graphs\\mundane.aps", 2, "mund", "Mn_Grafico_tratra", ""},
    {"Aspect_Files\\Bar_Graphs\\synastry.aps", 1, "pareja", "Mn_Compatibilidad", "\\English\\Help-Compatibility_Select.htm"},
    {"Aspect_Files\\Bar_Graphs\\friends.aps", 1, "amigos", "Mn_Amistad", "\\English\\Help-Friendship_Select.htm"},
};

// One moment's step: the engine takes its period from the step when the period is 0.
constexpr double kSaltoMomento = 0.000001;

// prefer.ini as the bar graphs set it for their runs, and [Aspectos] file put back when
// the runs end. A batch (the compatibility run) reads the settings once, keeps each
// moment's graph in memory and leaves the last one in tmp.tgx and horas.txt when it ends;
// a single moment's run writes them itself.
class SesionBarras {
public:
    SesionBarras(const std::string& aspectos, bool numericos, bool lote) : ruta_(ruta_programa(aspectos)) {
        // first, so a damaged file (ErrorArchivo) leaves prefer.ini as it was
        carga_aspectos(onda(), ruta_, ultima_);
        escribe_prefer("Predic", "nrandom", "1");
        // Must be read before the next line overwrites it; the destructor writes it back. The
        // nrandom setting and the [Puntos] switches are not restored.
        guardado_ = lee_prefer("Aspectos", "file");
        escribe_prefer("Aspectos", "file", aspectos);
        struct Interruptor {
            const char* clave;
            int (*lee)(const std::string&);
        };
        // With numericos each switch is evaluated by its own reader and written as "1" or "0";
        // otherwise the text of the aspect file is copied as it stands.
        for (const Interruptor& i : {Interruptor{"factorb", dame_factorb}, Interruptor{"factor", dame_factor},
                                     Interruptor{"factipo", dame_factipo}})
            escribe_prefer("Puntos", i.clave,
                           numericos ? (i.lee(ruta_) != 0 ? "1" : "0") : lee_ini("Puntos", i.clave, ruta_));
        nucleo().ruta_grafico = ruta_programa("tmp.tgx");
        mediap_ = Val(lee_ini("Predic", "mediap", ruta_));
        median_ = Val(lee_ini("Predic", "median", ruta_));
        // The batch drafts are built on ruta_grafico, so it has to be set before this point.
        if (lote)
            borradores_ = std::make_unique<BorradoresLote>(nucleo().ruta_grafico, ruta_programa("horas.txt"),
                                                           BorradoresLote::Modo::memoria);
    }
    ~SesionBarras() {
        // Does nothing more if the caller has already ended the batch, since termina drops the
        // drafts and then returns true. A caller that needs to know whether the files were written
        // must call it before the session dies.
        termina();
        escribe_prefer("Aspectos", "file", guardado_);
    }
    // A copy would write the saved setting back a second time, when it is destroyed.
    SesionBarras(const SesionBarras&) = delete;
    SesionBarras& operator=(const SesionBarras&) = delete;

    // A batch's last graph into tmp.tgx and horas.txt; false when they cannot be written.
    bool termina() {
        const bool escrito = !borradores_ || borradores_->cierra();
        borradores_.reset();
        return escrito;
    }

    // Scores the moment: the engine's run with the settings of the second person, whose
    // record stands in reg_natal for the run only.
    PuntuacionBarras puntua(const PedidoBarras& p) {
        EstadoNucleo& n = nucleo();
        EstadoOnda& o = onda();
        o.periodo_dias = 0;
        o.salto_dias = kSaltoMomento;
        o.inicio_juliano = p.inicio_juliano;
        o.fecha_inicio = juliano_a_fecha(p.inicio_juliano);
        o.lugar_transito = p.lugar_transito;
        o.usa_lugar_natal = p.usa_registro;
        o.opcion_tra_nat = p.modo_motor != 2;
        // The engine's person and call mode are global, so both are saved here and put back before
        // the outcome is examined, which covers an abandoned run as well.
        const RegistroNatal persona = n.reg_natal;
        const std::string modo = n.modo_llamada;
        n.reg_natal = p.segunda;
        AjustesOnda a;
        if (borradores_) {
            // a transits-to-natal moment of a partner at the partner's place: nothing to look up
            if (!comunes_) comunes_ = ajustes_lote(p.opciones, lee_prefer("Aspectos", "file"));
            // The shared settings come from the first request of the batch and later ones only
            // have their person put in, so every request of a batch must carry the same options.
            a = *comunes_;
            pon_persona(a, o, p.segunda);
            borradores_->prepara(a);
        } else {
            a = lee_ajustes_onda(o, p.opciones, p.modo_motor);
        }
        // The engine works on a copy, so the first chart in the request stays as cast and can
        // serve the next partner.
        EstadoCalculo c = p.primera;
        const bool hecho = ondula_transitos(o, a, c, p.modo_motor, 0);
        n.reg_natal = persona;
        n.modo_llamada = modo;
        o.usa_lugar_natal = false;
        PuntuacionBarras r;
        r.mediap = mediap_;
        r.median = median_;
        // An abandoned run still returns the two mean levels, but no total.
        if (!hecho) return r;
        if (borradores_) {
            // Only a completed run gets here, so an abandoned moment is never accepted as the
            // batch's graph.
            borradores_->acepta();
            r.total = total_de_grafico(borradores_->grafico());
        } else {
            r.total = lee_total_grafico(resuelve_ruta(n.ruta_grafico));
        }
        return r;
    }

private:
    std::string ruta_, guardado_;
    int16_t ultima_ = -1;
    double mediap_ = 0, median_ = 0;
    std::unique_ptr<BorradoresLote> borradores_;
    std::optional<AjustesOnda> comunes_;
};

template <std::size_t N>
double valor(const char (&f)[N]) {
    return Val(campo(f));
}

// The place of a record as the engine takes a place: minutes of arc west and north and
// the zone.
std::string lugar_de(const RegistroNatal& r) {
    const DatosNacimiento d = datos_nacimiento(r);
    return triple_lugar(d.longitud * 60.0f, d.latitud * 60.0f, d.zona);
}

}  // namespace

const DatosTipoBarras& datos_tipo_barras(int tipo) { return kTipos[tipo >= 0 && tipo <= 4 ? tipo : 0]; }

bool carta_registro(EstadoCalculo& c, int16_t ranura, const RegistroNatal& persona, const OpcionesCarta& opciones) {
    OpcionesCarta o = opciones;
    o.sistema_casas = codigo_sistema_prefer();
    // The chart is cast from a copy of the record, which keeps the caller's own unchanged.
    RegistroNatal r = persona;
    c.carta_actual = ranura;
    calcula_carta(c, r, o, true);
    // Slot 0 becomes current again whichever slot was cast, also when the check below fails.
    c.carta_actual = 0;
    // Entry 0 is not checked. On a false return the slot has already been written and must not be
    // used.
    for (int p = 1; p < kPuntos; ++p)
        if (!std::isfinite(c.posiciones_carta[static_cast<std::size_t>(ranura & 1)][static_cast<std::size_t>(p)])) return false;
    return true;
}

std::string aspectos_compatibilidad(int tipo) { return tipo == kBarrasSinastria ? "synastry.aps" : "friends.aps"; }

PuntuacionBarras puntua_barras(const PedidoBarras& p) {
    SesionBarras s(p.aspectos, p.interruptores_numericos, false);
    return s.puntua(p);
}

double inicio_local(int anio, int mes, int dia, double hora, double zona) {
    // The hour is passed on without being brought back into the day: 20 h in a zone of 5 goes in
    // as 25, and 3 h in a zone of -5 as -2.
    return dias_desde_1900(anio, mes, dia, hora + zona, 0, 0) + 2415020.5;
}

double inicio_nacimiento(const RegistroNatal& r) {
    const DatosNacimiento d = datos_nacimiento(r);
    // This repeats the sum of inicio_local with the record's own zone, so a change to one formula
    // must be made in the other.
    return dias_desde_1900(d.anio, d.mes, d.dia, d.hora + static_cast<double>(d.zona), 0, 0) + 2415020.5;
}

CorridaCompatibilidad corre_compatibilidad(int tipo, const std::string& ruta_personas, int actual,
                                           const OpcionesCarta& opciones, bool porcentaje,
                                           const std::function<bool(int hechas, int total)>& sigue,
                                           const std::function<void(const ResultadoPareja&)>& resultado) {
    CorridaCompatibilidad corrida;
    const std::vector<RegistroNatal> personas = lee_personas(ruta_personas);
    const int total = static_cast<int>(personas.size());
    // Records are numbered from 1, so record 1 is element 0. An empty file has total 0 and is
    // rejected here for any number.
    if (actual < 1 || actual > total) return corrida;
    const RegistroNatal& yo = personas[static_cast<std::size_t>(actual - 1)];
    PedidoBarras p;
    // The current person is cast once, into the request that all partners share. This happens
    // before the session opens, so a rejected person leaves the preferences untouched.
    if (!campo_danado(yo).empty() || !carta_registro(p.primera, 0, yo, opciones)) return corrida;
    corrida.hecha = true;
    p.aspectos = aspectos_compatibilidad(tipo);
    p.modo_motor = 1;
    p.opciones = opciones;
    p.opciones.sistema_casas = codigo_sistema_prefer();
    p.usa_registro = true;
    p.interruptores_numericos = true;
    // Lives until the function returns, so the aspect file setting is put back after a stopped run
    // too.
    SesionBarras sesion(p.aspectos, true, true);
    for (int k = 1; k <= total; ++k) {
        if (k == actual) continue;
        // The count is of records passed, not of partners scored: with five records and the second
        // one current, the calls report 0, 2, 3 and 4.
        if (sigue && !sigue(k - 1, total)) {
            corrida.detenida = true;
            break;
        }
        const RegistroNatal& otro = personas[static_cast<std::size_t>(k - 1)];
        // A damaged partner is listed with its field and skipped; it neither reaches resultado nor
        // counts in puntuadas.
        if (const std::string motivo = campo_danado(otro); !motivo.empty()) {
            corrida.danados.push_back(std::to_string(k) + " (" + texto_persona(otro) + ": " + etiqueta_campo(motivo) + ")");
            continue;
        }
        p.segunda = otro;
        p.inicio_juliano = inicio_nacimiento(otro);
        p.lugar_transito = lugar_de(otro);
        const PuntuacionBarras b = sesion.puntua(p);
        ResultadoPareja r;
        r.registro = k;
        r.titulo = titulo_persona(otro);
        // Without a total the values stay empty, yet the partner still counts as scored and is
        // reported.
        if (b.total) r.valores = valores_barras(*b.total, porcentaje, b.mediap, b.median);
        ++corrida.puntuadas;
        if (resultado) resultado(r);
    }
    // Ended by hand rather than left to the destructor, which could not report a failed write. A
    // stopped run comes through here as well.
    if (!sesion.termina()) corrida.no_escrito = mensaje_no_escrito(nucleo().ruta_grafico);
    return corrida;
}
