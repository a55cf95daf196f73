#pragma once
// The word-list form's checks: the words field cleaned into the words of a list, and the
// bounds a list must meet before it may go to the hub (title, description, 80 words).
//
// Cleaning: split at line feeds, trim each part, sanitise it, drop it when nothing is
// left, drop a word whose sanitised form came before (exact, case-sensitive; a hash set,
// so a list of thousands of words stays cheap). The count is taken after that, so a list
// cannot reach 80 with repeats or words that sanitise to nothing.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace scrivora {

struct CleanedWords {
    // The kept parts as the player typed them, trimmed: what the field shows.
    std::vector<std::string> shown;
    // The same words sanitised: what the list stores.
    std::vector<std::string> words;
};

class WordlistValidation {
public:
    static constexpr std::size_t kMinTitleLength = 4;
    static constexpr std::size_t kMinDescriptionLength = 5;

    static CleanedWords CleanWords(std::string_view text);
    // Without surrounding white space (ASCII blanks, tabs and line breaks).
    static std::string Trim(std::string_view text);
    // Lengths in UTF-16 units, after trimming.
    static bool TitleValid(std::string_view title);
    static bool DescriptionValid(std::string_view description);
    // The words joined by line feeds.
    static std::string Join(const std::vector<std::string>& words);
    // The number of lines of the raw text, empty ones included (0 for no text).
    static std::size_t RawLineCount(std::string_view text);
};

}  // namespace scrivora
