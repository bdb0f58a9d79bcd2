#pragma once
// Controls of the program's windows, made and named in one way: each carries the name
// the window's code and tests find it by.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRect>

#include <cmath>
#include <functional>
#include <utility>

// A text box that tells its window when the user moves into or out of it, and can turn
// what is typed into capitals.
class CajaTexto : public QLineEdit {
public:
    explicit CajaTexto(QWidget* padre) : QLineEdit(padre) {}
    bool mayusculas = false;
    std::function<void()> al_teclear;   // before a key is typed, with mayusculas on
    std::function<void()> al_entrar;
    std::function<void()> al_salir;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
};

// Twips (the unit of the windows' design places) to pixels, 15 twips a pixel, rounded to
// the nearest.
inline int pixeles(double twips) { return static_cast<int>(std::lround(twips / 15.0)); }
// A rectangle given in twips, in pixels.
inline QRect en_pixeles(double izquierda, double arriba, double ancho, double alto) {
    return QRect(pixeles(izquierda), pixeles(arriba), pixeles(ancho), pixeles(alto));
}

// A widget of class T, child of padre, named nombre (UTF-8); mas are the constructor's
// arguments after the parent.
template <class T, class... Mas>
T* control(QWidget* padre, const char* nombre, Mas&&... mas) {
    auto* w = new T(padre, std::forward<Mas>(mas)...);
    w->setObjectName(QString::fromUtf8(nombre));
    return w;
}

// A text box at least ancho twips wide.
CajaTexto* nueva_caja(QWidget* padre, const char* nombre, double ancho);
// A button that Enter in a box does not press.
QPushButton* nuevo_boton(QWidget* padre, const char* nombre);
// A drop-down list; an editable one neither adds what is typed nor completes it.
QComboBox* nueva_lista(QWidget* padre, const char* nombre, bool editable);

// A control that shows a value the user cannot change there: a text box becomes read-only
// on the window's own background and out of the tab order, a list is disabled.
void solo_muestra(QWidget& control);
