// The common match router's acceptance rules: host commands only from the current host,
// host-answered requests only on the host, drawing edits only from owner or host, bounded
// confetti, the log request once per match from known players, the store resyncs once per
// window per sender, and the answers it sends.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "net/party/LobbyCanvasMessages.h"
#include "net/sync/CommonConnectionMessages.h"
#include "net/sync/CommonGameModeMessages.h"
#include "net/sync/GameMsgRouter.h"
#include "core/text/TalvenStringExt.h"
#include "net/sync/StreamMessages.h"
#include "net/sync/tests/SyncTestSupport.h"
#include "platform/runtime/ManualClock.h"

namespace scrivora::sync_test {
namespace {

namespace cc = CommonConnectionMessages;
namespace cm = CommonMessages;
namespace gm = CommonGameModeMessages;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Every partner at once, recording each call by name.
class RecordingPartners final : public IRoundManager,
                                public ILocalMatchPlayer,
                                public IMatchChat,
                                public IMatchScene,
                                public ILogUpload,
                                public IReconnectPrompt,
                                public ILobbyStrokeCache {
public:
    // Entries are the call's name, often followed by its arguments after colons, in call order.
    // Comparing the whole list therefore also proves that nothing else was called. IsShown and
    // DrawingOwner leave no entry, and confetti goes to bombs so that its counts can be checked.
    std::vector<std::string> calls;
    std::vector<WireOrderedMap<Platform, std::int32_t>> bombs;
    // What IsShown answers. With false, a timer reset from the host has no prompt to act on.
    bool promptShown = true;

    // One object fills all seven partner slots. The slots are plain pointers to this object, so it
    // has to outlive the router that uses them.
    MatchRouterPartners All() { return {this, this, this, this, this, this, this}; }

    void RestorationDone(RestorationTasks t) override { calls.push_back("restored:" + std::to_string(int(t))); }
    void SendStartInfo() override { calls.push_back("startInfo"); }
    void ReturnLobby() override { calls.push_back("returnLobby"); }
    void ReturnLobbyByHost() override { calls.push_back("returnLobbyByHost"); }
    void OnNotEnoughPlayersMsg() override { calls.push_back("notEnough"); }
    void SetPauseLocally(const PauseChange& p) override { calls.push_back(p.paused ? "pause" : "resume"); }
    void OnNotificationPlayerLeftForGood(const cc::HostNotifyAboutPermaLeave&) override {
        calls.push_back("permaLeave");
    }
    void ReceiveSystemChat(const SystemChatLine& l) override { calls.push_back(l.textKey + ":" + l.nick); }
    void ReceiveUserChat(const UserChatLine& l) override {
        calls.push_back("chat:" + l.senderId + ":" + l.displaySafeName + ":" + l.text);
    }
    bool IsShown() override { return promptShown; }
    void HandleTimerReset(std::int32_t at) override { calls.push_back("timer:" + std::to_string(at)); }
    void SpawnConfettiBomb(const WireOrderedMap<Platform, std::int32_t>& c) override { bombs.push_back(c); }
    void DumpMatchState() override { calls.push_back("dump"); }
    void MarkShouldSendLogs(const LogUploadRequest& r) override {
        calls.push_back("logs:" + r.reason + ":" + r.requestedBy.PlayfabUserId);
    }
    void AddLine(const LineInformation&) override { calls.push_back("lobbyLine"); }
    void RemoveLine(const LobbyLineRemoval& r) override {
        calls.push_back("lobbyRemove:" + r.owner + ":" + std::to_string(r.num));
    }
    void SyncWholeGameChain(const SkiffPresence& to) override { calls.push_back("syncChains:" + to.PlayfabUserId); }
    void TryReintegrateOnHost(const std::string& id) override { calls.push_back("reintegrate:" + id); }
    void SyncSharedDrawingLookup(const DrawingLookupSyncRequest& r) override {
        calls.push_back("syncLookup:" + r.requester.PlayfabUserId);
    }
    // Drawing 7 belongs to other, and any further id has no named drawer, which sends the router
    // to its first-writer rule. Setting allDrawnByOther gives every drawing to other.
    std::optional<std::string> DrawingOwner(std::int32_t id) override {
        if (id == 7 || allDrawnByOther) return std::string("other");
        return std::nullopt;
    }
    bool allDrawnByOther = false;
};

class GameMsgRouterTest : public ::testing::Test {
protected:
    // The messages are declared before a controller or router exists, and the router is built last
    // because it works on the controller and its dispatcher. Tests that need the local player as
    // host set link->hostId to me afterwards; the router follows because the host is asked for
    // when a message arrives.
    void SetUp() override {
        DeclareMessagesForTests();
        log = std::make_unique<LogCapture>();
        // Local player "me"; "host" is the host; "other" and "third" are players.
        link = std::make_shared<FakeMatchLink>("me", "host", std::vector<std::string>{"host", "me", "other", "third"});
        controller = std::make_unique<MatchSyncController>(MatchSyncController::Standalone{}, link);
        router = std::make_unique<GameMsgRouter>(*controller, partners.All(), MatchRouterConfig{}, &drawings);
    }
    // The router goes first: it takes its handlers off the controller's dispatcher when destroyed,
    // so the controller must still exist then.
    void TearDown() override {
        router.reset();
        controller.reset();
        log.reset();
    }

