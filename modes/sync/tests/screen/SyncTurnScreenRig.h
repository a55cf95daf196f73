#pragma once
// The Sync match screens of one client in the software renderer, for the drawer or a
// guesser (on phones with the stage's grid and sign behind them): the drawing context on
// the rig's input, the match's brush options, and a recorder of what the canvas hands the
// local Sync player to stream.
#include <memory>
#include <string>
#include <vector>

#include "app/services/RuntimeGameClock.h"
#include "core/GlobalVars.h"
#include "drawing/context/DrawingContext.h"
#include "drawing/factory/DrawingSortingLayers.h"
#include "drawing/input/PlatformInputDevices.h"
#include "match/tests/MatchClientScope.h"
#include "match/tests/screen/MatchScreenRig.h"
#include "modes/sync/screens/SyncDrawModule.h"
#include "modes/sync/screens/SyncMatchScreens.h"
#include "modes/sync/stage/Audience_M.h"
#include "modes/sync/stage/NeonSign.h"
#include "modes/sync/stage/SyncStageServices.h"
#include "platform/render/Camera2D.h"
#include "platform/runtime/MemoryKeyValueStore.h"
#include "testsupport/drawing/CanvasToolScript.h"
#include "testsupport/drawing/FixedBrushOptions.h"
#include "testsupport/drawing/FixedPalette.h"
#include "testsupport/drawing/QuietCanvas.h"

namespace scrivora::sync_test {

// What the canvas hands to the local player: the stream the others receive.
struct StreamRecorder final : ISyncCanvasSender, testsupport::SentStrokes {
    void DrawAddLine(const LineInformation& line) override { streamed.push_back(line); }
    void DrawCallClear() override { ++clears; }
    void DrawCallDeletePrecise(std::int32_t id) override { deleted.push_back(id); }
    void DrawCallDeleteRow(std::int32_t, std::int32_t) override {}
    void DrawCallUpdatePrecise(std::int32_t, platform::Color) override {}
    void DrawCallUpdatePosition(std::int32_t, std::int32_t, const LineInformation&) override {}
    void DrawCallUpdateRow(std::int32_t, std::int32_t, platform::Color) override {}
    void SendPixelArtStateIfDrawer(const std::vector<std::uint8_t>&, std::int32_t) override {}
};

// The client outlives the scene: the chat panel leaves the match's events when the scene
// is torn down. The phone flag is set before the screens are built and cleared after.
struct ClientFirst {
    explicit ClientFirst(bool phone) { GlobalVars::SetIsMobile(phone); }
    ~ClientFirst() { GlobalVars::SetIsMobile(false); }
    match_test::MatchClientScope client;
};

struct SyncTurnScreenRig : ClientFirst, match_test::MatchScreenRig {
    PlatformInputDevices devices{input};
    testsupport::NoFrameSteps frameSteps;
    platform::MemoryKeyValueStore drawingPreferences;
    DrawingContext drawing{drawingPreferences, devices, frameSteps};
    testsupport::QuietCanvasServices canvasServices;
    DrawModuleAccoladeTracker accolades;
    StreamRecorder stream;
    std::unique_ptr<SyncMatchScreens> screens;
    testsupport::FixedBrushOptions brush;
    RuntimeGameClock clock{scene.runtime};

    // The stage behind the screen on phones: the audience grid and the word sign.
    SyncStageServices stage;
    Audience_M* grid = nullptr;
    NeonSign* sign = nullptr;

    // The strokes and fill lines hold raw pointers into the drawing context: they go first.
    ~SyncTurnScreenRig() { scene.runtime.Scenes().UnloadAllForShutdown(); }

    explicit SyncTurnScreenRig(bool phone = false) : ClientFirst(phone) {
        DrawingSortingLayers::RegisterAll();
        if (auto* camera = platform::Camera2D::Main()) {
            camera->SetOrthographicSize(5);
            camera->backgroundColor = {1, 1, 1, 1};
        }
        if (phone) {
            ChatManager& log = client.match.Chat();
            log.Hooks().activeScene = [] { return ChatScene::Lobby; };
            log.Hooks().lobbySenderAvatar = [](const std::string&, const std::string&) {
                return std::optional<std::string>("avatar");
            };
            stage.chatLog = [&log] { return &log; };
            stage.localPlayerIsDrawer = [this] { return screens != nullptr && screens->draw->UserIsDrawer; };
            stage.freeCharFromUsername = [](const std::string& nick) { return "free-" + nick; };
            auto* layer = platform::SceneObject::Create("SyncStage", root);
            platform::RectTransform::Of(*layer).SetSizeDelta({1280, 720});
            grid = dynamic_cast<Audience_M*>(&Audience_Abstract::Build(*layer, stage));
            sign = &NeonSign::Build(*layer, stage, NeonSign::kPhoneCentre);
        }
        ChatPanelServices chat;
        chat.uiTexts = services.uiTexts;
        screens = BuildSyncMatchScreens(
            *root, SyncScreenDeps{drawing, canvasServices, accolades, client.match, services, chat, clock, &brush});
        screens->draw->player = &stream;
        testsupport::FixPaletteColours(*root);
        Run(1);
    }
    SyncPlayerScreens& S() { return screens->screens; }
    // The phase table's calls for one role (what UpdateOnState asks of the screens).
    void EnterDrawing(bool drawer, const std::string& word) {
        S().RoundInfoDisplay->SetRounds(1, 2);
        S().RoundInfoDisplay->StartTimer(SyncedTimerState(60, 12), {}, -1);
        S().RoundInfoDisplay->SetPossiblePoints(drawer ? "+ 0" : "+ 10");
        S().GuessModule->SetInputActive(!drawer);
        S().DrawModule->Configure(drawer, true);
        if (drawer) S().DrawModule->Activate(word, SyncedTimerState(60, 12), false, true);
        Run();
    }
    void EnterRoundEnd() {
        S().RoundInfoDisplay->StopTimer();
        S().GuessModule->SetInputActive(false);
        S().DrawModule->SetUserCanDraw(false);
        Run();
    }
    void DragOnCanvas(platform::Vector2 from, platform::Vector2 to, int steps = 8) {
        testsupport::CanvasToolScript(*this, "SyncDraw.Canvas").Drag(from, to, steps);
    }
};

}  // namespace scrivora::sync_test
