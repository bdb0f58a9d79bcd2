// The library routines the uninstaller itself does not call: files and folders, the
// folder walker, the .ini reader, and installing shared files.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <optional>
#include <utility>

#include "platform/archivos.h"
#include "tests/uninstall/kit.h"
#include "uninstall/base/dir_walker.h"
#include "uninstall/base/exceptions.h"
#include "uninstall/base/file.h"
#include "uninstall/base/ini_file.h"
#include "uninstall/key_store.h"
#include "uninstall/shared_files.h"

namespace {

using kit::exists;
using kit::read_file;
namespace fs = std::filesystem;

// Exercises the routines on real trees and compares the return value with what is on disk
// afterwards, because a refused operation must also leave its files as they were. The file
// routines come first, then the folder walker, the .ini reader, and the shared file installation
// that combines file replacement with counts in the key store. Several tables run their rows on
// one tree or store, so a row may build on what an earlier one left, or has to clear it first.
TEST(FileRoutines, DeleteMoveAndRemove) {
    kit::TempTree tree;
    const std::string a = tree.file("a", "A"), b = tree.file("b", "B");
    const std::string empty = tree.dir("empty"), full = tree.dir("full");
    tree.file("full/x");

    EXPECT_FALSE(move_file(a, b)) << "never over an existing file";
    EXPECT_EQ(read_file(a), "A");
    EXPECT_EQ(read_file(b), "B");
    // An existing folder as target is refused too; the file is not moved into it, which is why the
    // next move still finds it.
    EXPECT_FALSE(move_file(a, empty));
    EXPECT_TRUE(move_file(a, tree.path("moved")));
    EXPECT_FALSE(exists(a));
    EXPECT_EQ(read_file(tree.path("moved")), "A");
    EXPECT_FALSE(move_file(a, tree.path("again")));   // gone
    EXPECT_TRUE(move_file(full, tree.path("full2")));  // a folder with what it holds
    EXPECT_EQ(read_file(tree.path("full2/x")), "x");

    EXPECT_TRUE(delete_file(b));
    // A file that is already gone counts as a failure here, whereas `delete_file_now_or_at_reboot`
    // reports success for it.
    EXPECT_FALSE(delete_file(b));
    EXPECT_FALSE(delete_file(empty));   // a folder is no file
    // Still holds x, and only an empty folder may go.
    EXPECT_FALSE(remove_directory(tree.path("full2")));
    EXPECT_TRUE(remove_directory(empty));
    EXPECT_FALSE(remove_directory(empty));
}

TEST(FileRoutines, MovingToAnotherFileSystemCopies) {
    kit::TempTree here;
    std::string other = "/dev/shm/vk_move_XXXXXX";
    struct stat a {}, b {};
    // A rename cannot cross file systems, so the test means something only if the two folders lie
    // on different devices. It is skipped when the second folder cannot be made or both report the
    // same device number.
    if (!::mkdtemp(other.data()) || ::stat(here.root().c_str(), &a) != 0 || ::stat(other.c_str(), &b) != 0 ||
        a.st_dev == b.st_dev)
        GTEST_SKIP() << "no second file system";
    const std::string from = here.file("f", std::string(10000, 'm'));
    EXPECT_TRUE(move_file(from, other + "/f"));
    EXPECT_FALSE(exists(from));
    EXPECT_EQ(read_file(other + "/f"), std::string(10000, 'm'));
    EXPECT_FALSE(move_file(here.dir("folder"), other + "/folder"));   // a folder does not move so
    // No `TempTree` owns this folder, so it has to be removed by hand.
    fs::remove_all(other);
}

TEST(FileRoutines, CopyingInBlocks) {
    kit::TempTree tree;
    // The sizes sit on and around the edges of 4096-byte blocks: nothing, one byte, one below,
    // exact, one above, and 12293 bytes, which is three full blocks and a rest of 5.
    for (size_t size : {size_t{0}, size_t{1}, size_t{4095}, size_t{4096}, size_t{4097}, size_t{3 * 4096 + 5}}) {
        std::string bytes(size, '\0');
        // i * 7 alone repeats every 256 bytes and would make all blocks alike. Adding the block
        // number shifts each block by one, so byte 0 is 0 and byte 4096 is 1, and a block that is
        // repeated or out of place shows up.
        for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 7 + i / 4096);
        const std::string source = tree.file("source", bytes);
        EXPECT_TRUE(copy_file(source, tree.path("target"))) << size;
        EXPECT_EQ(read_file(tree.path("target")), bytes) << size;
    }
    // any file's bytes are copied as they are, whatever text they happen to hold
    const std::string mark = "x" + std::string(kTextoNoFinito) + "y";
    EXPECT_TRUE(copy_file(tree.file("source", mark), tree.path("target")));
    EXPECT_EQ(read_file(tree.path("target")), mark);
    EXPECT_EQ(fs::directory_iterator(tree.root())->path().filename().string().find(".vktmp"), std::string::npos);
}

