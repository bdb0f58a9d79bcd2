#include "mainwin/tv.h"

#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QMenuBar>
#include <QProcess>
#include <QShowEvent>

#include <array>

#include "calc/carta.h"
#include "calc/estado.h"
#include "core/atlas.h"
#include "core/ayudas.h"
#include "core/estado.h"
#include "core/nombres.h"
#include "core/numeros.h"
#include "core/personas.h"
#include "core/registro.h"
#include "core/textos.h"
#include "platform/qt/dialogos.h"
#include "platform/qt/fuentes.h"
#include "platform/qt/lienzo_qt.h"
#include "platform/qt/texto_qt.h"
#include "platform/qt/ventana_lienzo.h"
#include "platform/rutas.h"
#include "platform/reloj.h"
#include "render/aspectos_natales.h"
#include "render/casas.h"
#include "render/estado.h"
#include "render/rueda.h"

namespace {
tv*& instancia() {
    static tv* t = nullptr;
    return t;
}

Color color_prefer(const std::string& clave) {
    return static_cast<Color>(CLng(Val(lee_prefer("Color", clave))));
}
}  // namespace

tv& ventana_tv() {
    if (!instancia()) instancia() = new tv();
    return *instancia();
}

tv* ventana_tv_si_existe() { return instancia(); }

tv::tv() {
    setObjectName("tv");
    setAttribute(Qt::WA_DeleteOnClose, false);
    // The astrology font is a file of the program folder, available to this process only.
    if (!fuente_disponible("Voduzarezo")) registra_fuente("Voduzarezo.ttf");

    Mn_Ayuda_SN = new QAction(this);
    Mn_Ayuda_SN->setObjectName("Mn_Ayuda_SN");
    Mn_Ayuda_SN->setCheckable(true);
    mn_Ver = new QAction(this);
    mn_Ver->setObjectName("mn_Ver");
    mn_Ver->setEnabled(false);

    lienzo_carta = new VentanaLienzo(this, true);
    lienzo_carta->setObjectName("lienzo_tv");
    setCentralWidget(lienzo_carta);
    dibujo().lienzo_tv = lienzo_carta;
    resize(900, 640);

    Toma_Preferencias();
}

tv::~tv() {
    if (dibujo().lienzo_tv == lienzo_carta) dibujo().lienzo_tv = nullptr;
    if (instancia() == this) instancia() = nullptr;
}

void tv::Toma_Preferencias() {
    EstadoDibujo& d = dibujo();
    for (int n = 1; n <= 12; ++n) d.colores_signo[n - 1] = color_prefer("Signo" + std::to_string(n));
    for (int p = 1; p <= 11; ++p) d.colores_planeta[p - 1] = color_prefer("Planeta" + std::to_string(p));
    d.color_forma = color_prefer("forma");
    d.color_fondo = color_prefer("fondo");
    carga_tablas_nombres();
    const double sistema = Val(lee_prefer("Casas", "sistema"));
    const int16_t codigo = cabe_en_entero(sistema) ? CInt(sistema) : 0;
    d.sistema_marcado = codigo >= 1 && codigo <= 22 ? codigo : 0;
    d.nombre_sistema_casas = nombre_sistema(codigo);
    d.mc_zenith_marcado = lee_prefer("Uso", "distzenith") == "1";
    carga_archivo_asp_natal();
    Mn_Ayuda_SN->setChecked(lee_prefer("Uso", "ayuda_sn") == "1");
    lienzo_carta->BackColor(d.color_fondo);
    lienzo_carta->ForeColor(d.color_forma);
}

void tv::pon_caption_tv() {
    std::string c = texto_idioma("Datos Natales", "Programa");
    setWindowTitle(a_qstring(c));
}

void tv::presenta_ayuda(const std::string& pagina, int& ancho, int& alto) {
    alto = CInt(alto * 2.5);
    const std::string linea = ruta_programa(pagina) + "," + std::to_string(ancho) + "," + std::to_string(alto);
    QProcess::startDetached(QString::fromStdString(carpeta_ejecutable() + "/VKHelp"),
                            {a_qstring(linea)});
}

void tv::dibuja_carta(bool recalcula) {
    lienzo& l = *lienzo_carta;
    ::dibuja_carta(recalcula, static_cast<float>(l.ScaleWidth() / 2), static_cast<float>(l.ScaleHeight() / 2), l);
}

