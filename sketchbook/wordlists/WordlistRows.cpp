// What the word-list browsers share: odd-even colouring, services and the player id.
#include "sketchbook/wordlists/WordlistRows.h"

#include "core/text/TalvenStringExt.h"
#include "platform/runtime/SceneObject.h"
#include "sketchbook/wordlists/WordlistManager.h"
#include "sketchbook/wordlists/browsers/WordlistRowLook.h"

namespace scrivora {

// Gives the browsers their common base: filling a row, alternating row looks, reaching the
// window's services and initialising once. Services and player id come through wordlistManager and
// fall back to empty values without it, and names written by players pass through SanitizeChat
// before a label gets them.
void WordlistEntry::Initialise(Language language, const std::string& title, const std::string& author,
                               std::size_t wordCount, const std::string& authorId) {
    const std::string player = Services && Services->localPlayerId ? Services->localPlayerId() : std::string();
    // An unknown player id owns nothing, even if the list's author id is empty too.
    Own = !player.empty() && authorId == player;
    if (auto* image = LanguageImage.Get(); image && Services && Services->languageFlag)
        image->SetSprite(Services->languageFlag(language));
    if (auto* label = Title.Get()) label->SetText(TalvenStringExt::SanitizeChat(title));
    if (auto* label = Author.Get()) {
        label->SetText(Own && Services && Services->uiTexts ? Services->uiTexts->UiText("You")
                                                            : TalvenStringExt::SanitizeChat(author));
    }
    if (auto* label = WordCount.Get()) {
        label->SetText(std::to_string(wordCount));
        if (wordCount < ZoWordlist::MIN_WORDSET_WORDS) label->color = InsufficientWordsColor;
    }
}

void WordlistBrowser::ColorOddEven() {
    auto* parent = Parent.Get();
    if (parent == nullptr) return;
    bool even = true;
    for (platform::SceneObject* child : parent->Children()) {
        // Hidden rows do not flip the parity: with the second of four rows hidden, the first is
        // even, the third odd and the fourth even.
        if (!child->ActiveSelf()) continue;
        if (auto* row = child->GetComponent<ZoRow>()) row->SetEven(even);
        even = !even;
    }
    PaintWordlistRows(*parent);
}

const WordlistWindowServices& WordlistBrowser::Services() const {
    // Static because a reference to it is returned.
    static const WordlistWindowServices none;
    return wordlistManager ? wordlistManager->Services() : none;
}

std::string WordlistBrowser::PlayerId() const {
    const auto& id = Services().rows.localPlayerId;
    return id ? id() : std::string();
}

void WordlistBrowser::OnCreated() {
    if (_initialised) return;
    // Set before the call, so a nested OnCreated would not initialise twice.
    _initialised = true;
    Initialize();
}

}  // namespace scrivora
