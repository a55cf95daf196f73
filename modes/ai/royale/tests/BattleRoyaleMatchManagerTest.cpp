// The match manager's event loop against a scripted battle-royale service on 127.0.0.1
// (a fake at the edge: it answers the event fetches in the order a test lists them) on a
// stepped clock: event numbering, the empty-answer budget, an unknown event type, round
// starts late in their time, the round-end waits, the winner table, the epic intro and the
// leave prompt. The canvas and the finale pieces are recorders.
#include <gtest/gtest.h>

#include <atomic>
#include <deque>
#include <mutex>
#include <thread>

#include "core/log/LogRedaction.h"
#include "modes/ai/royale/match/BattleRoyaleMatchManager.h"
#include "platform/codec/ProtoCodec.h"
#include "platform/runtime/SceneObject.h"
#include "platform/web/FakeHttpServer.h"
#include "testsupport/BoundedWait.h"
#include "testsupport/core/LogCapture.h"
#include "testsupport/platform/SteppedRuntime.h"
#include "testsupport/royale/BattleRoyaleTestDeps.h"

namespace scrivora {
namespace {

using platform::FakeHttpReply;

// Ticks are tenths of a microsecond throughout, 1e7 to the second, so game second 2.5 is this
// value plus 25,000,000.
constexpr std::int64_t kBaseTicks = 638'700'000'000'000'000;  // some day in 2025

// Takes the base type, so a RoundInfo or MatchVictoryInfo reaches Encode as a BRMatchEvent
// reference; the tests that read round fields back need the derived record to be encoded along
// with it.
std::string Body(const BRMatchEvent& event) {
    const platform::Bytes bytes = platform::proto::Encode(event);
    return std::string(bytes.begin(), bytes.end());
}

// Records what the manager asks of the canvas; submits once per opened round, as the
// real module does, by handing an empty drawing back.
struct RecordingCanvas final : IBattleRoyalCanvas {
    // Not owned. SetUp points it at the new manager, and the RecordingCanvas{} assigned in
    // TearDown sets it back to null, so SetUp has to run before the next submit.
    BattleRoyalMatchManager* manager = nullptr;
    std::vector<std::string> calls;
    // Cleared by OpenRound, so it covers one round, while submits counts over the canvas's whole
    // life.
    bool hasSubmit = false;
    int submits = 0;
    void OpenRound(const std::string& word, int players, int round, int toEliminate) override {
        calls.push_back("open " + word + " " + std::to_string(players) + " " + std::to_string(round) + " " +
                        std::to_string(toEliminate));
        hasSubmit = false;
    }
    void SetRoundSpecialMode(GameSpecialMode mode) override {
        calls.push_back("mode " + std::to_string(static_cast<int>(mode)));
    }
    void SubmitDrawing() override {
        if (hasSubmit) return;
        // Set before SendDrawing, which runs inside this call, so a submit that came back here
        // would return at once.
        hasSubmit = true;
        ++submits;
        manager->SendDrawing({});
    }
    void BackToLobby() override { calls.push_back("lobby"); }
    void HideCanvas() override { calls.push_back("hide"); }
    void SetEpic() override { calls.push_back("epic"); }
    void SetWarning(GameSpecialMode mode) override {
        calls.push_back("warning " + std::to_string(static_cast<int>(mode)));
    }
};

struct RecordingFinale final : BattleRoyalFinaleHooks {
    std::vector<std::string> calls;
    std::vector<bool> ownWins;
    // Writes status, own id, best id, round and number to eliminate, with "-" for a null player:
    // "board 1 me best 1 2" is status 1, round 1, two to eliminate.
    void ShowBoard(BREvalStatus status, const BRMLPlayerInfoWithDrawing* own, const BRMLPlayerInfoWithDrawing* best,
                   int round, int toEliminate) override {
        calls.push_back("board " + std::to_string(static_cast<int>(status)) + " " + (own ? own->PlayerID : "-") + " " +
                        (best ? best->PlayerID : "-") + " " + std::to_string(round) + " " +
                        std::to_string(toEliminate));
    }
    void EnableBoardQuit() override { calls.push_back("quit"); }
    void DisplayFinale(const std::vector<BRMLPlayerInfoWithDrawing>& own, const std::vector<BRMLPlayerInfoWithDrawing>&,
                       const std::vector<bool>& wins, const std::vector<std::int16_t>&,
                       std::function<void()> done) override {
        // Needs at least one own drawing, since front() on an empty vector is undefined.
        calls.push_back("finale " + own.front().PlayerID);
        ownWins = wins;
        // Called straight away, so the finale takes no game time and whatever the manager does
        // afterwards starts within this call.
        done();
    }
    void CrashPod(const std::string& id) override { calls.push_back("crash " + id); }
    void SetLeftPod(const std::string& id) override { calls.push_back("left " + id); }
};

class BattleRoyalMatchManagerTest : public ::testing::Test {
protected:
    testsupport::ScopedLogCapture log;
    // Declared ahead of http, which takes the runtime's queue when it is constructed, just as br
    // below takes http; members are built in this order.
    testsupport::SteppedRuntime rt;
    platform::FakeHttpServer server;
    platform::HttpClient http{rt.runtime.Queue()};
    std::vector<std::string> flagged, boxes, counters;
    int menus = 0;
    BattleRoyalConnector br{testsupport::BattleRoyalTestDeps(
        http, [this] { return server.BaseUrl(); }, [] { return std::string("ticket-0001"); },
        [this](const std::string& reason) { flagged.push_back(reason); })};
    BattleRoyalJoinState join;
    BattleRoyalMatchStatics statics;
    RecordingCanvas canvas;
    RecordingFinale finale;
    BattleRoyalMatchManager* mm = nullptr;
    // Guards replies and fetched, which the event handler changes on the server's thread.
    std::mutex mutex;
    // The event answers still to give, in order, made when asked for (round starts take
    // the clock of that moment).
    using Reply = std::function<FakeHttpReply()>;
    std::deque<Reply> replies;
    // Run and StartAndFetchFirst refresh this after each frame. Bare rt.Frame and rt.Frames calls
    // do not, so a round start answered during those would be dated by the older value.
    std::atomic<std::int64_t> answerTicks{kBaseTicks};  // the local clock, for the server's thread
    std::vector<std::string> fetched;                   // the event paths asked for
    // A test that opens the leave prompt must set this first, because calling an empty
    // std::function throws.
    std::function<std::function<void()>(std::function<void(bool)>)> leaveBox;
    std::function<void()> escape;  // the Escape listener the manager added

