#pragma once
// The uninstaller's dialogs: the confirmation, the progress of the removal, the
// shared-file question and the details of what was not removed. Every text comes from
// COMMON of setup.log. Controls carry the objectName "id" and their number ("id1059").
// A dialog ends with done(result); whoever opened it reads the result from finished().
#include <QDialog>

#include <atomic>
#include <memory>
#include <string>

#include "uninstall/removal.h"

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class ScriptedAnswers;

// How the removal run is set up: tests point it at their own program and key store.
struct RunOptions {
    std::string program;     // started in its one-folder mode; empty: the running program
    std::string key_store;   // empty: the user's key store
    int pause_ms = 200;
};

// A text of setup.log or a path as the window shows it; line breaks become "\n".
QString window_text(const std::string& text);

// Dialog 159: "Confirm File Deletion". Yes ends it with 1031, No and Escape with 1032.
class ConfirmDialog : public QDialog {
    Q_OBJECT
public:
    explicit ConfirmDialog(const UninstallModel& model);
    bool OnInitDialog();
    bool OnCommand(int id);

    QPushButton* yes;   // 1059
    QPushButton* no;    // 1060
    QLabel* text;       // 1009
    QLabel* icon;       // 1015

protected:
    void reject() override;

private:
    const UninstallModel& model_;
};

// Dialog 146: "Remove Programs From Your Computer". Starts the removal run when it opens,
// ticks off its six groups, and offers OK (ending it with 1032) only when the run has
// finished, Details only when something was not removed. It cannot be closed otherwise.
class ProgressDialog : public QDialog, public RemovalSink {
    Q_OBJECT
public:
    ProgressDialog(UninstallModel& model, const RunOptions& options, ScriptedAnswers* answers);
    ~ProgressDialog() override;
    bool OnInitDialog();
    bool OnCommand(int id, int code);
    bool run_finished() const { return finished_; }

    QLabel* text;              // 1009
    QLabel* groups[6];         // 1010 ... 1014, 1054
    QLabel* bullets[6];        // 1020 ... 1025
    QProgressBar* progress;    // 1062
    QLabel* status;            // 1063
    QPushButton* ok;           // 1047
    QPushButton* details;      // 1003

    // The run's side, called on the worker thread.
    void set_range(int total) override;
    void step() override;
    void command(int id) override;
    void post_command(int id) override;
    int ask_shared_file(const std::string& path) override;
    void message(const std::string& text, const std::string& title) override;

protected:
    void reject() override {}
    void closeEvent(QCloseEvent* e) override;

private:
    // Runs f on the window thread and waits for it.
    template <typename F>
    void on_window_thread(F f);

    UninstallModel& model_;
    RunOptions options_;
    ScriptedAnswers* answers_;
    std::unique_ptr<RemovalWorker> worker_;
    int step_ = 1;
    bool finished_ = false;
    std::atomic<bool> closing_{false};
};

// Dialog 167: "Remove Shared File?" about one file; ends with the button pressed (1059
// yes, 1060 no, 1061 yes to all, 1062 no to all). Escape and the close box do nothing.
class SharedFileDialog : public QDialog {
    Q_OBJECT
public:
    SharedFileDialog(QWidget* owner, const UninstallModel& model, const std::string& path);
    bool OnCommand(int id);

    QPushButton* buttons[4];   // 1059, 1061, 1060, 1062
    QLabel* text;              // 1009

protected:
    void reject() override {}
    void closeEvent(QCloseEvent* e) override;
};

// Dialog 168: the failure list, one line each. OK ends it with 0; nothing else does.
class DetailsDialog : public QDialog {
    Q_OBJECT
public:
    explicit DetailsDialog(const UninstallModel& model);
    bool OnCommand(int id);

    QPushButton* ok;          // 1
    QPlainTextEdit* edit;     // 1005

protected:
    void reject() override {}
    void closeEvent(QCloseEvent* e) override;
};
