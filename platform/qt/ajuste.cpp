#include "platform/qt/ajuste.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace {

constexpr int kHolgura = 3;            // pixels a text keeps free beside it
constexpr double kPuntosMinimos = 6;   // the smallest font a fitted text is given

// The other controls beside w in its parent, as they stand.
std::vector<QRect> vecinos(const QWidget& w) {
    std::vector<QRect> v;
    const QWidget* padre = w.parentWidget();
    if (!padre) return v;
    for (const QObject* o : padre->children()) {
        const auto* h = qobject_cast<const QWidget*>(o);
        if (!h || h == &w || h->isWindow() || h->isHidden()) continue;
        v.push_back(h->geometry());
    }
    return v;
}

// w widened towards `derecha` and/or `izquierda` by up to `falta` pixels in all, as far as
// free room and the parent's edges allow.
void crece(QWidget& w, int falta, bool izquierda, bool derecha) {
    if (falta <= 0) return;
    QRect r = w.geometry();
    const std::vector<QRect> otros = vecinos(w);
    const int ancho_padre = w.parentWidget() ? w.parentWidget()->width() : r.right() + 1;
    auto libre_derecha = [&] {
        int limite = ancho_padre - 1;
        for (const QRect& o : otros)
            if (o.top() <= r.bottom() && o.bottom() >= r.top() && o.left() > r.right()) limite = std::min(limite, o.left() - 1);
        return std::max(0, limite - r.right());
    };
    auto libre_izquierda = [&] {
        int limite = 0;
        for (const QRect& o : otros)
            if (o.top() <= r.bottom() && o.bottom() >= r.top() && o.right() < r.left()) limite = std::max(limite, o.right() + 1);
        return std::max(0, r.left() - limite);
    };
    if (izquierda && derecha) {
        // half each way; what one side lacks the other gives
        const int d = std::min(libre_derecha(), falta - falta / 2);
        r.setRight(r.right() + d);
        const int i = std::min(libre_izquierda(), falta - d);
        r.setLeft(r.left() - i);
        r.setRight(r.right() + std::min(libre_derecha(), falta - d - i));
    } else if (derecha) {
        r.setRight(r.right() + std::min(libre_derecha(), falta));
    } else if (izquierda) {
        r.setLeft(r.left() - std::min(libre_izquierda(), falta));
    }
    w.setGeometry(r);
}

// A smaller font for w until `cabe` holds or the smallest size is reached.
template <class Cabe>
void encoge(QWidget& w, Cabe cabe) {
    QFont f = w.font();
    double puntos = f.pointSizeF();
    if (puntos <= 0) return;   // a font sized in pixels is left as it is
    while (!cabe() && puntos - 0.5 >= kPuntosMinimos) {
        puntos -= 0.5;
        f.setPointSizeF(puntos);
        w.setFont(f);
    }
}

// Pixels a text box takes around its text: the style's frame, the text margins, the box's
// own margin of 2 each side and the cursor after the last letter.
int marco_caja(const QLineEdit& c) {
    QStyleOptionFrame o;
    o.initFrom(&c);
    o.rect = QRect(0, 0, 100, c.height());
    o.lineWidth = c.hasFrame() ? c.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &o, &c) : 0;
    o.midLineWidth = 0;
    o.state |= QStyle::State_Sunken;
    if (c.hasFrame()) o.features = QStyleOptionFrame::None;
    const QRect dentro = c.style()->subElementRect(QStyle::SE_LineEditContents, &o, &c);
    const QMargins m = c.textMargins();
    return 100 - dentro.width() + m.left() + m.right() + 4 + 1;
}

}  // namespace

void ajusta_etiquetas(QWidget& ventana) {
    std::vector<QLabel*> etiquetas;
    for (QLabel* l : ventana.findChildren<QLabel*>())
        if (!l->text().isEmpty() && !l->wordWrap() && l->textFormat() != Qt::RichText) etiquetas.push_back(l);
    // Centred captions first give up the room their texts do not need, for their neighbours.
    for (QLabel* l : etiquetas) {
        if (!(l->alignment() & Qt::AlignHCenter)) continue;
        const int sobra = l->width() - (l->sizeHint().width() + kHolgura);
        if (sobra > 1) l->setGeometry(l->geometry().adjusted(sobra / 2, 0, -(sobra - sobra / 2), 0));
    }
    for (QLabel* l : etiquetas) {
        auto falta = [l] { return l->sizeHint().width() + kHolgura - l->width(); };
        if (falta() <= 0) continue;
        const Qt::Alignment a = l->alignment() & Qt::AlignHorizontal_Mask;
        const bool centrada = a & Qt::AlignHCenter;
        const bool a_la_derecha = a & (Qt::AlignRight | Qt::AlignTrailing);
        crece(*l, falta(), centrada || a_la_derecha, centrada || !a_la_derecha);
        encoge(*l, [&] { return falta() <= 0; });
    }
}

void ajusta_opciones(QWidget& ventana) {
    std::vector<QAbstractButton*> opciones;
    for (QRadioButton* b : ventana.findChildren<QRadioButton*>()) opciones.push_back(b);
    for (QCheckBox* b : ventana.findChildren<QCheckBox*>()) opciones.push_back(b);
    for (QAbstractButton* b : opciones) {
        if (b->text().isEmpty()) continue;
        auto falta = [b] { return b->sizeHint().width() - b->width(); };
        crece(*b, falta(), false, true);
        encoge(*b, [&] { return falta() <= 0; });
    }
}

