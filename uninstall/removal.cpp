/*
 * Carries out an uninstall on a worker thread and collects what could not be done in the model's
 * failures. Control runs from the BeforeUninstall program through libraries, shared files, own
 * files and folders to store keys, and later stages rely on earlier ones: libraries must still be
 * on disk to be unregistered, and folders must be empty to go. File and folder paths from the log
 * pass InstallFolder::holds before they are started, loaded or deleted. Libraries are handled in a
 * child process running unregister_folder, which reports back through a pipe.
 */
#include "uninstall/removal.h"

#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>

#include "uninstall/base/exceptions.h"
#include "uninstall/base/file.h"
#include "uninstall/base/process.h"
#include "platform/rutas.h"
#include "uninstall/base/utilities.h"
#include "uninstall/install_record.h"
#include "uninstall/key_store.h"
#include "uninstall/shared_files.h"

namespace fs = std::filesystem;

namespace {

// Canonicalizing needs an existing folder, and failure gives an empty string. For the installation
// folder that makes holds refuse every path; for the home folder it only switches off the home
// comparison.
std::string real_folder(const std::string& folder) {
    std::error_code ec;
    fs::path p = fs::canonical(folder, ec);
    return ec ? std::string() : p.string();
}

std::string trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return std::string(s);
}

}  // namespace

// ---- InstallFolder ----

InstallFolder::InstallFolder(const std::string& folder) : real_(real_folder(folder)) {
    if (const char* home = std::getenv("HOME")) home_ = real_folder(home);
}

bool InstallFolder::holds(const std::string& path) const {
    if (real_.empty() || path.empty() || path.front() != '/') return false;
    // This must look at the path as written, because weakly_canonical below would fold "." and
    // ".." away.
    for (const fs::path& part : fs::path(path).relative_path())
        if (part == "." || part == "..") return false;
    std::error_code ec;
    // The weak form also accepts a path whose last parts no longer exist, so an entry for a file
    // already gone can still be judged.
    std::string real = fs::weakly_canonical(path, ec).string();
    while (real.size() > 1 && real.back() == '/') real.pop_back();
    if (ec || real == "/" || (!home_.empty() && real == home_)) return false;
    // The character after the prefix must be a slash: with real_ "/opt/app", "/opt/app/x" is held,
    // but "/opt/app2/x" is not, as position 8 holds "2". When real_ is "/", nothing is held.
    return real == real_ || (real.size() > real_.size() && real.compare(0, real_.size(), real_) == 0 &&
                             real[real_.size()] == '/' && real_ != "/");
}

// ---- RunApp ----

RunApp::RunApp(std::string_view entry) {
    std::vector<std::string> f;
    // Splits at the first six commas, so the last field may contain commas itself:
    // "app,-x,,1,0,1,a,b" gives program "app", an empty third, show 1, fifth 0, no_wait 1 and
    // seventh "a,b".
    for (size_t start = 0; f.size() < 6;) {
        const size_t comma = entry.find(',', start);
        if (comma == std::string_view::npos) {
            f.emplace_back(entry.substr(start));
            break;
        }
        f.emplace_back(entry.substr(start, comma - start));
        start = comma + 1;
        if (f.size() == 6) f.emplace_back(entry.substr(start));   // the seventh takes the rest
    }
    // Padding to seven makes the indexing below valid for a short entry; leading_int turns the
    // empty numeric fields into 0.
    f.resize(7);
    program = trimmed(f[0]);
    // The length test keeps a lone quotation mark from counting as both the opening and the
    // closing one.
    if (program.size() >= 2 && program.front() == '"' && program.back() == '"')
        program = program.substr(1, program.size() - 2);
    parameters = f[1];
    third = f[2];
    show = leading_int(f[3]);
    fifth = leading_int(f[4]);
    no_wait = leading_int(f[5]);
    seventh = f[6];
}

std::vector<std::string> RunApp::arguments() const {
    std::vector<std::string> args;
    std::string current;
    // The flag has marks that an argument has begun even if it is empty, so -a "b c" "" gives
    // three arguments, the last one empty. Quotation marks are dropped and may sit mid-word; an
    // unclosed one runs to the end.
    bool in_quotes = false, has = false;
    for (char c : parameters) {
        if (c == '"') {
            in_quotes = !in_quotes;
            has = true;
        } else if ((c == ' ' || c == '\t') && !in_quotes) {
            if (has) args.push_back(current);
            current.clear();
            has = false;
        } else {
            current += c;
            has = true;
        }
    }
    if (has) args.push_back(current);
    return args;
}

