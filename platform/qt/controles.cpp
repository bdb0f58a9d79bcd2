#include "platform/qt/controles.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QPalette>

void CajaTexto::keyPressEvent(QKeyEvent* e) {
    const QString t = e->text();
    if (mayusculas && !t.isEmpty()) {
        if (al_teclear) al_teclear();
        const QString m = t.toUpper();
        if (m != t) {
            QKeyEvent mayus(e->type(), e->key(), e->modifiers(), m, e->isAutoRepeat(), static_cast<quint16>(e->count()));
            QLineEdit::keyPressEvent(&mayus);
            e->setAccepted(mayus.isAccepted());
            return;
        }
    }
    QLineEdit::keyPressEvent(e);
}

namespace {
// Only a move of the focus inside the window counts, not another window coming to the
// front (a message box, the atlas window) or a pop-up opening.
bool propio(const QFocusEvent* e) {
    return e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason;
}
}  // namespace

void CajaTexto::focusInEvent(QFocusEvent* e) {
    QLineEdit::focusInEvent(e);
    if (propio(e) && al_entrar) al_entrar();
}

void CajaTexto::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    if (propio(e) && al_salir) al_salir();
}

CajaTexto* nueva_caja(QWidget* padre, const char* nombre, double ancho) {
    auto* c = control<CajaTexto>(padre, nombre);
    c->setMinimumWidth(pixeles(ancho));
    return c;
}

QPushButton* nuevo_boton(QWidget* padre, const char* nombre) {
    auto* b = control<QPushButton>(padre, nombre);
    b->setAutoDefault(false);
    return b;
}

void solo_muestra(QWidget& control) {
    if (auto* caja = qobject_cast<QLineEdit*>(&control)) {
        caja->setReadOnly(true);
        caja->setFocusPolicy(Qt::NoFocus);
        // a box that looks like one to type in, but takes nothing, misleads
        QPalette p = caja->palette();
        p.setColor(QPalette::Base, p.color(QPalette::Window));
        caja->setPalette(p);
        return;
    }
    control.setEnabled(false);
}

QComboBox* nueva_lista(QWidget* padre, const char* nombre, bool editable) {
    auto* c = control<QComboBox>(padre, nombre);
    c->setEditable(editable);
    if (editable) {
        c->setInsertPolicy(QComboBox::NoInsert);
        c->setCompleter(nullptr);
    }
    return c;
}
