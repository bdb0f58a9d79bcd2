/*
 * Serves the texts and failure list of one uninstall from section COMMON of its setup log. Opening
 * loads the log and the application's name; text then looks keys up by number, and common_text
 * does so through the registered model.
 */
#include "uninstall/uninstall_model.h"

#include <algorithm>
#include <cstring>

namespace {
const UninstallModel*& app_model() {
    static const UninstallModel* m = nullptr;
    return m;
}
}  // namespace

UninstallModel::~UninstallModel() { failures.clear(); }

void UninstallModel::doClose() { log_.reset(); }

void UninstallModel::doOpen(const std::string& folder) {
    // If loading throws, the assignment never happens and the previous log stays.
    log_ = std::make_unique<SetupLog>(folder, "setup.log");
    log_->getValue(title_, "COMMON", "Application_Name", "");
}

// Only the pointer is kept, so the model must outlive its registration.
void set_app_model(const UninstallModel* model) { app_model() = model; }

std::string UninstallModel::text(int number) const {
    std::string t;
    if (log_) log_->getValue(t, "COMMON", std::to_string(number), "");
    return t;
}

void UninstallModel::add_failure(int number, const std::string& path) {
    failures.push_back(text(number) + " \"" + path + "\"");
}

std::string common_text(int number) { return app_model() ? app_model()->text(number) : std::string(); }

size_t common_text(int number, char* buffer, size_t size) {
    const std::string text = common_text(number);
    if (size == 0) return text.size();
    // With size 5, "Remove" is stored as "Remo" and 6 is returned, so a result of size or more
    // means the text was cut.
    const size_t n = std::min(text.size(), size - 1);
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return text.size();
}
