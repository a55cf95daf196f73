// A phone turns to portrait in the Sync match scene and back to landscape elsewhere;
// landscape-right is never allowed.
#include <gtest/gtest.h>

#include "app/scenes/ModeScenes.h"
#include "app/services/MobileOrientation.h"
#include "core/GlobalVars.h"
#include "testsupport/platform/SteppedRuntime.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {
namespace {

// Holds the global phone flag for the length of a scope. The destructor sets it to false even when
// a failed assertion leaves the test early, so later tests in the process do not run as a phone.
struct PhoneBuild {
    PhoneBuild() { GlobalVars::SetIsMobile(true); }
    ~PhoneBuild() { GlobalVars::SetIsMobile(false); }
};

// Follows one component through two scene loads and a turn of the device, counting the Refreshed
// events on the way.
TEST(MobileOrientation, SyncMatchInPortraitEverythingElseInLandscape) {
    PhoneBuild phone;
    testsupport::SteppedRuntime frames;
    for (const char* name : {"SyncMode_M", "Lobby_M"})
        frames.runtime.Scenes().RegisterScene(name, [](platform::Scene&) {});
    // The component has to survive both scene loads, or there would be nothing left to react to
    // the second one.
    frames.object->KeepAcrossSceneLoads();
    platform::ScreenSettings screen;
    auto* orientation = frames.object->AddComponent<MobileOrientation>(screen);
    int refreshed = 0;
    orientation->Refreshed.Subscribe([&] { ++refreshed; });

    frames.runtime.Scenes().LoadSceneAsync("SyncMode_M");
    // The load is asynchronous, so several frames pass before the results are checked.
    frames.Frames(5);
    EXPECT_TRUE(orientation->PortraitRequested);
    EXPECT_EQ(screen.Orientation(), platform::ScreenOrientation::Portrait);
    EXPECT_TRUE(screen.AutoRotationFlags().portrait);
    EXPECT_FALSE(screen.AutoRotationFlags().landscapeLeft);
    // One refresh over all these frames: the event marks a change and is not raised every frame.
    EXPECT_EQ(refreshed, 1);

    frames.runtime.Scenes().LoadSceneAsync("Lobby_M");
    frames.Frames(5);
    EXPECT_FALSE(orientation->PortraitRequested);
    EXPECT_EQ(screen.Orientation(), platform::ScreenOrientation::Landscape);
    EXPECT_TRUE(screen.AutoRotationFlags().landscapeLeft);
    EXPECT_FALSE(screen.AutoRotationFlags().landscapeRight);
    EXPECT_FALSE(screen.AutoRotationFlags().portraitUpsideDown);
    EXPECT_EQ(refreshed, 2);

    // Turned away by the device: re-asserted at the next frames.
    screen.SetOrientation(platform::ScreenOrientation::LandscapeRight);
    // No scene is loaded this time, so the component must notice the changed orientation itself;
    // putting it back counts as a third refresh.
    frames.Frames(3);
    EXPECT_EQ(screen.Orientation(), platform::ScreenOrientation::Landscape);
    EXPECT_EQ(refreshed, 3);
}

}  // namespace
}  // namespace scrivora
