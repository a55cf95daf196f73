// A whole battle-royale match on 127.0.0.1: the local services in-process with a bot
// entrant, and three headless clients (begin waiter, match manager and a canvas that
// submits a fixed drawing) on one stepped clock that is also the service's clock. The
// judge is a stand-in that scores a drawing by its stroke count, so the outcome is known:
// the client with one stroke and the bot are out in round 1 (that client stops fetching),
// the other two play the epic rounds, and the one with the most strokes wins two of them.
// At the scene's end every client hands its leave request to the dispatcher.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "modes/ai/royale/match/BattleRoyaleMatchBeginWaiter.h"
#include "modes/ai/royale/match/BattleRoyaleMatchManager.h"
#include "platform/runtime/SceneObject.h"
#include "testsupport/BoundedWait.h"
#include "testsupport/core/LogCapture.h"
#include "testsupport/platform/SteppedRuntime.h"
#include "tools/services/BackendStore.h"
#include "tools/services/BattleRoyaleRoundDrawings.h"
#include "tools/services/BattleRoyaleStore.h"
#include "tools/services/tests/integration/ServicesTestSupport.h"
#include "testsupport/royale/BattleRoyaleTestDeps.h"

namespace scrivora {
namespace {

constexpr std::int64_t kStartMs = 1'742'040'000'000;  // 2025-03-15 12:00 UTC
constexpr std::int64_t kTicksPerMs = 10'000;

// Submits `strokes` short lines when asked, once per round, as the real canvas does.
struct FixedCanvas final : IBattleRoyalCanvas {
    BattleRoyalMatchManager* manager = nullptr;
    int strokes = 1;
    bool hasSubmit = false;
    int rounds = 0;
    int submits = 0;
    std::vector<std::string> words;
    void OpenRound(const std::string& word, int, int, int) override {
        hasSubmit = false;
        ++rounds;
        words.push_back(word);
    }
    void SetRoundSpecialMode(GameSpecialMode) override {}
    void SubmitDrawing() override {
        if (hasSubmit) return;
        hasSubmit = true;
        ++submits;
        std::vector<LineInformation> lines(static_cast<std::size_t>(strokes));
        for (std::size_t i = 0; i < lines.size(); ++i) {
            lines[i].Ident = static_cast<std::int32_t>(i + 1);
            lines[i].Points = {{0.1f, 0.1f * static_cast<float>(i)}, {0.9f, 0.1f * static_cast<float>(i)}};
        }
        manager->SendDrawing(std::move(lines));
    }
    void BackToLobby() override {}
    void HideCanvas() override {}
    void SetEpic() override {}
    void SetWarning(GameSpecialMode) override {}
};

class BattleRoyaleMatchFlowLoopbackTest : public ::testing::Test, protected testing::ServicesRig {
protected:
    struct Client {
        std::string name;
        BackendAccount account;
        std::string ticket;
        std::unique_ptr<BattleRoyalConnector> connector;
        BattleRoyalJoinState join;
        BattleRoyalMatchStatics statics;
        FixedCanvas canvas;
        BattleRoyalMatchManager* manager = nullptr;
        BattleRoyalMatchBeginWaiter* waiter = nullptr;
        std::vector<std::string> counters, boxes;
        int menus = 0;
        int drawingsTaken = 0;
        // How far the captured log has been searched for this client's drawings, and
        // how many it held up to there.
        std::size_t logLinesSearched = 0;
        int drawingsLogged = 0;
    };
    testsupport::ScopedLogCapture log;
    testsupport::SteppedRuntime rt;
    std::unique_ptr<platform::HttpClient> http;
    std::shared_ptr<std::atomic<std::int64_t>> nowMs = std::make_shared<std::atomic<std::int64_t>>(kStartMs);
    std::vector<std::unique_ptr<Client>> clients;
    int dispatched = 0;

    void TearDown() override {
        for (auto& c : clients)
            if (c->manager) platform::SceneObject::DestroyImmediate(&c->manager->Object());
        for (auto& c : clients) c->manager = nullptr, c->waiter = nullptr;
        clients.clear();
        http.reset();
        services.reset();
    }

