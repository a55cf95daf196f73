// The battle-royale scene as a player sees it, in the software renderer on a stepped
// clock, against a scripted battle-royale service on 127.0.0.1 (a fake at the edge: it
// answers the pings and the event fetches in the order listed here): the begin wait, a
// normal round with a stroke on the canvas, its round end with three players out and the
// board, an epic round with its warning, and the won finale through the creature's speech
// to the points dialogue. The scene pieces are the real ones, built by the scenery builder
// as the scene does; every clip they play or name is among the shipped sounds. References
// in modes/ai/royale/tests/data.
#include <gtest/gtest.h>

#include <atomic>
#include <deque>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <thread>

#include "core/ColorExt.h"
#include "core/EnumNames.h"
#include "core/GlobalVars.h"
#include "core/log/LogRedaction.h"
#include "drawing/context/DrawingContext.h"
#include "drawing/factory/DrawingSortingLayers.h"
#include "drawing/input/PlatformInputDevices.h"
#include "match/canvas/MatchCanvasTools.h"
#include "canvas/palette/PaletteManager.h"
#include "match/tests/screen/MatchScreenRig.h"
#include "modes/ai/royale/BattleRoyaleScenery.h"
#include "modes/ai/royale/board/BREvaluationBoard.h"
#include "modes/ai/royale/creature/MLBRGU355Controller.h"
#include "modes/ai/royale/draw/BRMLRoundInfoDisplay.h"
#include "modes/ai/royale/draw/BattleRoyaleDrawModule.h"
#include "modes/ai/royale/match/BattleRoyaleMatchBeginWaiter.h"
#include "modes/ai/royale/pods/Podmanager.h"
#include "modes/ai/royale/ships/ShipManager.h"
#include "modes/ai/royale/ships/ShipMotion.h"
#include "modes/ai/royale/ships/ShipSeats.h"
#include "modes/ai/royale/ships/Ships.h"
#include "modes/ai/royale/ships/tests/StandInFigure.h"
#include "modes/ai/widgets/TabletWidgets.h"
#include "platform/codec/ProtoCodec.h"
#include "platform/render/Camera2D.h"
#include "platform/runtime/MemoryKeyValueStore.h"
#include "platform/ui/Label.h"
#include "platform/web/FakeHttpServer.h"
#include "testsupport/BoundedWait.h"
#include "testsupport/core/LogCapture.h"
#include "testsupport/drawing/QuietCanvas.h"
#include "testsupport/royale/BattleRoyaleTestDeps.h"

namespace scrivora {
namespace {

using platform::FakeHttpReply;

constexpr std::int64_t kBaseTicks = 638'700'000'000'000'000;  // some day in 2025

// Whether the client ships the scene's clip: a WAV file in "audio/royale/".
bool ClipShipped(const std::string& clip) {
    std::ifstream file(std::filesystem::path(SCRIVORA_SOURCE_DIR) / "assets" / "audio" / "royale" / (clip + ".wav"),
                       std::ios::binary);
    char header[12] = {};
    return file.read(header, sizeof header) && std::string(header, 4) == "RIFF" && std::string(header + 8, 4) == "WAVE";
}

void ExpectScreen(const platform::RgbaImage& actual, const std::string& name) {
    testsupport::ExpectScreenIn("modes/ai/royale/tests/data", actual, name);
}

BRMLPlayerInfoWithDrawing Entry(const std::string& id, const std::string& nick, std::int16_t label, float confidence,
                                std::int8_t rank = 0) {
    BRMLPlayerInfoWithDrawing e;
    e.PlayerID = id;
    e.PlayerName = nick;
    e.CharacterId = "c-" + id;
    e.GuessedLabel = label;
    e.Confidence = confidence;
    e.Rank = rank;
    LineInformation line;
    line.Points = {{0.2f, 0.3f}, {0.5f, 0.7f}, {0.8f, 0.3f}};
    line.IsNormalized = true;
    line.BrushSize = 6;
    e.Drawing = {line};
    return e;
}

struct SceneScreenRig : match_test::MatchScreenRig {
    testsupport::ScopedLogCapture log;
    PlatformInputDevices devices{input};
    testsupport::NoFrameSteps frameSteps;
    platform::MemoryKeyValueStore drawingPreferences;
    DrawingContext drawing{drawingPreferences, devices, frameSteps};
    testsupport::QuietCanvasServices canvasServices;
    platform::FakeHttpServer server;
    platform::HttpClient http{scene.runtime.Queue()};
    BattleRoyalConnector br{testsupport::BattleRoyalTestDeps(
        http, [this] { return server.BaseUrl(); }, [] { return std::string("ticket-0001"); }, {})};
    BattleRoyalJoinState join;
    BattleRoyalMatchStatics statics;
    BattleRoyalMatchManager* mm = nullptr;
    BattleRoyalMatchBeginWaiter* waiter = nullptr;
    BattleRoyaleScenery built;
    std::mutex mutex;
    // The event answers still to give; each is made when asked for (with the clock then).
    std::deque<std::function<FakeHttpReply(std::int64_t nowTicks)>> replies;
    std::atomic<std::int64_t> nowTicks{kBaseTicks};
    std::vector<std::string> menus;

