/*
 * Holds registry-like keys and use counts of shared files in memory, backed by one text file in
 * the user's configuration folder. load reads the file and parse fills both lists; the add, set
 * and erase methods change memory only, and nothing reaches the disk until save writes the whole
 * text. Keys compare without regard to case, files of counts exactly. Save only after a successful
 * load: a failed one leaves the lists empty or partly filled, and saving would replace the stored
 * entries with them.
 */
#include "uninstall/key_store.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "platform/archivos.h"
#include "platform/rutas.h"
#include "uninstall/base/utilities.h"

namespace {

// A store of a few thousand entries is a fraction of this.
constexpr size_t kLargestStore = 4 * 1024 * 1024;
constexpr std::string_view kRoots[] = {"HKCR", "HKCU", "HKLM", "HKU"};
constexpr const char* kNoFolder = "no configuration folder (neither XDG_CONFIG_HOME nor HOME is set)";

}  // namespace

std::string KeyStore::default_path() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // A relative value is passed over in favour of HOME, so the store never depends on the current
    // directory.
    if (config && config[0] == '/') return std::string(config) + "/velkaris/keys.txt";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return std::string(home) + "/.config/velkaris/keys.txt";
    return {};
}

KeyStore::KeyStore(std::string path) : path_(std::move(path)) {}

bool KeyStore::well_formed_key(std::string_view key) {
    // a key is one line of the file, its TAB and line ends the file's own
    if (std::any_of(key.begin(), key.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }))
        return false;
    const size_t slash = key.find('\\');
    if (slash == std::string_view::npos) return false;
    // The root must match in its exact capitals: "HKCU\Software" passes, "hkcu\Software" does not,
    // although later comparisons ignore case.
    if (std::find(std::begin(kRoots), std::end(kRoots), key.substr(0, slash)) == std::end(kRoots)) return false;
    // every name between the separators holds something
    for (size_t start = slash + 1;;) {
        // In "HKLM\a\\b" the search from position 7 finds a separator at 7, an empty name, so the
        // key is refused. A trailing separator fails the same way, with the end of the key as the
        // end of the name.
        const size_t next = key.find('\\', start);
        const size_t end = next == std::string_view::npos ? key.size() : next;
        if (end == start) return false;
        if (next == std::string_view::npos) return true;
        start = next + 1;
    }
}

bool KeyStore::load() {
    keys_.clear();
    counts_.clear();
    error_.clear();
    if (path_.empty()) {
        error_ = kNoFolder;
        return false;
    }
    std::error_code ec;
    const bool exists = std::filesystem::exists(path_, ec);
    // A store that does not exist leaves ec clear; ec is set when its state could not be
    // determined, and that must not pass for an empty store.
    if (ec) {
        error_ = path_ + ": cannot be read";
        return false;
    }
    if (!exists) return true;
    // On failure file_size returns the largest possible value, so the comparison already catches
    // it.
    if (std::filesystem::file_size(path_, ec) > kLargestStore || ec) {
        error_ = path_ + ": too large or unreadable";
        return false;
    }
    std::optional<std::string> bytes = lee_bytes(path_);
    if (!bytes) {
        error_ = path_ + ": cannot be read";
        return false;
    }
    return parse(*bytes);
}

bool KeyStore::parse(std::string_view bytes) {
    keys_.clear();
    counts_.clear();
    error_.clear();
    if (bytes.size() > kLargestStore) {
        error_ = path_ + ": too large";
        return false;
    }
    int number = 0;
    for (size_t start = 0; start < bytes.size();) {
        ++number;
        size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos) end = bytes.size();
        std::string_view line = bytes.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;

        const std::string where = path_ + " line " + std::to_string(number) + ": ";
        if (line.find('\0') != std::string_view::npos) {
            error_ = where + "holds binary data";
            return false;
        }
        if (line.substr(0, 4) == "key\t") {
            const std::string_view key = line.substr(4);
            if (!well_formed_key(key)) {
                error_ = where + "not a key";
                return false;
            }
            // Keys that differ only in case collapse into the first spelling read.
            if (!has_key(key)) keys_.emplace_back(key);
        } else if (line.substr(0, 6) == "count\t") {
            const std::string_view rest = line.substr(6);
            const size_t tab = rest.find('\t');
            // For "count", 2 and a path, rest is "2", a tab and the path; digits becomes "2" and
            // the path starts one past the tab.
            const std::string_view digits = rest.substr(0, tab);
            // Ten digits at most always fit a long long, so the conversion below cannot throw.
            if (tab == std::string_view::npos || tab + 1 == rest.size() || digits.empty() || digits.size() > 10 ||
                !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
                error_ = where + "not a count";
                return false;
            }
            const long long n = std::stoll(std::string(digits));
            // Checked before narrowing: 2147483647 is accepted, 2147483648 is refused.
            if (n > INT32_MAX) {
                error_ = where + "count out of range";
                return false;
            }
            // A file listed twice keeps its last count, whereas a repeated key keeps its first
            // spelling.
            if (!set_count(std::string(rest.substr(tab + 1)), static_cast<int32_t>(n))) {
                error_ = where + "not a file's count";
                return false;
            }
        } else {
            error_ = where + "neither a key nor a count";
            return false;
        }
    }
    return true;
}

