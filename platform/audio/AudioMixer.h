#pragma once
// The mixer: named groups that sources are routed to, each with a volume in decibels,
// and exposed float parameters (by name) that drive a group's volume. The game's mixer
// has the groups "Music" and "Sound" with the parameters "musicVolume" and "soundVolume".
// Volumes at or below -80 dB are silent (the lowest float the settings write for a
// volume of 0 included); above +20 dB they are held at +20 dB. Main thread only.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace scrivora::platform {

class AudioMixerGroup {
public:
    explicit AudioMixerGroup(std::string name) : name_(std::move(name)) {}
    const std::string& Name() const { return name_; }
    float VolumeDb() const { return volumeDb_; }
    // Linear gain of the group's volume.
    float Gain() const;

private:
    friend class AudioMixer;
    std::string name_;
    float volumeDb_ = 0;
};

class AudioMixer {
public:
    static constexpr float kSilentDb = -80.0f;
    static constexpr float kMaxDb = 20.0f;

    // The game's mixer: groups "Music" and "Sound", parameters "musicVolume" and "soundVolume".
    static std::shared_ptr<AudioMixer> CreateDefault();
    // The mixer sources use when none is given.
    static AudioMixer& Main();

    AudioMixerGroup* AddGroup(std::string name);
    AudioMixerGroup* FindGroup(std::string_view name);
    // Exposes `parameter` as the volume of `group`.
    bool ExposeVolume(std::string parameter, std::string_view group);

    // False for an unknown parameter or a NaN value (nothing changes then).
    bool SetFloat(std::string_view parameter, float valueDb);
    bool GetFloat(std::string_view parameter, float& valueDb) const;
    bool ClearFloat(std::string_view parameter) { return SetFloat(parameter, 0.0f); }

    static float DbToGain(float db);

private:
    struct Parameter {
        std::string name;
        AudioMixerGroup* group;
    };
    std::vector<std::unique_ptr<AudioMixerGroup>> groups_;
    std::vector<Parameter> parameters_;
};

}  // namespace scrivora::platform
