// The match screens' services, with moderated text shown masked until accepted.
#include "match/prompts/PromptServices.h"

#include "match/moderation/ConModText.h"
#include "match/moderation/ModerationPanelBuilder.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Label.h"

namespace scrivora {

std::string MatchScreenServices::Smart(const std::string& key, const std::map<std::string, std::string>& args) const {
    if (localiseSmart) return localiseSmart(key, args);
    std::string text = key;
    for (const auto& [name, value] : args) text += " " + value;
    return text;
}

// The label's moderated text element, made on first use: while text moderation applies
// the text shows masked until the player accepts it (pointing at the label, where the
// label takes the pointer).
void ShowModeratedText(platform::Label& label, const std::string& text, MatchContext* match) {
    label.SetRichText(false);
    ConModText* element = label.Object().GetComponent<ConModText>();
    if (element == nullptr) {
        if (match == nullptr) {
            label.SetText(text);
            return;
        }
        element = label.Object().AddComponent<ConModText>(*match);
        element->TargetText = &label;
        BindModerationEvents(*element, *label.Object().AddComponent<platform::EventTrigger>());
    }
    element->SetText(text);
}

}  // namespace scrivora
