#pragma once
// Builds one client's audio objects on a screen object that survives scene loads: the
// mixer manager, the sound provider, the menu sounds and the music provider with its
// three configurations, filled with the clips of `audioFolder` (assets/audio). The
// composition root calls it once per client after creating the AudioContext.
#include <memory>
#include <string>

#include "app/audio/AudioContext.h"
#include "platform/audio/AudioMixer.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {

platform::SceneObject* BuildClientAudio(
    platform::Runtime& runtime, AudioContext& context, const std::string& audioFolder,
    std::shared_ptr<platform::AudioMixer> mixer = platform::AudioMixer::CreateDefault());

}  // namespace scrivora