    // Done in the destructor because TearDown also runs between the cases of a single test,
    // whereas this runs once per fixture.
    ~BattleRoyalMatchManagerTest() override { LogRedaction::ForgetAll(); }

    // Local time as the manager sees it: it moves with the stepped clock alone, so a slow machine
    // does not use up a round's time.
    std::int64_t NowTicks() const { return kBaseTicks + static_cast<std::int64_t>(rt.clock->NowSeconds() * 1e7); }

    // Appends behind whatever is still waiting, so several calls make one sequence; the lock lets
    // a test add answers while the server is running.
    void Queue(std::vector<Reply> more) {
        std::lock_guard lock(mutex);
        for (auto& r : more) replies.push_back(std::move(r));
    }
    template <class E>
    static Reply Event(const E& event) {
        // The body is encoded here, when the event is queued, so any time inside it is fixed now.
        // Round() instead builds its record when the server is asked.
        return [body = Body(event)] { return FakeHttpReply::Bytes(body); };
    }
    // A 200 without a body is the service's "no event yet". The handler gives the same answer once
    // replies has run out, so a test need not queue trailing empties.
    static Reply Empty() {
        return [] { return FakeHttpReply::Status(200); };
    }

    // Runs after each test and also by hand between the cases of a loop, always followed there by
    // SetUp. The manager goes first, as it holds pointers to canvas and finale. The stepped clock
    // is not reset, so tests measure time as a difference from a saved NowSeconds().
    void TearDown() override {
        if (mm) platform::SceneObject::DestroyImmediate(&mm->Object());
        // Keeps a second TearDown from destroying the same object again, and lets Run step frames
        // without a manager.
        mm = nullptr;
        std::lock_guard lock(mutex);
        replies.clear();
        fetched.clear();
        flagged.clear();
        boxes.clear();
        counters.clear();
        menus = 0;
        canvas = RecordingCanvas{};
        finale.calls.clear();
        finale.ownWins.clear();
        server.ClearRoutes();
    }

