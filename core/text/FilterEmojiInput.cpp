// Refuses emoji and symbol characters as they are typed into a field.
#include "core/text/FilterEmojiInput.h"

#include "platform/text/CharClass.h"

namespace scrivora {

char16_t FilterEmojiInput::Validate(std::u16string_view /*text*/, int /*charIndex*/, char16_t addedChar) {
    using platform::GeneralCategory;
    switch (platform::CategoryOf(addedChar)) {
        case GeneralCategory::NonSpacingMark:
        case GeneralCategory::Surrogate:
        case GeneralCategory::ModifierSymbol:
        case GeneralCategory::OtherSymbol: return u'\0';
        default: return addedChar;
    }
}

}  // namespace scrivora
