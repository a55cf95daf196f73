#pragma once
// The Chain turn screens of one client in the software renderer: the match screen rig,
// a drawing context on the rig's input, the header row, and a recording stand-in for the
// local Chain player's actions (what it would send to the others and to the host).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/services/RuntimeGameClock.h"
#include "drawing/context/DrawingContext.h"
#include "drawing/factory/DrawingSortingLayers.h"
#include "drawing/input/PlatformInputDevices.h"
#include "match/tests/screen/MatchScreenRig.h"
#include "modes/chain/header/ChainHeader.h"
#include "modes/chain/screens/ChainTurnScreens.h"
#include "platform/render/Camera2D.h"
#include "platform/runtime/MemoryKeyValueStore.h"
#include "testsupport/drawing/CanvasToolScript.h"
#include "testsupport/drawing/QuietCanvas.h"
#include "testsupport/drawing/FixedBrushOptions.h"
#include "testsupport/drawing/FixedPalette.h"

namespace scrivora::chain_test {

struct RecordingChainPlayer final : IChainPlayerActions, testsupport::SentStrokes {
    std::vector<std::string> guesses;  // "guess" or "guess (resend)"
    std::vector<std::vector<LineInformation>> finalDrawings;
    std::vector<int> wordChoices;
    std::vector<std::string> typedWords;
    std::vector<bool> accepts;
    std::vector<std::vector<std::uint8_t>> snapshots;  // pixel-art PNGs
    std::vector<std::int32_t> recoloured;

    void SendOwnWord(std::uint8_t index) override { wordChoices.push_back(index); }
    void ForwardWordChoiceToHost(const std::string& word) override { typedWords.push_back(word); }
    void ForwardWordAcceptToHost(bool accept) override { accepts.push_back(accept); }
    void SubmitGuess(const std::string& guess, bool isResend) override {
        guesses.push_back(isResend ? guess + " (resend)" : guess);
    }
    void SubmitFinalDrawing(std::int32_t, const std::vector<LineInformation>& lines, bool) override {
        finalDrawings.push_back(lines);
    }
    bool TryGenDrawingId(std::int32_t& id) const override {
        id = 77;
        return true;
    }
    // What the player makes of a stroke before it goes out (empty: sent as drawn).
    std::function<LineInformation(const LineInformation&)> fitStroke;

    LineInformation DistributeDrawingPartial(const LineInformation& line) override {
        streamed.push_back(fitStroke ? fitStroke(line) : line);
        return streamed.back();
    }
    void DistributeDrawingFully() override {}
    void SendPixelArtUpdate(const std::vector<std::uint8_t>& png) override { snapshots.push_back(png); }
    void DrawCallUpdatePrecise(std::int32_t id, std::int32_t) override { recoloured.push_back(id); }
    void DrawCallUpdateRow(std::int32_t, std::int32_t, std::int32_t) override {}
    void DrawCallDeletePrecise(std::int32_t lineId) override { deleted.push_back(lineId); }
    void DrawCallDeleteRow(std::int32_t, std::int32_t) override {}
    std::vector<LineInformation> moved;  // fallen strokes' final records
    void DrawCallUpdatePosition(std::int32_t, std::int32_t, const LineInformation& line) override {
        moved.push_back(line);
    }
    void DrawCallClear() override { ++clears; }
};

struct ChainTurnScreenRig : match_test::MatchScreenRig {
    PlatformInputDevices devices{input};
    testsupport::NoFrameSteps frameSteps;
    platform::MemoryKeyValueStore drawingPreferences;
    DrawingContext drawing{drawingPreferences, devices, frameSteps};
    testsupport::QuietCanvasServices canvasServices;
    DrawModuleAccoladeTracker accolades;
    RecordingChainPlayer player;
    ChainScreenContext context;
    ChainBubbleManager* header = nullptr;
    ChainTurnScreens screens;
    std::vector<std::string> boxes;
    std::function<void()> acceptBox, cancelBox;
    int pleaseWaitOn = 0, ready = 0;

    testsupport::FixedBrushOptions brush;
    RuntimeGameClock clock{scene.runtime};
    // Where and in which language the drawing screen's archive files drawings.
    std::string archiveUrl;
    std::uint8_t archiveLanguage = 0;

    // The strokes and fill lines hold raw pointers into the drawing context: they go first.
    ~ChainTurnScreenRig() { scene.runtime.Scenes().UnloadAllForShutdown(); }

    explicit ChainTurnScreenRig(GameSpecialMode strokeMode = GameSpecialMode::Normal,
                                match_test::RigScreenSize screen = match_test::kRigSmallScreen)
        : MatchScreenRig(screen) {
        brush.options.StrokeMode = strokeMode;
        DrawingSortingLayers::RegisterAll();
        if (auto* camera = platform::Camera2D::Main()) {
            camera->SetOrthographicSize(5);
            camera->backgroundColor = {1, 1, 1, 1};
        }
        context.services = &services;
        context.player = &player;
        context.setPleaseWait = [this](bool on) { pleaseWaitOn += on ? 1 : 0; };
        context.setLocalReady = [this] { ++ready; };
        context.showPromptBox = [this](const std::string& text, std::function<void()> accept,
                                       std::function<void()> cancel) {
            boxes.push_back(text);
            acceptBox = std::move(accept);
            cancelBox = std::move(cancel);
        };
        ChainTurnScreenDeps deps{drawing, canvasServices, accolades, context, clock, &brush};
        deps.archiveBaseUrl = [this] { return archiveUrl; };
        deps.archiveLanguage = [this] { return archiveLanguage; };
        screens = BuildChainTurnScreens(*root, deps);
        testsupport::FixPaletteColours(*root);
        header = BuildChainHeader(*root, services, {10, true, &context.chat});
        context.header = header;
        Run(1);
    }

    void HeaderAt(int index) {
        header->SetNrOfBubbles(4, true);
        for (int i = 0; i < 4; ++i)
            header->SetUpPlayers(i, {{"Ann", "avatar-1"}, {"Bob", "avatar-2"}, {"Cat", "avatar-3"}});
        header->GoToBubble(index, true);
    }
    // A drag across the canvas area, in the area's own reference pixels from its centre.
    void DragOnCanvas(platform::Vector2 from, platform::Vector2 to, int steps = 8) {
        testsupport::CanvasToolScript(*this, "ChainDraw.Canvas").Drag(from, to, steps);
    }
};

}  // namespace scrivora::chain_test
