#include "ui/reconnect/ForceSocketDisconnect.h"

#include <utility>

#include "core/LogHelper.h"
#include "net/client/NetworkAccessChecker.h"
#include "net/reconnect/ReconnectionSequence.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/StepAwaitables.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace scrivora {

void ForceSocketDisconnect::OnCreated() { Object().SetActive(false); }

void ForceSocketDisconnect::OnEnabled() {
    if (hooks_.checker == nullptr) return;
    pingSwitch_ = platform::Event<bool>::Scoped(hooks_.checker->DebugOnPingDisabledChanged,
                                                [this](bool disabled) { SetButtonsInteractable(disabled); });
    SetButtonsInteractable(hooks_.checker->PingsDisabledTemporarily());
}

void ForceSocketDisconnect::OnDisabled() { pingSwitch_ = {}; }

void ForceSocketDisconnect::SetButtonsInteractable(bool pingsDisabled) {
    if (ButtonDcNow != nullptr) ButtonDcNow->SetInteractable(!pingsDisabled);
    if (ButtonDcDelayed != nullptr) ButtonDcDelayed->SetInteractable(!pingsDisabled);
}

void ForceSocketDisconnect::DEBUG_DisconnectNow() {
    if (hooks_.reconnection != nullptr) {
        if (hooks_.reconnection->IsReconnecting()) return;
        hooks_.reconnection->ClearReconnectSequence();
    }
    LogHelper::Debug("Debug disconnect: the network looks dead for " +
                     std::to_string(Clamped(TimeUntilReconnectInSec)) + " s");
    if (hooks_.checker != nullptr) hooks_.checker->DEBUG_DisableRCPingsForSec(Clamped(TimeUntilReconnectInSec));
    if (hooks_.leaveRelayMatch) hooks_.leaveRelayMatch(DCReason::NoConnection);
}

void ForceSocketDisconnect::DEBUG_DisconnectDelayed() { StartStep(DisconnectLater(Clamped(SecsUntilDcIsNoticed))); }

platform::TimedStep ForceSocketDisconnect::DisconnectLater(int seconds) {
    if (hooks_.checker != nullptr)
        hooks_.checker->DEBUG_DisableRCPingsForSec(Clamped(TimeUntilReconnectInSec) + seconds);
    co_await platform::WaitRealSeconds(seconds);
    DEBUG_DisconnectNow();
}

ForceSocketDisconnect* BuildForceSocketDisconnect(platform::SceneObject& parent, ForceSocketDisconnectHooks hooks,
                                                  bool developerSwitch) {
    platform::Runtime& runtime = parent.GetRuntime();
    auto* panel = platform::SceneObject::Create(runtime, "ForceSocketDisconnect", &parent);
    platform::RectTransform::Of(*panel);
    auto* name = platform::SceneObject::Create(runtime, "ForceDisconnect.Name", panel);
    platform::RectTransform::Of(*name);
    auto* now = platform::SceneObject::Create(runtime, "ForceDisconnect.Now", panel);
    platform::RectTransform::Of(*now);
    auto* delayed = platform::SceneObject::Create(runtime, "ForceDisconnect.Delayed", panel);
    platform::RectTransform::Of(*delayed);
    auto* label = name->AddComponent<platform::Label>();
    auto* nowButton = now->AddComponent<platform::Button>();
    auto* delayedButton = delayed->AddComponent<platform::Button>();
    auto* component = panel->AddComponent<ForceSocketDisconnect>(std::move(hooks));
    component->TestClientName = label;
    component->ButtonDcNow = nowButton;
    component->ButtonDcDelayed = delayedButton;
    nowButton->onClick.Subscribe([component] { component->DEBUG_DisconnectNow(); });
    delayedButton->onClick.Subscribe([component] { component->DEBUG_DisconnectDelayed(); });
    if (developerSwitch) panel->SetActive(true);
    return component;
}

}  // namespace scrivora
