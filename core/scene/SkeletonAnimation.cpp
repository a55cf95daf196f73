// The skeleton-animation stand-in: tracks of queued entries that start at once on an empty track
// and hand over when one has played out.
#include "core/scene/SkeletonAnimation.h"

#include <algorithm>
#include <limits>
#include <sstream>
#include <utility>

#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace scrivora {

// Tracks which clip plays on each track and for how long, and turns the clip of track 0 into a
// sprite. Current entries sit in a vector indexed by track, while one queue holds the waiting
// entries of all tracks in the order they were added. Each frame the view advances this state
// unless frozen, then asks the shared resolver for a sprite. Initialize starts over from the
// skeleton data and the starting animation.
std::shared_ptr<const SkeletonAnimationClip> SkeletonData::FindAnimation(const std::string& name) const {
    for (const auto& clip : Animations) {
        // Null clips are skipped, and among clips of the same name the first wins.
        if (clip && clip->Name == name) return clip;
    }
    return nullptr;
}

std::string SkeletonData::Hash() const {
    std::ostringstream text;
    // The length prefixes keep names that contain separators from running together. Data "hero"
    // with a 2 s clip "idle" gives 4:hero|4:idle=2.
    text << Name.size() << ':' << Name;
    for (const auto& clip : Animations)
        if (clip) text << '|' << clip->Name.size() << ':' << clip->Name << '=' << clip->Duration;
    return text.str();
}

// Compares the pointer and not the name, so a skeleton's own clip called "<empty>" does not count.
bool SkeletonTrackEntry::IsEmptyAnimation() const { return Animation == SkeletonAnimationState::EmptyClip(); }

namespace {

SkeletonTrackEntry MakeEntry(int track, std::shared_ptr<const SkeletonAnimationClip> clip, bool loop, float delay) {
    SkeletonTrackEntry entry;
    entry.TrackIndex = track;
    entry.Loop = loop;
    entry.Delay = delay;
    // Must be read before the clip is moved into the entry below.
    entry.TrackEnd = loop || !clip ? std::numeric_limits<float>::max() : clip->Duration;
    entry.Animation = std::move(clip);
    return entry;
}

// A function-local static is built on first use, so a resolver can be set during static
// initialisation of other code.
SkeletonView::SpriteResolver& Resolver() {
    static SkeletonView::SpriteResolver resolver;
    return resolver;
}

}  // namespace

// One shared instance for the whole process, which the pointer comparison in IsEmptyAnimation
// depends on.
const std::shared_ptr<const SkeletonAnimationClip>& SkeletonAnimationState::EmptyClip() {
    static const std::shared_ptr<const SkeletonAnimationClip> clip =
        std::make_shared<const SkeletonAnimationClip>(SkeletonAnimationClip{"<empty>", 0});
    return clip;
}

SkeletonTrackEntry* SkeletonAnimationState::GetCurrent(int track) {
    if (track < 0 || std::size_t(track) >= tracks_.size() || !tracks_[std::size_t(track)]) return nullptr;
    return &*tracks_[std::size_t(track)];
}

const SkeletonTrackEntry* SkeletonAnimationState::GetCurrent(int track) const {
    return const_cast<SkeletonAnimationState*>(this)->GetCurrent(track);
}

SkeletonTrackEntry& SkeletonAnimationState::SetAnimation(int track, std::shared_ptr<const SkeletonAnimationClip> clip,
                                                         bool loop) {
    const auto index = static_cast<std::size_t>(std::max(track, 0));
    // Setting track 2 on an empty state creates three slots, with 0 and 1 left empty.
    if (tracks_.size() <= index) tracks_.resize(index + 1);
    std::erase_if(queued_, [track](const SkeletonTrackEntry& e) { return e.TrackIndex == track; });
    tracks_[index] = MakeEntry(track, std::move(clip), loop, 0);
    // The reference points into the vector and is good only until tracks are added or cleared;
    // adjust the entry right away.
    return *tracks_[index];
}