    std::int64_t LocalTicks() const {
        return kBattleRoyalUnixEpochTicks +
               (kStartMs + static_cast<std::int64_t>(rt.clock->NowSeconds() * 1000)) * kTicksPerMs;
    }
    // A request of a client in flight: the clock holds still until it is answered, so
    // the network's real time never counts as match time. A drawing counts as answered
    // once the service logs that it took it (the strokes tell the clients apart).
    bool Busy() {
        for (const auto& c : clients) {
            if (c->manager && c->manager->Fetching()) return true;
            if (c->waiter && c->waiter->PingAnswers() < c->waiter->PingsSent()) return true;
            if (c->canvas.submits > c->drawingsTaken && (c->drawingsTaken = DrawingsTaken(*c)) < c->canvas.submits)
                return true;
        }
        return false;
    }
    // Searches only the lines logged since the last call, so a frame costs the same however
    // long the match has run.
    int DrawingsTaken(Client& c) {
        const std::string line = "took a drawing of " + std::to_string(c.canvas.strokes) + " strokes";
        std::lock_guard lock(log.recorder->mutex);
        const std::vector<std::string>& lines = log.recorder->lines;
        for (; c.logLinesSearched < lines.size(); ++c.logLinesSearched)
            if (lines[c.logLinesSearched].find(line) != std::string::npos) ++c.drawingsLogged;
        return c.drawingsLogged;
    }
    bool Run(const std::function<bool()>& done, double step, std::chrono::milliseconds limit) {
        return testsupport::PumpUntil(
            done,
            [&] {
                const double advance = Busy() ? 0.0 : step;
                nowMs->store(kStartMs + static_cast<std::int64_t>((rt.clock->NowSeconds() + advance) * 1000));
                rt.Frame(advance);
                std::this_thread::yield();
            },
            limit);
    }

    Client& Add(const std::string& name, int strokes) {
        auto c = std::make_unique<Client>();
        c->name = name;
        EXPECT_EQ(services->Backend().SignUp(name + "@example.org", "a good password", c->account),
                  BackendStore::SignUpResult::Created);
        c->ticket = services->Backend().IssueTicket(c->account.masterId).value_or("");
        Client* raw = c.get();
        c->connector = std::make_unique<BattleRoyalConnector>(testsupport::BattleRoyalTestDeps(
            *http, [this] { return services->BaseUrl(); }, [raw] { return raw->ticket; }, {},
            std::chrono::milliseconds(5000), 0.0));
        c->canvas.strokes = strokes;
        clients.push_back(std::move(c));
        return *raw;
    }

    void Join(Client& c) {
        bool done = false;
        c.connector->JoinMatch(
            *rt.runner, c.account.titleId, c.name, "char-1",
            [&](const MatchJoinResponse& r) {
                c.join.JoinedMatch = BattleRoyalMatch::FromJoin(r, c.account.titleId, LocalTicks());
                done = true;
            },
            [&](BRMLEnterError) { done = true; });
        ASSERT_TRUE(Run([&] { return done; }, 0, std::chrono::seconds(10)));
        ASSERT_TRUE(c.join.JoinedMatch.has_value());
    }

