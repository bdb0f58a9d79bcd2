// What a drop-down list shows: the width of its text field, and its widest entry as its
// font draws it, so tests can tell whether every entry reads whole.
#pragma once

#include <QComboBox>
#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <algorithm>

inline int ancho_campo_lista(const QComboBox& c) {
    QStyleOptionComboBox o;
    o.initFrom(&c);
    return c.style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, &c).width();
}

inline int entrada_mas_ancha(const QComboBox& c) {
    int ancho = 0;
    for (int i = 0; i < c.count(); ++i) ancho = std::max(ancho, c.fontMetrics().horizontalAdvance(c.itemText(i)));
    return ancho;
}
