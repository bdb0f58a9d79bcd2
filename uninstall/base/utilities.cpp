/*
 * Splits, joins and looks up paths, finds the running program through /proc, and words the cause
 * of a failed write. The log folder is the one piece of state kept here, shared by the whole
 * process: set_log_folder stores it and log_folder hands out a reference to the same string.
 */
#include "uninstall/base/utilities.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <thread>
#include <vector>

#include "platform/archivos.h"
#include "platform/rutas.h"

namespace base {

namespace {
// Built on first use, so it is ready even for a caller that runs during static initialisation.
std::string& log_folder_text() {
    static std::string t;
    return t;
}
}  // namespace

bool sleep(int milliseconds) {
    if (milliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    return true;
}

std::string module_file() {
    std::vector<char> buf(4096);
    // readlink adds no terminating zero; the returned length alone marks the end of the path.
    ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size() - 1);
    return n > 0 ? std::string(buf.data(), static_cast<size_t>(n)) : std::string();
}

std::string module_folder() {
    std::string folder, name;
    split_path(module_file(), folder, name);
    return folder + "/";
}

void set_log_folder(std::string_view text) {
    const size_t slash = text.rfind('/');
    // Keeps the slash: "/opt/v/setup.log" gives "/opt/v/".
    log_folder_text() = std::string(slash == std::string_view::npos ? text : text.substr(0, slash + 1));
}

const std::string& log_folder() { return log_folder_text(); }

void split_path(std::string_view path, std::string& folder, std::string& name) {
    const size_t slash = path.rfind('/');
    if (slash == std::string_view::npos) {
        folder.clear();
        name = std::string(path);
        return;
    }
    // Drops the slash: "/opt/v" gives "/opt" and "v", while "/v" gives an empty folder, just as a
    // bare name does.
    folder = std::string(path.substr(0, slash));
    name = std::string(path.substr(slash + 1));
}

std::string join_path(std::string_view folder, std::string_view name) {
    std::string r(folder);
    if (!r.empty() && r.back() != '/') r += '/';
    return r + std::string(name);
}

std::string entry_nocase(const std::string& folder, const std::string& name) {
    struct stat st {};
    // lstat sees the link itself, so a link whose target is gone still counts as an existing
    // entry.
    if (::lstat(join_path(folder, name).c_str(), &st) == 0) return name;
    DIR* d = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!d) return name;
    std::string found = name;
    while (dirent* e = ::readdir(d)) {
        // With several entries that differ only in case, the first one readdir returns wins, and
        // that order is not sorted.
        if (iguales_sin_caso(e->d_name, name)) {
            found = e->d_name;
            break;
        }
    }
    ::closedir(d);
    return found;
}

std::string write_cause() {
    // Reads the cause left by the last failure, so call this before another write can replace it.
    switch (ultima_causa_fallo()) {
        case CausaFallo::lleno: return "The disk is full.";
        case CausaFallo::solo_lectura: return "The file or its folder is read-only.";
        case CausaFallo::ilegible: return "The file exists but cannot be read: writing it now would lose what it holds.";
        case CausaFallo::no_finito: return "A number it was to hold could not be computed.";
        case CausaFallo::ninguna:
        case CausaFallo::otra: break;
    }
    return "The system refused the write.";
}

std::string not_written(const std::string& path) {
    return path + " could not be written; it stays as it was. " + write_cause();
}

}  // namespace base
