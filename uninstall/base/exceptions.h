#pragma once
// The failures of the uninstaller, thrown by value and caught by reference to the base.
// The kind tells the top level what to show: 0 and 3 get a box, 1 has shown its own.
#include <exception>
#include <string>

class AppException : public std::exception {
public:
    explicit AppException(int kind) : kind_(kind) {}
    int kind() const { return kind_; }

private:
    int kind_;
};

// A failed system call: its fixed message and the error number at the time.
class WinException : public AppException {
public:
    WinException(const char* message, int error) : AppException(0), message_(message), error_(error) {}
    const char* what() const noexcept override { return message_; }
    int error() const { return error_; }

private:
    const char* message_;
    int error_;
};

// A file that could not be used. The detail says what was wrong with it, with the line
// where that applies.
class FileException : public AppException {
public:
    enum Reason { missing = 1, cannot_open = 2, empty = 3, binary = 4, malformed = 5, too_large = 6 };
    FileException(std::string file, int reason, std::string detail = {})
        : AppException(1), file_(std::move(file)), reason_(reason), detail_(std::move(detail)) {
        text_ = file_ + ": " + (detail_.empty() ? "cannot be opened" : detail_);
    }
    const std::string& file() const { return file_; }
    int reason() const { return reason_; }
    const std::string& detail() const { return detail_; }
    const char* what() const noexcept override { return text_.c_str(); }

private:
    std::string file_;
    int reason_;
    std::string detail_, text_;
};

// A model used out of turn: 1 = busy (open or close during an opening), 2 = save while
// not busy.
class ModelException : public AppException {
public:
    explicit ModelException(int reason) : AppException(3), reason_(reason) {}
    int reason() const { return reason_; }
    const char* what() const noexcept override { return "Model Exception"; }

private:
    int reason_;
};
