/*
 * Runs the round-end manager on its own by answering its service calls from plain fields and
 * filing its outgoing calls in `sent`. Most answers are read at the moment of the call, so a test
 * can change a field such as the local player, the voters or the settings between two steps. The
 * usual path is to build a chain, hand it to the manager, pass a round-end state with a timer, run
 * frames, and then read `sent` or the widgets. Time moves only while frames run, and clicks run
 * frames too, so they also use up the timers.
 */
#pragma once
// The round-end screens of one client on a manual clock, without a match: three players
// (p0 = Ann, the local player, p1 = Bob, p2 = Cat), a drawing store, and services that
// record what the screens send, spawn and play. Screens are built under a canvas of
// 1280 x 720 reference units.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/GlobalVars.h"
#include "drawing/DrawingContainerLookup.h"
#include "drawing/context/DrawingContext.h"
#include "drawing/factory/DrawingSortingLayers.h"
#include "drawing/input/PlatformInputDevices.h"
#include "modes/chain/ChainModeMessages.h"
#include "modes/chain/presentation/ChainPresentationManager.h"
#include "modes/chain/presentation/PresentationLineSpawner.h"
#include "platform/render/Camera2D.h"
#include "platform/runtime/MemoryKeyValueStore.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Input.h"
#include "platform/ui/InputSource.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenSettings.h"
#include "platform/ui/UiDriver.h"
#include "platform/ui/tests/UiTestScene.h"
#include "testsupport/core/SharedInterfaceFakes.h"
#include "testsupport/drawing/NoScreenCanvas.h"
#include "testsupport/drawing/QuietCanvas.h"
#include "testsupport/ui/ScreenRig.h"
#include "ui/characters/BlankCharacterViews.h"

namespace scrivora::presentation_test {

using ChainModeMessages::ChainRoundEndState;
using ChainModeMessages::RoundEndSubPhase;

// Each list keeps the order of its own calls, but nothing records the order between two lists,
// such as whether a sound came before a vote.
struct Sent {
    std::vector<std::pair<bool, bool>> votes;  // (positive, auto)
    std::vector<bool> confirms;                // auto flags
    std::vector<std::int32_t> curated;
    std::vector<std::int32_t> spawned;  // stroke idents, every container
    std::vector<std::string> sounds;
    int savedRounds = 0;
};

// Idents run upwards without gaps: Strokes(10, 6) gives 10 to 15. Give each drawing its own
// starting ident when a test must tell their strokes apart.
inline std::vector<LineInformation> Strokes(int from, int count, const std::string& owner = "p1") {
    std::vector<LineInformation> lines(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        auto& l = lines[static_cast<std::size_t>(i)];
        l.Ident = from + i;
        l.Owner = owner;
        l.Color = 0x203080;
        l.BrushSize = 6;
        // The height repeats after ten strokes, from 0.2 for i = 0 up to 0.74 for i = 9. With the
        // 0.05 rise at the right end the highest point is 0.79, so every point stays inside the
        // normalised range 0 to 1.
        const float y = 0.2f + 0.6f * static_cast<float>(i % 10) / 10.0f;
        l.Points = {SerializableV2{0.2f, y}, SerializableV2{0.8f, y + 0.05f}};
        l.IsNormalized = true;
        l.ScaleFactorWidth = 1.0f / 16;  // drawn on a canvas 16 world units wide
    }
    return lines;
}

// Members are constructed in the order written, and later ones take earlier ones: `devices` needs
// `input`, and `drawing` needs the preferences, the devices and the frame steps. Keep that order
// when adding a field. The service lambdas capture `this`, so a rig must stay at the address where
// it was built and must not be copied or moved.
struct PresentationRig {
    static constexpr int kWidth = 640, kHeight = 360;