    ~SceneScreenRig() {
        LogRedaction::ForgetAll();
        GlobalVars::SetIsMobile(false);
    }

    // `phone`: the scene laid out for phones.
    explicit SceneScreenRig(bool phone = false, match_test::RigScreenSize screen = match_test::kRigSmallScreen)
        : MatchScreenRig(screen) {
        GlobalVars::SetIsMobile(phone);
        DrawingSortingLayers::RegisterAll();
        if (auto* camera = platform::Camera2D::Main()) {
            camera->SetOrthographicSize(5);
            camera->backgroundColor = {0.05f, 0.06f, 0.12f, 1};
        }
        server.OnRequest("GET", "/ping/*", [](const platform::RecordedHttpRequest&) {
            BRLobbyInfo info;  // the start is reached: the waiter confirms at once
            info.RemainingSec = 0;
            info.JoinedPlayers = Joined();
            info.PlayerShipNum = 1;
            const platform::Bytes bytes = platform::proto::Encode(info);
            return FakeHttpReply::Bytes(std::string(bytes.begin(), bytes.end()));
        });
        server.OnRequest("GET", "/events/*", [this](const platform::RecordedHttpRequest&) {
            std::lock_guard lock(mutex);
            if (replies.empty()) return FakeHttpReply::Status(200);
            auto reply = std::move(replies.front());
            replies.pop_front();
            return reply(nowTicks.load());
        });
        server.On("POST", "/submit/*", FakeHttpReply::Text("ok"));
        server.On("POST", "/thumbs", FakeHttpReply::Status(404));

        join.JoinedMatch = BattleRoyalMatch{"me", "key-1", "m1", 2, 0};
        BattleRoyalMatchHooks hooks;
        hooks.connector = &br;
        hooks.joinState = &join;
        hooks.statics = &statics;
        hooks.texts.ui = [this](TranslateKey key) { return services.Loc(EnumToString(key)); };
        hooks.texts.smart = [this](SmartTLKey key, const SmartArgs& args) {
            return services.localiseSmart(EnumToString(key),
                                          std::map<std::string, std::string>(args.begin(), args.end()));
        };
        hooks.localNowTicks = [this] { return nowTicks.load(); };
        hooks.labelByIndex = [](std::int32_t index) { return Label(index); };
        hooks.localisedLabel = [](const std::string& label, bool withPrefix) {
            return (withPrefix ? "a " : "") + label;
        };
        hooks.loadMenu = [this] { menus.push_back("menu"); };
        hooks.playSound = [this](const std::string& clip, float volume) {
            sounds.push_back(clip + "@" + std::to_string(volume).substr(0, 3));
        };
        hooks.capableOfOnnx = [] { return true; };
        hooks.isMobile = phone;

        auto* object = platform::SceneObject::Create(scene.runtime, "BattleRoyalMatchManager");
        waiter = object->AddComponent<BattleRoyalMatchBeginWaiter>();
        waiter->Connector = &br;
        waiter->Statics = &statics;
        waiter->Texts = hooks.texts;
        waiter->MinPlayerCount = 2;
        mm = object->AddComponent<BattleRoyalMatchManager>();
        mm->BeginWaiter = waiter;
        BattleRoyaleScenerySources sources;
        sources.drawing = &drawing;
        sources.canvasServices = &canvasServices;
        sources.uiTexts = services.uiTexts;
        sources.scenery = std::make_shared<BRSceneryServices>();
        sources.scenery->ownTitleUserId = [] { return std::string("me"); };
        sources.scenery->random01 = [] { return 0.5f; };
        sources.scenery->placeCharacter = ships_test::PaintStandInFigure;
        sources.scenery->playSound = [this](const std::string& clip, float volume, float) {
            sounds.push_back(clip + "@" + std::to_string(volume).substr(0, 3));
        };
        sources.labelText = [](std::int16_t label, bool withPrefix) { return (withPrefix ? "a " : "") + Label(label); };
        sources.classify = [](const std::vector<LineInformation>& lines) {
            return static_cast<std::int16_t>(lines.size());
        };
        sources.ships.hover = false;
        sources.ships.circuits = false;
        built = BuildBattleRoyaleScenery(scene.runtime, *mm, *waiter, hooks, sources);
        mm->Configure(std::move(hooks));
    }

