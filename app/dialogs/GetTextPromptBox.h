#pragma once
// The text-entry box: a prompt, an input, OK and cancel. OK, by click or by Enter, only
// takes a text that the validator accepts.
#include <functional>
#include <string>

#include "app/dialogs/PromptBoxes.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/runtime/Callback.h"

namespace scrivora {

// The hover tint of a button, which the UI kit provides; it only needs switching on and off.
class HoverTintSwitch {
public:
    virtual ~HoverTintSwitch() = default;
    virtual void SetEffectActive(bool active) = 0;
};

struct GetTextRequest {
    std::string prompt;
    Callback<void(const std::string&)> submit;
    BoxCallback cancel;
    Callback<bool(const std::string&)> validator;
    int maxLength = 60;
    std::optional<platform::Color> colour;
    bool okOnEnter = false;
    bool blockerShown = true;
    bool blockerButtonEnabled = true;
};

class GetTextPromptBox final : public ColoredBackgroundBox {
public:
    using ColoredBackgroundBox::ColoredBackgroundBox;

    platform::Label* Messagebox = nullptr;
    platform::InputField* InputField = nullptr;
    platform::Button* OkButton = nullptr;
    platform::Image* OkButtonBG = nullptr;
    platform::SceneObject* raycastBlock = nullptr;
    platform::Button* raycastClickListener = nullptr;
    HoverTintSwitch* OkHoverEffect = nullptr;

    CloseAction Show(GetTextRequest request);
    void OkClick();
    void CancelClick() override;
    bool IsDestroyed() const { return destroyed_; }

private:
    bool Validate(const std::string& text);
    Callback<void(const std::string&)> okay_;
    BoxCallback cancel_;
    Callback<bool(const std::string&)> validate_;
    bool destroyed_ = false;
};

}  // namespace scrivora
