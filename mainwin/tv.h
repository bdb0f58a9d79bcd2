#pragma once
// The main chart window. For now it is a plain window that shows the chart header of
// the current person; the menus, the wheel and the commands come with the window's
// own work. One instance for the life of the program.
#include <QMainWindow>

#include <string>

class QAction;
class VentanaLienzo;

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

    // The window caption: program name, menu hint, chart kind, harmonic, aspect file.
    void pon_caption_tv();
    // Loads the chart colours, the month names and the check marks from the settings.
    void Toma_Preferencias();
    // Starts the help viewer with "page,width,height"; the height is first multiplied by
    // 2.5 and rounded, also in the caller's variable.
    void presenta_ayuda(const std::string& pagina, int& ancho, int& alto);
    // Clears the window and draws the header of the current chart.
    void dibuja_carta();

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool activada_ = false;
};

// The main window, created and loaded on first use.
tv& ventana_tv();
// The main window when it exists, else nullptr.
tv* ventana_tv_si_existe();
