// The program uninstall as a user or a script runs it: the install step, the first start,
// the copy that waits and removes, the one-folder mode, and their exit codes.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <functional>
#include <optional>
#include <set>

#include "tests/uninstall/kit.h"
#include "uninstall/base/process.h"
#include "uninstall/install_record.h"
#include "uninstall/key_store.h"
#include "uninstall/setup_log.h"

namespace {

using kit::exists;
namespace fs = std::filesystem;

// Runs the real programs as child processes and judges them by exit code, the files left and the
// key store. The children inherit the environment set up here, which keeps their settings and
// temporary files inside the test's tree and hands them scripted answers through
// VK_UNINSTALL_ANSWERS. Some tests install the build first; others write a small setup.log by
// hand. The removal is started either through the installed program, which launches its own copy,
// or through `copy_mode`, which plays the first process and holds a pipe open until the copy may
// begin.
class Program : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        ::setenv("XDG_RUNTIME_DIR", env.tree.dir("runtime").c_str(), 1);
        ::chmod(env.tree.path("runtime").c_str(), 0700);
    }

    // cmake --install of the build into prefix.
    int install(const std::string& prefix) {
        return wait_program(start_program({VK_CMAKE, "--install", VK_BUILD_DIR, "--prefix", prefix}));
    }

    // Starts a copy of the program in its copy mode, as the first start would, and waits
    // for it: its exit code. The "first process" ends after first_lives.
    int copy_mode(const std::string& folder, std::function<void()> first_lives = [] {}) {
        // Lies in the folder that TMPDIR names and begins with Del, the prefix by which
        // `leftovers_in_tmp` recognises copies.
        const std::string copy = env.tree.path("tmp/DelTest");
        fs::copy_file(VK_UNINSTALL_PROGRAM, copy, fs::copy_options::overwrite_existing);
        // The pipe carries no data. The copy waits on the read end until it reports its end, which
        // happens once every write end is closed.
        int p[2];
        EXPECT_EQ(::pipe(p), 0);
        ::fcntl(p[1], F_SETFD, FD_CLOEXEC);   // the copy must not hold the end it waits on
        // The copy is told the number of the read end, the path of the installed program, and the
        // installation folder with its trailing separator.
        const pid_t child = start_program({copy, std::to_string(p[0]), folder + "/uninstall", folder + "/"});
        ::close(p[0]);
        // Runs while the write end is still open, so whatever it observes is the state before the
        // copy may remove anything.
        first_lives();
        ::close(p[1]);   // "the first process" ends
        const int code = wait_program(child);
        EXPECT_FALSE(exists(copy)) << "the copy deletes itself";
        return code;
    }

    std::vector<std::string> leftovers_in_tmp() {
        std::vector<std::string> r;
        for (const auto& e : fs::directory_iterator(env.tree.path("tmp")))
            if (e.path().filename().string().rfind("Del", 0) == 0) r.push_back(e.path().string());
        return r;
    }

    kit::OwnEnvironment env;
};

// Everything below a folder, folders and files, as full paths.
std::set<std::string> tree_of(const std::string& root) {
    // The iterator does not list the folder it starts from, but the log does, under APPDIR.
    std::set<std::string> all{root};
    for (const auto& e : fs::recursive_directory_iterator(root)) all.insert(e.path().string());
    return all;
}

std::set<std::string> listed(const SetupLog& log, std::initializer_list<const char*> sections) {
    std::set<std::string> all;
    for (const char* s : sections)
        for (int i = 0; i < log.countLines(s); ++i) {
            std::string line;
            log.getLine(line, s, i, false);
            // A set would silently swallow a repeated line, so the insertion result is checked to
            // report it.
            EXPECT_TRUE(all.insert(line).second) << "listed twice: " << line;
        }
    return all;
}

