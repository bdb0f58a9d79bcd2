// The setup log reader, the texts of COMMON, and the base library under them.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/uninstall/kit.h"
#include "uninstall/base/exceptions.h"
#include "uninstall/base/file.h"
#include "uninstall/base/model.h"
#include "uninstall/base/utilities.h"
#include "uninstall/setup_log.h"
#include "uninstall/uninstall_model.h"

namespace {

// The second argument is only a name for error messages; the bytes come from memory and no file is
// read.
SetupLog parse(const std::string& bytes) { return SetupLog::from_bytes(bytes, "setup.log"); }

TEST(SetupLog, LoadingDropsShortAndCommentLinesButKeepsTheLastLineAsItStands) {
    const SetupLog log = parse(
        "[APPFILES]\r\n"
        "/a/one\r\n"
        "; a comment\r\n"
        "\r\n"
        "ab\r\n"
        "x\r\n"
        "/a/two\r\n"
        ";z");   // the last line, without its line end: kept unfiltered
    // The comment, the empty line and the lines of one and two characters are gone. The last line
    // would fail both tests, being short and a comment, but stays.
    EXPECT_EQ(log.text(), "[APPFILES]\r\n/a/one\r\n/a/two\r\n;z");
    EXPECT_EQ(log.countLines("APPFILES"), 3);
    std::string line;
    // Lines are numbered from 0, so index 2 is the third and last; the final flag turns the
    // unescaping of \r and \t on or off.
    ASSERT_TRUE(log.getLine(line, "APPFILES", 2, false));
    EXPECT_EQ(line, ";z");   // a list line runs to the end of the text
    EXPECT_FALSE(log.getLine(line, "APPFILES", 3, false));
    // A failed look-up also empties the caller's string, so the line read before cannot be
    // mistaken for a result.
    EXPECT_EQ(line, "");
}

TEST(SetupLog, LinesEndedByLineFeedAloneCountAsLines) {
    const SetupLog log = parse("[APPFILES]\n/a/one\n/a/two\n");
    EXPECT_EQ(log.countLines("APPFILES"), 2);
}

TEST(SetupLog, ListLinesOfSections) {
    const SetupLog log = parse(
        "[COMMON]\r\n1001=Title\r\n"
        "[EMPTY]\r\n"
        "[APPFILES]\r\n/a/b\r\n/a/c\r\n"
        "[APPDIR]\r\n/a\\rb\r\n");
    struct Case {
        const char* section;
        int count;
        const char* first;
    } cases[] = {
        {"EMPTY", 0, ""},         // header directly followed by another
        {"APPFILES", 2, "/a/b"},
        {"APPDIR", 1, "/a\\rb"},  // list lines are not unescaped
        {"MISSING", 0, ""},
        {"appfiles", 0, ""},      // section names keep their case
        {"COMMON", 1, "1001=Title"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(log.countLines(c.section), c.count) << c.section;
        std::string line;
        EXPECT_EQ(log.getLine(line, c.section, 0, false), c.count > 0) << c.section;
        EXPECT_EQ(line, c.first) << c.section;
    }
    std::string line;
    ASSERT_TRUE(log.getLine(line, "APPDIR", 0, true));
    // With the flag set, the backslash and r between /a and b become a line feed and a carriage
    // return, in that order.
    EXPECT_EQ(line, "/a\n\rb");
}

TEST(SetupLog, KeyLookUps) {
    // A list line may hold a "[", but key look-ups stop at the first one after the header. That is
    // why Bracket is found with its full value and AfterBracket, one line further, is not.
    const SetupLog log = parse(
        "[COMMON]\r\n"
        "First=under the header\r\n"
        "Twice=one\r\n"
        "Twice=two\r\n"
        "Bracket=a[b\r\n"
        "AfterBracket=hidden\r\n"
        "[OTHER]\r\n"
        "Blank =no\r\n"
        "Case=yes\r\n"
        "Last=runs to the end");
    struct Case {
        const char* section;
        const char* key;
        const char* value;
    } cases[] = {
        {"COMMON", "First", "under the header"},
        {"COMMON", "Twice", "one"},             // the first of two wins
        {"COMMON", "Bracket", "a[b"},           // the value runs to its CR
        {"COMMON", "AfterBracket", "default"},  // a "[" ended the section for keys
        {"COMMON", "Case", "default"},          // a key of another section
        {"OTHER", "case", "default"},           // keys keep their case
        {"OTHER", "Blank", "default"},          // blanks before "=" are part of the key
        {"OTHER", "Case", "yes"},
        {"OTHER", "Last", "runs to the end"},   // no CR: up to the section end
        {"NONE", "Case", "default"},
    };
    for (const Case& c : cases) {
        std::string v;
        // The return value is the length of the text delivered, also when that is the default: 7
        // for "default".
        EXPECT_EQ(log.getValue(v, c.section, c.key, "default"), std::strlen(c.value)) << c.key;
        EXPECT_EQ(v, c.value) << c.section << " " << c.key;
    }
}

TEST(SetupLog, ValuesTurnBackslashRIntoLineFeedCarriageReturnAndBackslashTIntoTab) {
    // In the log itself the text ends in two backslashes and an r. There is no escape for the
    // backslash: the first one stays and the second forms \r with the letter, as the expected
    // value shows.
    const SetupLog log = parse("[COMMON]\r\nText=one\\rtwo\\tthree\\\\r\r\n");
    std::string v;
    log.getValue(v, "COMMON", "Text", "");
    EXPECT_EQ(v, "one\n\rtwo\tthree\\\n\r");
}

TEST(SetupLog, NumbersAndFlags) {
    const SetupLog log = parse(
        "[S]\r\nPlain=42\r\nBlanks=   -17xyz\r\nPlus=+8\r\nNone=abc\r\nEmpty=\r\nHuge=99999999999\r\n"
        "Y=yes\r\ny=y\r\nT=True\r\nOne=1\r\nN=no\r\nZero=0\r\n");
    // The default of -5 comes back only for a missing key or an empty value. Text without a number
    // gives 0, characters after the digits are ignored, and a number too large stops at the
    // highest int.
    struct IntCase {
        const char* key;
        int value;
    } ints[] = {{"Plain", 42}, {"Blanks", -17}, {"Plus", 8},         {"None", 0},
                {"Empty", -5}, {"Missing", -5}, {"Huge", 2147483647}};
    for (const IntCase& c : ints) EXPECT_EQ(log.getInt("S", c.key, -5), c.value) << c.key;
    // Each key is read with both defaults: a real value gives the same result twice, while an
    // empty or missing one follows the default.
    struct BoolCase {
        const char* key;
        bool if_default_false, if_default_true;
    } bools[] = {{"Y", true, true},    {"y", true, true},      {"T", true, true},       {"One", true, true},
                 {"N", false, false},  {"Zero", false, false}, {"Empty", false, true},  {"Missing", false, true}};
    for (const BoolCase& c : bools) {
        EXPECT_EQ(log.getBool("S", c.key, false), c.if_default_false) << c.key;
        EXPECT_EQ(log.getBool("S", c.key, true), c.if_default_true) << c.key;
    }
}

TEST(SetupLog, BufferFormAlwaysTerminates) {
    const SetupLog log = parse("[S]\r\nK=12345\r\n");
    char buf[8];
    // Filled with z so that a missing terminator or an unwanted write shows.
    std::memset(buf, 'z', sizeof buf);
    // Five characters and the terminator fill the size of 6 exactly.
    EXPECT_EQ(log.getValue(buf, 6, "S", "K", ""), 5u);
    EXPECT_STREQ(buf, "12345");
    std::memset(buf, 'z', sizeof buf);
    // One byte less and the value is not cut but dropped as a whole, so a caller never gets half a
    // value.
    EXPECT_EQ(log.getValue(buf, 5, "S", "K", ""), 0u);   // does not fit: the empty text
    EXPECT_STREQ(buf, "");
    std::memset(buf, 'z', sizeof buf);
    EXPECT_EQ(log.getValue(buf, 0, "S", "K", ""), 0u);   // no room at all: nothing written
    EXPECT_EQ(buf[0], 'z');
}

TEST(FillText, ReplacesTheFirstPlaceholders) {
    struct Case {
        const char* text;
        const char* a;
        const char* b;
        const char* expected;
    } cases[] = {
        {"Remove %1 and %1?", "A", "B", "Remove A and %1?"},   // only the first of each
        {"No placeholder", "A", "B", "No placeholder"},
        {"%2 in %1", "A", "B", "B in A"},
        {"%1 and %2", "%2", "B", "B and %2"},   // a "%2" brought in by the first is replaced too
    };
    // The placeholders are filled one after the other, %1 first. In the last row "%1 and %2"
    // becomes "%2 and %2", and the second step then replaces the first %2 it meets, giving "B and
    // %2".
    for (const Case& c : cases) EXPECT_EQ(fill_text2(c.text, c.a, c.b), c.expected) << c.text;
    EXPECT_EQ(fill_text("Remove %1 and %1?", "A"), "Remove A and %1?");
    EXPECT_EQ(fill_text("Name: %1", ""), "Name: ");   // a log without the application's name
}

// Bad files: a clear error, naming the file and, where it applies, the line.
TEST(SetupLog, BadFilesGiveAClearError) {
    struct Case {
        // A std::string with an explicit length, because the binary row holds a zero byte at which
        // a C string would end.
        std::string bytes;
        int reason;
        const char* says;
    } cases[] = {
        {"", FileException::empty, "is empty"},
        {"; only a comment\r\n\r\n", FileException::empty, "holds no lines"},
        {std::string("[APPFILES]\r\n/a\0b\r\n", 17), FileException::binary, "line 2: holds binary data"},
        {"[COMMON]\r\n1001=x\r\n[APPFILES\r\n/a/b\r\n", FileException::malformed, "line 3: the section header"},
        {"just some text\r\nand more\r\n", FileException::malformed, "holds no section"},
    };
    for (const Case& c : cases) {
        try {
            parse(c.bytes);
            // Reached only when the parser accepts the bytes; without it a case that throws
            // nothing would pass unnoticed.
            ADD_FAILURE() << "accepted: " << c.says;
        } catch (const FileException& e) {
            // The reason is for code to test, the text for people; both are checked, since one
            // could be right with the other wrong.
            EXPECT_EQ(e.reason(), c.reason) << c.says;
            EXPECT_NE(std::string(e.what()).find("setup.log"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
}

TEST(SetupLog, MissingFileThrowsAndTheNameIsFoundWhateverItsCase) {
    kit::TempTree t;
    EXPECT_THROW(SetupLog(t.root(), "setup.log"), FileException);
    t.file("setup.log", "[APPDIR]\r\n/x/y\r\n");
    // The name differs in case from the file on disk, and this time the folder ends in a
    // separator.
    const SetupLog log(t.root() + "/", "Setup.log");
    EXPECT_EQ(log.countLines("APPDIR"), 1);
}

TEST(UninstallModel, ReadsTheNameAndTheTextsOfItsLog) {
    kit::TempTree t;
    // Even with no sections given, the kit's log has the application's name and the texts read
    // below.
    kit::write_log(t.root(), {});
    UninstallModel model;
    model.open(t.root());
    EXPECT_EQ(model.title(), "Velkaris");
    EXPECT_EQ(model.text(1101), "Confirm File Deletion");
    // An unknown number gives an empty text and no error.
    EXPECT_EQ(model.text(9999), "");
    model.add_failure(1403, "/a b");
    // The message is the text of number 1403 with the path filled in.
    EXPECT_EQ(model.failures.back(), "Not deleted: \"/a b\"");

    // common_text looks in the model registered by set_app_model, so the same number is empty
    // before the registration and filled after it.
    EXPECT_EQ(common_text(1101), "");   // no application model yet
    set_app_model(&model);
    EXPECT_EQ(common_text(1101), "Confirm File Deletion");
    char buf[8];
    // A return value of 21 against a buffer of 8 tells the caller that the text was cut to 7
    // characters and a terminator. SetupLog's buffer form differs: it gives the empty text when
    // the value does not fit.
    EXPECT_EQ(common_text(1101, buf, sizeof buf), 21u);   // the full length ...
    EXPECT_STREQ(buf, "Confirm");                         // ... and the text cut, terminated
    // The model is local to this test, so the registered pointer has to be cleared before it
    // dangles.
    set_app_model(nullptr);
}

TEST(UninstallModel, ALogThatCannotBeReadLeavesTheModelBusy) {
    kit::TempTree t;
    UninstallModel model;
    EXPECT_THROW(model.open(t.root()), FileException);
    // The busy state set by open() outlives the exception. The model cannot be used again: close()
    // refuses with reason 1, and a second open() throws ModelException before it comes to the
    // missing file.
    EXPECT_TRUE(model.busy());
    EXPECT_EQ(model.path(), "");
    try {
        model.close();
        ADD_FAILURE();
    } catch (const ModelException& e) {
        EXPECT_EQ(e.reason(), 1);
    }
    EXPECT_THROW(model.open(t.root()), ModelException);
}

TEST(Model, SaveNeedsABusyModel) {
    Model m;
    try {
        m.save();
        ADD_FAILURE();
    } catch (const ModelException& e) {
        EXPECT_EQ(e.reason(), 2);
        EXPECT_EQ(e.kind(), 3);
    }
    // The refused save does not spoil the model. Opening a plain Model takes the path as given,
    // without a file of that name having been made here.
    m.open("/some/path");
    EXPECT_FALSE(m.empty());
    EXPECT_EQ(m.path(), "/some/path");
}

TEST(File, OpenModes) {
    kit::TempTree t;
    const std::string missing = t.path("missing");
    File f;
    // None of these modes creates a missing file, and the same File object can be tried again
    // after each failure.
    for (int mode : {0, 1, 2}) EXPECT_FALSE(f.open(missing, mode)) << mode;
    EXPECT_FALSE(f.open(missing, 4));
    EXPECT_TRUE(f.open(missing, File::open_create));
    // Every line gets CR and LF, so the empty one is 2 bytes and "ab" is 4, which makes the 6
    // expected below.
    EXPECT_TRUE(f.writeLine(""));
    EXPECT_TRUE(f.writeLine(std::string("ab")));
    f.close();
    EXPECT_EQ(kit::read_file(missing), "\r\nab\r\n");
    size_t done = 0;
    char c;
    EXPECT_FALSE(f.read(&c, 1, done));   // closed
    const std::string folder = t.root() + "/";
    // This form takes the folder by pointer and puts the name after it; the folder brings its own
    // separator.
    ASSERT_TRUE(f.open(&folder, "missing", File::open_read));
    int64_t size = 0;
    EXPECT_TRUE(f.size(size));
    EXPECT_EQ(size, 6);
    // Two back from the end of 6 bytes is offset 4, the CR of the second line.
    EXPECT_TRUE(f.seek(-2, 2));
    EXPECT_TRUE(f.read(&c, 1, done));
    EXPECT_EQ(c, '\r');
    // Origins run from 0 to 2, as for fseek; another number is refused.
    EXPECT_FALSE(f.seek(0, 3));
}

TEST(Paths, FoldersAndNames) {
    base::set_log_folder("/inst/velkaris/ ");   // as the copy's command line can bring it
    // The blank at the end is trimmed but the separator stays; as the next check shows, a missing
    // separator is not added either.
    EXPECT_EQ(base::log_folder(), "/inst/velkaris/");
    base::set_log_folder("no-separator");
    EXPECT_EQ(base::log_folder(), "no-separator");
    // Exactly one separator ends up between the parts, whether or not the folder brings one.
    EXPECT_EQ(base::join_path("/a/", "b"), "/a/b");
    EXPECT_EQ(base::join_path("/a", "b"), "/a/b");
    std::string folder, name;
    base::split_path("/a/b/c.so", folder, name);
    // The folder comes back without its last separator, and it is empty when the path has none.
    EXPECT_EQ(folder, "/a/b");
    EXPECT_EQ(name, "c.so");
    base::split_path("c.so", folder, name);
    EXPECT_EQ(folder, "");
    EXPECT_EQ(name, "c.so");
    EXPECT_EQ(base::module_folder().back(), '/');
}

}  // namespace
