#pragma once
// One client's audio on the null backend and a stepped clock: a runtime, a fresh
// preference store, the settings, the AudioContext and a mixer manager, and clips of
// chosen lengths. Frames are stepped by hand (10 ms by default), never slept.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "app/audio/AudioContext.h"
#include "app/audio/ZoAudioSource.h"
#include "app/audio/ZoAudioSourceManager.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/tests/AudioFixtures.h"
#include "platform/runtime/ManualClock.h"
#include "platform/runtime/MemoryKeyValueStore.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora::testing {

struct AudioFixture : ::testing::Test {
    std::shared_ptr<platform::ManualClock> clock = std::make_shared<platform::ManualClock>();
    platform::MemoryKeyValueStore store;
    std::unique_ptr<AudioSettings> settings;
    bool shuttingDown = false;
    std::int64_t ticks = 0;  // the local clock of the sound debounce
    // Declared before the runtime so it outlives the components that hold it.
    std::unique_ptr<AudioContext> audio;
    platform::Runtime runtime{platform::RuntimeConfig{}, clock};
    platform::NullAudioBackend* backend = nullptr;
    ZoAudioSourceManager* manager = nullptr;

    void SetUp() override {
        settings = std::make_unique<AudioSettings>(store);
        audio = std::make_unique<AudioContext>(
            *settings, [this] { return shuttingDown; }, [this] { return ticks; });
        auto owned = std::make_unique<platform::NullAudioBackend>();
        backend = owned.get();
        platform::AudioDevice::Install(std::move(owned));
        platform::SceneObject* root = platform::SceneObject::Create(runtime, "Audio");
        root->KeepAcrossSceneLoads();
        manager = root->AddComponent<ZoAudioSourceManager>(*audio, platform::AudioMixer::CreateDefault());
        Step();
    }
    void TearDown() override { platform::AudioDevice::Install(nullptr); }

    void Step(double seconds = 0.01) {
        clock->Advance(seconds);
        runtime.RunFrame();
    }
    // Steps frames of `frame` seconds until `seconds` have passed.
    void Run(double seconds, double frame = 0.01) {
        const int frames = int(seconds / frame + 0.5);
        for (int i = 0; i < frames; ++i) Step(frame);
    }

    static std::shared_ptr<const platform::AudioClip> Clip(const std::string& name, double seconds) {
        const auto frames = std::uint32_t(seconds * 1000.0 + 0.5);
        return platform::AudioClip::FromBytes(name, platform::testing::MakeWav(1, 1000, 8, frames));
    }

    // A started wrapper with its own engine source (not auto-playing).
    ZoAudioSource& MakeWrapper(AudioType type = AudioType::Sound, const std::string& name = "Speaker") {
        platform::SceneObject* object = platform::SceneObject::Create(runtime, name);
        auto* w = object->AddComponent<ZoAudioSource>(*audio);
        w->AudioSourceType = type;
        w->CreateAudioSource(1.0f, false);
        Step();  // starts it
        return *w;
    }
};

}  // namespace scrivora::testing
