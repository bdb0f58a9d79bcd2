// The removal run on installation trees made by hand, with the progress dialog's
// stand-in answering.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <set>

#include "tests/uninstall/kit.h"
#include "uninstall/base/sha256.h"
#include "uninstall/install_record.h"
#include "uninstall/key_store.h"
#include "uninstall/removal.h"

namespace {

using kit::exists;

// An installation folder inside the test's own environment, and its model.
class Removal : public ::testing::Test {
protected:
    // Must stay the first member: inst and store below are initialised from it, and members are
    // initialised in the order they are declared.
    kit::OwnEnvironment env;
    std::string inst = env.tree.dir("inst");
    std::string store = env.key_store();
    kit::RecordingSink sink;

    // Writes through a KeyStore of its own and saves it, because the run gets only the path of the
    // store. A failed ASSERT leaves this helper alone; the calling test goes on.
    void set_counts(const std::vector<std::pair<std::string, int>>& counts,
                    const std::vector<std::string>& keys = {}) {
        KeyStore k(store);
        ASSERT_TRUE(k.load());
        for (const auto& [file, n] : counts) k.set_count(file, n);
        for (const std::string& key : keys) k.add_key(key);
        ASSERT_TRUE(k.save());
    }
    // Loads the store from disk at each call, so it sees what the run saved. No value means the
    // file has no entry, which is not the same as a count of 0.
    std::optional<int32_t> count(const std::string& file) {
        KeyStore k(store);
        EXPECT_TRUE(k.load());
        return k.count(file);
    }
    bool has_key(const std::string& key) {
        KeyStore k(store);
        EXPECT_TRUE(k.load());
        return k.has_key(key);
    }
    // Writes the log, opens a model on it and performs the whole removal. The failures are
    // returned by value because the model ends with this function. The sink outlives the call, so
    // a test that runs several times has to replace it in between.
    std::vector<std::string> run(const kit::Sections& sections, int pause_ms = 0) {
        kit::write_log(inst, sections);
        UninstallModel model;
        model.open(inst + "/");
        kit::run_removal(model, sink, store, pause_ms);
        return model.failures;
    }
};

TEST_F(Removal, TheProgressBarEndsAtItsRangeAndTheGroupsComeInOrder) {
    // setup.log is listed among its own APPFILES: if it stayed, the folder named in APPDIR would
    // not be empty and could not go.
    const auto failures = run({
        {"SHAREDFILES", {env.tree.file("inst/s1"), env.tree.file("inst/s2")}},
        {"STDFILES", {env.tree.file("inst/std")}},
        {"APPFILES", {env.tree.file("inst/sub/a"), env.tree.file("inst/sub/b"), inst + "/gone", inst + "/setup.log"}},
        {"APPFOLDERS", {inst + "/sub"}},
        {"APPDIR", {inst}},
        {"REGENTRY", {"HKCU,Software\\Velkaris", "HKCU,Software"}},
    });
    // One step for each line of the log: 2 shared, 1 standard, 4 application files, 1 folder, 1
    // application folder and 2 registry lines make 11. The file that is already gone counts too.
    EXPECT_EQ(sink.range, 11);
    EXPECT_EQ(sink.steps, sink.range);
    // Each pair is a group's command and the steps done when it arrives, so the numbers are
    // running sums: 2, 2+1=3, 3+4=7, 7+1=8, 8+1=9, 9+2=11. The closing 1040 adds no step.
    const std::vector<std::pair<int, int>> expected{{1034, 2}, {1035, 3},  {1036, 7}, {1037, 8},
                                                    {1038, 9}, {1039, 11}, {1040, 11}};
    EXPECT_EQ(sink.steps_before, expected);
    // front() is evaluated only when the expectation fails, that is when the list has an element.
    EXPECT_TRUE(failures.empty()) << failures.front();
    EXPECT_FALSE(exists(inst));
}

TEST_F(Removal, GroupsArePausedBetween) {
    // A log with one line for a missing file is enough, as the groups without lines send their
    // commands and pause as well.
    run({{"APPFILES", {inst + "/none"}}}, 200);
    // ASSERT rather than EXPECT, because the loop below indexes into times.
    ASSERT_EQ(sink.times.size(), 7u);
    // Checks the five gaps between the first six commands; the gap before the closing seventh is
    // not held to the pause.
    for (size_t i = 1; i < 6; ++i)
        EXPECT_GE(sink.times[i] - sink.times[i - 1], std::chrono::milliseconds(200)) << sink.commands[i];
}

TEST_F(Removal, SharedFilesFollowTheUsersAnswers) {
    // three shared files and a standard one whose counts all reach 0
    struct Case {
        // Given in turn; once the list is used up its last answer repeats, so a single 1059
        // answers all four questions.
        std::vector<int> answers;
        // Number of questions expected. An answer for all ends the asking: with 1059, 1060, 1061
        // the first file goes, the second stays, the third goes, and the fourth goes unasked,
        // which makes 3.
        size_t asked;
        std::set<int> kept;   // of the four files, by index
    } cases[] = {
        {{1059}, 4, {}},                    // yes each time
        {{1060}, 4, {0, 1, 2, 3}},          // no each time
        {{1061}, 1, {}},                    // yes to all, also for the standard file
        {{1062}, 1, {0, 1, 2, 3}},          // no to all
        {{1059, 1060, 1061}, 3, {1}},
        {{1059, 0}, 4, {1, 2, 3}},          // no answer never counts as the earlier yes
    };
    // Files and counts are made anew for each case, since the case before may have removed any of
    // them.
    for (const Case& c : cases) {
        std::vector<std::string> files;
        for (int i = 0; i < 4; ++i) files.push_back(env.tree.file("inst/shared" + std::to_string(i)));
        // The third file starts at 0 instead of 1, to show that a count already used up leads to
        // the same question as one that drops to 0 in this run.
        set_counts({{files[0], 1}, {files[1], 1}, {files[2], 0}, {files[3], 1}});
        // A fresh sink, or the questions of the earlier cases would be counted again in asked.
        sink = kit::RecordingSink();
        sink.answers = c.answers;
        const auto failures = run({{"SHAREDFILES", {files[0], files[1], files[2]}}, {"STDFILES", {files[3]}}});
        EXPECT_TRUE(failures.empty());
        EXPECT_EQ(sink.asked.size(), c.asked) << c.answers.size();
        for (int i = 0; i < 4; ++i) {
            const bool kept = c.kept.count(i) > 0;
            EXPECT_EQ(exists(files[i]), kept) << "file " << i << " answers " << c.answers.front();
            // a removed file forgets its count; a kept one keeps 0
            EXPECT_EQ(count(files[i]).has_value(), kept) << "file " << i;
        }
    }
}

TEST_F(Removal, CountsDecideWhetherToAsk) {
    // unknown exists on disk but is left out of the counts below, while absent has a count but no
    // file.
    const std::string used = env.tree.file("inst/used"), unknown = env.tree.file("inst/unknown");
    const std::string absent = inst + "/absent";
    set_counts({{used, 3}, {absent, 1}});
    // A yes stands ready so that a wrongly asked question would also delete, and show in the
    // checks on used.
    sink.answers = {1059};
    run({{"SHAREDFILES", {used, unknown, absent}}});
    EXPECT_TRUE(sink.asked.empty());
    EXPECT_TRUE(exists(used));     // still used by others
    // One user fewer: 3 becomes 2. With value_or(-1) a lost entry fails the comparison instead of
    // reading an empty optional.
    EXPECT_EQ(count(used).value_or(-1), 2);
    EXPECT_FALSE(exists(unknown)); // no count kept: removed without a question
    EXPECT_EQ(count(absent).value_or(-1), 0);   // nothing there to ask about
}

TEST_F(Removal, CountsThatCannotBeReadAreNoLicenceToDelete) {
    const std::string a = env.tree.file("inst/a"), b = env.tree.file("inst/b");
    // The store is written by hand here, and an ofstream does not create missing folders.
    kit::fs::create_directories(kit::fs::path(store).parent_path());
    // The first entry is well formed and the second is not. The temporary stream closes at the end
    // of the statement, so the run finds the full text on disk.
    std::ofstream(store) << "count\t1\t" << a << "\nnot an entry\n";
    sink.answers = {1059, 1060};
    const auto failures = run({{"SHAREDFILES", {a, b}}});
    // Both files are asked about, even b, which has no entry: with a readable store a file without
    // a count would go unasked.
    EXPECT_EQ(sink.asked, (std::vector<std::string>{a, b}));
    EXPECT_FALSE(exists(a));
    EXPECT_TRUE(exists(b));
    // Read as raw text, because the count() helper expects the store to load.
    EXPECT_NE(kit::read_file(store).find("not an entry"), std::string::npos);   // the store is left alone
}

TEST_F(Removal, ApplicationFilesAndFolders) {
    // Made read-only below: on POSIX systems deleting a file needs write permission on its folder,
    // not on the file itself.
    const std::string read_only = env.tree.file("inst/read-only");
    ::chmod(read_only.c_str(), 0444);
    const std::string full = env.tree.dir("inst/full");
    const std::string foreign = env.tree.file("inst/full/users-own-file");
    // A missing file in an existing folder counts as done, but one whose folder is missing is a
    // failure, and so is a missing folder in APPFOLDERS.
    const auto failures = run({
        {"APPFILES", {read_only, inst + "/already-gone", inst + "/no-such-folder/file"}},
        {"APPFOLDERS", {full, inst + "/no-such-folder"}},
    });
    EXPECT_FALSE(exists(read_only));
    EXPECT_TRUE(exists(foreign));
    const std::vector<std::string> expected{
        "Not deleted: \"" + inst + "/no-such-folder/file\"",   // its folder is gone
        "Not removed: \"" + full + "\"",                        // still holds a file
        "Not removed: \"" + inst + "/no-such-folder\"",
    };
    EXPECT_EQ(failures, expected);
}

// Files the user changed since the install (a persons file, prefer.ini) are theirs: kept
// and named; files as installed, and files the install recorded nothing of, go as before.
TEST_F(Removal, FilesChangedSinceTheInstallAreKeptAndNamed) {
    InstallRecord record(inst + "/setup.sums");
    // Creates a file and records the sum of the bytes just written, so the record describes the
    // state at install time.
    const auto installed = [&](const std::string& rel, const std::string& bytes) {
        const std::string p = env.tree.file("inst/" + rel, bytes);
        record.add(p, *sum_of_file(p));
        return p;
    };
    const std::string persons = installed("natal.nat", std::string(590, ' '));
    const std::string prefer = installed("prefer.ini", "[Uso]\r\neclip=1\r\n");
    const std::string atlas = installed("atlas.ini", "[A]\r\n");
    const std::string gone = installed("gone.ini", "x");
    // Saved before the files are changed below; the run is not handed this object and depends on
    // what is on disk.
    ASSERT_TRUE(record.save());
    const std::string unrecorded = env.tree.file("inst/older.txt", "no record of it");
    env.tree.file("inst/natal.nat", std::string(590, ' ') + std::string(590, 'P'));   // a person added
    // The new text is as long as the old one, only 1 became 0, so the size alone cannot reveal the
    // change and the digest has to.
    env.tree.file("inst/prefer.ini", "[Uso]\r\neclip=0\r\n");                        // a setting changed
    // A recorded file that the user deleted is neither kept nor a failure: it does not appear in
    // the expected list.
    kit::fs::remove(gone);
    const auto failures = run({{"APPFILES", {persons, prefer, atlas, gone, unrecorded, inst + "/setup.sums"}},
                               {"APPDIR", {inst}}});
    // 590 bytes as installed plus 590 added make 1180, so the file is whole and not merely
    // present.
    EXPECT_EQ(kit::read_file(persons).size(), 1180u);
    EXPECT_EQ(kit::read_file(prefer), "[Uso]\r\neclip=0\r\n");
    EXPECT_FALSE(exists(atlas));
    EXPECT_FALSE(exists(unrecorded));
    EXPECT_FALSE(exists(inst + "/setup.sums"));
    const std::vector<std::string> expected{
        "Kept, changed since the install: \"" + persons + "\"",
        "Kept, changed since the install: \"" + prefer + "\"",
        "Not removed: \"" + inst + "\"",   // it still holds them
    };
    EXPECT_EQ(failures, expected);
}

TEST_F(Removal, ADamagedRecordOfTheInstallRemovesNothing) {
    const std::string persons = env.tree.file("inst/natal.nat", "changed or not: nobody can tell");
    // A line holds size, digest and file, separated by tabs. The digest is damaged in the second
    // line, which is the line the error names.
    env.tree.file("inst/setup.sums", "# record\n590\tnot a digest\t" + persons + "\n");
    const auto failures = run({{"APPFILES", {persons}}});
    EXPECT_TRUE(exists(persons));
    EXPECT_EQ(failures, std::vector<std::string>{inst + "/setup.sums: line 2: not a size, a SHA-256 and a file"});
    // Only the closing command arrives: the run ends before its first group, so not even undamaged
    // entries are acted on.
    EXPECT_EQ(sink.commands, std::vector<int>{1040});
}

TEST_F(Removal, RegistryEntriesFollowTheKeyRules) {
    set_counts({}, {"HKCU\\Software\\Velkaris", "HKCU\\Software\\Velkaris\\Settings", "HKCU\\Software",
                    "HKLM\\Software\\Vendor\\App", "HKCU\\Software\\Velkaris\\Software"});
    // Lines are taken in order, so the parent is tried while Settings still exists. The second
    // line matches its key although the case differs.
    const auto failures = run({{"REGENTRY",
                                {
                                    "HKCU,Software\\Velkaris",              // still has a subkey: stays
                                    "HKCU,Software\\velkaris\\SETTINGS",    // removed
                                    "HKCU,Software",                        // directly under its root: kept
                                    "HKCU,Software\\Velkaris\\Software",    // ends in SOFTWARE: kept
                                    "HKEY_LOCAL_MACHINE,Software\\Vendor",  // unknown root: nothing
                                    "HKLM,Software\\Vendor\\App,value",     // another program's key
                                }}});
    EXPECT_TRUE(has_key("HKCU\\Software\\Velkaris"));
    EXPECT_FALSE(has_key("HKCU\\Software\\Velkaris\\Settings"));
    EXPECT_TRUE(has_key("HKCU\\Software"));
    EXPECT_TRUE(has_key("HKCU\\Software\\Velkaris\\Software"));
    EXPECT_TRUE(has_key("HKLM\\Software\\Vendor\\App"));
    // Only the key of another program is reported. Keys kept by a rule, a key with subkeys and an
    // unknown root pass without an entry in the list.
    EXPECT_EQ(failures, std::vector<std::string>{"Not removed: \"HKLM,Software\\Vendor\\App,value\""});
}

TEST(RegEntry, TheKeyRules) {
    kit::OwnEnvironment env;
    // The keys the rules protect are stored as well, so that kept_by_rule cannot be confused with
    // a key that was never there.
    KeyStore k(env.key_store());
    for (const char* key : {"HKLM\\Software\\Vendor\\App", "HKLM\\App", "HKLM\\Software\\Vendor\\SoftWare",
                            "HKU\\x\\y", "HKCR\\a\\b"})
        k.add_key(key);
    ASSERT_TRUE(k.save());
    using R = RegEntry::Result;
    // The order of the rows matters: the first removes the key that the second then fails to find.
    // The row ending in SoftWare shows that this rule ignores case, unlike the names of the roots.
    struct Case {
        const char* line;
        R result;
    } cases[] = {
        {"HKLM,Software\\Vendor\\App", R::removed},
        {"HKLM,Software\\Vendor\\App", R::failed},   // no longer there
        {"HKLM,App", R::kept_by_rule},
        {"HKLM,Software\\Vendor\\SoftWare", R::kept_by_rule},
        {"HKEY_LOCAL_MACHINE,Software\\Vendor\\App", R::unknown_root},
        {"hklm,x\\y", R::unknown_root},   // roots keep their case
        {"HKU,x\\y", R::removed},
        {"HKCR,a\\b,data", R::removed},
    };
    // remove() works on the saved store, so its effects carry over from row to row. Taken alone,
    // RegEntry does remove the vendor's key that the full run above refuses.
    for (const Case& c : cases) EXPECT_EQ(RegEntry(c.line).remove(env.key_store()), c.result) << c.line;
}

// Every line naming something outside the installation is refused and listed; the canary
// tree outside stays whole.
TEST_F(Removal, LinesOutsideTheInstallationAreRefused) {
    const std::string canary_file = env.tree.file("canary/file", "keep");
    const std::string canary_dir = env.tree.dir("canary/empty");
    const std::string canary_shared = env.tree.file("canary/shared");
    // Both links have names inside the installation but lead outside it, so comparing the text of
    // the paths would not be enough to refuse them.
    kit::fs::create_directory_symlink(env.tree.path("canary"), inst + "/link-out");
    kit::fs::create_symlink(canary_file, inst + "/file-link-out");
    // Left empty, so an ordinary folder in its place would be removed; only its being HOME
    // protects it.
    const std::string home = env.tree.dir("inst/home");   // the user's home inside it
    ::setenv("HOME", home.c_str(), 1);
    const std::vector<std::string> files{
        canary_file,                           // another folder
        inst + "/../canary/file",              // ".."
        inst + "/link-out/file",               // through a link out of the tree
        inst + "/file-link-out",               // a link to a file outside
        "canary/file",                         // not a full path
    };
    kit::fs::create_directory_symlink("/", inst + "/to-root");
    const std::vector<std::string> folders{canary_dir, home, inst + "/link-out/empty"};
    const auto failures = run({
        {"RUNAPPS", {"BeforeUninstall=/bin/touch," + env.tree.path("canary/ran")}},
        {"SHAREDFILES", {canary_shared}},
        {"APPFILES", files},
        {"APPFOLDERS", folders},
        {"APPDIR", {"/", inst + "/to-root"}},   // "/" alone is too short a line to be read at all
    });
    EXPECT_EQ(kit::read_file(canary_file), "keep");
    EXPECT_TRUE(exists(canary_dir));
    EXPECT_TRUE(exists(canary_shared));
    EXPECT_TRUE(exists(home));
    // touch would have created this file, so its absence shows the program was never started.
    EXPECT_FALSE(exists(env.tree.path("canary/ran")));
    // The failures follow the order of the groups, and each path is listed as the log wrote it,
    // with links and ".." unresolved.
    std::vector<std::string> expected{"Not run: \"/bin/touch\"", "Not deleted: \"" + canary_shared + "\""};
    for (const std::string& f : files) expected.push_back("Not deleted: \"" + f + "\"");
    for (const std::string& f : folders) expected.push_back("Not removed: \"" + f + "\"");
    expected.push_back("Not removed: \"" + inst + "/to-root\"");
    EXPECT_EQ(failures, expected);
}

TEST_F(Removal, TheProgramToRunBeforeIsStartedWithoutAShellAndAwaited) {
    // The script sleeps before it writes its output, so the file can be read straight after the
    // run only if the run waited. Each argument gets its own line in brackets, which shows how the
    // parameters were split.
    const std::string script = env.tree.file("inst/before.sh",
                                             "#!/bin/sh\nsleep 0.3\nfor a in \"$@\"; do echo \"[$a]\"; done > \"$0.out\"\n");
    ::chmod(script.c_str(), 0755);
    // The sixth field, no_wait, is 0. A shell would take ;echo as the start of a second command;
    // here it has to arrive as a plain argument.
    run({{"RUNAPPS", {"BeforeUninstall=" + script + ",one \"two three\" ;echo,,0,,0,"}}});
    EXPECT_EQ(kit::read_file(script + ".out"), "[one]\n[two three]\n[;echo]\n");
}

TEST(RunApp, TheSevenFields) {
    // Fields that are left out become empty texts or 0.
    const RunApp plain("/opt/app/prog");
    EXPECT_EQ(plain.program, "/opt/app/prog");
    EXPECT_EQ(plain.parameters, "");
    EXPECT_EQ(plain.show, 0);
    EXPECT_EQ(plain.no_wait, 0);
    // Blanks and quotes around the program are stripped, and the seventh field takes the rest of
    // the line, commas included.
    const RunApp full(" \"/opt/my app/prog\" ,-a b,third, 5,6,1,seven,and more");
    EXPECT_EQ(full.program, "/opt/my app/prog");
    EXPECT_EQ(full.parameters, "-a b");
    EXPECT_EQ(full.third, "third");
    EXPECT_EQ(full.show, 5);
    EXPECT_EQ(full.fifth, 6);
    EXPECT_EQ(full.no_wait, 1);
    EXPECT_EQ(full.seventh, "seven,and more");
    // Several blanks separate like one, quotes hold a blank inside an argument, and an empty pair
    // of quotes still gives an empty argument.
    EXPECT_EQ(RunApp("p,a  \"b c\"  \"\" d").arguments(), (std::vector<std::string>{"a", "b c", "", "d"}));
}

TEST_F(Removal, AFailureInsideTheRunStillEndsItWithItsList) {
    // Does the steps of run() by hand, because the log has to disappear between opening the model
    // and starting the removal.
    kit::write_log(inst, {{"APPFILES", {env.tree.file("inst/a")}}});
    UninstallModel model;
    model.open(inst);
    ::unlink((inst + "/setup.log").c_str());   // gone before the run reads its own copy
    kit::run_removal(model, sink, store);
    // No group was announced, yet the closing command still comes, so the dialog learns that the
    // run is over.
    EXPECT_EQ(sink.commands, std::vector<int>{1040});
    ASSERT_EQ(model.failures.size(), 1u);
    // The message carries the name as the run asks for it, with a capital S, although the file was
    // written as setup.log.
    EXPECT_EQ(model.failures[0], inst + "/Setup.log: cannot be opened");
    EXPECT_TRUE(exists(inst + "/a"));
}

}  // namespace
