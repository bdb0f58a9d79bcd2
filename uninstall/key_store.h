#pragma once
// The uninstaller's key store: the keys installations write and the use counts of shared
// files, in one text file of the user's configuration folder,
// $XDG_CONFIG_HOME/velkaris/keys.txt (~/.config/velkaris/keys.txt without it).
// One entry a line, fields separated by one TAB; "#" lines are comments:
//   key	HKCU\Software\Velkaris          a key: a root (HKCR, HKCU, HKLM, HKU) and its path
//   count	3	/opt/shared/libfoo.so      the use count of a shared file (0 to 2147483647)
// Keys are matched without regard to case, file paths exactly. The file is replaced
// whole through a temporary file and a rename.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class KeyStore {
public:
    // Where the user's store lives; empty when neither XDG_CONFIG_HOME nor HOME is set.
    static std::string default_path();

    explicit KeyStore(std::string path = default_path());

    // Reads the store; a missing file is an empty store. False, with error() saying
    // where, when the file exists but cannot be read or holds a line that is not an entry.
    bool load();
    // The same over bytes already read.
    bool parse(std::string_view bytes);
    // The store as its file holds it.
    std::string text() const;
    // Writes the whole store (creating its folder); false when it could not, with error()
    // naming the file and the cause.
    bool save();
    const std::string& error() const { return error_; }
    const std::string& path() const { return path_; }

    std::optional<int32_t> count(const std::string& file) const;
    bool set_count(const std::string& file, int32_t n);   // false for a path the file cannot hold
    bool erase_count(const std::string& file);

    // key is "ROOT\path".
    bool has_key(std::string_view key) const;
    bool has_subkeys(std::string_view key) const;
    bool add_key(std::string_view key);     // false when the key is not well formed
    bool erase_key(std::string_view key);   // false when missing

    // A root, "\" and a path of non-empty names.
    static bool well_formed_key(std::string_view key);

private:
    std::string path_, error_;
    std::vector<std::string> keys_;
    std::vector<std::pair<std::string, int32_t>> counts_;
};
