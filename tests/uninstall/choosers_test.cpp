// The library's file and folder choosers: what each accepts, what it gives back, and the
// real dialogs as a person answers them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QTimer>

#include "platform/qt/dialogo_comun.h"
#include "tests/common/aplicacion_qt.h"
#include "tests/uninstall/kit.h"
#include "uninstall/ui/choosers.h"

namespace {

namespace fs = std::filesystem;

// Most tests replace the dialog with a prepared answer and check how the choosers judge it; the
// last one leaves the hook empty, so real Qt dialogs open.
class Choosers : public ::testing::Test {
protected:
    void SetUp() override { aplicacion_qt(); }
    // The hook's lambda holds this fixture's address, so it must be gone before the fixture is
    // destroyed.
    void TearDown() override { dialogo_rutas() = nullptr; }
    // The next dialog answers with these paths, and its request is kept.
    void answer(std::vector<std::string> paths) {
        // The paths are captured by value and outlive the caller's argument. Requests pile up in
        // asked, so the latest is asked.back().
        dialogo_rutas() = [this, paths](const PeticionRutas& p) {
            asked.push_back(p);
            return paths;
        };
    }
    // Must stay the first member: the paths below are created through it while the fixture is
    // being built. Files a and b share a folder and c lies in another, which the several-files
    // cases depend on.
    kit::TempTree tree;
    std::string a = tree.file("docs/a.ini"), b = tree.file("docs/b.ini"), c = tree.file("other/c.ini");
    std::string docs = tree.path("docs");
    std::vector<PeticionRutas> asked;
};

TEST_F(Choosers, OpeningExistingFiles) {
    struct Case {
        const char* name;
        bool several;
        std::vector<std::string> answer;
        bool chosen;
    } cases[] = {
        {"one file", false, {a}, true},
        {"a file that does not exist", false, {docs + "/new.ini"}, false},
        {"a folder", false, {docs}, false},
        {"a cancel", false, {}, false},
        {"two where one was asked", false, {a, b}, false},
        {"two of one folder", true, {a, b}, true},
        {"two of two folders", true, {a, c}, false},
        {"two, one missing", true, {a, docs + "/gone.ini"}, false},
    };
    for (const Case& c : cases) {
        answer(c.answer);
        // Filled beforehand so that a refusal has to empty the list, not merely leave it alone.
        std::vector<std::string> chosen{"before"};
        // The result is where the file name starts within the path: with docs as /t/docs it is 7 +
        // 1 = 8, the "a" of /t/docs/a.ini. Zero means that nothing was accepted.
        const size_t offset = choose_open_file(chosen, nullptr, "Open", "Settings|*.ini", c.several);
        EXPECT_EQ(offset, c.chosen ? docs.size() + 1 : 0u) << c.name;
        EXPECT_EQ(chosen, c.chosen ? c.answer : std::vector<std::string>{}) << c.name;
        ASSERT_FALSE(asked.empty());
        EXPECT_EQ(asked.back().forma, PeticionRutas::Forma::abrir);
        EXPECT_EQ(asked.back().varios, c.several);
        EXPECT_EQ(asked.back().titulo, "Open");
        EXPECT_EQ(asked.back().filtro, "Settings|*.ini");
    }
}

TEST_F(Choosers, SavingIntoAnExistingFolder) {
    // Unlike opening, saving accepts a name that does not exist yet, provided its folder does.
    struct Case {
        const char* name;
        std::vector<std::string> answer;
        bool chosen;
    } cases[] = {
        {"a new name", {docs + "/new.ini"}, true},
        {"an existing file", {a}, true},
        {"into a missing folder", {docs + "/missing/new.ini"}, false},
        {"a folder", {docs}, false},
        {"a cancel", {}, false},
    };
    for (const Case& c : cases) {
        answer(c.answer);
        std::string chosen = "before";
        EXPECT_EQ(choose_save_file(chosen, nullptr, "Save", "*.ini"), c.chosen ? docs.size() + 1 : 0u) << c.name;
        EXPECT_EQ(chosen, c.chosen ? c.answer.front() : "") << c.name;
        EXPECT_EQ(asked.back().forma, PeticionRutas::Forma::guardar);
    }
}

TEST_F(Choosers, BrowsingForAFolder) {
    struct Case {
        const char* name;
        std::vector<std::string> answer;
        bool chosen;
    } cases[] = {
        {"a folder", {docs}, true},
        {"a file", {a}, false},
        {"a missing folder", {tree.path("missing")}, false},
        {"a cancel", {}, false},
    };
    for (const Case& c : cases) {
        answer(c.answer);
        std::string path = "before";
        EXPECT_EQ(browse_for_folder(path, nullptr, "Where?"), c.chosen) << c.name;
        // A refused folder leaves the caller's text as it was, whereas the two file choosers empty
        // theirs.
        EXPECT_EQ(path, c.chosen ? docs : "before") << c.name;
        EXPECT_EQ(asked.back().forma, PeticionRutas::Forma::carpeta);
        EXPECT_EQ(asked.back().titulo, "Where?");
    }
}

// Answers the next real file dialog: checks the folder it opened on, then types names
// into it as a person would and accepts.
void answer_dialog(const QString& typed, QString& opened_on) {
    // The chooser blocks in its own event loop, so the answer must be queued before the call; the
    // timer fires once that loop runs. The caller's opened_on is held by reference and has to live
    // until then.
    QTimer::singleShot(0, [typed, &opened_on] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* d = qobject_cast<QFileDialog*>(w);
            if (!d || !d->isVisible()) continue;
            opened_on = d->directory().absolutePath();
            d->selectFile(typed);
            // QFileDialog makes accept() protected, so it is called through QDialog, where it is
            // public; being virtual, it still runs the file dialog's own checks.
            static_cast<QDialog*>(d)->accept();
            return;
        }
    });
}

TEST_F(Choosers, TheRealDialogsStartInTheCurrentFolder) {
    // The current folder belongs to the whole process and is put back at the end. The checks
    // between are EXPECTs, which do not return early, so the restoring line is reached.
    const fs::path before = fs::current_path();
    fs::current_path(docs);
    QString opened_on;
    // Several names go into the one field, each in quotes, and must come back as separate full
    // paths.
    answer_dialog("\"a.ini\" \"b.ini\"", opened_on);
    std::vector<std::string> chosen;
    EXPECT_EQ(choose_open_file(chosen, nullptr, "Open", "*.ini", true), docs.size() + 1);
    EXPECT_EQ(opened_on.toStdString(), docs);
    EXPECT_EQ(chosen, (std::vector<std::string>{a, b}));

    tree.dir("docs/sub");
    answer_dialog(QString::fromStdString(tree.path("docs/sub")), opened_on);
    std::string folder;
    EXPECT_TRUE(browse_for_folder(folder, nullptr, "Where?"));
    EXPECT_EQ(opened_on.toStdString(), docs);
    EXPECT_EQ(folder, tree.path("docs/sub"));
    fs::current_path(before);
}

}  // namespace
