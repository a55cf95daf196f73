#pragma once
// A developer panel that makes the relay connection look lost: at once, or after a delay
// during which this client falls silent (no pings, no party messages in or out) so the
// other players see it drop before it leaves. Hidden when created; only a developer switch
// shows it (BuildForceSocketDisconnect). Main thread only.
#include <functional>

#include "core/RequiredHook.h"
#include "net/relay/RelayEnums.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/StepHandle.h"

namespace scrivora {

namespace platform {
class Button;
class Label;
class SceneObject;
}  // namespace platform

class NetworkAccessChecker;
class Reconnection;

struct ForceSocketDisconnectHooks {
    NetworkAccessChecker* checker = nullptr;
    Reconnection* reconnection = nullptr;
    // SkiffMatch.TryLeaveNetwork. Required: the panel's one job is to drop the relay.
    RequiredHook<void(DCReason)> leaveRelayMatch{"ForceSocketDisconnectHooks", "leaveRelayMatch"};
};

class ForceSocketDisconnect final : public platform::Component {
public:
    explicit ForceSocketDisconnect(ForceSocketDisconnectHooks hooks) : hooks_(std::move(hooks)) {}

    platform::Label* TestClientName = nullptr;
    platform::Button* ButtonDcNow = nullptr;
    platform::Button* ButtonDcDelayed = nullptr;
    int TimeUntilReconnectInSec = 5;  // 1 to 60
    int SecsUntilDcIsNoticed = 3;     // 1 to 60

    void DEBUG_DisconnectNow();
    void DEBUG_DisconnectDelayed();

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    platform::TimedStep DisconnectLater(int seconds);
    void SetButtonsInteractable(bool pingsDisabled);
    int Clamped(int seconds) const { return seconds < 1 ? 1 : (seconds > 60 ? 60 : seconds); }

    ForceSocketDisconnectHooks hooks_;
    platform::Event<bool>::Scoped pingSwitch_;
};

// The panel "ForceSocketDisconnect" under `parent` with "ForceDisconnect.Now" and
// "ForceDisconnect.Delayed"; shown only when `developerSwitch` is set.
ForceSocketDisconnect* BuildForceSocketDisconnect(platform::SceneObject& parent, ForceSocketDisconnectHooks hooks,
                                                  bool developerSwitch);

}  // namespace scrivora
