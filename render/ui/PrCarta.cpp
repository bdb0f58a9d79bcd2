#include "render/ui/PrCarta.h"

#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

#include "calc/estado.h"
#include "core/ayudas.h"
#include "core/textos.h"
#include "platform/archivos.h"
#include "platform/lienzo_margen.h"
#include "platform/qt/controles.h"
#include "platform/qt/dialogos.h"
#include "platform/qt/escritorio.h"
#include "platform/qt/lienzo_qt.h"
#include "platform/qt/texto_qt.h"
#include "platform/qt/ventana_lienzo.h"
#include "platform/rutas.h"
#include "render/cabecera.h"
#include "render/carta_persona.h"
#include "render/dibuja.h"
#include "render/elementos.h"
#include "render/estado.h"
#include "render/rueda.h"
#include "render/tabla_posiciones.h"
#include "render/ui/nombre_carta.h"

namespace {

struct EstadoImpresion {
    PrCarta* ventana = nullptr;
    OpcionesImpresion opciones;
};

EstadoImpresion& impresion() {
    static EstadoImpresion e;
    return e;
}

// The preview is a page in the proportions of A4, as tall as the screen allows.
constexpr int kAltoPreviaMaximo = 792;   // pixels
constexpr double kProporcionPagina = 297.0 / 210.0;

// The printed page keeps this much white inside the printer's printable area (5 mm, in
// twips), so that nothing reaches the edge of what the printer can print.
constexpr double kMargenPagina = 5 * 1440 / 25.4;
// The preview shows the sheet: the page lies as far inside it as on an A4 sheet from the
// PDF printer, the printable area's margin and the page's own.
constexpr double kMargenPreviaMm = kMargenPdfMm + 5;

// The preview's sheet as the printer for the positions table: the table is laid out as on
// the page, which has no rows below its boxes.
class ComoLaPagina : public LienzoMargen {
public:
    explicit ComoLaPagina(lienzo& hoja) : LienzoMargen(hoja, 0, 0, hoja.Width(), hoja.Height()) {}
    bool es_impresora() const override { return true; }
};

// color_forma for the time the preview is open, put back however it ends.
class ColorPrevia {
public:
    explicit ColorPrevia(Color c) : antes_(dibujo().color_forma) { dibujo().color_forma = c; }
    ~ColorPrevia() { dibujo().color_forma = antes_; }
    ColorPrevia(const ColorPrevia&) = delete;
    ColorPrevia& operator=(const ColorPrevia&) = delete;

private:
    Color antes_;
};

// Where the page has its wheel on p, and the header and footer it writes about it: the
// preview writes them the same way, so both show the same texts (a header line cut short
// before the wheel on one is cut short on the other).
CirculoRueda rueda_de_pagina(const lienzo& p) {
    const double cx = static_cast<float>(p.ScaleWidth() / 1.98), cy = static_cast<float>(p.ScaleHeight() / 2.87);
    return {cx, cy, radio_rueda(std::min(p.ScaleWidth(), p.ScaleHeight()))};
}

void cabecera_y_pie_de_pagina(const OpcionesCarta& o, lienzo& p) {
    const CirculoRueda rueda = rueda_de_pagina(p);
    cabecera_carta(o, 150, 10, p, &rueda);
    // a face taller than most would carry the footer past the page's foot
    const std::string pie = texto_idioma("Pantalla", "pie_carta");
    const double alto = mide_texto("Arial", 7.5f, pie, p).alto;
    escribe(150, static_cast<float>(std::min(p.ScaleHeight() / 1.015, p.ScaleHeight() - alto)), "Arial", 7.5f, pie,
            false, p);
}

}  // namespace

OpcionesImpresion& opciones_impresion() { return impresion().opciones; }

PrCarta::PrCarta(QWidget* owner) : QDialog(owner) {
    setObjectName("PrCarta");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(idioma("Pantalla", "previa"));

    int alto = kAltoPreviaMaximo;
    if (const QScreen* s = QGuiApplication::primaryScreen())
        alto = std::min(alto, static_cast<int>(s->availableGeometry().height() * 0.85));
    const int ancho = static_cast<int>(alto / kProporcionPagina);

    tv = control<VentanaLienzo>(this, "tv");
    tv->setGeometry(8, 8, ancho, alto);

    ComImprimir = control<QPushButton>(this, "ComImprimir");
    ComImprimir->setText(idioma("Pantalla", "Imprimir"));
    ComImprimir->setGeometry(ancho + 16, 8, 120, 30);
    ComSalir = nuevo_boton(this, "ComSalir");
    ComSalir->setText(idioma("Datos Natales", "salir"));
    ComSalir->setGeometry(ancho + 16, 46, 120, 30);
    setFixedSize(ancho + 144, alto + 16);

    connect(ComImprimir, &QPushButton::clicked, this, [this] { ComImprimir_Click(); });
    connect(ComSalir, &QPushButton::clicked, this, [this] { ComSalir_Click(); });
}