    platform::testing::UiTestScene scene;
    testsupport::FakeTextLookup uiTexts;
    platform::Input input;
    platform::ScriptedInputSource script;
    PlatformInputDevices devices{input};
    testsupport::NoFrameSteps frameSteps;
    platform::MemoryKeyValueStore drawingPreferences;
    DrawingContext drawing{drawingPreferences, devices, frameSteps};
    testsupport::NoScreenCanvas lastTurnCanvas;
    DrawingContainerLookup drawings;
    Sent sent;
    ChainPresentationSettings settings;
    // Player indexes, not ids. Index 1 belongs to "p1", who is Bob.
    std::vector<std::uint8_t> voters{0, 1, 2};
    std::uint8_t local = 0;
    std::uint32_t round = 1;
    std::vector<std::shared_ptr<ChainSummary>> summaries;
    platform::SceneObject* root = nullptr;
    ChainPresentationManager* manager = nullptr;
    // Null unless a test sets it; the service hands out whatever it holds at the time of the call.
    DrawModule* localCanvas = nullptr;  // the local player's canvas (pixel-art matches)

    // The window in pixels (the canvas is 1280 x 720 units whatever its size).
    int width = kWidth, height = kHeight;
    // Larger windows show text as the game's window lays it out.
    std::optional<testsupport::RealFontLayout> realFonts;

    // The mobile flag, the window size and the sorting layers are global state, so they are set
    // before the screen and the manager are built. Two frames then run, so a test starts with
    // screens that have already been through a frame.
    explicit PresentationRig(bool mobile = false, int windowWidth = kWidth, int windowHeight = kHeight)
        : width(windowWidth), height(windowHeight) {
        // The width alone decides: a rig of the default width keeps the plain text layout whatever
        // its height.
        if (width != kWidth) realFonts.emplace();
        GlobalVars::SetIsMobile(mobile);
        settings.isMobile = mobile;
        platform::ScreenSettings::Main().SetSizePixels({static_cast<float>(width), static_cast<float>(height)});
        DrawingSortingLayers::RegisterAll();
        drawing.SetDrawModuleInstance(&lastTurnCanvas);
        root = &testsupport::MakeRigScreen(scene.runtime, "MatchScreen", {0.96f, 0.93f, 0.86f, 1}, input, script);
        manager = &ChainPresentationManager::Build(*root, Services(), mobile);
        Run(2);
    }
    // The flag outlives the rig, so without this reset a desktop test running after a phone test
    // in the same process would still see a phone.
    ~PresentationRig() { GlobalVars::SetIsMobile(false); }

    // Written below the constructor but ready inside it, because all members are initialised
    // before the constructor's body runs, and that body calls Services(), which takes this
    // address.
    BlankCharacterViews views;  // the voters' heads