void tv::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    if (activada_) return;
    activada_ = true;
    // First activation: reopen the last person of the persons file.
    int n = CInt(Val(lee_prefer("Nombres", "ultimo")));
    if (n < 1) n = 1;
    RegistroNatal r;
    if (lee_registro(ruta_archivo_natal(nucleo().archivo_natal), n, r)) {
        nucleo().reg_natal = r;
        dibuja_carta(true);
    }
}

void tv::comprueba_colapso() {
    if (!(Val(nucleo().lat_grados) > 65 && dibujo().casas_cuadrantes)) return;
    mensaje(texto_idioma("Pantalla", "colapsa"), "", caja::ok);
    // equal houses, as their menu item does
    escribe_prefer("Casas", "sistema", "2");
    dibujo().sistema_marcado = 2;
    dibujo().nombre_sistema_casas = nombre_sistema(2);
    dibuja_carta(true);
}

void tv::carta_ahora() {
    const MomentoLocal m = ahora_local();
    const std::string reside = lee_prefer("Predic", "reside");
    std::string zona_nombre;
    float lon = 0, lat = 0, zona = 0;
    busca_lugar(m.anio, m.mes, m.dia, m.hora, m.minuto, reside, zona_nombre, lon, lat, zona);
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
    nucleo().reg_natal = r;
    es_ahora = true;
    dibujo().ahora_marcado = true;
    dibuja_carta(true);
}

void tv::mn_ecliptica_Click() {
    OpcionesCarta& o = opciones_carta();
    o.modo_ascension_recta = o.modo_ascension = o.modo_horizonte = o.modo_meridiana = o.modo_helio = false;
    o.modo_ecliptica = true;
    for (const char* clave : {"aRecta", "ascen", "horiz", "merid", "helio"}) escribe_prefer("Uso", clave, "0");
    escribe_prefer("Uso", "eclip", "1");
    if (!es_ahora) {
        RegistroNatal r;
        if (lee_registro(ruta_archivo_natal(nucleo().archivo_natal), ultimo_nombre(), r)) nucleo().reg_natal = r;
        dibuja_carta(true);
    }
    pon_caption_tv();
}

void tv::mn_meridiana_Click() {
    OpcionesCarta& o = opciones_carta();
    if (o.modo_meridiana) return;
    o.modo_ascension = o.modo_horizonte = o.modo_meridiana = true;
    escribe_prefer("Uso", "merid", "1");
    calcula_carta(true);
    carta_meridiana();
    dibuja_carta(true);
}

void DialogoComun::ShowOpen() { muestra_archivo(Forma::abrir); }
void DialogoComun::ShowSave() { muestra_archivo(Forma::guardar); }

void DialogoComun::ShowColor() {
    forma = Forma::color;
    bool elegido = false;
    if (respuesta) {
        const std::string r = respuesta(*this);
        if (!r.empty()) {
            Color = static_cast<long>(Val(r));
            elegido = true;
        }
    } else {
        const QColor inicial(static_cast<int>(Color & 0xFF), static_cast<int>((Color >> 8) & 0xFF),
                             static_cast<int>((Color >> 16) & 0xFF));
        const QColor c = QColorDialog::getColor(inicial, QApplication::activeWindow());
        if (c.isValid()) {
            Color = static_cast<long>(c.red()) | (static_cast<long>(c.green()) << 8) |
                    (static_cast<long>(c.blue()) << 16);
            elegido = true;
        }
    }
    if (!elegido && CancelError) throw DialogoCancelado();
}

void DialogoComun::muestra_archivo(Forma f) {
    forma = f;
    std::string elegido;
    if (respuesta) {
        elegido = respuesta(*this);
    } else {
        // "description|pattern" pairs become Qt's "description (pattern)" filters
        QStringList filtros;
        std::vector<std::string> p = parte(Filter, '|');
        if (p.size() < 2) filtros << a_qstring(Filter);
        for (size_t i = 0; i + 1 < p.size(); i += 2) filtros << a_qstring(p[i] + " (" + p[i + 1] + ")");
        QFileDialog d(QApplication::activeWindow(), a_qstring(DialogTitle),
                      a_qstring(InitDir.empty() ? carpeta_programa() : resuelve_ruta(InitDir)));
        d.setAcceptMode(f == Forma::guardar ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        d.setFileMode(QFileDialog::AnyFile);   // a new name may be typed
        d.setNameFilters(filtros);
        if (FileName.find('*') == std::string::npos) d.selectFile(a_qstring(FileName));
        if (d.exec() == QDialog::Accepted && !d.selectedFiles().isEmpty()) elegido = de_qstring(d.selectedFiles().front());
    }
    if (elegido.empty()) {
        if (CancelError) throw DialogoCancelado();
        return;
    }
    FileName = elegido;
}