    // The battle-royale scene of one client: the waiter and the manager.
    void OpenScene(Client& c) {
        auto* object = platform::SceneObject::Create("royale-" + c.name);
        auto* waiter = object->AddComponent<BattleRoyalMatchBeginWaiter>();
        c.waiter = waiter;
        waiter->Connector = c.connector.get();
        waiter->Statics = &c.statics;
        waiter->MinPlayerCount = c.join.JoinedMatch->MinPlayerCount;
        c.manager = object->AddComponent<BattleRoyalMatchManager>();
        c.manager->BeginWaiter = waiter;
        c.manager->DrawModule = &c.canvas;
        c.canvas.manager = c.manager;
        BattleRoyalMatchHooks hooks;
        hooks.connector = c.connector.get();
        hooks.joinState = &c.join;
        hooks.statics = &c.statics;
        hooks.localNowTicks = [this] { return LocalTicks(); };
        hooks.loadMenu = [&c] { ++c.menus; };
        hooks.showInfoBox = [&c](const std::string& text) { c.boxes.push_back(text); };
        hooks.incrementCounter = [&c](const char* counter) { c.counters.emplace_back(counter); };
        hooks.labelByIndex = [](std::int32_t i) { return "label" + std::to_string(i); };
        hooks.dispatch = [this](std::function<void(platform::Component&)> request) {
            ++dispatched;
            request(*rt.runner);  // the runner outlives the scene
        };
        c.manager->Configure(std::move(hooks));
    }
};

TEST_F(BattleRoyaleMatchFlowLoopbackTest, ThreeClientsFollowAWholeMatch) {
    config.battleRoyale.lobbyWaitSeconds = 20;
    config.battleRoyale.minPlayers = 3;
    config.battleRoyale.bots = 1;
    config.battleRoyale.roundSeconds = 10;
    config.battleRoyale.epicSeconds = 5;
    config.battleRoyale.labels = {"circle", "square", "triangle"};
    config.battleRoyaleClock = [clock = nowMs] { return clock->load(); };
    // Stand-in judge: more strokes, more confidence (the shipped classifier is tested in ai_tests).
    config.battleRoyaleJudge = [](const std::vector<LineInformation>& lines, std::int32_t) {
        return static_cast<float>(lines.size()) / 100.0f;
    };
    StartServices();
    http = std::make_unique<platform::HttpClient>(rt.runtime.Queue());
    Client& ann = Add("ann", 1);   // out in round 1
    Client& bob = Add("bob", 40);  // finalist
    Client& cat = Add("cat", 60);  // winner
    for (Client* c : {&ann, &bob, &cat}) Join(*c);
    ASSERT_EQ(ann.join.JoinedMatch->MatchID, cat.join.JoinedMatch->MatchID);
    for (Client* c : {&ann, &bob, &cat}) OpenScene(*c);

    // The start (20 s), round 1, two epic rounds and the outros: about 90 s of match time.
    ASSERT_TRUE(Run([&] { return bob.manager->ViewState.LossDialogueShown && cat.manager->ViewState.WinDialogueShown; },
                    0.25, std::chrono::seconds(40)))
        << log.recorder->Text();

    EXPECT_TRUE(ann.manager->Eliminated());
    EXPECT_EQ(ann.canvas.rounds, 1);
    EXPECT_EQ(ann.counters, std::vector<std::string>{"GamesFinished_BRML"});
    EXPECT_EQ(ann.manager->LastEvent(), 1);  // the round start and its end, nothing after
    for (Client* c : {&bob, &cat}) {
        EXPECT_EQ(c->canvas.rounds, 3) << c->name;  // round 1 and two epic rounds
        EXPECT_TRUE(c->statics.IsEpic);
        EXPECT_EQ(c->manager->WinnerNick, "cat");
        EXPECT_EQ(c->menus, 0);
        EXPECT_TRUE(c->boxes.empty());
    }
    EXPECT_EQ(cat.counters, (std::vector<std::string>{"GamesWon_BRML", "GamesFinished_BRML"}));
    EXPECT_EQ(bob.counters, std::vector<std::string>{"GamesFinished_BRML"});
    EXPECT_EQ(cat.manager->ViewState.WinPoints,
              "BRVictoryPointsDebrief{points=" + std::to_string(cat.manager->WinnerScore) + "}");
    EXPECT_EQ(cat.manager->WinnerScore, 180);  // 60 strokes: 60 points in each of three rounds
    EXPECT_EQ(ann.statics.LastMatchID, ann.join.JoinedMatch->MatchID);
    EXPECT_EQ(services->BattleRoyale().TotalWins(cat.account.titleId), 1u);
    // The last round's accepted drawings are kept for the submitters' ship mates' thumbnails.
    const std::string matchId = cat.join.JoinedMatch->MatchID;
    const auto catShip = services->BattleRoyaleDrawings().ShipOf(matchId, cat.account.titleId);
    ASSERT_TRUE(catShip.has_value());
    const ThumbNailResponse shown = services->BattleRoyaleDrawings().ForShip(matchId, *catShip, "nobody", {});
    ASSERT_FALSE(shown.drawings.empty());
    EXPECT_NE(std::find(shown.uids.begin(), shown.uids.end(), cat.account.titleId), shown.uids.end());
    EXPECT_EQ(services->BattleRoyaleDrawings().ShipOf(matchId, ann.account.titleId), std::nullopt);  // out in round 1

    // The scene ends: each client leaves the service through the dispatcher.
    for (Client* c : {&ann, &bob, &cat}) {
        platform::SceneObject::DestroyImmediate(&c->manager->Object());
        c->manager = nullptr;
        c->waiter = nullptr;
    }
    EXPECT_EQ(dispatched, 3);
    rt.Frames(20, 0);
    EXPECT_EQ(log.recorder->Text().find("HTTP Error when leaving BRML Match"), std::string::npos);
}

}  // namespace
}  // namespace scrivora