    RecordingPartners partners;
    // These references are shorthand for the fields of partners, which has to be declared before
    // them.
    std::vector<std::string>& calls = partners.calls;
    std::vector<WireOrderedMap<Platform, std::int32_t>>& bombs = partners.bombs;
    bool& promptShown = partners.promptShown;
    std::unique_ptr<LogCapture> log;
    std::shared_ptr<FakeMatchLink> link;
    std::unique_ptr<MatchSyncController> controller;
    std::unique_ptr<GameMsgRouter> router;
    DrawingContainerLookup drawings;
};

// Each message is sent by another player, by a sender the match does not know, and by the host,
// and only the last may have an effect. The timer case also relies on promptShown being true by
// default. The number after restored: is the RestorationTasks value cast to int.
TEST_F(GameMsgRouterTest, HostCommandsActOnlyWhenTheHostSentThem) {
    cc::WelcomeBackMsg welcome;
    welcome.Nick = "Bo";
    gm::SetPause pause;
    pause.Paused = true;
    cc::ResetReconnectTimerMessage timer;
    timer.CreatedAt = 42;
    struct Case {
        const PartyMessage* message;
        const char* effect;
    };
    const gm::MatchOver matchOver;
    const cc::ReconnectBackToLobbyMsg backToLobby;
    const gm::NotEnoughPlayers notEnough;
    const cc::CallToReregister reregister;
    const cc::HostNotifyAboutPermaLeave permaLeave;
    const StreamMessages::StreamFirstCorrect firstCorrect("viewer", Platform::Twitch);
    const gm::DrawingLookupSyncDone syncDone;
    const Case cases[] = {
        {&matchOver, "returnLobby"},
        {&backToLobby, "returnLobbyByHost"},
        {&notEnough, "notEnough"},
        {&reregister, "startInfo"},
        {&permaLeave, "permaLeave"},
        {&pause, "pause"},
        {&welcome, "Smart.ReconnectWelcomeBack:Bo"},
        {&firstCorrect, "Smart.TwitchSyncFirstStrike:viewer"},
        {&timer, "timer:42"},
        {&syncDone, "restored:1"},
    };
    for (const Case& c : cases) {
        calls.clear();
        link->Receive("other", *c.message);
        link->Receive("nobody", *c.message);  // unknown to the match: empty sender id
        EXPECT_TRUE(calls.empty()) << c.message->TypeName();
        link->Receive("host", *c.message);
        EXPECT_THAT(calls, ElementsAre(c.effect)) << c.message->TypeName();
    }
    // Ten cases with two refused senders each make 20.
    EXPECT_EQ(router->Counters().notFromHost, 2u * std::size(cases));
}

TEST_F(GameMsgRouterTest, AFirstGuessersNameFromTheStreamReachesTheChatSanitised) {
    const std::string raw = "<color=red>viewer</color>";
    // Guards the test itself: if sanitising left this name unchanged, the check below would pass
    // even for a router that forwards the raw nick.
    ASSERT_NE(TalvenStringExt::SanitizeNick(raw), raw);
    link->Receive("host", StreamMessages::StreamFirstCorrect(raw, Platform::Twitch));
    EXPECT_THAT(calls, ElementsAre("Smart.TwitchSyncFirstStrike:" + TalvenStringExt::SanitizeNick(raw)));
}

// The forged record comes first, while RoomCode still has its empty default, so any trace of it
// would show. The host's record then replaces the controller's GameSpec and reports restoration
// task 0.
TEST_F(GameMsgRouterTest, GameSpecFromTheHostReplacesTheRecordAndFromOthersIsIgnored) {
    GameSpec forged;
    forged.RoomCode = "EVIL";
    link->Receive("other", forged);
    EXPECT_EQ(controller->GameSpec->RoomCode, "");
    EXPECT_TRUE(calls.empty());
    EXPECT_THAT(log->Lines().back().second, HasSubstr("Ignoring GameSpec from [Name: 'Nick-other', Id: 'other']"));

    GameSpec real;
    real.RoomCode = "GOOD";
    link->Receive("host", real);
    EXPECT_EQ(controller->GameSpec->RoomCode, "GOOD");
    EXPECT_THAT(calls, ElementsAre("restored:0"));
}

// Both messages end in TryLeaveNetwork on the link. The first passes on the reason carried in the
// message, the second has the fixed reason ReconnectRejected.
TEST_F(GameMsgRouterTest, DisconnectTargetAndRejectLeaveOnlyOnTheHostsWord) {
    cc::DisconnectTarget target;
    target.DCReason = DCReason::InvalidRegisterState;
    link->Receive("other", target);
    link->Receive("other", cc::ReconnectRejectedByHost());
    EXPECT_TRUE(link->leaves.empty());
    link->Receive("host", target);
    link->Receive("host", cc::ReconnectRejectedByHost());
    EXPECT_THAT(link->leaves, ElementsAre(DCReason::InvalidRegisterState, DCReason::ReconnectRejected));
}

// The local player is not the host here, which shows that a ping is answered by any client. The
// reply is a selective send to the one who asked, with the id copied.
TEST_F(GameMsgRouterTest, PingIsAnsweredWithTheSameIdToThePingerOnly) {
    cc::Ping ping;
    ping.Id = 5;
    link->Receive("other", ping);
    ASSERT_EQ(link->sent.size(), 1u);
    EXPECT_THAT(link->sent[0].to, ElementsAre("other"));
    cc::Pong pong;
    pong.Id = 5;
    EXPECT_EQ(link->sent[0].payload, PayloadOf(pong));
}

// The same request is sent twice, and only the change of hostId in between turns silence into an
// answer. The answer is the controller's current GameSpec, sent to the requester alone.
TEST_F(GameMsgRouterTest, RequestsOnlyTheHostAnswersAreIgnoredOnAClient) {
    link->Receive("other", cm::GameSpecRequest());
    EXPECT_TRUE(link->sent.empty());
    link->hostId = "me";
    controller->GameSpec->RoomCode = "ROOM";
    link->Receive("other", cm::GameSpecRequest());
    ASSERT_EQ(link->sent.size(), 1u);
    EXPECT_THAT(link->sent[0].to, ElementsAre("other"));
    EXPECT_EQ(link->sent[0].payload, PayloadOf(*controller->GameSpec));
}

// The effect strings carry the sender's id, so they prove that the router passes on who asked,
// taken from the relay presence and not from the message.
TEST_F(GameMsgRouterTest, OnTheHostEachRequestReachesTheRoundManagerWithTheRequester) {
    struct Case {
        const PartyMessage* message;
        const char* effect;
    };
    const gm::DrawingLookupState lookup;
    const gm::GameChainSyncRequest chains;
    const cc::ReintegratePlayer reintegrate;
    const Case cases[] = {
        {&lookup, "syncLookup:other"},
        {&chains, "syncChains:other"},
        {&reintegrate, "reintegrate:other"},
    };
    link->hostId = "me";
    for (const Case& c : cases) {
        calls.clear();
        link->Receive("other", *c.message);
        EXPECT_THAT(calls, ElementsAre(c.effect)) << c.message->TypeName();
    }
    EXPECT_EQ(router->Counters().notHost, 0u);
}

// A peer that floods the host with requests for the whole stores gets one answer per
// window, each refusal counted; another peer and a later window are answered.
TEST_F(GameMsgRouterTest, StoreResyncRequestsAreAnsweredOncePerWindowPerSender) {
    platform::ManualClock clock(100.0);
    MatchRouterConfig config;
    config.clock = &clock;
    // The new router is constructed before the assignment destroys the old one. The test therefore
    // also depends on the old router's destructor leaving the new router's handlers in place.
    router = std::make_unique<GameMsgRouter>(*controller, partners.All(), config, &drawings);
    link->hostId = "me";
    const gm::DrawingLookupState lookup;
    const gm::GameChainSyncRequest chains;
    const auto answers = [&](const std::string& effect) { return std::count(calls.begin(), calls.end(), effect); };
    // A hundred rounds at 0.01 seconds cover one second, which has to stay within a single window.
    // Of the 200 requests, one of each kind is answered and 198 are refused, so the two kinds are
    // limited separately.
    for (int i = 0; i < 100; ++i) {
        link->Receive("other", lookup);
        link->Receive("other", chains);
        clock.Advance(0.01);
    }
    EXPECT_EQ(answers("syncLookup:other"), 1);
    EXPECT_EQ(answers("syncChains:other"), 1);
    EXPECT_EQ(router->Counters().storeResyncLimited, 198u);
    const auto lines = log->Lines();
    // The 99 refused lookup requests leave a single log line, so a flood of requests does not
    // flood the log as well.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const auto& l) { return l.second.find("Ignoring DrawingLookupState from") == 0; }),
              1);

