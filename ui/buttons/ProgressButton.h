#pragma once
// Hold to confirm: after Click the button fills its ring while the pointer stays on it
// and the primary input (or, with UsesShortCut, the shortcut) is held; held past
// RequiredTime it runs ThenExecute. Releasing, leaving the button (unless a shortcut may
// hold it) or disabling it cancels.
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Handle.h"
#include "platform/ui/Image.h"
#include "ui/kit/UiKitContext.h"

namespace scrivora {

class ProgressButton final : public platform::Component {
public:
    explicit ProgressButton(const UiKitContext& kit) : kit_(&kit) {}

    float RequiredTime = 1.0f;
    bool UseRealTime = false;
    platform::Handle<platform::Image> WaitRing;
    std::vector<platform::Handle<platform::Image>> Additionals;
    bool UsesShortCut = false;
    int ShortCut = 0;  // the menus' shortcut id
    platform::Event<> ThenExecute;
    platform::Event<> OnProgressStartSound, OnProgressStopSound, OnExecuteSound;

    void Click();
    void ActivateViaShortcut();
    void Cancel();

    bool IsPressed() const { return pressed_; }
    bool TriggeredViaShortcut() const { return viaShortcut_; }
    float Progress() const { return progress_; }
    bool WasFilling() const { return progress_ > 0; }

    // A UI hit under the pointer is this object or one of its direct children.
    bool PointerOverButton() const;

protected:
    void OnUpdate() override;
    void OnDisabled() override;

private:
    bool InputHeld() const;
    void Advance();

    const UiKitContext* kit_;
    bool pressed_ = false;
    bool viaShortcut_ = false;
    float progress_ = 0;
};

}  // namespace scrivora
