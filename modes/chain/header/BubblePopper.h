#pragma once
// Shows and hides the header's buttons by cross-fading two animation controllers: the
// bubble row's ("Default" / "HideBtns") and the return tag's ("HideReturn" / "ShowReturn").
// One per local player's screen; the header refresh shows them. Main thread only.
#include <string>

#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"

namespace scrivora {

class BubblePopper final : public platform::Component {
public:
    struct CrossFade {
        std::string state;
        float seconds = 0;
    };
    CrossFade bubbleAnim, hideTag;
    platform::Handle<platform::SceneObject> Buttons;    // shown with "Default"
    platform::Handle<platform::SceneObject> ReturnTag;  // shown with "ShowReturn"

    void ShowSpine();
    void HideSpine();
};

}  // namespace scrivora
