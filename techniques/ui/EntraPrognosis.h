#pragma once
// The prognosis set-up window that the transit list shows before it runs: the start
// date, the period in days and one of five sets of transiting bodies, stored in
// prefer.ini [Predic] when confirmed (techniques/prognosis.h). It answers through
// modo_llamada: "prognosis" when confirmed, unchanged when cancelled or closed. The
// time, the period's unit, the place and the country are shown only and cannot be
// changed: the list reads none of them.
//
// Made for one showing: the caller creates it, shows it modally and lets it go.
#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The window's help page, under the program folder.
inline constexpr const char* kAyudaPrognosis = "\\English\\Help-Prognosis.htm";

class EntraPrognosis : public QDialog {
    Q_OBJECT
public:
    // Creates the window and runs its load: captions, lists and fields.
    explicit EntraPrognosis(QWidget* dueno = nullptr);

    // Controls; objectName = the member's name, but the year box is "Año".
    QLineEdit* Dia;
    QLineEdit* Mes;
    QLineEdit* Anio;
    QLabel *Label2, *Label3, *Label4;   // captions of year, month and day
    QLineEdit* TextPeriodo;             // days
    QComboBox* ComboDias;               // the five period words, "days" shown, disabled
    QLineEdit* TextHoraPro;             // "hh:mm AM" or "hh:mm PM", read-only
    QLineEdit* Lugar;                   // the residence's place, read-only
    QComboBox* ComboPais;               // its country, among the lines of paises.txt, disabled
    QGroupBox* Frame1;                  // holds the five options, one at most chosen
    QRadioButton* OpVelo;               // set A: slow bodies
    QRadioButton* OpJupaPlu;            // set B: Jupiter to Pluto
    QRadioButton* OpMenosLuna;          // set C: all bodies but the Moon
    QRadioButton* OpTodos;              // set D: all bodies
    QRadioButton* OpLuna;               // set E: the Moon alone
    QPushButton* ComAceptar;
    QPushButton* ComCancelar;
    QPushButton* ComAyuda;              // "?": the window's help page
    QLabel *LabComienzo, *LabPeriodo, *LabHoraPro, *LabLugar, *LabPais;

    // Stores the nine settings, leaves "prognosis" in modo_llamada and closes.
    void ComAceptar_Click();
    // Closes, touching nothing.
    void ComCancelar_Click();
    // Opens the window's help page.
    void ComAyuda_Click();
    // The time box's normal form.
    void TextHoraPro_LostFocus();

    // The set of the option chosen, 'A' to 'E'; 0 when none is.
    char conjunto() const;

private:
    void carga();
};
