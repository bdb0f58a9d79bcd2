#pragma once
// Message boxes and input boxes of the program. Each goes through one function with a hook
// that tests set, so no test waits on a modal window. Texts are Windows-1252.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// Buttons and icons of a message box, added together as the program passes them.
namespace caja {
inline constexpr int ok = 0;                  // buttons
inline constexpr int ok_cancelar = 1;
inline constexpr int abortar_reintentar_ignorar = 2;
inline constexpr int si_no_cancelar = 3;
inline constexpr int si_no = 4;
inline constexpr int reintentar_cancelar = 5;
inline constexpr int critico = 16;            // icons
inline constexpr int pregunta = 32;
inline constexpr int exclamacion = 48;
inline constexpr int informacion = 64;
// The button pressed.
inline constexpr int r_ok = 1;
inline constexpr int r_cancelar = 2;
inline constexpr int r_abortar = 3;
inline constexpr int r_reintentar = 4;
inline constexpr int r_ignorar = 5;
inline constexpr int r_si = 6;
inline constexpr int r_no = 7;
}  // namespace caja

// The title a box takes when the caller gives none.
inline constexpr std::string_view kTituloPrograma = "Velkaris";

// Shows a modal message box over the active window and returns the button pressed
// (caja::r_ok ...). Closing the box answers Cancel when it has one, else its first button.
// A box given no title takes that of the innermost TituloAvisos alive, else the program's.
int mensaje(std::string_view texto, std::string_view titulo = {}, int botones = caja::ok);

// While it lives, the boxes given no title carry this one: a window whose typed input a
// check further down refuses (a place the atlas lacks, a coordinate) names the box, so a
// refusal does not read as the program's own failure.
class TituloAvisos {
public:
    explicit TituloAvisos(std::string titulo);
    ~TituloAvisos();
    TituloAvisos(const TituloAvisos&) = delete;
    TituloAvisos& operator=(const TituloAvisos&) = delete;
};

// Shows the message over the active window once the program waits for the user again,
// once however often the same text comes before: one failed action, one message.
void avisa_al_volver(const std::string& texto, int botones = caja::exclamacion);

// Asks for one line of text; "" when cancelled.
std::string entrada_texto(std::string_view texto, std::string_view titulo = {}, std::string_view defecto = {});
// The same, telling a cancel (nothing) from an empty answer.
std::optional<std::string> pide_texto(std::string_view texto, std::string_view titulo = {},
                                      std::string_view defecto = {});

// The program's shared dialog for opening a file (dialogo_comun(); tests plug in their
// answer through dialogo_archivo()). flags, title (what the chooser asks for, from the
// language file), preset name or pattern ("*.ini") and filter as the dialog takes them;
// the folder it starts in for this request ("": where the shared dialog stands); whether
// it asks where to write a file (the dialog's save form) rather than for one to read.
struct PeticionArchivo {
    int flags = 0;
    std::string titulo;
    std::string nombre;
    std::string filtro;
    std::string carpeta;
    bool guardar = false;
};
// The full path chosen; nothing when the user cancels or keeps the preset pattern.
std::optional<std::string> elige_archivo(const PeticionArchivo& peticion);
std::function<std::optional<std::string>(const PeticionArchivo&)>& dialogo_archivo();

// The hourglass pointer while a command runs; the pointer of before again when it ends.
class CursorEspera {
public:
    CursorEspera();
    ~CursorEspera();
    CursorEspera(const CursorEspera&) = delete;
    CursorEspera& operator=(const CursorEspera&) = delete;
};

// Hooks that answer instead of a person; empty hooks show the real boxes.
struct GanchosDialogos {
    std::function<int(const std::string& texto, const std::string& titulo, int botones)> mensaje;
    std::function<std::string(const std::string& texto, const std::string& titulo, const std::string& defecto)> entrada;
    // Answers pide_texto; nothing = Cancel. When unset, pide_texto takes entrada's answer.
    std::function<std::optional<std::string>(const std::string& texto, const std::string& titulo,
                                             const std::string& defecto)>
        entrada_cancelable;
};
GanchosDialogos& ganchos_dialogos();