    static std::string Label(std::int32_t index) {
        static const char* names[] = {"cat", "tree", "moon", "house", "apple", "fish", "car", "bird", "sun", "boat"};
        return index >= 0 && index < 10 ? names[index] : "?";
    }
    // The first round, of 30 s for five players, three to go.
    static RoundInfo FirstRound(std::int16_t label) {
        RoundInfo round;
        round.EventType = MatchEventType::RoundStart;
        round.Num = 0;
        round.Label = label;
        round.Time = 30;
        round.ToEliminate = 3;
        round.PlayerCount = 5;
        round.JoinedPlayers = Joined();
        return round;
    }
    // The first epic round (the third event), of 20 s under `modifier`.
    static EpicRoundInfo EpicRound(GameSpecialMode modifier) {
        EpicRoundInfo epic;
        epic.EventType = MatchEventType::EpicRoundStart;
        epic.Num = 2;
        epic.Label = 7;
        epic.Time = 20;
        epic.Modifier = modifier;
        return epic;
    }
    static std::vector<BRLobbyPlayerInfo> Joined() {
        return {{"me", "Mia", "c-me", 1},
                {"a", "Ada", "c-a", 1},
                {"b", "Bo", "c-b", 1},
                {"c", "Cy", "c-c", 2},
                {"d", "Di", "c-d", 2}};
    }

    template <class E>
    void Queue(E event) {
        std::lock_guard lock(mutex);
        replies.push_back([event = std::move(event)](std::int64_t now) mutable {
            if constexpr (requires { event.EventTime; }) event.EventTime = now;
            const platform::Bytes bytes = platform::proto::Encode(static_cast<const BRMatchEvent&>(event));
            return FakeHttpReply::Bytes(std::string(bytes.begin(), bytes.end()));
        });
    }

