#include "platform/archivos.h"

#include "platform/texto1252.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <cstring>
#include <iterator>
#include <locale.h>
#include <string_view>
#include <utility>
#include <vector>

namespace {
thread_local CausaFallo causa_fallo = CausaFallo::ninguna;

// The errno a test's stand-in disk gives this step, or 0.
int fallo_simulado(PasoArchivo paso, const std::string& ruta) {
    const auto& f = fallo_archivos();
    return f ? f(paso, ruta) : 0;
}

// 0 when every byte was written, else the errno of the failure.
int escribe_todo(int fd, const char* p, size_t resta, const std::string& ruta) {
    while (resta > 0) {
        if (int e = fallo_simulado(PasoArchivo::escribe, ruta)) return e;
        ssize_t n = ::write(fd, p, resta);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        p += n;
        resta -= static_cast<size_t>(n);
    }
    return 0;
}

// The file a path names: through every symbolic link to its target, so the link stays a
// link; "" for a loop of links.
std::string destino_de(const std::string& ruta) {
    std::string r = ruta;
    for (int saltos = 0; saltos < 40; ++saltos) {   // as many links as the system follows
        struct stat st {};
        if (::lstat(r.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return r;
        std::string enlace(4096, '\0');
        const ssize_t n = ::readlink(r.c_str(), enlace.data(), enlace.size());
        if (n <= 0 || static_cast<size_t>(n) >= enlace.size()) return "";
        enlace.resize(static_cast<size_t>(n));
        if (enlace[0] != '/') {
            const size_t barra = r.rfind('/');
            if (barra != std::string::npos) enlace = r.substr(0, barra + 1) + enlace;
        }
        r = enlace;
    }
    return "";
}

constexpr std::string_view kSufijoTemporal = ".vktmp";

// A whole number of 1 to 10 digits at the start of t, up to INT_MAX; its length in n.
bool numero_inicial(std::string_view t, long long& valor, size_t& n) {
    valor = 0;
    n = 0;
    while (n < t.size() && n < 10 && t[n] >= '0' && t[n] <= '9') valor = valor * 10 + (t[n++] - '0');
    return n > 0 && valor <= INT_MAX && (n == t.size() || t[n] < '0' || t[n] > '9');
}

// The process id in a temporary's name, "objetivo.<pid>-<count>.vktmp"; 0 when the name
// is no temporary. With objetivo empty, any objetivo.
pid_t proceso_de_temporal(std::string_view nombre, std::string_view objetivo) {
    if (nombre.size() <= kSufijoTemporal.size() || !nombre.ends_with(kSufijoTemporal)) return 0;
    nombre.remove_suffix(kSufijoTemporal.size());
    // "<pid>-<count>" after the last "." that is not part of it
    const size_t punto = nombre.rfind('.');
    if (punto == std::string_view::npos || punto == 0) return 0;
    if (!objetivo.empty() && nombre.substr(0, punto) != objetivo) return 0;
    std::string_view resto = nombre.substr(punto + 1);
    long long pid = 0, cuenta = 0;
    size_t n = 0;
    if (!numero_inicial(resto, pid, n) || pid <= 0 || n >= resto.size() || resto[n] != '-') return 0;
    resto.remove_prefix(n + 1);
    if (!numero_inicial(resto, cuenta, n) || n != resto.size()) return 0;
    return static_cast<pid_t>(pid);
}

// Whether a process of that id runs (a zombie counts, as does one of another user).
bool proceso_vivo(pid_t pid) { return ::kill(pid, 0) == 0 || errno == EPERM; }

// Removes the entries of carpeta that are temporaries of objetivo (any, when empty) left
// by a process that is gone: regular files, or with carpetas folders and what they hold.
void quita_huerfanos(const std::string& carpeta, std::string_view objetivo, bool carpetas) {
    DIR* d = ::opendir(carpeta.c_str());
    if (!d) return;
    std::vector<std::string> quitar;
    while (const dirent* e = ::readdir(d)) {
        const std::string_view nombre = e->d_name;
        const pid_t pid = proceso_de_temporal(nombre, objetivo);
        if (pid == 0 || proceso_vivo(pid)) continue;
        struct stat st {};
        if (::fstatat(::dirfd(d), e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (carpetas ? S_ISDIR(st.st_mode) : S_ISREG(st.st_mode)) quitar.emplace_back(nombre);
    }
    ::closedir(d);
    for (const std::string& q : quitar) {
        const std::string ruta = carpeta + "/" + q;
        std::error_code ec;   // one that cannot be removed stays for a later run
        if (carpetas) std::filesystem::remove_all(ruta, ec);
        else std::remove(ruta.c_str());
    }
}

// The folder of a path ("." for a bare name) and the name in it.
std::pair<std::string, std::string> carpeta_y_nombre(const std::string& ruta) {
    const size_t barra = ruta.rfind('/');
    if (barra == std::string::npos) return {".", ruta};
    return {barra == 0 ? "/" : ruta.substr(0, barra), ruta.substr(barra + 1)};
}

// After a rename the folder holds the new name only once the folder itself reaches the disk.
void sincroniza_carpeta(const std::string& ruta) {
    const std::string carpeta = carpeta_y_nombre(ruta).first;
    if (fallo_simulado(PasoArchivo::sincroniza_carpeta, carpeta) != 0) return;
    const int fd = ::open(carpeta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    // the file is already in place: a folder that cannot be synced changes nothing for the caller
    (void)::fsync(fd);
    ::close(fd);
}
}  // namespace

std::function<int(PasoArchivo, const std::string& ruta)>& fallo_archivos() {
    static std::function<int(PasoArchivo, const std::string&)> f;
    return f;
}

CausaFallo ultima_causa_fallo() { return causa_fallo; }

void anota_fallo_escritura(CausaFallo causa) { causa_fallo = causa; }

void anota_fallo_escritura(int error) {
    switch (error) {
        case ENOSPC:
        case EDQUOT: causa_fallo = CausaFallo::lleno; break;
        case EACCES:
        case EPERM:
        case EROFS: causa_fallo = CausaFallo::solo_lectura; break;
        default: causa_fallo = CausaFallo::otra;
    }
}

std::optional<std::string> lee_bytes(const std::string& ruta) {
    if (int e = fallo_simulado(PasoArchivo::lee, ruta)) {
        errno = e;
        return std::nullopt;
    }
    std::FILE* f = std::fopen(ruta.c_str(), "rb");
    if (!f) return std::nullopt;
    std::string s;
    // read straight into the text, sized by the file (which may still grow or shrink)
    struct stat st {};
    size_t lleno = 0;
    s.resize(::fstat(::fileno(f), &st) == 0 && st.st_size > 0 ? static_cast<size_t>(st.st_size) + 1 : 65536);
    size_t n;
    while ((n = std::fread(s.data() + lleno, 1, s.size() - lleno, f)) > 0) {
        lleno += n;
        if (lleno == s.size()) s.resize(s.size() * 2);
    }
    s.resize(lleno);
    bool error = std::ferror(f) != 0;
    std::fclose(f);
    if (error) return std::nullopt;
    return s;
}

bool escribe_bytes_seguro(const std::string& ruta, std::string_view bytes, Codificacion codificacion) {
    ArchivoSeguro a;
    if (!a.abre(ruta, true, codificacion)) return false;
    a.escribe(bytes);
    return a.cierra();
}

ArchivoSeguro::~ArchivoSeguro() { descarta(); }

bool ArchivoSeguro::falla(int error) {
    anota_fallo_escritura(error);
    return false;
}

void ArchivoSeguro::empieza(const std::string& ruta, bool sincroniza, Codificacion codificacion, bool nuevo) {
    descarta();
    causa_fallo = CausaFallo::ninguna;
    sincroniza_ = sincroniza;
    codificacion_ = codificacion;
    nuevo_ = nuevo;
    no_finito_ = false;
    habia_ = false;
    cola_.clear();
    pedida_ = ruta;
    error_ = 0;
    buffer_.clear();
}

bool ArchivoSeguro::apunta(const std::string& ruta) {
    pedida_ = ruta;
    ruta_ = destino_de(ruta);
    if (ruta_.empty()) return falla(ELOOP);
    struct stat st {};
    // A file marked read-only is kept, as the user's own system keeps it, even where this
    // user could replace it through its folder.
    if (::stat(ruta_.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
        ((st.st_mode & 0222) == 0 || ::access(ruta_.c_str(), W_OK) != 0))
        return falla(EACCES);
    return true;
}

bool ArchivoSeguro::abre(const std::string& ruta, bool sincroniza, Codificacion codificacion) {
    empieza(ruta, sincroniza, codificacion, false);
    if (!apunta(ruta)) return false;
    if (int e = fallo_simulado(PasoArchivo::abre, pedida_)) return falla(e);
    return abre_temporal();
}

bool ArchivoSeguro::abre_nuevo(const std::string& ruta, bool sincroniza, Codificacion codificacion) {
    empieza(ruta, sincroniza, codificacion, true);
    // whatever has the name (a link too) keeps it; the new file takes another
    ruta_ = ruta;
    if (int e = fallo_simulado(PasoArchivo::abre, pedida_)) return falla(e);
    return abre_temporal();
}

bool ArchivoSeguro::abre_temporal() {
    // what a killed writer of this file left beside it goes now
    quita_temporales_huerfanos(ruta_);
    // a name of this process and this writer; one left by a crash is passed over
    for (int intento = 0; intento < 100; ++intento) {
        tmp_ = nombre_temporal(ruta_);
        fd_ = ::open(tmp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd_ >= 0) return true;
        if (errno != EEXIST) break;
    }
    return falla(errno);
}

void ArchivoSeguro::vacia() {
    if (fd_ >= 0 && !error_ && !buffer_.empty()) error_ = escribe_todo(fd_, buffer_.data(), buffer_.size(), pedida_);
    buffer_.clear();
}

void ArchivoSeguro::escribe(std::string_view bytes) {
    if (codificacion_ == Codificacion::utf8) {
        // byte by byte, so a text handed over in pieces converts as a whole would
        escribe_tal_cual(utf8_de_1252(bytes));
        return;
    }
    escribe_tal_cual(bytes);
}

void ArchivoSeguro::escribe_tal_cual(std::string_view bytes) {
    if (fd_ < 0) return;
    if (codificacion_ != Codificacion::binario && !no_finito_) {
        // the mark, also where it is cut between this write and the one before
        constexpr size_t k = kTextoNoFinito.size() - 1;
        const std::string borde = cola_ + std::string(bytes.substr(0, k));
        no_finito_ = borde.find(kTextoNoFinito) != std::string::npos || bytes.find(kTextoNoFinito) != std::string_view::npos;
        cola_ = bytes.size() >= k ? std::string(bytes.substr(bytes.size() - k)) : borde.substr(borde.size() > k ? borde.size() - k : 0);
    }
    // a large block goes to the file as it is, after what waits in the buffer
    if (bytes.size() >= (1u << 16)) {
        vacia();
        if (!error_) error_ = escribe_todo(fd_, bytes.data(), bytes.size(), pedida_);
        return;
    }
    buffer_ += bytes;
    if (buffer_.size() >= (1u << 20)) vacia();
}

bool ArchivoSeguro::cierra() { return prepara() && renombra(false); }

bool ArchivoSeguro::cierra_como(const std::string& ruta) {
    if (fd_ < 0 || nuevo_) return false;
    if (!apunta(ruta)) {
        descarta();
        return false;
    }
    return cierra();
}

bool ArchivoSeguro::cierra_borrador() { return prepara() && renombra(true); }

bool ArchivoSeguro::prepara() {
    if (listo_) return true;
    if (fd_ < 0) return false;
    vacia();
    int e = error_;
    if (!e && no_finito_) {
        ::close(fd_);
        fd_ = -1;
        std::remove(tmp_.c_str());
        anota_fallo_escritura(CausaFallo::no_finito);
        return false;
    }
    // keep the mode of the file being replaced (and note that there is one)
    struct stat st {};
    if (!e && !nuevo_ && ::stat(ruta_.c_str(), &st) == 0) {
        ::fchmod(fd_, st.st_mode & 07777);
        habia_ = S_ISREG(st.st_mode);
    }
    if (!e && sincroniza_) {
        e = fallo_simulado(PasoArchivo::sincroniza, pedida_);
        if (!e && ::fsync(fd_) != 0) e = errno;
    }
    if (::close(fd_) != 0 && !e) e = errno;
    fd_ = -1;
    if (e) {
        std::remove(tmp_.c_str());
        return falla(e);
    }
    listo_ = true;
    return true;
}

bool ArchivoSeguro::renombra(bool quita_antes) {
    if (!listo_) return false;
    listo_ = false;
    int e = fallo_simulado(PasoArchivo::renombra, pedida_);
    if (!e && nuevo_) e = pon_nuevo();
    else if (!e) {
        if (quita_antes) ::unlink(ruta_.c_str());   // a file that is not there is nothing to remove
        if (std::rename(tmp_.c_str(), ruta_.c_str()) != 0) e = errno;
    }
    if (e) {
        std::remove(tmp_.c_str());
        return falla(e);
    }
    if (sincroniza_) sincroniza_carpeta(ruta_);
    return true;
}

int ArchivoSeguro::pon_nuevo() {
    // the suffix goes before the extension of the file's own name
    const size_t barra = ruta_.rfind('/');
    const size_t punto = ruta_.rfind('.');
    const size_t corte = punto != std::string::npos && (barra == std::string::npos || punto > barra + 1)
                             ? punto
                             : ruta_.size();
    const std::string puesto =
        pon_con_nombre_libre(ruta_.substr(0, corte), std::string_view(ruta_).substr(corte),
                             [this](const std::string& nombre) { return renombra_sin_reemplazar(tmp_, nombre); });
    if (puesto.empty()) return errno;
    ruta_ = puesto;
    return 0;
}

void ArchivoSeguro::descarta() {
    if (listo_) {
        listo_ = false;
        std::remove(tmp_.c_str());
    }
    if (fd_ < 0) return;
    ::close(fd_);
    fd_ = -1;
    std::remove(tmp_.c_str());
    buffer_.clear();
}

const ArchivoSeguro* cierra_juntos(ArchivoSeguro& primero, ArchivoSeguro& segundo) {
    // both whole on the disk before either is renamed: a full disk stops them here
    if (!primero.prepara()) {
        segundo.descarta();
        return &primero;
    }
    if (!segundo.prepara()) {
        primero.descarta();
        return &segundo;
    }
    // the first target as it was, kept under a second name (a hard link) until the second
    // is in place; a target that did not exist (or a new file, which replaces nothing) is
    // removed again instead
    const std::string destino = primero.ruta_;
    const bool habia = !primero.nuevo_ && primero.habia_;   // as its preparation found it
    const std::string resguardo = nombre_temporal(destino);
    const bool guardado = habia && ::link(destino.c_str(), resguardo.c_str()) == 0;
    if (!primero.renombra()) {
        if (guardado) std::remove(resguardo.c_str());
        segundo.descarta();
        return &primero;
    }
    if (!segundo.renombra()) {
        const CausaFallo causa = ultima_causa_fallo();
        if (guardado) std::rename(resguardo.c_str(), destino.c_str());
        else if (!habia) std::remove(primero.ruta_.c_str());
        anota_fallo_escritura(causa);
        return &segundo;
    }
    if (guardado) std::remove(resguardo.c_str());
    return nullptr;
}

std::string nombre_temporal(const std::string& ruta) {
    static std::atomic<unsigned> contador{0};
    return ruta + "." + std::to_string(::getpid()) + "-" + std::to_string(contador.fetch_add(1)) + ".vktmp";
}

void quita_temporales_huerfanos(const std::string& ruta) {
    const auto [carpeta, nombre] = carpeta_y_nombre(ruta);
    if (!nombre.empty()) quita_huerfanos(carpeta, nombre, false);
}

void quita_carpetas_temporales_huerfanas(const std::string& carpeta) { quita_huerfanos(carpeta, "", true); }

int renombra_sin_reemplazar(const std::string& desde, const std::string& hasta) {
    if (::renameat2(AT_FDCWD, desde.c_str(), AT_FDCWD, hasta.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // a file system without the no-replace rename: look first, then rename
    struct stat st {};
    if (::lstat(hasta.c_str(), &st) == 0) return EEXIST;
    return std::rename(desde.c_str(), hasta.c_str()) == 0 ? 0 : errno;
}

std::string pon_con_nombre_libre(const std::string& base, std::string_view ext,
                                 const std::function<int(const std::string&)>& pon) {
    int e = EEXIST;
    for (int n = 1; n <= 1000 && e == EEXIST; ++n) {
        std::string nombre = base;
        if (n > 1) nombre += "_" + std::to_string(n);
        nombre += ext;
        e = pon(nombre);
        if (e == 0) return nombre;
    }
    errno = e;
    return std::string();
}

bool existe_normal(const std::string& ruta) {
    struct stat st {};
    return ::stat(ruta.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool existe_carpeta(const std::string& ruta) {
    struct stat st {};
    return ::stat(ruta.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

ArchivoAbierto::~ArchivoAbierto() {
    if (fd_ >= 0) ::close(fd_);
}

bool ArchivoAbierto::abre(const std::string& ruta) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    ruta_ = ruta;
    if (int e = fallo_simulado(PasoArchivo::lee, ruta)) {
        errno = e;
        return false;
    }
    fd_ = ::open(ruta.c_str(), O_RDONLY | O_CLOEXEC);
    return fd_ >= 0;
}

bool ArchivoAbierto::lee(size_t desde, size_t n, std::string& destino) const {
    destino.resize(n);
    const long leidos = lee(desde, destino.data(), n);
    destino.resize(leidos < 0 ? 0 : static_cast<size_t>(leidos));
    return leidos >= 0;
}

long ArchivoAbierto::lee(size_t desde, char* destino, size_t n) const {
    if (fd_ < 0) return -1;
    if (int e = fallo_simulado(PasoArchivo::lee, ruta_)) {
        errno = e;
        return -1;
    }
    size_t leidos = 0;
    while (leidos < n) {
        const ssize_t r = ::pread(fd_, destino + leidos, n - leidos, static_cast<off_t>(desde + leidos));
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) return -1;
        if (r == 0) break;
        leidos += static_cast<size_t>(r);
    }
    return static_cast<long>(leidos);
}

namespace {
FirmaArchivo firma_de(int resultado, const struct stat& st) {
    if (resultado != 0 || !S_ISREG(st.st_mode)) return {};
    return {true, static_cast<long long>(st.st_size),
            static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec,
            static_cast<long long>(st.st_ino)};
}
}  // namespace

FirmaArchivo ArchivoAbierto::firma() const {
    struct stat st {};
    return fd_ < 0 ? FirmaArchivo{} : firma_de(::fstat(fd_, &st), st);
}

FirmaArchivo firma_archivo(const std::string& ruta) {
    struct stat st {};
    return firma_de(::stat(ruta.c_str(), &st), st);
}

std::string texto_error_sistema(int error) {
    static const locale_t c = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return c ? ::strerror_l(error, c) : "error " + std::to_string(error);
}
