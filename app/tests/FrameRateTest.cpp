// The stored frame rate ("mfps") is put in force when the start scene is created, logged,
// and held by the game loop: frame periods are measured on the stepped clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/startup/FrameLoop.h"
#include "app/tests/StartedClient.h"
#include "testsupport/TempDir.h"
#include "testsupport/core/LogCapture.h"

namespace scrivora {
namespace {

bool Logged(const testsupport::ScopedLogCapture& capture, const std::string& text) {
    const auto& lines = capture.recorder->lines;
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != l.npos; });
}

// The mean frame period over 90 frames of the paced loop, after start-up with `mfps`
// stored (none: the default).
double MeanFramePeriod(std::optional<int> mfps, testsupport::ScopedLogCapture& capture) {
    testsupport::TempDir folder;
    StartedClient client(folder.Path());
    if (mfps) client.context.Preferences().SetInt("mfps", *mfps);
    client.runtime.Scenes().LoadScene(ClientStartup::SplashSceneName());
    FrameLoop loop(client.runtime, nullptr, nullptr);  // headless
    const double start = client.clock->NowSeconds();
    for (int frame = 0; frame < 90; ++frame) loop.Step();
    (void)capture;
    return (client.clock->NowSeconds() - start) / 90;
}

TEST(FrameRateTest, StoredRateIsAppliedAtStartupAndHeldByTheLoop) {
    testsupport::ScopedLogCapture capture;
    const double at30 = MeanFramePeriod(30, capture);
    EXPECT_TRUE(Logged(capture, "Target Framerate: 30"));
    EXPECT_TRUE(Logged(capture, "Shadows are enabled: False"));
    const double byDefault = MeanFramePeriod(std::nullopt, capture);
    EXPECT_TRUE(Logged(capture, "Target Framerate: 120"));
    EXPECT_NEAR(at30, 1.0 / 30, 1e-6);
    EXPECT_GE(at30 / byDefault, 3.0);
}

}  // namespace
}  // namespace scrivora
