// Unregistering the libraries of REGDLLS: the loader, the one-folder mode of the program,
// and the run that starts it.
#include <gtest/gtest.h>

#include <unistd.h>

#include "tests/uninstall/kit.h"
#include "uninstall/base/process.h"
#include "uninstall/removal.h"

namespace {

// Gives each test an installation folder holding a library with the export, one without it, a text
// file and a copy of the uninstaller. The fixture library appends to the calls file when its
// export runs, so that file's content shows what was called and how often.
class Unregister : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("VK_TEST_UNREGISTERED", calls.c_str(), 1);
        kit::fs::copy_file(VK_FIXTURE_WITH_EXPORT, with);
        kit::fs::copy_file(VK_FIXTURE_WITHOUT_EXPORT, without);
    }
    // Must stay the first member: the others are initialized in order of declaration and take
    // their paths from its tree.
    kit::OwnEnvironment env;
    std::string inst = env.tree.dir("inst");
    std::string calls = env.tree.path("calls.txt");
    std::string with = inst + "/libwith.so", without = inst + "/libwithout.so";
    std::string text = env.tree.file("inst/notes.txt", "not a library");
    std::string program = env.tree.file("inst/program", kit::read_file(VK_UNINSTALL_PROGRAM));
};

TEST_F(Unregister, OnlyALibraryWithTheExportIsUnregistered) {
    struct Case {
        std::string path;
        bool result;
    } cases[] = {
        {with, true},
        {without, false},
        {text, false},
        {program, false},   // an executable is no library
        {inst + "/missing.so", false},
    };
    for (const Case& c : cases) EXPECT_EQ(unregister_dll(c.path), c.result) << c.path;
    // Exactly one line: of the five paths, only the first had its export called.
    EXPECT_EQ(kit::read_file(calls), "with\n");
}

TEST_F(Unregister, TheOneFolderModeReportsEachLineItUnregistered) {
    const std::string outside = env.tree.path("outside.so");
    kit::fs::copy_file(VK_FIXTURE_WITH_EXPORT, outside);
    // The report counts these lines from 0, so the two entries of the library with the export are
    // 1 and 4. A library listed twice is unregistered twice.
    kit::write_log(inst, {{"REGDLLS", {without, with, text, outside, with}}});
    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    const pid_t child = start_program({VK_UNINSTALL_PROGRAM, inst + "/"}, out[1]);
    ::close(out[1]);
    // The parent's own write end is closed by now; while it stayed open, the read loop would never
    // see the end of the pipe. Reading to the end before waiting also keeps a child with much
    // output from blocking on a full pipe.
    std::string report;
    char buf[256];
    for (ssize_t n; (n = ::read(out[0], buf, sizeof buf)) > 0;) report.append(buf, static_cast<size_t>(n));
    ::close(out[0]);
    EXPECT_EQ(wait_program(child), 1);
    EXPECT_EQ(report, "done 1\ndone 4\n");
    EXPECT_EQ(kit::read_file(calls), "with\nwith\n");   // the library outside was never loaded
}

TEST_F(Unregister, TheRunListsEveryLibraryNotUnregistered) {
    kit::write_log(inst, {{"REGDLLS", {with, without, text}}});
    UninstallModel model;
    model.open(inst);
    kit::RecordingSink sink;
    kit::run_removal(model, sink, env.key_store());
    EXPECT_EQ(kit::read_file(calls), "with\n");
    const std::vector<std::string> expected{"Not unregistered: \"" + without + "\"",
                                            "Not unregistered: \"" + text + "\""};
    // The failures keep the order of the log. A library that fails on its own is only listed; no
    // message goes to the sink, unlike a child that cannot start.
    EXPECT_EQ(model.failures, expected);
    EXPECT_TRUE(sink.messages.empty());
}

TEST_F(Unregister, AChildThatCannotStartIsReported) {
    kit::write_log(inst, {{"REGDLLS", {with}}});
    UninstallModel model;
    model.open(inst);
    kit::RecordingSink sink;
    // The worker is set up by hand because its program must be replaced. All settings come before
    // start(), and wait() must return before the messages and failures are read.
    RemovalWorker worker(sink, model);
    worker.program = inst + "/no-such-program";
    worker.key_store = env.key_store();
    worker.pause_ms = 0;
    worker.start();
    worker.wait();
    EXPECT_EQ(sink.messages, std::vector<std::string>{"Cannot unregister DLL"});
    EXPECT_EQ(model.failures, std::vector<std::string>{"Not unregistered: \"" + with + "\""});
}

TEST_F(Unregister, TheOneFolderModeWithoutALogEndsWithAnError) {
    // The system passes on only eight bits of an exit code, so a program ending with -1 is seen
    // here as 255.
    EXPECT_EQ(wait_program(start_program({VK_UNINSTALL_PROGRAM, env.tree.dir("empty") + "/"})), 255);
}

}  // namespace
