#pragma once
// What the form controls keep once per client: the wheel and drag stacks, the local
// player's slide-menu button, and the hooks into the application's sounds and into the
// match that the composition root fills. Several clients in one process each have one.
#include <functional>
#include <memory>
#include <vector>

#include "platform/runtime/Handle.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {

namespace platform {
class AudioClip;
}

class SliderMouseWheel;
class SliderDrag;
class SliderMenuPlayersButton;

// Who owns the match player object a control sits under.
enum class MatchPlayerOwnership { NoPlayer, OwnerNotSet, LocalPlayer, OtherPlayer };

struct FormsHooks {
    // The application's interface sounds (MenuSounds); empty ones are silent.
    std::function<void()> buttonClick, buttonBack, slideIn, slideOut;
    // A one-shot at volume 1 and pitch 1 (SoundProvider::PlayOneShot).
    std::function<void(const std::shared_ptr<const platform::AudioClip>&)> playOneShot;
    // The match player (ZoPlayer) among the object's parents and whether its owner is
    // the local player; the match framework fills it.
    std::function<MatchPlayerOwnership(const platform::SceneObject&)> matchPlayerOwnership;
    // Toggles the match's tab-menu player list; gives whether it is open now.
    std::function<bool()> toggleTabMenu;
};

struct FormsContext {
    FormsHooks hooks;
    // Enabled instances in enabling order; only the last one acts.
    std::vector<platform::Handle<SliderMouseWheel>> wheelStack;
    std::vector<platform::Handle<SliderDrag>> dragStack;
    platform::Handle<SliderMenuPlayersButton> sliderPlayersButton;

    static void Play(const std::function<void()>& sound) {
        if (sound) sound();
    }
};

}  // namespace scrivora
