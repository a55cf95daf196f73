#pragma once
// What the Sync stage (desks, phone grid, curtain, word sign, turn-order strip) asks of the
// subsystems above it: characters, sounds and the random delays. The composition root
// fills them; a required one left empty reports itself once and answers a neutral value
// (no character, silence, no delay), so tests build the stage without them. Main thread
// only.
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
    // CharacterPlacer: shows `character` in `area` in the given animation.
    // Required: the desks and the turn strip show each player's character; without it an
    // area keeps the stage's own figure.
    RequiredHook<void(platform::SceneObject& area, const std::string& character, CharacterAnim anim)> placeCharacter{
        "SyncStageServices", "placeCharacter"};
    // CharacterDictionary.GetFreeCharFromUsername.
    // Required: an audience member's desk shows the free character its name maps to.
    RequiredHook<std::string(const std::string& nick)> freeCharFromUsername{"SyncStageServices",
                                                                            "freeCharFromUsername"};
    // The character's combined name.
    // Optional: only log lines and object names show it; the id stands in.
    OptionalHook<std::string(const std::string& character)> characterName;
    // The character's head sprite.
    // Required: the turn strip's and the phone grid's cells show each player's head.
    RequiredHook<std::shared_ptr<const platform::Sprite>(const std::string& character)> characterHead{
        "SyncStageServices", "characterHead"};
    // A one-shot sound by clip name.
    // Required: the curtain and the word sign sound through it.
    RequiredHook<void(const std::string& clip, float volume)> playSound{"SyncStageServices", "playSound"};
    // Uniform in [0, 1) for the swap delays.
    // Required: without it every desk swaps at the same instant.
    RequiredHook<float()> random01{"SyncStageServices", "random01"};
    // The client's match: the sign's words are moderated through it. None (a stage built on
    // its own): shown as they are.
    MatchContext* match = nullptr;
    // The client's chat log, which outlives the stage (phones show lines as bubbles).
    // Required: the phone grid's bubbles read the chat from it.
    RequiredHook<ChatManager*()> chatLog{"SyncStageServices", "chatLog"};
    // The local Sync player is the current drawer.
    // Required: the phone grid shows no bubbles over the drawer's canvas.
    RequiredHook<bool()> localPlayerIsDrawer{"SyncStageServices", "localPlayerIsDrawer"};
    // Builds the phone curtain (CurtainMover_M) under `parent` (stand-in: none, the phone
    // layout then has no curtain).
    // Optional: phones only; empty: the phone layout has no curtain.
    OptionalHook<PhoneCurtainControls(platform::SceneObject& parent)> buildPhoneCurtain;

    void PlaceCharacter(platform::SceneObject& area, const std::string& character, CharacterAnim anim) const {
        placeCharacter(area, character, anim);
    }
    std::string FreeChar(const std::string& nick) const { return freeCharFromUsername(nick); }
    std::string CharName(const std::string& character) const {
        return characterName ? characterName(character) : character;
    }
    void Sound(const std::string& clip, float volume) const { playSound(clip, volume); }
    float Random01() const { return random01(); }
};

}  // namespace scrivora
