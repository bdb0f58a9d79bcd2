// The two charts the main window shows: the current person's natal chart and the chart
// of the present moment at the residence.
#include <QAction>
#include <QPushButton>

#include <cmath>
#include <ctime>
#include <string>

#include "calc/estado.h"
#include "core/atlas.h"
#include "core/estado.h"
#include "core/modo_llamada.h"
#include "core/nacimiento.h"
#include "core/numeros.h"
#include "core/personas.h"
#include "core/registro.h"
#include "core/textos.h"
#include "core/ui/Entradat.h"
#include "mainwin/datos_carta.h"
#include "mainwin/tv.h"
#include "platform/qt/dialogos.h"
#include "platform/qt/ventana_lienzo.h"
#include "platform/reloj.h"
#include "render/carta_persona.h"
#include "render/rueda.h"
#include "wave/estado.h"

namespace {

// The persons file the natal data window opens: [Aspectos] file_nat, natal.nat when empty.
std::string ruta_personas_prefer() {
    std::string archivo = lee_prefer("Aspectos", "file_nat");
    if (archivo.empty()) archivo = "natal.nat";
    return ruta_archivo_natal(archivo);
}

}  // namespace

void tv::dibuja_carta(bool recalcula) {
    lienzo& l = *lienzo_carta;
    ::dibuja_carta(carta, opciones, recalcula, static_cast<float>(l.ScaleWidth() / 2),
                   static_cast<float>(l.ScaleHeight() / 2), l);
}

void tv::persona_elegida() {
    mn_Ver->setEnabled(true);
    // The person's record is out of range: said, and nothing cast from it.
    if (const std::string aviso = aviso_persona_actual(); !aviso.empty()) {
        mensaje(aviso, "", caja::exclamacion);
        return;
    }
    // The chosen person's chart replaces the chart of the moment, so the kind commands
    // and saving the chart take the person from here on.
    pon_carta_mostrada(false);
    if (opciones.modo_meridiana) {
        mn_ecliptica_Click();
        mn_meridiana_Click();
        return;
    }
    calcula_carta_persona(carta, opciones, true);
    dibuja_carta(false);
}

void tv::Presenta_ultimo() {
    // A record number left by another persons file, or by one that has lost records,
    // would show nobody: the first person stands in for it.
    const std::string ruta = ruta_personas_prefer();
    const int n = ultimo_nombre();
    const int valido = registro_en_archivo(n, ruta);
    if (valido != 0 && valido != n) escribe_prefer("Nombres", "ultimo", Str(static_cast<double>(valido)));

    // The natal data window, loaded with "ULT", takes the last person, computes and draws
    // its chart and unloads itself; ruta_grafico is given back whatever happens.
    EstadoNucleo& nu = nucleo();
    const std::string previo = nu.ruta_grafico;
    nu.ruta_grafico = std::string(modo::ultimo);
    try {
        entradat();
        if (Entradat* e = entradat_cargada()) e->descarga();
    } catch (const std::exception&) {
    }
    nu.ruta_grafico = previo;
}

void tv::Mn_Grafico_Natal_Click() { muestra_natal(); }

void tv::Mn_ahora_Click() { carta_ahora(); }

void tv::pon_carta_mostrada(bool ahora) {
    es_ahora = ahora;
    Mn_Grafico_Natal->setChecked(!ahora);
    Mn_ahora->setChecked(ahora);
    Command2->setVisible(ahora);
    Command7->setVisible(!ahora);
}

void tv::muestra_natal() {
    pon_carta_mostrada(false);
    escribe_prefer("Predic", "nrandom", "1");
    // In the meridian kind the relocated record stays. Otherwise the current person is
    // read again, record [Nombres] ultimo checked against the persons file first: a number
    // past its end would leave the chart shown before under the natal chart's name.
    if (!opciones.modo_meridiana) {
        const std::string ruta = ruta_archivo_natal(nucleo().archivo_natal);
        const int n = registro_en_archivo(ultimo_nombre(), ruta);
        RegistroNatal r;
        if (n != 0 && lee_registro(ruta, n, r)) nucleo().reg_natal = r;
    }
    if (const std::string aviso = aviso_persona_actual(); !aviso.empty()) mensaje(aviso, "", caja::exclamacion);
    dibuja_carta(true);
    pon_caption_tv();
}

void tv::carta_ahora() {
    // whoever asks for it (also the natal data window with no person to show)
    pon_carta_mostrada(true);
    EstadoNucleo& n = nucleo();
    RegistroNatal& r = n.reg_natal;
    const std::string reside = lee_prefer("Predic", "reside");
    float lon = 0, lat = 0, zona = 0;
    MomentoLocal m{};
    if (registro_momento(ahora_unix(), reside, r, lon, lat, zona, m)) {
        n.modo_llamada = triple_lugar(lon / 60, lat / 60, zona);
        // The residence is also the transit place of the wave engine (minutes of arc).
        onda().lugar_transito = triple_lugar(lon, lat, zona);
    }
    dibuja_carta(true);
    Mn_Grafico_Natal->setEnabled(true);

    // The moment and its place, for saving the chart as a person.
    RegistroNatal& a = n.reg_ahora;
    asigna(a.Nombre, campo(r.Nombre));
    asigna(a.Dia, std::to_string(m.dia));
    asigna(a.Mes, std::to_string(m.mes));
    asigna(a.Anio, std::to_string(m.anio));
    asigna(a.Hora, std::to_string(m.hora));
    asigna(a.Minutos, std::to_string(m.minuto));
    asigna(a.Segundos, std::to_string(m.segundo));
    asigna(a.LonGra, campo(r.LonGra));
    asigna(a.LonEW, campo(r.LonEW));
    asigna(a.LonMin, campo(r.LonMin));
    asigna(a.LonSeg, campo(r.LonSeg));
    asigna(a.LatGra, campo(r.LatGra));
    asigna(a.LatNS, campo(r.LatNS));
    asigna(a.LatMin, campo(r.LatMin));
    asigna(a.LatSeg, campo(r.LatSeg));
    asigna(a.HusoHor, campo(r.HusoHor));
    asigna(a.HusoMin, campo(r.HusoMin));
}

RegistroNatal tv::persona_mostrada() const {
    const EstadoNucleo& n = nucleo();
    RegistroNatal r = n.reg_natal;
    if (!opciones.modo_meridiana) return r;
    if (es_ahora) {
        const RegistroNatal& a = n.reg_ahora;
        asigna(r.LonGra, campo(a.LonGra));
        asigna(r.LonEW, campo(a.LonEW));
        asigna(r.LonMin, campo(a.LonMin));
        asigna(r.LonSeg, campo(a.LonSeg));
        asigna(r.LatGra, campo(a.LatGra));
        asigna(r.LatNS, campo(a.LatNS));
        asigna(r.LatMin, campo(a.LatMin));
        asigna(r.LatSeg, campo(a.LatSeg));
        return r;
    }
    const std::string ruta = ruta_archivo_natal(n.archivo_natal);
    const int k = registro_en_archivo(ultimo_nombre(), ruta);
    RegistroNatal leido;
    if (k != 0 && lee_registro(ruta, k, leido)) return leido;
    return r;
}
