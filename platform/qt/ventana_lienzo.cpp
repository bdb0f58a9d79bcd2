#include "platform/qt/ventana_lienzo.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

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

void VentanaLienzo::ajusta_imagen() {
    const QSize nuevo(std::max(width(), 1), std::max(height(), 1));
    if (imagen_.size() == nuevo) return;
    suelta_pintor();
    QImage otra(imagen_.isNull() ? nuevo : nuevo.expandedTo(imagen_.size()), QImage::Format_RGB32);
    const int puntos_por_metro = qRound(96 / 0.0254);   // 96 dpi: 15 twips a pixel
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
    if (width() > imagen_.width() || height() > imagen_.height()) ajusta_imagen();
}

void VentanaLienzo::paintEvent(QPaintEvent*) {
    suelta_pintor();
    QPainter p(this);
    p.fillRect(rect(), color_qt(BackColor()));
    p.drawImage(0, 0, imagen_);
}

void VentanaLienzo::resizeEvent(QResizeEvent*) {
    // The picture only grows, so a window made smaller and larger again keeps its drawing.
    if (width() > imagen_.width() || height() > imagen_.height()) ajusta_imagen();
}

void VentanaLienzo::mousePressEvent(QMouseEvent* e) {
    emit raton_pulsado(e->position().x() * 15.0, e->position().y() * 15.0, e->button());
}

void VentanaLienzo::mouseMoveEvent(QMouseEvent* e) {
    emit raton_movido(e->position().x() * 15.0, e->position().y() * 15.0);
}

void VentanaLienzo::keyPressEvent(QKeyEvent* e) { emit tecla_pulsada(e->key()); }
