#pragma once
// The model of one uninstall: the setup log of the installation folder, the application's
// name from it, and the list of what the removal could not remove. The application
// window owns the one model of the program; common_text reads the dialogs' texts from it.
#include <memory>
#include <string>
#include <vector>

#include "uninstall/base/model.h"
#include "uninstall/setup_log.h"

class UninstallModel : public Model {
public:
    UninstallModel() = default;
    ~UninstallModel() override;

    const SetupLog* log() const { return log_.get(); }
    // The text of key number of COMMON in this model's log ("" when none).
    std::string text(int number) const;
    // Appends a failure: the text of COMMON number, a blank, the path quoted.
    void add_failure(int number, const std::string& path);
    // Each entry: a text of COMMON, a blank, and the path in quotation marks.
    std::vector<std::string> failures;

protected:
    void doClose() override;
    void doOpen(const std::string& folder) override;   // loads folder/setup.log; throws FileException

private:
    std::unique_ptr<SetupLog> log_;
};

// The model whose log common_text reads (the application window's), or none.
void set_app_model(const UninstallModel* model);

// The text of key number in section COMMON of the application model's log; empty when
// there is no such key or no log.
std::string common_text(int number);
// The same into a caller's buffer: at most size - 1 characters and a terminating zero;
// returns the full length of the text.
size_t common_text(int number, char* buffer, size_t size);
