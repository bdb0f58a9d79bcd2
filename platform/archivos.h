#pragma once
// Whole-file reading and safe whole-file writing of byte texts.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// The bytes of a file, or nothing when it cannot be read.
std::optional<std::string> lee_bytes(const std::string& ruta);

// How a writer stores what it is handed. Texts (the program's texts are Windows-1252) go
// as they are, for every file the program reads back in the code page its format holds; or
// in UTF-8, for text written only for people to read or for other programs to import
// (listings, reports, the export), so that accented names and degree signs show in any
// viewer. The one place that converts is ArchivoSeguro::escribe. A text of either kind is
// refused when it holds kTextoNoFinito; binario bytes (pictures, documents, a copied file)
// go as they are, not read for it.
enum class Codificacion { tal_cual, utf8, binario };

// Writes the bytes to a temporary file beside ruta and renames it over ruta, so the
// old file stays whole if anything fails. Creates the file when missing. A read-only
// file is refused; a symbolic link is written through to its target and stays a link.
bool escribe_bytes_seguro(const std::string& ruta, std::string_view bytes,
                          Codificacion codificacion = Codificacion::tal_cual);

// What the number texts (core/numeros) give for a value that is not finite (NaN, an
// infinity) in place of digits. No text file that holds it is written: its writer fails
// with CausaFallo::no_finito and the target stays as it was.
inline constexpr std::string_view kTextoNoFinito = "\x7F" "NaN";

// Why the last write of this thread failed, for the message its user gets.
enum class CausaFallo { ninguna, lleno, solo_lectura, ilegible, no_finito, otra };
CausaFallo ultima_causa_fallo();
// Notes the cause of a failed write for a writer outside this file (errno as the system
// gave it: ENOSPC is a full disk, EACCES/EPERM/EROFS a read-only file).
void anota_fallo_escritura(int error);
void anota_fallo_escritura(CausaFallo causa);
// The system's words for an errno, in English like the rest of the program whatever the
// desktop's language (strerror follows the locale, and its UTF-8 is no Windows-1252 text).
std::string texto_error_sistema(int error);

// A test's stand-in for a failing disk: called with each step of a read or a write and
// its path; a nonzero errno makes that step fail as the system would. Unset in the program.
enum class PasoArchivo { lee, abre, escribe, sincroniza, renombra, sincroniza_carpeta };
std::function<int(PasoArchivo, const std::string& ruta)>& fallo_archivos();

// A name beside ruta for a temporary file, used by no other writer of this process (nor,
// holding the process id, of another): what a library writes there is renamed over ruta
// only when complete. The name is ruta, ".", the process id, "-", a count and ".vktmp".
std::string nombre_temporal(const std::string& ruta);

// Removes the temporary files of ruta (nombre_temporal's names) that a process which is
// gone left behind (killed in the middle of a write). The temporary of a live process,
// this one included, is never touched. ArchivoSeguro does it for its target when opened.
void quita_temporales_huerfanos(const std::string& ruta);
// The same for temporary folders right inside carpeta, whatever they were to become:
// removed with what they hold when their process is gone.
void quita_carpetas_temporales_huerfanas(const std::string& carpeta);

// Renames desde to hasta unless something of that name exists: 0, EEXIST when the name is
// taken, or the errno of the failure.
int renombra_sin_reemplazar(const std::string& desde, const std::string& hasta);

// Puts something new under the first free name of base + ext, base + "_2" + ext,
// base + "_3" + ext ... (a thousand at most): pon tries one name and answers 0 when it took
// it, EEXIST when the name is taken, or the errno that ends the search. The name taken, or
// "" with that errno (EEXIST when every name was taken) left in errno.
std::string pon_con_nombre_libre(const std::string& base, std::string_view ext,
                                 const std::function<int(const std::string&)>& pon);

bool existe_normal(const std::string& ruta);    // a regular file
bool existe_carpeta(const std::string& ruta);

// What stat tells of a regular file: a change of any part means it was written since.
// A missing file, or one that is no regular file, has existe false and the rest -1.
struct FirmaArchivo {
    bool existe = false;
    long long tam = -1, mtime_ns = -1, inodo = -1;
    bool operator==(const FirmaArchivo&) const = default;
};
FirmaArchivo firma_archivo(const std::string& ruta);