TEST(FileRoutines, ACopyThatCannotBeMadeLeavesTheTargetAsItWas) {
    kit::TempTree tree;
    const std::string source = tree.file("source", "new"), target = tree.file("target", "old");
    const std::string locked = tree.file("locked", "kept");
    ::chmod(locked.c_str(), 0444);
    fs::create_symlink(source, tree.path("link-to-source"));
    struct Case {
        const char* name;
        std::string from, to, to_after;
    } cases[] = {
        {"missing source", tree.path("missing"), target, "old"},
        {"onto itself", source, source, "new"},
        {"onto itself through a link", source, tree.path("link-to-source"), "new"},
        {"read-only target", source, locked, "kept"},
        {"a folder as source", tree.dir("folder"), target, "old"},
    };
    // For the link row the target is read through the link, so "new" is the source's own text.
    // Opening that target for writing before noticing that both are one file would have emptied
    // the source.
    for (const Case& c : cases) {
        EXPECT_FALSE(copy_file(c.from, c.to)) << c.name;
        EXPECT_EQ(read_file(c.to), c.to_after) << c.name;
    }
    EXPECT_FALSE(copy_file(source, tree.path("no-folder/target")));
    // Copying does not create a missing target folder, not even as a side effect of failing.
    EXPECT_FALSE(exists(tree.path("no-folder")));
    // a full disk half way: the old target stays whole
    fallo_archivos() = [](PasoArchivo p, const std::string&) { return p == PasoArchivo::escribe ? ENOSPC : 0; };
    EXPECT_FALSE(copy_file(source, target));
    // The hook applies to the whole process, so it is cleared before anything else can write.
    fallo_archivos() = nullptr;
    EXPECT_EQ(read_file(target), "old");
    // The five are source, target, locked, the link and the folder made for the last row. A
    // temporary file left by a failed copy would be a sixth.
    EXPECT_EQ(std::distance(fs::directory_iterator(tree.root()), fs::directory_iterator()), 5);
}

TEST(FileRoutines, ANewCopyOfAProgramIsAProgram) {
    kit::TempTree tree;
    const std::string program = tree.file("program", "#!/bin/sh\n");
    ::chmod(program.c_str(), 0755);
    const std::string existing = tree.file("existing", "data");
    ::chmod(existing.c_str(), 0600);
    // A target that did not exist takes the source's permissions, here 0755, so a copied program
    // can still be run.
    ASSERT_TRUE(copy_file(program, tree.path("copy")));
    ASSERT_TRUE(copy_file(program, existing));
    struct stat st {};
    ::stat(tree.path("copy").c_str(), &st);
    // The mask drops the file type bits, which `stat` returns in the same field.
    EXPECT_EQ(st.st_mode & 0777, 0755u);
    ::stat(existing.c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0600u) << "a replaced file keeps its own";
}

TEST(FileRoutines, CreatingAFolderPath) {
    kit::TempTree tree;
    tree.file("a-file");
    struct Case {
        std::string path;
        bool result;
        std::string folder;   // that exists afterwards
    } cases[] = {
        {tree.path("one"), true, tree.path("one")},
        {tree.path("two/three/four/"), true, tree.path("two/three/four")},   // one trailing separator goes
        {tree.path("two/three/four"), true, tree.path("two/three/four")},    // already there
        {tree.path("five//six"), true, tree.path("five/six")},
        {tree.path("a-file"), false, ""},
        {tree.path("a-file/below"), false, ""},
        {"", false, ""},
    };
    // The rows run in order on one tree: the third finds the path that the second created and must
    // still report success.
    for (const Case& c : cases) {
        EXPECT_EQ(create_directory_path(c.path), c.result) << c.path;
        // An empty folder name marks the rows that are refused, where there is nothing to look
        // for.
        if (!c.folder.empty()) {
            EXPECT_TRUE(fs::is_directory(c.folder)) << c.path;
        }
    }
    // a relative path, from the current folder
    const fs::path before = fs::current_path();
    fs::current_path(tree.root());
    EXPECT_TRUE(create_directory_path("rel/ative"));
    // The current folder belongs to the whole process, and this one is about to be deleted with
    // the tree.
    fs::current_path(before);
    EXPECT_TRUE(fs::is_directory(tree.path("rel/ative")));
}

