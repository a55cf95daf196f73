#pragma once
// The per-character check that keeps emoji and symbols out of a text field while the
// player types. The screen component installs Validate as its input field's validator.
#include <string_view>

namespace scrivora {

class FilterEmojiInput {
public:
    // The character to insert, or 0 to reject: rejected are non-spacing marks, either half
    // of a surrogate pair (nearly all emoji), modifier symbols and other symbols.
    static char16_t Validate(std::u16string_view text, int charIndex, char16_t addedChar);
};

}  // namespace scrivora
