#include "match/prompts/PromptServices.h"

#include "platform/ui/Label.h"

namespace scrivora {

std::string MatchScreenServices::Smart(const std::string& key, const std::map<std::string, std::string>& args) const {
    if (localiseSmart) return localiseSmart(key, args);
    std::string text = key;
    for (const auto& [name, value] : args) text += " " + value;
    return text;
}

// The place the moderation call goes (ConModText.SetText).
void ShowModeratedText(platform::Label& label, const std::string& text) {
    label.SetRichText(false);
    label.SetText(text);
}

}  // namespace scrivora
