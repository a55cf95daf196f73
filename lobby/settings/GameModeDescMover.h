#pragma once
// The description card that follows the pointer over the mode buttons. A move eases to
// the new button over MoveTime; the texts fade out over the first half and the new texts
// appear in the second half at a x 0.5 (as the design has it), then 1 at the end.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/RequiredHook.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiMath.h"

namespace scrivora {

class GameModeButton;

// One move of the card, advanced per frame.
struct DescCardShift {
    platform::Vector2 from, target;
    float moveTime = 0.2f;
    float passed = 0;
    bool swapped = false;  // the new texts are shown
    bool done = false;

    struct Frame {
        platform::Vector2 position;
        float alpha = 1;
    };
    // Advances by the frame's seconds; the position and text alpha to show.
    Frame Advance(float frameSeconds);
};

class GameModeDescMover final : public platform::Component {
public:
    std::vector<platform::Handle<GameModeButton>> Parents;
    float TimeOut = 0.4f;
    float MoveTime = 0.2f;
    platform::Handle<platform::CanvasGroup> TextCanvasGroup;
    platform::Handle<platform::Label> Description, Title;
    platform::Vector2 Offset{0, 0};
    // Phones show descriptions only on the read-only page; set by the page.
    bool isMobile = false;
    // Required: the page's read-only switch and host check decide whether a card shows.
    RequiredHook<bool()> pageReadOnly{"GameModeDescMover", "pageReadOnly"};
    RequiredHook<bool()> localUserIsHost{"GameModeDescMover", "localUserIsHost"};

    void AssignToMe(int idx) { AssignToMe(idx, true); }
    void AssignToMe(int idx, bool show);
    void Show();
    void StartTimeout();
    void StopTimeOutIfPresent() { timeOutLeft_ = -1; }
    void HideImmediately();
    platform::Vector2 GetPos(int idx) const;
    bool IsVisible() const { return isVisible_; }
    bool Moving() const { return shift_.has_value(); }

protected:
    void OnUpdate() override;
    // Hidden whenever disabled (the object is already going inactive).
    void OnDisabled() override;

private:
    void SetTexts(const GameModeButton& button);
    void SetAlpha(float alpha);
    void Place(platform::Vector2 position);
    platform::Vector2 Position() const;

    bool isVisible_ = false;
    int idx_ = 0;
    float timeOutLeft_ = -1;
    std::optional<DescCardShift> shift_;
    std::string pendingTitle_, pendingDesc_;
};

}  // namespace scrivora
