#pragma once
// Stand-in for a 2D skeletal-animation runtime: only what the character display needs of
// one. Skeleton data holds named animations with their durations; the animation state has
// one current entry per track (set, queued with a delay, or the empty animation) with its
// track time and mix duration; the view is a UI graphic with a starting animation, freeze,
// initial mirroring and physics inheritance. It draws one sprite per animation (chosen by
// a process-wide resolver). A real runtime would also pose bones, mirror the drawing, blend
// the mixes, run physics and draw the attachments of skins.
// Main thread only.
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Image.h"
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
    // A text that tells skeleton data apart: the name and every animation with its duration.
    std::string Hash() const;
};

struct SkeletonTrackEntry {
    std::shared_ptr<const SkeletonAnimationClip> Animation;
    int TrackIndex = 0;
    bool Loop = false;
    float Delay = 0;
    float TrackTime = 0;
    float MixDuration = 0;
    float TrackEnd = 0;  // when the entry stops: the clip's duration, or never for a loop
    bool IsEmptyAnimation() const;
};

class SkeletonAnimationState {
public:
    // The one clip of the empty animation (a track that shows nothing).
    static const std::shared_ptr<const SkeletonAnimationClip>& EmptyClip();

    // The current entry of each track, by index (empty slots for tracks without one).
    const std::vector<std::optional<SkeletonTrackEntry>>& Tracks() const { return tracks_; }
    const std::vector<SkeletonTrackEntry>& Queued() const { return queued_; }
    // The track's current entry, or null.
    SkeletonTrackEntry* GetCurrent(int track);
    const SkeletonTrackEntry* GetCurrent(int track) const;

    // Replaces the track's current entry (and drops what was queued on it).
    SkeletonTrackEntry& SetAnimation(int track, std::shared_ptr<const SkeletonAnimationClip> clip, bool loop);
    // Queues an entry to follow the track's last one, `delay` seconds after its end.
    SkeletonTrackEntry& AddAnimation(int track, std::shared_ptr<const SkeletonAnimationClip> clip, bool loop,
                                     float delay);
    SkeletonTrackEntry& SetEmptyAnimation(int track, float mixDuration);
    void ClearTracks();
    // Advances every track by `seconds`; a finished entry hands over to the next queued one.
    void Update(float seconds);

private:
    std::vector<std::optional<SkeletonTrackEntry>> tracks_;
    std::vector<SkeletonTrackEntry> queued_;
};

class SkeletonView : public platform::Image {
public:
    // Chooses the sprite an animation of some skeleton data is drawn with (none: the
    // graphic keeps its sprite). Filled once by the program; empty by default.
    using SpriteResolver =
        std::function<std::shared_ptr<const platform::Sprite>(const SkeletonData&, const std::string& animation)>;
    static void SetSpriteResolver(SpriteResolver resolver);

    std::shared_ptr<const SkeletonData> skeletonData;
    SkeletonAnimationState AnimationState;
    std::string startingAnimation;
    bool startingLoop = false;
    bool freeze = false;  // a still pose: time does not advance
    bool initialFlipX = false;
    bool initialFlipY = false;
    platform::Vector2 physicsPositionInheritance{1, 1};
    float physicsRotationInheritance = 1;
    int initialisations = 0;

    // Rebuilds the view from its skeleton data: the animation state starts with the
    // starting animation (or empty).
    void Initialize(bool overwrite);
    // The name of what track 0 shows ("" when nothing).
    std::string CurrentAnimationName() const;
    // Picks the sprite of the current animation (also done every frame).
    void RefreshSprite();

protected:
    void OnUpdate() override;
};

}  // namespace scrivora