    // The lambdas hold `this` or copies, never references to locals of this method, because the
    // manager calls them long after it has returned.
    ChainPresentationServices Services() {
        ChainPresentationServices s;
        s.characters = &views;
        // Static, so that the lambda below can use the table without capturing it and after this
        // method has returned.
        static const char* names[] = {"Ann", "Bob", "Cat", "Dan", "Eve"};
        s.playerByIndex = [](std::uint8_t idx) -> std::optional<PresentedPlayer> {
            // Five players are known here although three vote by default, so a test can add voters
            // 3 and 4. This check also guards both tables, which have five entries each.
            if (idx >= 5) return std::nullopt;
            const platform::Color colours[] = {{0.9f, 0.5f, 0.5f, 1},
                                               {0.5f, 0.7f, 0.95f, 1},
                                               {0.55f, 0.85f, 0.5f, 1},
                                               {0.9f, 0.8f, 0.4f, 1},
                                               {0.75f, 0.55f, 0.9f, 1}};
            return PresentedPlayer{idx, "p" + std::to_string(idx), names[idx], "char" + std::to_string(idx),
                                   colours[idx]};
        };
        // Captures a copy of `playerByIndex`, so that one must be assigned first, or the copy
        // would be an empty function. "p1" becomes index 1 and gives Bob, "p7" passes the check on
        // the id but is refused by the index lookup, and "p" alone is too short.
        s.playerById = [pb = s.playerByIndex](const std::string& id) -> std::optional<PresentedPlayer> {
            if (id.size() < 2 || id[0] != 'p') return std::nullopt;
            return pb(static_cast<std::uint8_t>(std::stoi(id.substr(1))));
        };
        s.localPlayerIndex = [this] { return local; };
        s.localPlayerId = [this] { return "p" + std::to_string(local); };
        s.voterIndices = [this] { return voters; };
        s.settings = [this] { return settings; };
        s.currentGameRound = [this] { return round; };
        s.inRoundEnding = [] { return true; };
        // The client under test is a plain guest: what the host decides reaches it only through
        // the states and results that a test hands to the manager.
        s.isHost = [] { return false; };
        // The round number is ignored, so every round gets the same list.
        s.summariesForRound = [this](std::uint32_t) { return summaries; };
        s.drawings = [this] { return &drawings; };
        s.localDrawModule = [this] { return localCanvas; };
        s.sendVote = [this](bool positive, bool autoAccept) { sent.votes.emplace_back(positive, autoAccept); };
        s.sendConfirm = [this](bool autoAccept) { sent.confirms.push_back(autoAccept); };
        s.sendCuratedChoice = [this](std::int32_t idx) { sent.curated.push_back(idx); };
        // Tests compare labels with these exact strings, so changing one here means changing the
        // expectations as well.
        uiTexts.texts = {{"ChainMatch", "Match"},
                         {"ChainNoMatch", "No match"},
                         {"ChainConfirm", "Confirm"},
                         {"ChainDoWordsMatch", "Do the words still match?"},
                         {"ChainWordsAreSame", "Same word!"},
                         {"ChainStampMatch", "MATCH"},
                         {"ChainStampNoMatch", "NO MATCH"},
                         {"ChooseFavouriteDrawing", "Choose your favourite drawing"},
                         {"WaitPlayers", "Waiting for players"},
                         {"ChainPickFavourite", "Pick"},
                         {"ChainDrew", "drew"},
                         {"ChainGuessed", "guessed"}};
        s.uiTexts = &uiTexts;
        // Stands in for the texts with arguments: nick = Ann turns "CuratePicturePleaseWait" into
        // "Ann picks a favourite". A missing nick becomes empty, a missing num or total throws
        // from at(), and an unknown key comes back as it is.
        s.localiseSmart = [](const std::string& key, const std::map<std::string, std::string>& args) {
            std::string nick = args.count("nick") ? args.at("nick") : "";
            if (key == "CuratePicturePleaseWait") return nick + " picks a favourite";
            if (key == "FavouriteDrawing") return nick + "'s favourite";
            if (key == "WaitingForPlayers") return args.at("num") + " of " + args.at("total");
            return key;
        };
        // The match's own spawner: the screenshots show the drawings as the players see them.
        s.spawnLine = [this, spawn = PresentationLineSpawner(drawing)](platform::SceneObject& container,
                                                                       const LineInformation& line) {
            // The ident is noted before the real spawner runs, so the record holds each request,
            // whatever the spawner makes of it.
            sent.spawned.push_back(line.Ident);
            spawn(container, line);
        };
        s.drawingContext = &drawing;
        s.setPleaseWait = NullSeam{"the rig has no player to show an overlay"};
        s.freeCharFromUsername = [](const std::string& name) { return "free:" + name; };
        s.playSound = [this](const std::string& clip, float) { sent.sounds.push_back(clip); };
        s.startOrSetChain = [this](std::uint32_t, const std::string&, const std::vector<std::shared_ptr<ChainSummary>>&,
                                   int, int, bool exportImages) {
            // Checked inside the service, so each save without image export fails the test that
            // caused it, even if that test never looks at `savedRounds`.
            EXPECT_TRUE(exportImages);
            ++sent.savedRounds;
        };
        return s;
    }

