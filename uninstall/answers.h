#pragma once
// Answers given in advance, so that no dialog waits for a person: the environment
// variable VK_UNINSTALL_ANSWERS holds a comma list of yes, no, yestoall and notoall,
// used in order, the last one repeating. The confirmation takes the first.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class ScriptedAnswers {
public:
    // The answers of a list; nothing, with error saying why, when a word is none of the
    // four or the list is empty.
    static std::optional<ScriptedAnswers> parse(std::string_view list, std::string& error);
    // From VK_UNINSTALL_ANSWERS: nothing when it is unset or empty; error is set when it
    // is set but wrong.
    static std::optional<ScriptedAnswers> from_environment(std::string& error);

    // The next answer as the shared-file dialog's button: 1059 yes, 1060 no,
    // 1061 yes to all, 1062 no to all.
    int next();
    // The next answer as the confirmation's button: 1059 yes (for yes and yestoall) or
    // 1060 no.
    int next_confirmation();

private:
    std::vector<int> ids_;
    size_t next_ = 0;
};