    link->Receive("third", lookup);
    EXPECT_EQ(answers("syncLookup:third"), 1);
    // Advancing by the whole configured window lets other in again for both kinds. The refusal
    // count stays at 198, because the request from third and these two were all answered.
    clock.Advance(config.storeResyncSeconds);
    link->Receive("other", lookup);
    link->Receive("other", chains);
    EXPECT_EQ(answers("syncLookup:other"), 2);
    EXPECT_EQ(answers("syncChains:other"), 2);
    EXPECT_EQ(router->Counters().storeResyncLimited, 198u);
}

// RecordingPartners names other as the drawer of drawing 7. So third is refused and counted, other
// may clear it, and the host may remove it without being the drawer.
TEST_F(GameMsgRouterTest, DrawingEditsOnlyFromTheOwnerOrTheHost) {
    auto drawing = std::make_shared<VectorDrawingContainer>();
    drawing->DrawingId = 7;
    drawing->MutableLines().emplace_back();
    drawings.Upsert(drawing);

    gm::CallClear clear;
    clear.DrawingId = 7;
    link->Receive("third", clear);  // "other" draws drawing 7
    EXPECT_EQ(drawings.GetDrawing(7)->NumLines(), 1u);
    EXPECT_EQ(router->Counters().foreignDrawingEdit, 1u);
    link->Receive("other", clear);
    EXPECT_TRUE(drawings.GetDrawing(7)->NumLines() == 0);

    gm::RemoveDrawing remove;
    remove.Id = 7;
    link->Receive("host", remove);
    EXPECT_EQ(drawings.GetDrawing(7), nullptr);
}

// No drawer is named for drawing 9, so the accepted record from third makes third its owner. The
// later record from other is empty and would wipe the line if it were accepted, and the unknown
// sender's delete is refused as well, which gives two refusals.
TEST_F(GameMsgRouterTest, ADrawingWithoutNamedDrawerBelongsToItsFirstWriter) {
    gm::RecordDrawingV record;
    record.Drawing = std::make_shared<VectorDrawingContainer>();
    record.Drawing->DrawingId = 9;
    record.Drawing->MutableLines().emplace_back();
    link->Receive("third", record);
    ASSERT_NE(drawings.GetDrawing(9), nullptr);

    gm::RecordDrawingV forged;
    forged.Drawing = std::make_shared<VectorDrawingContainer>();
    forged.Drawing->DrawingId = 9;
    link->Receive("other", forged);
    EXPECT_EQ(drawings.GetDrawing(9)->NumLines(), 1u);
    gm::CallDeleteRow row;
    row.DrawingId = 9;
    // Reaches well past the single stored line, so an accepted delete would show in the line
    // count.
    row.To = 100;
    link->Receive("nobody", row);
    EXPECT_EQ(drawings.GetDrawing(9)->NumLines(), 1u);
    EXPECT_EQ(router->Counters().foreignDrawingEdit, 2u);
}

// Three things happen to one message: 2000000000 is cut to 100, 3 passes unchanged, and the entry
// for the unnamed platform 77 is dropped, leaving two. The counter rises once for the message, not
// once per altered entry.
TEST_F(GameMsgRouterTest, ConfettiBombCountsAreBoundedAndOnlyTheHostThrowsThem) {
    gm::ConfettiBombMsg bomb;
    bomb.Count.insert_or_assign(Platform::Twitch, 2000000000);
    bomb.Count.insert_or_assign(Platform::YouTube, 3);
    bomb.Count.insert_or_assign(static_cast<Platform>(77), 5);
    link->Receive("other", bomb);
    EXPECT_TRUE(bombs.empty());
    link->Receive("host", bomb);
    ASSERT_EQ(bombs.size(), 1u);
    EXPECT_EQ(bombs[0].size(), 2u);
    EXPECT_EQ(*bombs[0].find_value(Platform::Twitch), 100);
    EXPECT_EQ(*bombs[0].find_value(Platform::YouTube), 3);
    EXPECT_EQ(router->Counters().confettiBounded, 1u);
}

// The refused request from an unknown sender does not use up the one allowed per match, since the
// request from other still goes through. The match state is dumped before the logs are marked for
// sending, and the expected order holds the router to that.
TEST_F(GameMsgRouterTest, LogRequestOnlyFromAKnownPlayerAndOncePerMatch) {
    link->Receive("nobody", cm::SendLogsAtSessionEndMsg("spoof"));
    EXPECT_TRUE(calls.empty());
    link->Receive("other", cm::SendLogsAtSessionEndMsg("desync"));
    link->Receive("third", cm::SendLogsAtSessionEndMsg("again"));
    EXPECT_THAT(calls, ElementsAre("dump", "logs:desync:other"));
    EXPECT_EQ(router->Counters().notMatchPlayer, 1u);
    EXPECT_EQ(router->Counters().logRequestRefused, 1u);
}

// The timer reset comes from the host, so only the hidden prompt can stop it. The lobby stroke is
// sent twice, by the local player and by another, to show that the sender decides.
TEST_F(GameMsgRouterTest, TimerResetWithoutPromptAndOwnLobbyStrokesChangeNothing) {
    promptShown = false;
    link->Receive("host", cc::ResetReconnectTimerMessage());
    link->Receive("me", LobbyMessages::AddLobbyDrawLine());
    EXPECT_TRUE(calls.empty());
    link->Receive("other", LobbyMessages::AddLobbyDrawLine());
    EXPECT_THAT(calls, ElementsAre("lobbyLine"));
}

TEST_F(GameMsgRouterTest, ADestroyedRouterLeavesNoHandlerOnTheDispatcher) {
    // Copied out of the router, because the loop below still needs the headers after the router is
    // destroyed.
    const std::vector<AcceptanceEntry> table = router->AcceptanceTable();
    ASSERT_FALSE(table.empty());
    router.reset();
    for (const AcceptanceEntry& entry : table)
        EXPECT_FALSE(controller->MessageDispatcher().HasHandler(entry.header)) << entry.type;
    link->Receive("host", gm::MatchOver());
    cc::Ping ping;
    link->Receive("other", ping);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(link->sent.empty());
}

// The match framework drops the router when the match ends, from inside the MatchOver
// handler: nothing of the router may be touched after that.
TEST_F(GameMsgRouterTest, ARouterDestroyedByItsOwnHandlerIsLeftAlone) {
    // ReturnLobby resets the fixture's unique_ptr while the router's own handler is still on the
    // call stack. Code in the router that runs after this call must not use its members.
    struct DropsRouter final : IMatchScene {
        std::unique_ptr<GameMsgRouter>* router = nullptr;
        void ReturnLobby() override { router->reset(); }
    } scene;
    scene.router = &router;
    MatchRouterPartners onlyScene;
    // The other partner slots stay null, so the router must also work with a single partner.
    onlyScene.scene = &scene;
    router = std::make_unique<GameMsgRouter>(*controller, onlyScene, MatchRouterConfig{}, &drawings);
    link->Receive("host", gm::MatchOver());
    EXPECT_EQ(router, nullptr);
    EXPECT_FALSE(controller->MessageDispatcher().HasHandler(gm::MatchOver::kPartyMessageHeader.Header));
}

// The rules the common messages keep, as cases; the router's own table must say the same,
// and every restricted message in it (a mode's included) must refuse the wrong sender.
TEST_F(GameMsgRouterTest, TheAcceptanceTableRefusesEachRestrictedMessageFromTheWrongSender) {
    struct Rule {
        std::string_view type;
        Acceptance rule;
    };
    const Rule rules[] = {
        {GameSpec::kTypeName, Acceptance::FromHost},
        {gm::DrawingLookupSyncDone::kTypeName, Acceptance::FromHost},
        {cc::CallToReregister::kTypeName, Acceptance::FromHost},
        {cc::ReconnectRejectedByHost::kTypeName, Acceptance::FromHost},
        {cc::DisconnectTarget::kTypeName, Acceptance::FromHost},
        {cc::HostNotifyAboutPermaLeave::kTypeName, Acceptance::FromHost},
        {gm::NotEnoughPlayers::kTypeName, Acceptance::FromHost},
        {cc::WelcomeBackMsg::kTypeName, Acceptance::FromHost},
        {StreamMessages::StreamFirstCorrect::kTypeName, Acceptance::FromHost},
        {gm::ConfettiBombMsg::kTypeName, Acceptance::FromHost},
        {gm::MatchOver::kTypeName, Acceptance::FromHost},
        {cc::ReconnectBackToLobbyMsg::kTypeName, Acceptance::FromHost},
        {gm::SetPause::kTypeName, Acceptance::FromHost},
        {cc::ResetReconnectTimerMessage::kTypeName, Acceptance::FromHost},
        {cm::GameSpecRequest::kTypeName, Acceptance::OnHost},
        {gm::DrawingLookupState::kTypeName, Acceptance::OnHost},
        {gm::GameChainSyncRequest::kTypeName, Acceptance::OnHost},
        {cc::ReintegratePlayer::kTypeName, Acceptance::OnHost},
        {cm::SendLogsAtSessionEndMsg::kTypeName, Acceptance::FromMatchPlayer},
        {gm::CallClear::kTypeName, Acceptance::DrawingOwnerOrHost},
        {gm::RecordDrawingV::kTypeName, Acceptance::DrawingOwnerOrHost},
    };
    const std::vector<AcceptanceEntry>& table = router->AcceptanceTable();
    for (const Rule& r : rules) {
        const auto found = std::find_if(table.begin(), table.end(), [&](const auto& e) { return e.type == r.type; });
        ASSERT_NE(found, table.end()) << r.type;
        // Compared by name so that a failure prints readable rules instead of numbers.
        EXPECT_EQ(AcceptanceName(found->rule), AcceptanceName(r.rule)) << r.type;
    }

    partners.allDrawnByOther = true;  // so "third" owns no drawing
    std::size_t restricted = 0;
    // Every row of the table is tried, including those not named in the rules above, so a newly
    // registered restricted message is tested without being listed here.
    for (const AcceptanceEntry& entry : table) {
        // The wrong senders of each rule; the local player "me" is not the host.
        std::vector<std::string> wrong;
        switch (entry.rule) {
            case Acceptance::FromHost: wrong = {"other", "nobody"}; break;
            // The local player is not the host, so such a request is refused whoever sends it,
            // even the host.
            case Acceptance::OnHost: wrong = {"other", "host"}; break;
            case Acceptance::DrawingOwnerOrHost: wrong = {"third", "nobody"}; break;
            case Acceptance::FromMatchPlayer: wrong = {"nobody"}; break;
            case Acceptance::FromOthers: wrong = {"me"}; break;
            // Continues the loop over the table, not just the switch, so unrestricted messages are
            // neither sent nor counted in restricted.
            case Acceptance::Anyone: continue;
        }
        ++restricted;
        // A copy is needed here: after, below, refers to the router's live counters, and two
        // references to them would show no difference.
        const MatchRouterCounters before = router->Counters();
        const Bytes payload{entry.header};  // the message with every field at its default
        for (const std::string& sender : wrong) {
            const auto from = link->GetPlayerFromUserId(sender);
            // The raw payload is raised on the link's event directly, since the table gives only a
            // header byte and no message object. A name the link cannot resolve is sent as the
            // Unknown presence.
            link->OnDataMessageRecd.Invoke(from ? *from : SkiffPresence::Unknown(), payload);
        }
        const MatchRouterCounters& after = router->Counters();
        const std::uint64_t refused = (after.notFromHost - before.notFromHost) + (after.notHost - before.notHost) +
                                      (after.foreignDrawingEdit - before.foreignDrawingEdit) +
                                      (after.notMatchPlayer - before.notMatchPlayer);
        // Messages under FromOthers are dropped without touching any of the four counters summed
        // above, so zero is expected there. For the rest, each wrong sender must add exactly one.
        EXPECT_EQ(refused, entry.rule == Acceptance::FromOthers ? 0u : wrong.size()) << entry.type;
        EXPECT_TRUE(calls.empty()) << entry.type;
        EXPECT_TRUE(link->sent.empty()) << entry.type;
        EXPECT_TRUE(link->leaves.empty()) << entry.type;
        EXPECT_EQ(drawings.GetDrawing(0), nullptr) << entry.type;
        EXPECT_EQ(controller->GameSpec->RoomCode, "") << entry.type;
    }
    // Pins the size of the restricted set, so a message that loses its rule or gains one changes
    // the total and fails here.
    EXPECT_EQ(restricted, 33u);  // 14 from host, 4 on host, 11 drawing edits, 1 log request, 3 lobby strokes
}

// The entry reads sender id, display name, text. The id and name come from the sender's presence,
// because the chat message is given only its text here.
TEST_F(GameMsgRouterTest, ChatLinesCarryTheSenderAndItsDisplaySafeName) {
    cm::PlayerChatMsg chat;
    chat.Message = "hello";
    link->Receive("other", chat);
    LobbyMessages::CallLobbyDeletePrecise remove;
    remove.Owner = "other";
    remove.Num = 4;
    link->Receive("other", remove);
    EXPECT_THAT(calls, ElementsAre("chat:other:Nick-other:hello", "lobbyRemove:other:4"));
}

// With both sets empty, a MatchPlayerState has no fields to write, so the whole payload is its
// header byte, 120.
TEST_F(GameMsgRouterTest, MatchPlayerStateAnswersWithTheModeStateSets) {
    link->Receive("other", cc::RequestMatchPlayerState());
    ASSERT_EQ(link->sent.size(), 1u);
    EXPECT_THAT(link->sent[0].to, ElementsAre("other"));
    EXPECT_EQ(link->sent[0].payload, Bytes{120});
}

// The chain import hook of the mode routers, through a router that registers a stand-in
// chain message from the host.
class ChainRouter final : public GameMsgRouter {
public:
    using GameMsgRouter::GameMsgRouter;
    // The import function is stored before the handler that uses it is registered. Calling this
    // again swaps the function, which the test does to go from a working import to a failing one.
    void RegisterChainImport(std::function<std::vector<std::int32_t>()> import) {
        import_ = std::move(import);
        RegisterFromHost<gm::GameChainSyncRequest>(Controller().MessageDispatcher(), &ChainRouter::OnChains);
    }

private:
    // The function itself is passed on, not its result, so the import runs inside
    // OnGameChainStateImported, where an exception can be caught.
    void OnChains(const std::shared_ptr<gm::GameChainSyncRequest>&) { OnGameChainStateImported(import_); }
    std::function<std::vector<std::int32_t>()> import_;
};

TEST_F(GameMsgRouterTest, ImportedChainsGetPlaceholdersForMissingDrawingsOnly) {
    // The fixture's router is removed first so that only ChainRouter has handlers on the
    // dispatcher.
    router.reset();
    MatchRouterPartners onlyPlayer;
    onlyPlayer.localPlayer = &partners;
    auto chains = std::make_unique<ChainRouter>(*controller, onlyPlayer, MatchRouterConfig{}, &drawings);
    auto held = std::make_shared<VectorDrawingContainer>();
    held->DrawingId = 3;
    held->MutableLines().emplace_back();
    drawings.Upsert(held);
    // The placeholder for a missing drawing takes its kind from the record's stroke mode, which
    // the IsPixelArt check below confirms.
    controller->GameSpec->BrushOptions.StrokeMode = GameSpecialMode::PixelArt;

    // Drawing 3 is already held and must keep its line, while 7 is absent and must be created.
    std::vector<std::int32_t> ids{3, 7};
    chains->RegisterChainImport([&] { return ids; });
    link->Receive("other", gm::GameChainSyncRequest());  // not the host: nothing
    EXPECT_TRUE(calls.empty());
    link->Receive("host", gm::GameChainSyncRequest());
    EXPECT_EQ(drawings.GetDrawing(3)->NumLines(), 1u);
    ASSERT_NE(drawings.GetDrawing(7), nullptr);
    EXPECT_TRUE(drawings.GetDrawing(7)->IsPixelArt);
    EXPECT_THAT(calls, ElementsAre("restored:2"));

    // A failing import is logged and still reports restoration task 2, so the local player is not
    // left waiting for a step that cannot finish.
    chains->RegisterChainImport([]() -> std::vector<std::int32_t> { throw std::runtime_error("bad chain"); });
    link->Receive("host", gm::GameChainSyncRequest());
    EXPECT_THAT(calls, ElementsAre("restored:2", "restored:2"));
    EXPECT_THAT(log->Lines().back().second,
                HasSubstr("Failed to populate drawing lookup based on gamechain: bad chain"));
}

}  // namespace
}  // namespace scrivora::sync_test
