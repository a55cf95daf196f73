// The phone's match-start black cover, kept per client, shown and faded out.
#include "ui/effects/GlobalBlack.h"

#include "core/ClientServices.h"
#include "core/GlobalVars.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/StepAwaitables.h"
#include "ui/anim/AnimSteps.h"

namespace scrivora {

namespace {
struct GlobalBlackSlot {
    platform::Handle<GlobalBlack> instance;
};
GlobalBlackSlot& Slot() { return ClientServices::Current().Local<GlobalBlackSlot>(); }
}  // namespace

void GlobalBlack::OnCreated() { Slot().instance = this; }

GlobalBlack* GlobalBlack::Instance() { return Slot().instance.Get(); }

void GlobalBlack::ShowBlack() {
    if (!GlobalVars::IsMobile()) return;
    auto* black = Instance();
    if (black == nullptr) return;
    if (auto* canvas = black->Canvas.Get()) canvas->SetEnabled(true);
    if (auto* group = black->CGGroup.Get()) {
        group->SetEnabled(true);
        group->alpha = 1.0f;
    }
}

void GlobalBlack::RemoveBlack() {
    if (!GlobalVars::IsMobile()) return;
    if (auto* black = Instance()) black->StartStep(black->Fade());
}

platform::TimedStep GlobalBlack::Fade() {
    float elapsed = 0;
    while (elapsed < FadeOutTime) {
        elapsed += anim::FrameTime(*this);
        if (auto* group = CGGroup.Get()) group->alpha = 1.0f - platform::Clamp01(anim::Fraction(elapsed, FadeOutTime));
        co_await platform::NextFrame();
    }
    if (auto* canvas = Canvas.Get()) canvas->SetEnabled(false);
    if (auto* group = CGGroup.Get()) group->SetEnabled(false);
}

}  // namespace scrivora
