// The phone contributor list: rows selected to hide strokes, connected players first.
#include "lobby/canvas/contributors/TogglePlayerControl_M.h"

#include <vector>

#include "lobby/canvas/LobbyDrawModule.h"
#include "platform/ui/Shadow.h"

namespace scrivora {

// ---- phone row -------------------------------------------------------------------------

void ToggleLobbyDrawingPlayer_M::Init(TogglePlayerControl_Abstract& list, const ContributorCharacter& character,
                                      const std::string& nick, const std::string& playerId, LobbyDrawModule* canvas,
                                      bool isSelf) {
    // The order of the steps below matters: button and background are set before SetHidden at the
    // end, which draws the head through UpdateHead.
    ToggleLobbyDrawingPlayer_Abstract::Init(list, character, nick, playerId, canvas, isSelf);
    if (auto* button = EventTrigger.Get()) {
        // The local player's row cannot be pressed, so tapping it never reaches Select and the
        // common buttons never act on oneself.
        button->SetInteractable(!isSelf);
        // The listener holds a handle instead of a raw this and tests it first, so a press that
        // comes after the row is gone does nothing.
        platform::Handle<ToggleLobbyDrawingPlayer_M> self(this);
        button->SetOnlyListener([self] {
            if (self) self->Select();
        });
    }
    if (auto* bg = BG.Get()) {
        bg->SetSprite(isSelf ? Own : Other);
        // The flat colour stands in only when the matching sprite is absent: pale green for the
        // own row, white for another player's.
        if (!(isSelf ? Own : Other))
            bg->color = isSelf ? platform::Color{0.86f, 0.93f, 0.86f, 1} : platform::Color{1, 1, 1, 1};
    }
    SetHidden(false);
}

void ToggleLobbyDrawingPlayer_M::UpdateHead(const ContributorCharacter& character) {
    // A disconnected row keeps the head it already has, so hiding it changes the strokes but not
    // the picture.
    if (IsMissing()) return;
    // Hidden: the outline in black; shown: the character in white.
    if (Hidden()) {
        ShowHead(character.outline, platform::Color{0, 0, 0, 1});
    } else {
        ShowHead(character.sprite, platform::Color::White());
    }
}

void ToggleLobbyDrawingPlayer_M::SetHidden(bool hidden) {
    SetHiddenCommon(hidden);
    UpdateHead(Character());
}

void ToggleLobbyDrawingPlayer_M::SetDisconnected(bool disconnected) {
    // A hidden head is already a black outline, so only a shown head turns grey. Disconnected and
    // hidden gives a grey background with the outline left as it is.
    if (Head) Head->greyscale = disconnected && !Hidden();
    if (BG) BG->greyscale = disconnected;
    SetDisconnectedCommon(disconnected);
}

// Works as a toggle. The list must be told before this row marks itself, because SetPlayerSelected
// unselects every row, this one included, and would wipe a frame set earlier.
void ToggleLobbyDrawingPlayer_M::Select() {
    auto* list = dynamic_cast<TogglePlayerControl_M*>(controller_.Get());
    if (isSelected_) {
        Unselect();
        if (list) list->SetPlayerSelected(nullptr);
        return;
    }
    if (list) list->SetPlayerSelected(this);
    ForceUpdateSelectState();
}

void ToggleLobbyDrawingPlayer_M::Unselect() {
    // The frame doubles as the sign that a highlight is on, so SetPlayerSelected can call this on
    // all rows without sending a highlight change for those that were not selected.
    if (SelectedFrame && SelectedFrame->ActiveSelf()) Unhighlight();
    if (SelectedFrame) SelectedFrame->SetActive(false);
    isSelected_ = false;
}

// Marks this row only. It neither clears other rows nor updates the buttons, so SetPlayerSelected
// has to run before it.
void ToggleLobbyDrawingPlayer_M::ForceUpdateSelectState() {
    if (SelectedFrame) SelectedFrame->SetActive(true);
    Highlight();
    isSelected_ = true;
}

void ToggleLobbyDrawingPlayer_M::Highlight() {
    if (auto* canvas = myDM_.Get()) canvas->SetHighlight(PlayerId(), true);
}

void ToggleLobbyDrawingPlayer_M::Unhighlight() {
    if (auto* canvas = myDM_.Get()) canvas->SetHighlight(PlayerId(), false);
}

// ---- phone list ------------------------------------------------------------------------

void TogglePlayerControl_M::OnStarted() {
    if (!Object().GetComponent<platform::Graphic>()) {
        auto* catcher = Object().AddComponent<platform::Image>();
        catcher->color = {1, 1, 1, 0};
    }
    SetPlayerSelected(nullptr);
}

void TogglePlayerControl_M::UpdateContributorList(const std::set<std::string>& ids, LobbyDrawModule* canvas) {
    // Both dictionaries are refreshed before any row is made, since Init is given the name and
    // character looked up from them.
    UpdateCollabDictionary();
    UpdateCharDictionary();
    const std::string me = Services->LocalPlayerId();
    for (const std::string& id : ids) {
        // Existing rows are kept, with their hidden state. With ids {bob, carol} and rows {bob,
        // dave}, carol is added, bob is untouched and dave is removed below.
        if (contributors_.count(id) || !Prototype || !Container) continue;
        ToggleLobbyDrawingPlayer_M* row = Prototype(*Container);
        if (!row) continue;
        contributors_[id] = platform::Handle<ToggleLobbyDrawingPlayer_Abstract>(row);
        row->Init(*this, GetContributorChar(id), GetContributorNick(id), id, canvas, id == me);
    }
    for (auto it = contributors_.begin(); it != contributors_.end();) {
        if (ids.count(it->first)) {
            ++it;
            continue;
        }
        if (auto* row = it->second.Get()) {
            // Clear the selection while the row is alive and still in the map: SetPlayerSelected
            // then reaches it and takes its highlight off the canvas.
            if (row == SelectedPlayer()) SetPlayerSelected(nullptr);
            platform::SceneObject::Destroy(&row->Object());
        }
        it = contributors_.erase(it);
    }
    UpdatePlayerState();
}

void TogglePlayerControl_M::UpdatePlayerState() {
    std::vector<ToggleLobbyDrawingPlayer_Abstract*> connected, missing;
    for (const ContributorPlayer& player : Services->AllPlayersInclMissing()) {
        ToggleLobbyDrawingPlayer_Abstract* row = Row(player.id);
        if (!row) continue;
        if (row->NickMissing()) row->UpdateNick(GetContributorNick(player.id));
        // Set the connection state before the head, because UpdateHead returns early for a missing
        // row and a returning player would otherwise keep the old picture.
        row->SetDisconnected(player.missing);
        row->UpdateHead(GetContributorChar(player.id));
        (player.missing ? missing : connected).push_back(row);
    }
    // Moving each row to the end in turn yields connected rows, then missing ones, both in the
    // services' order. Rows whose player is no longer listed are not moved and so end up in front.
    for (auto* row : connected) row->Object().SetAsLastSibling();
    for (auto* row : missing) row->Object().SetAsLastSibling();
}

// Stores the selection and sets the common buttons, but leaves the new row unmarked; callers
// follow with ForceUpdateSelectState. Null means no selection: Hide stays visible but disabled,
// and Unhide goes away.
void TogglePlayerControl_M::SetPlayerSelected(ToggleLobbyDrawingPlayer_M* row) {
    for (const auto& [id, handle] : contributors_)
        if (auto* phoneRow = dynamic_cast<ToggleLobbyDrawingPlayer_M*>(handle.Get())) phoneRow->Unselect();
    selectedPlayer_ = platform::Handle<ToggleLobbyDrawingPlayer_M>(row);
    if (!row) {
        if (UnhideButton) UnhideButton->Object().SetActive(false);
        if (HideButton) {
            HideButton->Object().SetActive(true);
            HideButton->SetInteractable(false);
        }
        if (ReportButton) ReportButton->SetInteractable(false);
        if (DeleteButton) DeleteButton->SetInteractable(false);
        return;
    }
    if (HideButton) {
        HideButton->SetInteractable(true);
        HideButton->Object().SetActive(!row->Hidden());
    }
    if (UnhideButton) UnhideButton->Object().SetActive(row->Hidden());
    if (ReportButton) ReportButton->SetInteractable(true);
    // Host status is read at this moment, so a change of host reaches the button the next time a
    // selection is made.
    if (DeleteButton) DeleteButton->SetInteractable(Services->LocalIsHost());
}

void TogglePlayerControl_M::ForwardHide() {
    auto* row = SelectedPlayer();
    if (!row) return;
    Services->PlaySound(ContributorSound::ButtonClick);
    row->SetHidden(true);
    SetPlayerSelected(row);
    // SetPlayerSelected was called to swap Hide for Unhide and has just unselected all rows, so
    // the frame and highlight must be put back.
    row->ForceUpdateSelectState();
}

void TogglePlayerControl_M::ForwardUnhide() {
    auto* row = SelectedPlayer();
    if (!row) return;
    Services->PlaySound(ContributorSound::Back);
    row->SetHidden(false);
    SetPlayerSelected(row);
    row->ForceUpdateSelectState();
}

void TogglePlayerControl_M::ForwardReport() {
    auto* row = SelectedPlayer();
    if (!row) return;
    Services->PlaySound(ContributorSound::ButtonClick);
    row->Report();
}

void TogglePlayerControl_M::ForwardDelete() {
    auto* row = SelectedPlayer();
    if (!row) return;
    Services->PlaySound(ContributorSound::ButtonClick);
    // The selection stays as it is here; the row goes once UpdateContributorList is called without
    // its id.
    row->IssueDeleteLines();
}

}  // namespace scrivora
