#include "platform/archivos.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iterator>

std::optional<std::string> lee_bytes(const std::string& ruta) {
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

namespace {
bool escribe_todo(int fd, const char* p, size_t resta) {
    while (resta > 0) {
        ssize_t n = ::write(fd, p, resta);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        resta -= static_cast<size_t>(n);
    }
    return true;
}
}  // namespace

bool escribe_bytes_seguro(const std::string& ruta, std::string_view bytes) {
    ArchivoSeguro a;
    if (!a.abre(ruta)) return false;
    a.escribe(bytes);
    return a.cierra();
}

ArchivoSeguro::~ArchivoSeguro() { descarta(); }

bool ArchivoSeguro::abre(const std::string& ruta, bool sincroniza) {
    descarta();
    sincroniza_ = sincroniza;
    ruta_ = ruta;
    tmp_ = ruta + ".vktmp";
    error_ = false;
    buffer_.clear();
    fd_ = ::open(tmp_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    return fd_ >= 0;
}

void ArchivoSeguro::vacia() {
    if (fd_ >= 0 && !error_ && !buffer_.empty() && !escribe_todo(fd_, buffer_.data(), buffer_.size())) error_ = true;
    buffer_.clear();
}

void ArchivoSeguro::escribe(std::string_view bytes) {
    if (fd_ < 0) return;
    // a large block goes to the file as it is, after what waits in the buffer
    if (bytes.size() >= (1u << 16)) {
        vacia();
        if (!error_ && !escribe_todo(fd_, bytes.data(), bytes.size())) error_ = true;
        return;
    }
    buffer_ += bytes;
    if (buffer_.size() >= (1u << 20)) vacia();
}

bool ArchivoSeguro::cierra() {
    if (fd_ < 0) return false;
    vacia();
    bool ok = !error_;
    // keep the mode of the file being replaced
    struct stat st {};
    if (ok && ::stat(ruta_.c_str(), &st) == 0) ::fchmod(fd_, st.st_mode & 07777);
    if (ok && sincroniza_ && ::fsync(fd_) != 0) ok = false;
    if (::close(fd_) != 0) ok = false;
    fd_ = -1;
    if (ok && std::rename(tmp_.c_str(), ruta_.c_str()) != 0) ok = false;
    if (!ok) std::remove(tmp_.c_str());
    return ok;
}

void ArchivoSeguro::descarta() {
    if (fd_ < 0) return;
    ::close(fd_);
    fd_ = -1;
    std::remove(tmp_.c_str());
    buffer_.clear();
}

bool existe_normal(const std::string& ruta) {
    struct stat st {};
    return ::stat(ruta.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool existe_carpeta(const std::string& ruta) {
    struct stat st {};
    return ::stat(ruta.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

FirmaArchivo firma_archivo(const std::string& ruta) {
    struct stat st {};
    if (::stat(ruta.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
    return {true, static_cast<long long>(st.st_size),
            static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec,
            static_cast<long long>(st.st_ino)};
}