bool KeyStore::save() {
    error_.clear();
    if (path_.empty()) {
        error_ = kNoFolder;
        return false;
    }
    const std::string folder = std::filesystem::path(path_).parent_path().string();
    std::error_code ec;
    // Folders that already exist are no error here; on a first save this makes the missing ones.
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        // The folder was not made through the platform's writer, so its error code is noted first
        // for write_cause to put into words.
        anota_fallo_escritura(ec.value());
        error_ = path_ + " could not be written: its folder " + folder + " cannot be made. " + base::write_cause();
        return false;
    }
    if (escribe_bytes_seguro(path_, text())) return true;
    error_ = base::not_written(path_);
    return false;
}

std::string KeyStore::text() const {
    std::string t =
        "# Velkaris key store: the keys of installations and the use counts of shared files.\n"
        "# One entry a line, fields separated by one TAB.\n";
    // Entries go out in the order they were first added, so loading and saving leaves their order
    // alone.
    for (const std::string& k : keys_) t += "key\t" + k + "\n";
    for (const auto& [file, n] : counts_) t += "count\t" + std::to_string(n) + "\t" + file + "\n";
    return t;
}

// No entry gives nothing, which differs from a stored count of 0.
std::optional<int32_t> KeyStore::count(const std::string& file) const {
    for (const auto& [f, n] : counts_)
        if (f == file) return n;
    return std::nullopt;
}

bool KeyStore::set_count(const std::string& file, int32_t n) {
    // A line break or zero byte in the name would make a file that parse refuses or misreads.
    if (file.empty() || n < 0 || file.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos) return false;
    for (auto& [f, c] : counts_)
        if (f == file) {
            c = n;
            return true;
        }
    counts_.emplace_back(file, n);
    return true;
}

bool KeyStore::erase_count(const std::string& file) {
    const auto it = std::find_if(counts_.begin(), counts_.end(), [&](const auto& e) { return e.first == file; });
    if (it == counts_.end()) return false;
    counts_.erase(it);
    return true;
}

bool KeyStore::has_key(std::string_view key) const {
    return std::any_of(keys_.begin(), keys_.end(), [&](const std::string& k) { return iguales_sin_caso(k, key); });
}

bool KeyStore::has_subkeys(std::string_view key) const {
    return std::any_of(keys_.begin(), keys_.end(), [&](const std::string& k) {
        // Requires a separator right after the key and at least one character more: for "HKLM\A",
        // "HKLM\A\B" counts, while "HKLM\AB" and "HKLM\A" itself do not.
        return k.size() > key.size() + 1 && k[key.size()] == '\\' &&
               iguales_sin_caso(std::string_view(k).substr(0, key.size()), key);
    });
}

bool KeyStore::add_key(std::string_view key) {
    if (!well_formed_key(key)) return false;
    // A key already present counts as success and keeps its old spelling.
    if (!has_key(key)) keys_.emplace_back(key);
    return true;
}

// Removes this one entry; keys below it stay, so a caller that minds them asks has_subkeys first.
bool KeyStore::erase_key(std::string_view key) {
    const auto it = std::find_if(keys_.begin(), keys_.end(),
                                 [&](const std::string& k) { return iguales_sin_caso(k, key); });
    if (it == keys_.end()) return false;
    keys_.erase(it);
    return true;
}
