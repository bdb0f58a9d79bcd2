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
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) s.append(buf, n);
    bool error = std::ferror(f) != 0;
    std::fclose(f);
    if (error) return std::nullopt;
    return s;
}

bool escribe_bytes_seguro(const std::string& ruta, std::string_view bytes) {
    std::string tmp = ruta + ".vktmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const char* p = bytes.data();
    size_t resta = bytes.size();
    bool ok = true;
    while (resta > 0) {
        ssize_t n = ::write(fd, p, resta);
        if (n < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        p += n;
        resta -= static_cast<size_t>(n);
    }
    // keep the mode of the file being replaced
    struct stat st {};
    if (ok && ::stat(ruta.c_str(), &st) == 0) ::fchmod(fd, st.st_mode & 07777);
    if (ok && ::fsync(fd) != 0) ok = false;
    if (::close(fd) != 0) ok = false;
    if (ok && std::rename(tmp.c_str(), ruta.c_str()) != 0) ok = false;
    if (!ok) std::remove(tmp.c_str());
    return ok;
}

bool existe_normal(const std::string& ruta) {
    struct stat st {};
    return ::stat(ruta.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool existe_carpeta(const std::string& ruta) {
    struct stat st {};
    return ::stat(ruta.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}
