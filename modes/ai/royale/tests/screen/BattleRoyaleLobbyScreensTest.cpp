// The battle royale's lobby-side screens in the software renderer: the leaderboard box
// over a scripted service on 127.0.0.1 (the own row below the top ten, the own row inside
// it with two pedestals, an empty month after a click on the previous month, the close
// button), the lobby card's state line and leaderboard button on the real lobby screen,
// and the lobby browser's card with its join dialogue. References in
// modes/ai/royale/tests/data (SCRIVORA_UPDATE_SCREENSHOTS=1 rewrites them).
#include <gtest/gtest.h>

#include <thread>

#include "lobby/tests/screen/LobbyScreenRig.h"
#include "match/tests/screen/MatchScreenRig.h"
#include "app/dialogs/BoxWidgets.h"
#include "modes/ai/royale/screens/BattleRoyaleLeaderboardBox.h"
#include "modes/ai/royale/screens/BattleRoyaleLegacyJoinCard.h"
#include "modes/ai/royale/screens/BattleRoyaleLobbyJoinCard.h"
#include "platform/codec/ProtoCodec.h"
#include "platform/web/FakeHttpServer.h"
#include "testsupport/BoundedWait.h"
#include "testsupport/core/LogCapture.h"
#include "ui/characters/BlankCharacterViews.h"
#include "testsupport/royale/BattleRoyaleTestDeps.h"

namespace scrivora {
namespace {

using platform::FakeHttpReply;

// Builds the royale's lobby-side widgets from hooks, lets a fake server feed them and checks both
// the label texts and a rendered image. ScriptedCardService holds the server, client, connector
// and shared join state; its Hooks() wires a card to them, and a test adds or replaces single
// hooks before building the widgets. Answers arrive through the runtime's queue, so each test
// pumps frames until the view shows the expected state, then runs the rig so that the widgets
// settle before they are read. Routes must be scripted before the widget that asks for them starts
// polling. Clicks go through scripted pointer input at a widget's centre, not through direct
// calls.
void ExpectScreen(const platform::RgbaImage& actual, const std::string& name) {
    testsupport::ExpectScreenIn("modes/ai/royale/tests/data", actual, name);
}

// Both functions keep a reference to loc, so the localisation must outlive the returned texts and
// any hooks they are copied into.
BattleRoyalTexts TextsOf(const Localisation& loc) {
    BattleRoyalTexts texts;
    texts.ui = [&loc](TranslateKey key) { return loc.GetLoc(key); };
    texts.smart = [&loc](SmartTLKey key, const SmartArgs& args) { return loc.GetLoc(key, args); };
    return texts;
}

// A scripted battle-royale service on 127.0.0.1 and a connector to it, with the state the
// cards share; Hooks() gives a card's hooks over them with the rig's texts.
struct ScriptedCardService {
    // The members are built in declaration order: the client before the connector that uses it,
    // and the server before anything can ask for its address.
    explicit ScriptedCardService(platform::Runtime& runtime) : http{runtime.Queue()} {}
    platform::FakeHttpServer server;
    platform::HttpClient http;
    BattleRoyalConnector connector{testsupport::BattleRoyalTestDeps(
        http, [this] { return server.BaseUrl(); }, [] { return std::string("T-me"); }, {})};
    BattleRoyalJoinState state;