TEST_F(Program, TheInstallStepListsExactlyWhatItInstalled) {
    const std::string prefix = env.tree.path("Velkaris");
    ASSERT_EQ(install(prefix), 0);
    const SetupLog log(prefix, "setup.log");
    // Equality works both ways: a file missing from the log would stay behind after an uninstall,
    // and a listed one that does not exist would be a false entry.
    EXPECT_EQ(listed(log, {"APPFILES", "APPFOLDERS", "APPDIR"}), tree_of(prefix));
    EXPECT_EQ(log.countLines("APPDIR"), 1);
    for (const char* program : {"velkaris", "VKHelp", "uninstall", "setup.log", "setup.sums", "atlas.ini"})
        EXPECT_TRUE(listed(log, {"APPFILES"}).count(prefix + "/" + program)) << program;
    // a folder comes before the folder that holds it
    std::string first;
    log.getLine(first, "APPFOLDERS", 0, false);
    // Two more separators than the prefix means a folder two levels down, such as prefix/a/b. It
    // must come before prefix/a, because a folder can be removed only once it is empty.
    EXPECT_EQ(std::count(first.begin(), first.end(), '/'), std::count(prefix.begin(), prefix.end(), '/') + 2);

    // every file but the step's own bookkeeping is recorded as installed
    InstallRecord record(prefix + "/setup.sums");
    ASSERT_TRUE(record.load()) << record.error();
    for (const std::string& f : listed(log, {"APPFILES"})) {
        // Neither file has an entry in the record, yet `changed` must answer false for them as
        // well, which the loop checks too.
        const bool own = f == prefix + "/setup.log" || f == prefix + "/setup.sums";
        EXPECT_EQ(record.find(f) != nullptr, !own) << f;
        EXPECT_FALSE(record.changed(f)) << f;
    }

    std::string line;
    ASSERT_TRUE(log.getLine(line, "REGENTRY", 0, false));
    // The log separates the root from the rest of the key with a comma, while the key store uses a
    // backslash throughout.
    EXPECT_EQ(line, "HKCU,Software\\Velkaris");
    KeyStore keys(env.key_store());
    ASSERT_TRUE(keys.load());
    EXPECT_TRUE(keys.has_key("HKCU\\Software\\Velkaris"));
    for (int text : {1001, 1101, 1102, 1201, 1202, 1203, 1204, 1302, 1400, 1402, 1403, 1406}) {
        std::string v;
        EXPECT_GT(log.getValue(v, "COMMON", std::to_string(text), ""), 0u) << text;
    }
    std::string name;
    log.getValue(name, "COMMON", "Application_Name", "");
    EXPECT_EQ(name, "Velkaris");
}

TEST_F(Program, InstallingAgainKeepsWhatTheUserChanged) {
    const std::string prefix = env.tree.path("Velkaris");
    ASSERT_EQ(install(prefix), 0);
    std::ofstream(prefix + "/prefer.ini", std::ios::app) << "[Mine]\r\nkept=1\r\n";
    // The second install must neither overwrite the edited file nor record the edited bytes as
    // shipped; otherwise a later uninstall would take the file for unchanged and delete it.
    ASSERT_EQ(install(prefix), 0);
    EXPECT_NE(kit::read_file(prefix + "/prefer.ini").find("kept=1"), std::string::npos);
    // and the record still tells it from the file as shipped
    InstallRecord record(prefix + "/setup.sums");
    ASSERT_TRUE(record.load()) << record.error();
    EXPECT_TRUE(record.changed(prefix + "/prefer.ini"));
    EXPECT_FALSE(record.changed(prefix + "/natal.nat"));
}

// Polls until done() holds, for at most a minute.
template <typename F>
bool eventually(F done) {
    // 600 rounds of 100 ms make the minute; the last look after the loop catches a condition that
    // became true during the final pause.
    for (int i = 0; i < 600; ++i) {
        if (done()) return true;
        ::usleep(100000);
    }
    return done();
}

