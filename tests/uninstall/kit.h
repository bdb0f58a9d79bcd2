#pragma once
// What the uninstaller's tests share: temporary trees (the only places a test removes
// anything), setup logs written by hand, a process environment of their own, and a
// progress dialog stand-in that records what the removal run tells it.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "uninstall/removal.h"

namespace kit {

namespace fs = std::filesystem;

// A fresh folder under the temporary folder, removed with everything below it (links
// are removed, never followed).
class TempTree {
public:
    TempTree() {
        std::string templ = (fs::temp_directory_path() / "vk_uninstall_XXXXXX").string();
        if (::mkdtemp(templ.data())) root_ = templ;
    }
    ~TempTree() {
        std::error_code ec;
        // read-only folders a test made must become writable to be emptied
        for (auto it = fs::recursive_directory_iterator(root_, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec))
            if (it->is_directory(ec) && !it->is_symlink(ec))
                fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(root_, ec);
    }
    TempTree(const TempTree&) = delete;
    TempTree& operator=(const TempTree&) = delete;

    const std::string& root() const { return root_; }
    std::string path(const std::string& rel) const { return root_ + "/" + rel; }
    std::string file(const std::string& rel, const std::string& bytes = "x") const {
        const std::string p = path(rel);
        fs::create_directories(fs::path(p).parent_path());
        std::ofstream(p, std::ios::binary) << bytes;
        return p;
    }
    std::string dir(const std::string& rel) const {
        fs::create_directories(path(rel));
        return path(rel);
    }

private:
    std::string root_;
};

inline bool exists(const std::string& p) {
    struct stat st {};
    return ::lstat(p.c_str(), &st) == 0;
}

inline std::string read_file(const std::string& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

// The texts of COMMON as the install step writes them.
inline const std::string kCommon =
    "[COMMON]\r\n"
    "Application_Name=Velkaris\r\n"
    "1001=Velkaris Uninstall\r\n"
    "1101=Confirm File Deletion\r\n"
    "1102=Remove %1 and all of its components?\r\n"
    "1201=Remove Programs From Your Computer\r\n"
    "1202=Removing %1...\r\n"
    "1203=Some items could not be removed.\r\n"
    "1204=Uninstall successfully completed.\r\n"
    "1302=Remove the shared file %1 of %2?\r\n"
    "1400=Items not removed\r\n"
    "1402=Not removed:\r\n"
    "1403=Not deleted:\r\n"
    "1404=Not unregistered:\r\n"
    "1405=Not run:\r\n"
    "1406=Kept, changed since the install:\r\n";

using Sections = std::vector<std::pair<std::string, std::vector<std::string>>>;

// Writes folder/setup.log: COMMON, then each section with its lines, CR LF throughout.
inline void write_log(const std::string& folder, const Sections& sections, const std::string& common = kCommon) {
    std::string text = common;
    for (const auto& [name, lines] : sections) {
        text += "[" + name + "]\r\n";
        for (const std::string& l : lines) text += l + "\r\n";
    }
    std::ofstream(folder + "/setup.log", std::ios::binary) << text;
}

// HOME, XDG_CONFIG_HOME and TMPDIR inside a tree of the test, so nothing reaches the
// user's own folders.
class OwnEnvironment {
public:
    OwnEnvironment() {
        ::setenv("HOME", tree.dir("home").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", tree.dir("config").c_str(), 1);
        ::setenv("TMPDIR", tree.dir("tmp").c_str(), 1);
        ::unsetenv("VK_UNINSTALL_ANSWERS");
    }
    std::string key_store() const { return tree.path("config/velkaris/keys.txt"); }
    TempTree tree;
};

// The progress dialog's stand-in: records the run's calls, answers the shared-file
// question from a list (the last repeating; 0 when the list is empty).
struct RecordingSink : RemovalSink {
    int range = -1;
    int steps = 0;
    std::vector<int> commands;                      // sent and posted, in order
    std::vector<std::pair<int, int>> steps_before;  // command, steps made before it
    std::vector<std::chrono::steady_clock::time_point> times;   // of each command
    std::vector<std::string> asked, messages;
    std::vector<int> answers;
    size_t next = 0;

    void set_range(int total) override { range = total; }
    void step() override { ++steps; }
    void command(int id) override {
        commands.push_back(id);
        steps_before.emplace_back(id, steps);
        times.push_back(std::chrono::steady_clock::now());
    }
    void post_command(int id) override { command(id); }
    int ask_shared_file(const std::string& path) override {
        asked.push_back(path);
        if (answers.empty()) return 0;
        const int a = answers[std::min(next, answers.size() - 1)];
        ++next;
        return a;
    }
    void message(const std::string& text, const std::string&) override { messages.push_back(text); }
};

// Runs a removal of the installation folder to its end.
inline void run_removal(UninstallModel& model, RecordingSink& sink, const std::string& key_store, int pause_ms = 0) {
    RemovalWorker worker(sink, model);
    worker.program = VK_UNINSTALL_PROGRAM;
    worker.key_store = key_store;
    worker.pause_ms = pause_ms;
    worker.start();
    worker.wait();
}

}  // namespace kit
