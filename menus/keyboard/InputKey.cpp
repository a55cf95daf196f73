// Maps stored key codes to the platform's and back through one table.
#include "menus/keyboard/InputKey.h"

#include <array>

namespace scrivora {
namespace {

// Keeps one row for each stored key and answers lookups in both directions from it.
// Stored-to-platform lookups index the rows through Row, which checks the range first;
// platform-to-stored lookups use a second array derived from the rows at compile time. Both tables
// are constant, so no call order matters.
struct KeyRow {
    std::string_view name;
    platform::KeyCode platformKey;
    bool typesCharacter;
};

// The enum and these rows expand from the same list, so a row's position equals its stored number:
// kKeys[40] is Z.
constexpr std::array<KeyRow, static_cast<std::size_t>(InputKey::Count)> kKeys{{
#define SCRIVORA_INPUT_KEY_ROW(name, platformKey, typesCharacter) \
    {#name, platform::KeyCode::platformKey, typesCharacter},
    SCRIVORA_INPUT_KEYS(SCRIVORA_INPUT_KEY_ROW)
#undef SCRIVORA_INPUT_KEY_ROW
}};

// Platform key -> stored key, built once from the same table.
constexpr auto kFromPlatform = [] {
    // Value-initialised slots are 0, which is InputKey::None, so platform keys without a row map
    // to None.
    std::array<InputKey, static_cast<std::size_t>(platform::KeyCode::Count)> table{};
    for (std::size_t i = 0; i < kKeys.size(); ++i)
        if (kKeys[i].platformKey != platform::KeyCode::None)
            table[static_cast<std::size_t>(kKeys[i].platformKey)] = static_cast<InputKey>(i);
    return table;
}();

const KeyRow* Row(InputKey key) {
    const auto index = static_cast<std::int32_t>(key);
    return IsInputKey(index) ? &kKeys[static_cast<std::size_t>(index)] : nullptr;
}

}  // namespace

bool IsInputKey(std::int32_t number) { return number >= 0 && number < static_cast<std::int32_t>(InputKey::Count); }

std::string_view InputKeyName(InputKey key) {
    if (const KeyRow* row = Row(key)) return row->name;
    return "?";
}

std::optional<platform::KeyCode> ToPlatformKey(InputKey key) {
    const KeyRow* row = Row(key);
    if (!row || row->platformKey == platform::KeyCode::None) return std::nullopt;
    return row->platformKey;
}

InputKey FromPlatformKey(platform::KeyCode key) {
    // A negative value would become a huge index here, which the bounds check below turns into
    // None.
    const auto index = static_cast<std::size_t>(key);
    return index < kFromPlatform.size() ? kFromPlatform[index] : InputKey::None;
}

bool TypesCharacter(InputKey key) {
    const KeyRow* row = Row(key);
    return row && row->typesCharacter;
}

}  // namespace scrivora
