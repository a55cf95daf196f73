// The room-code labels (lobby and match) with the safety mask and the copy button, and the
// round counter, built in the software renderer and driven by scripted clicks.
#include <gtest/gtest.h>

#include "lobby/tests/LobbySyncTestSupport.h"
#include "match/widgets/RoomCodeLabels.h"
#include "match/widgets/RoundInfoDisplay.h"
#include "match/widgets/SmallWidgets.h"
#include "match/moderation/tests/screen/ModerationScreenRig.h"
#include "platform/ui/Clipboard.h"

namespace scrivora::moderation_test {
namespace {

using lobby_test::FakeMatchLink;

// Runs the room code labels, round counters and small widgets inside a moderation rig and checks
// texts, active flags, hook calls and rendered pictures. RoomCodeWorld supplies what the labels
// read: two sync controllers on one fake link, a party pointing at both, and an in-memory
// clipboard. Tests change the settings directly and then run the rig, so that the components'
// updates pick the change up. This helper compares a picture with the named one in the widgets'
// data folder.
void ExpectWidgets(const platform::RgbaImage& actual, const std::string& name) {
    testsupport::ExpectScreenIn("match/widgets/tests/data", actual, name);
}

// Builds a centred label of 260 by 64 on the rig's backdrop; the caller hands it to the component
// under test.
platform::Label* CodeLabel(ModerationScreenRig& rig, const std::string& name, platform::Vector2 centre,
                           platform::Color colour) {
    auto& rt = rig.scene.Make(name, rig.backdrop, {260, 64});
    rt.SetAnchoredPosition(centre);
    auto* label = rt.Object().AddComponent<platform::Label>();
    label->EditSettings().fontSize = 44;
    label->EditSettings().horizontal = platform::HorizontalAlignment::Center;
    label->EditSettings().vertical = platform::VerticalAlignment::Middle;
    label->color = colour;
    // The label takes no pointer hits, so scripted clicks cannot land on it.
    label->raycastTarget = false;
    return label;
}

// Builds a button of 120 by 56 whose image doubles as its target graphic. It carries no click
// handler of its own: the component that receives it subscribes at its start.
platform::Button* CopyButton(ModerationScreenRig& rig, const std::string& name, platform::Vector2 centre) {
    auto& rt = rig.scene.Make(name, rig.backdrop, {120, 56});
    rt.SetAnchoredPosition(centre);
    auto* image = rt.Object().AddComponent<platform::Image>();
    image->color = {0.25f, 0.45f, 0.75f, 1};
    auto* button = rt.Object().AddComponent<platform::Button>();
    button->targetGraphic = image;
    return button;
}

// The client around both labels. Lobby() and Match() each add one component to it, and the two
// share the party, the mask setting, the clipboard and the copySounds count, so a test can drive
// them side by side.
struct RoomCodeWorld {
    ModerationScreenRig rig;
    std::shared_ptr<FakeMatchLink> link = std::make_shared<FakeMatchLink>("p0", "p0", std::vector<std::string>{"p0"});
    std::unique_ptr<LobbySyncController> lobbySync;
    std::unique_ptr<SyncController> matchSync;
    LobbyPartyContext party;
    std::shared_ptr<platform::MemoryClipboard> clipboard = std::make_shared<platform::MemoryClipboard>();
    int copySounds = 0;

    RoomCodeWorld() {
        lobby_test::DeclareLobbyMessagesForTests();
        // Installed before any label exists, so each copy ends in this memory clipboard, where a
        // test can read it back.
        platform::Clipboard::Install(clipboard);
        lobbySync = std::make_unique<LobbySyncController>(link, nullptr, true, GameSpec{});
        matchSync = std::make_unique<SyncController>(link);
        // The match label returns early without a GameSpec, so one is provided, still without a
        // usable code.
        matchSync->GameSpec = std::make_shared<GameSpec>();
        party.SetLobbySync(lobbySync.get());
        // Looked up on each call, the way RoomCodeSyncMatch asks for its controller every frame.
        party.matchSync = [this] { return matchSync.get(); };
    }
    ~RoomCodeWorld() {
        // This body runs before the members are destroyed, so the party lets go of the lobby
        // controller while it still exists. The clipboard is uninstalled so that it does not stay
        // in place for later tests.
        party.SetLobbySync(nullptr);
        platform::Clipboard::Install(nullptr);
    }

