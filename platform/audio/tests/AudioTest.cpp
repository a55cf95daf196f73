// Audio clips from file bytes, the mixer's decibel parameters and sources played through
// the null backend on the runtime's manual clock.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/tests/AudioFixtures.h"
#include "platform/runtime/ManualClock.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora::platform {
namespace {

// Checks how clips are read from file bytes, how the mixer turns decibels into gain, and how a
// source plays. The clip tests build files in memory with the fixtures and read them back through
// AudioClip::FromBytes. The source tests share SourceFixture, which installs a null backend and
// moves time by Step, so positions can be compared to within 1e-6. There, positions and states are
// read from the source, voice counts and gains from the backend.
TEST(AudioClip, ReadsWavAndOggHeaders) {
    auto wav = AudioClip::FromBytes("beep.wav", testing::MakeWav(2, 22050, 16, 11025));
    ASSERT_TRUE(wav);
    EXPECT_EQ(wav->Format(), AudioFormat::Wav);
    EXPECT_EQ(wav->Channels(), 2);
    EXPECT_EQ(wav->Frequency(), 22050);
    EXPECT_DOUBLE_EQ(wav->Length(), 0.5);

    auto ogg = AudioClip::FromBytes("music.ogg", testing::MakeOggHeaderOnly(1, 44100, 88200));
    ASSERT_TRUE(ogg);
    EXPECT_EQ(ogg->Format(), AudioFormat::OggVorbis);
    EXPECT_EQ(ogg->Channels(), 1);
    // The last page's granule position gives 88200 / 44100 = 2 s. The page before it carries -1,
    // which must not be taken for a length.
    EXPECT_DOUBLE_EQ(ogg->Length(), 2.0);
}

TEST(AudioClip, RefusesDamagedFilesWithAReason) {
    auto wav = testing::MakeWav(1, 8000, 8, 100);
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* reason;
    };
    // The order matters, because the fourth and fifth entries are patched by index below. In
    // "header cut" the format chunk announces 16 bytes from offset 20, but the file stops at 30.
    std::vector<Case> cases = {
        {"empty", {}, "not a RIFF/WAVE file"},
        {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}, "not a RIFF/WAVE file"},
        {"header cut", std::vector<std::uint8_t>(wav.begin(), wav.begin() + 30), "WAV format chunk damaged"},
        {"zero channels", wav, "WAV channel count out of range"},
        {"compressed", wav, "WAV encoding not PCM or float"},
        {"ogg cut", std::vector<std::uint8_t>{'O', 'g', 'g', 'S', 0}, "Ogg file too short"},
    };
    // The RIFF header takes 12 bytes and the chunk header 8, so the format tag starts at offset 20
    // and the channel count at 22. Both are little-endian; the count was 1, so clearing its low
    // byte makes it 0.
    cases[3].bytes[22] = 0;  // channels
    cases[4].bytes[20] = 2;  // ADPCM
    auto notVorbis = testing::MakeOggHeaderOnly(2, 44100, 10);
    // The page header is 28 bytes long with its one-entry segment table. The packet starts with a
    // type byte, so this overwrites the 'v' of "vorbis".
    notVorbis[28 + 1] = 'X';
    cases.push_back({"ogg not vorbis", notVorbis, "Ogg stream is not Vorbis"});
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_EQ(AudioClip::FromBytes(c.name, c.bytes, &error), nullptr);
        // Only a part of the message is compared, so the reader may add details around the reason.
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    // A data chunk longer than the file plays what is there.
    auto truncated = testing::MakeWav(1, 8000, 8, 100);
    // The file shrinks from 144 to 94 bytes while its header still announces 100 data bytes. After
    // the 44 header bytes 50 remain, which is 50 samples in 8-bit mono.
    truncated.resize(truncated.size() - 50);
    auto clip = AudioClip::FromBytes("cut", truncated);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Samples(), 50u);
}

