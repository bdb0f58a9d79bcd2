#pragma once
// The aspect-file wizard: on its first page the user ticks the chart points a graph must
// score; on the second it lists the aspect files of the birth-time folder that cover
// them with the scoring switches given, and shows the description of the file selected.
// A double click on a file chooses it and closes the wizard; Cancel or the close box
// choose nothing. The caller gives the switches and the precision, so the wizard opens
// no other window to read them.
#include <QDialog>

#include <array>
#include <string>
#include <vector>

#include "graph/ui/asistente.h"

class QAction;
class QLabel;
class QListWidget;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QWidget;

class Asiste : public QDialog {
    Q_OBJECT
public:
    // hora: the birth-time precision 0 to 3 of the current person.
    Asiste(QWidget* owner, const InterruptoresAsiste& interruptores, int hora);

    QLabel* Label1;
    QListWidget* List1;          // the 26 points, with check boxes
    QPushButton* ComAceptar;
    QPushButton* ComAyuda;
    QPushButton* ComCancel;
    QListWidget* Lista2;         // the files found (page 2)
    QPlainTextEdit* Text1;       // the description of the file selected
    QMenuBar* barra_menus;
    QAction* Mn_atras;           // back to page 1 (page 2 only)

    std::array<bool, 27> puntos_marcados{};   // 1 to 26
    std::vector<std::string> archivos_hallados;

    // The file chosen by a double click ("\Aspect_Files\...\x.aps"); "" when none.
    const std::string& elegido() const { return elegido_; }

    void asisten();                                          // page 1
    void busca_archivos(const std::string& lista, int hora);  // page 2
    void ComAceptar_Click();
    void ComAyuda_Click();
    void ComCancel_Click();
    void Lista2_Click();
    void Lista2_DblClick();
    void Mn_atras_Click();

private:
    QWidget* pagina1_;
    QWidget* pagina2_;
    InterruptoresAsiste interruptores_;
    int hora_;
    std::string elegido_;
};

// The graph window's description command: the aspect file named in the header of the
// first graph of the set (element 1 of lista_rutas), with its description, in a message.
void describe_grafico(const std::vector<std::string>& lista_rutas);
