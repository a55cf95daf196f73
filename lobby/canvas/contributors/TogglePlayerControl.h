#pragma once
// The desktop contributor strip: one row per contributor (head and name), connected
// players first, then a separator, then the disconnected ones. With more rows than fit
// (Capacity) the strip slides sideways by the slide buttons or the scroll wheel. A row
// shows its hover glyph and, for the host, the delete and report buttons under the
// pointer; a click hides or shows that player's strokes here. Main thread only.
#include <cstdint>
#include <functional>
#include <vector>

#include "core/RequiredHook.h"
#include "core/scene/PointerEventRelays.h"
#include "lobby/canvas/contributors/ContributorList.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/Sprite.h"

namespace scrivora {

class TogglePlayerControl;

class ToggleLobbyDrawingPlayer final : public ToggleLobbyDrawingPlayer_Abstract {
public:
    platform::Handle<platform::Button> DeleteLineButton, ReportButton;
    std::shared_ptr<const platform::Sprite> HideSprite, UnhideSprite, HideOutline, UnhideOutline;
    platform::Handle<platform::Image> OnHoverTaskGlyph, OnHoverTaskGlyphOutline;
    platform::Handle<platform::Image> Outline;
    // The pointer relays of the row (click, enter, exit, scroll); active only for others.
    std::vector<platform::Handle<TalvenEventHandler>> EventTrigger;

    void Init(TogglePlayerControl_Abstract& list, const ContributorCharacter& character, const std::string& nick,
              const std::string& playerId, LobbyDrawModule* canvas, bool isSelf) override;
    void UpdateHead(const ContributorCharacter& character) override;
    void SetHidden(bool hidden) override;
    void SetDisconnected(bool disconnected) override;
    void Toggle() { SetHidden(!Hidden()); }
    void Highlight();
    void Unhighlight();
    void TryShowDeleteButton();
    void HideButtons();
    void OnScroll(platform::PointerEventData& e);
};

class TogglePlayerControl final : public TogglePlayerControl_Abstract {
public:
    platform::Handle<platform::SceneObject> NeutralElement;
    // Required: makes one contributor row in the container; no rows without it.
    RequiredHook<ToggleLobbyDrawingPlayer*(platform::SceneObject& container)> Prototype{"TogglePlayerControl",
                                                                                        "Prototype"};
    std::int32_t Capacity = 6;
    platform::Handle<platform::SceneObject> Container;
    platform::Handle<platform::SceneObject> Viewport;
    float CellWidth = 64;
    platform::Handle<platform::Button> Left, Right;
    float SlideTime = 0.15f;

    void UpdateContributorList(const std::set<std::string>& ids, LobbyDrawModule* canvas) override;
    void UpdatePlayerState() override;
    void Sort();
    void SlideLeft();
    void SlideRight();
    void OnScroll(platform::PointerEventData& e);
    void CalcSlide();
    void UpdateVisuals();

    std::int32_t CurrIndex() const { return currIndex_; }
    bool Animating() const { return animating_; }
    bool LeftEnabled() const { return Left && Left->Interactable(); }
    bool RightEnabled() const { return Right && Right->Interactable(); }
    const std::vector<platform::Handle<ToggleLobbyDrawingPlayer_Abstract>>& LeftOfNeutral() const { return left_; }
    const std::vector<platform::Handle<ToggleLobbyDrawingPlayer_Abstract>>& RightOfNeutral() const { return right_; }

protected:
    void OnStarted() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnUpdate() override;

private:
    void AnimateToNewPos(float x);
    void SetViewportX(platform::Vector2 position);

    std::int32_t currIndex_ = 0;
    bool animating_ = false;
    platform::Vector2 animTargetPos_{0, 0};
    platform::Vector2 animOrigin_{0, 0};
    float animElapsed_ = 0;
    std::vector<platform::Handle<ToggleLobbyDrawingPlayer_Abstract>> left_, right_;
};

}  // namespace scrivora
