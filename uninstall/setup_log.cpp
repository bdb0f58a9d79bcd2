/*
 * Loads a setup log into one normalized text and answers look-ups by scanning that text each time,
 * without building an index. Both ways in, from a file or from bytes, end in load, which checks
 * the data and throws FileException on bad input, so a finished SetupLog has at least one section
 * header. Key look-ups and list walks both start at findSection but end a section differently: the
 * first at any "[", the second only at a line that begins with one.
 */
#include "uninstall/setup_log.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "uninstall/base/exceptions.h"
#include "uninstall/base/file.h"
#include "uninstall/base/utilities.h"

namespace {

// Logs are a few kilobytes; anything this large is not one.
constexpr int64_t kLargestLog = 16 * 1024 * 1024;

std::string replace_all(std::string text, std::string_view from, std::string_view to) {
    // The search resumes behind the inserted text, so a replacement that contains the searched
    // text cannot cause an endless loop.
    for (size_t p = text.find(from); p != std::string::npos; p = text.find(from, p + to.size()))
        text.replace(p, from.size(), to);
    return text;
}

std::string replace_first(std::string text, std::string_view from, std::string_view to) {
    const size_t p = text.find(from);
    if (p != std::string::npos) text.replace(p, from.size(), to);
    return text;
}

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

}  // namespace

std::string unescape_value(std::string_view value) {
    // LF CR, in this order, is what logs written for the uninstaller expect
    return replace_all(replace_all(std::string(value), "\\r", "\n\r"), "\\t", "\t");
}

int leading_int(std::string_view v) {
    size_t i = 0;
    while (i < v.size() && is_blank(v[i])) ++i;
    bool negative = false;
    if (i < v.size() && (v[i] == '+' || v[i] == '-')) negative = v[i++] == '-';
    long long n = 0;
    // Capping at INT_MAX + 1 on each digit prevents overflow and still lets the smallest int
    // through: "99999999999" gives 2147483647, "-99999999999" gives -2147483648, and " -12x" gives
    // -12.
    for (; i < v.size() && v[i] >= '0' && v[i] <= '9'; ++i)
        n = std::min(n * 10 + (v[i] - '0'), static_cast<long long>(INT_MAX) + 1);
    if (negative) n = -n;
    return static_cast<int>(std::min(n, static_cast<long long>(INT_MAX)));
}

std::string fill_text(std::string_view text, std::string_view value) {
    return replace_first(std::string(text), "%1", value);
}

std::string fill_text2(std::string_view text, std::string_view a, std::string_view b) {
    // The second search runs over the first result, so a "%2" brought in by a can be the one that
    // b replaces.
    return replace_first(replace_first(std::string(text), "%1", a), "%2", b);
}

SetupLog::SetupLog(const std::string& folder, const std::string& name) {
    file_ = base::join_path(folder, base::entry_nocase(folder, name));
    File f;
    int64_t size = 0;
    if (!f.open(file_, File::open_read) || !f.size(size)) throw FileException(file_, FileException::cannot_open);
    // Checked before the buffer is allocated, so an oversized file costs no memory.
    if (size > kLargestLog)
        throw FileException(file_, FileException::too_large, "is too large for a setup log");
    // The buffer starts as zeros; were fewer bytes delivered than the size promised, the zeros
    // left over would make load reject the data as binary.
    std::string bytes(static_cast<size_t>(size), '\0');
    size_t got = 0;
    if (!f.read(bytes.data(), bytes.size(), got)) throw FileException(file_, FileException::cannot_open);
    f.close();
    load(bytes);
}

SetupLog SetupLog::from_bytes(std::string_view bytes, const std::string& file) {
    SetupLog log;
    // Set before load runs, because the exceptions thrown there name file_.
    log.file_ = file;
    if (bytes.size() > static_cast<size_t>(kLargestLog))
        throw FileException(file, FileException::too_large, "is too large for a setup log");
    log.load(bytes);
    return log;
}

void SetupLog::load(std::string_view raw) {
    if (raw.empty()) throw FileException(file_, FileException::empty, "is empty");
    // lines end in CR LF; a line ended by LF alone counts as one too
    std::string bytes;
    bytes.reserve(raw.size() + raw.size() / 16);
    for (size_t i = 0; i < raw.size(); ++i) {
        // Puts a CR before each bare LF, so the rest of the class can search for CR LF alone.
        if (raw[i] == '\n' && (i == 0 || raw[i - 1] != '\r')) bytes += '\r';
        bytes += raw[i];
    }

    bool has_section = false;
    int line_number = 0;
    size_t start = 0;
    while (start < bytes.size()) {
        // Dropped lines are counted too, so the number in a message fits the file, whereas the
        // indexes of getLine count kept lines only.
        ++line_number;
        const size_t crlf = bytes.find("\r\n", start);
        const bool last = crlf == std::string::npos;
        const std::string_view line =
            std::string_view(bytes).substr(start, last ? std::string::npos : crlf - start);
        const std::string where = "line " + std::to_string(line_number);
        // Tested before the filter below, so a zero byte in a comment or a short line is refused
        // as well.
        if (line.find('\0') != std::string_view::npos)
            throw FileException(file_, FileException::binary, where + ": holds binary data");
        // "a=1" is kept and "a=" is dropped, unless it is the unterminated last line, which stays
        // even when it is short or a comment.
        const bool kept = last || (line.size() > 2 && line.front() != ';');
        if (kept && !line.empty() && line.front() == '[') {
            // At least one character must stand between the brackets: "[A]" passes, "[]x" is
            // refused.
            if (line.find(']') == std::string_view::npos || line.find(']') < 2)
                throw FileException(file_, FileException::malformed,
                                    where + ": the section header has no closing \"]\"");
            has_section = true;
        }
        if (kept) text_.append(line).append(last ? "" : "\r\n");
        if (last) break;
        start = crlf + 2;
    }
    // Reached when, for example, the file holds nothing but terminated comment lines.
    if (text_.empty()) throw FileException(file_, FileException::empty, "holds no lines");
    if (!has_section) throw FileException(file_, FileException::malformed, "holds no section");
}