    // Creates the lobby label with its mask at the same position, so that one takes the other's
    // place on screen. The fields are set after AddComponent but before the test's first Run,
    // which is when the label starts.
    RoomCodeSyncLobby* Lobby() {
        auto* object = platform::SceneObject::Create(rig.scene.runtime, "RoomCodeLobby");
        auto* sync = object->AddComponent<RoomCodeSyncLobby>();
        sync->BindLobby(&party);
        sync->LobbyCode = CodeLabel(rig, "LobbyCode", {-300, 150}, {0.1f, 0.1f, 0.12f, 1});
        sync->DummyLobbyCode = CodeLabel(rig, "DummyLobbyCode", {-300, 150}, {0.55f, 0.55f, 0.6f, 1});
        // The component only shows or hides the mask and never writes its text, so the text is set
        // here.
        sync->DummyLobbyCode->SetText("####");
        sync->CopyButton = CopyButton(rig, "LobbyCopy", {-300, 60});
        sync->copySound = [this] { ++copySounds; };
        sync->HideLobbyCode = &rig.match->Safety().HideLobbyCode;
        return sync;
    }
    // Creates the match label, which has no mask to show: hiding the code leaves its place empty.
    RoomCodeSyncMatch* Match() {
        auto* object = platform::SceneObject::Create(rig.scene.runtime, "RoomCodeMatch");
        auto* sync = object->AddComponent<RoomCodeSyncMatch>(party);
        sync->LobbyCodeRichText = CodeLabel(rig, "MatchCode", {300, 150}, {0.1f, 0.1f, 0.12f, 1});
        sync->CopyButton = CopyButton(rig, "MatchCopy", {300, 60});
        sync->copySound = [this] { ++copySounds; };
        sync->HideLobbyCode = &rig.match->Safety().HideLobbyCode;
        return sync;
    }
};

// Takes both labels through placeholder, code, mask and copy in one world. The lobby code is held
// back by the missing sync, the match code by being blank, so the two reasons for keeping the
// dashes are checked together.
TEST(RoomCodeScreen, DashesUntilACodeArrivesThenTheMaskAndACopyOfTheRealCode) {
    RoomCodeWorld world;
    ModerationScreenRig& rig = world.rig;
    RoomCodeSyncLobby* lobby = world.Lobby();
    RoomCodeSyncMatch* match = world.Match();
    // The first run starts both components, which write the dashes and disable their copy buttons.
    rig.Run();
    EXPECT_EQ(lobby->LobbyCode->Text(), "----");
    EXPECT_EQ(match->LobbyCodeRichText->Text(), "----");
    EXPECT_FALSE(lobby->CopyButton->Interactable());
    EXPECT_FALSE(match->CopyButton->Interactable());
    EXPECT_FALSE(lobby->DummyLobbyCode->Object().ActiveSelf());

    // Not synced yet, or a blank code: still dashes.
    world.lobbySync->GameSpec->RoomCode = "QZRT";
    world.matchSync->GameSpec->RoomCode = "   ";
    rig.Run();
    EXPECT_EQ(lobby->LobbyCode->Text(), "----");
    EXPECT_EQ(match->LobbyCodeRichText->Text(), "----");
    // The button is still disabled, so the click must reach neither the sound nor the clipboard.
    rig.Click(lobby->CopyButton->Object());
    EXPECT_EQ(world.copySounds, 0);

    // This flag lets the lobby label accept the code that was already waiting in the settings.
    world.lobbySync->GotFirstSpecMsg = true;
    world.matchSync->GameSpec->RoomCode = "<b>QZRT</b>";  // outside input: plain text
    rig.Run();
    EXPECT_EQ(lobby->LobbyCode->Text(), "QZRT");
    EXPECT_TRUE(lobby->CopyButton->Interactable());
    EXPECT_EQ(match->LobbyCodeRichText->Text(), "<b>QZRT</b>");
    EXPECT_FALSE(match->LobbyCodeRichText->RichTextEnabled());
    ExpectWidgets(rig.Render(), "room_codes_shown.png");

    rig.match->Safety().HideLobbyCode.SetValue(true);
    // Checked without another run: the setting's listener switches the objects during SetValue
    // itself.
    EXPECT_FALSE(lobby->LobbyCode->Object().ActiveSelf());
    EXPECT_TRUE(lobby->DummyLobbyCode->Object().ActiveSelf());
    EXPECT_FALSE(match->LobbyCodeRichText->Object().ActiveSelf());
    rig.Run();
    ExpectWidgets(rig.Render(), "room_codes_hidden.png");

    // Copying works behind the mask: the lobby gives its code and the match its own, tags
    // included. Two clicks make two sounds, which shows that the earlier click on the disabled
    // button added none.
    rig.Click(lobby->CopyButton->Object());
    EXPECT_EQ(world.clipboard->GetText(), "QZRT");
    rig.Click(match->CopyButton->Object());
    EXPECT_EQ(world.clipboard->GetText(), "<b>QZRT</b>");
    EXPECT_EQ(world.copySounds, 2);

    // Unmasking needs no new code, because the text stayed on the labels while they were inactive.
    rig.match->Safety().HideLobbyCode.SetValue(false);
    EXPECT_TRUE(lobby->LobbyCode->Object().ActiveSelf());
    EXPECT_TRUE(match->LobbyCodeRichText->Object().ActiveSelf());
}

// Uses the rig's real localisation table in place of a stub, so the check covers the key "Round"
// and both argument names as well as the label.
TEST(RoundCounter, ShowsTheRoundTextAndPublishesItself) {
    ModerationScreenRig rig;
    auto* object = platform::SceneObject::Create(rig.scene.runtime, "RoundInfo");
    auto* display = object->AddComponent<RoundInfoDisplay>(
        [&rig](const std::string& key, const std::map<std::string, std::string>& args) {
            // SetRounds passes the plain key, and the table prefix is added here: "Round" becomes
            // "Smart.Round".
            const SmartArgs smart(args.begin(), args.end());
            return SmartFormatter::Format(rig.loc->GetFromTable("Smart", "Smart." + key), smart).text;
        },
        &rig.match->Widgets());
    display->RoundText = CodeLabel(rig, "RoundText", {0, -200}, {0.1f, 0.1f, 0.12f, 1});
    // Already published although the rig has not run, since OnCreated does it while the component
    // is being added.
    EXPECT_EQ(rig.match->Widgets().roundInfo.Get(), display);
    display->SetRounds(2, 5);
    EXPECT_EQ(display->RoundText->Text(), "Round 2 of 5");
}

// Sets "cat" twice with different difficulties: the text stays, while the stars follow each call,
// giving one difficult and one easy.
TEST(RoundCounter, TheSameWordTwiceLeavesTheSlidingPanelAlone) {
    ModerationScreenRig rig;
    auto* object = platform::SceneObject::Create(rig.scene.runtime, "RoundInfoML");
    // An empty smart text is enough, because this test never calls SetRounds.
    auto* display = object->AddComponent<RoundInfoDisplayML>(SmartTextFn{});
    display->Word = CodeLabel(rig, "Word", {0, 0}, {0.1f, 0.1f, 0.12f, 1});
    int difficult = 0, easy = 0;
    display->Stars.setDifficult = [&] { ++difficult; };
    display->Stars.setEasy = [&] { ++easy; };
    display->SetWord("cat", true);
    display->SetWord("cat", false);
    EXPECT_EQ(display->Word->Text(), "cat");
    EXPECT_EQ(difficult, 1);
    EXPECT_EQ(easy, 1);
}

// Covers two components that share nothing but the rig: the scroll guard's on and off calls, then
// the order of click and action for the four menu buttons.
TEST(SmallWidgets, TheScrollGuardAndTheMenuButtons) {
    ModerationScreenRig rig;
    std::vector<bool> scroll;
    auto* object = platform::SceneObject::Create(rig.scene.runtime, "Guard");
    // The object starts inactive so that the listener is in place before OnEnabled runs; otherwise
    // the first call would be missed.
    object->SetActive(false);
    auto* guard = object->AddComponent<ScrollBrushSizeDisabler>();
    guard->ScrollListener = [&](bool on) { scroll.push_back(on); };
    object->SetActive(true);
    object->SetActive(false);
    // Enabling the guard reports false and disabling it reports true, each exactly once.
    EXPECT_EQ(scroll, (std::vector<bool>{false, true}));

    std::vector<std::string> calls;
    MenuButtonHooks hooks;
    hooks.clickSound = [&] { calls.push_back("click"); };
    hooks.showSettings = [&] { calls.push_back("settings"); };
    hooks.loadMenu = [&] { calls.push_back("menu"); };
    hooks.showFeedback = [&] { calls.push_back("feedback"); };
    // With this hook set, the leave button records a call here and does not go on to
    // LeaveGameHelper with the rig's match.
    hooks.leaveGame = [&] { calls.push_back("leave"); };
    auto* buttons = platform::SceneObject::Create(rig.scene.runtime, "Menu")
                        ->AddComponent<SettingsAndReturnToMenu>(hooks, *rig.match);
    buttons->OpenSettings();
    buttons->LoadMenu();
    buttons->TryDisconnectAndGoToMenu();
    buttons->OpenFeedback();
    // One shared list records clicks and actions, so it proves the order within each press as well
    // as the number of calls.
    EXPECT_EQ(calls,
              (std::vector<std::string>{"click", "settings", "click", "menu", "click", "leave", "click", "feedback"}));
}

}  // namespace
}  // namespace scrivora::moderation_test
