#pragma once
// What the install step wrote: the size and SHA-256 of each file as installed, in
// setup.sums beside setup.log, so that the uninstaller can tell a file as installed from
// one the user changed since (a persons file, prefer.ini) and keep the latter.
// One file a line, fields separated by one TAB, LF or CR LF line ends; "#" lines are
// comments:
//   2950	3f2a...(64 hexadecimal digits)	/home/me/Velkaris/natal.nat
// A path is matched exactly as setup.log writes it; the first line of a path counts.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "uninstall/base/sha256.h"

class InstallRecord {
public:
    static constexpr std::string_view kFileName = "setup.sums";

    explicit InstallRecord(std::string path = {});

    // Reads the record; a missing file is a record of nothing (an older install). False,
    // with error() naming the file and the line, when it exists but cannot be read or
    // holds a line that is no entry.
    bool load();
    bool parse(std::string_view bytes);
    std::string text() const;
    // Writes the whole record; false, with error() naming the file and the cause, when it
    // could not.
    bool save();
    // The file and what is wrong with it; problem() without the file.
    std::string error() const;
    const std::string& problem() const { return problem_; }
    const std::string& path() const { return path_; }

    // False for a path a line cannot hold.
    bool add(const std::string& file, const FileSum& sum);
    const FileSum* find(const std::string& file) const;
    size_t size() const { return entries_.size(); }

    // True when the record lists the file and something else stands at its path now: other
    // bytes, another size, no regular file, or a file that cannot be read. A file the
    // record does not list, or that is gone, has not changed.
    bool changed(const std::string& file) const;

private:
    std::string path_, problem_;
    std::vector<std::pair<std::string, FileSum>> entries_;
    std::unordered_map<std::string, size_t> index_;
};