bool RunApp::run() const {
    std::vector<std::string> argv{program};
    for (std::string& a : arguments()) argv.push_back(std::move(a));
    // the show mode has no meaning for a program started here
    const pid_t pid = start_program(argv);
    // The result only tells whether the program started; its exit status is not passed on.
    if (pid < 0) return false;
    if (no_wait == 0) wait_program(pid);
    return true;
}

// ---- RegEntry ----

RegEntry::RegEntry(std::string_view line) {
    // "HKCU,Software\Velkaris\App,v" gives root "HKCU" and path "Software\Velkaris\App". Without a
    // comma the whole line becomes the root and the path stays empty.
    const size_t comma = line.find(',');
    root = std::string(line.substr(0, comma));
    if (comma != std::string_view::npos) {
        const std::string_view rest = line.substr(comma + 1);
        path = std::string(rest.substr(0, rest.find(',')));
    }
}

bool RegEntry::known_root() const {
    return root == "HKCR" || root == "HKCU" || root == "HKLM" || root == "HKU";
}

bool RegEntry::kept_by_rule() const {
    // A path without a backslash, or with its only one in front, lies directly under the root.
    // "Software\Velkaris" passes on to the last-part test and is not kept.
    const size_t slash = path.rfind('\\');
    if (slash == std::string::npos || slash == 0) return true;
    return iguales_sin_caso(std::string_view(path).substr(slash + 1), "SOFTWARE");
}

std::string RegEntry::key() const { return root + "\\" + path; }

// The backslash test stops at a name boundary: "HKCU\Software\Velkaris2" is not within
// "HKCU\Software\Velkaris".
bool RegEntry::within(std::string_view other) const {
    const std::string k = key();
    return iguales_sin_caso(std::string_view(k).substr(0, other.size()), other) &&
           (k.size() == other.size() || k[other.size()] == '\\');
}

RegEntry::Result RegEntry::remove(const std::string& store) const {
    if (!known_root()) return Result::unknown_root;
    if (kept_by_rule()) return Result::kept_by_rule;
    // The store is read afresh for each entry, and the chain below stops at the first failure, so
    // it is written only after a successful erase. A parent key can go only after its subkeys,
    // which makes the order of the log's lines matter.
    KeyStore keys(store);
    // as the plain deletion of a key: one that still has subkeys stays
    if (!keys.load() || keys.has_subkeys(key()) || !keys.erase_key(key()) || !keys.save()) return Result::failed;
    return Result::removed;
}

// ---- unregister_dll ----

namespace {

// A shared object by its ELF header, read as data: no code of it runs.
bool is_shared_library(const std::string& path) {
    File f;
    // Zeroed first, so fields that a short file does not fill cannot pass the checks below.
    Elf64_Ehdr h{};
    size_t got = 0;
    if (!f.open(path, File::open_read) || !f.read(&h, sizeof h, got)) return false;
    return std::memcmp(h.e_ident, ELFMAG, SELFMAG) == 0 && h.e_ident[EI_CLASS] == ELFCLASS64 &&
           h.e_type == ET_DYN;
}

}  // namespace

bool unregister_dll(const std::string& path) {
    std::error_code ec;
    // The library's code may change the working directory, so it is noted before loading and
    // restored after unloading.
    const fs::path folder = fs::current_path(ec);
    // This check has to precede dlopen, which already runs the library's initializers.
    if (!is_shared_library(path)) return false;
    // RTLD_NOW resolves all functions at load time, so a missing one fails here instead of in the
    // middle of the call.
    void* lib = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!lib) return false;
    bool result = false;
    if (void* f = ::dlsym(lib, "DllUnregisterServer")) {
        using Unregister = long (*)();
        // whatever the library's own code throws is its own affair
        try {
            reinterpret_cast<Unregister>(f)();
        } catch (...) {
        }
        // True means the export was found and called; its return value is ignored, and an
        // exception it throws does not change the result.
        result = true;
    }
    ::dlclose(lib);
    if (!ec) fs::current_path(folder, ec);
    return result;
}

