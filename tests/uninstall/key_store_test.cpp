// The key store: counts of shared files, keys, and its file.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <functional>

#include "platform/archivos.h"

#include "tests/uninstall/kit.h"
#include "uninstall/key_store.h"
#include "uninstall/shared_files.h"

namespace {

// Runs the store against real files in a temporary tree of its own. Tests stage a state by writing
// raw text with `write`, or build one through a `KeyStore` and save it. They then act through the
// free functions that take the store's path, or through the object itself. To see what reached the
// disk they load a new `KeyStore` from the same path, since one already in memory would only show
// its own copy. Write failures are provoked through the process-wide `fallo_archivos` hook or by
// putting obstacles in the tree.
class KeyStoreTest : public ::testing::Test {
protected:
    kit::OwnEnvironment env;
    // Must stay below `env`: members are initialised in the order they are declared, and the path
    // comes from the tree that `env` creates.
    std::string store = env.key_store();
    void write(const std::string& text) {
        // The environment makes only config, not the velkaris folder in it, and an output stream
        // creates no folders, so without this nothing would be written.
        kit::fs::create_directories(kit::fs::path(store).parent_path());
        std::ofstream(store, std::ios::binary) << text;
    }
};

TEST_F(KeyStoreTest, TheUsersStoreLivesInTheConfigurationFolder) {
    EXPECT_EQ(KeyStore::default_path(), env.tree.path("config/velkaris/keys.txt"));
    ::unsetenv("XDG_CONFIG_HOME");
    // With XDG_CONFIG_HOME gone the path falls back to .config under HOME, and with both gone it
    // is empty. The variables need no restoring, as the next test's environment sets them again.
    EXPECT_EQ(KeyStore::default_path(), env.tree.path("home/.config/velkaris/keys.txt"));
    ::unsetenv("HOME");
    EXPECT_EQ(KeyStore::default_path(), "");
}

TEST_F(KeyStoreTest, CountsGoDownToZeroAndStayThere) {
    write("count\t3\t/s/three\ncount\t1\t/s/one\ncount\t0\t/s/zero\n");
    struct Case {
        const char* file;
        int result, stored;   // stored -1: no count kept
    } cases[] = {
        {"/s/three", 2, 2},
        {"/s/one", 0, 0},
        {"/s/zero", 0, 0},
        {"/s/missing", kNoCount, -1},
    };
    // The rows share one store, so each decrement must leave the other counts alone. A count of 3
    // becomes 2, 1 becomes 0, and 0 stays 0 instead of going negative. A file without a count gets
    // no entry by being asked for.
    for (const Case& c : cases) {
        EXPECT_EQ(decrement_count(c.file, store), c.result) << c.file;
        KeyStore keys(store);
        ASSERT_TRUE(keys.load()) << keys.error();
        // An absent count reads as -1 here, which keeps it apart from a count that is present and
        // 0.
        EXPECT_EQ(keys.count(c.file).value_or(-1), c.stored) << c.file;
    }
    delete_count("/s/one", store);
    KeyStore keys(store);
    ASSERT_TRUE(keys.load());
    // Tests for an absent entry, not for zero: the count of 0 left by the decrement above would
    // fail here.
    EXPECT_FALSE(keys.count("/s/one"));
    EXPECT_EQ(keys.count("/s/three").value_or(-1), 2);
}

TEST_F(KeyStoreTest, AMissingStoreKeepsNoCountsAndAnUnreadableOneCannotBeCounted) {
    EXPECT_EQ(decrement_count("/s/a", store), kNoCount);
    // The entry for /s/a is valid and comes first, yet one bad line after it makes the whole store
    // uncountable.
    write("count\t2\t/s/a\ngarbage line\n");
    EXPECT_EQ(decrement_count("/s/a", store), kCountsUnreadable);
    EXPECT_NE(kit::read_file(store).find("garbage"), std::string::npos);   // left as it was
    write("count\t2\t/s/a\n");
    ::chmod(store.c_str(), 0);
    if (::access(store.c_str(), R_OK) != 0) {   // not so for root
        EXPECT_EQ(decrement_count("/s/a", store), kCountsUnreadable);
    }
}

TEST_F(KeyStoreTest, LinesThatAreNoEntriesAreRefusedWithTheirLine) {
    struct Case {
        const char* text;
        const char* says;
    } cases[] = {
        {"key\tHKCU\\Software\\A\nkey\tHKXX\\Software\n", "line 2: not a key"},
        {"key\tHKCU\n", "line 1: not a key"},
        {"key\tHKCU\\Software\\\\A\n", "line 1: not a key"},
        {"count\t-1\t/a\n", "line 1: not a count"},
        {"count\t2147483648\t/a\n", "line 1: count out of range"},
        {"count\t12\n", "line 1: not a count"},
        {"# fine\n\nvalue\tx\n", "line 3: neither a key nor a count"},
    };
    for (const Case& c : cases) {
        KeyStore keys(store);
        EXPECT_FALSE(keys.parse(c.text)) << c.text;
        EXPECT_NE(keys.error().find(c.says), std::string::npos) << keys.error();
    }
}

TEST_F(KeyStoreTest, WrittenWholeAndReadBack) {
    KeyStore keys(store);
    // No file exists yet; loading then succeeds and gives an empty store.
    ASSERT_TRUE(keys.load());
    EXPECT_TRUE(keys.add_key("HKCU\\Software\\Velkaris"));
    EXPECT_FALSE(keys.add_key("HKCU"));
    EXPECT_TRUE(keys.set_count("/path with blanks/lib.so", 4));
    // An entry ends at its line break, so a name containing one could not be read back and is
    // refused.
    EXPECT_FALSE(keys.set_count("/bad\nname", 1));
    ASSERT_TRUE(keys.save());
    KeyStore again(store);
    ASSERT_TRUE(again.load()) << again.error();
    EXPECT_TRUE(again.has_key("hkcu\\SOFTWARE\\velkaris"));   // keys without regard to case
    EXPECT_EQ(again.count("/path with blanks/lib.so").value_or(-1), 4);
    // HKCU\Software was never added itself; it has subkeys because a longer key begins with it.
    EXPECT_TRUE(again.has_subkeys("HKCU\\Software"));
    EXPECT_FALSE(again.has_subkeys("HKCU\\Software\\Velkaris"));
    // no temporary file stays beside it
    int files = 0;
    for (const auto& e : kit::fs::directory_iterator(kit::fs::path(store).parent_path())) files += !e.is_directory();
    EXPECT_EQ(files, 1);
}

TEST_F(KeyStoreTest, AFailedSaveNamesTheFileAndTheCause) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        const char* says;
    } cases[] = {
        {"full disk",
         [] { fallo_archivos() = [](PasoArchivo p, const std::string&) { return p == PasoArchivo::escribe ? ENOSPC : 0; }; },
         "The disk is full."},
        {"read-only file",
         [this] {
             write("key\tHKCU\\Software\\Velkaris\n");
             ::chmod(store.c_str(), 0444);
         },
         "The file or its folder is read-only."},
        {"folder blocked by a file", [this] { env.tree.file("config/velkaris", "not a folder"); }, "its folder"},
    };
    for (const Case& c : cases) {
        // Has to run before the save, which is meant to meet the obstacle already in place.
        c.arrange();
        KeyStore keys(store);
        keys.add_key("HKCU\\Software\\Other");
        EXPECT_FALSE(keys.save()) << c.name;
        // A result of 0 from this search means that the message begins with the store's path.
        EXPECT_EQ(keys.error().rfind(store, 0), 0u) << c.name << ": " << keys.error();
        EXPECT_NE(keys.error().find(c.says), std::string::npos) << c.name << ": " << keys.error();
        // The hook is shared by the whole process; left set, it would make writes fail in the
        // following rows and tests.
        fallo_archivos() = nullptr;
        // Clears the folder, or the plain file standing in its place, so that the last row can
        // create a file of that name.
        kit::fs::remove_all(env.tree.path("config/velkaris"));
    }
    KeyStore nowhere("");
    EXPECT_FALSE(nowhere.save());
    EXPECT_NE(nowhere.error().find("no configuration folder"), std::string::npos);
}

TEST_F(KeyStoreTest, DeletingNowWhatWouldWaitForARestart) {
    const std::string file = env.tree.file("shared/lib.so");
    const std::string empty = env.tree.dir("shared/empty");
    env.tree.file("shared/full/x");
    EXPECT_TRUE(delete_file_now_or_at_reboot(file));
    EXPECT_FALSE(kit::exists(file));
    EXPECT_TRUE(delete_file_now_or_at_reboot(file));   // already gone
    EXPECT_TRUE(delete_file_now_or_at_reboot(empty));
    // A folder that still holds something is refused rather than emptied, and `file_exists`
    // answers true for folders as well.
    EXPECT_FALSE(delete_file_now_or_at_reboot(env.tree.path("shared/full")));
    EXPECT_TRUE(file_exists(env.tree.path("shared/full")));
}

}  // namespace