    // The hooks carry pointers to this object's connector and state, so the service must stay
    // where it is and outlive the card.
    BattleRoyalJoinHooks Hooks(const Localisation& loc) {
        BattleRoyalJoinHooks hooks;
        hooks.connector = &connector;
        hooks.state = &state;
        hooks.texts = TextsOf(loc);
        return hooks;
    }
};

// The lobby card on the rig's lobby screen, with its widgets.
BRLobbyJoinCardScreen& PutLobbyCard(lobby_test::LobbyScreenRig& rig, const BattleRoyalJoinHooks& hooks,
                                    const std::function<std::string(const std::string&)>& localise) {
    // The card becomes a child of the lobby screen's object, so it lives in that screen's
    // hierarchy.
    auto* card = platform::SceneObject::Create(rig.scene.runtime, "BattleRoyalJoin", &rig.screen->Object())
                     ->AddComponent<AIBattleRoyalMenuJoin>();
    // Configured before the widgets are built and before any frame runs, so the card does not get
    // an update without its connector and state.
    card->Configure(hooks);
    return BuildBRLobbyJoinCard(rig.screen->Object(), *card, hooks.selectedMode, hooks.texts, localise);
}

FakeHttpReply Answer(const BRLeaderboardResponse& board) {
    // Encoded with the same codec the client decodes with; the bytes are copied into a string
    // because that is what the fake reply takes.
    const platform::Bytes body = platform::proto::Encode(board);
    return FakeHttpReply::Bytes(std::string(body.begin(), body.end()));
}

// The second name carries markup on purpose: the rows and pedestals are expected to show it as
// plain Bob.
const char* const kNicks[] = {"Ann", "<b>Bob</b>", "Cat", "Dan", "Eve", "Fay", "Gus", "Hal", "Ivy", "Jon"};

// Count must not exceed the ten names above, because kNicks is indexed without a check. Rows come
// out in rank order: rank 1 gets 11 and 1910 as its last two numbers, rank 10 gets 2 and 1100. The
// unsigned subtraction 12 - rank stays positive over that range.
BRLeaderboardResponse TopTen(std::size_t count) {
    BRLeaderboardResponse board;
    for (std::size_t i = 0; i < count; ++i) {
        const auto rank = static_cast<std::uint32_t>(i + 1);
        board.TopTen.push_back(
            {"p" + std::to_string(rank), kNicks[i], "char-" + std::to_string(rank), rank, 12 - rank, 2000 - 90 * rank});
    }
    return board;
}

// The screen rig is the base class, so its scene already exists when service takes the runtime
// from it. The server reference is a shorthand into service and has to be declared after it.
struct LeaderboardRig : match_test::MatchScreenRig {
    testsupport::ScopedLogCapture log;
    ScriptedCardService service{scene.runtime};
    platform::FakeHttpServer& server = service.server;
    BRLeaderboard* board = nullptr;
    BRLeaderboardScreen* widgets = nullptr;
    platform::SceneObject* box = nullptr;
    BlankCharacterViews views;