SkeletonTrackEntry& SkeletonAnimationState::AddAnimation(int track, std::shared_ptr<const SkeletonAnimationClip> clip,
                                                         bool loop, float delay) {
    const auto index = static_cast<std::size_t>(std::max(track, 0));
    if (tracks_.size() <= index) tracks_.resize(index + 1);
    // An empty track starts the entry at once, as a runtime does.
    if (!tracks_[index]) {
        // The delay is stored but not waited for, since Update applies a delay only to entries
        // taken from the queue.
        tracks_[index] = MakeEntry(track, std::move(clip), loop, delay);
        return *tracks_[index];
    }
    queued_.push_back(MakeEntry(track, std::move(clip), loop, delay));
    return queued_.back();
}

SkeletonTrackEntry& SkeletonAnimationState::SetEmptyAnimation(int track, float mixDuration) {
    // The empty clip has a duration of 0, so an entry queued after it with a delay of 0.5 takes
    // over at 0.5 s.
    SkeletonTrackEntry& entry = SetAnimation(track, EmptyClip(), false);
    entry.MixDuration = mixDuration;
    return entry;
}

void SkeletonAnimationState::ClearTracks() {
    tracks_.clear();
    queued_.clear();
}

void SkeletonAnimationState::Update(float seconds) {
    for (auto& slot : tracks_) {
        if (!slot) continue;
        slot->TrackTime += seconds;
        // Hand over to the next queued entry of the track once this one has played out.
        for (;;) {
            const auto next = std::find_if(queued_.begin(), queued_.end(), [&](const SkeletonTrackEntry& e) {
                return e.TrackIndex == slot->TrackIndex;
            });
            if (next == queued_.end()) break;
            // Uses the clip's duration and not TrackEnd, so a looping entry also gives way after
            // its first pass once something is queued. A missing clip counts as length 0.
            const float length = slot->Animation ? slot->Animation->Duration : 0;
            // A negative delay starts the next entry early, but not before time 0.
            const float startsAt = std::max(length + next->Delay, 0.0f);
            if (slot->TrackTime < startsAt) break;
            // Time past the start is passed on, so no time is lost. A 1 s clip at 1.4 s with a
            // next delay of 0.1 starts it at 1.1 and carries 0.3.
            const float carry = slot->TrackTime - startsAt;
            // Copied out first, because the erase invalidates the iterator.
            SkeletonTrackEntry following = *next;
            queued_.erase(next);
            following.TrackTime = carry;
            *slot = std::move(following);
        }
    }
}

void SkeletonView::SetSpriteResolver(SpriteResolver resolver) { Resolver() = std::move(resolver); }

void SkeletonView::Initialize(bool) {
    AnimationState.ClearTracks();
    if (skeletonData && !startingAnimation.empty()) {
        // An unknown name leaves track 0 empty instead of failing.
        if (auto clip = skeletonData->FindAnimation(startingAnimation))
            AnimationState.SetAnimation(0, std::move(clip), startingLoop);
    }
    ++initialisations;
    RefreshSprite();
}

std::string SkeletonView::CurrentAnimationName() const {
    const SkeletonTrackEntry* entry = AnimationState.GetCurrent(0);
    if (!entry || !entry->Animation || entry->IsEmptyAnimation()) return {};
    return entry->Animation->Name;
}

void SkeletonView::RefreshSprite() {
    // Calling an empty std::function would throw, so without a resolver the view keeps its sprite.
    if (!skeletonData || !Resolver()) return;
    std::string animation = CurrentAnimationName();
    // When track 0 is empty or plays the empty animation, the sprite of the starting animation is
    // used.
    if (animation.empty()) animation = startingAnimation;
    auto sprite = Resolver()(*skeletonData, animation);
    // Runs every frame, so an unchanged sprite is not set again.
    if (sprite && sprite != GetSprite()) SetSprite(std::move(sprite));
}

void SkeletonView::OnUpdate() {
    if (!freeze) AnimationState.Update(float(GetRuntime().DeltaTime()));
    // Done even when frozen, so a clip set on a still view shows up.
    RefreshSprite();
}

}  // namespace scrivora
