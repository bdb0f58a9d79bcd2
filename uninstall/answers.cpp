/*
 * Turns a comma list of words into button numbers once, then hands them out one per call. Parsing
 * refuses the whole list at the first unknown word, so a parsed object holds at least one answer,
 * and next() relies on that when it indexes without a check. Dialogs and the confirmation draw on
 * the same position.
 */
#include "uninstall/answers.h"

#include <cstdlib>

#include "platform/rutas.h"

std::optional<ScriptedAnswers> ScriptedAnswers::parse(std::string_view list, std::string& error) {
    static constexpr std::pair<std::string_view, int> words[] = {
        {"yes", 1059}, {"no", 1060}, {"yestoall", 1061}, {"notoall", 1062}};
    ScriptedAnswers a;
    // The <= also lets the empty word after a final comma be looked at and refused: "yes," has
    // size 4 and start reaches 4.
    for (size_t start = 0; start <= list.size();) {
        size_t comma = list.find(',', start);
        if (comma == std::string_view::npos) comma = list.size();
        std::string_view word = list.substr(start, comma - start);
        while (!word.empty() && word.front() == ' ') word.remove_prefix(1);
        while (!word.empty() && word.back() == ' ') word.remove_suffix(1);
        int id = 0;
        for (const auto& [w, i] : words)
            if (iguales_sin_caso(word, w)) id = i;
        if (id == 0) {
            error = "VK_UNINSTALL_ANSWERS: \"" + std::string(word) + "\" is none of yes, no, yestoall, notoall";
            return std::nullopt;
        }
        a.ids_.push_back(id);
        start = comma + 1;
    }
    return a;
}

std::optional<ScriptedAnswers> ScriptedAnswers::from_environment(std::string& error) {
    const char* list = std::getenv("VK_UNINSTALL_ANSWERS");
    if (!list || !*list) return std::nullopt;
    return parse(list, error);
}

int ScriptedAnswers::next() {
    const int id = ids_[next_];
    if (next_ + 1 < ids_.size()) ++next_;
    return id;
}

int ScriptedAnswers::next_confirmation() {
    const int id = next();
    return id == 1059 || id == 1061 ? 1059 : 1060;
}
