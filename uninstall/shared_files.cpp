#include "uninstall/shared_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

int decrement_count(const std::string& file, const std::string& store) {
    KeyStore keys(store);
    if (!keys.load()) return kCountsUnreadable;
    const std::optional<int32_t> n = keys.count(file);
    if (!n) return kNoCount;
    if (*n == 0) return 0;
    keys.set_count(file, *n - 1);
    // a count that cannot be lowered is not known either
    return keys.save() ? *n - 1 : kCountsUnreadable;
}

void delete_count(const std::string& file, const std::string& store) {
    KeyStore keys(store);
    if (keys.load() && keys.erase_count(file)) keys.save();
}

bool delete_file_now_or_at_reboot(const std::string& path) {
    if (::unlink(path.c_str()) == 0 || errno == ENOENT) return true;
    if (errno == EISDIR || errno == EPERM) return ::rmdir(path.c_str()) == 0 || errno == ENOENT;
    return false;
}

bool file_exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

bool schedule_delete_at_reboot(const std::string& path) { return ::unlink(path.c_str()) == 0; }