TEST(AudioMixer, ParametersSetGroupVolumesInDecibels) {
    auto mixer = AudioMixer::CreateDefault();
    AudioMixerGroup* music = mixer->FindGroup("Music");
    ASSERT_NE(music, nullptr);
    ASSERT_NE(mixer->FindGroup("Sound"), nullptr);
    struct Case {
        float db;
        float gain;
    };
    // The gain is 10^(dB / 20). The second entry uses the natural logarithm: 20 * ln(0.5) is about
    // -13.86 dB, hence 0.2026 and not 0.5. The +60 entry must stay last, as the check after the
    // refused calls expects its gain of 10.
    const Case cases[] = {
        {0, 1},
        {20.0f * std::log(0.5f), 0.2026f},  // what the volume settings write for 0.5
        {-6.0206f, 0.5f},
        {-80, 0},
        {-std::numeric_limits<float>::max(), 0},  // a volume of 0
        {60, 10},                                 // held at +20 dB
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(mixer->SetFloat("musicVolume", c.db));
        EXPECT_NEAR(music->Gain(), c.gain, 1e-3f) << c.db;
        float read = 0;
        ASSERT_TRUE(mixer->GetFloat("musicVolume", read));
        // The parameter reads back exactly as it was set, so 60 is returned although the gain is
        // held at that of +20 dB.
        EXPECT_EQ(read, c.db);
    }
    EXPECT_FALSE(mixer->SetFloat("musicVolume", std::nanf("")));
    EXPECT_FALSE(mixer->SetFloat("masterVolume", 0));
    float unused = 0;
    EXPECT_FALSE(mixer->GetFloat("masterVolume", unused));
    EXPECT_NEAR(music->Gain(), 10.0f, 1e-3f);  // unchanged by the refused calls
}

struct SourceFixture : ::testing::Test {
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    // Must be declared after clock, since members are initialised in order of declaration and the
    // runtime is given the clock.
    Runtime runtime{RuntimeConfig{}, clock};
    std::shared_ptr<AudioMixer> mixer = AudioMixer::CreateDefault();
    // 16000 frames at 8000 Hz last 2 s, the length that the expected times below rest on.
    std::shared_ptr<const AudioClip> clip = AudioClip::FromBytes("two-seconds", testing::MakeWav(1, 8000, 8, 16000));
    NullAudioBackend* backend = nullptr;

    void SetUp() override {
        auto owned = std::make_unique<NullAudioBackend>();
        // The raw pointer is taken before ownership moves to AudioDevice, and serves only to look
        // into the backend.
        backend = owned.get();
        AudioDevice::Install(std::move(owned));
    }
    void TearDown() override { AudioDevice::Install(nullptr); }
    void Step(double seconds) {
        // The clock moves first, so that the frame run next already sees the new time.
        clock->Advance(seconds);
        runtime.RunFrame();
    }
    AudioSource& MakeSource(bool playOnAwake = false) {
        SceneObject* object = SceneObject::Create(runtime, "Speaker");
        // The object stays inactive until the clip and group are set, because activating it is
        // what starts a playOnAwake source.
        object->SetActive(false);
        auto* source = object->AddComponent<AudioSource>();
        source->playOnAwake = playOnAwake;
        source->SetClip(clip);
        source->SetOutputGroup(mixer->FindGroup("Sound"));
        object->SetActive(true);
        return *source;
    }
};

TEST_F(SourceFixture, PlaysPausesResumesAndEnds) {
    AudioSource& source = MakeSource();
    EXPECT_FALSE(source.IsPlaying());
    source.Play();
    Step(0.5);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.Time(), 0.5, 1e-6);
    source.Pause();
    source.Pause();  // repeated: nothing
    Step(0.7);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(source.IsPaused());
    EXPECT_NEAR(source.Time(), 0.5, 1e-6);
    source.UnPause();
    Step(1.0);
    EXPECT_NEAR(source.Time(), 1.5, 1e-6);
    // The 0.7 s spent paused did not count, so this step would reach 2.5 s; the position stops at
    // the clip's length instead.
    Step(1.0);
    EXPECT_FALSE(source.IsPlaying());  // ended at 2 s
    EXPECT_NEAR(source.Time(), 2.0, 1e-6);
    source.Stop();
    EXPECT_EQ(backend->VoiceCount(), 0u);
}

