// Skeleton view helpers: swap skeletons, toggle physics, copy one view's animation onto another,
// hash the animation state.
#include "core/scene/SkeletonExtensions.h"

#include <string>

#include "core/DeterministicHasher.h"
#include "core/log/LogHelper.h"

namespace scrivora {

// Works on a view's public fields and its animation state. Swapping data rebuilds that state and
// then switches physics inheritance off, while copying rebuilds the target's entries from the
// source's tracks. The two hashes read the current entries only, so queued ones do not affect
// them.
void TalvenSkeletonExt::SetSkeletonAndReload(SkeletonView* view, std::shared_ptr<const SkeletonData> skeletonData) {
    if (view == nullptr) {
        LogHelper::Warn("Unable to set skeleton: graphic is null");
        return;
    }
    if (!skeletonData) {
        LogHelper::Warn("Unable to set null skin!");
        return;
    }
    view->skeletonData = std::move(skeletonData);
    // The old state still holds clips of the previous skeleton, so it must be rebuilt after the
    // data is replaced.
    view->Initialize(true);
    EnsurePhysics(*view, false);
}

void TalvenSkeletonExt::EnsurePhysics(SkeletonView& view, bool targetState) {
    view.physicsPositionInheritance = targetState ? platform::Vector2{1, 1} : platform::Vector2{0, 0};
    view.physicsRotationInheritance = targetState ? 1.0f : 0.0f;
}

void TalvenSkeletonExt::LoadAnimation(SkeletonView& target, const SkeletonView& source) {
    target.startingLoop = source.startingLoop;
    const auto& tracks = source.AnimationState.Tracks();
    bool anyPlaying = false;
    for (const auto& entry : tracks) {
        if (entry && entry->Animation && entry->Animation->Name != kEmptyAnimationName) anyPlaying = true;
    }
    // A source with nothing but empty animations clears the target instead of copying them.
    if (!anyPlaying) {
        target.AnimationState.ClearTracks();
        return;
    }
    bool first = true;
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        const auto& entry = tracks[i];
        if (!entry) continue;
        // The first occupied track lands on track 0 and always loops; later ones keep their index,
        // loop flag and delay. Source tracks 1 and 2 become 0 and 2.
        SkeletonTrackEntry& copy = first ? target.AnimationState.SetAnimation(0, entry->Animation, true)
                                         : target.AnimationState.AddAnimation(static_cast<int>(i), entry->Animation,
                                                                              entry->Loop, entry->Delay);
        // New entries start at time 0, so the source's time is written afterwards to keep both
        // views in step.
        copy.TrackTime = entry->TrackTime;
        copy.MixDuration = entry->MixDuration;
        first = false;
    }
}

std::int32_t TalvenSkeletonExt::AnimationHashSimple(const SkeletonAnimationState& state) {
    DeterministicHasher hasher;
    for (const auto& entry : state.Tracks()) {
        // Empty slots add nothing, so the same clips in the same order hash alike whatever their
        // track numbers.
        if (entry && entry->Animation) hasher.Add(entry->Animation->Name);
    }
    return hasher.GetHashCode();
}

std::int32_t TalvenSkeletonExt::AnimationHashComplex(const SkeletonAnimationState& state) {
    DeterministicHasher hasher;
    hasher.Add(AnimationHashSimple(state));
    for (const auto& entry : state.Tracks()) {
        // Separates a looping entry from a one-shot of the same clip: the loop's TrackEnd is the
        // largest float, the other's is the clip's duration.
        if (entry && entry->Animation) hasher.Add(static_cast<double>(entry->TrackEnd));
    }
    return hasher.GetHashCode();
}

}  // namespace scrivora
