// The last part of the install step: writes PREFIX/setup.log naming everything the step
// put in PREFIX (the programs, every file and folder of the shipped data, the log itself,
// the folder), the key of the installation, and the uninstaller's texts; and beside it
// setup.sums, the size and SHA-256 of each program and shipped file as the step installs
// it, so that the uninstaller keeps a file the user changed since. Then writes the key
// into the user's key store.
//   vk_install_log PREFIX DATA_FOLDER PROGRAM...
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/archivos.h"
#include "uninstall/base/utilities.h"
#include "uninstall/install_record.h"
#include "uninstall/key_store.h"
#include "uninstall/removal.h"

namespace fs = std::filesystem;

namespace {

// The texts of the dialogs, in English; "\r" in a text is a line break.
constexpr const char* kCommon[][2] = {
    {"Application_Name", "Velkaris"},
    {"1001", "Velkaris Uninstall"},
    {"1101", "Confirm File Deletion"},
    {"1102", "Are you sure you want to completely remove %1 and all of its components?"},
    {"1201", "Remove Programs From Your Computer"},
    {"1202", "Uninstall will remove the software %1 from your computer. Please wait while each of the following "
             "components is removed..."},
    {"1203", "Some items could not be removed. Click Details for the list of them."},
    {"1204", "Uninstall successfully completed."},
    {"1302", "No program uses the shared file\\r\\r%1\\r\\rin the folder %2 any more. Do you want to remove it?"},
    {"1400", "Items not removed"},
    {"1401", "The following items could not be removed:"},
    {"1402", "Not removed:"},
    {"1403", "Not deleted:"},
    {"1404", "Not unregistered:"},
    {"1405", "Not run:"},
    {"1406", "Kept, changed since the install:"},
};

// A path the log can hold as a line of its own.
bool fits_a_line(const std::string& path) { return path.find_first_of("\r\n") == std::string::npos; }

int fail(const std::string& what) {
    std::fprintf(stderr, "vk_install_log: %s\n", what.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return fail("usage: vk_install_log PREFIX DATA_FOLDER PROGRAM...");
    std::error_code ec;
    const std::string prefix = fs::canonical(argv[1], ec).string();
    if (ec) return fail(std::string(argv[1]) + ": " + ec.message());
    const fs::path data = argv[2];

    const std::string log_path = prefix + "/setup.log";
    InstallRecord record(prefix + "/" + std::string(InstallRecord::kFileName));
    std::vector<std::string> files, folders;
    // each file with the bytes the step installs there: the programs as installed, the
    // shipped files as data/ holds them (a file the user changed there was kept, and so
    // counts as changed)
    const auto installed = [&](const std::string& file, const std::string& bytes_from) {
        files.push_back(file);
        if (!fits_a_line(file)) return true;   // refused below with the others
        const std::optional<FileSum> sum = sum_of_file(bytes_from);
        return sum && record.add(file, *sum);
    };
    for (int i = 3; i < argc; ++i)
        if (!installed(prefix + "/" + argv[i], prefix + "/" + argv[i]))
            return fail(prefix + "/" + argv[i] + ": cannot be read");
    std::vector<std::string> shipped;
    for (auto it = fs::recursive_directory_iterator(data, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        const std::string rel = fs::relative(it->path(), data).string();
        if (it->is_directory())
            folders.push_back(prefix + "/" + rel);
        else
            shipped.push_back(rel);
    }
    if (ec) return fail(data.string() + ": " + ec.message());
    std::sort(shipped.begin(), shipped.end());
    for (const std::string& rel : shipped)
        if (!installed(prefix + "/" + rel, (data / rel).string())) return fail((data / rel).string() + ": cannot be read");
    // the step's own bookkeeping, which the uninstaller reads and then removes
    files.push_back(record.path());
    files.push_back(log_path);
    // a folder goes only once it is empty: the deepest first
    std::sort(folders.begin(), folders.end(), [](const std::string& a, const std::string& b) {
        const auto depth = [](const std::string& s) { return std::count(s.begin(), s.end(), '/'); };
        return depth(a) != depth(b) ? depth(a) > depth(b) : a < b;
    });

    std::string log = "; Written by the Velkaris install step; read by uninstall.\r\n";
    log += "[COMMON]\r\n";
    for (const auto& [key, text] : kCommon) log += std::string(key) + "=" + text + "\r\n";
    const auto section = [&log](const char* name, const std::vector<std::string>& lines) {
        log += std::string("[") + name + "]\r\n";
        for (const std::string& l : lines) log += l + "\r\n";
    };
    const std::string own_key(kOwnKey);
    const size_t root_end = own_key.find('\\');
    section("APPFILES", files);
    section("APPFOLDERS", folders);
    section("APPDIR", {prefix});
    section("REGENTRY", {own_key.substr(0, root_end) + "," + own_key.substr(root_end + 1)});
    for (const std::string& f : files)
        if (!fits_a_line(f)) return fail("a file name holds a line break: " + f);
    for (const std::string& f : folders)
        if (!fits_a_line(f)) return fail("a folder name holds a line break: " + f);
    if (!fits_a_line(prefix)) return fail("the folder's name holds a line break");

    if (!record.save()) return fail(record.error());
    if (!escribe_bytes_seguro(log_path, log)) return fail(base::not_written(log_path));

    KeyStore store;
    if (!store.load()) return fail("the key store cannot be read: " + store.error());
    store.add_key(kOwnKey);
    if (!store.save()) return fail(store.error());
    std::printf("-- Wrote %s, %s and the key %s in %s\n", log_path.c_str(), record.path().c_str(),
                std::string(kOwnKey).c_str(), store.path().c_str());
    return 0;
}
