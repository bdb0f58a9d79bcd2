#pragma once
// The shared file and colour dialog, one instance (the main window's CommonDialog, reached
// through servicios().dialogo_comun) that every window of the program uses. Callers set Flags, FileName (the preset name or
// pattern), Filter and InitDir, call ShowOpen or ShowSave and read FileName, then the
// full path chosen; or set Color, call ShowColor and read Color. A cancel leaves
// FileName and Color as they were; once a feature has set CancelError (the settings
// persist between callers) a cancel throws DialogoCancelado instead.
#include <QStringList>

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

class QWidget;

class DialogoComun {
public:
    enum class Forma { abrir, guardar, color };
    Forma forma = Forma::abrir;   // the dialog the last Show call opened
    int Flags = 0;
    std::string FileName;
    std::string Filter;      // "*.nat", or "description|pattern|..." pairs; a pattern may be
                             // several, separated by ";" ("*.tgx;*.inv")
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

// The shared dialog's title for one chooser (what it asks for), back to none when the
// chooser is done however it ends: a title never carries over to the next caller.
class TituloDialogo {
public:
    TituloDialogo(DialogoComun& d, std::string titulo) : d_(d) { d_.DialogTitle = std::move(titulo); }
    ~TituloDialogo() { d_.DialogTitle.clear(); }
    TituloDialogo(const TituloDialogo&) = delete;
    TituloDialogo& operator=(const TituloDialogo&) = delete;

private:
    DialogoComun& d_;
};

struct DialogoCancelado : std::runtime_error {
    DialogoCancelado() : std::runtime_error("Cancel was selected.") {}
};

// The standard file dialogs for callers outside the program's windows: one or several
// existing files to open, a name to save under in an existing folder, or an existing
// folder. Each starts in inicial ("" = the current folder); filtro as Filter above.
struct PeticionRutas {
    enum class Forma { abrir, guardar, carpeta };
    Forma forma = Forma::abrir;
    bool varios = false;   // abrir: more than one file of one folder may be chosen
    std::string titulo, filtro, inicial;
    QWidget* dueno = nullptr;   // nullptr: the active window
};
// The full paths chosen; none for a cancel, or when what came back breaks the request's
// promise (a file to open that does not exist, a save into a missing folder, several where
// one was asked, files of different folders).
std::vector<std::string> elige_rutas(const PeticionRutas& peticion);
// Tests answer instead of a person: the paths chosen, none for a cancel.
std::function<std::vector<std::string>(const PeticionRutas&)>& dialogo_rutas();

// The dialog's Filter as Qt's name filters: each "description|patterns" pair one filter
// "description (patterns)", a Filter without pairs one filter of its patterns; several
// patterns ("*.tgx;*.inv") each match.
QStringList filtros_qt(const std::string& filtro);
