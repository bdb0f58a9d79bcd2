/*
 * Reads one folder at a time into a sorted list and passes what it finds to the derived walker's
 * entry(). walk() checks the start folder, then visit() calls itself for sub-folders while depth_
 * counts the levels. Paths stay relative to the start and are made full only to read a folder.
 */
#include "uninstall/base/dir_walker.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <vector>

#include "uninstall/base/utilities.h"

namespace {

struct Found {
    std::string name;
    bool folder;
};

// The entries of a folder but "." and "..", sorted by name; false when it cannot be read.
bool entries_of(const std::string& folder, std::vector<Found>& out) {
    DIR* d = ::opendir(folder.c_str());
    if (!d) return false;
    while (const dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        struct stat st {};
        // lstat looks at a link itself, so a link to a folder counts as no folder, as does an
        // entry that cannot be examined.
        const bool folder_entry = ::lstat(base::join_path(folder, name).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
        out.push_back({name, folder_entry});
    }
    ::closedir(d);
    std::sort(out.begin(), out.end(), [](const Found& a, const Found& b) { return a.name < b.name; });
    return true;
}

}  // namespace

std::string DirWalker::full(const std::string& relative) const {
    return relative.empty() ? start_ : base::join_path(start_, relative);
}

bool DirWalker::walk(const std::string& start, bool recurse) {
    start_ = start;
    struct stat st {};
    if (::stat(start.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
    // This listing is thrown away; it lets walk() fail before entry() has been called.
    std::vector<Found> probe;
    if (!entries_of(start, probe)) return false;
    visit("", recurse);
    return true;
}

void DirWalker::visit(const std::string& relative, bool recurse) {
    ++depth_;
    entry(relative, true);
    std::vector<Found> found;
    // a sub-folder that cannot be read is reported, with nothing under it
    entries_of(full(relative), found);
    // When recursing, folders are skipped here because their own visit reports them.
    for (const Found& f : found)
        if (!f.folder || !recurse) entry(relative.empty() ? f.name : base::join_path(relative, f.name), f.folder);
    if (recurse)
        for (const Found& f : found)
            if (f.folder) visit(relative.empty() ? f.name : base::join_path(relative, f.name), recurse);
    --depth_;
}
