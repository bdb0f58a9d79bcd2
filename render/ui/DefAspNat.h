#pragma once
// The natal aspect definitions window: lists the aspect lines of the natal aspect file in
// use (nucleo().archivo_asp_natal), adds new ones, and shows and stores the orb of the
// chosen aspect for the chosen point. Every change goes to the file at once; the next
// drawing of the chart uses it. The file's format and logic live in
// render/aspectos_natales.h.
#include <QDialog>

#include <array>
#include <cstdint>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

class DefAspNat : public QDialog {
    Q_OBJECT
public:
    explicit DefAspNat(QWidget* owner = nullptr);

    // The points whose orbs the window edits, index 0 to 12: Sun, node, Moon, Mercury ...
    // Pluto, Ascendant, MC (objectNames "OpPlaneta_0" to "OpPlaneta_12").
    std::array<QRadioButton*, 13> OpPlaneta{};
    QListWidget* Listasp_nat;   // the aspect lines as the file has them
    QPushButton* ComNuevo;      // new aspect line
    QLabel* LabOrbe;
    QLineEdit* TextOrbe;        // the orb of the chosen aspect and point
    QPushButton* ComOrbe;       // store the orb
    QPushButton* ComOk;         // close

    // Fills Listasp_nat from the file.
    void Carga_apsectos_natales();
    // Shows the orb of the selected aspect for point index i in TextOrbe ("   " when the
    // point has none); a line without a key leaves the box as it is.
    void Rellena_Combinacion(int16_t& i);

    void Listasp_nat_Click();
    void OpPlaneta_Click(int indice);
    void ComOrbe_Click();
    void ComNuevo_Click();
    void ComOk_Click();

private:
    // The index of the selected option button, -1 when none.
    int punto_elegido() const;
};