// The whole chain as a user starts it, with the answers given in advance.
TEST_F(Program, FromTheFirstStartToAnEmptyPlace) {
    const std::string prefix = env.tree.path("Velkaris");
    const std::string neighbour = env.tree.file("neighbour/keep", "keep");
    ASSERT_EQ(install(prefix), 0);
    ::setenv("VK_UNINSTALL_ANSWERS", "yes", 1);
    // the first start copies the program, starts the copy and ends at once
    EXPECT_EQ(wait_program(start_program({prefix + "/uninstall"})), 0);
    // Both conditions are needed: the folder may be gone while the copy has yet to delete itself.
    EXPECT_TRUE(eventually([&] { return !exists(prefix) && leftovers_in_tmp().empty(); }))
        << "left: " << exists(prefix) << " " << leftovers_in_tmp().size();
    KeyStore keys(env.key_store());
    ASSERT_TRUE(keys.load());
    EXPECT_FALSE(keys.has_key("HKCU\\Software\\Velkaris"));
    EXPECT_EQ(kit::read_file(neighbour), "keep");
}

// The persons file and prefer.ini changed after the install stay, with what the user put
// in them; everything else the install wrote goes.
TEST_F(Program, AnUninstallKeepsTheFilesTheUserChanged) {
    const std::string prefix = env.tree.path("Velkaris");
    ASSERT_EQ(install(prefix), 0);
    const std::string persons = prefix + "/natal.nat", prefer = prefix + "/prefer.ini";
    ASSERT_TRUE(exists(persons));
    std::ofstream(persons, std::ios::app) << std::string(590, 'P');
    std::ofstream(prefer, std::ios::app) << "[Mine]\r\nkept=1\r\n";
    // Read after the additions, so the comparison below covers the user's text along with the
    // shipped part.
    const std::string persons_now = kit::read_file(persons), prefer_now = kit::read_file(prefer);
    ::setenv("VK_UNINSTALL_ANSWERS", "yes", 1);
    EXPECT_EQ(copy_mode(prefix), 1);   // something was not removed
    // The installation folder itself stays because it still holds the two files.
    EXPECT_EQ(tree_of(prefix), (std::set<std::string>{prefix, persons, prefer}));
    EXPECT_EQ(kit::read_file(persons), persons_now);
    EXPECT_EQ(kit::read_file(prefer), prefer_now);
}

TEST_F(Program, TheCopysExitCodes) {
    const std::string inst = env.tree.dir("inst");
    struct Case {
        const char* name;
        const char* answers;
        // No value means that no log is written at all, while an empty string gives a log of zero
        // bytes; both must be refused.
        std::optional<std::string> log;
        int code;
        bool removed;
    } cases[] = {
        {"all removed", "yes", kit::kCommon + "[APPFILES]\r\nINST/file\r\nINST/setup.log\r\n[APPDIR]\r\nINST\r\n", 0, true},
        {"declined", "no", kit::kCommon + "[APPFILES]\r\nINST/file\r\nINST/setup.log\r\n", 0, false},
        {"a folder not removed", "yes", kit::kCommon + "[APPFILES]\r\nINST/file\r\n[APPDIR]\r\nINST\r\n", 1, true},
        {"no log", "yes", std::nullopt, 255, false},
        {"empty log", "yes", "", 255, false},
        {"binary log", "yes", kit::kCommon + std::string("[APPFILES]\r\nINST/file\0\r\n", 24), 255, false},
        {"header without its end", "yes", kit::kCommon + "[APPFILES\r\nINST/file\r\n", 255, false},
        {"answers none can give", "maybe", kit::kCommon + "[APPFILES]\r\nINST/file\r\n", 255, false},
    };
    // Code 0 stands for a finished or declined run, 1 for something left behind, 255 for a refusal
    // before anything is removed. In the third row setup.log is not listed, so it stays and keeps
    // its folder from being removed. The binary row gives its length, 24, because the text would
    // otherwise end at the null byte.
    for (const Case& c : cases) {
        fs::create_directories(inst);
        const std::string file = env.tree.file("inst/file");
        if (c.log) {
            std::string log = *c.log;
            // INST stands for the installation folder, whose path is known only at run time.
            for (size_t p; (p = log.find("INST")) != std::string::npos;) log.replace(p, 4, inst);
            env.tree.file("inst/setup.log", log);
        }
        ::setenv("VK_UNINSTALL_ANSWERS", c.answers, 1);
        EXPECT_EQ(copy_mode(inst), c.code) << c.name;
        EXPECT_EQ(exists(file), !c.removed) << c.name;
        // Takes away what the row left, above all its setup.log, which the row without a log must
        // not find.
        fs::remove_all(inst);
    }
}

