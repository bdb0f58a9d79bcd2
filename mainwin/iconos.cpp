/*
 * Paints small button pictures from lines and simple shapes, scaled to the size asked for.
 * icono_boton makes a transparent pixmap and hands a painter to dibuja, which picks the drawing by
 * the button's name and shares onda, rueda and barras between several buttons. onda and rueda set
 * a pen but no brush: they count on the new painter's empty brush, without which their curves and
 * rings would be filled.
 */
#include "mainwin/iconos.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <cmath>
#include <cstring>
#include <string>

namespace {

constexpr double kPi = 3.14159265358979323846;

// A wave of positive (green) and negative (red) scores across the rectangle.
void onda(QPainter& p, QRectF r) {
    QPainterPath pos, neg;
    const double medio = r.center().y();
    for (int i = 0; i <= 40; ++i) {
        const double x = r.left() + r.width() * i / 40.0;
        // One and a half turns over the width: crests near i = 7 and 33, a trough at i = 20.
        const double a = std::sin(i / 40.0 * 2 * kPi * 1.5);
        const double y1 = medio - r.height() * 0.45 * std::max(0.0, a) - 1;
        // The ripple makes the red curve uneven. At i = 20, a is -1 and the ripple about -0.23, so
        // red dips 0.77 of its full swing while green rests one pixel above the middle.
        const double y2 = medio + r.height() * 0.45 * std::max(0.0, -a + 0.3 * std::sin(i / 5.0)) + 1;
        if (i == 0) {
            pos.moveTo(x, y1);
            neg.moveTo(x, y2);
        } else {
            pos.lineTo(x, y1);
            neg.lineTo(x, y2);
        }
    }
    p.setPen(QPen(QColor(0, 150, 0), 1.6));
    p.drawPath(pos);
    p.setPen(QPen(QColor(200, 0, 0), 1.6));
    p.drawPath(neg);
}

// The chart wheel: two rings and twelve spokes.
void rueda(QPainter& p, QRectF r) {
    const QPointF c = r.center();
    // The pixel taken off the radius leaves room for the pen's width inside the rectangle.
    const double ra = std::min(r.width(), r.height()) / 2 - 1;
    p.setPen(QPen(QColor(30, 30, 120), 1.2));
    p.drawEllipse(c, ra, ra);
    p.drawEllipse(c, ra * 0.6, ra * 0.6);
    for (int i = 0; i < 12; ++i) {
        const double a = i * kPi / 6;
        p.drawLine(QPointF(c.x() + ra * 0.6 * std::cos(a), c.y() + ra * 0.6 * std::sin(a)),
                   QPointF(c.x() + ra * std::cos(a), c.y() + ra * std::sin(a)));
    }
}

// Bars of the aspect scores, positive up and negative down; the pattern tells the kinds apart.
void barras(QPainter& p, QRectF r, int tipo) {
    // One row for each tipo, which must be 0 to 4.
    static const int alturas[5][4] = {{7, -4, 9, -3}, {5, -8, 6, -2}, {9, -6, 3, -7}, {8, -2, 8, -3}, {4, -3, 7, -2}};
    const double medio = r.center().y() + 1;
    const double w = r.width() / 4;
    for (int i = 0; i < 4; ++i) {
        // In a rectangle 22 pixels high one unit is one pixel. The largest value, 9, takes 9/22 of
        // the height, so a bar stays within its half.
        const double h = alturas[tipo][i] * r.height() / 22.0;
        // A negative bar starts at the middle line and takes the absolute height, so the
        // rectangle's height is positive in both directions.
        const QRectF barra(r.left() + i * w + 1, h > 0 ? medio - h : medio, w - 2, std::abs(h));
        p.fillRect(barra, h > 0 ? QColor(0, 150, 0) : QColor(200, 0, 0));
    }
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(QPointF(r.left(), medio), QPointF(r.right(), medio));
}

// A name that matches no branch draws nothing and leaves the picture transparent.
void dibuja(QPainter& p, const std::string& n, QRectF r) {
    p.setRenderHint(QPainter::Antialiasing);
    if (n == "Command8") {
        // the easy periods: a clock face over a short wave
        const double lado = r.width();
        rueda(p, QRectF(r.left(), r.top() + 2, lado, lado));
        // For a picture 24 by 99 the wheel takes y 2 to 26 and the wave 30 to 97.
        onda(p, QRectF(r.left(), r.top() + lado + 6, lado, r.height() - lado - 8));
    } else if (n == "Command9") {
        // a person
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 70, 140));
        const double cx = r.center().x();
        p.drawEllipse(QPointF(cx, r.top() + r.height() * 0.3), r.height() * 0.2, r.height() * 0.2);
        // Qt counts these angles in sixteenths of a degree. The ellipse's centre lies on the
        // bottom edge, so its upper half makes the shoulders, with the flat side along that edge.
        p.drawChord(QRectF(cx - r.width() * 0.35, r.top() + r.height() * 0.55, r.width() * 0.7, r.height() * 0.9), 0,
                    180 * 16);
    } else if (n == "Command4") {
        onda(p, r);
    } else if (n == "Command1") {
        // a palette of the sign colours
        const QColor colores[4] = {QColor(255, 0, 0), QColor(0, 128, 0), QColor(204, 153, 0), QColor(0, 0, 192)};
        for (int i = 0; i < 4; ++i) {
            p.setPen(Qt::NoPen);
            p.setBrush(colores[i]);
            const double a = i * kPi / 2 + kPi / 4;
            p.drawEllipse(QPointF(r.center().x() + r.width() * 0.25 * std::cos(a),
                                  r.center().y() + r.height() * 0.25 * std::sin(a)),
                          r.height() * 0.17, r.height() * 0.17);
        }
    } else if (n == "Command3") {
        // a table of positions
        p.setPen(QPen(QColor(60, 60, 60), 1));
        p.setBrush(Qt::white);
        p.drawRect(r.adjusted(1, 1, -1, -1));
        for (int i = 1; i < 4; ++i) {
            const double y = r.top() + r.height() * i / 4;
            p.drawLine(QPointF(r.left() + 1, y), QPointF(r.right() - 1, y));
        }
        p.drawLine(QPointF(r.center().x(), r.top() + 1), QPointF(r.center().x(), r.bottom() - 1));
    } else if (n == "Command2") {
        rueda(p, r);
    } else if (n == "Command7") {
        // a clock: the chart of the moment
        const QPointF c = r.center();
        const double ra = std::min(r.width(), r.height()) / 2 - 1;
        p.setPen(QPen(QColor(30, 30, 120), 1.4));
        p.setBrush(Qt::white);
        p.drawEllipse(c, ra, ra);
        p.drawLine(c, QPointF(c.x(), c.y() - ra * 0.75));
        p.drawLine(c, QPointF(c.x() + ra * 0.5, c.y() + ra * 0.2));
    } else if (n.rfind("Command_barra_", 0) == 0) {
        // The last character picks the row: "Command_barra_2" gives 2.
        barras(p, r, n.back() - '0');
    } else if (n == "Command10") {
        // a disk
        p.setPen(QPen(QColor(30, 30, 90), 1));
        p.setBrush(QColor(60, 90, 170));
        p.drawRect(r.adjusted(2, 1, -2, -1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(r.left() + r.width() * 0.3, r.top() + 1, r.width() * 0.4, r.height() * 0.35));
        p.setBrush(QColor(200, 200, 200));
        p.drawRect(QRectF(r.left() + r.width() * 0.25, r.top() + r.height() * 0.6, r.width() * 0.5, r.height() * 0.4 - 1));
    } else if (n == "Command6") {
        // a printer
        p.setPen(QPen(QColor(50, 50, 50), 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(r.left() + r.width() * 0.25, r.top() + 1, r.width() * 0.5, r.height() * 0.4));
        p.setBrush(QColor(120, 120, 120));
        p.drawRect(QRectF(r.left() + 1, r.top() + r.height() * 0.4, r.width() - 2, r.height() * 0.4));
        p.setBrush(Qt::white);
        // Painted after the grey body, which reaches down to 0.8 of the height, so the sheet
        // covers its lower part and seems to come out of it.
        p.drawRect(QRectF(r.left() + r.width() * 0.25, r.top() + r.height() * 0.7, r.width() * 0.5, r.height() * 0.3 - 1));
    } else if (n == "Command5") {
        QFont f = p.font();
        f.setBold(true);
        // icono_boton has already turned away empty sizes, so the pixel size is at least 1.
        f.setPixelSize(static_cast<int>(r.height()));
        p.setFont(f);
        p.setPen(QColor(30, 30, 120));
        p.drawText(r, Qt::AlignCenter, "?");
    }
}

}  // namespace

QIcon icono_boton(const char* nombre, QSize tamano) {
    // The margin matches the icon size that boton() in tv.cpp sets, so a 30 by 28 button gets a 24
    // by 22 picture without scaling.
    const QSize lado = tamano - QSize(6, 6);
    if (lado.width() <= 0 || lado.height() <= 0) return {};
    QPixmap imagen(lado);
    // A new pixmap's contents are undefined until it is filled.
    imagen.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixmap is passed to QIcon.
        QPainter p(&imagen);
        dibuja(p, nombre, QRectF(0, 0, lado.width(), lado.height()));
    }
    return QIcon(imagen);
}
