// The windows offscreen: the chain of dialogs from the confirmation to the end, driven by
// the controls' names as a user would drive them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "tests/common/aplicacion_qt.h"
#include "tests/uninstall/kit.h"
#include "uninstall/base/sha256.h"
#include "uninstall/install_record.h"
#include "uninstall/key_store.h"
#include "uninstall/ui/app_window.h"

namespace {

using kit::exists;

// Runs the event loop until a visible top-level widget of that object name appears, and returns
// null when the time is up. A widget of that name but another type also counts as not found, since
// qobject_cast gives null.
template <typename T>
T* open_dialog(const char* name, int milliseconds = 10000) {
    T* found = nullptr;
    (void)QTest::qWaitFor(
        [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == name && w->isVisible()) found = qobject_cast<T*>(w);
            return found != nullptr;
        },
        milliseconds);
    return found;
}

// Controls are found by object name, "id" followed by the number, so 1059 looks for "id1059". The
// result is null if there is none or it is not a T.
template <typename T>
T* control(QWidget* dialog, int id) {
    return dialog->findChild<T*>(QString("id%1").arg(id));
}

// Each test writes an install log, starts the window and plays the user. The members are built in
// order: env first, then inst and file inside its tree.
class Dialogs : public ::testing::Test {
protected:
    void SetUp() override { aplicacion_qt(); }
    void TearDown() override {
        // a dialog left open by a failed check must not meet the next test
        for (QWidget* w : QApplication::topLevelWidgets()) w->hide();
        // Lets events still queued for the hidden windows run here and not in the next test.
        QCoreApplication::processEvents();
    }
    // Builds the window on the test's own folder and key store. The spy is attached before the
    // message is posted, so a quit that follows is counted however soon it comes. With answers
    // given, the dialogs need no clicks.
    std::unique_ptr<AppWindow> window(int pause_ms = 0, std::optional<ScriptedAnswers> answers = std::nullopt) {
        auto w = std::make_unique<AppWindow>(inst + "/", RunOptions{VK_UNINSTALL_PROGRAM, env.key_store(), pause_ms},
                                             std::move(answers));
        quit = std::make_unique<QSignalSpy>(w.get(), &AppWindow::quit);
        w->post(1030);
        return w;
    }
    // Waits for exactly one quit signal; a second one arriving before the check would make this
    // fail.
    bool ended() { return QTest::qWaitFor([&] { return quit->count() == 1; }, 15000); }

    kit::OwnEnvironment env;
    std::string inst = env.tree.dir("inst");
    std::string file = env.tree.file("inst/file");
    std::unique_ptr<QSignalSpy> quit;
};

TEST_F(Dialogs, EscapeOnTheConfirmationEndsWithoutRemovingAnything) {
    kit::write_log(inst, {{"APPFILES", {file}}});
    auto w = window();
    auto* confirm = open_dialog<ConfirmDialog>("ConfirmDialog");
    ASSERT_TRUE(confirm);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), "Velkaris Uninstall");
    EXPECT_EQ(confirm->windowTitle(), "Confirm File Deletion");
    EXPECT_EQ(control<QLabel>(confirm, 1009)->text(), "Remove Velkaris and all of its components?");
    QTest::keyClick(confirm, Qt::Key_Escape);
    ASSERT_TRUE(ended());
    // Leaving at the confirmation still ends with 0, the same as a normal end.
    EXPECT_EQ(quit->at(0).at(0).toInt(), 0);
    EXPECT_TRUE(exists(file));
    // Absence can only be shown by waiting the time out, so this wait is cut to 300 ms from the
    // default ten seconds.
    EXPECT_EQ(open_dialog<ProgressDialog>("ProgressDialog", 300), nullptr);
}

