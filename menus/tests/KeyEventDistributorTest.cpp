// Raw-key and shortcut listeners fired by the key triggers of each frame.
#include <gtest/gtest.h>

#include <string>

#include "menus/keyboard/ClientKeyboard.h"
#include "menus/keyboard/KeyboardDialogKeys.h"
#include "menus/tests/KeyboardTestRig.h"

namespace scrivora {
namespace {

using platform::KeyCode;
using testing::KeyboardRig;

// Collects one letter per callback, so a single string shows which listeners ran, how often and in
// what order.
struct Fired {
    std::string log;
    // A full key stroke takes two updates, one with the keys going down and one with them going
    // up. Without the release the key would stay held, and the next Frame with the same key would
    // not be a new press.
    void Frame(KeyboardRig& rig, std::initializer_list<KeyCode> press) {
        rig.Keys(press);
        rig.config->Update();
        rig.Keys({}, press);
        rig.config->Update();
    }
};

TEST(KeyEventDistributor, EnterListenersWithTheAlternativeHearTheKeypadsEnter) {
    KeyboardRig rig;
    rig.config->Initialize();
    Fired f;
    // These integers only lend their addresses, which identify the owner of a listener; their
    // values are never read.
    int a = 0, b = 0;
    rig.config->AddListener(
        &a, KeyCode::Return, [&] { f.log += "a"; }, true);
    rig.config->AddListener(
        &b, KeyCode::Return, [&] { f.log += "b"; }, false);
    f.Frame(rig, {KeyCode::KeypadEnter});
    f.Frame(rig, {KeyCode::Return});
    // The keypad's Enter reaches only a, giving "a". Return then reaches both in the order they
    // were added, giving "ab", so the log reads "aab".
    EXPECT_EQ(f.log, "aab");
    rig.config->AddListener(
        &a, KeyCode::Return, [&] { f.log += "A"; }, false);  // replaces a's callback
    f.Frame(rig, {KeyCode::Return});
    // The replacement keeps a's place ahead of b, so this stroke adds "Ab".
    EXPECT_EQ(f.log, "aabAb");
    // Both current registrations were made without the alternative, yet removing them with true
    // works, and afterwards neither Enter key has a trigger left on.
    rig.config->RemoveListener(&a, KeyCode::Return, true);
    rig.config->RemoveListener(&b, KeyCode::Return, true);
    EXPECT_FALSE(rig.config->Distributor().NativeTriggerEnabled(KeyCode::Return));
    EXPECT_FALSE(rig.config->Distributor().NativeTriggerEnabled(KeyCode::KeypadEnter));
    f.Frame(rig, {KeyCode::Return, KeyCode::KeypadEnter});
    EXPECT_EQ(f.log, "aabAb");
}

TEST(KeyEventDistributor, CallbacksMayUnsubscribeThemselvesAndOthers) {
    KeyboardRig rig;
    rig.config->Initialize();
    Fired f;
    int first = 0, second = 0, third = 0;
    // The callback removes itself and the next listener while the distributor is still going
    // through the list for this key. The third listener must still be reached.
    rig.config->AddListener(&first, KeyCode::Escape, [&] {
        f.log += "1";
        rig.config->RemoveListener(&first, KeyCode::Escape);
        rig.config->RemoveListener(&second, KeyCode::Escape);  // not called after this
    });
    rig.config->AddListener(&second, KeyCode::Escape, [&] { f.log += "2"; });
    rig.config->AddListener(&third, KeyCode::Escape, [&] { f.log += "3"; });
    f.Frame(rig, {KeyCode::Escape});
    f.Frame(rig, {KeyCode::Escape});
    // The first stroke logs "1" and "3", because second was removed before its turn. The second
    // stroke finds only third and logs another "3".
    EXPECT_EQ(f.log, "133");
}

TEST(KeyEventDistributor, ShortcutListenersFollowTheBinding) {
    KeyboardRig rig;
    rig.config->Initialize();
    Fired f;
    int chat = 0, undo = 0, brush = 0;
    rig.config->AddListener(&chat, ShortcutType::Chat, [&] { f.log += "c"; });
    rig.config->AddListener(&undo, ShortcutType::UndoStroke, [&] { f.log += "u"; });
    rig.config->AddListener(&brush, ShortcutType::Brush, [&] { f.log += "b"; });
    f.Frame(rig, {KeyCode::Return});
    // Chat is bound to Enter, and a shortcut listener hears the keypad's Enter without asking for
    // it, unlike the raw-key listeners, which pass a flag.
    f.Frame(rig, {KeyCode::KeypadEnter});
    f.Frame(rig, {KeyCode::Z});  // undo needs Ctrl
    EXPECT_EQ(f.log, "cc");
    // Ctrl stays down over the next two strokes and is released only after the rebinding below.
    rig.Keys({KeyCode::LeftControl});
    f.Frame(rig, {KeyCode::Z});
    f.Frame(rig, {KeyCode::B});  // a plain key ignores the modifiers held
    EXPECT_EQ(f.log, "ccub");

    // Rebinding while listened keeps the listener; the old key no longer fires.
    rig.config->SetKey(ShortcutType::Chat, ComplexInput::Key(InputKey::T), true);
    EXPECT_TRUE(rig.config->Distributor().ShortcutTriggersEnabled(ShortcutType::Chat));
    rig.Keys({}, {KeyCode::LeftControl});
    f.Frame(rig, {KeyCode::Return});
    f.Frame(rig, {KeyCode::T});
    // Return is silent now and T adds the last "c".
    EXPECT_EQ(f.log, "ccubc");

    rig.config->RemoveListener(&chat, ShortcutType::Chat);
    // Removing the only listener also switches the shortcut's triggers off, so T adds nothing
    // below.
    EXPECT_FALSE(rig.config->Distributor().ShortcutTriggersEnabled(ShortcutType::Chat));
    f.Frame(rig, {KeyCode::T});
    EXPECT_EQ(f.log, "ccubc");
}

TEST(KeyEventDistributor, MoreSpecificShortcutSilencesTheLessSpecific) {
    KeyboardRig rig;
    rig.config->Initialize();
    // Redo now shares Z and Ctrl with undo and adds Shift, so with all three down both bindings
    // are satisfied and the one with more modifiers has to win.
    rig.config->SetKey(ShortcutType::RedoStroke, ComplexInput::Key(InputKey::Z, true, true), true);
    Fired f;
    int undo = 0, redo = 0;
    rig.config->AddListener(&undo, ShortcutType::UndoStroke, [&] { f.log += "u"; });
    rig.config->AddListener(&redo, ShortcutType::RedoStroke, [&] { f.log += "r"; });
    rig.Keys({KeyCode::LeftControl, KeyCode::LeftShift});
    f.Frame(rig, {KeyCode::Z});
    rig.Keys({}, {KeyCode::LeftShift});
    f.Frame(rig, {KeyCode::Z});
    // With Ctrl and Shift held, Z fires redo alone. Once Shift is up, the same key fires undo.
    EXPECT_EQ(f.log, "ru");
}

TEST(KeyEventDistributor, DialogKeyEventsRunEveryListenerOfAKeyInOrder) {
    KeyboardRig rig;
    // The dialog keys take a shared configuration, so it is moved out of the rig. rig.config is
    // empty from here on, which is why this test has its own frame helper instead of Fired::Frame;
    // the rig still supplies the input.
    auto config = std::shared_ptr<KeyboardConfiguration>(std::move(rig.config));
    config->Initialize();
    std::string log;
    auto frame = [&](KeyCode key) {
        rig.Keys({key});
        config->Update();
        rig.Keys({}, {key});
        config->Update();
    };
    {
        KeyboardDialogKeys keys(config);
        // AddListener returns a handle that is valid together with its key. Two listeners on
        // Escape coexist here, whereas the distributor itself keeps one per owner and key.
        const auto first = keys.AddListener(KeyCode::Escape, [&] { log += "1"; });
        keys.AddListener(KeyCode::Escape, [&] { log += "2"; });
        keys.AddListener(KeyCode::Return, [&] { log += "r"; });
        frame(KeyCode::Escape);
        keys.RemoveListener(KeyCode::Return, first);  // not its key: nothing removed
        keys.RemoveListener(KeyCode::Escape, first);
        frame(KeyCode::Escape);
        frame(KeyCode::Return);
        // Escape logs "12", then only "2" after the first listener is removed. The final "r" shows
        // that the removal with the wrong key left the Return listener in place.
        EXPECT_EQ(log, "122r");
    }
    // The configuration outlives the inner scope, so callbacks left behind would still be called
    // with their owner gone.
    EXPECT_EQ(config->Distributor().CallbackCount(KeyCode::Escape), 0u) << "gone with the dialog keys";
    EXPECT_EQ(config->Distributor().CallbackCount(KeyCode::Return), 0u);
}

TEST(KeyEventDistributor, InstalledForTheClientAndDrivenEachFrame) {
    KeyboardRig rig;
    testsupport::SteppedRuntime steps;
    auto* kept = platform::SceneObject::Create(steps.runtime, "Kept");
    KeyboardConfigurationServices services;
    services.store = &rig.store;
    services.input = &rig.input;
    InstalledKeyboardShortcuts client;
    int early = 0;
    // Nothing is installed yet, so this listener is dropped rather than queued, and its count
    // stays at zero to the end.
    client.AddListener(&early, ShortcutType::Chat, [&] { ++early; });  // before install: kept nowhere
    auto config = InstallKeyboardConfiguration(*kept, services, client);
    EXPECT_EQ(client.Installed(), config.get());
    EXPECT_TRUE(rig.store.HasKey("Chat")) << "initialised before the first scene";
    int chats = 0;
    client.AddListener(&chats, ShortcutType::Chat, [&] { ++chats; });
    // No Update is called by hand: stepping the runtime is enough, because the installed
    // configuration is driven from the kept object.
    rig.Keys({KeyCode::KeypadEnter});
    steps.Frame();
    EXPECT_EQ(chats, 1);
    EXPECT_EQ(early, 0);
    EXPECT_EQ(client.CurrentSetKeyAsString(ShortcutType::UndoStroke), "Ctrl + Z");
    // Installing null detaches the client, which then answers like one that never had a
    // configuration: nothing triggered and the unbound text.
    client.Install(nullptr);
    EXPECT_FALSE(client.IsInputTriggered(ShortcutType::Chat));
    EXPECT_EQ(client.CurrentSetKeyAsString(ShortcutType::UndoStroke), KeyboardShortcuts::kUnboundText);
}

TEST(KeyEventDistributor, TheDefaultShortcutsDoNothing) {
    NoKeyboardShortcuts none;
    int calls = 0;
    none.AddListener(&calls, KeyCode::Return, [&] { ++calls; });
    EXPECT_FALSE(none.IsInputTriggered(ShortcutType::Chat));
    EXPECT_EQ(none.CurrentSetKeyAsString(ShortcutType::Chat), "...");
    // A client with nothing installed also answers false when held keys would count.
    EXPECT_FALSE(InstalledKeyboardShortcuts{}.IsInputTriggered(ShortcutType::Brush, true));
}

}  // namespace
}  // namespace scrivora
