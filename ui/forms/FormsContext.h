#pragma once
// What the form controls keep once per client: the wheel and drag stacks, the local
// player's slide-menu button, and the hooks into the application's sounds and into the
// match that the composition root fills. Several clients in one process each have one.
#include <functional>
#include <memory>
#include <vector>

#include "core/RequiredHook.h"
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
    // Optional: the application's interface sounds (MenuSounds); a form without sound
    // still works, and headless runs have none.
    OptionalHook<void()> buttonClick, buttonBack, slideIn, slideOut;
    // Optional, as the sounds: a one-shot at volume 1 and pitch 1 (SoundProvider::PlayOneShot).
    OptionalHook<void(const std::shared_ptr<const platform::AudioClip>&)> playOneShot;
    // The match player (ZoPlayer) among the object's parents and whether its owner is
    // the local player; the match framework fills it.
    RequiredHook<MatchPlayerOwnership(const platform::SceneObject&)> matchPlayerOwnership{"FormsHooks",
                                                                                          "matchPlayerOwnership"};
    // Toggles the match's tab-menu player list; gives whether it is open now.
    RequiredHook<bool()> toggleTabMenu{"FormsHooks", "toggleTabMenu"};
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