    // A chain started by `starter` whose segment i is drawn by drawers[i] and guessed by
    // the next player; drawing ids 100 + i.
    std::shared_ptr<ChainSummary> Chain(std::uint8_t starter, const std::vector<std::uint8_t>& drawers,
                                        bool voteRequired = true) {
        // Only the summary is made here. The drawings behind its ids exist once StoreDrawing or
        // StorePixelDrawing has been called with the same ids.
        auto chain = std::make_shared<ChainSummary>();
        chain->ChainStarterIdx = starter;
        chain->ChainStarterId = "p" + std::to_string(starter);
        chain->StartInfo.ChainStartWord = "lighthouse";
        chain->VoteRequired = voteRequired;
        // Drawers {1, 2, 0} give the guesses tower, candle and rocket, so the final word differs
        // from the start word. A fourth segment guesses "lighthouse" and brings the chain back to
        // its start.
        const char* guesses[] = {"tower", "candle", "rocket", "lighthouse", "pencil"};
        for (std::size_t i = 0; i < drawers.size(); ++i)
            chain->ChainSegments->push_back(GameChainPart{drawers[i], static_cast<std::int32_t>(100 + i),
                                                          static_cast<std::uint8_t>((drawers[i] + 1) % 3), false,
                                                          guesses[i % 5]});
        return chain;
    }
    void StoreDrawing(std::int32_t id, int strokes, const std::string& owner = "p1", int firstIdent = 1) {
        auto d = std::make_shared<VectorDrawingContainer>(Strokes(firstIdent, strokes, owner));
        d->DrawingId = id;
        drawings.Upsert(d);
    }

    // A pixel drawing: `blocks` grid positions (x, y) in one colour.
    void StorePixelDrawing(std::int32_t id, const std::vector<std::pair<int, int>>& blocks) {
        std::vector<LineInformation> lines;
        for (const auto& [x, y] : blocks) {
            LineInformation l;
            l.DrawElementType = DrawElementT::PixelArt;
            // The size before the push plus one, so the blocks are numbered from 1 in the order
            // given.
            l.Ident = static_cast<std::int32_t>(lines.size() + 1);
            l.Color = 0x2040c0;
            l.Points = {SerializableV2{static_cast<float>(x), static_cast<float>(y)}};
            lines.push_back(l);
        }
        auto d = std::make_shared<VectorDrawingContainer>(lines);
        d->DrawingId = id;
        d->IsPixelArt = true;
        drawings.Upsert(d);
    }

    static ChainRoundEndState State(RoundEndSubPhase phase, std::uint8_t starter,
                                    std::vector<WordMatchVote> votes = {}) {
        ChainRoundEndState s;
        s.RoundEndPhase = phase;
        s.CurrentChainStarterIdx = starter;
        s.VotesByIdx = std::move(votes);
        return s;
    }
    // Takes the full length and the part already used: Timer(30, 29.9f) has 0.1 s left, Timer(10)
    // the whole ten seconds.
    static SyncedTimerState Timer(int seconds, float elapsed = 0) {
        SyncedTimerState t(seconds, 0);
        t.SetElapsedGametimeInSec(elapsed);
        return t;
    }

    void Run(int frames = 3, double seconds = 1.0 / 60.0) {
        while (script.FramesLeft() > 0) scene.Frame(seconds);
        // These frames come on top of the scripted input played out above, so a press and its
        // release are both through before the screen gets its time to react.
        for (int i = 0; i < frames; ++i) scene.Frame(seconds);
    }
    void RunSeconds(double seconds, double frame = 1.0 / 60.0) {
        // Runs whole frames, so the time can end slightly past the one asked for. Keep checks near
        // a timer's end well clear of a single frame.
        for (double t = 0; t < seconds; t += frame) scene.Frame(frame);
    }
    platform::SceneObject* Find(const std::string& name) { return FindIn(*root, name); }
    static platform::SceneObject* FindIn(platform::SceneObject& at, const std::string& name) {
        // Goes depth first and returns the first active object of that name, so of two with the
        // same name the earlier one wins. Hidden objects count as absent, which lets a test check
        // for null to see that a button is gone.
        if (at.Name() == name && at.ActiveInHierarchy()) return &at;
        for (auto* child : at.Children())
            if (auto* found = FindIn(*child, name)) return found;
        return nullptr;
    }
    void Click(const std::string& name) {
        auto* object = Find(name);
        // A fatal assertion leaves only this method: the test is marked as failed but goes on
        // after the Click.
        ASSERT_NE(object, nullptr) << name;
        // Click only queues input in the script; the Run below plays it, so the effects are there
        // when this method returns.
        platform::UiDriver::Click(script, platform::RectTransform::Of(*object));
        Run();
    }
};

}  // namespace scrivora::presentation_test
