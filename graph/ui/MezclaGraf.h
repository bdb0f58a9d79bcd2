#pragma once
// The graph colours and mix window: the curve colours of graphs 1 to 5 of a set (ten
// swatches, prefer.ini [Ondas] colorp1..5 and colorn1..5) and three graph files ([Ondas]
// file1..3). Every choice is stored at once; OK and Cancel only close the window.
#include <QDialog>

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

class MezclaGraf : public QDialog {
    Q_OBJECT
public:
    explicit MezclaGraf(QWidget* owner = nullptr);

    std::array<QLabel*, 6> Labp{};      // swatches "Labp1" .. "Labp5" (element 0 unused)
    std::array<QLabel*, 6> Labn{};      // "Labn1" .. "Labn5"
    QLabel* LabMas;                     // column heads "Labp" ("+") and "Labn" ("-")
    QLabel* LabMenos;
    std::array<QLineEdit*, 4> Text{};   // "Text1" .. "Text3" (element 0 unused)
    QPushButton* ComAceptar;
    QPushButton* ComCancelar;
    QPushButton* ComAyuda;

    // A click on swatch k (1 to 5) of the positive or negative column: the colour dialog,
    // then the key and the swatch.
    void color_Click(bool positivo, int k);
    // A click on text box k (1 to 3): the open dialog for a graph file, then [Ondas] filek.
    void Text_Click(int k);
    void ComAyuda_Click();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
};

// Paints a swatch in a colour (red in the low byte).
void pinta_muestra(QLabel* l, long color);