// A walker that writes down what it is told.
struct Recorder : DirWalker {
    std::vector<std::string> seen;
    void entry(const std::string& relative, bool folder) override {
        // Records the depth at the time of the call, so sub/c.ini found one folder down becomes "2
        // F sub/c.ini". The start folder has an empty relative path and gives "1 D ".
        seen.push_back(std::to_string(depth()) + (folder ? " D " : " F ") + relative);
    }
};

TEST(DirWalker, FoldersAndEntriesInOrder) {
    kit::TempTree tree;
    const std::string start = tree.dir("start");
    tree.file("start/b.txt");
    tree.file("start/.hidden");
    tree.file("start/noext");
    tree.file("start/sub/c.ini");
    tree.file("start/sub/deeper/d");
    tree.dir("start/empty");
    fs::create_directory_symlink(tree.root(), start + "/loop");   // would never end if followed
    tree.file("outside");

    const fs::path before = fs::current_path();
    Recorder flat;
    ASSERT_TRUE(flat.walk(start, false));
    // Without descending, files and folders come mixed in one order by name. The link to a folder
    // is reported as a file.
    EXPECT_EQ(flat.seen, (std::vector<std::string>{"1 D ", "1 F .hidden", "1 F b.txt", "1 D empty", "1 F loop",
                                                   "1 F noext", "1 D sub"}));
    Recorder deep;
    ASSERT_TRUE(deep.walk(start, true));
    // When descending, a level first gives its files, and a subfolder is reported on being
    // entered, with its own depth. So empty and sub appear as 2 after all the files of level 1,
    // and an empty folder still gets its line.
    EXPECT_EQ(deep.seen, (std::vector<std::string>{"1 D ", "1 F .hidden", "1 F b.txt", "1 F loop", "1 F noext",
                                                   "2 D empty", "2 D sub", "2 F sub/c.ini", "3 D sub/deeper",
                                                   "3 F sub/deeper/d"}));
    EXPECT_EQ(deep.depth(), 0);
    EXPECT_EQ(fs::current_path(), before);

    Recorder none;
    // Neither a missing start nor a plain file as start causes a single call to `entry`.
    EXPECT_FALSE(none.walk(tree.path("missing"), true));
    EXPECT_FALSE(none.walk(tree.path("outside"), true));
    EXPECT_TRUE(none.seen.empty());
}

