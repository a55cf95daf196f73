#pragma once
// Stand-in for a 2D skeletal-animation runtime: only what the character display needs of
// one (skeleton data with named animations and their durations, an animation state with
// one current entry per track plus queued entries, a view component with physics
// inheritance). A real runtime would also pose bones, blend mixes and draw skins; here a
// character is drawn as a plain sprite elsewhere. Main thread only.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/ui/UiMath.h"

namespace scrivora {

struct SkeletonAnimationClip {
    std::string Name;
    float Duration = 0;
};

struct SkeletonData {
    std::string Name;
    std::vector<std::shared_ptr<const SkeletonAnimationClip>> Animations;
    std::shared_ptr<const SkeletonAnimationClip> FindAnimation(const std::string& name) const;
};

struct SkeletonTrackEntry {
    std::shared_ptr<const SkeletonAnimationClip> Animation;
    int TrackIndex = 0;
    bool Loop = false;
    float Delay = 0;
    float TrackTime = 0;
    float MixDuration = 0;
    float TrackEnd = 0;  // when the entry stops: the clip's duration, or never for a loop
};

class SkeletonAnimationState {
public:
    // The current entry of each track, by index (empty slots for tracks without one).
    const std::vector<std::optional<SkeletonTrackEntry>>& Tracks() const { return tracks_; }
    const std::vector<SkeletonTrackEntry>& Queued() const { return queued_; }

    // Replaces the track's current entry (and drops what was queued on it).
    SkeletonTrackEntry& SetAnimation(int track, std::shared_ptr<const SkeletonAnimationClip> clip, bool loop);
    // Queues an entry to follow the track's current one after `delay` seconds.
    SkeletonTrackEntry& AddAnimation(int track, std::shared_ptr<const SkeletonAnimationClip> clip, bool loop,
                                     float delay);
    void ClearTracks();

private:
    std::vector<std::optional<SkeletonTrackEntry>> tracks_;
    std::vector<SkeletonTrackEntry> queued_;
};

class SkeletonView : public platform::Component {
public:
    std::shared_ptr<const SkeletonData> skeletonData;
    SkeletonAnimationState AnimationState;
    bool startingLoop = false;
    platform::Vector2 physicsPositionInheritance{1, 1};
    float physicsRotationInheritance = 1;
    int initialisations = 0;

    // Rebuilds the view from its skeleton data (the animation state starts empty).
    void Initialize(bool overwrite);
};

}  // namespace scrivora
