/*
 * Keeps the size and digest of files in a list, which preserves the order for writing, and in a
 * map from path to list position, which makes lookups quick. load checks the file and passes its
 * bytes to parse, which sends each entry through add; save writes what text builds. changed
 * compares a listed file on disk with its entry. Load before asking changed, since an unlisted
 * file counts as unchanged.
 */
#include "uninstall/install_record.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

#include "platform/archivos.h"
#include "uninstall/base/utilities.h"

namespace {

// A record of every file of a large installation is a small fraction of this.
constexpr size_t kLargestRecord = 16 * 1024 * 1024;

// An empty text is refused too, so the number conversion in parse is never given one.
bool all_digits(std::string_view s, std::string_view digits) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [&](char c) { return digits.find(c) != std::string_view::npos; });
}

}  // namespace

InstallRecord::InstallRecord(std::string path) : path_(std::move(path)) {}

std::string InstallRecord::error() const { return problem_.empty() ? std::string() : path_ + ": " + problem_; }

bool InstallRecord::load() {
    entries_.clear();
    index_.clear();
    problem_.clear();
    struct stat st {};
    if (::stat(path_.c_str(), &st) != 0) {
        if (errno == ENOENT) return true;
        problem_ = "cannot be read";
        return false;
    }
    // Checked before reading, so that a folder, a device or a huge file is never pulled into
    // memory.
    if (!S_ISREG(st.st_mode) || static_cast<uint64_t>(st.st_size) > kLargestRecord) {
        problem_ = "not a record of the install (no file, or too large)";
        return false;
    }
    const std::optional<std::string> bytes = lee_bytes(path_);
    if (!bytes) {
        problem_ = "cannot be read";
        return false;
    }
    return parse(*bytes);
}

bool InstallRecord::parse(std::string_view bytes) {
    entries_.clear();
    index_.clear();
    problem_.clear();
    if (bytes.size() > kLargestRecord) {
        problem_ = "too large";
        return false;
    }
    int number = 0;
    for (size_t start = 0; start < bytes.size();) {
        // Comments and blank lines count too, so the number in an error matches what an editor
        // shows.
        ++number;
        size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos) end = bytes.size();
        std::string_view line = bytes.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;

        const size_t tab1 = line.find('\t');
        // Without a first tab the second is missing as well; sum and file then stay empty and the
        // line is refused below.
        const size_t tab2 = tab1 == std::string_view::npos ? tab1 : line.find('\t', tab1 + 1);
        const std::string_view size = line.substr(0, tab1);
        const std::string_view sum = tab2 == std::string_view::npos ? "" : line.substr(tab1 + 1, tab2 - tab1 - 1);
        // Everything after the second tab is the path, so a path that itself holds tabs survives a
        // round trip.
        const std::string_view file = tab2 == std::string_view::npos ? "" : line.substr(tab2 + 1);
        // a size fits 18 digits; a digest is 64 small hexadecimal digits
        if (size.size() > 18 || !all_digits(size, "0123456789") || sum.size() != 64 ||
            !all_digits(sum, "0123456789abcdef") ||
            !add(std::string(file), FileSum{std::stoll(std::string(size)), std::string(sum)})) {
            // Entries of earlier lines stay in the record after a failure; use the record only
            // when parse returned true.
            problem_ = "line " + std::to_string(number) + ": not a size, a SHA-256 and a file";
            return false;
        }
    }
    return true;
}

std::string InstallRecord::text() const {
    std::string t =
        "# Velkaris install step: the size and SHA-256 of each file as it was installed.\n"
        "# One file a line, fields separated by one TAB.\n";
    for (const auto& [file, sum] : entries_) t += std::to_string(sum.size) + "\t" + sum.sha256 + "\t" + file + "\n";
    return t;
}

bool InstallRecord::save() {
    problem_.clear();
    if (escribe_bytes_seguro(path_, text())) return true;
    problem_ = "could not be written; it stays as it was. " + base::write_cause();
    return false;
}

bool InstallRecord::add(const std::string& file, const FileSum& sum) {
    // The explicit length 3 keeps the zero byte in the searched set; a plain literal would end
    // before it.
    if (file.empty() || file.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos) return false;
    if (index_.count(file)) return true;
    // The size before the append is the new entry's position, so the map is filled first.
    index_.emplace(file, entries_.size());
    entries_.emplace_back(file, sum);
    return true;
}

const FileSum* InstallRecord::find(const std::string& file) const {
    const auto it = index_.find(file);
    // Points into the list: a later add may move the entries and leave the pointer dangling.
    return it == index_.end() ? nullptr : &entries_[it->second].second;
}

bool InstallRecord::changed(const std::string& file) const {
    const FileSum* as_installed = find(file);
    if (!as_installed) return false;
    struct stat st {};
    // Only a missing file or a missing folder above it counts as gone; any other failure counts as
    // changed, which keeps the file.
    if (::lstat(file.c_str(), &st) != 0) return errno != ENOENT && errno != ENOTDIR;
    // A symbolic link counts as changed even when its target matches. A different size settles the
    // matter without hashing.
    if (!S_ISREG(st.st_mode) || st.st_size != as_installed->size) return true;
    const std::optional<FileSum> now = sum_of_file(file);
    // The size is compared again because the file may have changed between lstat and the hashing.
    return !now || now->size != as_installed->size || now->sha256 != as_installed->sha256;
}
