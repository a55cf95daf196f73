// The reconnect prompt on the reconnecting client, the host and the other players, and the
// developer's disconnect panel, on a stepped runtime.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "net/client/NetworkAccessChecker.h"
#include "net/client/SkiffRelayServerHandler.h"
#include "net/party/SyncedTimerState.h"
#include "net/reconnect/ReconnectionSequence.h"
#include "platform/runtime/MemoryKeyValueStore.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Label.h"
#include "testsupport/core/LogCapture.h"
#include "testsupport/platform/SteppedRuntime.h"
#include "ui/buttons/ProgressButton.h"
#include "ui/kit/UiKitContext.h"
#include "ui/reconnect/ForceSocketDisconnect.h"
#include "ui/reconnect/ReconnectionUI.h"
#include "ui/timer/Timer.h"

namespace scrivora {
namespace {

// A mode state of no mode: only its waiting list matters here.
class WaitingState final : public ModeStateOf<WaitingState, ModeState::kChainSubtypeField> {
public:
    static constexpr std::string_view kTypeName = "WaitingState";
    bool IsValid() const override { return true; }
    // False even while ReconnectingIDs has entries, so the tests show that the prompt goes by that
    // list and not by this flag.
    bool IsWaitingForPlayerConnections() const override { return false; }
    bool IsMatchEnd() const override { return false; }
    std::string PhaseName() const override { return "Waiting"; }
    static constexpr auto ProtoFields() { return platform::proto::Fields(); }
};

class ReconnectionUITest : public ::testing::Test {
protected:
    // Sets the role, builds a prompt on a fresh canvas and steps one frame before handing it out.
    // The hooks capture the fixture and read isHost, relayUp and nickPrefix when they are called,
    // so a test may change these after Build and still affect the prompt.
    ReconnectionUI* Build(bool host) {
        isHost = host;
        ReconnectionUIHooks hooks;
        // Renders the key's name followed by each argument as " name=value", so expectations can
        // check key and arguments without translated text: TryReconnect with attempt 0 becomes
        // "TryReconnect attempt=0".
        hooks.smartText = [](SmartTLKey key, const SmartArgs& args) {
            std::string text = EnumToString(key);
            for (const auto& [name, value] : args) text += " " + name + "=" + value;
            return text;
        };
        hooks.isHost = [this] { return isHost; };
        hooks.displayNameOf = [this](const std::string& id) { return std::optional<std::string>(nickPrefix + id); };
        hooks.sendResetReconnectTimer = [this] { calls.push_back("sendReset"); };
        hooks.relayConnected = [this] { return relayUp; };
        // Both leave hooks log the reason as its number after a prefix, so one string tells which
        // way out was taken and why.
        hooks.leaveRelayMatch = [this](DCReason r) { calls.push_back("leaveRelay:" + std::to_string(int(r))); };
        hooks.leaveLobbyToMainMenu = [this](DCReason r) { calls.push_back("leaveLobby:" + std::to_string(int(r))); };
        hooks.reconnection = &reconnection;
        auto* root = platform::SceneObject::Create(stepped.runtime, "canvas");
        prompt = BuildReconnectionPrompt(*root, kit, prompts, std::move(hooks), false);
        // Subscribed after the prompt is built, so statusChanges holds only what is announced from
        // here on.
        prompts.OnPromptStatusChange.Subscribe([this](bool shown) { statusChanges.push_back(shown); });
        stepped.Frame();
        return prompt;
    }
    // Builds a state that waits for the given players. An empty list means nobody is missing,
    // which is how the tests ask the prompt to hide.
    WaitingState Waiting(std::vector<std::string> ids) {
        WaitingState state;
        for (const std::string& id : ids) state.ReconnectingIDs.insert(id);
        return state;
    }

