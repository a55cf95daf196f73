#pragma once
// A toggle replaced by a fixed on or off mark while read-only. It mirrors the toggle's
// state onto the two marks and re-announces it through valueChangedEvent.
#include <string>

#include "platform/runtime/Event.h"
#include "platform/runtime/Handle.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Toggle.h"
#include "platform/runtime/SceneObject.h"
#include "ui/forms/readonly/ReadOnlyBehaviour.h"

namespace scrivora {

class ToggleReadonly : public ReadOnlyBehaviour {
public:
    platform::Handle<platform::Toggle> Toggle;
    platform::Handle<platform::SceneObject> WhenWrite, WhenReadOnly, ReadOnlyToggledGO, ReadOnlyNotToggledGO;
    platform::Handle<platform::Label> Label;  // optional
    platform::Event<bool> valueChangedEvent;

    void SetReadOnly(bool readOnly) override;
    // Sets the toggle without its own event, then refreshes (which raises valueChangedEvent).
    void SilentToggleOn(bool isOn);
    void SetLabel(const std::string& text);

protected:
    void OnEnabled() override { Subscribe(); }

private:
    // The toggle is set after the component is added, so the subscription follows it.
    void Subscribe();
    void RefreshValue();
    platform::Handle<platform::Toggle> subscribedTo_;
    platform::Event<bool>::Scoped toggleChanged_;
};

// A region entry: a toggle with a flag picture and a ping text.
class ToggleWithPing final : public ToggleReadonly {
public:
    platform::Handle<platform::Image> Glyph;
    platform::Handle<platform::Label> PingText;

    void SetGlyph(std::shared_ptr<const platform::Sprite> sprite);
    void SetPingText(const std::string& text);
};

}  // namespace scrivora
