// The lobby screen's decorations (alternate tilts, the grow-in once per reset, the cue's
// cool-down on the total elapsed time, the instant robot switch) and the chat panel's
// rules (the same system line twice, muted senders, blanks, the 50-entry replay, markup).
#include <gtest/gtest.h>

#include <map>

#include "lobby/screen/LobbyChat.h"
#include "testsupport/core/SharedInterfaceFakes.h"
#include "lobby/screen/LobbyDecorations.h"
#include "lobby/tests/MemoryLobbyChatLog.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/tests/UiTestScene.h"

namespace scrivora {
namespace {

using platform::SceneObject;
using platform::testing::UiTestScene;

// The cards start at 0, 33 and 66 degrees, so a tilt that was added to the old angle instead of
// replacing it would fail here.
TEST(LobbyDecorations, ChildrenLeanLeftRightLeftWhateverTheyWereBefore) {
    UiTestScene scene;
    auto& parent = scene.Make("Grid", nullptr, {100, 100});
    for (int i = 0; i < 3; ++i) scene.Make("Card", parent, {10, 10}).SetLocalEulerAngles({0, 0, 33.0f * i});
    parent.Object().AddComponent<RotateChildrenAlternate>();  // enabling rotates
    std::vector<float> z;
    for (SceneObject* child : parent.Object().Children())
        z.push_back(platform::RectTransform::Of(*child).LocalEulerAngles().z);
    EXPECT_EQ(z, (std::vector<float>{-0.5f, 0.5f, -0.5f}));
}

// Animate sets the scale to 0 at once, before any frame runs, and the end has to land on exactly
// 1. A second Animate is then ignored until Reset arms it again.
TEST(LobbyDecorations, ScaleAppearAnimatesOncePerReset) {
    UiTestScene scene;
    auto& mark = scene.Make("Ready", nullptr, {10, 10});
    auto* appear = mark.Object().AddComponent<ScaleAppear>();
    appear->Animate();
    EXPECT_EQ(mark.LocalScale().x, 0.0f);
    for (int i = 0; i < 30; ++i) scene.Frame();
    EXPECT_EQ(mark.LocalScale().x, 1.0f);
    EXPECT_FALSE(appear->Animating());
    appear->Animate();  // already appeared: nothing
    EXPECT_FALSE(appear->Animating());
    EXPECT_EQ(mark.LocalScale().x, 1.0f);
    appear->Reset();
    appear->Animate();
    EXPECT_TRUE(appear->Animating());
    EXPECT_EQ(mark.LocalScale().x, 0.0f);
}

TEST(LobbyDecorations, TheCuePopsOncePerCoolDownOnTheTotalElapsedTime) {
    UiTestScene scene;
    // The test moves elapsed time by changing this variable, while scene frames play the pop
    // animation. The first pop happens at 1003.
    double now = 1000;
    auto& object = scene.Make("Cue", nullptr, {10, 10});
    auto* cue = object.Object().AddComponent<ShakeVisualCue>();
    testsupport::SteppedGameClock clock(now);
    cue->clock = &clock;
    now += 3;
    cue->Notify();
    EXPECT_TRUE(cue->Popping());
    EXPECT_FLOAT_EQ(object.LocalScale().x, 1.2f);
    // Twenty frames are enough for the pop to end. The test leaves now at 1003 meanwhile, so the
    // cool-down has not run out.
    for (int i = 0; i < 20; ++i) scene.Frame();
    EXPECT_FALSE(cue->Popping());
    EXPECT_FLOAT_EQ(object.LocalScale().x, 1.0f);
    now += 1;  // within the cool-down
    cue->Notify();
    EXPECT_FALSE(cue->Popping());
    // An inactive cue neither pops nor restarts the cool-down.
    now += 60;
    // now is 1064 here, 61 seconds after the pop at 1003. The cool-down is over, so only the
    // inactive object can hold this cue back.
    object.Object().SetActive(false);
    cue->Notify();
    object.Object().SetActive(true);
    EXPECT_FALSE(cue->Popping());
    // A minute and a second after the last pop counts as a minute and a second.
    cue->Notify();
    // Time has not moved since the refused call, so popping now shows that the refusal left the
    // start of the cool-down at 1003.
    EXPECT_TRUE(cue->Popping());
}

TEST(LobbyDecorations, OnlyAnInstantRobotRequestSwitchesToMl) {
    // Each value gets its own scene and robot, so neither elapsed time nor an earlier switch
    // carries over.
    for (const bool requested : {false, true}) {
        UiTestScene scene;
        int switches = 0;
        auto* robot = SceneObject::Create(scene.runtime, "Lobby")->AddComponent<StartRoboInstant>();
        // The hook gives the same answer however often it is asked, so a count of 1 after 70
        // frames means that the robot switched just once.
        robot->takeRequest = [&] { return requested; };
        robot->switchToMlAndConfirm = [&] { ++switches; };
        for (int i = 0; i < 30; ++i) scene.Frame();
        EXPECT_EQ(switches, 0);  // one second of game time first
        for (int i = 0; i < 40; ++i) scene.Frame();
        EXPECT_EQ(switches, requested ? 1 : 0);
    }
}

// The client's shortcuts as far as the chat panel uses them: the Chat listeners.
struct ChatShortcutListeners final : KeyboardShortcuts {
    // Keyed by the listener's address: a second registration by the same listener replaces its
    // callback, and the entry stays until RemoveListener erases it.
    std::map<const void*, Callback> chat;
    void AddListener(const void* listener, ShortcutType action, Callback callback, bool) override {
        if (action == ShortcutType::Chat) chat[listener] = std::move(callback);
    }
    void RemoveListener(const void* listener, ShortcutType action, bool) override {
        if (action == ShortcutType::Chat) chat.erase(listener);
    }
};

// Holds a chat panel with its log, input and hooks. shortcuts is declared before scene and so
// outlives it, which leaves the listener map usable while the scene is torn down.
struct ChatPanel {
    ChatShortcutListeners shortcuts;
    UiTestScene scene;
    MemoryLobbyChatLog log;
    std::set<std::string> muted;
    std::vector<std::string> sent;
    int received = 0;
    LobbyChat* chat = nullptr;
    platform::InputField* input = nullptr;

