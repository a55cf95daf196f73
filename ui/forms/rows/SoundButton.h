#pragma once
// The music or sound volume slider of the settings. It stores the volume, shows it as a
// percentage and hands both volumes to the mixer; moving the sound slider plays a click
// when the mouse button is released, so the new volume is heard once.
#include "app/audio/AudioSettings.h"
#include "core/RequiredHook.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Handle.h"
#include "platform/ui/Input.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "ui/forms/FormsContext.h"

namespace scrivora {

enum class AudioType { BGM = 0, Sound = 1 };

// Built by name: `SoundButtonServices{.settings = ..., .input = ...}`, then the hook.
struct SoundButtonServices {
    AudioSettings& settings;  // "musicVol3" and "soundVol3"
    const platform::Input& input;
    // Required: a volume slider that does not reach the mixer changes nothing the player
    // hears (ZoAudioSourceManager::SettingsChanged, in dB; the settings menu passes on its
    // mixer hook).
    RequiredHook<void(float musicVolume, float soundVolume)> settingsChanged{"SoundButtonServices", "settingsChanged"};
};

class SoundButton final : public platform::Component {
public:
    SoundButton(FormsContext& context, SoundButtonServices services)
        : context_(context), services_(std::move(services)) {}

    platform::Handle<platform::Label> Value;
    platform::Handle<platform::Slider> Slider;
    AudioType RespectiveType = AudioType::BGM;
    bool ValueChanged = false;

    void Init();
    void Revert();
    void SliderMoved();
    void UpdateVolumes();
    float RevertValue() const { return revertValue_; }

protected:
    void OnEnabled() override { Init(); }
    void OnUpdate() override;

private:
    PersistentFloat& Setting() const;

    FormsContext& context_;
    SoundButtonServices services_;
    platform::Handle<platform::Slider> subscribedTo_;
    platform::Event<float>::Scoped sliderMoved_;
    float revertValue_ = 0;
};

}  // namespace scrivora
