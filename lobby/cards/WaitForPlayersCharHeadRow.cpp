// The row of heads of players still to submit; a full row moves the heads closer instead of running
// under the buttons.
#include "lobby/cards/WaitForPlayersCharHeadRow.h"

#include "core/log/LogHelper.h"
#include "platform/ui/RectTransform.h"

namespace scrivora {

// Keeps one head per player index in AvatarsByPIdx, which the other methods reach through HeadFor.
// Activate creates missing heads, reuses existing ones and starts them gray.
// UpdateSubmissionStates then recolours them and drops those the table no longer mentions, while
// PlaceInRow only moves and scales heads that exist already, so it has an effect only after
// Activate.
PlayerHeadView* WaitForPlayersCharHeadRow::HeadFor(std::uint8_t playerIndex) const {
    const auto found = AvatarsByPIdx.find(playerIndex);
    return found == AvatarsByPIdx.end() ? nullptr : found->second.Get();
}

void WaitForPlayersCharHeadRow::Activate(const std::vector<WaitingPlayer>& players) {
    if (!CharHeadTemplate.build) return;
    Object().SetActive(true);
    platform::SceneObject* container = CharHeadContainer ? CharHeadContainer.Get() : &Object();
    for (const WaitingPlayer& player : players) {
        PlayerHeadView* head = HeadFor(player.PlayerIndex);
        if (!head) {
            auto* object = platform::SceneObject::Instantiate(CharHeadTemplate, container);
            head = object ? object->GetComponent<PlayerHeadView>() : nullptr;
            // A head that could not be built is not entered in the map, so the player is skipped
            // here and a later Activate tries again.
            if (!head) continue;
        }
        head->Init(player.CharacterId, player.DisplaySafeName, HeadState::Gray, false, false);
        head->ResetAvatarState();
        AvatarsByPIdx[player.PlayerIndex] = head;
        head->Object().SetActive(true);
    }
}

void WaitForPlayersCharHeadRow::UpdateSubmissionStates(const std::map<std::uint8_t, bool>& statePlayerSubmittedByIdx) {
    if (AvatarsByPIdx.empty()) return;
    for (const auto& [index, submitted] : statePlayerSubmittedByIdx) {
        if (PlayerHeadView* head = HeadFor(index)) head->TransitionTo(submitted ? HeadState::Colored : HeadState::Gray);
        else
            LogHelper::Warn("No charHead for playerIdx " + std::to_string(index) + "!");
    }
    // Indexes are collected first and erased in a second loop, because erasing inside this one
    // would invalidate the iterator it stands on.
    for (const auto& [index, head] : AvatarsByPIdx)
        if (!statePlayerSubmittedByIdx.contains(index)) HeadsToRemoveOnSync.insert(index);
    for (std::uint8_t index : HeadsToRemoveOnSync) {
        const auto found = AvatarsByPIdx.find(index);
        if (found == AvatarsByPIdx.end()) continue;
        if (auto* head = found->second.Get()) platform::SceneObject::Destroy(&head->Object());
        AvatarsByPIdx.erase(found);
    }
    HeadsToRemoveOnSync.clear();
}

void WaitForPlayersCharHeadRow::Hide() { Object().SetActive(false); }

void WaitForPlayersCharHeadRow::PlaceInRow(const std::vector<WaitingPlayer>& players, float step) {
    // A full lobby's row keeps to the row's own width: the heads move closer and shrink
    // with the step rather than run under the buttons beside the row.
    const float width = platform::RectTransform::Of(Object()).SizeDelta().x;
    const float wanted = step;
    // With width 600, step 100 and 8 players the step becomes 75 and the scale 0.75. The first
    // head then sits at -75 * 7 / 2 = -262.5 and the last at 262.5. A width of zero leaves the
    // step as given.
    if (width > 0 && !players.empty()) step = std::min(step, width / static_cast<float>(players.size()));
    const float scale = step / wanted;
    const float first = -step * static_cast<float>(players.empty() ? 0 : players.size() - 1) / 2;
    for (std::size_t i = 0; i < players.size(); ++i)
        if (PlayerHeadView* head = HeadFor(players[i].PlayerIndex)) {
            auto& rect = platform::RectTransform::Of(head->Object());
            rect.SetAnchoredPosition({first + step * static_cast<float>(i), 0});
            rect.SetLocalScale({scale, scale, 1});
        }
}

void WaitForPlayersCharHeadRowLayout::UpdateSubmissionStates(
    const std::map<std::uint8_t, bool>& statePlayerSubmittedByIdx) {
    WaitForPlayersCharHeadRow::UpdateSubmissionStates(statePlayerSubmittedByIdx);
    // Refreshed after the base update, so the layout is rebuilt from the heads that remain.
    if (auto* refresher = LayoutRefresher.Get()) refresher->RefreshDelayed();
}

}  // namespace scrivora
