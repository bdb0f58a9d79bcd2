#pragma once
// The installer's log setup.log as the uninstaller reads it: 8-bit text in sections.
// On loading, lines of two characters or fewer and comment lines (";") are dropped,
// except the text after the last line end, which is kept as it stands. Sections and keys
// are matched exactly, with case. Values read by key turn the pairs backslash-r into
// LF CR and backslash-t into TAB; list lines are taken as written.
#include <string>
#include <string_view>

class SetupLog {
public:
    // Loads folder/name (the name matched without regard to case). Throws FileException
    // when the file cannot be read, is empty, holds binary data, is too large or has a
    // section header without its closing "]".
    SetupLog(const std::string& folder, const std::string& name);
    // The same checks and rules over bytes already read; file names the messages.
    static SetupLog from_bytes(std::string_view bytes, const std::string& file);

    // Position of the header "[name]" at the start of a line.
    bool findSection(std::string_view name, size_t& position) const;

    // The key's value unescaped, or the default when the section or the key is missing;
    // returns the length of the result.
    size_t getValue(std::string& out, std::string_view section, std::string_view key,
                    std::string_view default_value) const;
    // The same into a caller's buffer: the value and its terminating zero when it fits,
    // else the empty text and 0.
    size_t getValue(char* buffer, size_t size, std::string_view section, std::string_view key,
                    std::string_view default_value) const;
    // The value's leading decimal number (blanks, sign, digits); the default when the
    // value is missing or empty.
    int getInt(std::string_view section, std::string_view key, int default_value) const;
    // True for a value beginning with Y, y, T, t or 1; the default when missing or empty.
    bool getBool(std::string_view section, std::string_view key, bool default_value) const;

    // List lines of a section: from the line after its header up to a line that begins
    // with "[" or the end of the text.
    int countLines(std::string_view section) const;
    bool getLine(std::string& out, std::string_view section, int index, bool unescape) const;

    const std::string& text() const { return text_; }
    const std::string& file() const { return file_; }

private:
    SetupLog() = default;
    void load(std::string_view bytes);

    std::string text_;   // the kept lines, each with its CR LF
    std::string file_;
};

// The leading decimal number of a text: blanks, an optional sign, digits up to the first
// other character (0 without digits), held within the range of int.
int leading_int(std::string_view text);

// The pairs backslash-r and backslash-t replaced, in that order.
std::string unescape_value(std::string_view value);

// text with its first "%1" replaced by value.
std::string fill_text(std::string_view text, std::string_view value);
// text with its first "%1" replaced by a, then the first "%2" of the result by b.
std::string fill_text2(std::string_view text, std::string_view a, std::string_view b);
