#pragma once
// The last lasting colour chosen while drawing one prompt word: a new word starts black,
// the same word keeps its colour.
#include <optional>
#include <string>

#include "platform/ui/UiMath.h"

namespace scrivora {

class PreviousColorStorage {
public:
    void AssignWord(const std::string& word) {
        if (word_ && *word_ == word) return;
        word_ = word;
        savedColor_.reset();
    }
    void AssignColor(platform::Color c) { savedColor_ = c; }
    platform::Color GetColor() const { return savedColor_.value_or(platform::Color{0, 0, 0, 1}); }

private:
    std::optional<std::string> word_;
    std::optional<platform::Color> savedColor_;
};

}  // namespace scrivora