    void SetUp() override {
        server.OnRequest("GET", "/events/*", [this](const platform::RecordedHttpRequest& rq) {
            std::lock_guard lock(mutex);
            fetched.push_back(rq.path);
            if (replies.empty()) return FakeHttpReply::Status(200);
            Reply r = std::move(replies.front());
            replies.pop_front();
            // The reply is made with the mutex held, and std::mutex is not recursive, so a Reply
            // must not call Queue or Fetches. Round() gets by with the atomic answerTicks.
            return r();
        });
        server.On("POST", "/submit/*", FakeHttpReply::Text("ok"));
        // These ids turn up in the request paths the tests check: "/events/m1/me/-1" for the first
        // fetch and "/submit/m1/me/key-1" for a drawing.
        join.JoinedMatch = BattleRoyalMatch{"me", "key-1", "m1", 2, 0};
        BattleRoyalMatchHooks hooks;
        hooks.connector = &br;
        hooks.joinState = &join;
        hooks.statics = &statics;
        hooks.localNowTicks = [this] { return NowTicks(); };
        hooks.loadMenu = [this] { ++menus; };
        hooks.showInfoBox = [this](const std::string& text) { boxes.push_back(text); };
        hooks.markShouldSendLogs = [this](const std::string& reason) { flagged.push_back(reason); };
        hooks.incrementCounter = [this](const char* c) { counters.emplace_back(c); };
        hooks.labelByIndex = [](std::int32_t i) { return "label" + std::to_string(i); };
        hooks.frameCount = [this] { return rt.runtime.FrameCount(); };
        // Reads leaveBox at the moment of the call, so a test can assign it after SetUp has
        // configured the manager.
        hooks.showLeaveBox = [this](std::function<void(bool)> answered) { return leaveBox(std::move(answered)); };
        // Keeps the listener in escape and returns a remover that empties it, so whether escape is
        // set tells a test whether the manager is listening at that moment.
        hooks.addEscapeListener = [this](std::function<void()> onEscape) {
            escape = std::move(onEscape);
            return std::function<void()>([this] { escape = nullptr; });
        };
        auto* object = platform::SceneObject::Create("manager");
        // The component is enabled here, before it has any hooks; the Escape listener can
        // therefore only be added once Configure delivers them.
        mm = object->AddComponent<BattleRoyalMatchManager>();
        mm->DrawModule = &canvas;
        mm->Finale = &finale;
        canvas.manager = mm;
        mm->Configure(std::move(hooks));
    }

    // Frames of `step` seconds until done (bounded in wall time). The clock stands still
    // while an event fetch is on its way: the loopback server answers in real time, and the
    // frames stepped meanwhile could let a round's time run out before its event arrives.
    bool Run(const std::function<bool()>& done, double step = 0.1) {
        return testsupport::PumpUntil(done, [&] {
            rt.Frame(mm != nullptr && mm->Fetching() ? 0.0 : step);
            // Refreshed after the frame, so a fetch answered before the next one is dated by the
            // current game time.
            answerTicks = NowTicks();
            std::this_thread::yield();
        });
    }
    // Counts requests that have reached the server. The manager may not have handled the answer
    // yet, which is why callers often check Fetching() or LastEvent() as well.
    std::size_t Fetches() {
        std::lock_guard lock(mutex);
        return fetched.size();
    }
    // Starts the scene, lets the start sequence's 4 s pass and runs without time passing
    // until the first fetch has been answered. The clock stands still from the moment the
    // fetch goes out, and the server's clock follows every frame: a slow machine that
    // answers mid-sequence must not date the round start seconds early.
    void StartAndFetchFirst() {
        // 45 frames of 0.1 s offer 4.5 s, enough for the 4 s sequence. If the first answer is back
        // before the loop ends, the remaining frames do pass time, at most about 0.5 s of the
        // round.
        for (int frame = 0; frame < 45; ++frame) {
            rt.Frame(mm->Fetching() ? 0.0 : 0.1);
            answerTicks = NowTicks();
        }
        ASSERT_TRUE(Run([&] { return Fetches() >= 1 && !mm->Fetching(); }, 0));
    }

