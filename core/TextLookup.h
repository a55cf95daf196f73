#pragma once
// The UI texts of one client, for the screens and bags that show a text by key. One
// shared interface instead of a `localise` hook in every bag: the client context holds
// the real one (the client's language tables) and tests hand the shared fake.
#include <functional>
#include <string>

namespace scrivora {

class TextLookup {
public:
    virtual ~TextLookup() = default;
    // The text of the UI key `key` ("Chat" for "UIKey.Chat") in the current language.
    virtual std::string UiText(const std::string& key) const = 0;
};

// For headless clients and tools, which have no language tables: the text of a key is
// the key itself, so logs and checks still read which text was meant.
class NullTextLookup final : public TextLookup {
public:
    std::string UiText(const std::string& key) const override { return key; }
};

// The text of `key`, or the key itself where a bag was given no lookup.
inline std::string UiTextOf(const TextLookup* texts, const std::string& key) {
    return texts != nullptr ? texts->UiText(key) : key;
}

// The same as a function, for code that takes its texts as one.
inline std::function<std::string(const std::string&)> UiTextFunction(const TextLookup* texts) {
    return [texts](const std::string& key) { return UiTextOf(texts, key); };
}

}  // namespace scrivora