PrCarta::~PrCarta() {
    if (impresion().ventana == this) impresion().ventana = nullptr;
}

PrCarta& prcarta(QWidget* owner) {
    EstadoImpresion& e = impresion();
    if (!e.ventana) e.ventana = new PrCarta(owner);
    else if (owner && e.ventana->parentWidget() != owner) e.ventana->setParent(owner, e.ventana->windowFlags());
    return *e.ventana;
}

PrCarta* prcarta_si_existe() { return impresion().ventana; }

void dibuja_previa_carta(EstadoCalculo& c, const OpcionesCarta& o, lienzo& hoja) {
    hoja.ForeColor(QBColor(1));
    const double mx = hoja.ScaleWidth() * kMargenPreviaMm / 210, my = hoja.ScaleHeight() * kMargenPreviaMm / 297;
    LienzoMargen l(hoja, mx, my, hoja.ScaleWidth() - 2 * mx, hoja.ScaleHeight() - 2 * my);
    l.ForeColor(QBColor(1));
    // the wheel, header and footer where the page has them
    hoja.Refresh();
    hoja.Cls();
    cabecera_y_pie_de_pagina(o, l);
    if (calcula_carta_persona(c, o, true)) {
        const CirculoRueda rueda = rueda_de_pagina(l);
        dibuja_rueda(c, o, static_cast<float>(rueda.x), static_cast<float>(rueda.y), c.posiciones_carta, l);
    }
    // The table computes the chart again, the angles last without the chart kind's
    // projection or the harmonic, on a copy: the balance counts the chart drawn.
    {
        EstadoCalculo tabla = c;
        float tx = static_cast<float>(l.Width() / 12), ty = static_cast<float>(l.Height() / 1.4);
        ComoLaPagina pagina(l);
        tabla_posiciones(tabla, o, tx, ty, pagina);
    }
    float ex = 30, ey = 1030;
    bool forma = false;
    tabla_elementos(c, ex, ey, forma, l);
}

void imprime_carta(QWidget* owner, const EstadoCalculo& carta, const OpcionesCarta& o) {
    PrCarta& p = prcarta(owner);
    p.carta = carta;
    p.opciones = o;
    const ColorPrevia azul(QBColor(1));
    dibuja_previa_carta(p.carta, o, *p.tv);
    p.setModal(true);
    if (opciones_impresion().muestra_modal)
        opciones_impresion().muestra_modal(p);
    else
        p.exec();
}

void dibuja_pagina_carta(EstadoCalculo& c, const OpcionesCarta& o, lienzo& impresora, bool carta_letter) {
    LienzoMargen p(impresora, kMargenPagina, kMargenPagina, impresora.ScaleWidth() - 2 * kMargenPagina,
                   impresora.ScaleHeight() - 2 * kMargenPagina);
    const CirculoRueda rueda = rueda_de_pagina(p);
    p.ForeColor(QBColor(0));
    calcula_carta_persona(c, o, true);
    dibuja_rueda(c, o, static_cast<float>(rueda.x), static_cast<float>(rueda.y), c.posiciones_carta, p);
    float x = static_cast<float>(p.Width() / 13);
    float y = static_cast<float>(p.Height() / (carta_letter ? 1.39 : 1.4));
    {
        EstadoCalculo tabla = c;   // as in imprime_carta
        tabla_posiciones(tabla, o, x, y, p);
    }
    x = 25;
    y = carta_letter ? 930 : 985;
    bool forma = false;
    tabla_elementos(c, x, y, forma, p);
    cabecera_y_pie_de_pagina(o, p);
}

std::string ruta_pdf_carta(const OpcionesCarta& o) {
    return carpeta_programa() + "/" + nombre_en_sistema(nombre_archivo_carta(dibujo().ahora_marcado, o)) + ".pdf";
}

void PrCarta::ComImprimir_Click() {
    setCursor(Qt::WaitCursor);
    const OpcionesImpresion& o = opciones_impresion();
    const bool sistema = o.hay_impresora ? o.hay_impresora() : !QPrinterInfo::defaultPrinter().isNull();
    const std::string pdf = sistema ? std::string() : ruta_pdf_carta(opciones);
    bool escrito = false;
    {
        // the page reaches its file only when complete: a failure leaves any earlier one
        LienzoImpresora impresora(pdf);
        // the job starts with a first line printed
        impresora.Print("");
        const bool letter = impresora.impresora().pageLayout().pageSize().id() == QPageSize::Letter;
        dibuja_pagina_carta(carta, opciones, impresora, letter);
        impresora.EndDoc();
        escrito = impresora.pdf_escrito();
    }
    unsetCursor();
    if (pdf.empty()) return;
    if (!escrito)
        mensaje(mensaje_no_escrito(pdf), "", caja::exclamacion);
    else if (!abre_con_escritorio(pdf))
        mensaje(texto_idioma_con("Mensajes", "listado_en", ruta_en_texto(pdf)), "",
                caja::informacion);
}

void PrCarta::ComSalir_Click() { close(); }