// A file kept open to read stretches of it where they are needed: a large file is read
// piece by piece once, and only what is wanted of it kept. Every read is of the file that
// was opened, whatever happens to its name meanwhile.
class ArchivoAbierto {
public:
    ArchivoAbierto() = default;
    ArchivoAbierto(const ArchivoAbierto&) = delete;
    ArchivoAbierto& operator=(const ArchivoAbierto&) = delete;
    ~ArchivoAbierto();
    bool abre(const std::string& ruta);   // false when it cannot be opened
    // Up to n bytes from position desde into destino (fewer at the end of the file); false
    // when the file cannot be read.
    bool lee(size_t desde, size_t n, std::string& destino) const;
    // The same into a buffer of n bytes: how many were read (0 at the end), -1 on an error.
    long lee(size_t desde, char* destino, size_t n) const;
    FirmaArchivo firma() const;   // of the file opened

private:
    std::string ruta_;
    int fd_ = -1;
};

// A file written in pieces that replaces its target only when closed whole: the bytes go
// to a temporary file beside it, renamed over the target by cierra(). Destroying an
// open one (or descarta()) leaves the target as it was.
class ArchivoSeguro {
public:
    ArchivoSeguro() = default;
    ArchivoSeguro(const ArchivoSeguro&) = delete;
    ArchivoSeguro& operator=(const ArchivoSeguro&) = delete;
    ~ArchivoSeguro();
    // With sincroniza the bytes reach the disk before the rename (files a user typed);
    // files the program can compute again skip that wait.
    // The temporary file has a name no other writer uses, so two writers of one target
    // never spoil each other's file: the last to close wins.
    bool abre(const std::string& ruta, bool sincroniza = true, Codificacion codificacion = Codificacion::tal_cual);
    // A new file that replaces nothing: cierra() puts it at ruta or, when something has that
    // name (a listing of the same minute), at the name with "_2", "_3" ... before its
    // extension; ruta() then tells where.
    bool abre_nuevo(const std::string& ruta, bool sincroniza = true,
                    Codificacion codificacion = Codificacion::tal_cual);
    // The path given to abre (a link keeps its own name in messages); for abre_nuevo, once
    // closed, the name the file took.
    const std::string& ruta() const { return nuevo_ ? ruta_ : pedida_; }
    void escribe(std::string_view bytes);   // buffered; errors show at cierra()
    // Bytes already in the file's code page (a file of the same kind read back), never converted.
    void escribe_tal_cual(std::string_view bytes);
    bool cierra();                          // false when anything failed: the target is unchanged
    // cierra() with another target of the same file system in place of the one opened
    // (a report that turned out not to be whole goes to a name of its own).
    bool cierra_como(const std::string& ruta);
    // The same for a scratch file, written without a sync: the old file goes just before the
    // new one takes its name, so the system does not first write the new one out, as it
    // does when one file replaces another. A failure may then leave no file.
    bool cierra_borrador();
    void descarta();
    bool abierto() const { return fd_ >= 0; }

private:
    friend const ArchivoSeguro* cierra_juntos(ArchivoSeguro& primero, ArchivoSeguro& segundo);
    // cierra() in two steps: everything but the rename (the bytes written and synced, the
    // temporary closed), then the rename over the target.
    bool prepara();
    bool renombra(bool quita_antes = false);   // quita_antes: a scratch file (cierra_borrador)
    void empieza(const std::string& ruta, bool sincroniza, Codificacion codificacion, bool nuevo);
    bool apunta(const std::string& ruta);   // the target, refused when it is kept read-only
    void vacia();
    bool falla(int error);
    bool abre_temporal();
    int pon_nuevo();
    std::string pedida_, ruta_, tmp_, buffer_;   // the path given, the file written, its temporary
    int fd_ = -1;
    int error_ = 0;   // errno of a failed write
    bool sincroniza_ = true;
    Codificacion codificacion_ = Codificacion::tal_cual;
    bool listo_ = false;   // prepared: the temporary waits for its rename
    bool nuevo_ = false;   // abre_nuevo: placed under a free name, replacing nothing
    bool no_finito_ = false;  // it was met
    bool habia_ = false;      // prepara found a regular file where the temporary goes
    std::string cola_;        // the last bytes written, for a mark cut between two writes
};

// Closes two files written together (a calendar and its grade list, a graph file and its
// full copy) so that both replace their targets or neither does: both are written whole
// first, then renamed; should the second rename fail, the first target is put back as it
// was. Returns the one that failed (its cause noted), or nullptr when both are in place.
const ArchivoSeguro* cierra_juntos(ArchivoSeguro& primero, ArchivoSeguro& segundo);
