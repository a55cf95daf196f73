// Opens its confirmation prompt on Escape, unless one of its own is open or just closed.
#include "ui/escape/SimpleESCPrompter.h"

#include "platform/runtime/Runtime.h"
#include "ui/escape/PerformOnESC.h"

namespace scrivora {

void SimpleESCPrompter::OnEnabled() {
    // The component's own address is the key of the entry, and OnDisabled takes it out by the same
    // key. RegisterKeyboardEsc is read again there, so keep it unchanged while the component is
    // enabled.
    if (RegisterKeyboardEsc) kit_->escape.Add(this, [this] { OpenEscMenu(); });
}

void SimpleESCPrompter::OnDisabled() {
    if (RegisterKeyboardEsc) kit_->escape.Remove(this);
}

void SimpleESCPrompter::OpenEscMenu() {
    if (PromptCancelAction) return;
    // Without the frame stamp, the Escape press that closed the prompt could open it again within
    // the same frame.
    if (ExitPromptLastCloseFrame == GetRuntime().FrameCount()) return;
    if (PerformOnESC::AnyActive(*kit_)) return;
    for (const auto& blocker : PreventIfAnyActive) {
        if (auto* object = blocker.Get(); object != nullptr && object->ActiveInHierarchy()) return;
    }
    const std::string text = UiTextOf(kit_->uiTexts, Message);
    // The box may outlive this component, so both answers go through a handle and do nothing once
    // it is gone.
    platform::Handle<platform::Component> self(this);
    auto closer = kit_->showPromptBox(
        text,
        [self] {
            if (auto* c = self.Get()) static_cast<SimpleESCPrompter*>(c)->HandleAccept();
        },
        [self] {
            if (auto* c = self.Get()) static_cast<SimpleESCPrompter*>(c)->HandleCancel();
        });
    // A box that answered inside the call has already closed.
    if (ExitPromptLastCloseFrame != GetRuntime().FrameCount()) PromptCancelAction = std::move(closer);
}

void SimpleESCPrompter::HandleAccept() {
    // Listeners run while PromptCancelAction is still set, so one that calls OpenEscMenu gets no
    // second prompt.
    OnConfirm.Invoke();
    PromptCancelAction = nullptr;
    ExitPromptLastCloseFrame = GetRuntime().FrameCount();
}

void SimpleESCPrompter::HandleCancel() {
    PromptCancelAction = nullptr;
    ExitPromptLastCloseFrame = GetRuntime().FrameCount();
}

}  // namespace scrivora
