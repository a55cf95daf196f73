// The intro's row of starter cards, slid so the current chain's card sits in the centre.
#include "modes/chain/presentation/PresentationCardManager.h"

#include <algorithm>
#include <cmath>

#include "app/dialogs/BoxWidgets.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/StepAwaitables.h"
#include "platform/ui/RectTransform.h"

namespace scrivora {

namespace {
// Moves a row of cards with awaited steps, one axis at a time: MoveRow changes the row's y to
// bring it into view or take it out, and LerpCard changes its x to centre a card. InitPlayers has
// to fill the cards first; PlayPresentation then runs slide in, go to card, show note and slide
// out in that order. CurrentCardIdx and AnyCardHighlighted carry over between runs and tell which
// card is grown. Cards are reused, so cardCount_, not the size of SpawnedCards, is the number in
// use.
constexpr float kRowShownY = 0, kRowHiddenY = -900;

// Slow at both ends and fast in the middle: 0.25 gives about 0.016, 0.5 gives 0.5 and 1 gives 1.
// Both branches meet at 0.5, so the motion has no jump.
float EaseInOutQuint(float t) { return t < 0.5f ? 16 * t * t * t * t * t : 1 - std::pow(-2 * t + 2, 5.0f) / 2; }
}  // namespace

PresentationCardManager& PresentationCardManager::Build(platform::SceneObject& parent,
                                                        const ChainPresentationServices& services) {
    auto* root = platform::SceneObject::Create("IntroCards", &parent);
    boxwidgets::Fill(*root);
    auto* manager = root->AddComponent<PresentationCardManager>();
    manager->services_ = &services;
    auto* overlay = boxwidgets::Panel(*root, "OverlayBG", {0, 0}, {1280, 720}, {0, 0, 0, 0.35f});
    overlay->raycastTarget = false;
    manager->OverlayBG = &overlay->Object();
    overlay->Object().SetActive(false);
    manager->CardRow = &boxwidgets::Place(*root, "CardRow", {0, kRowHiddenY}, {1280, 400}).Object();
    return *manager;
}

void PresentationCardManager::OnEnabled() {
    // The cards start out of view.
    if (CardRow) {
        auto& rect = platform::RectTransform::Of(*CardRow);
        // Only y is reset. x stays, so the row remains centred on the card it last went to.
        rect.SetAnchoredPosition({rect.AnchoredPosition().x, kRowHiddenY});
    }
}

ChainPresentationIntroCard* PresentationCardManager::Card(int i) const {
    // cardCount_ shuts out spare cards left from a longer row. The size check covers a count set
    // while CardRow was empty, when no cards could be built.
    if (i < 0 || i >= cardCount_ || i >= static_cast<int>(SpawnedCards.size())) return nullptr;
    return SpawnedCards[static_cast<std::size_t>(i)].Get();
}

void PresentationCardManager::EnsureCapacity(int count) {
    while (static_cast<int>(SpawnedCards.size()) < count && CardRow) {
        const int i = static_cast<int>(SpawnedCards.size());
        SpawnedCards.emplace_back(
            &ChainPresentationIntroCard::Build(*CardRow, "Card" + std::to_string(i), CardSize, *services_));
    }
    // Cards are never removed: going from 5 to 3 hides cards 3 and 4 for later use. At the default
    // distance of 535, card 2 sits at x 1070.
    for (int i = 0; i < static_cast<int>(SpawnedCards.size()); ++i)
        if (auto* card = SpawnedCards[static_cast<std::size_t>(i)].Get()) {
            card->Object().SetActive(i < count);
            platform::RectTransform::Of(card->Object())
                .SetAnchoredPosition({HorizontalCardDistance * static_cast<float>(i), 0});
        }
    cardCount_ = count;
}

platform::Vector3 PresentationCardManager::CenteredPositionForIndex(int i) const {
    const float d = HorizontalCardDistance;
    // Measures from the middle of the row, unlike LerpCard, which has card 0 at the origin. Three
    // cards at distance 535 give 535, 0 and -535.
    return {d * static_cast<float>(cardCount_ - 1) * 0.5f - d * static_cast<float>(i), 0, 0};
}

void PresentationCardManager::SetPosToCenterFirstCard() {
    if (!CardRow) return;
    auto& rect = platform::RectTransform::Of(*CardRow);
    // Card i sits at D * i in the row: the row's x puts card 0 at the centre.
    rect.SetAnchoredPosition({0, rect.AnchoredPosition().y});
}

void PresentationCardManager::InitPlayers(const std::vector<std::shared_ptr<ChainSummary>>& summaries,
                                          bool hideWordslipsOnCards) {
    EnsureCapacity(static_cast<int>(summaries.size()));
    for (std::size_t i = 0; i < summaries.size(); ++i) {
        auto* card = Card(static_cast<int>(i));
        if (card == nullptr || !summaries[i]) continue;
        const auto& summary = *summaries[i];
        const auto starter = services_->playerById ? services_->playerById(summary.ChainStarterId) : std::nullopt;
        // An empty starter id does not count as own, even if the local id is empty too.
        const bool own = !summary.ChainStarterId.empty() && summary.ChainStarterId == services_->LocalId();
        // Without a lookup, or when it does not know the starter, the card still gets its start
        // info, under a placeholder nick and character.
        if (starter)
            card->Configure(own, starter->nick, starter->character, starter->colour, summary.StartInfo,
                            hideWordslipsOnCards);
        else
            card->Configure(own, "?", "random-" + std::to_string(i), {1, 1, 1, 1}, summary.StartInfo,
                            hideWordslipsOnCards);
    }
    // Centred on the first fill only. Later fills keep x where the last LerpCard left it, in step
    // with CurrentCardIdx.
    if (!centeredFirstImageOnSpawn_) {
        centeredFirstImageOnSpawn_ = true;
        SetPosToCenterFirstCard();
    }
}

bool PresentationCardManager::CurrentCardNoteVisible() const {
    auto* card = Card(CurrentCardIdx);
    return AnyCardHighlighted && card != nullptr && card->WordSlipActive();
}

platform::TimedStep PresentationCardManager::MoveRow(float fromY, float toY) {
    if (!CardRow) co_return;
    auto& rect = platform::RectTransform::Of(*CardRow);
    double t = 0;
    while (t < kMoveRowSeconds) {
        const float a = static_cast<float>(t / kMoveRowSeconds);
        rect.SetAnchoredPosition({rect.AnchoredPosition().x, fromY + (toY - fromY) * a});
        co_await platform::NextFrame();
        t += GetRuntime().DeltaTime();
    }
    // The loop ends short of the target: a last frame at 0.39 s of 0.4 puts the row at y -22.5 on
    // the way from -900 to 0. This sets the exact end.
    rect.SetAnchoredPosition({rect.AnchoredPosition().x, toY});
}

platform::TimedStep PresentationCardManager::MoveInCards() { co_await MoveRow(kRowHiddenY, kRowShownY); }
platform::TimedStep PresentationCardManager::MoveOutCards() { co_await MoveRow(kRowShownY, kRowHiddenY); }

platform::TimedStep PresentationCardManager::LerpCard(int startIndex, int endIndex) {
    if (!CardRow) co_return;
    auto& rect = platform::RectTransform::Of(*CardRow);
    // The row's x puts card i at the centre when it is -D * i.
    const auto xFor = [this](int i) { return -HorizontalCardDistance * static_cast<float>(i); };
    double t = 0;
    for (;;) {
        if (t >= kLerpSeconds) {
            rect.SetAnchoredPosition({xFor(endIndex), rect.AnchoredPosition().y});
            co_return;
        }
        // The factor 4 is 1 / kLerpSeconds (0.25), so the two must change together. At 0.125 s the
        // weight is 0.5 and the row is halfway.
        const float w = EaseInOutQuint(std::clamp(static_cast<float>(4 * t), 0.0f, 1.0f));
        rect.SetAnchoredPosition(
            {xFor(startIndex) + (xFor(endIndex) - xFor(startIndex)) * w, rect.AnchoredPosition().y});
        co_await platform::NextFrame();
        t += GetRuntime().DeltaTime();
    }
}

platform::TimedStep PresentationCardManager::GoToCardAsync(int idx, bool hideNoteOnOldCard) {
    if (cardCount_ == 0) co_return;
    const int target = std::clamp(idx, 0, cardCount_ - 1);
    // The clamp makes GoToNextCard on the last card end here. AnyCardHighlighted is tested as well
    // because CurrentCardIdx starts at 0: without it, a first call for card 0 would return before
    // the card has grown.
    if (target == CurrentCardIdx && AnyCardHighlighted) co_return;
    if (AnyCardHighlighted) {
        if (auto* old = Card(CurrentCardIdx)) {
            // Stops steps still running on the old card, such as a grow, so they do not work
            // against the shrink.
            old->StopAllSteps();
            co_await old->ShrinkCardAsync(hideNoteOnOldCard);
        }
        co_await LerpCard(CurrentCardIdx, target);
        CurrentCardIdx = target;
    } else {
        AnyCardHighlighted = true;
        CurrentCardIdx = target;
        // Nothing has been highlighted yet, so the row still has card 0 at the centre, where
        // InitPlayers put it.
        co_await LerpCard(0, target);
    }
    if (auto* card = Card(CurrentCardIdx)) co_await card->GrowCardAsync();
}

platform::TimedStep PresentationCardManager::PlayPresentation(int chainIdx, bool newMajorRound) {
    // Done before the row slides in, so the last round's words are not seen on the way.
    if (newMajorRound)
        for (int i = 0; i < cardCount_; ++i)
            if (auto* card = Card(i)) card->HideWordslip();
    // Stays true until the last wait is over. The fixed waits add up to 2.3 s and the two row
    // moves to about 0.8 s, on top of the card's own steps.
    playing_ = true;
    if (OverlayBG) OverlayBG->SetActive(true);
    co_await platform::WaitSeconds(0.2);
    co_await MoveInCards();
    co_await platform::WaitSeconds(0.2);
    co_await GoToCardAsync(chainIdx, newMajorRound);
    co_await platform::WaitSeconds(0.2);
    if (auto* card = Card(CurrentCardIdx)) co_await card->ShowNoteAsync();
    co_await platform::WaitSeconds(1.0);
    co_await MoveOutCards();
    co_await platform::WaitSeconds(0.7);
    playing_ = false;
    if (OverlayBG) OverlayBG->SetActive(false);
}

}  // namespace scrivora