    testsupport::ScopedLogCapture log;
    // The registry and the kit outlive the runtime's objects, as in a client.
    ReconnectionPrompts prompts;
    UiKitContext kit;
    testsupport::SteppedRuntime stepped;
    ReconnectionServices services;
    // Takes the runtime and the services by name, so it has to stay declared after both: members
    // are initialised in declaration order.
    Reconnection reconnection{stepped.runtime, services};
    ReconnectionUI* prompt = nullptr;
    bool isHost = false;
    bool relayUp = true;
    std::string nickPrefix = "nick-";
    std::vector<std::string> calls;
    std::vector<bool> statusChanges;
};

// The player's own reconnect has a 50 second timer, against the 45 seconds used when waiting for
// others. Cancel is offered even though this is not the host, and reset is not, since there is no
// shared wait to restart.
TEST_F(ReconnectionUITest, TheReconnectingClientCountsDownFiftySecondsAndMayGiveUp) {
    Build(false);
    EXPECT_FALSE(prompts.DisconnectPromptDisplayed());
    reconnection.TryStart(4);
    prompt->ShowRCPromptAndUpdateReconnectAttemptText(0);
    EXPECT_TRUE(prompts.DisconnectPromptDisplayed());
    EXPECT_EQ(prompt->DisconnectText->Text(), "TryReconnect attempt=0");
    EXPECT_TRUE(prompt->CancelShown());
    EXPECT_FALSE(prompt->ResetShown());
    EXPECT_EQ(prompt->WaitReconnectTimer->TimeRemainingInSec(), 50);

    // Fires the button's event directly, so the test needs no scripted input to work the button.
    prompt->CancelProgressButton->ThenExecute.Invoke();
    stepped.Frame();
    EXPECT_FALSE(prompts.DisconnectPromptDisplayed());
    EXPECT_FALSE(reconnection.IsReconnecting());
    // Giving up ends the reconnect sequence as well as the match. The logged 7 comes from the
    // prompt's cancel path; it is not the 4 handed to TryStart above.
    EXPECT_EQ(calls, std::vector<std::string>{"leaveRelay:7"});
    EXPECT_EQ(statusChanges.back(), false);
}

// The registry lists prompts in the order they were built, and the last one still alive is the one
// in use. Three prompts are alive at once here, so removal from the middle of the list is covered
// as well as removal from its end.
TEST_F(ReconnectionUITest, AScenesOwnPromptTakesOverAndHandsBackWhenTheSceneGoes) {
    ReconnectionUI* kept = Build(false);
    auto* scene = platform::SceneObject::Create(stepped.runtime, "scene canvas");
    // Empty hooks are enough because this prompt is only registered and destroyed, with no show or
    // update call made on it.
    ReconnectionUI* own = BuildReconnectionPrompt(*scene, kit, prompts, {}, false);
    EXPECT_EQ(prompts.Instance(), own);
    // The next scene is built before the previous one goes.
    auto* next = platform::SceneObject::Create(stepped.runtime, "next scene canvas");
    ReconnectionUI* nextOwn = BuildReconnectionPrompt(*next, kit, prompts, {}, false);
    EXPECT_EQ(prompts.All(), (std::vector<ReconnectionUI*>{kept, own, nextOwn}));
    // Removes the middle entry. The newest prompt must stay in use, so a prompt that goes may not
    // simply hand back to the one before it.
    platform::SceneObject::DestroyImmediate(scene);
    EXPECT_EQ(prompts.Instance(), nextOwn);
    platform::SceneObject::DestroyImmediate(next);
    EXPECT_EQ(prompts.Instance(), kept) << "the kept prompt is in use again, not none";
    EXPECT_EQ(prompts.All(), std::vector<ReconnectionUI*>{kept});
}

TEST_F(ReconnectionUITest, GivingUpWithoutARelayConnectionLeavesTheLobby) {
    Build(false);
    // Changed after Build, which works because the relayConnected hook reads the field on each
    // call. With the relay down the same giving up has to go through the lobby hook instead of the
    // relay one.
    relayUp = false;
    prompt->ShowRCPromptAndUpdateReconnectAttemptText(2);
    prompt->OwnReconnectTimeouted();
    EXPECT_EQ(calls, std::vector<std::string>{"leaveLobby:2"});
}

// Both roles get the same text and the same 45 seconds; only the buttons differ. The names are
// resolved through displayNameOf and joined with a comma, so p2 and p3 read "nick-p2, nick-p3".
TEST_F(ReconnectionUITest, TheHostSeesCancelAndResetAClientNeither) {
    for (const bool host : {true, false}) {
        SCOPED_TRACE(host ? "host" : "client");
        Build(host);
        prompt->UpdateOnState(Waiting({"p2", "p3"}));
        EXPECT_TRUE(prompts.DisconnectPromptDisplayed());
        EXPECT_EQ(prompt->DisconnectText->Text(), "PlayersDisconnected playerString=nick-p2, nick-p3");
        EXPECT_EQ(prompt->WaitReconnectTimer->TimeRemainingInSec(), 45);
        EXPECT_EQ(prompt->CancelShown(), host);
        EXPECT_EQ(prompt->ResetShown(), host);
        // An empty waiting list hides the prompt; no separate call is needed when the last player
        // is back.
        prompt->UpdateOnState(Waiting({}));
        EXPECT_FALSE(prompts.DisconnectPromptDisplayed());
        // Each pass builds its own prompt. Without this, the host's prompt would still be
        // registered beside the client's in the second pass.
        platform::SceneObject::DestroyImmediate(&prompt->Object());
    }
}

// The hook returns "<size=400><color=#0000>p2" for this player, and the label must end up with
// just "p2", so a nick cannot change the size or colour of the prompt's text.
TEST_F(ReconnectionUITest, MarkupInAWaitedForNickIsShownAsPlainText) {
    nickPrefix = "<size=400><color=#0000>";
    Build(false);
    prompt->UpdateOnState(Waiting({"p2"}));
    EXPECT_EQ(prompt->DisconnectText->Text(), "PlayersDisconnected playerString=p2");
}

TEST_F(ReconnectionUITest, TheHostsButtonsStopWaitingAndRestartTheWait) {
    auto* events = platform::SceneObject::Create(stepped.runtime, "events")->AddComponent<platform::EventSystem>();
    Build(true);
    int cancelled = 0;
    prompts.OnWaitCancelledByHost.Subscribe([&] { ++cancelled; });
    // Selects the reset button first, so that the later check for an empty selection proves
    // something. If the button is missing, null is selected and the assertion below ends the test
    // before the button is dereferenced.
    events->SetSelectedGameObject(prompt->ResetTimerButton != nullptr ? &prompt->ResetTimerButton->Object() : nullptr);
    ASSERT_NE(events->CurrentSelectedGameObject(), nullptr);
    prompt->HostStartWaitForOthersReconnectLocally(Waiting({"p2"}));
    EXPECT_EQ(events->CurrentSelectedGameObject(), nullptr);  // the wait starts with nothing selected
    // A press does two things: it sends the reset through the hook and leaves the host's own timer
    // at the full 45 seconds.
    prompt->ResetTimerButton->Press();
    EXPECT_EQ(calls, std::vector<std::string>{"sendReset"});
    EXPECT_EQ(prompt->WaitReconnectTimer->TimeRemainingInSec(), 45);
    // The host's cancel is announced through the registry's event and must fire once per use.
    prompt->CancelProgressButton->ThenExecute.Invoke();
    EXPECT_EQ(cancelled, 1);
}

// The time left is 45 seconds minus the age of the reset, kept between 0 and 45. A reset 10
// seconds old leaves 35, one dated 1000 seconds ahead is cut to 45, and one 1000 seconds old gives
// 0 instead of a negative time.
TEST_F(ReconnectionUITest, ATimerResetRestartsFromTheHostsTimeClampedToTheWait) {
    Build(false);
    prompt->UpdateOnState(Waiting({"p2"}));
    const std::int32_t now = SyncedTimerState::EpochNow();
    const struct {
        std::int32_t resetAt;
        int remaining;
    } cases[] = {{now - 10, 35}, {now + 1000, 45}, {now, 45}};
    for (const auto& c : cases) {
        prompts.HandleTimerReset(c.resetAt);
        // One second of tolerance, because the clock may tick between reading now and handling the
        // reset. The last check below can be exact since its result sits on the lower limit.
        EXPECT_NEAR(prompt->WaitReconnectTimer->TimeRemainingInSec(), c.remaining, 1) << c.resetAt - now;
    }
    prompts.HandleTimerReset(now - 1000);
    EXPECT_EQ(prompt->WaitReconnectTimer->TimeRemainingInSec(), 0) << "a reset long ago leaves nothing of the wait";
}

TEST_F(ReconnectionUITest, TheDeveloperPanelIsHiddenAndDoesNothingDuringAReconnect) {
    platform::MemoryKeyValueStore store;
    SkiffRelayServerHandler relays{store};
    auto* checkerObject = platform::SceneObject::Create(stepped.runtime, "checker");
    auto* checker = checkerObject->AddComponent<NetworkAccessChecker>(nullptr, relays);
    ForceSocketDisconnectHooks hooks;
    hooks.checker = checker;
    hooks.reconnection = &reconnection;
    hooks.leaveRelayMatch = [this](DCReason r) { calls.push_back("leaveRelay:" + std::to_string(int(r))); };
    auto* root = platform::SceneObject::Create(stepped.runtime, "canvas");
    // The last argument decides whether the panel is active. The hidden one is still built and
    // returned, so callers get a valid pointer in both cases.
    ForceSocketDisconnect* hidden = BuildForceSocketDisconnect(*root, hooks, false);
    EXPECT_FALSE(hidden->Object().ActiveSelf());
    ForceSocketDisconnect* panel = BuildForceSocketDisconnect(*root, hooks, true);
    ASSERT_TRUE(panel->Object().ActiveSelf());

    // With a reconnect running, a press may neither leave the match nor turn the pings off. The
    // button is pressed rather than checked for being disabled, so the handler itself is tested.
    reconnection.TryStart(9);
    panel->ButtonDcNow->Press();
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(checker->PingsDisabledTemporarily());

    // Ending the sequence lifts the block: the same button now leaves the match, turns the pings
    // off and becomes unusable.
    reconnection.ClearReconnectSequence();
    stepped.Frame();
    panel->ButtonDcNow->Press();
    EXPECT_EQ(calls, std::vector<std::string>{"leaveRelay:9"});
    EXPECT_TRUE(checker->PingsDisabledTemporarily());
    EXPECT_FALSE(panel->ButtonDcNow->Interactable()) << "no second disconnect while the network looks dead";
}

}  // namespace
}  // namespace scrivora
