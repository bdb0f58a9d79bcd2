#include "platform/qt/ventana_lienzo.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

VentanaLienzo::VentanaLienzo(QWidget* padre, bool de_ventana)
    : QWidget(padre), de_ventana_(de_ventana) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    ajusta_imagen();
}

VentanaLienzo::~VentanaLienzo() { suelta_pintor(); }

double VentanaLienzo::Width() const {
    if (de_ventana_) return window()->frameGeometry().width() * 15.0;
    return width() * 15.0;
}

double VentanaLienzo::Height() const {
    if (de_ventana_) return window()->frameGeometry().height() * 15.0;
    return height() * 15.0;
}

const QImage& VentanaLienzo::imagen() {
    suelta_pintor();
    return imagen_;
}

bool VentanaLienzo::guarda(const std::string& ruta) {
    suelta_pintor();
    const bool bmp = QString::fromStdString(ruta).endsWith(".bmp", Qt::CaseInsensitive);
    return guarda_imagen(imagen_, ruta, bmp ? "BMP" : "PNG");
}

bool VentanaLienzo::imagen_vale() const {
    return !imagen_.isNull() && imagen_.devicePixelRatio() == devicePixelRatioF() && width() <= ancho_logico() &&
           height() <= alto_logico();
}

int VentanaLienzo::ancho_logico() const {
    return static_cast<int>(imagen_.width() / imagen_.devicePixelRatio());
}

int VentanaLienzo::alto_logico() const {
    return static_cast<int>(imagen_.height() / imagen_.devicePixelRatio());
}

void VentanaLienzo::ajusta_imagen() {
    if (imagen_vale()) return;
    suelta_pintor();
    // The picture has the screen's own pixels (two a pixel of the layout on a screen scaled
    // by 2), so lines and letters are drawn sharp there; it only grows, so a window made
    // smaller and larger again keeps its drawing.
    const qreal escala = devicePixelRatioF();
    QSize logico(std::max(width(), 1), std::max(height(), 1));
    if (!imagen_.isNull()) logico = logico.expandedTo(QSize(ancho_logico(), alto_logico()));
    QImage otra(QSize(static_cast<int>(std::ceil(logico.width() * escala)),
                      static_cast<int>(std::ceil(logico.height() * escala))),
                QImage::Format_RGB32);
    otra.setDevicePixelRatio(escala);
    const int puntos_por_metro = qRound(96 / 0.0254);   // 96 dpi: 15 twips a pixel of the layout
    otra.setDotsPerMeterX(puntos_por_metro);
    otra.setDotsPerMeterY(puntos_por_metro);
    otra.fill(color_qt(BackColor()));
    if (!imagen_.isNull()) {
        QPainter p(&otra);
        p.drawImage(0, 0, imagen_);
    }
    imagen_ = otra;
}

void VentanaLienzo::antes_de_pintar() {
    // A hidden widget gets its resize event only when shown; drawing must not wait.
    if (imagen_.isNull() || width() > ancho_logico() || height() > alto_logico()) ajusta_imagen();
}

void VentanaLienzo::paintEvent(QPaintEvent*) {
    suelta_pintor();
    ajusta_imagen();   // moved to a screen of another scale: its pixels from now on
    QPainter p(this);
    p.fillRect(rect(), color_qt(BackColor()));
    p.drawImage(0, 0, imagen_);
}

void VentanaLienzo::resizeEvent(QResizeEvent*) { ajusta_imagen(); }

void VentanaLienzo::mousePressEvent(QMouseEvent* e) {
    emit raton_pulsado(e->position().x() * 15.0, e->position().y() * 15.0, e->button());
}

void VentanaLienzo::mouseMoveEvent(QMouseEvent* e) {
    emit raton_movido(e->position().x() * 15.0, e->position().y() * 15.0);
}

void VentanaLienzo::keyPressEvent(QKeyEvent* e) { emit tecla_pulsada(e->key()); }
