#pragma once
// The phone contributor list: one row per contributor, connected players first, then
// the disconnected ones. The player selects a row (its strokes highlight) and then uses
// the common hide, unhide, report and delete buttons; delete works only for the host.
// Main thread only.
#include <functional>

#include "core/RequiredHook.h"
#include "lobby/canvas/contributors/ContributorList.h"
#include "platform/ui/Button.h"
#include "platform/ui/Sprite.h"

namespace scrivora {

class TogglePlayerControl_M;

class ToggleLobbyDrawingPlayer_M final : public ToggleLobbyDrawingPlayer_Abstract {
public:
    platform::Handle<platform::Image> BG;
    std::shared_ptr<const platform::Sprite> Other, Own;
    platform::Handle<platform::SceneObject> SelectedFrame;
    // The row's selection button; usable only for other players.
    platform::Handle<platform::Button> EventTrigger;

    void Init(TogglePlayerControl_Abstract& list, const ContributorCharacter& character, const std::string& nick,
              const std::string& playerId, LobbyDrawModule* canvas, bool isSelf) override;
    void UpdateHead(const ContributorCharacter& character) override;
    void SetHidden(bool hidden) override;
    void SetDisconnected(bool disconnected) override;
    void Select();
    void Unselect();
    void ForceUpdateSelectState();
    void Highlight();
    void Unhighlight();
    bool IsSelected() const { return isSelected_; }

private:
    bool isSelected_ = false;
};

class TogglePlayerControl_M final : public TogglePlayerControl_Abstract {
public:
    // Required: makes one contributor row in the container; no rows without it.
    RequiredHook<ToggleLobbyDrawingPlayer_M*(platform::SceneObject& container)> Prototype{"TogglePlayerControl_M",
                                                                                          "Prototype"};
    platform::Handle<platform::SceneObject> Container;
    platform::Handle<platform::Button> HideButton, UnhideButton, ReportButton, DeleteButton;

    void UpdateContributorList(const std::set<std::string>& ids, LobbyDrawModule* canvas) override;
    void UpdatePlayerState() override;
    void SetPlayerSelected(ToggleLobbyDrawingPlayer_M* row);
    void ForwardHide();
    void ForwardUnhide();
    void ForwardReport();
    void ForwardDelete();
    ToggleLobbyDrawingPlayer_M* SelectedPlayer() const { return selectedPlayer_.Get(); }

protected:
    void OnStarted() override;
    void OnDisabled() override { SetPlayerSelected(nullptr); }

private:
    platform::Handle<ToggleLobbyDrawingPlayer_M> selectedPlayer_;
};

}  // namespace scrivora
