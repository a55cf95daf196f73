// Shows a trust rank as an icon, clamping ranks to 1..6, fetched by player id.
#include "lobby/trust/TrustIcon.h"

#include "lobby/trust/TrustManager.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace scrivora {

void TrustIcon::OnStarted() {
    if (SetStatic) SetRank(StaticRank);
    else if (DisableWhileNoRank && !_isSet)
        Hide();
}

void TrustIcon::SetRank(std::uint8_t rank) {
    auto* sprite = RankSprite.Get();
    auto* number = RankNum.Get();
    if (!sprite || !number) return;
    Object().SetActive(true);
    _isSet = true;
    const int shown = ShownRank(rank);
    shown_ = shown;
    const auto index = static_cast<std::size_t>(shown - 1);
    // The arrays come with the scene; a short one leaves that part as it is.
    if (index < RankSprites.size()) sprite->SetSprite(RankSprites[index]);
    number->SetText(std::to_string(shown));
    if (index < NumColors.size()) number->color = NumColors[index];
    if (index < NumPositions.size())
        platform::RectTransform::Of(number->Object()).SetAnchoredPosition(NumPositions[index]);
}

void TrustIcon::Set(const std::string& playerId) {
    Hide();
    if (!trust_) return;
    trust_->GetRank(playerId, [self = platform::Handle<TrustIcon>(this)](std::uint8_t rank) {
        if (auto* icon = self.Get()) icon->SetRank(rank);
    });
}

void TrustIcon::Hide() { Object().SetActive(false); }

void TrustIconSliderValueGetter::OnEnabled() {
    if (Getter && Setter) Setter->SetRank(static_cast<std::uint8_t>(Getter->SelectedValue() + 1));
}

}  // namespace scrivora
