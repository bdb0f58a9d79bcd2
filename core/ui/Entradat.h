#pragma once
// The natal data window: pick a person of the persons file, type or change birth data,
// look places up in the atlas, save, delete, and leave with the chosen person as the
// current person of the program (its chart computed and drawn on the main window).
//
// One window at a time, loaded on first use: entradat() loads it (its load fills the
// person list and shows the last person; with ruta_grafico "ULT" it leaves at once
// through MeVoy, which makes that person current). muestra_entradat() shows it modally
// and returns once it is unloaded. After it returns:
//   - modo_llamada ends in ",CANCELNAT" when the user cancelled;
//   - otherwise, when the user accepted a person, reg_natal holds that person as the
//     persons file holds it (not edits or a look-up left unsaved), the main
//     window has been told (persona_elegida: it computes and draws the chart), prefer.ini
//     [Nombres] ultimo is its record number and [Aspectos] file_nat the persons file;
//   - closing the window by its menu or frame changes neither;
//   - unless a person was accepted, reg_natal is the person of before, whoever the
//     window showed, looked up or saved meanwhile.
// The window computes no chart itself.
// The window's state (registro_actual, datos_cambiados, revisar_lugar, foto_actual) lives
// in nucleo() and survives the window. The file work is core/personas.h.
#include <QDialog>

#include <functional>
#include <optional>
#include <string>

#include "core/personas.h"

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QRadioButton;
class QWidget;

class Entradat : public QDialog {
    Q_OBJECT
public:
    Entradat();
    ~Entradat() override;

    // Controls; objectName = the member's name, but the year box is "Año".
    QComboBox* ComboNombre;      // persons of the file; its edit part is the name box
    QGroupBox* Frame1;
    QRadioButton* OpMasculino;
    QRadioButton* OpFemenino;
    QLineEdit* Anio;             // objectName "Año"
    QLineEdit* Mes;
    QLineEdit* Dia;
    QLineEdit* Hora;             // 1 to 12
    QLineEdit* Minutos;
    QLineEdit* Segundos;
    QComboBox* ComboAMPM;        // "AM", "PM"
    QComboBox* ComboHora;        // time kinds; entry 0 = time unknown
    QComboBox* ComboPais;        // lines of paises.txt; its text is what counts
    QLineEdit* Lugar;
    QPushButton* ComGuardar;
    QPushButton* ComCancelar;
    QPushButton* ComSalir;
    QPushButton* ComBorrar;
    QPushButton* ComAyuda;
    QLineEdit* Zona;
    QLineEdit* HusoHor;          // universal time minus local time
    QLineEdit* HusoMin;
    QLineEdit* LonGra;
    QLineEdit* LonMin;
    QLineEdit* LonSeg;
    QLineEdit* LonEW;
    QLineEdit* LatGra;
    QLineEdit* LatMin;
    QLineEdit* LatSeg;
    QLineEdit* LatNS;
    QLineEdit* AmPm;             // the record's time-kind code; never seen
    QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label7, *Label8, *Label9;
    QLabel *Label11, *Label12, *Label13, *Label14, *Label15, *Label16, *Label17, *Label18;
    QLabel *Label19, *Label20, *Label21, *Label22, *Label23, *LabPais;

    QMenuBar* barra_menus;
    QMenu* DatArchivo;
    QAction* Mn_Natal;
    QAction* Mn_foto;
    QAction* mn_salir;
    QAction* Mn_nombre;
    QAction* Mn_Atlas;
    QAction* MnAyuda;
    QMenu* Mn_datos;             // not shown in the menu bar
    QAction* mn_guardar;         // Ctrl+S
    QAction* Mn_Borrar;

    // The list index of the person list: the entry chosen, -1 once the name is typed.
    int ListIndex() const { return indice_lista_; }
    // Selects entry i (showing nothing by itself); false when there is no such entry.
    bool pon_ListIndex(int i);

    // Public procedures other windows call.
    void ComboNombre_Click();
    // The save button; true when the person was stored.
    bool ComGuardar_Click();
    void fileNatal();
    void MeVoy();
    // The save command; true when the person was stored. Refused by the checks or not
    // written, it changes neither the person list, the record shown, reg_natal, the file
    // nor ultimo/penultimo.
    bool Pre_Guarda_Natal();
    void Borrar();
    void Guarda_Natal(bool& guardar);

    // The window's own procedures and handlers.
    void carga();
    bool llena_nombres();
    void muestra_datos();
    void llena_paises();
    void hora_desconocida();
    void hora_conocida();
    void ComboHora_Click();
    void ComBorrar_Click();
    void Mn_Borrar_Click();
    bool mn_guardar_Click();
    void ComCancelar_Click();
    void mn_salir_Click();
    void ComSalir_Click();
    void ComAyuda_Click();
    void Mn_nombre_Click();
    void Mn_Atlas_Click();
    void Mn_foto_Click();
    void Lugar_GotFocus();
    void Lugar_LostFocus();

    // Unloads the window (ends its modal display; the object goes at the next turn of
    // the event loop).
    void descarga();

protected:
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void pon_textos();
    // The boxes and captions fitted to their texts as this desktop draws them.
    void ajusta_textos();
    void situa_controles();
    void pon_caption();
    void agranda_lista();
    void comprueba_pais(bool desde_atlas);
    void busca_lugar_cajas();
    bool busca_atlas(const std::string& lugar, bool solo_zona = false);
    // The zone of the place looked up last found again when date or time changed since,
    // as they are typed and before a save; a zone typed over the one found stays.
    void zona_de_nuevo();
    // The place as the look-up asks for it: place box, comma, country box.
    std::string lugar_y_pais() const;
    // False, after its message, when a box holds what the persons file cannot store.
    bool revisa_para_guardar(const CamposNatales& c);
    void regla(QLineEdit* caja, int tipo);

    int indice_lista_ = -1;
    bool descargada_ = false;
    bool sin_avisos_ = false;     // the second pass of the place look-up repeats no message
    bool buscando_lugar_ = false;
    // The place whose coordinates and zone the boxes hold (shown from its record, looked
    // up, or typed by hand), and what the last look-up found: a place the atlas lacks
    // clears another place's coordinates, and a changed date finds the zone again.
    std::string lugar_coordenadas_;
    struct Busqueda {
        std::string lugar;
        InstanteLocal instante;
        QString zona, huso_hor, huso_min;
    };
    std::optional<Busqueda> busqueda_;
};

// The window, loaded on first use.
Entradat& entradat();
// The window when it is loaded, else nullptr.
Entradat* entradat_cargada();
// Loads the window when needed, shows it modally and returns when it has been unloaded:
// true when the user accepted a person (which is then current), false when the window
// was cancelled, closed or left without one.
bool muestra_entradat();

// How the window shows its modal windows (the person picker, the atlas window and the
// window itself in muestra_entradat); exec() when unset. Tests answer them here. And what
// the main window does for it, set when the main window is created; unset, nothing.
struct OpcionesEntradat {
    std::function<int(QDialog&)> muestra_modal;
    std::function<void()> carta_ahora;         // an empty persons list: the chart of the moment
    std::function<void()> comprueba_colapso;   // the house systems' polar guard before a save
    std::function<void()> persona_elegida;     // the chosen person's chart, computed and drawn
};
OpcionesEntradat& opciones_entradat();