    // Kept apart from construction so that a test can fill the log before the panel exists, as the
    // replay test does. The hooks capture this, so the struct must stay in place after the call.
    void Start() {
        auto* object = SceneObject::Create(scene.runtime, "Chat");
        input = scene.Make("Input", nullptr, {200, 40}).Object().AddComponent<platform::InputField>();
        LobbyChatHooks hooks;
        hooks.send = [this](const std::string& text) { sent.push_back(text); };
        hooks.isMuted = [this](const std::string& id) { return muted.contains(id); };
        hooks.localPlayerId = [] { return std::string("me"); };
        hooks.chatReceivedSound = [this] { ++received; };
        chat = object->AddComponent<LobbyChat>(log, shortcuts, std::move(hooks));
        chat->ChatInputLobby = input;
        // Runs the panel's first frame, so the tests meet it already started and listening for the
        // shortcut.
        scene.Frame();
    }
};

// A system line is dropped only when it directly repeats the one before it: Bob, Bob, Cat, Bob
// gives Bob, Cat, Bob. User lines are dropped for a muted sender or an empty sender id, and markup
// is stripped from both name and text before the panel puts its own bold tags around the name.
TEST(LobbyChatPanel, SystemRepeatsMutedSendersAndMarkup) {
    ChatPanel p;
    p.Start();
    p.log.PostSystem("Bob joined the lobby.");
    p.log.PostSystem("Bob joined the lobby.");
    p.log.PostSystem("Cat joined the lobby.");
    p.log.PostSystem("Bob joined the lobby.");
    // Muting goes by the sender's id, not by the shown name, which is "Bob" in the next line.
    p.muted.insert("bob");
    p.log.ReceiveUserChat("bob", "Bob", "muted line");
    p.log.ReceiveUserChat("cat", "<b>Cat</b>", "<size=400>big</size> text");
    p.log.ReceiveUserChat("me", "Me", "mine");
    p.log.ReceiveUserChat("", "Nobody", "no sender");
    EXPECT_EQ(p.chat->Lines(), (std::vector<std::string>{
                                   "<i>Bob joined the lobby.</i>\n", "<i>Cat joined the lobby.</i>\n",
                                   "<i>Bob joined the lobby.</i>\n", "<b>Cat</b>: big text\n", "<b>Me</b>: mine\n"}));
    // Five lines are shown: three system lines, Cat's and the player's own. Leaving out the own
    // one gives 4, so the dropped lines made no sound either.
    EXPECT_EQ(p.received, 4);  // not for the own line
}

TEST(LobbyChatPanel, BlanksSendNothingButEmptyTheInput) {
    ChatPanel p;
    p.Start();
    p.input->SetText("   ");
    p.chat->SendMessage();
    EXPECT_TRUE(p.sent.empty());
    EXPECT_TRUE(p.input->Text().empty());
    p.input->SetText("  hello  ");
    p.chat->SendMessage();
    // Text is trimmed before sending, and the single entry confirms that the blank message added
    // nothing.
    EXPECT_EQ(p.sent, std::vector<std::string>{"hello"});
}

TEST(LobbyChatPanel, TheChatShortcutSendsWhileThePanelLives) {
    ChatPanel p;
    p.Start();
    ASSERT_EQ(p.shortcuts.chat.size(), 1u);
    p.input->SetText("hi all");
    // Calls the stored callback as a key press would, and it has to send the input's text just as
    // SendMessage does.
    p.shortcuts.chat.begin()->second();
    EXPECT_EQ(p.sent, std::vector<std::string>{"hi all"});
    // The listener must be gone as soon as the panel is destroyed, since a callback left behind
    // would reach into a dead object. The chat pointer dangles from here on, so only the map is
    // read.
    SceneObject::DestroyImmediate(&p.chat->Object());
    EXPECT_TRUE(p.shortcuts.chat.empty());
}

TEST(LobbyChatPanel, ReEnteringShowsTheNewestFiftyOldestFirst) {
    ChatPanel p;
    for (int i = 0; i < 120; ++i) p.log.ReceiveUserChat("bob", "Bob", "line " + std::to_string(i));
    p.Start();
    ASSERT_EQ(p.chat->Lines().size(), LobbyChat::kReplayCount);
    EXPECT_EQ(p.chat->Lines().front(), "<b>Bob</b>: line 70\n");
    EXPECT_EQ(p.chat->Lines().back(), "<b>Bob</b>: line 119\n");
    EXPECT_EQ(p.received, 0);  // the replay plays no sounds
}

}  // namespace
}  // namespace scrivora
