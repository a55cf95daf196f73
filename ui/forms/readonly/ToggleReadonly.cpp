// Replaces a toggle by a fixed on or off mark while read-only, mirroring its state.
#include "ui/forms/readonly/ToggleReadonly.h"

namespace scrivora {

// Keeps two marks in step with a toggle and passes its state on. RefreshValue is the common path:
// toggle changes, mode switches and silent sets all end there, and it subscribes first in case the
// Toggle handle was assigned or replaced since. Subscribing to the same toggle again does nothing,
// so a change is not announced twice.
void ToggleReadonly::Subscribe() {
    auto* toggle = Toggle.Get();
    if (toggle == nullptr || subscribedTo_.Get() == toggle) return;
    subscribedTo_ = toggle;
    toggleChanged_ = platform::Event<bool>::Scoped(toggle->onValueChanged, [this](bool) { RefreshValue(); });
}

void ToggleReadonly::RefreshValue() {
    Subscribe();
    auto* toggle = Toggle.Get();
    if (toggle == nullptr) return;
    if (auto* o = ReadOnlyToggledGO.Get()) o->SetActive(toggle->IsOn());
    if (auto* o = ReadOnlyNotToggledGO.Get()) o->SetActive(!toggle->IsOn());
    valueChangedEvent.Invoke(toggle->IsOn());
}

void ToggleReadonly::SetReadOnly(bool readOnly) {
    if (auto* toggle = Toggle.Get()) toggle->SetEnabled(!readOnly);
    if (auto* o = WhenWrite.Get()) o->SetActive(!readOnly);
    if (auto* o = WhenReadOnly.Get()) o->SetActive(readOnly);
    // Also raises valueChangedEvent, so listeners hear a mode switch even when the value stayed
    // the same.
    RefreshValue();
}

void ToggleReadonly::SilentToggleOn(bool isOn) {
    if (auto* toggle = Toggle.Get()) toggle->SetIsOnWithoutNotify(isOn);
    RefreshValue();
}

void ToggleReadonly::SetLabel(const std::string& text) {
    if (auto* label = Label.Get()) label->SetText(text);
}

void ToggleWithPing::SetGlyph(std::shared_ptr<const platform::Sprite> sprite) {
    if (auto* glyph = Glyph.Get()) glyph->SetSprite(std::move(sprite));
}

void ToggleWithPing::SetPingText(const std::string& text) {
    if (auto* ping = PingText.Get()) ping->SetText(text);
}

}  // namespace scrivora
