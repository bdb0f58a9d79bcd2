#pragma once
// A window canvas: a widget that is a lienzo. What is drawn goes into a picture the
// widget keeps and repaints from, so a drawing survives being covered, moved or
// resized (a larger widget keeps its picture at the top left and shows BackColor
// around it). Pixels of the layout are 15 twips; the picture has the device pixel ratio
// of the screen, so on a screen scaled by 2 it holds two of the screen's pixels each way
// to a pixel of the layout and draws lines and letters on them.
//
// Width/Height: with de_ventana the outer size of the top-level window the canvas
// stands for (its frame included), as a chart drawn on the whole window expects;
// otherwise the canvas's own size, as for a picture box.
#include <QImage>
#include <QWidget>

#include "platform/qt/lienzo_qt.h"

class VentanaLienzo : public QWidget, public LienzoPintor {
    Q_OBJECT
public:
    explicit VentanaLienzo(QWidget* padre = nullptr, bool de_ventana = false);
    ~VentanaLienzo() override;

    double ScaleWidth() const override { return width() * 15.0; }
    double ScaleHeight() const override { return height() * 15.0; }
    double Width() const override;
    double Height() const override;

    // The picture as drawn so far, and writing it to a file (".png" or ".bmp").
    const QImage& imagen();
    bool guarda(const std::string& ruta);

signals:
    // Mouse and keys on the canvas, positions in twips.
    void raton_pulsado(double x, double y, Qt::MouseButton boton);
    void raton_movido(double x, double y);
    void tecla_pulsada(int tecla);

protected:
    QPaintDevice* dispositivo() const override { return &imagen_; }
    void antes_de_pintar() override;
    void dibujado() override { update(); }
    void pinta_cls() override { rellena_fondo(); }
    void pinta_refresh() override { repaint(); }

    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    // The picture as large as the widget, in the pixels of the screen it is on.
    void ajusta_imagen();
    bool imagen_vale() const;
    // The picture's size in pixels of the layout.
    int ancho_logico() const;
    int alto_logico() const;
    bool de_ventana_;
    mutable QImage imagen_;
};