    // Waits without time passing until no request of the manager or the waiter is open.
    void Settle() {
        ASSERT_TRUE(
            testsupport::PumpUntil([&] { return !mm->Fetching() && waiter->PingAnswers() == waiter->PingsSent(); },
                                   [&] {
                                       scene.Frame(0);
                                       std::this_thread::yield();
                                   }));
    }
    // Game and real time forward in frames of 1/30 s, every answer in before the next one.
    void Seconds(double seconds) {
        for (int i = 0, n = static_cast<int>(seconds * 30 + 0.5); i < n; ++i) {
            nowTicks = kBaseTicks + static_cast<std::int64_t>((scene.clock->NowSeconds() + 1.0 / 30) * 1e7);
            scene.Frame(1.0 / 30);
            Settle();
        }
    }
    void Until(const std::function<bool()>& done, double maxSeconds) {
        for (double t = 0; t < maxSeconds && !done(); t += 0.5) Seconds(0.5);
        ASSERT_TRUE(done());
    }
    void DragOnCanvas(platform::Vector2 from, platform::Vector2 to, int steps = 8) {
        const platform::Vector2 c =
            platform::UiDriver::ScreenCenter(platform::RectTransform::Of(*FindDeep(*built.canvas, "BRDraw.Canvas")));
        const float k = PixelsPerUnit();
        script.Drag({c.x + from.x * k, c.y + from.y * k}, {c.x + to.x * k, c.y + to.y * k}, steps);
        while (script.FramesLeft() > 0) {
            scene.Frame(1.0 / 30);
            Settle();
        }
        Seconds(0.2);
    }
};

// A round, its result, an epic round and the won finale, shot at `screen` into references
// named `prefix` + the shot's name.
void WalkARoundToTheWonFinale(match_test::RigScreenSize screen, const std::string& prefix) {
    SceneScreenRig rig(false, screen);
    rig.Queue(SceneScreenRig::FirstRound(4));
    rig.Seconds(0.5);
    // The start is reached: the practice button is offered until the first round.
    EXPECT_TRUE(rig.FindDeep(*rig.built.canvas, "BRPractice")->ActiveSelf());
    rig.Until([&] { return rig.mm->LastEvent() == 0; }, 10);
    rig.Seconds(4);
    ASSERT_TRUE(rig.built.tablet->Up);
    rig.DragOnCanvas({-200, -80}, {200, 80});
    rig.DragOnCanvas({-200, 80}, {200, -80});
    EXPECT_EQ(rig.mm->ViewState.TopText, rig.services.localiseSmart("BRRemainingP", {{"num", "5"}}));
    EXPECT_EQ(rig.built.draw->GetDrawingAsLineInfo(false, false).size(), 2u);
    ExpectScreen(rig.Render(), prefix + "scene-round.png");

    // The drawing time ends: the drawing goes up, three players are out, Ada drew best.
    RoundEndInfo end;
    end.EventType = MatchEventType::RoundEnd;
    end.Num = 1;
    end.Label = 4;
    for (const char* id : {"b", "c", "d"}) {
        BRMLPlayerInfo out;
        out.PlayerID = id;
        end.BootedPlayers.push_back(out);
    }
    end.BestPlayer = Entry("a", "Ada", 4, 0.91f, 1);
    end.RequestingPlayer = Entry("me", "Mia", 4, 0.64f, 2);
    rig.Queue(end);
    rig.Until([&] { return rig.mm->LastEvent() == 1; }, 40);
    EXPECT_EQ(rig.server.RequestCount("/submit/m1/me/key-1"), 1u);
    rig.Seconds(7.5);
    ExpectScreen(rig.Render(), prefix + "scene-round-end.png");

    // The first epic round, under the invisible ink.
    rig.Queue(SceneScreenRig::EpicRound(GameSpecialMode::Invisible));
    rig.Until([&] { return rig.mm->LastEvent() == 2; }, 10);
    rig.Seconds(1);
    EXPECT_TRUE(rig.built.pods->Assigned);
    EXPECT_EQ(rig.built.creature->CurrentState, MLBRGU355Controller::GuState::Giga);
    ExpectScreen(rig.Render(), prefix + "scene-epic.png");

    // Won in the third epic round: the board's finale, the pods, the purified creature's
    // speech and then the winner's points.
    MatchVictoryInfo victory;
    victory.EventType = MatchEventType::MatchEndWinner;
    victory.Num = 3;
    victory.PlayerA = {Entry("me", "Mia", 7, 0.82f), Entry("me", "Mia", 2, 0.31f), Entry("me", "Mia", 9, 0.77f)};
    victory.PlayerB = {Entry("a", "Ada", 1, 0.4f), Entry("a", "Ada", 2, 0.9f), Entry("a", "Ada", 9, 0.2f)};
    victory.PlayerAWinner = {true, false, true};
    victory.OriginalLabels = {7, 2, 9};
    victory.WinnerScore = 240;
    victory.LoserScore = 120;
    victory.WinnerWins = 3;
    rig.Queue(victory);
    rig.Until([&] { return rig.mm->LastEvent() == 3; }, 40);
    EXPECT_TRUE(rig.mm->Ended());
    rig.Until([&] { return rig.mm->ViewState.WinDialogueShown; }, 60);
    rig.Seconds(0.5);
    // The creature's speech gives the top buttons back, which the epic round hid.
    EXPECT_TRUE(rig.mm->ViewState.TopButtonsShown);
    EXPECT_EQ(rig.mm->ViewState.WinPoints, rig.services.localiseSmart("BRVictoryPointsDebrief", {{"points", "240"}}));
    ExpectScreen(rig.Render(), prefix + "scene-won.png");
    rig.server.ClearRoutes();

    // Every clip played along the match is shipped.
    std::set<std::string> played;
    for (const std::string& sound : rig.sounds) played.insert(sound.substr(0, sound.find('@')));
    EXPECT_GE(played.size(), 8u);
    for (const std::string& clip : played) EXPECT_TRUE(ClipShipped(clip)) << clip;
}

TEST(BattleRoyaleSceneScreen, ARoundItsResultAnEpicRoundAndTheWonFinale) {
    WalkARoundToTheWonFinale(match_test::kRigSmallScreen, "");
}

// The same scenery at 1920 x 1080; each shot passes the layout check.
TEST(BattleRoyaleSceneScreen, TheSceneryIsReadableAtFullHd) { WalkARoundToTheWonFinale(match_test::kRigFullHd, "hd-"); }

TEST(BattleRoyaleSceneScreen, ARoundOnAPhone) {
    SceneScreenRig rig(true);
    ASSERT_NE(rig.built.ships.tabM, nullptr);
    ASSERT_NE(rig.built.ships.zoom, nullptr);
    EXPECT_EQ(rig.built.ships.tab, nullptr);
    rig.Queue(SceneScreenRig::FirstRound(3));
    rig.Until([&] { return rig.mm->LastEvent() == 0; }, 10);
    // The announcement shows the label over the canvas in full colour.
    rig.Seconds(1.5);
    ASSERT_TRUE(rig.built.tablet->Up);
    platform::SceneObject* centre = rig.FindDeep(*rig.built.canvas, "BRRoundInfo.Centre");
    ASSERT_NE(centre, nullptr);
    EXPECT_TRUE(centre->ActiveInHierarchy());
    auto* display = dynamic_cast<BRMLRoundInfoDisplay_M*>(rig.built.draw->RoundInfoDisplay);
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->Label, "a house");
    EXPECT_EQ(display->RoundLabel, "Round 1");
    // Then it stays in the strip, subtle; the ships are zoomed in for the round.
    rig.Seconds(2.5);
    EXPECT_FALSE(centre->ActiveInHierarchy());
    EXPECT_TRUE(rig.built.ships.zoom->IsZoomedIn);
    const auto* word = rig.FindDeep(*rig.built.canvas, "BRRoundInfo.Word")->GetComponent<platform::Label>();
    EXPECT_EQ(word->Text(), "a house");
    EXPECT_LT(word->color.a, 0.5f);
    rig.DragOnCanvas({-300, -100}, {300, 100});
    rig.DragOnCanvas({-300, 100}, {300, -100});
    EXPECT_EQ(rig.built.draw->GetDrawingAsLineInfo(false, false).size(), 2u);
    ExpectScreen(rig.Render(), "scene-phone-round.png");