int unregister_folder(const std::string& folder, std::FILE* report) {
    SetupLog log(folder, "Setup.log");
    const InstallFolder inside(folder);
    bool all = true;
    for (int i = 0; i < log.countLines("REGDLLS"); ++i) {
        std::string line;
        if (!log.getLine(line, "REGDLLS", i, false)) continue;
        // loading a library runs its code: only the installation's own
        if (inside.holds(line) && unregister_dll(line)) {
            // The number is the line's index within REGDLLS, which unregister_libraries uses to
            // match reports to lines. Flushing at once keeps earlier reports if a later library
            // brings the process down.
            std::fprintf(report, "done %d\n", i);
            std::fflush(report);
        } else {
            all = false;
        }
    }
    return all ? 0 : 1;
}

// ---- RemovalWorker ----

RemovalWorker::RemovalWorker(RemovalSink& dialog, UninstallModel& model)
    : program(base::module_file()), key_store(KeyStore::default_path()), dialog_(dialog), model_(model) {}

// The thread uses this object's members, so it must end before they are destroyed; waiting in the
// base destructor would be too late.
RemovalWorker::~RemovalWorker() { wait_ended(); }

void RemovalWorker::run() {
    try {
        removal_run();
    } catch (const std::exception& e) {
        // the run ends early: the list says why, and the dialog still gets its end
        model_.failures.push_back(e.what());
    }
    // Posted after a normal end and after a caught exception alike, so the dialog learns that the
    // run is over.
    dialog_.post_command(1040);
}

void RemovalWorker::removal_run() {
    const std::string folder = model_.path();
    const SetupLog log(folder, "Setup.log");
    const InstallFolder inside(folder);
    // what the install wrote: a file changed since is the user's and stays
    InstallRecord record(base::join_path(folder, base::entry_nocase(folder, std::string(InstallRecord::kFileName))));
    // Without a readable record, changed files could not be told from untouched ones, so the run
    // stops here before it starts or removes anything.
    if (!record.load()) throw FileException(record.path(), FileException::malformed, record.problem());

    // Each line of the six groups later makes one step, so their sum is the bar's range; RUNAPPS
    // and REGDLLS lines are not part of it. Without a log in the model the range is 0.
    int total = 0;
    if (const SetupLog* counted = model_.log())
        for (const RemovalGroup& g : kRemovalGroups) total += counted->countLines(g.section);
    dialog_.set_range(total);

    std::string before;
    if (log.getValue(before, "RUNAPPS", "BeforeUninstall", "") > 0) {
        const RunApp app(before);
        if (inside.holds(app.program))
            app.run();
        else
            model_.add_failure(1405, app.program);
    }

    unregister_libraries(log);

    shared_files(log, "SHAREDFILES", inside);
    base::sleep(pause_ms);
    dialog_.command(1034);
    shared_files(log, "STDFILES", inside);
    base::sleep(pause_ms);
    dialog_.command(1035);

    for (int i = 0; i < log.countLines("APPFILES"); ++i) {
        std::string path;
        if (log.getLine(path, "APPFILES", i, false)) {
            if (!inside.holds(path)) {
                model_.add_failure(1403, path);
            } else if (record.changed(path)) {
                model_.add_failure(1406, path);
            } else if (::unlink(path.c_str()) != 0) {
                // a file already gone is no failure; one whose folder is gone is
                std::string parent, name;
                base::split_path(path, parent, name);
                if (errno != ENOENT || !file_exists(parent.empty() ? "/" : parent)) model_.add_failure(1403, path);
            }
        }
        dialog_.step();
    }
    base::sleep(pause_ms);
    dialog_.command(1036);

    // These are APPFOLDERS and APPDIR, picked by position, so reordering kRemovalGroups would
    // change what is removed here. rmdir takes only empty folders: one that still holds a kept
    // file stays and is listed as a failure, and a subfolder must be logged before its parent.
    for (const RemovalGroup& g : {kRemovalGroups[3], kRemovalGroups[4]}) {
        for (int i = 0; i < log.countLines(g.section); ++i) {
            std::string path;
            if (log.getLine(path, g.section, i, false) && (!inside.holds(path) || ::rmdir(path.c_str()) != 0))
                model_.add_failure(1402, path);
            dialog_.step();
        }
        base::sleep(pause_ms);
        dialog_.command(g.command);
    }

    for (int i = 0; i < log.countLines("REGENTRY"); ++i) {
        std::string line;
        if (log.getLine(line, "REGENTRY", i, false)) {
            // Unknown roots and keys kept by rule still go to remove, which returns before opening
            // the store. Only an otherwise removable key outside kOwnKey is listed as a failure.
            const RegEntry entry(line);
            // a key the rules would remove must also be this program's own
            if (entry.known_root() && !entry.kept_by_rule() && !entry.within(kOwnKey))
                model_.add_failure(1402, line);
            else
                entry.remove(key_store);
        }
        base::sleep(pause_ms);
        dialog_.step();
    }
    base::sleep(pause_ms);
    dialog_.command(1039);
}

