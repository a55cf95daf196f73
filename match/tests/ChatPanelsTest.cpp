// The match's chat panels over harness peers: lines typed in one client reach every
// client's panel as plain text, the panel's line cap, show-and-fade on the unscaled clock
// (also across a pause), the header fade and the paused colours, what a send sends, the
// phone's unread bubble, the lobby text trim, the key cap, and the ending chat's replay
// and its join and leave lines.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "match/chatui/EndingChat.h"
#include "match/tests/ChatPanelFixture.h"
#include "platform/ui/tests/UiTestScene.h"
#include "ui/input/InputFieldHelpers.h"

namespace scrivora::match_test {
namespace {

using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::Not;

TEST_F(ChatPanelTest, ALineTypedInOneClientReachesEveryPanelAndPeersMarkupArrivesPlain) {
    StartChats({"ann", "bob", "cat"});
    Type("ann", "  hello \t there  ");
    peers->RunFor(0.5);
    for (const auto& id : ids) {
        SCOPED_TRACE(id);
        ASSERT_EQ(Shown(id).size(), 1U);
        EXPECT_THAT(Shown(id)[0], EndsWith("</b>: hello there"));
    }
    // A peer that sends markup past its own panel: every panel shows the bare text.
    Peer("bob").match.ClientMatch().running->SendChatToAll("<color=#f00>x</color>");
    peers->RunFor(0.5);
    for (const auto& id : ids) {
        SCOPED_TRACE(id);
        ASSERT_EQ(Shown(id).size(), 2U);
        EXPECT_THAT(Shown(id)[1], EndsWith("</b>: x"));
        EXPECT_THAT(Shown(id)[1], Not(HasSubstr("color")));
    }
}

TEST_F(ChatPanelTest, OnlyTheLocalPlayersOrASceneObjectPanelIsActive) {
    StartChats({"ann", "bob"});
    IngameChat* remote = nullptr;
    Peer("ann").With([&] {
        remote = &BuildIngameChat(*canvasOf["ann"], Peer("ann").match, services);
        remote->ChatIsSceneObject = false;
        remote->ObjectOwnerPlayfabUserId = "bob";  // a copy on bob's player object
    });
    peers->RunFor(0.3);
    EXPECT_FALSE(remote->Object().ActiveSelf());
    EXPECT_EQ(Peer("ann").match.Panels().Active(), chats["ann"]);
    System("ann", "only once");
    EXPECT_EQ(Shown("ann").size(), 1U);
    EXPECT_TRUE(remote->SpawnedLines().empty());
}

TEST_F(ChatPanelTest, TheHundredAndFirstLineRemovesTheOldestShownOneAndTheLogKeepsAll) {
    StartChats({"ann", "bob"});
    for (int i = 0; i < 101; ++i) System("ann", "line " + std::to_string(i));
    peers->RunFor(0.3);
    const auto shown = Shown("ann");
    ASSERT_EQ(shown.size(), 100U);
    EXPECT_EQ(shown.front(), "<b>line 1</b>");
    EXPECT_EQ(shown.back(), "<b>line 100</b>");
    EXPECT_EQ(Log("ann").Count(), 101U);
    EXPECT_EQ(chats["ann"]->AreaToSpawnMessages->Object().ChildCount(), 100U);
}

TEST_F(ChatPanelTest, ClosingTwoSecondsAfterALineRestartsItsFadeFourSecondsAfterHidesItEvenAcrossAPause) {
    StartChats({"ann", "bob"});
    chats["ann"]->ShowChatWithHistory();
    System("ann", "young");
    peers->RunFor(2.0);
    chats["ann"]->HideChat();
    ChatLine* young = LastLine("ann");
    EXPECT_TRUE(young->IsFading());
    EXPECT_FLOAT_EQ(young->Alpha(), 1.0f);
    // A second hide request during the fade changes nothing.
    young->SetVisible(false);
    EXPECT_TRUE(young->IsFading());
    peers->RunFor(4.9);
    EXPECT_FLOAT_EQ(young->Alpha(), 1.0f);
    peers->RunFor(1.5);
    EXPECT_GT(young->Alpha(), 0.0f);
    EXPECT_LT(young->Alpha(), 1.0f);
    peers->RunFor(2.0);
    EXPECT_FLOAT_EQ(young->Alpha(), 0.0f);
    EXPECT_FALSE(young->IsFading());

    // Paused: game time stands still, the line still ages.
    chats["ann"]->ShowChatWithHistory();
    System("ann", "old");
    Peer("ann").With([&] { Peer("ann").match.Pause().SetPauseLocally(true, true, PauseReason::User, true, true); });
    peers->RunFor(4.0);
    chats["ann"]->HideChat();
    EXPECT_FALSE(LastLine("ann")->IsFading());
    EXPECT_FLOAT_EQ(LastLine("ann")->Alpha(), 0.0f);
}

TEST_F(ChatPanelTest, HeaderFadesTwoSecondsAfterClosingAndTakesThePausedColour) {
    StartChats({"ann", "bob"});
    IngameChat& chat = *chats["ann"];
    platform::CanvasGroup& header = *chat.HeaderButtonArea.Get();
    peers->RunFor(1.0);
    chat.ShowChatWithHistory();  // reopened within 2 s: fully visible while open
    peers->RunFor(4.0);
    EXPECT_FLOAT_EQ(header.alpha, 1.0f);
    chat.HideChat();
    peers->RunFor(1.9);
    EXPECT_FLOAT_EQ(header.alpha, 1.0f);
    peers->RunFor(1.6);
    EXPECT_GT(header.alpha, 0.0f);
    EXPECT_LT(header.alpha, 1.0f);
    peers->RunFor(2.0);
    EXPECT_FLOAT_EQ(header.alpha, 0.0f);

    const platform::Label& title = *chat.ButtonsToggleInputBoard->ButtonTitle.Get();
    EXPECT_EQ(title.color, chat.HeaderButtonColorNormal);
    Peer("ann").With([&] { Peer("ann").match.Pause().SetPauseLocally(true, true, PauseReason::User, true, true); });
    EXPECT_EQ(title.color, chat.HeaderButtonColorPaused);
    EXPECT_EQ(chat.ButtonsToggleInputBoard->AssocKeyText->color, chat.HeaderButtonColorPaused);
    Peer("ann").With([&] { Peer("ann").match.Pause().SetPauseLocally(false, true, PauseReason::User, true, true); });
    EXPECT_EQ(title.color, chat.HeaderButtonColorNormal);
}

TEST_F(ChatPanelTest, SendingBlanksClosesTheInputAndADisplayedTextThatDiffersSendsNothing) {
    StartChats({"ann", "bob"});
    IngameChat& chat = *chats["ann"];
    Type("ann", " \t  ");
    EXPECT_FALSE(chat.ChatInputIsShown());
    EXPECT_EQ(chat.ChatInput->Text(), "");

    chat.ShowChatWithHistory();
    chat.ChatInput->SetText("hello");
    chat.ChatInput->textComponent->SetText("hel");  // the label has not caught up
    chat.TrySendChatMessage();
    EXPECT_EQ(chat.ChatInput->Text(), "hello");
    peers->RunFor(0.5);
    EXPECT_EQ(Log("bob").Count(), 0U);

    // A long line goes out capped as the log caps a received one.
    Type("ann", std::string(600, 'w'));
    peers->RunFor(0.5);
    ASSERT_EQ(Log("bob").Count(), 1U);
    EXPECT_EQ(Log("bob").GetAllMsgs(ChatManager::IterateDirection::Forward, 1)[0]->Text,
              std::string(ChatManager::kMaxLineUnits, 'w'));
    EXPECT_TRUE(chat.ChatInputIsShown());  // desktop: the input stays open after a send
}

TEST_F(ChatPanelTest, ChatShortcutOpensAndClosesTheInputAndTheKeyCapShowsTheBinding) {
    StartChats({"ann", "bob"});
    IngameChat& chat = *chats["ann"];
    ChatKeyboardButton& button = *chat.ButtonsToggleInputBoard.Get();
    EXPECT_TRUE(button.KeyToListenOnConfigured());
    EXPECT_EQ(button.KeyToListenOn(), ShortcutType::Chat);
    EXPECT_EQ(button.AssocKeyText->Text(), "Enter");
    EXPECT_FALSE(button.AssocKeyIcon->Object().ActiveSelf());
    EXPECT_EQ(button.ButtonTitle->Text(), "Chat");

    auto press = [&] { Peer("ann").With([&] { shortcutsOf["ann"]->Press(ShortcutType::Chat); }); };
    EXPECT_FALSE(chat.ChatInputIsShown());
    press();
    EXPECT_TRUE(chat.ChatInputIsShown());
    // Focused and typed: the shortcut sends.
    chat.ChatInput->SetText("via enter");
    press();
    peers->RunFor(0.5);
    EXPECT_THAT(Shown("bob"), ElementsAre(EndsWith(": via enter")));

    // With the key sprites loaded, a chord shows the empty key cap with its name.
    shortcutsOf["ann"]->chatName = "Ctrl + Enter";
    const auto empty = std::make_shared<platform::Sprite>();
    KeySpriteTable table;
    table.spriteFor = [](ShortcutType) { return std::shared_ptr<const platform::Sprite>(); };
    table.emptyKey = empty;
    button.keySprites = &table;
    Peer("ann").With([&] { button.Configure(ShortcutType::Chat, [] {}); });
    EXPECT_EQ(button.AssocKeyIcon->GetSprite(), empty);
    EXPECT_TRUE(button.AssocKeyIcon->Object().ActiveSelf());
    EXPECT_EQ(button.AssocKeyText->Text(), "Ctrl + Enter");
    button.keySprites = nullptr;
}

TEST_F(ChatPanelTest, PhoneLinesCountOnTheUnreadBubbleUntilTheChatOpens) {
    StartChats({"ann", "bob"}, true);
    auto* phone = dynamic_cast<IngameChat_M*>(chats["ann"]);
    ASSERT_NE(phone, nullptr);
    ChatUnreadMsgBubble& bubble = *phone->ChatUnreadMsgBubble.Get();
    const platform::SceneObject& dot = *bubble.ChatNotificationDot.Get();
    EXPECT_FALSE(dot.ActiveSelf());
    for (int i = 1; i <= 10; ++i) {
        System("ann", "n" + std::to_string(i));
        EXPECT_TRUE(dot.ActiveSelf());
        EXPECT_EQ(bubble.ChatNotificationDotNumberText->Text(), i > 9 ? "9+" : std::to_string(i));
    }
    phone->OpenChatButton->Press();
    EXPECT_TRUE(phone->ChatInputIsShown());
    EXPECT_TRUE(phone->ChatContainer->ActiveSelf());
    EXPECT_TRUE(phone->raycastBlocker->ActiveSelf());
    EXPECT_FALSE(dot.ActiveSelf());
    EXPECT_EQ(bubble.UnreadMessages(), 0);
    // Phone lines show at once, unfaded; the phone's send closes the input.
    EXPECT_FLOAT_EQ(LastLine("ann")->Alpha(), 1.0f);
    Type("ann", "from the phone");
    EXPECT_FALSE(phone->ChatInputIsShown());
    peers->RunFor(0.5);
    EXPECT_THAT(Shown("bob").back(), EndsWith(": from the phone"));
    EXPECT_EQ(bubble.UnreadMessages(), 1);  // the own line came back while closed
    // The on-screen keyboard's done key sends as the submit button does.
    phone->ShowChatWithHistory();
    phone->ChatInput->SetText("done key");
    Peer("ann").With([&] { dynamic_cast<Autosubmit_RichText_InputField_M&>(*phone->ChatInput.Get()).InvokeSubmit(); });
    peers->RunFor(0.5);
    EXPECT_THAT(Shown("bob").back(), EndsWith(": done key"));
}

TEST(ChatLineText, PlayerLinesAreBoldPlainNicksAndTheLobbyTextTrimsAt201Pieces) {
    platform::testing::UiTestScene scene;
    auto* object = platform::SceneObject::Create(scene.runtime, "Line");
    auto* line = object->AddComponent<ChatLineWithHead>();
    line->ShowUsersText("", "avatar", std::nullopt, "hi");
    EXPECT_EQ(line->Text(), "<b><?></b>: hi");
    line->ShowUsersText("<b>Bo</b>b", "avatar", std::nullopt, "<i>a\nb</i>");
    EXPECT_EQ(line->Text(), "<b>Bob</b>: a b");
    EXPECT_EQ(ChatLine::GetUsersHiddenText("Ann", "w"), "<i>Ann: w</i>");

    auto* lobby = platform::SceneObject::Create(scene.runtime, "Lobby")->AddComponent<ChatLine>();
    for (int i = 0; i < 200; ++i) lobby->AddLobbyText("n", "line" + std::to_string(i));
    EXPECT_EQ(lobby->Lines(), 200);
    EXPECT_EQ(lobby->AddLobbyText("n", "line200"), "<b>n</b>: line200\n");
    // 201 lines and the empty part after the last break; the 50 oldest go.
    EXPECT_EQ(lobby->Lines(), 152);
    EXPECT_EQ(lobby->Text().substr(0, lobby->Text().find('\n')), "<b>n</b>: line50");
    EXPECT_THAT(lobby->Text(), EndsWith("<b>n</b>: line200\n"));
}

TEST_F(ChatPanelTest, EndingChatReplaysTheNewestFiftyOldestFirstWithoutUnreadAndShowsJoinsAndLeaves) {
    StartPeers({"ann", "bob", "cat"});
    for (int i = 0; i < 120; ++i) System("ann", "e" + std::to_string(i));
    IngameChat* ending = nullptr;
    Peer("ann").With([&] { ending = &BuildEndingChat(*canvasOf["ann"], Peer("ann").match, services); });
    chats["ann"] = ending;
    peers->RunFor(0.3);
    auto& desktop = dynamic_cast<EndingChat&>(*ending);
    const auto shown = Shown("ann");
    ASSERT_EQ(shown.size(), 50U);
    EXPECT_EQ(shown.front(), "<b>e70</b>");
    EXPECT_EQ(shown.back(), "<b>e119</b>");
    EXPECT_EQ(desktop.ChatUnreadMsgBubble->UnreadMessages(), 0);
    EXPECT_EQ(Peer("ann").match.Panels().Active(), ending);  // each client's own
    EXPECT_EQ(Peer("bob").match.Panels().Active(), chats["bob"]);

    // Two players leave one after the other: a line each, with its own nick.
    peers->relay.Leave("bob", DCReason::None);
    peers->RunFor(0.3);
    peers->relay.Leave("cat", DCReason::None);
    peers->RunFor(0.3);
    const auto after = Shown("ann");
    ASSERT_EQ(after.size(), 52U);
    EXPECT_THAT(after[50], HasSubstr("UILeftLobbyIntentional:"));
    EXPECT_THAT(after[51], HasSubstr("UILeftLobbyIntentional:"));
    EXPECT_NE(after[50], after[51]);
    EXPECT_EQ(desktop.ChatUnreadMsgBubble->UnreadMessages(), 2);  // closed: counted, not faded
    EXPECT_FLOAT_EQ(LastLine("ann")->Alpha(), 1.0f);

    // The ending chat ignores the match pause.
    const platform::Color before = desktop.ButtonsToggleInputBoard->ButtonTitle->color;
    Peer("ann").With([&] { Peer("ann").match.Pause().SetPauseLocally(true, true, PauseReason::User, true, true); });
    EXPECT_EQ(desktop.ButtonsToggleInputBoard->ButtonTitle->color, before);

    ending->ShowChatWithHistory();
    EXPECT_TRUE(desktop.ChatBoardBG->Object().ActiveSelf());
    EXPECT_EQ(desktop.ChatUnreadMsgBubble->UnreadMessages(), 0);
}

}  // namespace
}  // namespace scrivora::match_test
