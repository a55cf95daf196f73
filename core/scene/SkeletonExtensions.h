#pragma once
// Helpers on skeleton views for character display: swapping the skeleton, switching its
// physics inheritance, copying one view's animation onto another (the character's shadow)
// and hashing an animation state to notice when it changed. Main thread only.
#include <cstdint>
#include <memory>

#include "core/scene/SkeletonAnimation.h"

namespace scrivora {

class TalvenSkeletonExt {
public:
    static constexpr const char* kEmptyAnimationName = "<empty>";

    static void SetSkeletonAndReload(SkeletonView* view, std::shared_ptr<const SkeletonData> skeletonData);
    // Position inheritance (1, 1) and rotation 1 when on, else zero.
    static void EnsurePhysics(SkeletonView& view, bool targetState);
    static void LoadAnimation(SkeletonView& target, const SkeletonView& source);
    // The names of the current animations, track by track.
    static std::int32_t AnimationHashSimple(const SkeletonAnimationState& state);
    // AnimationHashSimple, then each current entry's track end.
    static std::int32_t AnimationHashComplex(const SkeletonAnimationState& state);
};

}  // namespace scrivora
