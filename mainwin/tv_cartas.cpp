// The charts the main window shows: the current person's natal chart, the chart of the
// moment, the ecliptic and meridian kinds the natal data window asks for, and the
// house-system helpers other windows call.
#include <QAction>
#include <QPushButton>

#include "calc/carta.h"
#include "calc/estado.h"
#include "core/atlas.h"
#include "core/estado.h"
#include "core/numeros.h"
#include "core/personas.h"
#include "core/registro.h"
#include "core/textos.h"
#include "core/ui/Entradat.h"
#include "mainwin/tv.h"
#include "platform/qt/dialogos.h"
#include "platform/qt/ventana_lienzo.h"
#include "platform/reloj.h"
#include "render/casas.h"
#include "render/estado.h"
#include "render/rueda.h"
#include "wave/estado.h"

namespace {

// Every chart kind off: flags, check marks and their [Uso] keys.
void quita_proyecciones(tv& t) {
    OpcionesCarta& o = opciones_carta();
    struct Tipo { bool OpcionesCarta::*bandera; QAction* tv::*item; const char* clave; };
    const Tipo tipos[] = {
        {&OpcionesCarta::modo_ecliptica, &tv::mn_ecliptica, "eclip"},
        {&OpcionesCarta::modo_ascension_recta, &tv::mn_Ascension_Recta, "aRecta"},
        {&OpcionesCarta::modo_ascension, &tv::mn_Ascension, "ascen"},
        {&OpcionesCarta::modo_horizonte, &tv::mn_horizont, "horiz"},
        {&OpcionesCarta::modo_meridiana, &tv::mn_meridiana, "merid"},
        {&OpcionesCarta::modo_helio, &tv::mn_helio, "helio"},
    };
    for (const Tipo& k : tipos) {
        o.*k.bandera = false;
        (t.*k.item)->setChecked(false);
        escribe_prefer("Uso", k.clave, "0");
    }
}

}  // namespace

void tv::dibuja_carta(bool recalcula) {
    lienzo& l = *lienzo_carta;
    ::dibuja_carta(recalcula, static_cast<float>(l.ScaleWidth() / 2), static_cast<float>(l.ScaleHeight() / 2), l);
}

void tv::Presenta_ultimo() {
    // The natal data window, loaded with "ULT", takes the last person, computes and draws
    // its chart and unloads itself; ruta_grafico is given back whatever happens.
    EstadoNucleo& n = nucleo();
    const std::string previo = n.ruta_grafico;
    n.ruta_grafico = "ULT";
    try {
        entradat();
        if (Entradat* e = entradat_cargada()) e->descarga();
    } catch (const std::exception&) {
    }
    n.ruta_grafico = previo;
}

void tv::Mn_Grafico_Natal_Click() {
    Mn_ahora->setChecked(false);
    Mn_Grafico_Natal->setChecked(true);
    muestra_natal();
}

void tv::Mn_ahora_Click() {
    Mn_Grafico_Natal->setChecked(false);
    Mn_ahora->setChecked(true);
    carta_ahora();
}

void tv::muestra_natal() {
    Mn_ahora->setChecked(false);
    es_ahora = false;
    escribe_prefer("Predic", "nrandom", "1");
    // In the meridian kind the relocated record stays.
    if (!opciones_carta().modo_meridiana) {
        RegistroNatal r;
        if (lee_registro(ruta_archivo_natal(nucleo().archivo_natal), ultimo_nombre(), r)) nucleo().reg_natal = r;
    }
    dibuja_carta(true);
    Command2->hide();
    Command7->show();
    pon_caption_tv();
}

