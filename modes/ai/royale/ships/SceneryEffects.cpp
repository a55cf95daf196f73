// Small motion components of the battle-royale scene (data wire pulses and burn-out and the like);
// none holds game state.
#include "modes/ai/royale/ships/SceneryEffects.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/StepAwaitables.h"
#include "ui/anim/AnimSteps.h"
#include "ui/hover/OnHover.h"

namespace scrivora {

namespace {

// Accepts the null of a dead handle, so callers can pass Get() straight in.
bool Live(const platform::Image* element) { return element && element->Object().ActiveInHierarchy(); }

// One linear colour change of an element over `seconds`; false when the element went away.
platform::TimedStep Tween(platform::Component& owner, platform::Handle<platform::Image> element, platform::Color from,
                          platform::Color to, float seconds) {
    // The handle is resolved anew after each frame because the image may be destroyed in between.
    // A caller gets no result back and has to check the handle itself, as BurnElement does. With
    // zero seconds the loop is skipped and the final colour is set at once.
    float elapsed = 0;
    while (elapsed < seconds) {
        platform::Image* image = element.Get();
        if (image == nullptr) co_return;
        image->color = LerpColor(from, to, platform::Clamp01(anim::Fraction(elapsed, seconds)));
        co_await platform::NextFrame();
        elapsed += anim::FrameTime(owner);
    }
    // The last frame rarely ends exactly on time, so the target colour is set explicitly.
    if (platform::Image* image = element.Get()) image->color = to;
}

constexpr platform::Color kWhite{1, 1, 1, 1};
constexpr platform::Color kBurnRed{1, 0, 0, 1};
constexpr platform::Color kBlack{0, 0, 0, 1};
constexpr platform::Color kGone{0, 0, 0, 0};

}  // namespace

// ---- DataWireDestruct

std::vector<platform::Handle<DataWireDestruct>>& DataWireDestruct::AllWires(const BRSceneryServices& scenery) {
    auto& wires = scenery.tables->wires;
    std::erase_if(wires, [](const platform::Handle<DataWireDestruct>& w) { return w.Get() == nullptr; });
    return wires;
}

void DataWireDestruct::OnStarted() {
    AllWires(*services_).emplace_back(this);
    // The list is rebuilt from the hierarchy and then reversed, which puts children before their
    // parents. BurnOut depends on this order, because it destroys the elements as it goes.
    graphics.clear();
    for (platform::Image* image : Object().GetComponentsInChildren<platform::Image>(true)) graphics.emplace_back(image);
    std::reverse(graphics.begin(), graphics.end());
}

void DataWireDestruct::PulseGreen() {
    if (!Object().ActiveInHierarchy()) return;
    StartStep(Pulse(Green, true));
}

void DataWireDestruct::PulseRed() {
    if (!Object().ActiveInHierarchy()) return;
    StartStep(Pulse(Red, false));
}

platform::TimedStep DataWireDestruct::Pulse(platform::Color target, bool reverse) {
    // A random delay of up to one second keeps several wires from pulsing in step.
    co_await platform::WaitSeconds(services_->Range(0, 1));
    // A copy, because it may be reversed here while graphics must keep its order for BurnOut.
    // Green runs against the stored order and red along it.
    std::vector<platform::Handle<platform::Image>> order = graphics;
    if (reverse) std::reverse(order.begin(), order.end());
    for (const auto& element : order) {
        if (!Live(element.Get())) continue;
        // Started without waiting for its end, so the next element begins while this one is still
        // changing and the pulse travels as a wave. Elements skipped above cost no delay.
        StartStep(ColourPulse(element, target));
        co_await platform::WaitSeconds(kElementStepSeconds);
    }
}

platform::TimedStep DataWireDestruct::ColourPulse(platform::Handle<platform::Image> element, platform::Color target) {
    // Begins from white whatever the current colour is, and the last step returns to white, so one
    // pulse leaves the wire ready for another.
    co_await Tween(*this, element, kWhite, target, kPulseSeconds);
    co_await platform::WaitSeconds(kPulseHoldSeconds);
    co_await Tween(*this, element, target, kWhite, kPulseSeconds);
}

void DataWireDestruct::Destruct(const BRSceneryServices& scenery) {
    // Works on a copy, so changes to the registry during the burning cannot disturb the loop.
    // Inactive wires do not burn but are still dropped by the clear below.
    const std::vector<platform::Handle<DataWireDestruct>> wires = AllWires(scenery);
    for (const auto& handle : wires) {
        DataWireDestruct* wire = handle.Get();
        if (wire && wire->IsActiveAndEnabled()) wire->StartStep(wire->BurnOut());
    }
    scenery.tables->wires.clear();
}

void DataWireDestruct::DestroyOne() {
    auto& wires = AllWires(*services_);
    // Leaving the registry first means that a later Destruct for the whole scene does not start a
    // second burn on this wire.
    std::erase_if(wires, [this](const platform::Handle<DataWireDestruct>& w) { return w.Get() == this; });
    if (IsActiveAndEnabled()) StartStep(BurnOut());
}

platform::TimedStep DataWireDestruct::BurnOut() {
    // Static bodies are no longer moved by gravity, so the segments burn where they stand.
    for (RigidBody2D* body : Object().GetComponentsInChildren<RigidBody2D>(true)) body->SetBodyType(BodyType2D::Static);
    const std::vector<platform::Handle<platform::Image>> order = graphics;
    for (const auto& element : order) {
        if (!Live(element.Get())) continue;
        StartStep(BurnElement(element));
        co_await platform::WaitSeconds(kElementStepSeconds);
    }
}

platform::TimedStep DataWireDestruct::BurnElement(platform::Handle<platform::Image> element) {
    co_await Tween(*this, element, kWhite, kBurnRed, kBurnStepSeconds);
    co_await Tween(*this, element, kBurnRed, kBlack, kBurnStepSeconds);
    co_await Tween(*this, element, kBlack, kGone, kBurnStepSeconds);
    // Looked up again because the image may have vanished during the three colour changes, which
    // end silently in that case.
    platform::Image* image = element.Get();
    if (image == nullptr) co_return;
    // Elements come children first, so the wire's own object (whose destruction ends the
    // remaining steps) goes last.
    platform::SceneObject::Destroy(&image->Object());
}

// ---- CircuitLightMover

void CircuitLightMover::OnCreated() { MyPosition = platform::RectTransform::Of(Object()).Position(); }

void CircuitLightMover::OnEnabled() { StartStep(Run()); }

void CircuitLightMover::Fix() { platform::RectTransform::Of(Object()).SetPosition(MyPosition); }

platform::TimedStep CircuitLightMover::Run() {
    for (;;) {
        // The wait comes first in the loop, so the continue below leads back to a pause when there
        // is no dot or path.
        co_await platform::WaitSeconds(services_->Range(MinWait, MaxWait));
        platform::RectTransform* dot = LightDot.Get();
        if (dot == nullptr || Paths.empty()) continue;
        dot->Object().SetActive(true);
        dot->SetLocalScale({1, 1, 1});
        // Two paths and a random 0.7 give 1.4, so index 1. The minimum catches a random value of
        // exactly 1, which would give 2. Paths is known to be non-empty here, so size - 1 cannot
        // wrap around.
        const std::size_t pick = std::min(
            Paths.size() - 1, static_cast<std::size_t>(services_->Random01() * static_cast<float>(Paths.size())));
        std::vector<platform::Handle<platform::RectTransform>> waypoints;
        if (platform::RectTransform* path = Paths[pick].Get())
            for (platform::SceneObject* child : path->Object().Children())
                waypoints.emplace_back(&platform::RectTransform::Of(*child));
        // Jumping to the first point keeps the dot from gliding across from the end of its
        // previous path.
        if (!waypoints.empty())
            if (platform::RectTransform* first = waypoints.front().Get()) dot->SetPosition(first->Position());
        for (const auto& waypoint : waypoints) {
            for (;;) {
                platform::RectTransform* d = LightDot.Get();
                platform::RectTransform* w = waypoint.Get();
                if (d == nullptr || w == nullptr) break;
                const platform::Vector3 at = d->Position(), to = w->Position();
                const float dx = to.x - at.x, dy = to.y - at.y, dz = to.z - at.z;
                const float distance = std::sqrt(dx * dx + dy * dy + dz * dz);
                if (distance <= kArrivedDistance) break;
                // Speed is a distance per frame. With Speed 3 and 10 left the dot covers 0.3 of
                // the way; with 2 left the fraction is 1 and it lands on the point without
                // overshooting. The arrival check above keeps the divisor from being zero.
                const float step = std::min(Speed, distance) / distance;
                d->SetPosition({at.x + dx * step, at.y + dy * step, at.z + dz * step});
                co_await platform::NextFrame();
            }
        }
        // The dot shrinks linearly to nothing before it is hidden. The next round sets its scale
        // back to 1.
        float elapsed = 0;
        while (elapsed < DownScaleTime) {
            const float s = 1 - platform::Clamp01(anim::Fraction(elapsed, DownScaleTime));
            if (platform::RectTransform* d = LightDot.Get()) d->SetLocalScale({s, s, s});
            co_await platform::NextFrame();
            elapsed += anim::FrameTime(*this);
        }
        if (platform::RectTransform* d = LightDot.Get()) d->Object().SetActive(false);
    }
}

// ---- GravityVariance

void GravityVariance::OnStarted() {
    rb = Object().GetComponent<RigidBody2D>();
    // Serves as a phase in radians, so segments created together do not float in step.
    RandomOffset = services_->Range(-1, 1);
}

void GravityVariance::OnUpdate() {
    // The sine swings the scale between -BaseGravity and +BaseGravity, so a body is pulled down
    // and up in turn.
    if (RigidBody2D* body = rb.Get())
        body->SetGravityScale(static_cast<float>(std::sin(RandomOffset + TimeScale * GetRuntime().Time())) *
                              BaseGravity);
}

// ---- LineAnimation

platform::TimedStep LineAnimation::Expand() {
    auto& rect = platform::RectTransform::Of(Object());
    float elapsed = 0;
    while (elapsed < AnimTime) {
        // Time is added before the size is set, so the first drawn step already has some length.
        // With AnimTime zero the loop is skipped and the line takes its full size at once.
        elapsed += anim::FrameTime(*this);
        rect.SetSizeDelta(anim::Lerp(Zeroed, Full, platform::Clamp01(anim::Fraction(elapsed, AnimTime))));
        co_await platform::NextFrame();
    }
    rect.SetSizeDelta(Full);
}

void LineAnimation::Animate() {
    // A request while the line is inactive is dropped, so its object has to be activated before
    // this call.
    if (IsActiveAndEnabled()) StartStep(Expand());
}

}  // namespace scrivora