bool SetupLog::findSection(std::string_view name, size_t& position) const {
    const std::string header = "[" + std::string(name) + "]";
    for (size_t p = text_.find(header); p != std::string::npos; p = text_.find(header, p + 1)) {
        // Only a header at the start of a line counts; the same text inside a value, as in
        // "x=[Setup]", is passed over.
        if (p == 0 || text_[p - 1] == '\n') {
            position = p;
            return true;
        }
    }
    return false;
}

size_t SetupLog::getValue(std::string& out, std::string_view section, std::string_view key,
                          std::string_view default_value) const {
    out = std::string(default_value);
    size_t header = 0;
    if (!findSection(section, header)) return out.size();
    // for look-ups by key a section ends at the next "[", wherever it stands
    size_t end = text_.find('[', header + 1);
    if (end == std::string::npos) end = text_.size();
    // The leading CR LF ties the key to the start of a line, so "Dir" does not match within
    // "MyDir=". Searching from the header works for the first key too, as the header's own line
    // end serves as that CR LF.
    const std::string needle = "\r\n" + std::string(key) + "=";
    const size_t match = text_.find(needle, header);
    // A match at or past the section's end belongs to a later section, so the default stands.
    if (match == std::string::npos || match >= end) return out.size();
    const size_t from = match + needle.size();
    size_t to = text_.find('\r', from);
    if (to == std::string::npos) to = end;
    // A key that is present with nothing after "=" gives an empty text, not the default.
    out = unescape_value(std::string_view(text_).substr(from, to > from ? to - from : 0));
    return out.size();
}

size_t SetupLog::getValue(char* buffer, size_t size, std::string_view section, std::string_view key,
                          std::string_view default_value) const {
    std::string value;
    getValue(value, section, key, default_value);
    if (size == 0) return 0;
    // Equality is too long as well, because the terminating zero needs a place: a buffer of 4
    // takes "abc" but not "abcd". A return of 0 therefore means either empty or too long.
    if (value.size() >= size) {
        buffer[0] = '\0';
        return 0;
    }
    std::memcpy(buffer, value.data(), value.size());
    buffer[value.size()] = '\0';
    return value.size();
}

int SetupLog::getInt(std::string_view section, std::string_view key, int default_value) const {
    std::string v;
    // Only an empty result selects the default; a value without digits, such as "abc", gives 0.
    return getValue(v, section, key, "") == 0 ? default_value : leading_int(v);
}

bool SetupLog::getBool(std::string_view section, std::string_view key, bool default_value) const {
    std::string v;
    if (getValue(v, section, key, "") == 0) return default_value;
    // Reading v[0] relies on the length test above having ruled out an empty value.
    return std::string_view("YyTt1").find(v[0]) != std::string_view::npos;
}

namespace {

// Walks the list lines of a section: calls visit(start, end) for each until it returns
// false; returns how many lines it visited.
template <typename Visit>
int walk_lines(const std::string& text, size_t header, Visit visit) {
    size_t crlf = text.find("\r\n", header);
    // A header without a line end is the last thing in the text, so no list lines can follow it.
    if (crlf == std::string::npos) return 0;
    size_t start = crlf + 2;
    int n = 0;
    while (start < text.size() && text[start] != '[') {
        crlf = text.find("\r\n", start);
        const size_t end = crlf == std::string::npos ? text.size() : crlf;
        ++n;
        // An unterminated last line is visited once and ends the walk. Text that ends in CR LF
        // leaves start at its end, so no extra empty line is counted.
        if (!visit(start, end) || crlf == std::string::npos) break;
        start = crlf + 2;
    }
    return n;
}

}  // namespace

int SetupLog::countLines(std::string_view section) const {
    size_t header = 0;
    if (!findSection(section, header)) return 0;
    return walk_lines(text_, header, [](size_t, size_t) { return true; });
}

bool SetupLog::getLine(std::string& out, std::string_view section, int index, bool unescape) const {
    out.clear();
    size_t header = 0;
    if (index < 0 || !findSection(section, header)) return false;
    bool found = false;
    int i = 0;
    walk_lines(text_, header, [&](size_t start, size_t end) {
        // Lines before index are skipped by returning true; the wanted one returns false, which
        // stops the walk. An index past the last line leaves found false and out empty.
        if (i++ < index) return true;
        const std::string_view line = std::string_view(text_).substr(start, end - start);
        // Paths need the raw form: unescaped, the "\t" in "C:\temp" would turn into a TAB.
        out = unescape ? unescape_value(line) : std::string(line);
        found = true;
        return false;
    });
    return found;
}