TEST_F(Dialogs, OkOnlyAtTheEndAndDetailsOnlyAfterAFailure) {
    // This file is not in the log, so the listed folder is not empty when its turn comes and
    // cannot be removed. That is the one failure the test needs.
    env.tree.file("inst/full/users-own-file");
    kit::write_log(inst, {{"APPFILES", {file}}, {"APPFOLDERS", {inst + "/full"}}});
    // The pause stretches the run, giving the checks time to see both buttons disabled before it
    // ends.
    auto w = window(200);
    auto* confirm = open_dialog<ConfirmDialog>("ConfirmDialog");
    ASSERT_TRUE(confirm);
    QTest::mouseClick(control<QPushButton>(confirm, 1059), Qt::LeftButton);
    auto* progress = open_dialog<ProgressDialog>("ProgressDialog");
    ASSERT_TRUE(progress);
    EXPECT_EQ(progress->windowTitle(), "Remove Programs From Your Computer");
    EXPECT_EQ(control<QLabel>(progress, 1009)->text(), "Removing Velkaris...");
    auto* ok = control<QPushButton>(progress, 1047);
    auto* details = control<QPushButton>(progress, 1003);
    EXPECT_FALSE(ok->isEnabled());
    EXPECT_FALSE(details->isEnabled());
    QTest::keyClick(progress, Qt::Key_Escape);   // cannot be left during the run
    progress->close();
    EXPECT_TRUE(progress->isVisible());

    // OK is disabled for the whole run, so its becoming enabled marks the end; the details button,
    // the text and the bar are checked only after that.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ok->isEnabled(); }, 15000));
    EXPECT_TRUE(details->isEnabled());
    EXPECT_EQ(control<QLabel>(progress, 1063)->text(), "Some items could not be removed.");
    for (int id = 1020; id <= 1025; ++id) EXPECT_TRUE(control<QLabel>(progress, id)->isVisible()) << id;
    auto* bar = control<QProgressBar>(progress, 1062);
    // The bar fills up even though an item failed: it measures progress, not success.
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_FALSE(exists(file));

    QTest::mouseClick(details, Qt::LeftButton);
    // A QPointer turns null if the dialog is deleted on closing, so the wait below can accept
    // either a hidden dialog or a deleted one without touching freed memory.
    QPointer<DetailsDialog> list = open_dialog<DetailsDialog>("DetailsDialog");
    ASSERT_TRUE(list);
    EXPECT_EQ(list->windowTitle(), "Items not removed");
    // Only the folder is listed; the file that was removed does not appear.
    EXPECT_EQ(control<QPlainTextEdit>(list, 1005)->toPlainText().toStdString(),
              "Not removed: \"" + inst + "/full\"\n");
    QTest::mouseClick(control<QPushButton>(list, 1), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !list || !list->isVisible(); }, 5000));

    QTest::mouseClick(ok, Qt::LeftButton);
    ASSERT_TRUE(ended());
}

TEST_F(Dialogs, ARunWithoutFailuresOffersNoDetails) {
    kit::write_log(inst, {{"APPFILES", {file}}});
    auto w = window();
    QTest::mouseClick(control<QPushButton>(open_dialog<ConfirmDialog>("ConfirmDialog"), 1059), Qt::LeftButton);
    auto* progress = open_dialog<ProgressDialog>("ProgressDialog");
    ASSERT_TRUE(progress);
    // Waits on the run itself and not on OK, so the state of both buttons can then be checked as a
    // result.
    ASSERT_TRUE(QTest::qWaitFor([&] { return progress->run_finished(); }, 15000));
    EXPECT_TRUE(control<QPushButton>(progress, 1047)->isEnabled());
    EXPECT_FALSE(control<QPushButton>(progress, 1003)->isEnabled());
    EXPECT_EQ(control<QLabel>(progress, 1063)->text(), "Uninstall successfully completed.");
}

TEST_F(Dialogs, TheDetailsNameAPersonsFileChangedSinceTheInstall) {
    const std::string persons = env.tree.file("inst/natal.nat", std::string(590, ' '));
    InstallRecord record(inst + "/setup.sums");
    // The sums are taken and saved while both files are as installed; the overwrite below must
    // come later, or the record would describe the changed file.
    record.add(persons, *sum_of_file(persons));
    record.add(file, *sum_of_file(file));
    ASSERT_TRUE(record.save());
    // Grows from 590 to 1180 bytes, so it no longer matches its recorded sum. The other file stays
    // as recorded and shows that unchanged files are still removed.
    env.tree.file("inst/natal.nat", std::string(1180, ' '));
    kit::write_log(inst, {{"APPFILES", {persons, file}}});
    auto w = window();
    QTest::mouseClick(control<QPushButton>(open_dialog<ConfirmDialog>("ConfirmDialog"), 1059), Qt::LeftButton);
    auto* progress = open_dialog<ProgressDialog>("ProgressDialog");
    ASSERT_TRUE(progress);
    ASSERT_TRUE(QTest::qWaitFor([&] { return progress->run_finished(); }, 15000));
    EXPECT_TRUE(exists(persons));
    EXPECT_FALSE(exists(file));
    QTest::mouseClick(control<QPushButton>(progress, 1003), Qt::LeftButton);
    QPointer<DetailsDialog> list = open_dialog<DetailsDialog>("DetailsDialog");
    ASSERT_TRUE(list);
    // A file kept on purpose has its own wording, apart from the "Not removed:" of a failure.
    EXPECT_EQ(control<QPlainTextEdit>(list, 1005)->toPlainText().toStdString(),
              "Kept, changed since the install: \"" + persons + "\"\n");
    QTest::mouseClick(control<QPushButton>(list, 1), Qt::LeftButton);
    QTest::mouseClick(control<QPushButton>(progress, 1047), Qt::LeftButton);
    ASSERT_TRUE(ended());
}

