#pragma once
// ConMod: content moderation.
// The pager of the moderation help pages: one page shown at a time, left and right
// buttons usable only where there is a page to go to, and a slotted slider with one notch
// per page that follows the page and picks it. Main thread only.
#include <functional>
#include <vector>

#include "core/RequiredHook.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Button.h"
#include "ui/forms/pickers/SlottedSlider.h"

namespace scrivora {

class ConModGuideControl final : public platform::Component {
public:
    platform::Handle<platform::Button> LeftButton, RightButton;
    platform::Handle<SlottedSlider> Slider;
    std::vector<platform::Handle<platform::SceneObject>> Pages;
    // The panel builder passes on the moderation hooks' click.
    RequiredHook<void()> clickSound{"ConModGuideControl", "clickSound"};

    int Index() const { return index_; }
    void Left();
    void Right();
    void OnSliderChanged(int notch);

protected:
    // References are set after the component is added: it subscribes when first enabled.
    void OnEnabled() override;
    void OnDestroyed() override;

private:
    void Refresh();

    int index_ = 0;
    bool subscribed_ = false;
    platform::SubscriptionId left_ = 0, right_ = 0, slider_ = 0;
};

}  // namespace scrivora
