// Flips the subtree's layout groups on a language change and over the next frames, so translated
// texts lay out again.
#include "ui/layout/LocalisationChangeResetLayout.h"

#include "core/MiscFunctions.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/StepAwaitables.h"

namespace scrivora {

using namespace platform;

void LocalisationChangeResetLayout::OnEnabled() {
    // The subtree is searched on the first enable only, so groups added later are not flipped;
    // groups destroyed since then resolve to null and are skipped.
    if (!gathered_) {
        gathered_ = true;
        for (auto* group : Object().GetComponentsInChildren<LayoutGroup>(true)) layoutGroups_.emplace_back(group);
    }
    subscription_ = Event<>::Scoped(languageChanged_, [this] { OnLanguageChanged(); });
    // Language changes made while this was disabled were not heard, so each enable flips as if one
    // had just happened.
    OnLanguageChanged();
}

void LocalisationChangeResetLayout::OnLanguageChanged() {
    if (IsBeingDestroyed() || !Object().ActiveInHierarchy()) return;
    StopAllSteps();
    for (const auto& handle : layoutGroups_) {
        auto* group = handle.Get();
        if (group != nullptr && group->Object().ActiveInHierarchy()) MiscFunctions::FlipFlop(group);
    }
    StartStep(FlipSeries());
}

TimedStep LocalisationChangeResetLayout::FlipSeries() {
    // These flips come on top of the immediate one: a count of 1 flips twice in all, 0 only at
    // once.
    for (int i = 0; i < HowManyFlipFlops; ++i) {
        co_await EndOfFrame();
        for (const auto& handle : layoutGroups_) {
            if (auto* group = handle.Get()) MiscFunctions::FlipFlop(group);
        }
    }
}

}  // namespace scrivora
