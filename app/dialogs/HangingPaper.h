#pragma once
// The inline wait note of the login pages: a text, an optional close button and a loader.
#include <functional>
#include <string>

#include "platform/runtime/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace scrivora {

class HangingPaper final : public platform::Component {
public:
    platform::Label* HangingPaperText = nullptr;
    platform::Button* HangingPaperCloseButton = nullptr;
    platform::SceneObject* HangingPaperLoader = nullptr;

    void Show(const std::string& text, bool showLoader = true, std::function<void()> buttonAction = {});
    void Hide();
};

}  // namespace scrivora
