// The whole desktop Sync scene as the match builds it (stage, match screen, curtain) in
// the software renderer: with the curtain open, the drawer's canvas and its strokes lie
// whole between the curtain halves and clear of the guess chat, and the closed curtain
// covers the whole canvas; the drawer's and a guesser's scene at full HD through a turn.
// References in modes/sync/tests/data.
#include <gtest/gtest.h>

#include <utility>

#include "canvas/CanvasWorldArea.h"
#include "drawing/context/DrawingContext.h"
#include "drawing/factory/DrawingSortingLayers.h"
#include "drawing/input/PlatformInputDevices.h"
#include "match/tests/MatchClientScope.h"
#include "match/tests/screen/MatchScreenRig.h"
#include "modes/sync/screens/SyncMatchScene.h"
#include "modes/sync/stage/BigCurtain.h"
#include "platform/render/Camera2D.h"
#include "platform/runtime/MemoryKeyValueStore.h"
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
    platform::MemoryKeyValueStore drawingPreferences;
    DrawingContext drawing{drawingPreferences, devices, frameSteps};
    testsupport::QuietCanvasServices canvasServices;
    SyncPlayerScreens screens;
    // The scene's match screen canvas.
    platform::SceneObject* screensRoot() {
        for (platform::SceneObject* object : scene.runtime.Scenes().ActiveScene()->RootObjects())
            if (object->Name() == "SyncMatchScreen") return object;
        return root;
    }

    explicit SyncSceneRig(match_test::RigScreenSize screen = match_test::kRigSmallScreen) : MatchScreenRig(screen) {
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

// A stroke the drawer sent, as the guessers' canvases receive it.
LineInformation SentStroke(std::int32_t id, std::vector<SerializableV2> points) {
    LineInformation line;
    line.DrawElementType = DrawElementT::Line;
    line.Ident = id;
    line.Points = std::move(points);
    line.BrushSize = 12;
    line.Color = 0x2255cc;
    line.IsNormalized = true;
    line.AspectRatio = 16.0f / 9.0f;
    return line;
}

// The scene at 1920 x 1080 with the curtain open: the drawer drawing, then a guesser's
// scene with the drawer's strokes and a line in the chat, and its round end. Each shot
// passes the layout check.
TEST(SyncSceneLayout, TheDrawersAndAGuessersSceneAreReadableAtFullHd) {
    const auto enterDrawing = [](SyncSceneRig& rig, bool drawer) {
        BigCurtain::Instance()->OpenCurtain();
        rig.RunSeconds(BigCurtain::kAnimationSeconds + 0.5);
        rig.screens.RoundInfoDisplay->SetRounds(1, 2);
        rig.screens.RoundInfoDisplay->StartTimer(SyncedTimerState(60, 12), {}, -1);
        rig.screens.RoundInfoDisplay->SetPossiblePoints(drawer ? "+ 0" : "+ 10");
        rig.screens.GuessModule->SetInputActive(!drawer);
        rig.screens.DrawModule->Configure(drawer, true);
        if (drawer) rig.screens.DrawModule->Activate("lighthouse", SyncedTimerState(60, 12), false, true);
        rig.Run();
    };
    {
        SyncSceneRig drawer(match_test::kRigFullHd);
        enterDrawing(drawer, true);
        platform::SceneObject* area = match_test::MatchScreenRig::FindDeep(*drawer.screensRoot(), "SyncDraw.Canvas");
        ASSERT_NE(area, nullptr);
        const platform::Vector2 c = platform::UiDriver::ScreenCenter(platform::RectTransform::Of(*area));
        const float k = drawer.PixelsPerUnit();
        drawer.script.Drag({c.x - 240 * k, c.y - 80 * k}, {c.x + 160 * k, c.y + 120 * k}, 8);
        drawer.script.Drag({c.x - 200 * k, c.y + 140 * k}, {c.x + 240 * k, c.y - 160 * k}, 8);
        drawer.Run(2);
        testsupport::ExpectScreenIn("modes/sync/tests/data", drawer.Render(), "hd-sync-drawer-drawing.png");
    }
    SyncSceneRig guesser(match_test::kRigFullHd);
    enterDrawing(guesser, false);
    guesser.screens.DrawModule->ReceiveLine(SentStroke(1, {{0.2f, 0.3f}, {0.5f, 0.7f}, {0.8f, 0.4f}}), true);
    guesser.screens.DrawModule->ReceiveLine(SentStroke(2, {{0.3f, 0.2f}, {0.7f, 0.25f}}), true);
    ChatManager& log = guesser.client.match.Chat();
    log.Hooks().activeScene = [] { return ChatScene::Lobby; };
    log.Hooks().lobbySenderAvatar = [](const std::string&, const std::string&) {
        return std::optional<std::string>("avatar");
    };
    log.ReceiveUserChat("bob", "Bob", "a tower?", false);
    guesser.Run();
    testsupport::ExpectScreenIn("modes/sync/tests/data", guesser.Render(), "hd-sync-guesser-drawing.png");
    guesser.screens.RoundInfoDisplay->StopTimer();
    guesser.screens.GuessModule->SetInputActive(false);
    guesser.screens.DrawModule->SetUserCanDraw(false);
    guesser.screens.GuessModule->DisplayCorrectGuessMsg("char-bob", "Bob", std::nullopt);
    guesser.Run();
    // The announcement says what happened, not only who.
    platform::SceneObject* chat = match_test::MatchScreenRig::FindDeep(*guesser.screensRoot(), "IngameChat");
    ASSERT_NE(chat, nullptr);
    bool announced = false;
    for (const platform::Label* label : chat->GetComponentsInChildren<platform::Label>(false))
        announced = announced || label->Text() == "<b>Bob guessed correctly!</b>";
    EXPECT_TRUE(announced);
    testsupport::ExpectScreenIn("modes/sync/tests/data", guesser.Render(), "hd-sync-guesser-roundend.png");
}

}  // namespace
}  // namespace scrivora::sync_test
