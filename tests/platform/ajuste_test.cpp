// Windows laid out from twips fitted to this desktop: captions and boxes to its fonts,
// windows to its screen.
#include "platform/qt/ajuste.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QGuiApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QLineEdit>
#include <QScreen>

#include <vector>

#include "tests/common/aplicacion_qt.h"
#include "tests/common/lista_qt.h"

namespace {

class Ajuste : public ::testing::Test {
protected:
    void SetUp() override { aplicacion_qt(); }
    static QLabel* etiqueta(QWidget& padre, const QString& texto, QRect r, Qt::Alignment a = Qt::AlignLeft) {
        auto* l = new QLabel(texto, &padre);
        l->setGeometry(r);
        l->setAlignment(a | Qt::AlignVCenter);
        return l;
    }
};

TEST_F(Ajuste, CadaEtiquetaCabeEnSuCaja) {
    QWidget v;
    v.resize(400, 100);
    const QString largo = "Surname, First name";
    // room to its right: it grows there and keeps its font
    QLabel* libre = etiqueta(v, largo, QRect(10, 0, 40, 20));
    // right-aligned before a box: it grows to the left
    QLabel* derecha = etiqueta(v, largo, QRect(200, 30, 40, 20), Qt::AlignRight);
    new QLineEdit(&v);
    v.findChild<QLineEdit*>()->setGeometry(241, 30, 100, 20);
    // boxed in by two others: a smaller font
    etiqueta(v, "Year", QRect(10, 60, 40, 20));
    QLabel* encerrada = etiqueta(v, "Month", QRect(51, 60, 24, 20), Qt::AlignHCenter);
    etiqueta(v, "Day", QRect(76, 60, 40, 20));
    const double puntos = libre->font().pointSizeF();
    ajusta_etiquetas(v);
    for (QLabel* l : v.findChildren<QLabel*>())
        EXPECT_LE(l->sizeHint().width(), l->width()) << l->text().toStdString() << " " << l->x();
    EXPECT_EQ(libre->x(), 10);
    EXPECT_EQ(libre->font().pointSizeF(), puntos);
    EXPECT_EQ(derecha->geometry().right(), 239);
    EXPECT_LT(derecha->x(), 200);
    EXPECT_LT(encerrada->font().pointSizeF(), puntos);
    // nothing was laid over anything else
    const auto hijos = v.findChildren<QWidget*>();
    for (QWidget* a : hijos)
        for (QWidget* b : hijos)
            if (a != b) {
                EXPECT_FALSE(a->geometry().intersects(b->geometry())) << a->x() << "," << a->y();
            }
}

// A drop-down list grows into free room to the right, then the left, then takes a smaller
// font; an editable one (a name box) is left as it is.
TEST_F(Ajuste, CadaListaMuestraSuEntradaMasLarga) {
    QWidget v;
    v.resize(500, 100);
    const QStringList entradas = {"Unknown", "Approximate time of birth"};
    auto lista = [&](QRect r, bool editable) {
        auto* c = new QComboBox(&v);
        c->setEditable(editable);
        c->addItems(entradas);
        c->setGeometry(r);
        return c;
    };
    auto campo = [](QComboBox* c) { return ancho_campo_lista(*c); };
    QComboBox* libre = lista(QRect(100, 0, 60, 24), false);
    const int marco = 60 - campo(libre);
    const int texto = libre->fontMetrics().horizontalAdvance(entradas[1]);
    // boxed in by labels on both sides, with room for four fifths of the longest entry
    const int sitio = marco + texto * 4 / 5;
    etiqueta(v, "Time", QRect(0, 40, 80, 24));
    QComboBox* encerrada = lista(QRect(100, 40, 60, 24), false);
    etiqueta(v, "Zone", QRect(80 + sitio, 40, 40, 24));
    QComboBox* editable = lista(QRect(100, 70, 60, 24), true);
    const double puntos = libre->font().pointSizeF();
    ajusta_listas(v);
    for (QComboBox* c : {libre, encerrada})
        for (const QString& t : entradas) EXPECT_LE(c->fontMetrics().horizontalAdvance(t), campo(c)) << c->y();
    EXPECT_EQ(libre->x(), 100);
    EXPECT_EQ(libre->font().pointSizeF(), puntos);
    EXPECT_EQ(encerrada->geometry(), QRect(80, 40, sitio, 24));
    EXPECT_LT(encerrada->font().pointSizeF(), puntos);
    EXPECT_EQ(editable->geometry(), QRect(100, 70, 60, 24));
    EXPECT_EQ(editable->font().pointSizeF(), puntos);
    const auto hijos = v.findChildren<QWidget*>();
    for (QWidget* a : hijos)
        for (QWidget* b : hijos)
            if (a != b && a->parentWidget() == &v && b->parentWidget() == &v) {
                EXPECT_FALSE(a->geometry().intersects(b->geometry())) << a->x() << "," << a->y();
            }
}

TEST_F(Ajuste, CadaOpcionMuestraSuCaptionEntero) {
    QWidget v;
    v.resize(400, 60);
    // room to its right: it grows there and keeps its font
    auto* libre = new QRadioButton("M.C.", &v);
    libre->setGeometry(10, 0, 30, 20);
    // a list close beside it: what room there is, then a smaller font
    auto* encerrada = new QCheckBox("Ascendant", &v);
    encerrada->setGeometry(10, 30, 30, 20);
    (new QLabel("list", &v))->setGeometry(90, 30, 100, 20);
    const double puntos = libre->font().pointSizeF();
    ajusta_opciones(v);
    for (QAbstractButton* b : {static_cast<QAbstractButton*>(libre), static_cast<QAbstractButton*>(encerrada)})
        EXPECT_LE(b->sizeHint().width(), b->width()) << b->text().toStdString();
    EXPECT_EQ(libre->x(), 10);
    EXPECT_EQ(libre->font().pointSizeF(), puntos);
    EXPECT_EQ(encerrada->geometry().right(), 89);
    EXPECT_LT(encerrada->font().pointSizeF(), puntos);
}

TEST_F(Ajuste, UnaCajaMuestraSuTextoEntero) {
    QWidget v;
    v.resize(200, 40);
    for (bool con_sitio : {true, false}) {
        auto* caja = new QLineEdit(&v);
        caja->setGeometry(50, 0, 18, 22);
        if (!con_sitio) {
            (new QLabel("x", &v))->setGeometry(31, 0, 19, 22);
            (new QLabel("y", &v))->setGeometry(68, 0, 19, 22);
        }
        caja->setText("-10");
        ajusta_caja(*caja, "-10");
        const int medio = caja->height() / 2;
        EXPECT_EQ(caja->cursorPositionAt(QPoint(caja->contentsRect().left() + 3, medio)), 0) << con_sitio;
        EXPECT_EQ(caja->cursorPositionAt(QPoint(caja->contentsRect().right() - 3, medio)), 3) << con_sitio;
        if (con_sitio) {
            EXPECT_GT(caja->width(), 18);
        } else {
            EXPECT_EQ(caja->geometry(), QRect(50, 0, 18, 22));   // boxed in: a smaller font
        }
        qDeleteAll(v.findChildren<QWidget*>());
    }
}

TEST_F(Ajuste, LasVentanasCabenEnLaPantallaAlMostrarse) {
    encaja_ventanas_al_mostrar();
    const QRect pantalla = QGuiApplication::primaryScreen()->availableGeometry();
    QDialog grande;
    grande.resize(pantalla.width() + 300, pantalla.height() + 200);
    grande.move(pantalla.left() + 100, pantalla.top() + 300);
    grande.show();
    EXPECT_TRUE(pantalla.contains(grande.frameGeometry()))
        << grande.frameGeometry().x() << "," << grande.frameGeometry().y() << " " << grande.frameGeometry().width()
        << "x" << grande.frameGeometry().height();
    // one that fits where it stands stays there
    QDialog pequena;
    pequena.resize(200, 100);
    pequena.move(pantalla.left() + 40, pantalla.top() + 50);
    pequena.show();
    EXPECT_EQ(pequena.frameGeometry().topLeft(), QPoint(pantalla.left() + 40, pantalla.top() + 50));
    EXPECT_EQ(pequena.size(), QSize(200, 100));
    // one placed below the screen's edge comes up inside it, keeping its size
    QDialog abajo;
    abajo.resize(300, 200);
    abajo.move(pantalla.left() + 20, pantalla.bottom() - 50);
    abajo.show();
    EXPECT_TRUE(pantalla.contains(abajo.frameGeometry()));
    EXPECT_EQ(abajo.size(), QSize(300, 200));
}

TEST(Cascada, CadaVentanaBajaYSeCorreHastaElBorde) {
    const QRect area(0, 30, 1366, 738);   // a screen with a panel at the top
    struct Caso {
        QRect anterior;
        QSize marco;
        QPoint esperado;
    };
    const Caso casos[] = {
        {{0, 30, 1188, 452}, {1188, 452}, {30, 60}},       // one step down and right
        {{100, 200, 1188, 452}, {1188, 452}, {130, 230}},
        {{148, 60, 1188, 452}, {1188, 452}, {178, 90}},    // ends on the last column of the area
        {{149, 60, 1188, 452}, {1188, 452}, {0, 30}},      // would reach past the right edge
        {{10, 286, 1188, 452}, {1188, 452}, {40, 316}},    // ends on the last row
        {{10, 287, 1188, 452}, {1188, 452}, {0, 30}},      // would reach past the bottom
        {{-500, 0, 300, 200}, {300, 200}, {0, 30}},        // one before it off the area
    };
    for (const Caso& c : casos)
        EXPECT_EQ(siguiente_en_cascada(c.anterior, c.marco, area), c.esperado) << c.anterior.x() << "," << c.anterior.y();
}

TEST_F(Ajuste, CascadaDesdeLaUltimaVentanaAbierta) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    Cascada cascada;
    auto ventana = [&] {
        auto* v = new QDialog;
        v->setAttribute(Qt::WA_DeleteOnClose);
        v->resize(area.width() / 2, area.height() / 2);
        v->move(area.topLeft());
        cascada.coloca(*v);
        v->show();
        return v;
    };
    QDialog* a = ventana();
    EXPECT_EQ(a->pos(), area.topLeft());   // the first stays where it was put
    QDialog* b = ventana();
    EXPECT_EQ(b->pos(), a->pos() + QPoint(kPasoCascada, kPasoCascada));
    b->close();
    QDialog* c = ventana();   // from the last one still open
    EXPECT_EQ(c->pos(), a->pos() + QPoint(kPasoCascada, kPasoCascada));
    // many more: each inside the screen, each on a place of its own until the cascade starts again
    std::vector<QDialog*> todas = {a, c};
    for (int i = 0; i < 40; ++i) {
        QDialog* d = ventana();
        EXPECT_TRUE(area.contains(d->frameGeometry())) << i;
        const QPoint antes = todas.back()->pos();
        EXPECT_TRUE(d->pos() == antes + QPoint(kPasoCascada, kPasoCascada) || d->pos() == area.topLeft()) << i;
        todas.push_back(d);
    }
    for (QDialog* d : todas) d->close();
}

}  // namespace