TEST_F(Program, TheCopyRemovesNothingUntilTheFirstProcessHasEnded) {
    const std::string inst = env.tree.dir("inst");
    const std::string file = env.tree.file("inst/file");
    kit::write_log(inst, {{"APPFILES", {file}}});
    ::setenv("VK_UNINSTALL_ANSWERS", "yes", 1);
    bool there_meanwhile = false;
    EXPECT_EQ(copy_mode(inst,
                        [&] {
                            ::usleep(800000);
                            // Taken 0.8 seconds after the start and just before the pipe closes; a
                            // copy that did not wait would have had that time to delete the file.
                            there_meanwhile = exists(file);
                        }),
              0);
    EXPECT_TRUE(there_meanwhile);
    EXPECT_FALSE(exists(file));
}

TEST_F(Program, SharedFilesWithScriptedAnswers) {
    const std::string inst = env.tree.dir("inst");
    const std::string a = env.tree.file("inst/liba.so"), b = env.tree.file("inst/libb.so"),
                      c = env.tree.file("inst/libc.so"), used = env.tree.file("inst/libused.so");
    KeyStore keys(env.key_store());
    for (const auto& [file, n] : {std::pair{a, 1}, {b, 1}, {c, 0}, {used, 2}}) keys.set_count(file, n);
    ASSERT_TRUE(keys.save());
    // Traced in order: liba drops from 1 to 0, is asked about and kept by "no". libused drops from
    // 2 to 1 and uses up no answer, as others still need it. libb drops to 0 and goes by
    // "yestoall".
    kit::write_log(inst, {{"SHAREDFILES", {a, used, b}}, {"STDFILES", {c}}});
    // the confirmation takes the first answer, the shared files the others
    ::setenv("VK_UNINSTALL_ANSWERS", "yes,no,yestoall", 1);
    // Files kept by an answer or by their count are not failures, so the code is still 0.
    EXPECT_EQ(copy_mode(inst), 0);
    EXPECT_TRUE(exists(a));
    EXPECT_TRUE(exists(used));
    EXPECT_FALSE(exists(b));
    EXPECT_FALSE(exists(c));
    // Loads into the object that made the counts, replacing what it held with what the program
    // saved.
    ASSERT_TRUE(keys.load());
    // A file the user chose to keep retains its entry at 0, whereas the entry of the deleted libb
    // is gone.
    EXPECT_EQ(keys.count(a).value_or(-1), 0);
    EXPECT_EQ(keys.count(used).value_or(-1), 1);
    EXPECT_FALSE(keys.count(b));
}

TEST_F(Program, AFirstStartWithAnswersNoneCanGiveStartsNothing) {
    const std::string inst = env.tree.dir("inst");
    fs::copy_file(VK_UNINSTALL_PROGRAM, inst + "/uninstall");
    kit::write_log(inst, {{"APPFILES", {inst + "/uninstall"}}});
    ::setenv("VK_UNINSTALL_ANSWERS", "yes,perhaps", 1);
    // The first answer is valid, but the whole list is checked before anything starts, so the bad
    // second one is enough to refuse.
    EXPECT_EQ(wait_program(start_program({inst + "/uninstall"})), 255);
    EXPECT_TRUE(leftovers_in_tmp().empty());
    EXPECT_TRUE(exists(inst + "/uninstall"));
}

TEST_F(Program, ACopyModeNotStartedByTheFirstStartDoesNothing) {
    const std::string inst = env.tree.dir("inst");
    kit::write_log(inst, {{"APPFILES", {env.tree.file("inst/file")}}});
    ::setenv("VK_UNINSTALL_ANSWERS", "yes", 1);
    // Passes three arguments as the first start would, but with standard input in place of its
    // pipe and no real program path. The "yes" in the environment must not be enough to begin a
    // removal.
    EXPECT_EQ(wait_program(start_program({VK_UNINSTALL_PROGRAM, "0", "x", inst + "/"})), 255);
    EXPECT_TRUE(exists(inst + "/file"));
}

}  // namespace