TEST(IniFile, ReadsThroughProfileStrings) {
    kit::TempTree tree;
    tree.file("set.ini", "[Uso]\r\neclip=1\r\n[Long]\r\nv=" + std::string(3000, 'L') + "\r\n");
    // the folder and the name as they stand: a folder ends in its separator
    const IniFile ini(tree.root() + "/", "set.ini");
    std::string v;
    // Section and key are found without regard to case, and the result is the length of the value.
    EXPECT_EQ(ini.get(v, "uso", "ECLIP"), 1u);
    EXPECT_EQ(v, "1");
    // A missing key empties the string, so the "1" from the call before does not linger.
    EXPECT_EQ(ini.get(v, "Uso", "missing"), 0u);
    EXPECT_EQ(v, "");
    EXPECT_EQ(ini.get(v, "Long", "v"), 2047u);   // what a buffer of 2048 holds
    EXPECT_EQ(v, std::string(2047, 'L'));

    struct Case {
        std::string folder, name;
        const char* says;
    } cases[] = {
        {tree.root(), "set.ini", "does not exist"},   // no separator added
        {tree.root() + "/", "other.ini", "does not exist"},
        {tree.root(), "", "is no file"},
    };
    // Folder and name are simply joined. The first row therefore asks for a file whose name is the
    // folder's with set.ini stuck to it, and the last row names the folder itself, which exists
    // but is not a file.
    for (const Case& c : cases) {
        try {
            IniFile bad(c.folder, c.name);
            // Reached only if the constructor does not throw.
            ADD_FAILURE() << c.folder << c.name;
        } catch (const FileException& e) {
            EXPECT_EQ(e.reason(), 1);
            EXPECT_EQ(e.file(), c.folder + c.name);
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
}

class SharedInstall : public ::testing::Test {
protected:
    kit::OwnEnvironment env;
    std::string store = env.key_store();
    std::optional<int32_t> count(const std::string& file) {
        // Loads anew on each call, so the answer is what the routines saved.
        KeyStore k(store);
        EXPECT_TRUE(k.load());
        return k.count(file);
    }
    // A file whose last change lies seconds_ago in the past.
    std::string aged(const std::string& rel, const std::string& bytes, int seconds_ago) {
        const std::string p = env.tree.file(rel, bytes);
        // `last_write_time` takes times of the file system's clock, which need not share its epoch
        // with the system clock.
        const auto t = fs::file_time_type::clock::now() - std::chrono::seconds(seconds_ago);
        fs::last_write_time(p, t);
        return p;
    }
};

TEST_F(SharedInstall, CountsGoUp) {
    const std::string lib = env.tree.path("lib.so");
    // The file itself is never created: counting works on the path alone, and a first count starts
    // at 1.
    EXPECT_EQ(increment_count(lib, store), 1);
    EXPECT_EQ(increment_count(lib, store), 2);
    EXPECT_EQ(decrement_count(lib, store), 1);
    KeyStore k(store);
    ASSERT_TRUE(k.load());
    k.set_count(lib, INT32_MAX);
    ASSERT_TRUE(k.save());
    // At the largest value the increment is refused instead of wrapping to a negative number, and
    // the stored count stays.
    EXPECT_EQ(increment_count(lib, store), -1);
    EXPECT_EQ(count(lib).value_or(0), INT32_MAX);
    env.tree.file("config/velkaris/keys.txt", "not an entry\n");
    EXPECT_EQ(increment_count(lib, store), -1);
    // A store that cannot be read is not overwritten with a new one, which would lose every other
    // entry.
    EXPECT_EQ(read_file(store), "not an entry\n");
}

TEST_F(SharedInstall, ReplacingAFile) {
    const std::string source = env.tree.file("new/lib.so", "new"), target = env.tree.file("lib.so", "old");
    EXPECT_TRUE(replace_file(source, target));
    EXPECT_EQ(read_file(target), "new");
    EXPECT_FALSE(exists(source));
    EXPECT_FALSE(replace_file(source, target)) << "the source is gone";
    EXPECT_EQ(read_file(target), "new");
    EXPECT_FALSE(replace_file(target, target)) << "the only copy is never deleted";
    EXPECT_EQ(read_file(target), "new");
}

TEST_F(SharedInstall, InstallingAFileByItsAgeAndCount) {
    struct Case {
        const char* name;
        int target_age;          // seconds; -1: no target
        int count_before;        // -1: none
        bool replaced;
    } cases[] = {
        {"no target", -1, -1, true},
        {"an older target nobody counted", 100, -1, true},
        {"an older target another counts", 100, 1, false},
        {"a newer target", 1, -1, false},
    };
    // The source is always 50 seconds old, so a target aged 100 is older and one aged 1 is newer.
    // Only an older target without a count is replaced, or one that is absent.
    for (const Case& c : cases) {
        const std::string target = env.tree.dir("inst") + "/lib.so";
        fs::remove(target);
        KeyStore k(store);
        ASSERT_TRUE(k.load());
        // The path is the same in each row, so the count left by the previous row must go first.
        k.erase_count(target);
        if (c.count_before >= 0) k.set_count(target, c.count_before);
        ASSERT_TRUE(k.save());
        if (c.target_age >= 0) aged("inst/lib.so", "installed", c.target_age);
        // Made again in each row, because a replacement takes the source away.
        const std::string source = aged("media/lib.so", "shipped", 50);
        // Keeping the installed file is a success as well; the result does not tell whether it was
        // replaced.
        EXPECT_TRUE(install_file(source, target, store)) << c.name;
        EXPECT_EQ(read_file(target), c.replaced ? "shipped" : "installed") << c.name;
        EXPECT_EQ(exists(source), !c.replaced) << c.name;
        // The count rises even when the file is kept: the third row goes from 1 to 2, and rows
        // without a count end at 1.
        EXPECT_EQ(count(target).value_or(0), c.count_before < 0 ? 1 : c.count_before + 1) << c.name;
    }
}

}  // namespace
