#include "platform/qt/controles.h"

#include <QFocusEvent>
#include <QKeyEvent>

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

QComboBox* nueva_lista(QWidget* padre, const char* nombre, bool editable) {
    auto* c = control<QComboBox>(padre, nombre);
    c->setEditable(editable);
    if (editable) {
        c->setInsertPolicy(QComboBox::NoInsert);
        c->setCompleter(nullptr);
    }
    return c;
}
