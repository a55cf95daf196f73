// The developer panel that fakes a lost relay connection, at once or after falling silent for a
// delay.
#include "ui/reconnect/ForceSocketDisconnect.h"

#include <utility>

#include "core/log/LogHelper.h"
#include "net/client/NetworkAccessChecker.h"
#include "net/reconnect/ReconnectionSequence.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/StepAwaitables.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace scrivora {

// Fakes a lost relay connection from two buttons. The immediate path does nothing while a
// reconnect is running; otherwise it clears the reconnect sequence, disables pings for a while and
// leaves the relay match for lack of a connection. The delayed path disables pings first, waits,
// then runs the immediate one. The panel hides itself on creation, and while it is enabled the
// checker's ping event switches the buttons on and off.
void ForceSocketDisconnect::OnCreated() { Object().SetActive(false); }

void ForceSocketDisconnect::OnEnabled() {
    if (hooks_.checker == nullptr) return;
    // The callback holds this, so the scoped subscription is kept only until OnDisabled resets it.
    pingSwitch_ = platform::Event<bool>::Scoped(hooks_.checker->DebugOnPingDisabledChanged,
                                                [this](bool disabled) { SetButtonsInteractable(disabled); });
    // The event reports changes only; pings may already be disabled when the panel appears, so the
    // current state is read once here.
    SetButtonsInteractable(hooks_.checker->PingsDisabledTemporarily());
}

void ForceSocketDisconnect::OnDisabled() { pingSwitch_ = {}; }

void ForceSocketDisconnect::SetButtonsInteractable(bool pingsDisabled) {
    // Off while pings are disabled, so a click cannot start a second fake disconnect during the
    // first.
    if (ButtonDcNow != nullptr) ButtonDcNow->SetInteractable(!pingsDisabled);
    if (ButtonDcDelayed != nullptr) ButtonDcDelayed->SetInteractable(!pingsDisabled);
}

void ForceSocketDisconnect::DEBUG_DisconnectNow() {
    if (hooks_.reconnection != nullptr) {
        // This also ends a delayed disconnect whose wait runs out while a reconnect is already
        // under way.
        if (hooks_.reconnection->IsReconnecting()) return;
        hooks_.reconnection->ClearReconnectSequence();
    }
    LogHelper::Debug("Debug disconnect: the network looks dead for " +
                     std::to_string(Clamped(TimeUntilReconnectInSec)) + " s");
    // Pings are disabled before the match is left, so the network already looks dead when the
    // leave is handled.
    if (hooks_.checker != nullptr) hooks_.checker->DEBUG_DisableRCPingsForSec(Clamped(TimeUntilReconnectInSec));
    hooks_.leaveRelayMatch(DCReason::NoConnection);
}

void ForceSocketDisconnect::DEBUG_DisconnectDelayed() { StartStep(DisconnectLater(Clamped(SecsUntilDcIsNoticed))); }

platform::TimedStep ForceSocketDisconnect::DisconnectLater(int seconds) {
    // The silence has to cover the wait and the time after it: with the defaults, 5 + 3 = 8 s.
    // After the 3 s wait DEBUG_DisconnectNow asks for 5 s again, which ends at about the same
    // moment.
    if (hooks_.checker != nullptr)
        hooks_.checker->DEBUG_DisableRCPingsForSec(Clamped(TimeUntilReconnectInSec) + seconds);
    co_await platform::WaitRealSeconds(seconds);
    DEBUG_DisconnectNow();
}

namespace {

// A rectangle of `size` at `centre` of `parent` (anchored to its top right for the panel).
platform::RectTransform& PanelRect(platform::SceneObject& object, platform::Vector2 anchor, platform::Vector2 centre,
                                   platform::Vector2 size) {
    platform::RectTransform& rect = platform::RectTransform::Of(object);
    // Both anchors sit on one point, so the size delta is the whole size and does not stretch with
    // the parent; the centred pivot makes the position the rectangle's centre.
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(centre);
    return rect;
}

platform::Label* PanelText(platform::SceneObject& object, const std::string& text, float size) {
    auto* label = object.AddComponent<platform::Label>();
    label->SetFontSize(size);
    label->EditSettings().horizontal = platform::HorizontalAlignment::Center;
    label->EditSettings().vertical = platform::VerticalAlignment::Middle;
    label->color = platform::Color::White();
    label->SetText(text);
    return label;
}

platform::Button* PanelButton(platform::Runtime& runtime, platform::SceneObject& panel, const std::string& name,
                              const std::string& text, float y) {
    auto* object = platform::SceneObject::Create(runtime, name, &panel);
    PanelRect(*object, {0.5f, 0.5f}, {0, y}, {200, 34});
    auto* background = object->AddComponent<platform::Image>();
    background->color = platform::Color::FromRgba32(0xB03A2EFF);
    auto* button = object->AddComponent<platform::Button>();
    button->targetGraphic = background;
    auto* caption = platform::SceneObject::Create(runtime, name + ".Text", object);
    PanelRect(*caption, {0.5f, 0.5f}, {0, 0}, {200, 34});
    // The caption covers the whole button, so it must not catch the pointer in place of the
    // background, which is the button's target graphic.
    PanelText(*caption, text, 16)->raycastTarget = false;
    return button;
}

}  // namespace

// A small dark panel in the top right corner, over everything of its canvas.
ForceSocketDisconnect* BuildForceSocketDisconnect(platform::SceneObject& parent, ForceSocketDisconnectHooks hooks,
                                                  bool developerSwitch) {
    platform::Runtime& runtime = parent.GetRuntime();
    auto* panel = platform::SceneObject::Create(runtime, "ForceSocketDisconnect", &parent);
    // Half of 220 by 124 is 110 by 62, so a centre 120 left of and 70 below the corner leaves
    // margins of 10 and 8.
    PanelRect(*panel, {1, 1}, {-120, -70}, {220, 124});
    panel->AddComponent<platform::Image>()->color = platform::Color{0.08f, 0.08f, 0.1f, 0.85f};
    auto* name = platform::SceneObject::Create(runtime, "ForceDisconnect.Name", panel);
    PanelRect(*name, {0.5f, 0.5f}, {0, 42}, {200, 26});
    auto* label = PanelText(*name, "Debug disconnect", 16);
    label->raycastTarget = false;
    platform::Button* nowButton = PanelButton(runtime, *panel, "ForceDisconnect.Now", "Disconnect now", 6);
    platform::Button* delayedButton = PanelButton(runtime, *panel, "ForceDisconnect.Delayed", "Disconnect later", -36);
    auto* component = panel->AddComponent<ForceSocketDisconnect>(std::move(hooks));
    component->TestClientName = label;
    component->ButtonDcNow = nowButton;
    component->ButtonDcDelayed = delayedButton;
    nowButton->onClick.Subscribe([component] { component->DEBUG_DisconnectNow(); });
    delayedButton->onClick.Subscribe([component] { component->DEBUG_DisconnectDelayed(); });
    // OnCreated hides the panel, so the switch turns it on here, after the button pointers that
    // OnEnabled uses are set.
    if (developerSwitch) panel->SetActive(true);
    return component;
}

}  // namespace scrivora