TEST_F(SourceFixture, LoopPitchPositionAndPlayOnAwake) {
    AudioSource& source = MakeSource(true);
    EXPECT_EQ(backend->VoiceCount(), 1u);  // started when enabled
    source.SetLoop(true);
    source.SetPitch(2);
    Step(1.5);  // 3 s of a 2 s clip
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.Time(), 1.0, 1e-6);
    source.SetTime(0.25);
    EXPECT_NEAR(source.Time(), 0.25, 1e-6);
    source.SetTime(99);  // clamped
    // With looping off, a position at the very end counts as ended at once, without a Step, and is
    // not wrapped to 0.
    source.SetLoop(false);
    EXPECT_NEAR(source.Time(), 2.0, 1e-6);
    EXPECT_FALSE(source.IsPlaying());

    source.Object().SetActive(false);  // disabling stops
    EXPECT_EQ(backend->VoiceCount(), 0u);
}

TEST_F(SourceFixture, SettingThePositionMovesThePlayingVoiceInPlace) {
    AudioSource& source = MakeSource();
    source.Play();
    Step(0.5);
    source.SetPitch(1.5f);
    source.SetTime(1.0);
    EXPECT_EQ(backend->VoiceCount(), 1u);
    Step(0.5);
    EXPECT_NEAR(source.Time(), 1.75, 1e-6);  // 0.5 s at pitch 1.5 from 1.0
    source.Pause();
    source.SetTime(0.25);
    EXPECT_TRUE(source.IsPaused());
    Step(1.0);
    EXPECT_NEAR(source.Time(), 0.25, 1e-6);  // still held
    source.UnPause();
    // From 0.25 at pitch 1.5 this would reach 4.75 s, well past the end.
    Step(3.0);
    EXPECT_FALSE(source.IsPlaying());  // ended
    source.SetTime(0.5);               // an ended source does not start again by itself
    EXPECT_FALSE(source.IsPlaying());
    source.Play();
    EXPECT_NEAR(source.Time(), 0.5, 1e-6);
}

TEST_F(SourceFixture, VolumeMuteAndMixerReachTheVoice) {
    AudioSource& source = MakeSource();
    source.SetVolume(0.5f);
    source.Play();
    // A fresh backend gives its first voice the id 1. The fallback of -1 matches no expected gain,
    // so a missing voice fails the checks.
    auto gain = [&] { return backend->Settings(1) ? backend->Settings(1)->gain : -1.0f; };
    EXPECT_FLOAT_EQ(gain(), 0.5f);
    // -6.0206 dB is a gain of about 0.5, which multiplies the source's own 0.5 to 0.25.
    mixer->SetFloat("soundVolume", -6.0206f);
    Step(0.1);  // re-applied in the frame
    EXPECT_NEAR(gain(), 0.25f, 1e-4f);
    mixer->SetFloat("musicVolume", -80);  // another group: no effect
    Step(0.1);
    EXPECT_NEAR(gain(), 0.25f, 1e-4f);
    source.SetMute(true);
    EXPECT_EQ(gain(), 0.0f);
    EXPECT_TRUE(source.IsPlaying());  // muted sources keep playing
    // Volumes above 1 are held at 1. The source is still muted here, so this also shows that
    // Volume reports the setting and not the gain in effect.
    source.SetVolume(7);
    EXPECT_EQ(source.Volume(), 1.0f);
}

}  // namespace
}  // namespace scrivora::platform
