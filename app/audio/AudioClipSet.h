#pragma once
// A set of clip variations of one sound. A set is one sound by its identity: the sound
// debounce keys it by the object, whatever clips it holds.
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace scrivora {

struct AudioClipSet {
    std::vector<std::shared_ptr<const platform::AudioClip>> clips;
    bool Contains(const platform::AudioClip* clip) const {
        for (const auto& c : clips)
            if (c.get() == clip && clip != nullptr) return true;
        return false;
    }
};
using AudioClipSetPtr = std::shared_ptr<const AudioClipSet>;

}  // namespace scrivora