void tv::carta_ahora() {
    const MomentoLocal m = ahora_local();
    const std::string reside = lee_prefer("Predic", "reside");
    std::string zona_nombre;
    float lon = 0, lat = 0, zona = 0;
    const bool hallado = busca_lugar(m.anio, m.mes, m.dia, m.hora, m.minuto, reside, zona_nombre, lon, lat, zona);
    CamposNatales c;
    c.nombre = ",";
    c.anio = std::to_string(m.anio);
    c.mes = std::to_string(m.mes);
    c.dia = std::to_string(m.dia);
    c.hora = std::to_string(m.hora % 12 == 0 ? 12 : m.hora % 12);
    c.ampm = m.hora >= 12 ? "PM" : "AM";
    c.minutos = std::to_string(m.minuto);
    c.segundos = std::to_string(m.segundo);
    c.tipo_hora = 3;
    c.zona = zona_nombre;
    texto_zona(zona, c.huso_hor, c.huso_min);
    const GradosMinutos g_lon = grados_minutos(lon), g_lat = grados_minutos(lat);
    c.lon_gra = std::to_string(g_lon.grados);
    c.lon_min = std::to_string(g_lon.minutos);
    c.lon_seg = std::to_string(g_lon.segundos);
    c.lon_ew = lon < 0 ? "E" : "W";
    c.lat_gra = std::to_string(g_lat.grados);
    c.lat_min = std::to_string(g_lat.minutos);
    c.lat_seg = std::to_string(g_lat.segundos);
    c.lat_ns = lat < 0 ? "S" : "N";
    const size_t coma = reside.find(',');
    c.lugar = reside.substr(0, coma);
    c.pais = coma == std::string::npos ? "" : reside.substr(coma + 1);
    RegistroNatal r;
    llena_registro(c, "", r);
    asigna(r.Nombre, texto_idioma("Pantalla", "Carta_ahora"));
    EstadoNucleo& n = nucleo();
    n.reg_natal = r;
    // The residence is also the transit place of the wave engine (minutes of arc).
    if (hallado) onda().lugar_transito = Str(lon) + "," + Str(lat) + "," + Str(zona);
    es_ahora = true;
    dibuja_carta(true);
    Mn_Grafico_Natal->setEnabled(true);
    Command2->show();
    Command7->hide();
    // The moment and its place for saving the chart as a person.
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
    asigna(a.LatGra, campo(r.LatGra));
    asigna(a.LatNS, campo(r.LatNS));
    asigna(a.LatMin, campo(r.LatMin));
    asigna(a.HusoHor, campo(r.HusoHor));
    asigna(a.HusoMin, campo(r.HusoMin));
}

void tv::marca_sistema(int codigo) {
    for (int c = 1; c <= 22; ++c) item_sistema(c)->setChecked(c == codigo);
}

void tv::comprueba_colapso() {
    if (!(Val(nucleo().lat_grados) > 65 && dibujo().casas_cuadrantes)) return;
    mensaje(texto_idioma("Pantalla", "colapsa"), "", caja::ok);
    // equal houses, as their menu item does
    casas_visibles = true;
    escribe_prefer("Casas", "sistema", "2");
    marca_sistema(2);
    dibujo().nombre_sistema_casas = nombre_sistema(2);
    dibuja_carta(true);
}

void tv::activa_sistema() {
    if (QAction* a = item_sistema(dibujo().sistema_actual)) ejecuta(a->objectName().toStdString());
}

void tv::mn_ecliptica_Click() {
    quita_proyecciones(*this);
    opciones_carta().modo_ecliptica = true;
    mn_ecliptica->setChecked(true);
    escribe_prefer("Uso", "eclip", "1");
    if (es_ahora)
        carta_ahora();
    else
        muestra_natal();
    pon_caption_tv();
}

void tv::mn_meridiana_Click() {
    OpcionesCarta& o = opciones_carta();
    if (o.modo_meridiana) return;
    quita_proyecciones(*this);
    o.modo_ascension = o.modo_horizonte = o.modo_meridiana = true;
    mn_meridiana->setChecked(true);
    escribe_prefer("Uso", "merid", "1");
    // The relocation reads the East Point and sidereal time of the current record's chart.
    calcula_carta(true);
    carta_meridiana();
    if (es_ahora)
        dibuja_carta(true);
    else
        muestra_natal();
    pon_caption_tv();
}