void RemovalWorker::shared_files(const SetupLog& log, std::string_view section, const InstallFolder& inside) {
    for (int i = 0; i < log.countLines(section); ++i) {
        std::string path;
        if (!log.getLine(path, section, i, false)) {
            dialog_.step();
            continue;
        }
        if (!inside.holds(path)) {
            model_.add_failure(1403, path);
            dialog_.step();
            continue;
        }
        // A file without a count is removed unasked, one whose count is 0 or unreadable is put to
        // the user if it exists, and with a count above 0 it stays.
        const int count = decrement_count(path, key_store);
        bool remove = false;
        if (count == kNoCount) {
            remove = true;
        } else if ((count == 0 || count == kCountsUnreadable) && file_exists(path)) {
            // counts that cannot be read are no licence to delete: the user decides
            remove = answer;
            // Once to_all is set, answer decides for the remaining files without a question, in
            // SHAREDFILES and STDFILES alike, since both calls share these members.
            if (!to_all) {
                switch (dialog_.ask_shared_file(path)) {
                    case 1059: answer = true; break;
                    case 1060: answer = false; break;
                    case 1061: answer = to_all = true; break;
                    case 1062: answer = false, to_all = true; break;
                    default: answer = false; break;   // no answer is never an earlier one
                }
                remove = answer;
            }
        }
        if (remove) {
            if (!delete_file_now_or_at_reboot(path)) model_.add_failure(1403, path);
            if (count == 0) delete_count(path, key_store);
        }
        dialog_.step();
    }
}

void RemovalWorker::unregister_libraries(const SetupLog& log) {
    const int n = log.countLines("REGDLLS");
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) throw WinException("Cannot unregister DLL", errno);
    // The child gets the write end. The parent then closes its own copy, as the read loop below
    // would otherwise never see the end of the data.
    const pid_t child = start_program({program, model_.path()}, out[1]);
    ::close(out[1]);
    if (child < 0) dialog_.message("Cannot unregister DLL", "Error");

    // the child reports each line it unregistered; at most a line a library
    std::set<int> done;
    std::string report;
    char buf[512];
    for (ssize_t got; (got = ::read(out[0], buf, sizeof buf)) != 0;) {
        if (got < 0) {
            if (errno == EINTR) continue;
            break;
        }
        // Past this limit data is still read but dropped, so the child cannot block on a full
        // pipe. A "done N" line takes at most 16 bytes, so 24 a line leaves room for all genuine
        // reports.
        if (report.size() < static_cast<size_t>(n + 1) * 24) report.append(buf, static_cast<size_t>(got));
    }
    ::close(out[0]);
    // Waiting comes after draining the pipe; the other way round, a child blocked on a full pipe
    // would never end.
    wait_program(child);
    for (size_t start = 0; start < report.size();) {
        size_t end = report.find('\n', start);
        if (end == std::string::npos) end = report.size();
        const std::string line = report.substr(start, end - start);
        if (line.rfind("done ", 0) == 0) done.insert(leading_int(line.substr(5)));
        start = end + 1;
    }
    // A line without a report counts as failed, whether its library was refused, lacked the export
    // or the child ended early.
    for (int i = 0; i < n; ++i) {
        std::string path;
        if (log.getLine(path, "REGDLLS", i, false) && !done.count(i)) model_.add_failure(1404, path);
    }
}
