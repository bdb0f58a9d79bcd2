#include "mainwin/tv.h"

#include <QAction>
#include <QMenuBar>
#include <QProcess>
#include <QShowEvent>

#include <array>

#include "core/estado.h"
#include "core/nombres.h"
#include "core/numeros.h"
#include "core/registro.h"
#include "core/textos.h"
#include "platform/qt/fuentes.h"
#include "platform/qt/lienzo_qt.h"
#include "platform/qt/texto_qt.h"
#include "platform/qt/ventana_lienzo.h"
#include "platform/rutas.h"
#include "render/cabecera.h"
#include "render/estado.h"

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

    lienzo_carta = new VentanaLienzo(this, true);
    lienzo_carta->setObjectName("lienzo_tv");
    setCentralWidget(lienzo_carta);
    resize(900, 640);

    Toma_Preferencias();
}

tv::~tv() {
    if (instancia() == this) instancia() = nullptr;
}

void tv::Toma_Preferencias() {
    EstadoDibujo& d = dibujo();
    for (int n = 1; n <= 12; ++n) d.colores_signo[n - 1] = color_prefer("Signo" + std::to_string(n));
    for (int p = 1; p <= 11; ++p) d.colores_planeta[p - 1] = color_prefer("Planeta" + std::to_string(p));
    d.color_forma = color_prefer("forma");
    d.color_fondo = color_prefer("fondo");
    carga_tablas_nombres();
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

void tv::dibuja_carta() {
    lienzo_carta->Refresh();
    lienzo_carta->Cls();
    cabecera_carta(120, 1, *lienzo_carta);
}

void tv::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    if (activada_) return;
    activada_ = true;
    // First activation: reopen the last person of the persons file.
    int n = CInt(Val(lee_prefer("Nombres", "ultimo")));
    if (n < 1) n = 1;
    RegistroNatal r;
    if (lee_registro(ruta_archivo_natal(nucleo().archivo_natal), n, r)) nucleo().reg_natal = r;
    dibuja_carta();
}
