// Draws the default photo of a person who has none: a night sky with a ring of twelve
// signs' ticks around a rising sun, 240 by 300 pixels, written as a JPEG file.
//   genera_foto <file.jpg>        (data/Vk.jpg is made this way)
// The picture depends on nothing but this code, so running it again gives the same file.
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: genera_foto <file.jpg>\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    constexpr int ancho = 240, alto = 300;
    QImage im(ancho, alto, QImage::Format_RGB32);
    QPainter p(&im);
    p.setRenderHint(QPainter::Antialiasing);

    // evening sky: deep blue above, warm at the horizon
    QLinearGradient cielo(0, 0, 0, alto);
    cielo.setColorAt(0.0, QColor(12, 20, 58));
    cielo.setColorAt(0.62, QColor(44, 58, 120));
    cielo.setColorAt(0.80, QColor(214, 128, 86));
    cielo.setColorAt(1.0, QColor(246, 196, 120));
    p.fillRect(im.rect(), cielo);

    // a few fixed stars, placed by a small deterministic sequence
    unsigned semilla = 7;
    auto siguiente = [&semilla] {
        semilla = semilla * 1103515245u + 12345u;
        return (semilla >> 16) & 0x7fff;
    };
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 40; ++i) {
        const double x = siguiente() % ancho, y = siguiente() % (alto / 2);
        const double r = 0.6 + (siguiente() % 10) / 10.0;
        p.setBrush(QColor(255, 255, 235, 150 + static_cast<int>(siguiente() % 100)));
        p.drawEllipse(QPointF(x, y), r, r);
    }

    // the sun on the horizon, with a soft glow
    const QPointF sol(ancho / 2.0, alto * 0.80);
    QRadialGradient brillo(sol, 90);
    brillo.setColorAt(0.0, QColor(255, 236, 170, 220));
    brillo.setColorAt(1.0, QColor(255, 236, 170, 0));
    p.setBrush(brillo);
    p.drawEllipse(sol, 90, 90);
    p.setBrush(QColor(255, 222, 140));
    p.drawEllipse(sol, 26, 26);

    // the zodiac ring: a circle with twelve ticks, centred in the sky
    const QPointF centro(ancho / 2.0, alto * 0.40);
    const double radio = 78;
    QPen anillo(QColor(236, 226, 190), 2.2);
    p.setPen(anillo);
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centro, radio, radio);
    p.drawEllipse(centro, radio - 14, radio - 14);
    for (int s = 0; s < 12; ++s) {
        const double a = s * M_PI / 6;
        p.drawLine(QPointF(centro.x() + (radio - 14) * std::cos(a), centro.y() + (radio - 14) * std::sin(a)),
                   QPointF(centro.x() + radio * std::cos(a), centro.y() + radio * std::sin(a)));
    }
    // a five-pointed star in the middle of the ring
    QPainterPath estrella;
    for (int k = 0; k < 10; ++k) {
        const double r = k % 2 == 0 ? 34 : 14;
        const double a = -M_PI / 2 + k * M_PI / 5;
        const QPointF q(centro.x() + r * std::cos(a), centro.y() + r * std::sin(a));
        if (k == 0) estrella.moveTo(q);
        else estrella.lineTo(q);
    }
    estrella.closeSubpath();
    p.setBrush(QColor(250, 238, 196));
    p.setPen(QPen(QColor(200, 170, 110), 1.2));
    p.drawPath(estrella);

    // the hills below the sun
    QPainterPath colinas;
    colinas.moveTo(0, alto);
    colinas.lineTo(0, alto * 0.86);
    colinas.cubicTo(ancho * 0.3, alto * 0.80, ancho * 0.6, alto * 0.92, ancho, alto * 0.84);
    colinas.lineTo(ancho, alto);
    colinas.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 34, 60));
    p.drawPath(colinas);
    p.end();

    if (!im.save(QString::fromLocal8Bit(argv[1]), "JPG", 88)) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
