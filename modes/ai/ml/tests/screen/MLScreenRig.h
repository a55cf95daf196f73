#pragma once
// The ML match screens of one client in the software renderer: the drawing context on the
// rig's input, the match's brush options, a store of finished drawings for the presented
// round, and a recorder of what the tablet's canvas hands the local ML player to send.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/services/RuntimeGameClock.h"
#include "core/GlobalVars.h"
#include "drawing/DrawingContainerLookup.h"
#include "drawing/context/DrawingContext.h"
#include "drawing/factory/DrawingSortingLayers.h"
#include "drawing/input/PlatformInputDevices.h"
#include "match/tests/MatchClientScope.h"
#include "match/tests/screen/MatchScreenRig.h"
#include "modes/ai/ml/screens/MLDrawModule.h"
#include "modes/ai/ml/screens/MLMatchScreens.h"
#include "platform/render/Camera2D.h"
#include "platform/runtime/MemoryKeyValueStore.h"
#include "testsupport/drawing/CanvasToolScript.h"
#include "testsupport/drawing/FixedBrushOptions.h"
#include "testsupport/drawing/FixedPalette.h"
#include "testsupport/drawing/QuietCanvas.h"

namespace scrivora::ml_test {

// What the canvas hands to the local player, recorded.
struct Recorder final : IMLCanvasSender, testsupport::SentStrokes {
    int submissions = 0;
    std::vector<LineInformation> submitted;
    void DistributeDrawingPartial(const LineInformation& line) override { streamed.push_back(line); }
    void DrawCallUpdatePrecise(std::int32_t, platform::Color) override {}
    void DrawCallUpdatePosition(std::int32_t, std::int32_t, const LineInformation&) override {}
    void DrawCallClear() override { ++clears; }
    void DrawCallDeletePrecise(std::int32_t id) override { deleted.push_back(id); }
    void SubmitFinalDrawing(std::int32_t, const std::vector<LineInformation>& lines) override {
        ++submissions;
        submitted = lines;
    }
    bool TryGenDrawingId(std::int32_t& id) const override {
        id = 16338;
        return true;
    }
    void SetPleaseWait(bool) override {}
};

struct ClientFirst {
    match_test::MatchClientScope client;
};

struct MLScreenRig : ClientFirst, match_test::MatchScreenRig {
    PlatformInputDevices devices{input};
    testsupport::NoFrameSteps frameSteps;
    platform::MemoryKeyValueStore drawingPreferences;
    DrawingContext drawing{drawingPreferences, devices, frameSteps};
    testsupport::QuietCanvasServices canvasServices;
    DrawModuleAccoladeTracker accolades;
    DrawingContainerLookup store;
    Recorder recorder;
    RuntimeGameClock runtimeClock{scene.runtime};
    std::unique_ptr<MLMatchScreens> screens;
    testsupport::FixedBrushOptions brush;

    // The strokes and fill lines hold raw pointers into the drawing context: they go first.
    ~MLScreenRig() { scene.runtime.Scenes().UnloadAllForShutdown(); }

    // `phone`: the phone layout (IsMobile forced on while the screens are built).
    // `adjust` changes the deps before the screens are built.
    explicit MLScreenRig(bool phone = false, match_test::RigScreenSize screen = match_test::kRigSmallScreen,
                         const std::function<void(MLScreenDeps&)>& adjust = {})
        : MatchScreenRig(screen) {
        GlobalVars::SetIsMobile(phone);
        DrawingSortingLayers::RegisterAll();
        if (auto* camera = platform::Camera2D::Main()) {
            camera->SetOrthographicSize(5);
            camera->backgroundColor = {1, 1, 1, 1};
        }
        MLScreenDeps deps{drawing, canvasServices, accolades, services, runtimeClock, &brush};
        deps.labelText = [](std::int16_t label, bool) {
            static const char* names[] = {"circle", "square", "moon", "sun", "tree"};
            return std::string(label >= 0 && label < 5 ? names[label] : "?");
        };
        deps.offerToArchive = [](const std::string&, std::vector<LineInformation>) {};
        deps.drawings = [this] { return &store; };
        deps.player = [](const std::string&) -> const ZoPlayer* { return nullptr; };
        deps.waitingPlayer = [](const std::string& id) -> std::optional<WaitingPlayer> {
            static const std::map<std::string, WaitingPlayer> players{{"ann", {0, "avatar-ann", "Ann"}},
                                                                      {"bob", {1, "avatar-bob", "Bob"}},
                                                                      {"cat", {2, "avatar-cat", "Cat"}}};
            const auto found = players.find(id);
            if (found == players.end()) return std::nullopt;
            return found->second;
        };
        if (adjust) adjust(deps);
        screens = BuildMLMatchScreens(*root, deps);
        GlobalVars::SetIsMobile(false);
        screens->draw->player = &recorder;
        testsupport::FixPaletteColours(*root);
        Run(1);
    }
    MLPlayerScreens& S() { return screens->screens; }
    void DragOnCanvas(platform::Vector2 from, platform::Vector2 to, int steps = 8) {
        testsupport::CanvasToolScript(*this, "MLDraw.Canvas").Drag(from, to, steps);
    }
    // The word choice of round 1 of 3: Ann has chosen, Bob and Cat are still choosing.
    void EnterWordChoice() {
        S().Scenery->ShowGeneral(true);
        S().RoundInfo->SetRounds(1, 3);
        S().Scenery->ShowRobot(true);
        S().ChooseWordModule->Activate({0, 1, 2}, true);
        S().Scenery->FillHeadRow({"ann", "bob", "cat"});
        S().Scenery->MarkHeadRowChosen({"ann"});
        Run();
    }
    // The drawing phase as the player enters it (the robot, the words and the row of heads
    // go, the tablet is put in place), with two strokes dragged across the tablet.
    void EnterDrawingAndDrawTwoStrokes() {
        S().ChooseWordModule->Hide();
        S().Scenery->HideHeadRow();
        S().Scenery->ShowRobot(false);
        S().Scenery->PlaceTabletNow();
        S().RoundInfo->SetWord("sun", false);
        S().DrawModule->Activate("sun", SyncedTimerState(30, 5), false, true);
        Run();
        DragOnCanvas({-300, -100}, {200, 150});
        DragOnCanvas({-250, 180}, {300, -200});
    }
    // Until the first verdict shows, and from there until the second does.
    static constexpr double kFirstVerdictSeconds = 4.5 + 0.2 + 0.5 + 0.6 + 0.5 + 0.5 + 2.2 + 0.5;
    static constexpr double kSecondVerdictSeconds = 2.0 + 4.0 + 0.2 + 0.5 + 0.4 + 0.5 + 0.5 + 2.2 + 0.6;
    void StoreDrawing(std::int32_t id, std::vector<LineInformation> lines) {
        auto d = std::make_shared<VectorDrawingContainer>(std::move(lines));
        d->DrawingId = id;
        d->FinalHash = d->Hash();
        store.Upsert(d);
    }
};

}  // namespace scrivora::ml_test