namespace {

// Pixels of a drop-down list's text field short of its widest entry.
int falta_lista(const QComboBox& c) {
    int texto = 0;
    for (int i = 0; i < c.count(); ++i) texto = std::max(texto, c.fontMetrics().horizontalAdvance(c.itemText(i)));
    QStyleOptionComboBox o;
    o.initFrom(&c);
    o.rect = c.rect();
    o.editable = false;
    o.frame = c.hasFrame();
    const QRect campo = c.style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, &c);
    return texto + kHolgura - campo.width();
}

}  // namespace

void ajusta_listas(QWidget& ventana) {
    for (QComboBox* c : ventana.findChildren<QComboBox*>()) {
        if (c->isEditable() || c->count() == 0) continue;
        crece(*c, falta_lista(*c), false, true);
        crece(*c, falta_lista(*c), true, false);
        encoge(*c, [c] { return falta_lista(*c) <= 0; });
    }
}

void ajusta_caja(QLineEdit& caja, const QString& muestra) {
    auto falta = [&] { return caja.fontMetrics().horizontalAdvance(muestra) + marco_caja(caja) - caja.width(); };
    if (falta() <= 0) return;
    crece(caja, falta(), true, true);
    encoge(caja, [&] { return falta() <= 0; });
}

void encaja_en_pantalla(QWidget& ventana) {
    QScreen* s = QGuiApplication::screenAt(ventana.geometry().center());
    if (!s) s = ventana.screen();
    if (!s) s = QGuiApplication::primaryScreen();
    if (!s) return;
    const QRect area = s->availableGeometry();
    // the frame the desktop adds around the window; before the desktop has framed it, room
    // for a usual title bar and border
    const QRect fuera = ventana.frameGeometry();
    QMargins marco(ventana.geometry().left() - fuera.left(), ventana.geometry().top() - fuera.top(),
                   fuera.right() - ventana.geometry().right(), fuera.bottom() - ventana.geometry().bottom());
    if (marco.isNull() && !ventana.isVisible() && !(ventana.windowFlags() & Qt::FramelessWindowHint))
        marco = QMargins(4, 30, 4, 4);
    const int ancho = std::min(ventana.width(), area.width() - marco.left() - marco.right());
    const int alto = std::min(ventana.height(), area.height() - marco.top() - marco.bottom());
    if (ancho != ventana.width() || alto != ventana.height()) {
        // a window of fixed size gives way too: a window cut by the screen's edge is worse
        if (ventana.minimumWidth() > ancho) ventana.setMinimumWidth(ancho);
        if (ventana.minimumHeight() > alto) ventana.setMinimumHeight(alto);
        ventana.resize(ancho, alto);
    }
    const QRect ahora = ventana.frameGeometry().marginsAdded(fuera == ventana.geometry() ? marco : QMargins());
    const int x = std::clamp(ahora.left(), area.left(), std::max(area.left(), area.right() + 1 - ahora.width()));
    const int y = std::clamp(ahora.top(), area.top(), std::max(area.top(), area.bottom() + 1 - ahora.height()));
    if (x != ahora.left() || y != ahora.top()) ventana.move(ventana.frameGeometry().topLeft() + QPoint(x - ahora.left(), y - ahora.top()));
}

namespace {

class AlMostrar : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Show && o->isWidgetType()) {
            auto* w = static_cast<QWidget*>(o);
            const Qt::WindowType tipo = w->windowType();
            if (w->isWindow() && (tipo == Qt::Window || tipo == Qt::Dialog)) encaja_en_pantalla(*w);
        }
        return false;
    }
};

}  // namespace

QPoint siguiente_en_cascada(const QRect& anterior, const QSize& marco, const QRect& area, int paso) {
    const QRect nuevo(anterior.topLeft() + QPoint(paso, paso), marco);
    if (nuevo.right() > area.right() || nuevo.bottom() > area.bottom() || !area.contains(nuevo.topLeft()))
        return area.topLeft();
    return nuevo.topLeft();
}

void Cascada::coloca(QWidget& ventana) {
    // the last window of the kind still open; closed ones are forgotten
    std::erase_if(ventanas_, [&](const QPointer<QWidget>& v) { return v.isNull() || v == &ventana; });
    const QWidget* anterior = nullptr;
    for (auto i = ventanas_.rbegin(); i != ventanas_.rend() && !anterior; ++i)
        if ((*i)->isVisible()) anterior = *i;
    ventanas_.push_back(&ventana);
    if (!anterior) return;
    QScreen* s = anterior->screen();
    if (!s) s = QGuiApplication::primaryScreen();
    if (!s) return;
    // the new window gets the frame the one before it has
    const QRect marco_anterior = anterior->frameGeometry();
    const QMargins marco(anterior->geometry().left() - marco_anterior.left(),
                         anterior->geometry().top() - marco_anterior.top(),
                         marco_anterior.right() - anterior->geometry().right(),
                         marco_anterior.bottom() - anterior->geometry().bottom());
    const QSize tamano = ventana.size().grownBy(marco);
    ventana.move(siguiente_en_cascada(marco_anterior, tamano, s->availableGeometry()));
}

void encaja_ventanas_al_mostrar() {
    static AlMostrar* filtro = nullptr;
    if (filtro || !qApp) return;
    filtro = new AlMostrar(qApp);
    qApp->installEventFilter(filtro);
}
