// The volume slider of the settings: stores the volume, shows it as a percentage and hands it to
// the mixer.
#include "ui/forms/rows/SoundButton.h"

#include <algorithm>
#include <string>

#include "core/MiscFunctions.h"

namespace scrivora {

PersistentFloat& SoundButton::Setting() const {
    return RespectiveType == AudioType::BGM ? services_.settings.MusicVolume : services_.settings.SoundVolume;
}

void SoundButton::Init() {
    auto* slider = Slider.Get();
    if (slider == nullptr) return;
    if (subscribedTo_.Get() != slider) {
        subscribedTo_ = slider;
        sliderMoved_ = platform::Event<float>::Scoped(slider->onValueChanged, [this](float) { SliderMoved(); });
    }
    slider->SetValue(Setting().Value());
    SliderMoved();         // the label and the mixer follow even when the value did not move
    ValueChanged = false;  // showing the stored volume is no move of the player's
    revertValue_ = slider->Value();
    UpdateVolumes();
}

void SoundButton::SliderMoved() {
    auto* slider = Slider.Get();
    if (slider == nullptr) return;
    Setting().SetValue(slider->Value());
    if (auto* label = Value.Get()) {
        const int percent = std::clamp(static_cast<int>(slider->Value() * 100.0f), 0, 100);
        label->SetText(std::to_string(percent));
    }
    ValueChanged = true;
    UpdateVolumes();
}

void SoundButton::UpdateVolumes() {
    services_.settingsChanged(services_.settings.MusicVolume.Value(), services_.settings.SoundVolume.Value());
}

void SoundButton::Revert() {
    Setting().SetValue(revertValue_);
    UpdateVolumes();
}

void SoundButton::OnUpdate() {
    if (RespectiveType != AudioType::Sound || !ValueChanged) return;
    if (!services_.input.GetMouseButtonUp(platform::MouseButton::Left)) return;
    ValueChanged = false;
    StartStep(MiscFunctions::WaitEndOfFrameThenDo([this] { FormsContext::Play(context_.hooks.buttonClick); }));
}

}  // namespace scrivora
