// The mode screens' round counter, and the ML variant with the word.
#include "match/widgets/RoundInfoDisplay.h"

#include "match/widgets/MatchWidgets.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"

namespace scrivora {

// Fills the round counter's labels and, for the ML variant, the word, its stars and a delayed
// layout rebuild. A display registers itself in the client's widgets on creation, before any round
// is set. SetWord and OnEnabled merely request the rebuild; OnEndOfFrame performs it once, however
// many requests the frame brought.
void RoundInfoDisplay::OnCreated() {
    if (publishTo_ != nullptr) publishTo_->roundInfo = this;
}

void RoundInfoDisplay::SetRounds(std::uint32_t round, int totalRounds) {
    auto* label = RoundText.Get();
    if (label == nullptr) return;
    const std::map<std::string, std::string> args{{"round", std::to_string(round)},
                                                  {"totalRoundCount", std::to_string(totalRounds)}};
    // Without a smart text, round 2 of 5 reads "2/5".
    label->SetText(smartText_ ? smartText_("Round", args) : std::to_string(round) + "/" + std::to_string(totalRounds));
}

void RoundInfoDisplayML::SetWord(const std::string& word, bool difficult) {
    // Compared before shownWord_ is overwritten, so only a changed word moves the panel.
    if (word != shownWord_ && ShooAway) ShooAway->RetrieveInstant();
    shownWord_ = word;
    if (auto* label = Word.Get()) {
        label->SetRichText(false);
        label->SetText(word);
    }
    if (difficult) Stars.setDifficult();
    else
        Stars.setEasy();
    // A disabled display skips the request, as OnEnabled makes one anyway.
    if (IsActiveAndEnabled()) RebuildAtEndOfFrame();
}

void RoundInfoDisplayML::OnEnabled() { RebuildAtEndOfFrame(); }

void RoundInfoDisplayML::OnEndOfFrame() {
    if (!rebuildPending_) return;
    rebuildPending_ = false;
    if (auto* group = PromptGroup.Get())
        platform::LayoutRebuilder::ForceRebuildLayoutImmediate(platform::RectTransform::Of(group->Object()));
}

}  // namespace scrivora
