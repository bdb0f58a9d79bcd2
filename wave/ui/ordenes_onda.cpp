#include "wave/ui/ordenes_onda.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QDialog>
#include <QMenu>
#include <QRadioButton>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>

#include "calc/estado.h"
#include "core/ayudas.h"
#include "core/error_archivo.h"
#include "core/estado.h"
#include "core/modo_llamada.h"
#include "core/nacimiento.h"
#include "core/numeros.h"
#include "core/registro.h"
#include "core/textos.h"
#include "platform/qt/dialogos.h"
#include "platform/qt/servicios.h"
#include "platform/qt/sonido.h"
#include "platform/qt/texto_qt.h"
#include "platform/reloj.h"
#include "platform/rutas.h"
#include "render/carta_persona.h"
#include "wave/aspectos_onda.h"
#include "wave/estado.h"
#include "wave/grafico.h"
#include "wave/ondula.h"
#include "wave/periodo.h"
#include "wave/ui/EntraFuturo.h"
#include "wave/ui/ajustes_onda.h"
#include "wave/ui/datos_grafico.h"
#include "wave/ui/futuro.h"

namespace {

// The wave commands' state: the hooks, and when the progress caption last let the
// windows repaint.
struct EstadoOndaUi {
    OpcionesOndaUi opciones;
    std::chrono::steady_clock::time_point ultimo_repintado{};
};

EstadoOndaUi& estado() {
    static EstadoOndaUi e;
    return e;
}

// The progress caption repaints the windows at most this often, so a run of thousands
// of steps a second spends its time on the steps.
constexpr auto kIntervaloRepintado = std::chrono::milliseconds(100);

int muestra_modal(QDialog& d) {
    if (estado().opciones.muestra_modal) return estado().opciones.muestra_modal(d);
    return d.exec();
}

// An item of the main window by its name (a menu's item for a menu); nullptr when the
// window has none of that name.
QAction* accion_tv(const char* nombre) { return servicios().item ? servicios().item(nombre) : nullptr; }

// Advanced mode: the main window's check mark, or the setting it mirrors.
bool modo_avanzado() {
    if (const QAction* a = accion_tv("Mn_uso_avanzado")) return a->isChecked();
    return Val(lee_prefer("Uso", "facil1avanza2")) != 1;
}

// A new graph window on a graph file (or "[1]," and a list), owned by the main window.
void nueva_ventana_grafico(const std::string& ruta) {
    nucleo().ruta_grafico = ruta;
    if (servicios().abre_grafico) servicios().abre_grafico(ruta);
}

// The file the user picks in the shared open dialog titled with the language file's
// [Pantalla] text of clave_titulo, with that pattern (a graph file by default); nothing
// when none.
std::optional<std::string> elige_archivo_grafico(const char* clave_titulo, const std::string& patron = "*.tgr") {
    PeticionArchivo p;
    p.flags = 4;
    p.titulo = texto_idioma("Pantalla", clave_titulo);
    p.nombre = patron;
    p.filtro = patron;
    return elige_archivo(p);
}

// The main window's menus that a run keeps out of reach, with their state before it.
class MenusBloqueados {
public:
    MenusBloqueados() {
        for (const char* nombre : {"Mn_Archivo", "mn_Ver", "Mn_Preferencias", "Mn_Grafico_Futuro", "Mn_grafacil_futuro"}) {
            QAction* a = accion_tv(nombre);
            if (!a) continue;
            antes_.push_back({a, a->isEnabled()});
            a->setEnabled(false);
        }
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~MenusBloqueados() { libera(); }
    void libera() {
        if (liberados_) return;
        liberados_ = true;
        QApplication::restoreOverrideCursor();
        for (auto& [a, estaba] : antes_) a->setEnabled(estaba);
    }

private:
    std::vector<std::pair<QAction*, bool>> antes_;
    bool liberados_ = false;
};

void periodo(std::string_view modo, int16_t codigo) {
    nucleo().modo_llamada = std::string(modo);
    Pedir_futuro(codigo);
}

// The detailed week: [Predic] detalle is "1" for the call only.
void semana_detallada(std::string_view modo) {
    escribe_prefer("Predic", "detalle", "1");
    periodo(modo, 2);
    escribe_prefer("Predic", "detalle", "0");
}

bool termina_en_tgr(const std::string& ruta) {
    return ruta.size() >= 3 && mayusculas(ruta.substr(ruta.size() - 3)) == "TGR";
}

}  // namespace

OpcionesOndaUi& opciones_onda_ui() { return estado().opciones; }

int precision_hora() {
    const auto& en_ventana = estado().opciones.precision_en_ventana;
    if (const std::optional<int> p = en_ventana ? en_ventana() : std::nullopt) return *p;
    return static_cast<int>(Val(campo(nucleo().reg_natal.TipoHora)));
}

void conecta_onda_ui() {
    EstadoOnda& o = onda();
    estado().ultimo_repintado = {};   // the first progress of a run shows at once
    o.pon_titulo = [](const std::string& texto) {
        EstadoOndaUi& e = estado();
        const auto ahora = std::chrono::steady_clock::now();
        if (ahora - e.ultimo_repintado < kIntervaloRepintado) return;
        e.ultimo_repintado = ahora;
        if (servicios().pon_titulo) servicios().pon_titulo(texto);
        // paint, but take no clicks or keys in the middle of a run
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    o.pon_caption_tv = [] {
        if (servicios().pon_caption) servicios().pon_caption();
    };
    o.mensaje_error = [](const std::string& texto, const std::string& titulo) {
        mensaje(texto, titulo, caja::ok | caja::critico);
    };
    if (estado().opciones.conecta_grafico) estado().opciones.conecta_grafico();
}

// ---------------------------------------------------------------- the driver

void Pedir_futuro(int16_t codigo) {
    conecta_onda_ui();
    EstadoNucleo& n = nucleo();
    EstadoOnda& o = onda();
    const OpcionesOndaUi& u = estado().opciones;
    // No run is cast from a person whose birth data are out of range.
    if (const std::string aviso = aviso_persona_actual(); !aviso.empty()) {
        mensaje(aviso, "", caja::ok | caja::exclamacion);
        return;
    }

    auto activada = [&](bool si) {
        if (u.pon_activada) u.pon_activada(si);
    };
    activada(false);
    n.ruta_grafico = Str(static_cast<double>(codigo));
    const bool detalle = lee_prefer("Predic", "detalle") == "1";
    const std::string aps_anterior = lee_prefer("Aspectos", "file");
    escribe_prefer("Predic", "nrandom", "1");

    // A period command fixes the aspect file and starts the period now; what it changes
    // in prefer.ini is put back at the end, whether the run is made or not.
    std::string anio, mes, dia, hora;
    if (codigo >= 1) {
        const std::string archivo = archivo_periodo(codigo, n.modo_llamada, precision_hora(), detalle, aps_anterior);
        // A period's file that is not there is named, not run as a file without aspects.
        if (!existe_archivo(ruta_nombrada(archivo))) {
            mensaje(texto_idioma("Mensajes", "No_Hay_Archivo") + " " + ruta_en_texto(ruta_nombrada(archivo)), "",
                    caja::ok | caja::critico);
            activada(true);
            return;
        }
        escribe_prefer("Aspectos", "file", archivo);
        anio = lee_prefer("Predic", "anio");
        mes = lee_prefer("Predic", "mes");
        dia = lee_prefer("Predic", "dia");
        bool aviso = false;
        hora = normaliza_hora_recordada(lee_prefer("Predic", "hora"), aviso);
        if (aviso) mensaje("Error 1-1.0 " + texto_idioma("Mensajes", "contacto"));
        const MomentoLocal m = ahora_local();
        escribe_prefer("Predic", "anio", Str(static_cast<double>(m.anio)));
        escribe_prefer("Predic", "mes", Str(static_cast<double>(m.mes)));
        escribe_prefer("Predic", "dia", Str(static_cast<double>(m.dia)));
        escribe_prefer("Predic", "hora", std::to_string(m.hora) + ":" + formato_ceros(m.minuto, 2));
        // never a stray file where the period has none
        const std::string ruta = ruta_nombrada(archivo);
        if (existe_archivo(ruta)) escribe_ini("Predic", "opcion", contiene(n.modo_llamada, modo::personal) ? "1" : "2", ruta);
    }
    auto termina = [&](bool redibuja) {
        if (EntraFuturo* w = entra_futuro_cargada()) w->descarga();
        activada(true);
        if (codigo > 0) {
            escribe_prefer("Predic", "anio", anio);
            escribe_prefer("Predic", "mes", mes);
            escribe_prefer("Predic", "dia", dia);
            escribe_prefer("Predic", "hora", hora);
            escribe_prefer("Aspectos", "file", aps_anterior);
        }
        if (redibuja && u.redibuja_carta) u.redibuja_carta();
    };

    if (codigo < 0) QCoreApplication::processEvents();
    o.lugar_transito.clear();   // only a completed acceptance leaves a place
    EntraFuturo& ventana = entra_futuro();
    muestra_modal(ventana);
    if (o.lugar_transito.empty()) {
        termina(false);
        return;
    }

    // the file the run loads must be there
    const std::string aps = lee_prefer("Aspectos", "file");
    if (!existe_archivo(ruta_nombrada(aps))) {
        mensaje(texto_idioma("Mensajes", "No_Hay_Archivo") + " " + ruta_en_texto(ruta_nombrada(aps)), "", caja::ok | caja::critico);
        termina(true);
        return;
    }
    if (!(o.periodo_dias > 0)) {
        termina(true);
        return;
    }

    MenusBloqueados bloqueo;
    const int clase = ventana.OpTraNat->isChecked() ? 1 : ventana.OpTraTra->isChecked() ? 2 : ventana.Opambos->isChecked() ? 3 : 0;
    o.opcion_tra_nat = ventana.OpTraNat->isChecked();
    if (n.ruta_grafico.empty() || !termina_en_tgr(n.ruta_grafico)) n.ruta_grafico = ruta_programa("data.tgr");
    const std::string modo_recordado = n.modo_llamada;

    int16_t ultima = 0;
    try {
        carga_aspectos(o, ruta_nombrada(aps), ultima);
    } catch (const ErrorArchivo& e) {   // a damaged aspect file: said, and no run
        mensaje(e.what(), "", caja::ok | caja::critico);
        termina(true);
        return;
    }
    // A file without a single aspect line (no aspect file, or one of another kind, such as
    // a natal aspect file) would score 0 at every step: a flat graph that says nothing.
    if (ultima < 0) {
        mensaje(texto_idioma("Mensajes", "inv_sin_aspectos") + "\n" + ruta_en_texto(ruta_nombrada(aps)), "",
                caja::ok | caja::critico);
        termina(true);
        return;
    }
    // The run's own natal chart, from the chart shown (whose second slot the run starts
    // from): the main window's chart stays as it is.
    const OpcionesCarta opciones = u.opciones_carta ? u.opciones_carta() : OpcionesCarta{};
    EstadoCalculo carta = u.carta_actual ? u.carta_actual() : EstadoCalculo{};
    carta.carta_actual = 0;
    calcula_carta_persona(carta, opciones, true);
    // One run of a mode on the chart as it stands; the graph shown after it as the program
    // shows the graph of every run. The last run's graph file is written finished (only
    // its header and lines under 100 characters, the full file beside it in advanced
    // mode) as it is computed, rather than written whole and read back.
    auto corre = [&](int16_t modo_corrida, bool ultima) {
        AjustesOnda a = lee_ajustes_onda(o, opciones, modo_corrida);
        a.depura = ultima;
        a.copia_tgx = ultima && modo_avanzado();
        if (!ondula_transitos(o, a, carta, modo_corrida, 0)) return false;
        abre_ventana_grafico(o, a, resuelve_ruta(a.ruta_grafico), o.lineas_grafico);
        return true;
    };
    bool hecho;
    if (clase == 3) {
        hecho = corre(1, false);
        if (hecho) {
            // the second name comes from the first as chosen: the window that draws the
            // first graph rewrites ruta_grafico as a list
            const std::string primera = n.ruta_grafico;
            nueva_ventana_grafico(primera);
            n.ruta_grafico = primera.substr(0, primera.size() - 4) + "2.tgr";
            calcula_carta_persona(carta, opciones, true);
            hecho = corre(2, true);
        }
    } else {
        hecho = corre(static_cast<int16_t>(clase), true);
    }

    // An abandoned run has said why; its graph file is not finished, so nothing opens.
    if (hecho) std::remove(ruta_programa("temporal.txt").c_str());
    const bool aleatorio = Val(lee_prefer("Predic", "random")) == 1;
    if (hecho && aleatorio) {
        calcula_media(n.ruta_grafico, true);
        escribe_prefer("Predic", "random", "0");
    }
    bloqueo.libera();
    const std::string tema = tema_de_modo(modo_recordado);
    if (!aleatorio) {
        n.modo_llamada = tema;
        if (hecho) nueva_ventana_grafico(n.ruta_grafico);
    }
    termina(true);
    // The redraw of the natal chart leaves its place in modo_llamada; the graph window
    // keeps reading its theme there until it is deactivated.
    if (!aleatorio) n.modo_llamada = tema;
}

void calcula_media(const std::string& ruta, bool cartas) {
    const std::optional<MediaGrafico> m = media_grafico(ruta);
    if (!m) return;
    const std::string texto = ruta + "\r\n" + texto_idioma("Mensajes", cartas ? "cartas" : "puntos") +
                              Str(static_cast<double>(m->cuenta)) + "\r\n" + texto_idioma("Nombres", "punmed") + "+" +
                              Str(m->positiva) + "  -" + Str(m->negativa);
    mensaje(texto, "", caja::ok);
}

// ---------------------------------------------------------------- period menus

void mn_hoy_Click() { periodo(modo::personal, 1); }
void mn_hoy_m_Click() { periodo(modo::mundial, 1); }
void mn_semana_Click() { periodo(modo::personal, 2); }
void mn_semana_m_Click() { periodo(modo::mundial, 2); }
void mn_mes_Click() { periodo(modo::personal, 3); }
void mn_mes_m_Click() { periodo(modo::mundial, 3); }
void mn_anio_Click() { periodo(modo::personal, 4); }
void mn_anio_m_Click() { periodo(modo::mundial, 4); }
void mn_2h_Click() { periodo(modo::personal, 5); }
void mn_2h_m_Click() { periodo(modo::mundial, 5); }
void Mn_3d_Click() { periodo(modo::personal, 6); }
void Mn_3d_m_Click() { periodo(modo::mundial, 6); }
void mn_6h_Click() { periodo(modo::personal, 7); }
void mn_6h_m_Click() { periodo(modo::mundial, 7); }
void mn_6mes_Click() { periodo(modo::personal, 8); }
void mn_semanad_Click() { semana_detallada(modo::personal); }
void mn_semana_md_Click() { semana_detallada(modo::mundial); }

void Mn_Grafico_Futuro_Click() {
    Pedir_futuro(0);
    reproduce_sonido(ruta_programa("termina.wav"), true);
    escribe_prefer("Predic", "random", "0");
}

// ---------------------------------------------------------------- other wave commands

void Mn_calcula_media_Click() {
    ayuda_si_marcada("\\English\\Help-calculate_mean_TGR.htm");
    if (const auto archivo = elige_archivo_grafico("titulo_media")) calcula_media(*archivo, false);
}

void Mn_Datos_Grafico_Click() {
    ayuda_si_marcada("\\English\\Help-Main_File_Graph_Data.htm");
    const auto archivo = elige_archivo_grafico("titulo_datos", "*.tgx;*.inv");
    if (!archivo) return;
    // a name typed in the dialog that names no readable file: nothing to list
    if (!std::ifstream(resuelve_ruta(*archivo), std::ios::binary)) return;
    muestra_listado(resuelve_ruta(*archivo));
}

void Mn_cargar_grafico_Click() {
    ayuda_si_marcada("\\English\\Help-Main_File_Load_graph.htm", 11035);
    const auto archivo = elige_archivo_grafico("titulo_grafico");
    if (!archivo) return;
    if (!std::ifstream(resuelve_ruta(*archivo), std::ios::binary)) return;   // unreadable: nothing to show
    nueva_ventana_grafico(std::string(modo::marca_lista) + *archivo);
}

void Mn_Cargar_multiple_Click() {
    ayuda_si_marcada("\\English\\Help-Load_Multigraph.htm");
    nucleo().ruta_grafico.clear();
    if (servicios().abre_lista_graficos) servicios().abre_lista_graficos();
}

void Mezclar_Graficos() {
    if (estado().opciones.mezcla_graficos) estado().opciones.mezcla_graficos();
}

void Mn_color_graf_Click() { Mezclar_Graficos(); }

void Mn_porcentaje_Click() {
    QAction* a = accion_tv("Mn_porcentaje");
    const bool marcado = a ? a->isChecked() : lee_prefer("Predic", "porcentaje") == "1";
    if (a) a->setChecked(!marcado);
    escribe_prefer("Predic", "porcentaje", marcado ? "0" : "1");
}

void Mn_residencia_Click() {
    ayuda_si_marcada("\\English\\Help-VG_Prefer_Residence.htm");
    EstadoNucleo& n = nucleo();
    if (servicios().muestra_atlas) servicios().muestra_atlas(ventana_principal(), muestra_modal);
    const RespuestaAtlas r = lee_respuesta_atlas(n.modo_llamada);
    if (!r.hay_lugar()) return;
    const std::string reside = r.lugar() + "," + r.pais();
    escribe_prefer("Predic", "reside", reside);
    if (servicios().toma_preferencias) servicios().toma_preferencias();
    n.lugar_residencia = reside;   // what the settings load takes from [Predic] reside
}

void Command8_Click() {
    QMenu* m = servicios().menu ? servicios().menu("Mn_grafacil_futuro") : nullptr;
    if (!m) return;
    QAction* entrada = m->menuAction();
    const bool visible = entrada->isVisible();
    if (estado().opciones.muestra_menu)
        estado().opciones.muestra_menu(*m);
    else
        m->exec(QCursor::pos());
    if (!visible) entrada->setVisible(false);
}

const std::vector<std::pair<std::string, std::function<void()>>>& ordenes_onda() {
    static const std::vector<std::pair<std::string, std::function<void()>>> t = {
        {"mn_hoy", mn_hoy_Click},
        {"mn_hoy_m", mn_hoy_m_Click},
        {"mn_semana", mn_semana_Click},
        {"mn_semana_m", mn_semana_m_Click},
        {"mn_mes", mn_mes_Click},
        {"mn_mes_m", mn_mes_m_Click},
        {"mn_año", mn_anio_Click},
        {"mn_año_m", mn_anio_m_Click},
        {"mn_2h", mn_2h_Click},
        {"mn_2h_m", mn_2h_m_Click},
        {"Mn_3d", Mn_3d_Click},
        {"Mn_3d_m", Mn_3d_m_Click},
        {"mn_6h", mn_6h_Click},
        {"mn_6h_m", mn_6h_m_Click},
        {"mn_6mes", mn_6mes_Click},
        {"mn_semanad", mn_semanad_Click},
        {"mn_semana_md", mn_semana_md_Click},
        {"Mn_Grafico_Futuro", Mn_Grafico_Futuro_Click},
        {"Command4", Mn_Grafico_Futuro_Click},
        {"Mn_calcula_media", Mn_calcula_media_Click},
        {"Mn_Datos_Grafico", Mn_Datos_Grafico_Click},
        {"Mn_cargar_grafico", Mn_cargar_grafico_Click},
        {"Mn_Cargar_multiple", Mn_Cargar_multiple_Click},
        {"Mn_color_graf", Mn_color_graf_Click},
        {"Mn_porcentaje", Mn_porcentaje_Click},
        {"Mn_residencia", Mn_residencia_Click},
        {"Command8", Command8_Click},
    };
    return t;
}
