#pragma once
// The intro of the presentation: one card per chain starter in a row that slides in, the
// row moving to the current chain's card, which grows and gets its start word slapped on,
// and the row sliding out again. Words revealed earlier in a round stay on their cards;
// the first chain of a round hides them all. Main thread only.
#include <memory>
#include <vector>

#include "modes/chain/presentation/ChainPresentationIntroCard.h"

namespace scrivora {

class PresentationCardManager final : public platform::Component {
public:
    static constexpr double kMoveRowSeconds = 0.4;
    static constexpr double kLerpSeconds = 0.25;

    static PresentationCardManager& Build(platform::SceneObject& parent, const ChainPresentationServices& services);

    float HorizontalCardDistance = 535;
    platform::Vector2 CardSize{500, 340};
    platform::Handle<platform::SceneObject> CardRow, OverlayBG;
    std::vector<platform::Handle<ChainPresentationIntroCard>> SpawnedCards;
    int CurrentCardIdx = 0;
    bool AnyCardHighlighted = false;

    void InitPlayers(const std::vector<std::shared_ptr<ChainSummary>>& chainSummaries, bool hideWordslipsOnCards);
    platform::TimedStep PlayPresentation(int chainIdx, bool newMajorRound);
    platform::TimedStep GoToCardAsync(int idx, bool hideNoteOnOldCard);
    void GoToNextCard() { StartStep(GoToCardAsync(CurrentCardIdx + 1, false)); }
    void GoToPreviousCard() { StartStep(GoToCardAsync(CurrentCardIdx - 1, false)); }
    platform::TimedStep MoveInCards();
    platform::TimedStep MoveOutCards();
    void EnsureCapacity(int count);
    void SetPosToCenterFirstCard();
    platform::Vector3 CenteredPositionForIndex(int i) const;
    platform::TimedStep LerpCard(int startIndex, int endIndex);

    bool PresentationPlaying() const { return playing_; }
    bool CurrentCardNoteVisible() const;
    ChainPresentationIntroCard* Card(int i) const;

protected:
    void OnEnabled() override;

private:
    platform::TimedStep MoveRow(float fromY, float toY);

    const ChainPresentationServices* services_ = nullptr;
    int cardCount_ = 0;
    bool playing_ = false;
    bool centeredFirstImageOnSpawn_ = false;
};

}  // namespace scrivora
