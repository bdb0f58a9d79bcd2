// The combined charts: the planets of one birth moment with the houses of another chart,
// stored as a person. The stored chart keeps the date, time and zone of the chart whose
// planets are wanted, takes the latitude of the chart whose houses are wanted, and a
// longitude at which its local sidereal time (RAMC) is that of the houses' chart:
//     L = L_planets + (RAMC_planets - RAMC_houses) in degrees, folded into +-180,
// both RAMCs computed from the two records themselves.
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <string>

#include "core/estado.h"
#include "core/modo_llamada.h"
#include "core/nacimiento.h"
#include "core/numeros.h"
#include "core/personas.h"
#include "core/registro.h"
#include "core/textos.h"
#include "core/ui/Entradat.h"
#include "mainwin/cajas_natales.h"
#include "mainwin/datos_carta.h"
#include "mainwin/tv.h"
#include "platform/qt/dialogos.h"
#include "platform/qt/texto_qt.h"

namespace {

constexpr double kGradosPorRadian = 57.29577951308238;

std::string nombre_y_apellido(const RegistroNatal& r) {
    return nombre_limpio(campo(r.Nombre)) + " " + nombre_limpio(campo(r.Apellido));
}

// The natal side of a combined chart: the person's chart on the screen, or, while the
// chart of the moment is shown, the current person of the persons file.
RegistroNatal natal_actual(const tv& t) {
    const EstadoNucleo& n = nucleo();
    if (!t.es_ahora) return n.reg_natal;
    const std::string ruta = ruta_archivo_natal(n.archivo_natal);
    RegistroNatal r = n.reg_natal;
    const int k = registro_en_archivo(ultimo_nombre(), ruta);
    if (k != 0) lee_registro(ruta, k, r);
    return r;
}

// Whether a record may enter a combined chart: its birth data within range. A natal side
// out of range is named to the user here; a second person out of range has been named
// when the natal data window made it current.
bool natal_sano(const RegistroNatal& r) {
    const std::string aviso = aviso_persona_actual(r);
    if (aviso.empty()) return true;
    mensaje(aviso, "", caja::exclamacion);
    return false;
}

// What a combined chart that is refused or abandoned gives back: the chart on the
// screen, the current and previous person and the persons file.
struct Antes {
    RegistroNatal registro = nucleo().reg_natal;
    bool ahora = false;
    std::string ultimo = lee_prefer("Nombres", "ultimo");
    std::string penultimo = lee_prefer("Nombres", "penultimo");
    std::string file_nat = lee_prefer("Aspectos", "file_nat");
    std::string archivo = nucleo().archivo_natal;
};

void vuelve_a(tv& t, const Antes& a) {
    EstadoNucleo& n = nucleo();
    n.reg_natal = a.registro;
    n.archivo_natal = a.archivo;
    escribe_prefer("Nombres", "ultimo", a.ultimo);
    escribe_prefer("Nombres", "penultimo", a.penultimo);
    escribe_prefer("Aspectos", "file_nat", a.file_nat);
    t.pon_carta_mostrada(a.ahora);
    t.dibuja_carta(true);
}

// After the natal data window has made the stored chart current, the window shows a
// natal chart.
void marca_natal(tv& t) {
    t.pon_carta_mostrada(false);
    t.pon_caption_tv();
}

// Fills the natal data window with the combined chart, asks the user and stores it.
// With planetas_de_ahora the boxes hold the houses' person with the moment's date, time
// and zone (the planets being those of the moment); otherwise the planets' person. False
// when the user refused or the chart could not be stored: nothing stored, the window
// unloaded.
bool guarda_combinada(tv& t, const RegistroNatal& planetas, const RegistroNatal& casas, const std::string& nombre,
                      bool planetas_de_ahora) {
    const double longitud = pliega_longitud(longitud_registro(planetas) +
                                            (ramc_de(planetas) - ramc_de(casas)) * kGradosPorRadian);
    Entradat& e = entradat();
    if (planetas_de_ahora) {
        cajas_de_registro(e, casas);
        cajas_fecha(e, planetas, kHoraExacta);
        e.Zona->setText(a_qstring(texto_de_campo(campo(planetas.Zona))));
        e.HusoHor->setText(a_qstring(texto_de_campo(campo(planetas.HusoHor))));
        e.HusoMin->setText(a_qstring(texto_de_campo(campo(planetas.HusoMin))));
    } else {
        cajas_de_registro(e, planetas);
    }
    t.longiencaja(longitud);
    // The calculation reads the seconds of arc: those of the longitude found, not of the
    // planets' birthplace.
    e.LonSeg->setText(a_qstring(angulo_en_caja(longitud, 'W', 'E').segundos));
    cajas_latitud(e, casas);
    e.ComboNombre->setEditText(a_qstring(nombre));

    if (mensaje(texto_idioma("Mensajes", "guarda_combinada") + "\n\n" + nombre, "", caja::si_no + caja::pregunta) !=
        caja::r_si) {
        e.descarga();
        return false;
    }
    // Not stored is as refused: leaving would make current whoever the window's load read.
    if (!e.ComGuardar_Click()) {
        e.descarga();
        return false;
    }
    if (Entradat* abierta = entradat_cargada()) abierta->MeVoy();
    marca_natal(t);
    return true;
}

// The second person of a synastry command, chosen by the user in the natal data window
// (which makes that person current). False when the user cancelled.
bool elige_segundo(int& p) {
    EstadoNucleo& n = nucleo();
    n.modo_llamada.clear();
    // closing the window or leaving it by its menu chooses nobody, as Cancel does
    if (!muestra_entradat() || contiene(n.modo_llamada, modo::cancelnat)) return false;
    p = registro_en_archivo(ultimo_nombre(), ruta_archivo_natal(n.archivo_natal));
    return p != 0;
}

// penultimo names the second person for "<<", in the persons file now current, where
// storing the combined chart may have moved them.
void recuerda_segundo(const RegistroNatal& segundo, int p) {
    const std::string archivo = nucleo().archivo_natal;
    const int donde = busca_persona(ruta_archivo_natal(archivo), segundo);
    escribe_prefer("Nombres", "penultimo", Str(static_cast<double>(donde != 0 ? donde : p)));
    escribe_prefer("Aspectos", "pre_file_nat", archivo);
}

}  // namespace

