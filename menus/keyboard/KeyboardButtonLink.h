#pragma once
// One row of the shortcut settings: shows an action's binding and records a new one.
// Record waits for input; each frame it reads the keyboard: a protected key (Escape, a
// digit) abandons the recording, the wheel or the first non-modifier key held ends it,
// modifiers alone only show themselves ("Ctrl + ..."). The recorded binding stays
// pending until the settings are confirmed (Apply) or cancelled (Discard); it empties
// any other row that would end up with the same binding.
#include <optional>

#include "menus/keyboard/ComplexInput.h"
#include "menus/keyboard/KeyboardConfiguration.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiMath.h"

namespace scrivora {

class KeyboardButtonLink final : public platform::Component {
public:
    explicit KeyboardButtonLink(KeyboardConfiguration& config) : config_(config) {}

    ShortcutType KeyLink = ShortcutType::Brush;
    platform::Handle<platform::Label> KeyText;
    platform::Handle<platform::Label> DescText;
    platform::Color FixedColor{0, 0, 1, 1};
    platform::Color RecordingColor{0, 0, 0, 1};
    platform::Handle<platform::SceneObject> FocusedBG;
    std::optional<ComplexInput> RecordedComplexInput;

    // The row's buttons.
    void Record();
    void Cancel();
    void Reset();
    void ResetAll() { config_.ResetStaticDefaults(); }
    // The settings were confirmed / cancelled.
    void Apply();
    void Discard();

    void PerformUpdate();
    void SetText(const std::string& text, bool recording);
    bool isRecording() const { return recording_; }
    void SetRecording(bool recording);
    // The binding the action holds once Apply has run.
    ComplexInput BindingAfterApply() const;

    // The localised name of an action's row; an action outside the enumeration is a
    // caller's error.
    static TranslateKey DescriptionKey(ShortcutType action);

protected:
    void OnStarted() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnUpdate() override;
    void OnDestroyed() override;

private:
    bool PendingApplies() const;
    void ShowCurrent();
    void ShowTexts();
    void EndRecording();

    KeyboardConfiguration& config_;
    bool recording_ = false;
    bool joined_ = false;
    platform::Event<>::Scoped languageChanged_;
};

}  // namespace scrivora
