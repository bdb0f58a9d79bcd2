#include "platform/qt/menus.h"

#include <QApplication>
#include <QEvent>
#include <QMenuBar>
#include <QPalette>

#include <algorithm>
#include <cmath>

namespace {

// Relative luminance of a colour as the usual readability measures take it, 0 to 1.
double luminancia(const QColor& c) {
    auto lineal = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * lineal(c.redF()) + 0.7152 * lineal(c.greenF()) + 0.0722 * lineal(c.blueF());
}

// 1 (none) to 21 (black on white); 4.5 is the usual least for text.
double contraste(const QColor& a, const QColor& b) {
    const double la = luminancia(a), lb = luminancia(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

constexpr double kContrasteMinimo = 4.5;

class AlCambiarColores : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::PaletteChange || e->type() == QEvent::Polish)
            if (auto* barra = qobject_cast<QMenuBar*>(o)) menu_legible(*barra);
        return false;
    }
};

}  // namespace

void menu_legible(QMenuBar& barra) {
    QPalette p = barra.palette();
    // the bar's background is its Window colour, its captions ButtonText
    const QColor fondo = p.color(QPalette::Active, QPalette::Window);
    if (contraste(fondo, p.color(QPalette::Active, QPalette::ButtonText)) >= kContrasteMinimo) return;
    const QColor texto = contraste(fondo, Qt::black) >= contraste(fondo, Qt::white) ? QColor(Qt::black) : QColor(Qt::white);
    // a greyed caption halfway to the background
    const QColor gris((texto.red() + fondo.red()) / 2, (texto.green() + fondo.green()) / 2,
                      (texto.blue() + fondo.blue()) / 2);
    for (QPalette::ColorRole r : {QPalette::ButtonText, QPalette::WindowText, QPalette::Text}) {
        p.setColor(QPalette::Active, r, texto);
        p.setColor(QPalette::Inactive, r, texto);
        p.setColor(QPalette::Disabled, r, gris);
    }
    barra.setPalette(p);   // the change comes back here once, already readable
}

void menus_legibles_siempre() {
    static AlCambiarColores* filtro = nullptr;
    if (filtro || !qApp) return;
    filtro = new AlCambiarColores(qApp);
    qApp->installEventFilter(filtro);
    for (QWidget* w : QApplication::allWidgets())
        if (auto* barra = qobject_cast<QMenuBar*>(w)) menu_legible(*barra);
}