    // Any month without its own route is answered with 404, which is how the tests get an empty
    // month. A route for a particular month takes precedence over this pattern.
    LeaderboardRig() { server.On("GET", "/lb/*", FakeHttpReply::Status(404, "no leaderboard")); }
    // Call it after scripting the month's answer, since Show() starts the request. The box is
    // built under the rig's root, and board and widgets point at components on it, so both are
    // invalid once the box is closed.
    void Open() {
        BRLeaderboardHooks hooks;
        hooks.connector = &service.connector;
        hooks.ownTitleUserId = [] { return std::string("me"); };
        // A fixed current month, year first. The request path puts the month first, giving
        // /lb/3/2025/me together with the user id above.
        hooks.localYearMonth = [] { return std::pair{2025, 3}; };
        hooks.monthName = [this](int month) { return loc->GetMonth(month); };
        // Ignores the ticks it is given, so neither the expected text nor the screenshot depends
        // on the machine's time zone.
        hooks.formatLocalDateTime = [](std::int64_t) { return std::string("31/03/2025 23:59"); };
        // Matches the reward id used in the first test, so the reward hint can name a character.
        hooks.characterKnown = [](const std::string& id) { return id == "robo"; };
        hooks.characterName = [](const std::string&) { return std::string("Robo (Gold)"); };
        hooks.lastUsedCharacterId = [] { return std::string("mine"); };
        hooks.texts = TextsOf(*loc);
        box = platform::SceneObject::Create(scene.runtime, "LeaderboardBox", root);
        BRLeaderboardBoxLook look;
        look.uiTexts = uiTexts.get();
        look.characters = &views;
        board = &BuildBRLeaderboardBox(*box, std::move(hooks), look);
        widgets = box->GetComponent<BRLeaderboardScreen>();
        board->Show();
    }
    bool Pump(const std::function<bool()>& done) {
        return testsupport::PumpUntil(done, [&] {
            scene.Frame();
            std::this_thread::yield();
        });
    }
    // Corners 0 and 2 lie diagonally opposite, so their average is the centre. The const_cast is
    // there because RectTransform::Of takes a non-const object; the position is only read. Run()
    // then plays the scripted click.
    void ClickOn(const platform::Component& target) {
        const auto corners =
            platform::RectTransform::Of(const_cast<platform::SceneObject&>(target.Object())).WorldCorners();
        script.Click({(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2}).NextFrame();
        Run();
    }
    platform::RgbaImage Render() { return testsupport::RenderScreen(kWidth, kHeight); }
};

TEST(BRLeaderboardScreen, TheOwnRowBelowTheTopTenThenAnEmptyMonthThenClose) {
    LeaderboardRig rig;
    BRLeaderboardResponse march = TopTen(10);
    // Rank 57 puts the player outside the ten rows, which brings out the separate bottom row. 57
    // of 400 is 14.25 percent, shown with one decimal as 14.2.
    march.Requester = BRLeaderboardEntry{"me", "Me", "mine", 57, 1, 480};
    march.TotalPlayerCount = 400;
    march.ContainsMonthRewardData = true;
    march.CurMonthRewardId = "robo";
    march.MonthRewardPercentage = 10;
    rig.server.On("GET", "/lb/3/2025/me", Answer(march));
    rig.Open();
    // Copies the view into the widgets at once, so the loading state can be checked before a
    // pumped frame brings the answer.
    rig.widgets->Apply();
    EXPECT_TRUE(rig.widgets->StatusText->Object().ActiveInHierarchy()) << "loading while the request runs";
    EXPECT_EQ(rig.widgets->StatusText->Text(), "Retrieving the leaderboard...");
    ASSERT_TRUE(rig.Pump([&] { return rig.board->View().loadedShown; }));
    rig.Run();

    EXPECT_EQ(rig.widgets->DateHeader->Text(), "March 2025");
    // There is no later month to go to when the box opens on the current one; after one step back
    // the button is enabled again.
    EXPECT_FALSE(rig.widgets->NextButton->Interactable()) << "the month of opening is the latest";
    EXPECT_TRUE(rig.widgets->PrevButton->Interactable());
    EXPECT_FALSE(rig.widgets->StatusText->Object().ActiveInHierarchy());
    EXPECT_EQ(rig.widgets->RankText->Text(), "Rank 57");
    EXPECT_EQ(rig.widgets->PercentageText->Text(), "Top 14.2% of 400 players");
    EXPECT_EQ(rig.widgets->RewardHintText->Text(), "Reach the top 10% by 31/03/2025 23:59 to win Robo (Gold)");
    for (std::size_t i = 0; i < BRLeaderboardScreen::kRows; ++i)
        EXPECT_TRUE(rig.widgets->Rows[i].Root->ActiveInHierarchy()) << i;
    EXPECT_EQ(rig.widgets->Rows[1].Nick->Text(), "Bob") << "no markup from the service reaches a row";
    EXPECT_EQ(rig.widgets->Pedestals[1].Nick->Text(), "Bob");
    EXPECT_EQ(rig.widgets->Rows[0].CharHead->CharacterId(), "char-1");
    // For a rank below the ten, the divider, the bottom row and the extension background appear
    // together, and the background for a rank inside the ten stays hidden.
    ASSERT_TRUE(rig.widgets->OwnBottomRow.Root->ActiveInHierarchy());
    EXPECT_EQ(rig.widgets->OwnBottomRow.Nick->Text(), "You");
    EXPECT_EQ(rig.widgets->OwnBottomRow.Rank->Text(), "57");
    EXPECT_TRUE(rig.widgets->Divider->ActiveInHierarchy());
    EXPECT_TRUE(rig.widgets->OwnInExtensionBG->ActiveInHierarchy());
    EXPECT_FALSE(rig.widgets->OwnInTop10BG->ActiveInHierarchy());
    ExpectScreen(rig.Render(), "br-leaderboard-below-top-ten.png");

    // February has no leaderboard: the loading state stays up with its message.
    rig.ClickOn(*rig.widgets->PrevButton);
    // Waits for the loader to go, not for loadedShown, because a month without data ends with the
    // loaded state hidden.
    ASSERT_TRUE(rig.Pump([&] { return !rig.board->View().loaderShown; }));
    rig.Run();
    EXPECT_EQ(rig.widgets->DateHeader->Text(), "February 2025");
    EXPECT_TRUE(rig.widgets->NextButton->Interactable());
    EXPECT_EQ(rig.widgets->StatusText->Text(), "No leaderboard yet.");
    EXPECT_FALSE(rig.widgets->Loader->ActiveInHierarchy());
    EXPECT_FALSE(rig.widgets->LoadedState->ActiveInHierarchy());
    ExpectScreen(rig.Render(), "br-leaderboard-empty-month.png");

    // A handle reads as null once its object is destroyed, while rig.box would be left dangling
    // after the click.
    const platform::Handle<platform::SceneObject> box(rig.box);
    rig.ClickOn(*rig.widgets->CloseButton);
    EXPECT_EQ(box.Get(), nullptr) << "the close button closes the box";
}

TEST(BRLeaderboardScreen, TheOwnRowInsideTheTopTenWithTwoPedestals) {
    LeaderboardRig rig;
    BRLeaderboardResponse march = TopTen(2);
    // The second entry is replaced by the player, and Requester repeats it. The row therefore says
    // You in place of the nick, and no bottom row is needed.
    march.TopTen[1] = {"me", "Me", "mine", 2, 3, 1700};
    march.Requester = march.TopTen[1];
    march.TotalPlayerCount = 2;
    rig.server.On("GET", "/lb/3/2025/me", Answer(march));
    rig.Open();
    ASSERT_TRUE(rig.Pump([&] { return rig.board->View().loadedShown; }));
    rig.Run();
    EXPECT_TRUE(rig.widgets->Pedestals[0].Root->ActiveInHierarchy());
    EXPECT_TRUE(rig.widgets->Pedestals[1].Root->ActiveInHierarchy());
    EXPECT_FALSE(rig.widgets->Pedestals[2].Root->ActiveInHierarchy()) << "two ranked players: no third place";
    EXPECT_EQ(rig.widgets->Rows[1].Nick->Text(), "You");
    // With two entries the remaining rows are hidden, not left blank; checking the third covers
    // the first row past the data.
    EXPECT_FALSE(rig.widgets->Rows[2].Root->ActiveInHierarchy());
    EXPECT_FALSE(rig.widgets->OwnBottomRow.Root->ActiveInHierarchy());
    EXPECT_FALSE(rig.widgets->Divider->ActiveInHierarchy());
    EXPECT_TRUE(rig.widgets->OwnInTop10BG->ActiveInHierarchy());
    EXPECT_FALSE(rig.widgets->RewardHintText->Object().ActiveInHierarchy()) << "no reward data this month";
    // Rank 2 of 2 is 100 percent, the upper end of the range.
    EXPECT_EQ(rig.widgets->PercentageText->Text(), "Top 100.0% of 2 players");
    ExpectScreen(rig.Render(), "br-leaderboard-in-top-ten.png");
}

TEST(BRLobbyJoinCardScreen, TheStateLineInTheBattleRoyaleAndTheLeaderboardButton) {
    lobby_test::LobbyScreenRig rig(4);
    rig.Show();
    testsupport::ScopedLogCapture log;
    ScriptedCardService service(rig.scene.runtime);
    service.server.On("GET", "/stats/seconds", FakeHttpReply::Text("45"));
    service.server.On("GET", "/pf/ids/*", FakeHttpReply::Text("ok"));
    int leaderboards = 0;
    BattleRoyalJoinHooks hooks = service.Hooks(*rig.loc);
    hooks.playerIds = [] { return BattleRoyalPlayerIds{"p0", "M-p0", "Ann"}; };
    // Reads the lobby's mode at the moment of the call, so the change of GameSpec further down
    // reaches the card without rebuilding it.
    hooks.selectedMode = [&rig] { return rig.sync->GameSpec->Mode; };
    hooks.showLeaderboard = [&leaderboards] { ++leaderboards; };
    BRLobbyJoinCardScreen& widgets = PutLobbyCard(rig, hooks, testsupport::UiTexts(*rig.loc));
    AIBattleRoyalMenuJoin* card = widgets.Card.Get();
    BattleRoyalJoinState& state = service.state;
    // Availability depends on an answer from the server, so frames have to be pumped until the
    // shared state reports it.
    ASSERT_TRUE(testsupport::PumpUntil([&] { return AIBattleRoyalMenuJoin::ServerAvailable(state); },
                                       [&] {
                                           rig.scene.Frame();
                                           std::this_thread::yield();
                                       }));
    card->remainingSeconds = 125;  // the countdown's value, whatever the frames took
    rig.Run(1);
    EXPECT_FALSE(widgets.StateText->Object().ActiveInHierarchy()) << "no state line in a Chain lobby";

    // Same card, same countdown: the mode alone decides whether the state line is shown.
    rig.sync->GameSpec->Mode = GameMode::AIBattleRoyal;
    // Set again because the frames in between may have lowered it. 125 seconds is two minutes and
    // five, hence 02:05 after a single frame.
    card->remainingSeconds = 125;
    rig.Run(1);
    ASSERT_TRUE(widgets.StateText->Object().ActiveInHierarchy());
    EXPECT_EQ(widgets.StateText->Text(), "The battle royale starts in 02:05");
    ExpectScreen(rig.Render(), "br-lobby-card.png");

    // The hook just counts, so the check shows that one click gives one call without opening a
    // box.
    rig.Click(widgets.LeaderboardButton->Object());
    EXPECT_EQ(leaderboards, 1);
}

TEST(BRLobbyJoinCardScreen, AStoppedCardSaysTheServiceIsOut) {
    lobby_test::LobbyScreenRig rig(2);
    testsupport::ScopedLogCapture log;
    ScriptedCardService service(rig.scene.runtime);
    // A text that is not a number, where the card expects seconds; this is what brings it to the
    // stopped state.
    service.server.On("GET", "/stats/seconds", FakeHttpReply::Text("soon"));
    BattleRoyalJoinHooks hooks = service.Hooks(*rig.loc);
    hooks.selectedMode = [] { return GameMode::AIBattleRoyal; };
    // The empty function leaves the widgets' fixed labels without translations, while the state
    // line still gets its text from hooks.texts. That is why one check below sees a sentence and
    // the other a bare key.
    BRLobbyJoinCardScreen& widgets = PutLobbyCard(rig, hooks, {});
    AIBattleRoyalMenuJoin* card = widgets.Card.Get();
    ASSERT_TRUE(testsupport::PumpUntil([&] { return card->Stopped(); },
                                       [&] {
                                           rig.scene.Frame();
                                           std::this_thread::yield();
                                       }));
    rig.Run(1);
    EXPECT_EQ(widgets.StateText->Text(), "Could not join the battle royale.");
    EXPECT_EQ(widgets.LeaderboardButton->Object().GetComponentInChildren<platform::Label>()->Text(),
              "BRLeaderboardButton")
        << "without texts the key names itself";
}

}  // namespace
}  // namespace scrivora

namespace scrivora {
namespace {

TEST(BRLegacyJoinCardScreen, TheCardCountsPlayersThenItsDialogueShowsFull) {
    match_test::MatchScreenRig rig;
    testsupport::ScopedLogCapture log;
    ScriptedCardService service(rig.scene.runtime);
    platform::FakeHttpServer& server = service.server;
    server.On("GET", "/stats/seconds", FakeHttpReply::Text("125"));
    // Eight required and five joined give the three missing players in the state line. None of the
    // scripted answers is 63, so the card supplies the second half of 5/63 itself.
    server.On("GET", "/stats/required", FakeHttpReply::Text("8"));
    server.On("GET", "/stats/joined", FakeHttpReply::Text("5"));
    server.On("GET", "/pf/ids/*", FakeHttpReply::Text("ok"));
    int leaderboards = 0;
    BattleRoyalJoinHooks hooks = service.Hooks(*rig.loc);
    hooks.playerIds = [] { return BattleRoyalPlayerIds{"me", "M-me", "Me"}; };
    hooks.lastUsedCharacterId = [] { return std::string("char-7"); };
    hooks.showLeaderboard = [&leaderboards] { ++leaderboards; };
    platform::Image* browser =
        boxwidgets::Panel(*rig.root, "LobbyList", {0, -20}, {1180, 640}, platform::Color{0.93f, 0.95f, 0.98f, 1});
    BlankCharacterViews views;
    BRLegacyJoinCardLook look;
    look.uiTexts = rig.uiTexts.get();
    look.characters = &views;
    // Knows just the id that lastUsedCharacterId returns, so the dialogue can show that character.
    look.characterKnown = [](const std::string& id) { return id == "char-7"; };
    BRLegacyJoinCardScreen& card =
        BuildBRLegacyJoinCard(browser->Object(), {-135, -270}, browser->Object(), hooks, look);
    const auto pump = [&](const std::function<bool()>& done) {
        return testsupport::PumpUntil(done, [&] {
            rig.scene.Frame();
            std::this_thread::yield();
        });
    };
    // The three answers come in any order, and the texts follow them at the countdown's
    // next tick: the texts are what is waited for.
    ASSERT_TRUE(pump([&] {
        return card.Card->Available() && card.StateDescpText->Text() == "Waiting for 3 more players" &&
               card.PlayerCountText->Text() == "5/63";
    }));
    rig.Run();
    // Checked once more after the rig has run, so the texts are known to hold beyond the frame
    // that ended the wait, right before the picture is taken.
    EXPECT_EQ(card.StateDescpText->Text(), "Waiting for 3 more players");
    EXPECT_EQ(card.PlayerCountText->Text(), "5/63");
    EXPECT_TRUE(card.MLBRJoinButton->Interactable());
    ExpectScreen(testsupport::RenderScreen(rig.kWidth, rig.kHeight), "br-legacy-card.png");

    // The same centre click as in the leaderboard rig, written out because this test uses the
    // plain screen rig.
    const auto click = [&](const platform::Component& target) {
        const auto corners =
            platform::RectTransform::Of(const_cast<platform::SceneObject&>(target.Object())).WorldCorners();
        rig.script.Click({(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2}).NextFrame();
        rig.Run();
    };
    click(*card.LeaderboardButton);
    EXPECT_EQ(leaderboards, 1);
    click(*card.MLBRJoinButton);
    // A fatal check, since the following ones read widgets inside the dialogue and would mean
    // little if it had not opened.
    ASSERT_TRUE(card.JoinDialogue->ActiveInHierarchy());
    EXPECT_EQ(card.JoinDialogueInv->CharacterId(), "char-7");

    // The next poll says full: the notice replaces the state line and the join button is off.
    server.On("GET", "/stats/seconds", FakeHttpReply::Text("full"));
    ASSERT_TRUE(pump([&] { return card.ServerFullDialogue->ActiveInHierarchy(); }));
    rig.Run();
    EXPECT_EQ(card.ServerFullText->Text(), "The battle royale is full.");
    // The button that opened the dialogue is a different one; this is the dialogue's own join
    // button, which must be off so that a full match cannot be asked for.
    EXPECT_FALSE(card.JoinMatchButton->Interactable());
    EXPECT_FALSE(card.StateDescpTextExtra->Object().ActiveInHierarchy());
    ExpectScreen(testsupport::RenderScreen(rig.kWidth, rig.kHeight), "br-legacy-dialogue-full.png");
}

}  // namespace
}  // namespace scrivora
