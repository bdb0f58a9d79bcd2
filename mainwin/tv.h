#pragma once
// The main chart window. For now it is a plain window that shows the chart header of
// the current person; the menus, the wheel and the commands come with the window's
// own work. One instance for the life of the program.
#include <QMainWindow>

#include <functional>
#include <stdexcept>
#include <string>

class QAction;
class VentanaLienzo;

// The main window's shared file and colour dialog. Callers set Flags, FileName (the
// preset name or pattern), Filter and InitDir, call ShowOpen or ShowSave and read
// FileName, then the full path chosen; or set Color, call ShowColor and read Color. A
// cancel leaves FileName and Color as they were; once a feature has set CancelError (the
// settings persist between callers) a cancel throws DialogoCancelado instead.
class DialogoComun {
public:
    enum class Forma { abrir, guardar, color };
    Forma forma = Forma::abrir;   // the dialog the last Show call opened
    int Flags = 0;
    std::string FileName;
    std::string Filter;      // "*.nat", or "description|pattern|..." pairs
    std::string InitDir;     // "" = the program folder
    std::string DialogTitle;
    bool CancelError = false;
    long Color = 0;          // 24-bit colour, red in the low byte
    void ShowOpen();
    void ShowSave();
    void ShowColor();
    // Tests answer instead of a person: the full path chosen (for ShowColor the colour
    // as a decimal number), or "" for a cancel.
    std::function<std::string(const DialogoComun&)> respuesta;

private:
    void muestra_archivo(Forma f);
};
struct DialogoCancelado : std::runtime_error {
    DialogoCancelado() : std::runtime_error("Cancel was selected.") {}
};

class tv : public QMainWindow {
    Q_OBJECT
public:
    tv();
    ~tv() override;

    // The drawing surface (objectName "lienzo_tv"); a lienzo whose Width and Height are
    // the whole window's.
    VentanaLienzo* lienzo_carta;
    // Help pages open by themselves when checked (prefer.ini [Uso] ayuda_sn "1").
    QAction* Mn_Ayuda_SN;
    // The view menu; disabled until a person's chart has been shown.
    QAction* mn_Ver;
    DialogoComun CommonDialog;
    // The chart of the present moment is shown.
    bool es_ahora = false;

    // The window caption: program name, menu hint, chart kind, harmonic, aspect file.
    void pon_caption_tv();
    // Loads the chart colours, the month names and the check marks from the settings.
    void Toma_Preferencias();
    // Starts the help viewer with "page,width,height"; the height is first multiplied by
    // 2.5 and rounded, also in the caller's variable.
    void presenta_ayuda(const std::string& pagina, int& ancho, int& alto);
    // Clears the window and draws the current chart (computed first when recalcula).
    void dibuja_carta(bool recalcula = false);
    // Above 65 degrees of latitude (lat_grados) the quadrant house systems fail: says so
    // and changes to equal houses.
    void comprueba_colapso();
    // The chart of the present moment at the residence place becomes the current chart.
    void carta_ahora();
    // The ecliptic chart kind, reloading the last person; the meridian kind of the
    // current person.
    void mn_ecliptica_Click();
    void mn_meridiana_Click();

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool activada_ = false;
};

// The main window, created and loaded on first use.
tv& ventana_tv();
// The main window when it exists, else nullptr.
tv* ventana_tv_si_existe();
