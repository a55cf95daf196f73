// The whole desktop Sync scene as the match builds it (stage, match screen, curtain) in
// the software renderer: with the curtain open, the drawer's canvas and its strokes lie
// whole between the curtain halves and clear of the guess chat, and the closed curtain
// covers the whole canvas. Reference in modes/sync/tests/data.
#include <gtest/gtest.h>

#include <utility>

#include "drawing/canvas/CanvasWorldArea.h"
#include "drawing/context/DrawingContext.h"
#include "drawing/factory/DrawingSortingLayers.h"
#include "drawing/input/PlatformInputDevices.h"
#include "match/tests/MatchClientScope.h"
#include "match/tests/screen/MatchScreenRig.h"
#include "modes/sync/screens/SyncMatchScene.h"
#include "modes/sync/stage/BigCurtain.h"
#include "platform/render/Camera2D.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/SceneManager.h"
#include "testsupport/drawing/FixedPalette.h"
#include "testsupport/drawing/QuietCanvas.h"

namespace scrivora::sync_test {
namespace {

struct SceneClientFirst {
    match_test::MatchClientScope client;
};

struct SyncSceneRig : SceneClientFirst, match_test::MatchScreenRig {
    PlatformInputDevices devices{input};
    testsupport::NoFrameSteps frameSteps;
    DrawingContext drawing{devices, frameSteps};
    testsupport::QuietCanvasServices canvasServices;
    SyncPlayerScreens screens;
    // The scene's match screen canvas.
    platform::SceneObject* screensRoot() {
        for (platform::SceneObject* object : scene.runtime.Scenes().ActiveScene()->RootObjects())
            if (object->Name() == "SyncMatchScreen") return object;
        return root;
    }

    SyncSceneRig() {
        DrawingSortingLayers::RegisterAll();
        if (auto* camera = platform::Camera2D::Main()) {
            camera->SetOrthographicSize(5);
            camera->backgroundColor = {1, 1, 1, 1};
        }
        SyncSceneScreenSources sources;
        sources.drawing = &drawing;
        sources.canvasServices = &canvasServices;
        sources.services = services;
        sources.stage.freeCharFromUsername = [](const std::string& nick) { return "free-" + nick; };
        screens = BuildSyncSceneScreens(scene.runtime, sources, client.match, nullptr);
        Run(1);
    }

    // A rectangle in the 1280x720 reference canvas: left, right, bottom, top.
    struct Box {
        float left, right, bottom, top;
    };
    static Box BoxOf(platform::Component& part) { return BoxOf(part.Object()); }
    static Box BoxOf(platform::SceneObject& object) {
        platform::Vector2 centre, size;
        if (!WorldBoxOf(platform::RectTransform::Of(object), centre, size)) throw std::runtime_error(object.Name());
        return {centre.x - size.x / 2, centre.x + size.x / 2, centre.y - size.y / 2, centre.y + size.y / 2};
    }
    Box BoxOf(const std::string& name) {
        platform::SceneObject* found = nullptr;
        for (platform::SceneObject* object : scene.runtime.Scenes().ActiveScene()->RootObjects())
            if ((found = FindDeep(*object, name)) != nullptr) break;
        if (found == nullptr) throw std::runtime_error("no object named " + name);
        return BoxOf(*found);
    }
};

TEST(SyncSceneLayout, TheCanvasLiesWholeBetweenTheOpenCurtainAndClearOfTheChat) {
    SyncSceneRig rig;
    BigCurtain* curtain = BigCurtain::Instance();
    ASSERT_NE(curtain, nullptr);
    const auto canvas = rig.BoxOf("SyncDraw.Canvas");
    // Closed: the halves meet over the whole canvas.
    const auto halves = [&] {
        return std::pair{rig.BoxOf(*curtain->LeftCurtain.Get()), rig.BoxOf(*curtain->RightCurtain.Get())};
    };
    const auto [closedLeft, closedRight] = halves();
    EXPECT_LE(closedLeft.left, canvas.left);
    EXPECT_GE(closedRight.right, canvas.right);
    EXPECT_GE(closedLeft.right, closedRight.left);

    curtain->OpenCurtain();
    rig.RunSeconds(BigCurtain::kAnimationSeconds + 0.5);
    const auto [left, right] = halves();
    EXPECT_LE(left.right, canvas.left);
    EXPECT_GE(right.left, canvas.right);
    // The canvas sits in the middle of the opening.
    EXPECT_NEAR((left.right + right.left) / 2, (canvas.left + canvas.right) / 2, 2.0f);
    const auto chat = rig.BoxOf("IngameChat");
    EXPECT_LE(chat.right, canvas.left);

    rig.screens.RoundInfoDisplay->SetRounds(1, 2);
    rig.screens.RoundInfoDisplay->StartTimer(SyncedTimerState(60, 12), {}, -1);
    rig.screens.DrawModule->Configure(true, true);
    rig.screens.DrawModule->Activate("lighthouse", SyncedTimerState(60, 12), false, true);
    rig.Run();
    // A stroke corner to corner: both its ends show, nothing of the stage lies over it.
    platform::SceneObject* area = match_test::MatchScreenRig::FindDeep(*rig.screensRoot(), "SyncDraw.Canvas");
    ASSERT_NE(area, nullptr);
    const platform::Vector2 c = platform::UiDriver::ScreenCenter(platform::RectTransform::Of(*area));
    rig.script.Drag({c.x - 145, c.y - 80}, {c.x + 145, c.y + 80}, 12);
    rig.Run(2);
    const platform::RgbaImage shot = rig.Render();
    // Screen points count from the bottom, image rows from the top.
    const auto darkNear = [&shot](float x, float screenY) {
        const float y = static_cast<float>(match_test::MatchScreenRig::kHeight) - screenY;
        for (int dy = -4; dy <= 4; ++dy)
            for (int dx = -4; dx <= 4; ++dx) {
                const std::uint8_t* p =
                    shot.Pixel(static_cast<std::uint32_t>(x + dx), static_cast<std::uint32_t>(y + dy));
                if (p[0] < 80 && p[1] < 80 && p[2] < 80) return true;
            }
        return false;
    };
    EXPECT_TRUE(darkNear(c.x - 140, c.y - 77));
    EXPECT_TRUE(darkNear(c.x + 140, c.y + 77));
    testsupport::ExpectScreenIn("modes/sync/tests/data", shot, "sync-scene-drawing.png");
}

}  // namespace
}  // namespace scrivora::sync_test
