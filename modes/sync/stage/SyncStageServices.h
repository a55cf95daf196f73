#pragma once
// What the Sync stage (desks, phone grid, curtain, word sign, turn-order strip) asks of the
// subsystems above it: characters, sounds and the random delays. The composition root
// fills them; every member left empty does nothing or answers a neutral value, so tests
// and headless clients build the stage without them. Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "core/RequiredHook.h"
#include "modes/chain/presentation/ChainPresentationServices.h"
#include "platform/ui/Sprite.h"

namespace scrivora::platform {
class SceneObject;
}

namespace scrivora {

class ChatManager;
class MatchContext;

// The phone curtain over the canvas as its builder hands it back: open it, close it, and
// whether it is open or opening.
struct PhoneCurtainControls {
    // Optional: phones only: the phone curtain's builder hands it back.
    OptionalHook<void()> open;
    // Optional: phones only: the phone curtain's builder hands it back.
    OptionalHook<void()> close;
    // Optional: phones only: the phone curtain's builder hands it back; empty: open.
    OptionalHook<bool()> isOpen;
};

struct SyncStageServices {
    // CharacterPlacer: shows `character` in `area` in the given animation (stand-in: the
    // area keeps whatever it shows).
    std::function<void(platform::SceneObject& area, const std::string& character, CharacterAnim anim)> placeCharacter;
    // CharacterDictionary.GetFreeCharFromUsername (stand-in: no character).
    std::function<std::string(const std::string& nick)> freeCharFromUsername;
    // The character's combined name for logs (stand-in: the id itself).
    std::function<std::string(const std::string& character)> characterName;
    // The character's head sprite (stand-in: none, the cell's plain head).
    std::function<std::shared_ptr<const platform::Sprite>(const std::string& character)> characterHead;
    // A one-shot sound by clip name.
    std::function<void(const std::string& clip, float volume)> playSound;
    // Uniform in [0, 1) for the swap delays (stand-in: 0, no delay).
    std::function<float()> random01;
    // The client's match: the sign's words are moderated through it. None (a stage built on
    // its own): shown as they are.
    MatchContext* match = nullptr;
    // The client's chat log, which outlives the stage (phones show lines as bubbles).
    std::function<ChatManager*()> chatLog;
    // The local Sync player is the current drawer (stand-in: no).
    std::function<bool()> localPlayerIsDrawer;
    // Builds the phone curtain (CurtainMover_M) under `parent` (stand-in: none, the phone
    // layout then has no curtain).
    // Optional: phones only; empty: the phone layout has no curtain.
    OptionalHook<PhoneCurtainControls(platform::SceneObject& parent)> buildPhoneCurtain;

    void PlaceCharacter(platform::SceneObject& area, const std::string& character, CharacterAnim anim) const {
        if (placeCharacter) placeCharacter(area, character, anim);
    }
    std::string FreeChar(const std::string& nick) const {
        return freeCharFromUsername ? freeCharFromUsername(nick) : std::string();
    }
    std::string CharName(const std::string& character) const {
        return characterName ? characterName(character) : character;
    }
    void Sound(const std::string& clip, float volume) const {
        if (playSound) playSound(clip, volume);
    }
    float Random01() const { return random01 ? random01() : 0.0f; }
};

}  // namespace scrivora
