/*
 * Checks once, at construction, that the path names a regular file that opens for reading; after
 * that the object keeps only the path, and each get passes it to the profile-string reader.
 */
#include "uninstall/base/ini_file.h"

#include <sys/stat.h>

#include <cerrno>

#include "platform/perfil.h"
#include "uninstall/base/exceptions.h"
#include "uninstall/base/file.h"

namespace {
constexpr size_t kBuffer = 2048;
}

IniFile::IniFile(const std::string& folder, const std::string& name) : path_(folder + name) {
    File f;
    if (!f.open(path_, File::open_read))
        throw FileException(path_, FileException::missing, errno == ENOENT ? "does not exist" : "cannot be read");
    // Opening a folder for reading can succeed, so the type is checked too.
    struct stat st {};
    if (::stat(path_.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        throw FileException(path_, FileException::missing, "is no file");
}

size_t IniFile::get(std::string& out, const std::string& section, const std::string& key) const {
    out = perfil_lee(section, key, "", path_);
    if (out.size() > kBuffer - 1) out.resize(kBuffer - 1);
    return out.size();
}
