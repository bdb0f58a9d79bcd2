// What the install step records of the files it wrote, and how the uninstaller tells a
// file as installed from one the user changed since.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "tests/uninstall/kit.h"
#include "uninstall/base/sha256.h"
#include "uninstall/install_record.h"

namespace {

TEST(Sha256, PublishedDigests) {
    struct Case {
        std::string bytes;
        const char* digest;
    } cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",   // 56 bytes: padding takes a second block
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sha256_hex(c.bytes), c.digest) << c.bytes.size();
        // the same bytes handed over in uneven pieces
        Sha256 pieces;
        // The piece sizes run 1, 14, 27, 40, 53, 66, 79, 92, 105, 21 and so on, never above 109.
        // They split the 64-byte blocks at shifting places and at times span more than one; substr
        // shortens the last piece. An empty input adds no piece at all.
        for (size_t at = 0, n = 1; at < c.bytes.size(); at += n, n = n % 97 + 13)
            pieces.add(std::string_view(c.bytes).substr(at, n));
        EXPECT_EQ(pieces.hex(), c.digest) << c.bytes.size();
    }
}

TEST(Sha256, FilesAreSummedWholeAndAFolderIsNoFile) {
    kit::TempTree tree;
    const std::string bytes(200000, 'v');
    const std::optional<FileSum> sum = sum_of_file(tree.file("f", bytes));
    // An ASSERT, because the lines below dereference the sum.
    ASSERT_TRUE(sum);
    EXPECT_EQ(sum->size, 200000);
    EXPECT_EQ(sum->sha256, sha256_hex(bytes));
    // A folder or a missing path gives no value, which keeps it distinct from an empty file and
    // its valid sum.
    EXPECT_FALSE(sum_of_file(tree.dir("folder")));
    EXPECT_FALSE(sum_of_file(tree.path("missing")));
}

TEST(InstallRecord, WrittenAndReadBack) {
    kit::TempTree tree;
    InstallRecord record(tree.path("setup.sums"));
    // add() takes the sum as given and does not need the file to exist. A path may hold blanks and
    // tabs because it is the last field of its line; a line feed would split the entry, so it is
    // refused.
    EXPECT_TRUE(record.add("/inst/natal.nat", {3, sha256_hex("abc")}));
    EXPECT_TRUE(record.add("/inst/with blank\tand tab", {0, sha256_hex("")}));
    EXPECT_FALSE(record.add("/inst/line\nbreak", {0, sha256_hex("")}));
    ASSERT_TRUE(record.save()) << record.error();
    // Starts at the first entry, skipping whatever heading stands before it, and compares to the
    // end of the text. This proves the order of adding and that the refused path left no trace.
    EXPECT_EQ(kit::read_file(record.path()).substr(kit::read_file(record.path()).find("\n3\t")),
              "\n3\t" + sha256_hex("abc") + "\t/inst/natal.nat\n0\t" + sha256_hex("") + "\t/inst/with blank\tand tab\n");
    InstallRecord again(record.path());
    ASSERT_TRUE(again.load()) << again.error();
    EXPECT_EQ(again.text(), record.text());
    ASSERT_TRUE(again.find("/inst/natal.nat"));
    EXPECT_EQ(again.find("/inst/natal.nat")->size, 3);
    // an older install has none: a record of nothing
    InstallRecord none(tree.path("no-such-record"));
    // A missing record is not an error: load() succeeds and holds no entries.
    EXPECT_TRUE(none.load());
    EXPECT_EQ(none.size(), 0u);
}

TEST(InstallRecord, LinesThatAreNoEntriesAreRefusedWithTheirLine) {
    const std::string sum(64, 'a');
    struct Case {
        std::string text;
        const char* says;
    } cases[] = {
        {"# comment\n\n12\t" + sum + "\t/f\r\n12\t" + sum + "\n", "line 4:"},         // no file
        {"12 " + sum + " /f\n", "line 1:"},                                          // blanks, not TABs
        {"-1\t" + sum + "\t/f\n", "line 1:"},
        {"1234567890123456789\t" + sum + "\t/f\n", "line 1:"},                       // beyond any size
        {"1\t" + std::string(64, 'A') + "\t/f\n", "line 1:"},                        // not small digits
        {"1\t" + std::string(63, 'a') + "\t/f\n", "line 1:"},
        {"1\t" + sum + "\t\n", "line 1:"},
        {"1\t" + sum + "\t/a\rb\n", "line 1:"},                                    // a line break inside
        {"1\t" + sum + "\t/f" + std::string(1, '\0') + "x\n", "line 1:"},
    };
    for (const Case& c : cases) {
        InstallRecord r("setup.sums");
        EXPECT_FALSE(r.parse(c.text)) << c.text;
        EXPECT_NE(r.error().find(std::string("setup.sums: ") + c.says), std::string::npos) << r.error();
    }
    InstallRecord twice("setup.sums");
    ASSERT_TRUE(twice.parse("1\t" + sum + "\t/f\n2\t" + sum + "\t/f\n"));
    EXPECT_EQ(twice.find("/f")->size, 1);   // the first line of a path counts
}

TEST(InstallRecord, WhatCountsAsChanged) {
    kit::TempTree tree;
    InstallRecord record;
    // Writes the file and records its sum in one step, so each path starts out unchanged and the
    // lines below alter it.
    const auto installed = [&](const std::string& rel, const std::string& bytes) {
        const std::string p = tree.file(rel, bytes);
        record.add(p, *sum_of_file(p));
        return p;
    };
    const std::string same = installed("same", "as installed");
    const std::string edited = installed("edited", "as installed");
    const std::string grown = installed("grown", "as installed");
    const std::string gone = installed("gone", "as installed");
    const std::string now_folder = installed("now-folder", "as installed");
    const std::string now_link = installed("now-link", "as installed");
    const std::string unlisted = tree.file("unlisted", "anything");
    // Both texts are 12 bytes long, so the size agrees and only the digest can tell them apart.
    tree.file("edited", "as instelled");   // same size, other bytes
    tree.file("grown", "as installed, and more");
    kit::fs::remove(gone);
    kit::fs::remove(now_folder);
    tree.dir("now-folder");
    kit::fs::remove(now_link);
    // The link leads to a file whose bytes match the recorded sum. Following it would report no
    // change, so the link itself has to be noticed.
    kit::fs::create_symlink(same, now_link);
    // A file that is gone and one that was never recorded both count as unchanged; a folder or a
    // link in a recorded file's place counts as changed.
    struct Case {
        std::string path;
        bool changed;
    } cases[] = {{same, false},      {edited, true},    {grown, true},   {gone, false},
                 {now_folder, true}, {now_link, true},  {unlisted, false}};
    for (const Case& c : cases) EXPECT_EQ(record.changed(c.path), c.changed) << c.path;
}

}  // namespace
