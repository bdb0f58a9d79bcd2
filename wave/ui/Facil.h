#pragma once
// The easy-mode window: 18 life themes on tiles, the periods the chosen theme offers and
// the run button, which hands the theme's ready-made aspect file and the period to the
// wave driver (Pedir_futuro); and the person panel, which shows the current person (data
// and photo), lets the user pick another one from the persons file in use or open the
// natal data window.
//
// One window at a time, modeless, loaded on first use (facil()) and hidden until shown;
// closing it unloads it. The main window refreshes the panel through rellena_natal after
// its data-entry commands; what the window needs of the main window it reaches through
// opciones_facil(), which the main window fills.
#include <QWidget>

#include <array>
#include <functional>
#include <string>

class QComboBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class VentanaLienzo;

class Facil : public QWidget {
    Q_OBJECT
public:
    Facil();
    ~Facil() override;

    // Controls (objectName = the member's name; the tiles are "Pic_0" to "Pic_17").
    QListWidget* List_person;    // the persons list, laid over Text_Datos while shown
    QPushButton* ComAuto;        // shows or hides it
    QPlainTextEdit* Text_Datos;  // the person's data, five lines
    QPushButton* ComNat;         // the natal data window
    QPlainTextEdit* Text1;       // help text of the last theme pressed
    QPushButton* ComAceptar;     // runs the graph
    QComboBox* Lista_Periodo;    // the periods of the chosen theme
    QLabel* LabPeriodo;
    QLabel* Image1;              // the person's photo
    std::array<VentanaLienzo*, 18> Pic{};
    VentanaLienzo* superficie;   // the window's own drawing area ("lienzo_facil"), behind the controls

    // The chosen theme 1 to 18; 0 before a tile was clicked.
    int tema_elegido = 0;
    // Help texts of the themes, 1 to 18 ("#" already turned into line breaks).
    std::array<std::string, 25> ayudas_temas{};

    // Captions, the full period list and the help texts.
    void prepara_facil();
    // Unloads the window.
    void cierra_facil();
    // The person panel shows the current person of the persons file in use (prefer.ini
    // [Aspectos] file_nat, [Nombres] ultimo), who becomes reg_natal; a record past the
    // end shows the first one, no record (ultimo below 1, or no year) keeps the panel.
    void rellena_natal();

    // Handlers.
    void Pic_MouseDown(int indice);   // shows the theme's help text
    void Pic_Click(int indice);       // chooses the theme: highlight and period list
    void ComAceptar_Click();
    void ComAuto_Click();
    void List_person_Click();
    void ComNat_Click();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void dibuja_tile(int indice);
    void coloca();
    void muestra_foto(const std::string& foto);
    bool descargada_ = false;
};

// The window, loaded (hidden) on first use.
Facil& facil();
// The window when it is loaded, else nullptr.
Facil* facil_cargada();

// What the window needs of the main window, which fills it; unset entries do nothing.
struct OpcionesFacil {
    // The natal data window, shown modally; returns when it has closed.
    std::function<void()> muestra_natal;
    // The person just picked (reg_natal) becomes the main window's chart: the natal chart,
    // not the moment's, computed and drawn.
    std::function<void()> persona_elegida;
};
OpcionesFacil& opciones_facil();
