#pragma once
// The removal run: section by section of setup.log on a thread of its own, while the
// progress dialog shows what is done and answers the shared-file question.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "uninstall/thread/thread.h"
#include "uninstall/uninstall_model.h"

// The installation folder that holds setup.log. The run removes nothing outside it.
class InstallFolder {
public:
    explicit InstallFolder(const std::string& folder);
    // True when path is absolute, has no "." or ".." part, and names the folder itself
    // or something inside it once every link on the way (the last one too) is followed;
    // "/" and the home folder are never held.
    bool holds(const std::string& path) const;
    const std::string& real_path() const { return real_; }

private:
    std::string real_, home_;
};

// The key of this program in the key store; REGENTRY removes nothing else.
inline constexpr std::string_view kOwnKey = "HKCU\\Software\\Velkaris";

// One RUNAPPS entry: seven comma-separated fields, of which the program, its parameters,
// the show mode and the no-wait flag are used. Missing fields are empty or 0.
struct RunApp {
    explicit RunApp(std::string_view entry);
    std::string program, parameters, third;
    int show = 0, fifth = 0, no_wait = 0;
    std::string seventh;

    // The parameters split at blanks; quotation marks keep blanks inside an argument.
    std::vector<std::string> arguments() const;
    // Starts the program with its arguments (no shell) and, unless no_wait, waits for
    // it; false when it could not be started.
    bool run() const;
};

// One REGENTRY line: a root (HKCR, HKCU, HKLM, HKU, with that case), a comma, the key's
// path below it; a further comma and value are ignored.
struct RegEntry {
    enum class Result { removed, kept_by_rule, failed, unknown_root };
    explicit RegEntry(std::string_view line);
    std::string root, path;

    bool known_root() const;
    // A key directly under its root, or one whose last part is SOFTWARE in any case, is
    // never removed.
    bool kept_by_rule() const;
    // root\path
    std::string key() const;
    // True when the key is other or lies below it (matched without regard to case).
    bool within(std::string_view other) const;
    // Removes the key from the store: only a key that exists and has no subkeys.
    Result remove(const std::string& store) const;
};

// Loads the shared library and calls its export DllUnregisterServer; false when the file
// is no shared library, cannot be loaded or lacks the export.
bool unregister_dll(const std::string& path);

// The one-folder mode: unregisters the REGDLLS libraries of folder's log that lie inside
// the folder, writing "done N" to report for each line N that was unregistered. Returns 0
// when all were, 1 otherwise. Throws FileException when the log cannot be read.
int unregister_folder(const std::string& folder, std::FILE* report);

// What the run tells the progress dialog and asks of the user. The dialog's side does it
// on the window thread; the run waits for each call but post_command.
class RemovalSink {
public:
    virtual ~RemovalSink() = default;
    virtual void set_range(int total) = 0;   // the progress bar: 0 ... total, step 1
    virtual void step() = 0;
    virtual void command(int id) = 0;        // 1034 ... 1039: a group is done
    virtual void post_command(int id) = 0;   // 1040: the run has finished
    // The shared-file question: 1059 yes, 1060 no, 1061 yes to all, 1062 no to all.
    virtual int ask_shared_file(const std::string& path) = 0;
    virtual void message(const std::string& text, const std::string& title) = 0;
};

// The run's sections in the order of their groups, with the command that ends each.
struct RemovalGroup {
    std::string_view section;
    int command;
};
inline constexpr RemovalGroup kRemovalGroups[] = {
    {"SHAREDFILES", 1034}, {"STDFILES", 1035}, {"APPFILES", 1036},
    {"APPFOLDERS", 1037},  {"APPDIR", 1038},   {"REGENTRY", 1039},
};

class RemovalWorker : public thread::Thread {
public:
    RemovalWorker(RemovalSink& dialog, UninstallModel& model);
    ~RemovalWorker() override;

    // The shared-file answer for all remaining files, and the last answer.
    bool to_all = false;
    bool answer = false;

    std::string program;     // started in its one-folder mode: the running program
    std::string key_store;   // the user's key store
    int pause_ms = 200;      // before each group's command and after each key

protected:
    void run() override;

private:
    void removal_run();
    void shared_files(const SetupLog& log, std::string_view section, const InstallFolder& inside);
    void unregister_libraries(const SetupLog& log);

    RemovalSink& dialog_;
    UninstallModel& model_;
};