TEST_F(Dialogs, TheSharedFileQuestionWaitsForItsAnswer) {
    const std::string a = env.tree.file("inst/shared/liba.so"), b = env.tree.file("inst/shared/libb.so");
    KeyStore keys(env.key_store());
    // The counts go into the key store whose path the window receives, and are saved before it
    // starts.
    keys.set_count(a, 1);
    keys.set_count(b, 1);
    ASSERT_TRUE(keys.save());
    // The two files stand in different sections, so the single "yes to all" has to carry over from
    // one to the other.
    kit::write_log(inst, {{"SHAREDFILES", {a}}, {"STDFILES", {b}}});
    auto w = window();
    QTest::mouseClick(control<QPushButton>(open_dialog<ConfirmDialog>("ConfirmDialog"), 1059), Qt::LeftButton);
    auto* question = open_dialog<SharedFileDialog>("SharedFileDialog");
    ASSERT_TRUE(question);
    EXPECT_EQ(question->windowTitle(), "Remove Shared File?");
    EXPECT_EQ(control<QLabel>(question, 1009)->text().toStdString(),
              "Remove the shared file liba.so of " + inst + "/shared?");
    QTest::keyClick(question, Qt::Key_Escape);   // no answer but the four buttons
    question->close();
    // Gives a wrongly accepted close time to take effect; without the wait the dialog might still
    // look visible.
    QTest::qWait(100);
    EXPECT_TRUE(question->isVisible());
    EXPECT_TRUE(exists(a));
    QTest::mouseClick(control<QPushButton>(question, 1061), Qt::LeftButton);   // yes to all
    auto* progress = open_dialog<ProgressDialog>("ProgressDialog");
    ASSERT_TRUE(QTest::qWaitFor([&] { return progress->run_finished(); }, 15000));
    EXPECT_FALSE(exists(a));
    EXPECT_FALSE(exists(b));   // without a second question
}

TEST_F(Dialogs, ScriptedAnswersLeaveNothingWaiting) {
    const std::string shared = env.tree.file("inst/libs.so");
    KeyStore keys(env.key_store());
    keys.set_count(shared, 1);
    ASSERT_TRUE(keys.save());
    kit::write_log(inst, {{"SHAREDFILES", {shared}}, {"APPFILES", {file}}});
    std::string error;
    // The answers are used in order: "yes" goes to the confirmation, "no" to the shared file. The
    // run therefore goes ahead, removes the application file and keeps the library, and quits with
    // nobody clicking.
    auto w = window(0, ScriptedAnswers::parse("yes,no", error));
    ASSERT_TRUE(ended());
    EXPECT_TRUE(exists(shared));   // the second answer
    EXPECT_FALSE(exists(file));
}

TEST_F(Dialogs, ALogWithoutTextsGivesEmptyCaptions) {
    kit::write_log(inst, {{"APPFILES", {file}}}, "");
    auto w = window();
    auto* confirm = open_dialog<ConfirmDialog>("ConfirmDialog");
    ASSERT_TRUE(confirm);
    EXPECT_EQ(confirm->windowTitle(), "");
    EXPECT_EQ(control<QLabel>(confirm, 1009)->text(), "");
    // Controls are found by number and not by caption, so the dialog can be driven with blank
    // texts. This button ends the run with nothing removed, like Escape.
    QTest::mouseClick(control<QPushButton>(confirm, 1060), Qt::LeftButton);
    ASSERT_TRUE(ended());
    EXPECT_TRUE(exists(file));
}

}  // namespace
