// The mixer's groups and exposed parameters, with decibels turned into gains.
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/RuntimeLog.h"

namespace scrivora::platform {

// Turns named decibel parameters into the linear gains that sources multiply into their volume. A
// parameter points at a group, setting it stores the decibels there, and the group converts them
// when its gain is asked for. Groups are looked up by name and must exist before a parameter can
// be exposed on them. For example, -20 dB gives a gain of 0.1 and +20 dB gives 10.
float AudioMixer::DbToGain(float db) {
    if (std::isnan(db) || db <= kSilentDb) return 0.0f;
    return std::pow(10.0f, std::min(db, kMaxDb) / 20.0f);
}

float AudioMixerGroup::Gain() const { return AudioMixer::DbToGain(volumeDb_); }

std::shared_ptr<AudioMixer> AudioMixer::CreateDefault() {
    auto mixer = std::make_shared<AudioMixer>();
    mixer->AddGroup("Music");
    mixer->AddGroup("Sound");
    mixer->ExposeVolume("musicVolume", "Music");
    mixer->ExposeVolume("soundVolume", "Sound");
    return mixer;
}

AudioMixer& AudioMixer::Main() {
    static std::shared_ptr<AudioMixer> mixer = CreateDefault();
    return *mixer;
}

AudioMixerGroup* AudioMixer::AddGroup(std::string name) {
    // Adding a name twice returns the group already there, with its volume unchanged.
    if (auto* existing = FindGroup(name)) return existing;
    // Each group is its own heap object, so the raw pointers held by parameters and sources stay
    // valid when the vector grows.
    groups_.push_back(std::make_unique<AudioMixerGroup>(std::move(name)));
    return groups_.back().get();
}

AudioMixerGroup* AudioMixer::FindGroup(std::string_view name) {
    for (auto& g : groups_)
        if (g->Name() == name) return g.get();
    return nullptr;
}

bool AudioMixer::ExposeVolume(std::string parameter, std::string_view group) {
    AudioMixerGroup* g = FindGroup(group);
    if (!g) return false;
    // Exposing a known parameter again points it at the new group, which keeps parameter names
    // unique.
    for (auto& p : parameters_)
        if (p.name == parameter) {
            p.group = g;
            return true;
        }
    parameters_.push_back({std::move(parameter), g});
    return true;
}

bool AudioMixer::SetFloat(std::string_view parameter, float valueDb) {
    if (std::isnan(valueDb)) {
        RuntimeLog::Warn("[Audio] mixer parameter " + std::string(parameter) + " set to NaN; ignored");
        return false;
    }
    for (auto& p : parameters_)
        if (p.name == parameter) {
            // The value is stored as given, so GetFloat returns it unchanged; the limits apply
            // only in DbToGain. Setting 30 reads back as 30 but sounds like 20.
            p.group->volumeDb_ = valueDb;
            return true;
        }
    RuntimeLog::Warn("[Audio] unknown mixer parameter " + std::string(parameter));
    return false;
}

// An unknown name leaves valueDb untouched.
bool AudioMixer::GetFloat(std::string_view parameter, float& valueDb) const {
    for (const auto& p : parameters_)
        if (p.name == parameter) {
            valueDb = p.group->volumeDb_;
            return true;
        }
    return false;
}

}  // namespace scrivora::platform
