// The resampling mixer behind the window backend: pitch, position, looping switched
// while playing, pause, gain and saturation, on plain sample buffers.
#include <gtest/gtest.h>

#include <vector>

#include "platform/audio/VoiceMixer.h"

namespace scrivora::platform {
namespace {

// A mono ramp 0, 100, 200, ... so each output sample tells where the cursor was.
std::shared_ptr<PcmBuffer> Ramp(int frames) {
    auto pcm = std::make_shared<PcmBuffer>();
    pcm->channels = 1;
    // Values fit in 16 bits up to index 327 (32700), so a ramp should have at most 328 frames.
    for (int i = 0; i < frames; ++i) pcm->samples.push_back(std::int16_t(i * 100));
    return pcm;
}

std::vector<std::int16_t> Mix(VoiceMixer& mixer, std::size_t frames) {
    // MixInto adds to what the buffer holds, so it must start at zero. One sample per frame is
    // enough only for a mono mixer.
    std::vector<std::int16_t> out(frames, 0);
    mixer.MixInto(out.data(), frames);
    return out;
}

TEST(VoiceMixer, PitchResamplesFromTheStartPosition) {
    struct Case {
        const char* name;
        float pitch;
        double start;
        std::vector<std::int16_t> expected;
    };
    // At pitch 1.5 the cursor visits 0, 1.5, 3 and 4.5; frame 1.5 lies halfway between 100 and
    // 200, giving 150. The furthest cursor read is 9, so the end of the 16 frames never plays a
    // part.
    const Case cases[] = {
        {"pitch 1", 1.0f, 0, {0, 100, 200, 300}},
        {"pitch 2 skips every other frame", 2.0f, 0, {0, 200, 400, 600}},
        {"pitch 1.5 interpolates", 1.5f, 0, {0, 150, 300, 450}},
        {"pitch 0.5 holds each frame twice", 0.5f, 4, {400, 450, 500, 550}},
        {"started at frame 6", 1.0f, 6, {600, 700, 800, 900}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VoiceMixer mixer(1);
        ASSERT_TRUE(mixer.Start(1, Ramp(16), c.start, {1.0f, c.pitch, false}));
        EXPECT_EQ(Mix(mixer, 4), c.expected);
    }
}

TEST(VoiceMixer, EndsOrLoopsAndSwitchesLoopingWhilePlaying) {
    VoiceMixer mixer(1);
    ASSERT_TRUE(mixer.Start(1, Ramp(4), 0, {1.0f, 1.0f, true}));
    EXPECT_EQ(Mix(mixer, 6), (std::vector<std::int16_t>{0, 100, 200, 300, 0, 100}));
    // Six frames of a four-frame loop leave the cursor at 2, so 200 and 300 are still to come. The
    // voice then ends within the call, and the rest of the buffer keeps its zeros.
    mixer.Change(1, {1.0f, 1.0f, false});  // looping off mid-play: runs to the end once more
    EXPECT_EQ(Mix(mixer, 4), (std::vector<std::int16_t>{200, 300, 0, 0}));
    EXPECT_FALSE(mixer.Has(1));

    ASSERT_TRUE(mixer.Start(2, Ramp(8), 0, {1.0f, 1.0f, false}));
    Mix(mixer, 2);
    mixer.Seek(2, 6);
    EXPECT_EQ(Mix(mixer, 1), (std::vector<std::int16_t>{600}));
    // The cursor is at 7, the last frame, so 700 plays before the wrap to 0.
    mixer.Change(2, {1.0f, 1.0f, true});  // looping on before the end: it wraps
    EXPECT_EQ(Mix(mixer, 3), (std::vector<std::int16_t>{700, 0, 100}));
    EXPECT_TRUE(mixer.Has(2));
}

TEST(VoiceMixer, PauseHoldsTheCursorAndGainsAddWithSaturation) {
    VoiceMixer mixer(1);
    // Starting at frame 2 with gain 0.5 turns 200 and 300 into 100 and 150 once the pause is
    // lifted.
    ASSERT_TRUE(mixer.Start(1, Ramp(8), 2, {0.5f, 1.0f, false}));
    mixer.SetPaused(1, true);
    EXPECT_EQ(Mix(mixer, 2), (std::vector<std::int16_t>{0, 0}));
    EXPECT_DOUBLE_EQ(mixer.Cursor(1), 2.0);
    mixer.SetPaused(1, false);
    EXPECT_EQ(Mix(mixer, 2), (std::vector<std::int16_t>{100, 150}));

    auto loud = std::make_shared<PcmBuffer>();
    loud->channels = 1;
    // Two such voices add up to 60000 and -60000, past both ends of the 16-bit range.
    loud->samples = {30000, -30000};
    VoiceMixer two(1);
    two.Start(1, loud, 0, {1.0f, 1.0f, false});
    two.Start(2, loud, 0, {1.0f, 1.0f, false});
    EXPECT_EQ(Mix(two, 2), (std::vector<std::int16_t>{32767, -32768}));

    auto stereo = std::make_shared<PcmBuffer>();
    stereo->channels = 2;
    stereo->samples = {1, 2};
    EXPECT_FALSE(two.Start(3, stereo, 0, {}));  // channel count of another device
}

}  // namespace
}  // namespace scrivora::platform