    // The drawing goes up when the time ends: the ships zoom out again.
    RoundEndInfo end;
    end.EventType = MatchEventType::RoundEnd;
    end.Num = 1;
    end.Label = 3;
    end.BestPlayer = Entry("a", "Ada", 3, 0.91f, 1);
    end.RequestingPlayer = Entry("me", "Mia", 3, 0.64f, 2);
    rig.Queue(end);
    rig.Until([&] { return rig.mm->LastEvent() == 1; }, 40);
    EXPECT_EQ(rig.server.RequestCount("/submit/m1/me/key-1"), 1u);
    EXPECT_FALSE(rig.built.ships.zoom->IsZoomedIn);
    rig.server.ClearRoutes();
}

// The round canvas's tools: a swatch colours the stroke and undo takes it back; the
// weight modifier of an epic round lays the ground and hides the background brush.
TEST(BattleRoyaleSceneScreen, TheRoundCanvasToolsActAndAWeightRoundLaysTheGround) {
    SceneScreenRig rig;
    const auto click = [&](const char* name) {
        platform::SceneObject* target = rig.FindDeep(*rig.built.canvas, name);
        ASSERT_NE(target, nullptr) << name;
        rig.script.Click(platform::UiDriver::ScreenCenter(platform::RectTransform::Of(*target)));
        rig.Seconds(0.2);
    };
    rig.Queue(SceneScreenRig::FirstRound(4));
    rig.Until([&] { return rig.mm->LastEvent() == 0; }, 10);
    rig.Seconds(4);
    ASSERT_TRUE(rig.built.tablet->Up);
    auto* palette = rig.built.canvas->GetComponentInChildren<PaletteManager>();
    ASSERT_NE(palette, nullptr);
    const platform::Color red{0.9f, 0.1f, 0.1f, 1};
    palette->HostedButtons[0]->Reassign(red, false);
    click("QuickSlot0");
    rig.DragOnCanvas({-200, -80}, {200, 80});
    const std::vector<LineInformation> drawn = rig.built.draw->GetDrawingAsLineInfo(false, false);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].Color, ColorExt::ToHex(red));
    click("UndoButton");
    EXPECT_TRUE(rig.built.draw->GetDrawingAsLineInfo(false, false).empty());

    RoundEndInfo end;
    end.EventType = MatchEventType::RoundEnd;
    end.Num = 1;
    end.Label = 4;
    end.RequestingPlayer = Entry("me", "Mia", 4, 0.64f, 2);
    rig.Queue(end);
    rig.Until([&] { return rig.mm->LastEvent() == 1; }, 40);
    rig.Queue(SceneScreenRig::EpicRound(GameSpecialMode::Weight));
    rig.Until([&] { return rig.mm->LastEvent() == 2; }, 10);
    rig.Seconds(1);
    auto* tools = dynamic_cast<CanvasToolHooks*>(rig.built.draw->Hooks);
    ASSERT_NE(tools, nullptr);
    ASSERT_NE(tools->Ground.Get(), nullptr);
    EXPECT_TRUE(tools->Ground->GroundLineObj->ActiveSelf());
    EXPECT_FALSE(rig.FindDeep(*rig.built.canvas, "TipExToggle")->ActiveInHierarchy());
    EXPECT_TRUE(rig.FindDeep(*rig.built.canvas, "EraserToggle")->ActiveInHierarchy());
}

