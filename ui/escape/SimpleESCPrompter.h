#pragma once
// Opens a confirmation prompt on Escape (or when an event binding calls OpenEscMenu),
// unless a prompt of its own is open, the last one closed in this very frame, a
// PerformOnESC is enabled or one of PreventIfAnyActive is active.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/Callback.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/SceneObject.h"
#include "ui/kit/UiKitContext.h"

namespace scrivora {

class SimpleESCPrompter : public platform::Component {
public:
    explicit SimpleESCPrompter(UiKitContext& kit) : kit_(&kit) {}

    platform::Event<> OnConfirm;
    // The message's localisation key; kit.uiTexts turns it into the current language.
    std::string Message;
    bool RegisterKeyboardEsc = true;
    std::vector<platform::Handle<platform::SceneObject>> PreventIfAnyActive;

    void OpenEscMenu();
    void HandleAccept();
    void HandleCancel();
    bool PromptOpen() const { return static_cast<bool>(PromptCancelAction); }

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    UiKitContext* kit_;
    Callback<void()> PromptCancelAction;
    std::int64_t ExitPromptLastCloseFrame = -1;
};

}  // namespace scrivora
