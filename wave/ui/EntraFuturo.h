#pragma once
// The wave set-up window: the start date and time, the place of the transits, the
// period and the step, the kind of run, the scoring switches and the output graph file
// of a transit-wave graph; menus for the aspect file in use, its colours, comment and
// scale, the place, the residence and three switches kept in prefer.ini.
//
// One window at a time, loaded on first use (entra_futuro()); its load fills it from
// prefer.ini and the aspect file in use (carga_valores). The wave driver shows it
// modally; ComAceptar runs aceptar, which checks the fields, leaves the run's values in
// onda() (periodo_dias, inicio_juliano, fecha_inicio, salto_dias, lugar_transito) and
// ruta_grafico, stores them in prefer.ini as the next presets and hides the window.
// lugar_transito is empty afterwards when nothing is to be computed (Cancel, the close
// box, Esc, or no output file chosen). The window stays loaded, its controls readable,
// until descarga().
//
// What the user types stays while the window is open: only showing it again, choosing
// another aspect file and switching on the present time reload the fields.
#include <QDialog>

#include <cstdint>
#include <functional>
#include <map>
#include <string>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QRadioButton;

class EntraFuturo : public QDialog {
    Q_OBJECT
public:
    EntraFuturo();
    ~EntraFuturo() override;

    // Controls; objectName = the member's name, but the year box is "Año".
    QLineEdit* Anio;
    QLineEdit* Mes;
    QLineEdit* Dia;
    QLineEdit* TextHoraPro;      // "hh:mm AM" or "hh:mm PM" once it has lost the focus
    QLineEdit* Lugar;
    QComboBox* ComboPais;        // lines of paises.txt; its text is what counts
    QLineEdit* TextPeriodo;
    QComboBox* ComboDias;        // unit of the period: 0 minutes ... 4 years
    QLineEdit* TextSalto;
    QComboBox* ComboSalto;       // unit of the step: 0 minutes, 1 hours, 2 days
    QRadioButton* OpTraNat;
    QRadioButton* OpTraTra;
    QRadioButton* Opambos;
    QCheckBox* ChecFactor;
    QCheckBox* ChecFactorb;
    QCheckBox* ChecTipoAsp;
    QCheckBox* ChecFormula;
    QPushButton* ComAceptar;
    QPushButton* ComCancelar;
    QPushButton* ComAyuda;
    QLabel *Label2, *Label3, *Label4, *LabComienzo, *LabPeriodo, *LabSalto, *LabHoraPro, *LabLugar, *LabPais;

    QMenuBar* barra_menus;
    QMenu* Mn_Archivo;
    QAction* Mn_Archivo_Aspectos;
    QAction* Mn_elige_archivo;
    QAction* Mn_Guardar_como;    // its caption titles the save dialog
    QAction* Mn_investigar;
    QAction* mn_rnd_natal;
    QAction* Mn_Lote;            // never shown
    QAction* Mn_Media_mundial;
    QAction* mn_salir;
    QAction* Mn_Atlas;
    QMenu* Mn_Preferencias;
    QAction* Mn_residencia;
    QAction* Mn_guardar_hora;    // check marks from here on
    QAction* Mn_centrar_fecha;
    QAction* Mn_ColorMas;
    QAction* Mn_ColorMenos;
    QAction* MnRandom;
    QAction* Mn_porcentaje;
    QAction* Mn_Comentario;
    QMenu* Mn_Graduar;
    QAction *Mn500, *Mn1000, *Mn2000, *Mn3000, *Mn5000, *Mn7000, *Mn10000, *Mn20000, *Mn40000;

    // The period code aceptar took from ruta_grafico: below 1 when the user fills the
    // whole window, 1 to 8 for a period command of the main window.
    int16_t codigo_periodo = 0;

    // The step of the graph in days (onda().salto_dias).
    double salto_dias() const;
    void salto_dias(double dias);

    // The research commands of the File menu (Mn_investigar, mn_rnd_natal, Mn_Lote,
    // Mn_Media_mundial) run the handler registered under their name; none does nothing.
    using Orden = std::function<void(EntraFuturo&)>;
    static std::map<std::string, Orden>& ordenes();

    // Loading and presets.
    void carga_valores();
    void Por_Defecto(int16_t modo);              // 0: the three switches; 1: also [Puntos]
    void desactiva_graduaciones(const std::string& escala);
    void llena_paises();
    void TextHoraPro_LostFocus();                // the time field's normal form

    // Checks, stores and hides: modo 0 = OK (place look-up, then the random-date count
    // or the output file), 1 = research batches (place look-up only), 8 = no look-up.
    // modo becomes 250 when the random-date count is answered empty.
    void aceptar(uint8_t& modo);

    // Commands.
    void ComAceptar_Click();
    void ComCancelar_Click();
    void mn_salir_Click();
    void ComAyuda_Click();
    void Mn_Archivo_Aspectos_Click();
    void Mn_elige_archivo_Click();
    void Mn_ColorMas_Click();
    void Mn_ColorMenos_Click();
    void Mn_Comentario_Click();
    void Mn_guardar_hora_Click();
    void Mn_centrar_fecha_Click();
    void Mn_Atlas_Click();
    void Mn_residencia_Click();
    void ChecFactor_Click();
    void ChecTipoAsp_Click();

    // Unloads the window (ends its modal display; the object goes at the next turn of the
    // event loop).
    void descarga();

public slots:
    void reject() override;   // Esc: Cancel

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    QAction* accion(QMenu* menu, const char* nombre, const QString& caption, bool marca = false);
    void escala(QAction* item, const char* valor);
    void color_curva(const char* clave);
    bool elige_grafico();
    void cancela();

    bool recien_cargada_ = true;   // the load has just filled the fields
    bool descargada_ = false;
};

// The window, loaded on first use.
EntraFuturo& entra_futuro();
// The window when it is loaded, else nullptr.
EntraFuturo* entra_futuro_cargada();
