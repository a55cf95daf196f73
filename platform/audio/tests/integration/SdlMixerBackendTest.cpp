// The SDL2_mixer backend on SDL's dummy audio driver (no sound card needed): clips are
// decoded and mixed at a pitch and a position, paused, stopped and timed.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/audio/AudioSource.h"
#include "platform/audio/SdlMixerBackend.h"
#include "platform/audio/tests/AudioFixtures.h"
#include "platform/runtime/ManualClock.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora::platform {
namespace {

TEST(SdlMixerBackend, PlaysWavClipsOnTheDummyDevice) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto clock = std::make_shared<ManualClock>();
    Runtime runtime{RuntimeConfig{}, clock};
    std::string error;
    auto backend = SdlMixerBackend::Open({}, &error);
    if (!backend) GTEST_SKIP() << "no audio device: " << error;
    auto clip = AudioClip::FromBytes("tone", testing::MakeWav(2, 48000, 16, 48000 * 2));
    ASSERT_TRUE(clip);

    const VoiceId voice = backend->Play(clip, 0.5, {0.8f, 1.0f, false});
    ASSERT_NE(voice, 0u);
    EXPECT_TRUE(backend->IsPlaying(voice));
    clock->Advance(0.25);
    EXPECT_NEAR(backend->Position(voice), 0.75, 1e-6);
    backend->SetPaused(voice, true);
    EXPECT_FALSE(backend->IsPlaying(voice));
    backend->SetPaused(voice, false);
    EXPECT_TRUE(backend->IsPlaying(voice));
    EXPECT_EQ(backend->MixingVoiceCount(), 1u);
    // Pitch and position reach the mixer: moved in place, faster from there.
    backend->Change(voice, {0.8f, 1.5f, true});
    backend->Seek(voice, 1.5);
    EXPECT_NEAR(backend->MixerPosition(voice), 1.5, 0.25);  // the audio thread may have mixed a buffer since
    clock->Advance(1.0);
    EXPECT_NEAR(backend->Position(voice), 1.0, 1e-6);  // 1.5 + 1.5 wraps in the 2 s clip
    backend->Stop(voice);
    EXPECT_FALSE(backend->IsPlaying(voice));
    EXPECT_EQ(backend->MixingVoiceCount(), 0u);

    // A clip SDL2_mixer cannot decode is timed but silent, and nothing breaks.
    auto fake = AudioClip::FromBytes("fake.ogg", testing::MakeOggHeaderOnly(2, 44100, 44100));
    ASSERT_TRUE(fake);
    const VoiceId silent = backend->Play(fake, 0, {});
    EXPECT_NE(silent, 0u);
    EXPECT_FALSE(backend->IsPlaying(silent));
}

}  // namespace
}  // namespace scrivora::platform
