#pragma once
// The atlas window: pick a place of a country from the atlas, or type a new place and
// store it in atlas.ini. The caller puts "place,country" in lugar_atlas, shows the window
// modally and reads the answer in modo_llamada (see respuesta_atlas in core/atlas.h).
// The logic lives in core/atlas.h; this class only wires the controls to it.
#include <QDialog>

#include <string>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

class FormAtlas : public QDialog {
    Q_OBJECT
public:
    explicit FormAtlas(QWidget* owner = nullptr);

    QComboBox* ComboPaises;   // the lines of paises.txt
    QComboBox* Combo1;        // the places of the country as display lines; typing allowed
    QListWidget* List2;       // hidden: the raw atlas lines, in Combo1's order
    QLabel* LabInfo;
    QLabel* LabDescrib;
    QLabel* LabPais;
    QLabel* LabLugar;
    QPushButton* ComOk;
    QPushButton* ComGuardar;
    QPushButton* ComCancelar;
    QPushButton* ComAyuda;

    // LabInfo's tag: the raw atlas line of the chosen place, "" until one is chosen.
    std::string LabInfo_Tag;

    void Lista_paises();
    void rellena_formulario();

    void Combo1_Click();
    void ComboPaises_Click();
    void ComOk_Click();
    void ComGuardar_Click();
    void ComCancelar_Click();
    void ComAyuda_Click();
    // The close box and Escape end here too: closing without OK is a cancel.
    void reject() override;

private:
    void prepara_formulario();

    std::string texto_atlas_;   // the whole of atlas.ini, upper-cased
    std::string cabecera_;      // "[" code or name "]" of the listed country
};

// Installs the atlas window, message boxes and pointer as the services of the place
// look-up (servicios_atlas). Called once at start-up; calling it again does no harm.
void conecta_atlas();
