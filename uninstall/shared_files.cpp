/*
 * Keeps use counts of shared files in a KeyStore and removes or replaces the files themselves.
 * Each count function loads the store, changes one entry and saves it again, so nothing is
 * remembered here between calls. install_file raises the count first and uses the new value to
 * decide whether an existing target may be overwritten.
 */
#include "uninstall/shared_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "uninstall/base/file.h"

int increment_count(const std::string& file, const std::string& store) {
    KeyStore keys(store);
    if (!keys.load()) return -1;
    const int32_t n = keys.count(file).value_or(0);
    // The limit is tested before n + 1 is formed, since passing INT32_MAX in a signed int is
    // undefined.
    if (n == INT32_MAX || !keys.set_count(file, n + 1) || !keys.save()) return -1;
    return n + 1;
}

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
    // A path that is already missing counts as deleted, so a repeated call succeeds.
    if (::unlink(path.c_str()) == 0 || errno == ENOENT) return true;
    // unlink refuses a folder with EISDIR or EPERM, depending on the system; rmdir then takes it
    // only when it is empty.
    if (errno == EISDIR || errno == EPERM) return ::rmdir(path.c_str()) == 0 || errno == ENOENT;
    return false;
}

bool file_exists(const std::string& path) {
    struct stat st {};
    // lstat looks at a link itself, so a link to nothing still exists here.
    return ::lstat(path.c_str(), &st) == 0;
}

bool schedule_delete_at_reboot(const std::string& path) { return ::unlink(path.c_str()) == 0; }

bool replace_file(const std::string& source, const std::string& target) {
    return copy_file(source, target) && delete_file(source);
}

bool install_file(const std::string& source, const std::string& target, const std::string& store) {
    const int count = increment_count(target, store);
    struct stat old {}, now {};
    if (::stat(target.c_str(), &old) != 0) return replace_file(source, target);
    // no version resources here: the dates decide
    if (count != 1 || ::stat(source.c_str(), &now) != 0) return true;
    // Seconds decide first and nanoseconds break a tie: 100 s 5 ns is older than 100 s 9 ns.
    const bool older = old.st_mtim.tv_sec != now.st_mtim.tv_sec ? old.st_mtim.tv_sec < now.st_mtim.tv_sec
                                                                : old.st_mtim.tv_nsec < now.st_mtim.tv_nsec;
    return !older || replace_file(source, target);
}
