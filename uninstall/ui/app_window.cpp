/*
 * Runs the program as a chain of commands: each dialog ends with a number, which its finished
 * handler posts back to OnCommand to open the next dialog or emit quit. The model is opened first
 * and published through set_app_model, which the destructor undoes before the model goes.
 */
#include "uninstall/ui/app_window.h"

#include "platform/qt/dialogos.h"
#include "uninstall/base/exceptions.h"

AppWindow::AppWindow(const std::string& folder, const RunOptions& options, std::optional<ScriptedAnswers> answers)
    : options_(options), answers_(std::move(answers)) {
    setObjectName("AppWindow");
    try {
        model_.open(folder);
    } catch (const FileException& e) {
        mensaje(std::string("Can't open log file\n\n") + e.what(), "Error", caja::ok);
        throw;
    }
    // Comes after open() has succeeded: the destructor does not run when the constructor throws,
    // so the pointer would otherwise outlive model_.
    set_app_model(&model_);
    setWindowTitle(window_text(common_text(1001)));
    setGeometry(0, 0, 200, 46);   // never shown
}

AppWindow::~AppWindow() { set_app_model(nullptr); }

void AppWindow::post(int id) {
    QMetaObject::invokeMethod(this, [this, id] { OnCommand(id); }, Qt::QueuedConnection);
}

void AppWindow::OnCommand(int id) {
    switch (id) {
        case 1030: {
            auto* d = new ConfirmDialog(model_);
            // The dialog has no parent, so this handler must free it. deleteLater is needed
            // because the dialog is still emitting the signal.
            connect(d, &QDialog::finished, this, [this, d](int result) {
                d->deleteLater();
                post(result);
            });
            d->show();
            if (answers_) d->OnCommand(answers_->next_confirmation());
            break;
        }
        case 1031: {
            auto* d = new ProgressDialog(model_, options_, answers_ ? &*answers_ : nullptr);
            connect(d, &QDialog::finished, this, [this, d](int result) {
                d->deleteLater();
                post(result);
            });
            d->show();
            break;
        }
        case 1032:
        case 32775:   // the menu's Exit
            emit quit(0);
            break;
        default: break;   // results of no meaning here
    }
}