void tv::mn_casasahora_planetasnatales_Click() {
    Antes antes;
    antes.ahora = es_ahora;
    const RegistroNatal natal = natal_actual(*this);
    if (!natal_sano(natal)) return;
    const std::string nombre = "transiting houses, " + nombre_limpio(campo(natal.Nombre)) + " planets -";
    carta_ahora();
    const RegistroNatal ahora = nucleo().reg_natal;
    if (!guarda_combinada(*this, natal, ahora, nombre, false)) vuelve_a(*this, antes);
}

void tv::mn_casasnatales_planetasahora_Click() {
    Antes antes;
    antes.ahora = es_ahora;
    const RegistroNatal natal = natal_actual(*this);
    if (!natal_sano(natal)) return;
    const std::string nombre = "transiting planets, " + nombre_limpio(campo(natal.Nombre)) + " houses -";
    carta_ahora();
    const RegistroNatal ahora = nucleo().reg_natal;
    if (!guarda_combinada(*this, ahora, natal, nombre, true)) vuelve_a(*this, antes);
}

void tv::mn_casasnatales_planetassinastria_Click() {
    EstadoNucleo& n = nucleo();
    Antes antes;
    antes.ahora = es_ahora;
    const RegistroNatal natal = natal_actual(*this);
    if (!natal_sano(natal)) return;
    int p = 0;
    if (!elige_segundo(p)) {
        vuelve_a(*this, antes);
        return;
    }
    escribe_prefer("Nombres", "penultimo", Str(static_cast<double>(p)));
    escribe_prefer("Nombres", "ultimo", Str(static_cast<double>(p)));
    RegistroNatal segundo;
    if (!lee_registro(ruta_archivo_natal(n.archivo_natal), p, segundo) || !campo_danado(segundo).empty()) {
        vuelve_a(*this, antes);
        return;
    }
    const std::string nombre = nombre_y_apellido(segundo) + " planets," + nombre_y_apellido(natal) + " houses - ";
    if (guarda_combinada(*this, segundo, natal, nombre, false))
        recuerda_segundo(segundo, p);
    else
        vuelve_a(*this, antes);
}

void tv::mn_casassinastria_planetasnatales_Click() {
    EstadoNucleo& n = nucleo();
    Antes antes;
    antes.ahora = es_ahora;
    const RegistroNatal natal = natal_actual(*this);
    if (!natal_sano(natal)) return;
    const int u = ultimo_nombre();
    int p = 0;
    if (!elige_segundo(p)) {
        vuelve_a(*this, antes);
        return;
    }
    escribe_prefer("Nombres", "penultimo", Str(static_cast<double>(p)));
    escribe_prefer("Nombres", "ultimo", Str(static_cast<double>(u)));
    RegistroNatal segundo;
    if (!lee_registro(ruta_archivo_natal(n.archivo_natal), p, segundo) || !campo_danado(segundo).empty()) {
        vuelve_a(*this, antes);
        return;
    }
    const std::string nombre = nombre_y_apellido(natal) + " planets," + nombre_y_apellido(segundo) + " houses - ";
    if (guarda_combinada(*this, natal, segundo, nombre, false))
        recuerda_segundo(segundo, p);
    else
        vuelve_a(*this, antes);
}
