#include "platform/qt/lienzo_qt.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPaintEngine>
#include <QPrinterInfo>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "platform/archivos.h"
#include "platform/qt/texto_qt.h"
#include "platform/rutas.h"

namespace {

constexpr double kTwipsPorMilimetro = 1440.0 / 25.4;

// Widest line drawn with square ends: up to here a square end reaches at most a pixel
// past the round one at its corners.
constexpr int kAnchoExtremoCuadrado = 4;

// A circle whose outline leaves an inside at most this many pixels in radius shows no
// inside: at most the odd single pixel of the centre stays unpainted.
constexpr double kHuecoInvisible = 0.5;

}  // namespace

QColor color_qt(Color c) { return QColor(rojo_de(c), verde_de(c), azul_de(c)); }

// ---------------------------------------------------------------- LienzoPintor

QFont LienzoPintor::fuente_qt() const {
    QFont f(QString::fromStdString(FontName()));
    f.setPointSizeF(FontSize());
    f.setBold(FontBold());
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

double LienzoPintor::twips_por_pixel() const {
    return 1440.0 / dispositivo()->logicalDpiX();
}

double LienzoPintor::TextWidth(std::string_view texto) const {
    QFontMetricsF m(fuente_qt(), dispositivo());
    return m.horizontalAdvance(a_qstring(texto)) * twips_por_pixel();
}

double LienzoPintor::TextHeight(std::string_view) const {
    QFontMetricsF m(fuente_qt(), dispositivo());
    return m.lineSpacing() * 1440.0 / dispositivo()->logicalDpiY();
}

QPainter& LienzoPintor::pintor() {
    if (!pintor_) pintor_ = std::make_unique<QPainter>();
    if (!pintor_->isActive()) {
        pintor_->begin(dispositivo());
        pintor_->setRenderHint(QPainter::Antialiasing, false);
        pintor_->setRenderHint(QPainter::TextAntialiasing, true);
        al_abrir_pintor(*pintor_);
    }
    return *pintor_;
}

void LienzoPintor::suelta_pintor() {
    if (pintor_ && pintor_->isActive()) pintor_->end();
}

const QPen& LienzoPintor::pluma(Color c) {
    if (pluma_ancho_ == DrawWidth() && pluma_color_ == c && pluma_estilo_ == DrawStyle()) return pluma_;
    pluma_color_ = c;
    pluma_ancho_ = DrawWidth();
    pluma_estilo_ = DrawStyle();
    QPen p(color_qt(c));
    p.setWidthF(pluma_ancho_);
    // Qt strokes round ends through its general outline path, several times slower than
    // the square ones it fills directly; up to kAnchoExtremoCuadrado the two cover the
    // same pixels within one.
    const bool cuadrado = pluma_ancho_ > 1 && pluma_ancho_ <= kAnchoExtremoCuadrado;
    p.setCapStyle(cuadrado ? Qt::SquareCap : Qt::RoundCap);
    p.setJoinStyle(Qt::RoundJoin);
    // Dotted lines exist only one pixel wide; wider ones are solid.
    if (pluma_estilo_ == EstiloLinea::punteado && pluma_ancho_ == 1) p.setStyle(Qt::DotLine);
    pluma_ = p;
    return pluma_;
}

void LienzoPintor::pinta_linea(double x1, double y1, double x2, double y2, Color c, Caja caja) {
    antes_de_pintar();
    const double k = 1.0 / twips_por_pixel();
    QPainter& p = pintor();
    const QPointF a(x1 * k, y1 * k), b(x2 * k, y2 * k);
    if (caja == Caja::no) {
        const QPen& pen = pluma(c);
        // a wide line of no length showed nothing with round ends; a square end would
        // show a square
        if (a != b || pen.capStyle() != Qt::SquareCap) {
            p.setPen(pen);
            p.drawLine(a, b);
        }
    } else {
        QRectF r = QRectF(a, b).normalized();
        if (caja == Caja::llena) {
            p.setPen(Qt::NoPen);
            p.setBrush(color_qt(c));
            // the filled box covers its edges as the outline would
            p.drawRect(r.adjusted(0, 0, 1, 1));
        } else {
            p.setPen(pluma(c));
            p.setBrush(Qt::NoBrush);
            p.drawRect(r);
        }
    }
    dibujado();
}

void LienzoPintor::pinta_circulo(double x, double y, double r, Color c) {
    antes_de_pintar();
    const double k = 1.0 / twips_por_pixel();
    QPainter& p = pintor();
    const QPointF centro(x * k, y * k);
    const double radio = r * k, ancho = DrawWidth();
    if (ancho > 1 && radio - ancho / 2 <= kHuecoInvisible) {
        // Stroking a thick curve is slow in Qt; the disc its outline covers looks the same.
        pinta_disco(p, centro, radio + ancho / 2, c);
    } else {
        p.setPen(pluma(c));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(centro, radio, radio);
    }
    dibujado();
}

void LienzoPintor::pinta_disco(QPainter& p, QPointF centro, double radio, Color c) {
    const QColor color = color_qt(c);
    if (p.paintEngine()->type() != QPaintEngine::Raster) {
        // the printer and PDF keep the exact shape
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawEllipse(centro, radio, radio);
        return;
    }
    // One run of pixels a row, filled directly: the pen and brush stay as they are.
    // Rows and columns are the picture's own (two a pixel of the layout on a screen scaled
    // by 2), limited to the picture before they become whole numbers.
    const double escala = dispositivo()->devicePixelRatioF();
    centro *= escala;
    radio *= escala;
    p.save();
    p.scale(1 / escala, 1 / escala);
    const double ultima_fila = dispositivo()->height() - 1.0;   // a picture's size is in its own pixels
    const double ultima_columna = dispositivo()->width() - 1.0;
    const double desde = std::max(std::ceil(centro.y() - radio - 0.5), 0.0);
    const double hasta = std::min(std::floor(centro.y() + radio - 0.5), ultima_fila);
    for (double fila = desde; fila <= hasta; ++fila) {
        const double dy = fila + 0.5 - centro.y();
        const double medio = std::sqrt(std::max(radio * radio - dy * dy, 0.0));
        const double x0 = std::max(std::ceil(centro.x() - medio - 0.5), 0.0);
        const double x1 = std::min(std::floor(centro.x() + medio - 0.5), ultima_columna);
        if (x1 >= x0)
            p.fillRect(QRect(static_cast<int>(x0), static_cast<int>(fila), static_cast<int>(x1 - x0) + 1, 1), color);
    }
    p.restore();
}

void LienzoPintor::pinta_texto(double x, double y, std::string_view texto) {
    antes_de_pintar();
    const double k = 1.0 / twips_por_pixel();
    QPainter& p = pintor();
    const QFont f = fuente_qt();
    p.setFont(f);
    p.setPen(color_qt(ForeColor()));
    QFontMetricsF m(f, dispositivo());
    p.drawText(QPointF(x * k, y * k + m.ascent()), a_qstring(texto));
    dibujado();
}

void LienzoPintor::rellena_fondo() {
    antes_de_pintar();
    QPainter& p = pintor();
    p.save();
    p.resetTransform();
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillRect(QRect(0, 0, dispositivo()->width(), dispositivo()->height()), color_qt(BackColor()));
    p.restore();
    dibujado();
}

// ---------------------------------------------------------------- LienzoImagen

LienzoImagen::LienzoImagen(int ancho_pixeles, int alto_pixeles)
    : imagen_(std::max(ancho_pixeles, 1), std::max(alto_pixeles, 1), QImage::Format_RGB32) {
    const int puntos_por_metro = qRound(96 / 0.0254);   // 96 dpi: 15 twips a pixel
    imagen_.setDotsPerMeterX(puntos_por_metro);
    imagen_.setDotsPerMeterY(puntos_por_metro);
    imagen_.fill(color_qt(BackColor()));
}

LienzoImagen::~LienzoImagen() { suelta_pintor(); }

const QImage& LienzoImagen::imagen() {
    suelta_pintor();
    return imagen_;
}

bool guarda_imagen(const QImage& imagen, const std::string& ruta, const char* formato) {
    QByteArray extension;
    if (!formato) {
        extension = QFileInfo(QString::fromStdString(ruta)).suffix().toLower().toLatin1();
        formato = extension.isEmpty() ? "BMP" : extension.constData();
    }
    QByteArray datos;
    QBuffer memoria(&datos);
    if (!memoria.open(QIODevice::WriteOnly) || !imagen.save(&memoria, formato)) {
        anota_fallo_escritura(CausaFallo::otra);
        return false;
    }
    return escribe_bytes_seguro(ruta, std::string_view(datos.constData(), static_cast<size_t>(datos.size())),
                                Codificacion::binario);
}

bool LienzoImagen::guarda(const std::string& ruta) {
    suelta_pintor();
    return guarda_imagen(imagen_, ruta);
}

// ---------------------------------------------------------------- LienzoImpresora

LienzoImpresora::LienzoImpresora(std::string ruta_pdf) : ruta_pdf_(std::move(ruta_pdf)) {
    const QPrinterInfo predeterminada = QPrinterInfo::defaultPrinter();
    if (ruta_pdf_.empty() && !predeterminada.isNull()) {
        impresora_ = std::make_unique<QPrinter>(predeterminada, QPrinter::HighResolution);
        const QPageSize papel = predeterminada.defaultPageSize();
        impresora_->setPageSize(papel.isValid() ? papel : QPageSize(QPageSize::A4));
        const QMarginsF propios = impresora_->pageLayout().margins(QPageLayout::Millimeter);
        impresora_->setPageMargins(QMarginsF(std::max(propios.left(), kMargenPdfMm), std::max(propios.top(), kMargenPdfMm),
                                             std::max(propios.right(), kMargenPdfMm),
                                             std::max(propios.bottom(), kMargenPdfMm)),
                                   QPageLayout::Millimeter);
        return;
    }
    if (ruta_pdf_.empty()) ruta_pdf_ = ruta_programa("impresion.pdf");
    impresora_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    impresora_->setOutputFormat(QPrinter::PdfFormat);
    // the page goes to a file of its own, moved into place when the document is complete
    temporal_ = nombre_temporal(ruta_pdf_);
    impresora_->setOutputFileName(QString::fromStdString(temporal_));
    impresora_->setResolution(600);
    impresora_->setPageSize(QPageSize(QPageSize::A4));
    impresora_->setPageMargins(QMarginsF(kMargenPdfMm, kMargenPdfMm, kMargenPdfMm, kMargenPdfMm),
                               QPageLayout::Millimeter);
}

LienzoImpresora::~LienzoImpresora() {
    suelta_pintor();
    publica_pdf();
}

void LienzoImpresora::publica_pdf() {
    if (temporal_.empty() || !existe_normal(temporal_)) return;
    std::optional<std::string> bytes = lee_bytes(temporal_);
    std::remove(temporal_.c_str());
    // a document the engine could not finish has no end mark
    const bool entero = bytes && bytes->starts_with("%PDF-") &&
                        bytes->find("%%EOF", bytes->size() > 64 ? bytes->size() - 64 : 0) != std::string::npos;
    if (!entero) {
        anota_fallo_escritura(CausaFallo::otra);
        pdf_escrito_ = false;
        return;
    }
    pdf_escrito_ = escribe_bytes_seguro(ruta_pdf_, *bytes, Codificacion::binario);
}

double LienzoImpresora::ScaleWidth() const {
    return impresora_->pageLayout().paintRect(QPageLayout::Millimeter).width() * kTwipsPorMilimetro;
}

double LienzoImpresora::ScaleHeight() const {
    return impresora_->pageLayout().paintRect(QPageLayout::Millimeter).height() * kTwipsPorMilimetro;
}

double LienzoImpresora::Width() const {
    return impresora_->pageLayout().fullRect(QPageLayout::Millimeter).width() * kTwipsPorMilimetro;
}

double LienzoImpresora::Height() const {
    return impresora_->pageLayout().fullRect(QPageLayout::Millimeter).height() * kTwipsPorMilimetro;
}

void LienzoImpresora::EndDoc() {
    // a document with nothing drawn sends nothing
    suelta_pintor();
    publica_pdf();
}

// Nothing lands outside the printable area, whatever a drawing asks for (a curve far
// above its scale): the page keeps its margins on paper and in the PDF.
void LienzoImpresora::al_abrir_pintor(QPainter& p) { p.setClipRect(QRectF(0, 0, impresora_->width(), impresora_->height())); }

void LienzoImpresora::NewPage() {
    QPainter& p = pintor();
    impresora_->newPage();
    al_abrir_pintor(p);   // a new page starts with the same area
}

int LienzoImpresora::Orientation() const {
    return impresora_->pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1;
}

void LienzoImpresora::Orientation(int o) {
    impresora_->setPageOrientation(o == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
}

LienzoImpresora& Printer() {
    // Ended with the application, while Qt's printing support is still there.
    static LienzoImpresora* p = [] {
        qAddPostRoutine([] { delete p; p = nullptr; });
        return new LienzoImpresora();
    }();
    return *p;
}
