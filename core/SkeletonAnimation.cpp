/*
 * Keeps one current entry per track plus a single queue shared by the tracks, and finds clips by
 * name. Setting a clip replaces the current entry and drops what that track had queued, while
 * adding one fills an empty track or joins the back of the queue. Both return a reference into a
 * vector, so finish adjusting the entry before another call grows or clears that vector.
 */
#include "core/SkeletonAnimation.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace scrivora {

std::shared_ptr<const SkeletonAnimationClip> SkeletonData::FindAnimation(const std::string& name) const {
    for (const auto& clip : Animations) {
        if (clip && clip->Name == name) return clip;
    }
    return nullptr;
}

namespace {

SkeletonTrackEntry MakeEntry(int track, std::shared_ptr<const SkeletonAnimationClip> clip, bool loop, float delay) {
    SkeletonTrackEntry entry;
    entry.TrackIndex = track;
    entry.Loop = loop;
    entry.Delay = delay;
    // A loop or a missing clip gets the largest float, while a 1.5 second one-shot ends at 1.5.
    // The duration must be read before the move below empties clip.
    entry.TrackEnd = loop || !clip ? std::numeric_limits<float>::max() : clip->Duration;
    entry.Animation = std::move(clip);
    return entry;
}

}  // namespace

SkeletonTrackEntry& SkeletonAnimationState::SetAnimation(int track, std::shared_ptr<const SkeletonAnimationClip> clip,
                                                         bool loop) {
    const auto index = static_cast<std::size_t>(std::max(track, 0));
    // Track 2 on an empty state makes three slots, with 0 and 1 left empty.
    if (tracks_.size() <= index) tracks_.resize(index + 1);
    std::erase_if(queued_, [track](const SkeletonTrackEntry& e) { return e.TrackIndex == track; });
    tracks_[index] = MakeEntry(track, std::move(clip), loop, 0);
    return *tracks_[index];
}

SkeletonTrackEntry& SkeletonAnimationState::AddAnimation(int track, std::shared_ptr<const SkeletonAnimationClip> clip,
                                                         bool loop, float delay) {
    const auto index = static_cast<std::size_t>(std::max(track, 0));
    if (tracks_.size() <= index) tracks_.resize(index + 1);
    // An empty track starts the entry at once, as a runtime does.
    if (!tracks_[index]) {
        tracks_[index] = MakeEntry(track, std::move(clip), loop, delay);
        return *tracks_[index];
    }
    queued_.push_back(MakeEntry(track, std::move(clip), loop, delay));
    return queued_.back();
}

void SkeletonAnimationState::ClearTracks() {
    tracks_.clear();
    queued_.clear();
}

void SkeletonView::Initialize(bool) {
    AnimationState.ClearTracks();
    ++initialisations;
}

}  // namespace scrivora
