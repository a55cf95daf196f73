// One shortcut settings row: shows the binding and records a new one from the next key pressed.
#include "menus/keyboard/KeyboardButtonLink.h"

#include <algorithm>
#include <stdexcept>

#include "app/audio/MenuSounds.h"
#include "app/text/Localisation.h"

namespace scrivora {
namespace {

// The keys a recording tests, in enumeration order: all but None and the six modifiers.
bool RecordableKey(InputKey key) {
    // The modifiers sit together in the enumeration, from LeftShift (51) to RightCtrl (56), so one
    // range check leaves them out. They are recorded as flags beside the key instead. LeftMeta
    // (57) lies outside the range and can be recorded as a key.
    return key != InputKey::None && (key < InputKey::LeftShift || key > InputKey::RightCtrl);
}

}  // namespace

TranslateKey KeyboardButtonLink::DescriptionKey(ShortcutType action) {
    switch (action) {
        case ShortcutType::Brush: return TranslateKey::Brush;
        case ShortcutType::IncreaseBrushSize: return TranslateKey::IncreaseBrushSize;
        case ShortcutType::EraseAll: return TranslateKey::EraseAll;
        case ShortcutType::ShapeTool: return TranslateKey::ShapeTool;
        case ShortcutType::DropperTool: return TranslateKey::DropperTool;
        case ShortcutType::SetBGColor: return TranslateKey::SetBGColor;
        case ShortcutType::FillTool: return TranslateKey::FillTool;
        case ShortcutType::Chat: return TranslateKey::Chat;
        case ShortcutType::Eraser: return TranslateKey::Eraser;
        case ShortcutType::DecreaseBrushSize: return TranslateKey::DecreaseBrushSize;
        case ShortcutType::UndoStroke: return TranslateKey::UndoStroke;
        case ShortcutType::RedoStroke: return TranslateKey::RedoStroke;
        case ShortcutType::PALineTool: return TranslateKey::PixelArtLineTool;
        case ShortcutType::ContentModeration: return TranslateKey::ContentModKey;
        case ShortcutType::MultiEraser: return TranslateKey::MultiEraser;
    }
    // The switch has no default, so an action without a case ends here. A new ShortcutType needs
    // its case above before a row can show its description.
    throw std::logic_error("No Localisation available for Key \"" + EnumToString(action) + "\"");
}

void KeyboardButtonLink::OnStarted() {
    // The list holds a plain pointer to this row, which is why OnDestroyed takes it out again.
    // joined_ records that this happened and also keeps OnEnabled from showing texts before the
    // row has started.
    config_.Buttons.push_back(this);
    joined_ = true;
    if (Localisation* loc = config_.Loc()) languageChanged_ = {loc->OnLanguageChanged, [this] { ShowCurrent(); }};
    // Builders set the row's fields after adding it: show them once they are in place.
    ShowTexts();
}

void KeyboardButtonLink::OnDestroyed() {
    languageChanged_.Reset();
    if (joined_) std::erase(config_.Buttons, this);
    if (config_.current == this) config_.current = nullptr;
}

void KeyboardButtonLink::OnEnabled() {
    if (joined_) ShowTexts();
}

void KeyboardButtonLink::ShowTexts() {
    ShowCurrent();
    if (auto* desc = DescText.Get()) desc->SetText(config_.Text(DescriptionKey(KeyLink)));
}

void KeyboardButtonLink::OnDisabled() {
    // A row that is not recording keeps its finished, not yet applied input when it is hidden.
    if (!recording_) return;
    SetRecording(false);
    if (config_.current == this) config_.current = nullptr;
}

void KeyboardButtonLink::OnUpdate() {
    if (recording_) PerformUpdate();
}

void KeyboardButtonLink::SetRecording(bool recording) {
    recording_ = recording;
    if (auto* bg = FocusedBG.Get()) bg->SetActive(recording);
}

void KeyboardButtonLink::SetText(const std::string& text, bool recording) {
    auto* label = KeyText.Get();
    if (!label) return;
    label->SetText(text);
    label->color = recording ? RecordingColor : FixedColor;
    label->SetVerticesDirty();
}

void KeyboardButtonLink::ShowCurrent() {
    SetText(config_.GetComplexInput(KeyLink).GenerateString(true, config_.Texts()), false);
}

void KeyboardButtonLink::Record() {
    // At most one row records at a time. A second call on the recording row changes nothing, while
    // another row's recording is discarded before this one takes over config_.current.
    if (KeyboardButtonLink* other = config_.current) {
        if (other == this) return;
        other->Discard();
    }
    SetText(config_.Text(TranslateKey::PressAnyKey), true);
    SetRecording(true);
    config_.current = this;
    RecordedComplexInput = ComplexInput{};
    if (const MenuSounds* sounds = config_.Sounds()) sounds->ButtonClickSound();
}

void KeyboardButtonLink::PerformUpdate() {
    const platform::Input& input = config_.Input();
    for (int k = 0; k < static_cast<int>(InputKey::Count); ++k) {
        const auto key = static_cast<InputKey>(k);
        // Protected keys are tested before the wheel and all other keys, so holding one abandons
        // the recording whatever else is pressed. Discard empties RecordedComplexInput, so the
        // frame has to end here, before it is dereferenced below.
        if (IsProtectedKey(key) && KeyActive(input, key, true)) {
            Discard();
            return;
        }
    }
    ComplexInput& pending = *RecordedComplexInput;
    const float wheel = input.MouseScrollDelta().y;
    if (wheel != 0) {
        // Only the direction is kept: a delta of 0.3 becomes 1 and -2 becomes -1.
        pending.ScrollWheel = wheel > 0 ? 1 : -1;
        EndRecording();
        return;
    }
    pending.ScrollWheel = 0;
    // Read afresh each frame and before the key loop, so a released modifier drops out again and
    // the flags are up to date when a key completes the input.
    pending.CtrlKey = CtrlHeld(input);
    pending.AltKey = AltHeld(input);
    pending.ShiftKey = ShiftHeld(input);
    if (pending.CtrlKey || pending.AltKey || pending.ShiftKey)
        SetText(pending.GenerateString(true, config_.Texts()), false);
    else
        SetText(config_.Text(TranslateKey::PressAnyKey), true);
    // Runs in stored-number order and ends at the first key held, so with A (15) and B (16) both
    // down, A is recorded.
    for (int k = 0; k < static_cast<int>(InputKey::Count); ++k) {
        const auto key = static_cast<InputKey>(k);
        if (!RecordableKey(key) || !KeyActive(input, key, true)) continue;
        pending.KeyCode = key;
        EndRecording();
        return;
    }
}

void KeyboardButtonLink::EndRecording() {
    if (const MenuSounds* sounds = config_.Sounds()) sounds->ToggleSound();
    SetText(RecordedComplexInput->GenerateString(true, config_.Texts()), false);
    // The new input is only checked against the other bindings here; the configuration takes it
    // over when Apply passes it to SetKey.
    config_.CheckCollision(KeyLink, *RecordedComplexInput);
    SetRecording(false);
    if (config_.current == this) config_.current = nullptr;
}

void KeyboardButtonLink::Cancel() {
    // Does nothing once a key has been recorded, so a finished input stays pending. Discard, in
    // contrast, drops it in either state.
    if (!recording_) return;
    if (RecordedComplexInput && RecordedComplexInput->KeyCode != InputKey::None)
        SetText(RecordedComplexInput->GenerateString(true, config_.Texts()), false);
    else
        ShowCurrent();
    SetRecording(false);
    if (config_.current == this) config_.current = nullptr;
}

void KeyboardButtonLink::Reset() {
    config_.ResetKey(KeyLink, true);
    ShowCurrent();
    // A blank input has Empty false, KeyCode None and ScrollWheel 0, so PendingApplies is false
    // and a later Apply leaves the reset binding alone.
    RecordedComplexInput = ComplexInput{};
    if (const MenuSounds* sounds = config_.Sounds()) sounds->ButtonBackSound();
}

bool KeyboardButtonLink::PendingApplies() const {
    // Modifiers alone do not count: Ctrl held without a key leaves KeyCode at None. An Empty input
    // does count, which lets Apply store an unbound shortcut.
    return RecordedComplexInput && (RecordedComplexInput->Empty || RecordedComplexInput->KeyCode != InputKey::None ||
                                    RecordedComplexInput->IsMouseInput());
}

ComplexInput KeyboardButtonLink::BindingAfterApply() const {
    // Lets callers see the outcome of Apply beforehand: the pending input if it would be stored,
    // otherwise the configured binding.
    return PendingApplies() ? *RecordedComplexInput : config_.GetComplexInput(KeyLink);
}

void KeyboardButtonLink::Apply() {
    if (PendingApplies()) config_.SetKey(KeyLink, *RecordedComplexInput, true);
}

void KeyboardButtonLink::Discard() {
    // Cleared without touching the configuration, so ShowCurrent brings back the stored binding
    // and Apply has nothing to write.
    RecordedComplexInput.reset();
    ShowCurrent();
    SetRecording(false);
    if (config_.current == this) config_.current = nullptr;
}

}  // namespace scrivora