TEST(BattleRoyaleSceneScreen, EveryClipTheScenePiecesNameIsShipped) {
    SceneScreenRig rig;
    std::vector<std::string> clips = {rig.mm->DataTransfer, rig.mm->DataFailTransfer, rig.waiter->CountDownBeep};
    ASSERT_NE(rig.built.draw->Infection, nullptr);
    clips.push_back(rig.built.draw->Infection->WarningClip);
    const auto* display = dynamic_cast<const BRMLRoundInfoDisplay_D*>(rig.built.draw->RoundInfoDisplay);
    ASSERT_TRUE(display != nullptr && display->RoundInfoAnim != nullptr);
    clips.push_back(display->RoundInfoAnim->CallSound);
    clips.insert(clips.end(), display->RoundInfoAnim->Flickers.begin(), display->RoundInfoAnim->Flickers.end());
    const BREvaluationBoard& board = *rig.built.board;
    clips.insert(clips.end(), {board.WinSound, board.AcceptSound, board.FailSound, board.FinalFailSound});
    const MLBRGU355Controller& creature = *rig.built.creature;
    clips.insert(clips.end(), {creature.TransformGigaSound, creature.PurifySound, creature.BootSound});
    clips.insert(clips.end(), creature.Flickers.begin(), creature.Flickers.end());
    const Podmanager& pods = *rig.built.pods;
    clips.insert(clips.end(), {pods.LaserSound, pods.PodRise});
    for (const auto* pod : {pods.LeftPod.Get(), pods.RightPod.Get(), pods.FinalPod.Get()}) {
        ASSERT_NE(pod, nullptr);
        clips.push_back(pod->FallDown);
    }
    ASSERT_NE(rig.built.ships.front, nullptr);
    ASSERT_FALSE(rig.built.ships.front->Slots.empty());
    for (const auto& slot : rig.built.ships.front->Slots)
        if (const FrontShipSlot* seat = slot.Get()) clips.push_back(seat->SteamRelease);
    for (const std::string& clip : clips) EXPECT_TRUE(ClipShipped(clip)) << clip;
    EXPECT_FALSE(ClipShipped("NoSuchClip"));
}

}  // namespace
}  // namespace scrivora