    // A round start that began `passedSeconds` before it is answered.
    Reply Round(std::int32_t num, std::int32_t time, std::int32_t players, std::int32_t elim,
                double passedSeconds = 0) {
        // Captures the arguments by copy, because the lambda runs later on the server's thread,
        // when this call's parameters are gone.
        return [=, this] {
            RoundInfo r;
            r.EventType = MatchEventType::RoundStart;
            r.Num = num;
            // labelByIndex turns this into the word "label3" that the canvas records.
            r.Label = 3;
            // Moves the start into the past: 58.5 passed seconds put it 585,000,000 ticks before
            // the answer.
            r.EventTime = answerTicks.load() - static_cast<std::int64_t>(passedSeconds * 1e7);
            r.Time = time;
            r.PlayerCount = players;
            r.ToEliminate = elim;
            return FakeHttpReply::Bytes(Body(r));
        };
    }
    static BRMLPlayerInfoWithDrawing Player(const std::string& id, const std::string& name = "") {
        BRMLPlayerInfoWithDrawing p;
        p.PlayerID = id;
        p.PlayerName = name.empty() ? id : name;
        return p;
    }
};

TEST_F(BattleRoyalMatchManagerTest, FirstEventZeroIsInOrderAndAnyOtherIsReportedButHandled) {
    Queue({(Round(0, 60, 5, 2))});
    StartAndFetchFirst();
    EXPECT_EQ(mm->LastEvent(), 0);
    EXPECT_TRUE(flagged.empty());
    EXPECT_EQ(fetched.front(), "/events/m1/me/-1");
    ASSERT_FALSE(canvas.calls.empty());
    // Event number 0 opens round 1: the word, 5 players, round 1, 2 to eliminate.
    EXPECT_EQ(canvas.calls.back(), "open label3 5 1 2");
    EXPECT_EQ(statics.StartPlayers, 5);
    EXPECT_EQ(mm->ViewState.TopText, "BRRemainingP{num=5}");

    // The next event skips numbers 1 to 4: reported once, handled all the same.
    canvas.calls.clear();
    auto end = std::make_shared<RoundEndInfo>();
    end->EventType = MatchEventType::RoundEnd;
    end->Num = 5;
    Queue({Event(static_cast<const BRMatchEvent&>(*end))});
    // Ends the 60 s drawing time by hand, so the next fetch goes out without the clock moving and
    // Run can use step 0.
    mm->OnEndOfDrawTime();
    ASSERT_TRUE(Run([&] { return mm->LastEvent() == 5; }, 0));
    EXPECT_EQ(flagged, std::vector<std::string>{"BRML: Skipped an event!"});
    EXPECT_NE(log.recorder->Text().find("Last handled event: 0 / New event: 5 => We just skipped an event!?"),
              std::string::npos);
    EXPECT_EQ(canvas.calls.front(), "hide");
    EXPECT_EQ(mm->Events().size(), 2u);
}

TEST_F(BattleRoyalMatchManagerTest, EightEmptyAnswersAreToleratedAndTheNinthEndsTheMatch) {
    std::vector<Reply> eight(8, Empty());
    Queue(std::move(eight));
    // The ninth fetch brings the round, which refills the budget. Its 6000 s keep the drawing time
    // from running out while the test steps on.
    Queue({(Round(0, 6000, 3, 1))});
    StartAndFetchFirst();
    ASSERT_TRUE(Run([&] { return mm->LastEvent() == 0; }, 0.25));
    EXPECT_EQ(Fetches(), 9u);
    EXPECT_EQ(mm->Retries(), 8);  // the budget starts again
    EXPECT_EQ(menus, 0);

    // Nine empty answers in a row, 2.5 s of real time apart: the disconnect message.
    const double before = rt.clock->NowSeconds();
    mm->OnEndOfDrawTime();
    ASSERT_TRUE(Run([&] { return menus > 0; }, 0.25));
    // Nine fetches up to the round and nine more empty ones after it.
    EXPECT_EQ(Fetches(), 18u);
    // Nine answers have eight gaps between them, so at least 20 s pass; the 1e-6 absorbs rounding
    // in the summed frame times.
    EXPECT_GE(rt.clock->NowSeconds() - before, 8 * 2.5 - 1e-6);
    EXPECT_EQ(boxes, std::vector<std::string>{"MLDisconnected"});
    EXPECT_TRUE(mm->Ended());
}

TEST_F(BattleRoyalMatchManagerTest, AnUnknownEventTypeIsSkippedAndTheNextOneFetched) {
    BRMatchEvent odd;
    odd.EventType = static_cast<MatchEventType>(9);
    odd.Num = 0;
    // Numbered 0 and 1, so the unknown event takes its place in the sequence and the round after
    // it is the next in order.
    Queue({Event(static_cast<const BRMatchEvent&>(odd)), (Round(1, 60, 3, 1))});
    StartAndFetchFirst();
    ASSERT_TRUE(Run([&] { return mm->LastEvent() == 1; }, 0));
    EXPECT_NE(log.recorder->Text().find("Received event that we're unable to handle: 9"), std::string::npos);
    // Still round 1: the unknown event did not count as a round.
    EXPECT_EQ(canvas.calls.back(), "open label3 3 1 1");
    EXPECT_EQ(menus, 0);
}

TEST_F(BattleRoyalMatchManagerTest, ARoundEventWithoutItsRecordEndsInTheDisconnectMessage) {
    BRMatchEvent bare;  // says RoundStart but carries no RoundInfo
    bare.EventType = MatchEventType::RoundStart;
    Queue({Event(static_cast<const BRMatchEvent&>(bare))});
    StartAndFetchFirst();
    ASSERT_TRUE(Run([&] { return menus > 0; }, 0));
    EXPECT_EQ(boxes, std::vector<std::string>{"MLDisconnected"});
    EXPECT_EQ(flagged, std::vector<std::string>{"BRML: Unhandled exception!"});
}

TEST_F(BattleRoyalMatchManagerTest, ARoundStartWithUnderTwoSecondsLeftSubmitsAtOnce) {
    Queue({(Round(0, 60, 4, 2, 58.5))});  // 58.5 s passed: ceil gives 59, 1 s left
    StartAndFetchFirst();
    // Step 0 proves the point: both the submit and the following fetch happen without any further
    // game time.
    ASSERT_TRUE(Run([&] { return server.RequestCount("/submit/m1/me/key-1") == 1 && Fetches() >= 2; }, 0));
    EXPECT_EQ(canvas.submits, 1);
    EXPECT_TRUE(mm->ViewState.TopText.empty());  // not updated for that round
    EXPECT_TRUE(mm->ViewState.TransferringShown);
}

TEST_F(BattleRoyalMatchManagerTest, TheDrawingTimeRunsInRealTimeAndAnEarlySubmitIsNotRepeated) {
    Queue({(Round(0, 10, 4, 2))});
    StartAndFetchFirst();
    // Sets the canvas's hasSubmit, so a later SubmitDrawing in this round returns early and hands
    // the manager no second drawing.
    canvas.SubmitDrawing();  // the player submits early
    const std::size_t fetchesBefore = Fetches();
    // Up to about 0.5 s of the round may already have gone in StartAndFetchFirst; 9.5 s is still
    // short of the 10.
    rt.Frames(90, 0.1);  // 9 s: the timer still runs, nothing fetched
    EXPECT_EQ(Fetches(), fetchesBefore);
    ASSERT_TRUE(Run([&] { return Fetches() > fetchesBefore; }, 0.1));
    EXPECT_EQ(canvas.submits, 1);
    ASSERT_TRUE(Run([&] { return server.RequestCount("/submit/m1/me/key-1") >= 1; }, 0));
    // A few frames without game time give a second POST, if one had been sent, the chance to
    // arrive before the count is checked.
    rt.Frames(5, 0);
    EXPECT_EQ(server.RequestCount("/submit/m1/me/key-1"), 1u);
}

TEST_F(BattleRoyalMatchManagerTest, RoundEndsWaitForRemovalsAndAnEliminationStopsFetching) {
    struct Case {
        std::vector<std::string> booted;
        // Game seconds from the handling of the round end to the board.
        double boardAfter;
        const char* board;
    };
    // Nobody removed shows the board at once, another player's removal after 7 s, and one that
    // includes "me" after 3 s. The status in the board text is 1 while the local player stays in
    // and 2 once eliminated.
    const Case cases[] = {
        {{}, 0, "board 1 me best 1 2"},
        {{"x"}, 7, "board 1 me best 1 2"},
        {{"x", "me"}, 3, "board 2 me best 1 2"},
    };
    for (const Case& c : cases) {
        // gtest has already run SetUp for the first case; starting afresh each time keeps calls,
        // counters and queued answers from leaking into the next.
        TearDown();
        SetUp();
        auto end = std::make_shared<RoundEndInfo>();
        end->EventType = MatchEventType::RoundEnd;
        end->Num = 1;
        for (const auto& id : c.booted) end->BootedPlayers.push_back(Player(id));
        end->BestPlayer = Player("best");
        end->RequestingPlayer = Player("me");
        Queue({(Round(0, 60, 4, 2)), Event(static_cast<const BRMatchEvent&>(*end))});
        StartAndFetchFirst();
        mm->OnEndOfDrawTime();
        // With the clock standing still, the time read next is the moment the round end was
        // handled.
        ASSERT_TRUE(Run([&] { return mm->LastEvent() == 1; }, 0));
        const double ended = rt.clock->NowSeconds();
        // Finds the first call that begins with "board", as other finale calls may be recorded
        // around it; rfind at position 0 matches a prefix only.
        auto board = [&] {
            for (const auto& call : finale.calls)
                if (call.rfind("board", 0) == 0) return call;
            return std::string();
        };
        ASSERT_TRUE(Run([&] { return !board().empty(); }, 0.05));
        // Frames here are 0.05 s, so the board may be seen one frame late; 0.06 allows for that
        // and rounding.
        EXPECT_NEAR(rt.clock->NowSeconds() - ended, c.boardAfter, 0.06) << c.board;
        EXPECT_EQ(board(), c.board);
        const std::size_t fetches = Fetches();
        // Only the case that removes "me" has two entries.
        if (c.booted.size() == 2) {
            // Longer than the 5 s after which a surviving player fetches again, so a fetch would
            // have shown by now.
            rt.Frames(80, 0.1);  // 8 s
            EXPECT_FALSE(mm->Fetching());
            EXPECT_EQ(Fetches(), fetches) << "an eliminated player fetches nothing more";
            EXPECT_TRUE(mm->Eliminated());
            EXPECT_EQ(counters, std::vector<std::string>{"GamesFinished_BRML"});
            EXPECT_EQ(finale.calls.back(), "quit");
        } else {
            const double shown = rt.clock->NowSeconds();
            ASSERT_TRUE(Run([&] { return mm->Fetching(); }, 0.05));
            EXPECT_NEAR(rt.clock->NowSeconds() - shown, 5.0, 0.06);
            // Fetching() turns true before the request has reached the server, so the count needs
            // a wait of its own.
            ASSERT_TRUE(Run([&] { return Fetches() > fetches; }, 0));
            EXPECT_TRUE(counters.empty());
        }
    }
}

TEST_F(BattleRoyalMatchManagerTest, TheRoundsBestCountsAsAWin) {
    auto end = std::make_shared<RoundEndInfo>();
    end->EventType = MatchEventType::RoundEnd;
    end->Num = 1;
    // The same id as the requesting player, which gives board status 0 and the win counter. Nobody
    // is booted, so the board comes without a wait and step 0 suffices.
    end->BestPlayer = Player("me");
    end->RequestingPlayer = Player("me");
    Queue({(Round(0, 60, 4, 2)), Event(static_cast<const BRMatchEvent&>(*end))});
    StartAndFetchFirst();
    mm->OnEndOfDrawTime();
    ASSERT_TRUE(Run([&] { return !finale.calls.empty(); }, 0));
    EXPECT_EQ(finale.calls.back(), "board 0 me me 1 2");
    EXPECT_EQ(counters, std::vector<std::string>{"GamesWon_BRML"});
}

TEST_F(BattleRoyalMatchManagerTest, TheWinnerTableDecidesWhoWon) {
    struct Case {
        // One entry per finale drawing, true where side A took it. The majority decides: two of
        // three make Ann the winner, one of three makes it Bob.
        std::vector<bool> aWins;
        // Which side carries the id "me", and so whether the same table is a win or a loss.
        bool localIsA;
        const char* winner;
        bool won;
    };
    const Case cases[] = {
        {{true, false, true}, true, "Ann", true},
        {{true, false, false}, true, "Bob", false},
        {{true, false, false}, false, "Bob", true},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        MatchVictoryInfo v;
        v.EventType = MatchEventType::MatchEndWinner;
        v.PlayerA = {Player(c.localIsA ? "me" : "a", "Ann")};
        v.PlayerB = {Player(c.localIsA ? "b" : "me", "Bob")};
        v.PlayerAWinner = c.aWins;
        v.WinnerScore = 170;
        v.LoserScore = 90;
        Queue({Event(static_cast<const BRMatchEvent&>(v))});
        StartAndFetchFirst();
        // Needs no game time because the recording finale calls done at once.
        ASSERT_TRUE(Run([&] { return mm->Ended(); }, 0));
        EXPECT_EQ(mm->WinnerNick, c.winner);
        EXPECT_EQ(counters, std::vector<std::string>{"GamesFinished_BRML"});
        // The finale gets the wins as seen by the local player: with "me" on side B, {true, false,
        // false} becomes {false, true, true}.
        std::vector<bool> own = c.aWins;
        if (!c.localIsA) own.flip();
        EXPECT_EQ(finale.ownWins, own);
        EXPECT_NE(log.recorder->Text().find(c.won ? "That's us \\o/" : "We lost =("), std::string::npos);
        rt.Frames(70, 0.1);  // the outro: 3 s, then the points (winner) or the red fade (loser)
        if (c.won) {
            EXPECT_TRUE(mm->ViewState.WinDialogueShown);
            EXPECT_EQ(mm->ViewState.WinPoints, "BRVictoryPointsDebrief{points=170}");
        } else {
            EXPECT_TRUE(mm->ViewState.LossDialogueShown);
            EXPECT_FLOAT_EQ(mm->ViewState.RedFade, 1.0f);
            EXPECT_EQ(mm->ViewState.LossText, "BRLossPointsDebrief{points=90}");
        }
    }
    // Incomplete data ends the match with the disconnect message.
    TearDown();
    SetUp();
    // Side B and the table of wins stay empty, so no winner can be worked out.
    MatchVictoryInfo broken;
    broken.EventType = MatchEventType::MatchEndWinner;
    broken.PlayerA = {Player("me")};
    Queue({Event(static_cast<const BRMatchEvent&>(broken))});
    StartAndFetchFirst();
    ASSERT_TRUE(Run([&] { return menus > 0; }, 0));
    EXPECT_EQ(flagged, std::vector<std::string>{"BRML: Received incomplete match end data!"});
}

TEST_F(BattleRoyalMatchManagerTest, AnEpicRoundWithModifierZeroDrawsAfterItsIntro) {
    // Normal waits out a 13 s intro before the canvas opens, Weight opens it at once; the calls
    // and their order are the same for both.
    for (GameSpecialMode modifier : {GameSpecialMode::Normal, GameSpecialMode::Weight}) {
        TearDown();
        SetUp();
        EpicRoundInfo epic;
        epic.EventType = MatchEventType::EpicRoundStart;
        epic.Label = 1;
        // Fixed when queued, before the start sequence. That sequence and the intro take about
        // 17.5 s together, well inside the 60 s round.
        epic.EventTime = NowTicks();
        epic.Time = 60;
        epic.Modifier = modifier;
        Queue({Event(static_cast<const BRMatchEvent&>(epic))});
        StartAndFetchFirst();
        ASSERT_TRUE(Run([&] { return statics.IsEpic; }, 0));
        const double received = rt.clock->NowSeconds();
        // The warning is the last of the three canvas calls, so seeing it means the other two are
        // recorded and the slice below has its three entries.
        ASSERT_TRUE(Run([&] { return !canvas.calls.empty() && canvas.calls.back().rfind("warning", 0) == 0; }, 0.1));
        const double expected = modifier == GameSpecialMode::Normal ? 13.0 : 0.0;
        EXPECT_NEAR(rt.clock->NowSeconds() - received, expected, 0.11);
        const std::vector<std::string> tail(canvas.calls.end() - 3, canvas.calls.end());
        // The test sets neither a player count nor a number to eliminate; the epic round opens
        // with 2 players and -1.
        EXPECT_EQ(tail, (std::vector<std::string>{"epic", "open label1 2 1 -1",
                                                  "warning " + std::to_string(static_cast<int>(modifier))}));
        EXPECT_EQ(mm->ViewState.TopText, "BRRemainingP{num=2}");
    }
}

TEST_F(BattleRoyalMatchManagerTest, EscapeInTheFrameThePromptWasCancelledDoesNotReopenIt) {
    int opened = 0;
    std::function<void(bool)> answer;
    leaveBox = [&](std::function<void(bool)> answered) {
        ++opened;
        // Keeps the callback, so the test chooses the frame in which the prompt is answered.
        answer = std::move(answered);
        return std::function<void()>([] {});
    };
    rt.Frame(0);  // starts the manager
    mm->ToggleDcPrompt();
    mm->ToggleDcPrompt();  // open already: nothing
    EXPECT_EQ(opened, 1);
    answer(false);  // cancelled in this frame
    // No rt.Frame has run since the cancel, so the frame count is unchanged and the prompt stays
    // closed. The same key press could otherwise cancel it and open it again.
    mm->ToggleDcPrompt();
    EXPECT_EQ(opened, 1);
    // Advances the frame count without passing game time, which is enough to let the prompt open
    // again.
    rt.Frame(0);
    mm->ToggleDcPrompt();
    EXPECT_EQ(opened, 2);
    // Confirming leaves the match: the menu is loaded once.
    answer(true);
    EXPECT_EQ(menus, 1);
}

TEST_F(BattleRoyalMatchManagerTest, TheEscapeListenerIsAddedWhenConfiguredAfterEnablingAndGoesWithTheManager) {
    int opened = 0;
    // The answer callback is ignored, as this test only counts how often the prompt opens.
    leaveBox = [&](std::function<void(bool)>) {
        ++opened;
        return std::function<void()>([] {});
    };
    // The fixture adds the manager (enabling it) before configuring it, as the scene does.
    ASSERT_TRUE(escape);
    rt.Frame(0);
    // Stands in for the key press; the check above comes first because calling an empty
    // std::function throws.
    escape();
    EXPECT_EQ(opened, 1);
    // Disabling the object runs the remover, which empties escape, so a disabled manager no longer
    // hears the key; enabling it again adds the listener without a second Configure.
    mm->Object().SetActive(false);
    EXPECT_FALSE(escape);
    mm->Object().SetActive(true);
    EXPECT_TRUE(escape);
}

}  // namespace
}  // namespace scrivora
