#pragma once
// The hidden application window: it owns the uninstall model and chains the dialogs.
// Command 1030 opens the confirmation; its Yes (1031) opens the progress dialog; No or
// the end of the run (1032) ends the program through quit().
#include <QWidget>

#include <optional>
#include <string>

#include "uninstall/answers.h"
#include "uninstall/ui/dialogs.h"
#include "uninstall/uninstall_model.h"

class AppWindow : public QWidget {
    Q_OBJECT
public:
    // Opens the model on folder's setup.log; when that fails, shows "Can't open log file"
    // and throws the FileException on. With answers, no dialog waits for a person.
    AppWindow(const std::string& folder, const RunOptions& options, std::optional<ScriptedAnswers> answers);
    ~AppWindow() override;

    // A command to this window, handled once the current event is done.
    void post(int id);
    void OnCommand(int id);

    UninstallModel& model() { return model_; }

signals:
    // The window is gone: the program ends with code.
    void quit(int code);

private:
    UninstallModel model_;
    RunOptions options_;
    std::optional<ScriptedAnswers> answers_;
};
