#pragma once
// What the battle-royale scenery (ships, seats, player tabs, wires, character animations)
// asks of the layers above it: the characters, the own account id, sounds, the match's
// epic flag, the log-upload reasons, the random source and the client's keyboard shortcuts. The composition root fills
// them; the required ones from the client's ICharacterViews; the optional ones left empty
// do nothing or answer a neutral value. Main thread only.
#include "core/KeyboardShortcuts.h"
#include "core/RequiredHook.h"
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "modes/chain/presentation/ChainPresentationServices.h"
#include "platform/runtime/Handle.h"
#include "platform/ui/Sprite.h"

namespace scrivora::platform {
class SceneObject;
}

namespace scrivora {

class DataWireDestruct;
class MLBRCharAnimation;
class ShipHover;

// The scenery's components that find each other: its live hovers, its wires and its
// seated characters by player id (weak: a destroyed one reads as none).
struct BRSceneryTables {
    std::vector<platform::Handle<ShipHover>> hovers;
    std::vector<platform::Handle<DataWireDestruct>> wires;
    std::map<std::string, platform::Handle<MLBRCharAnimation>> characters;
};

struct BRSceneryServices {
    // CharacterDictionary.SafeRetrieve: the id when known, else the fallback character's
    // (stand-in: the id itself, "default" for an empty one).
    // Optional: a client without the character catalogue keeps the ids.
    OptionalHook<std::string(const std::string& characterId)> safeCharacter;
    // CharacterObject.GetSmallAvatar; an empty sprite means the character has none.
    RequiredHook<std::shared_ptr<const platform::Sprite>(const std::string& characterId)> smallAvatar{
        "BRSceneryServices", "smallAvatar"};
    // CharacterObject.Sprite, the head the phone tab shows (stand-in: none).
    // Optional: a client without character views shows no heads.
    OptionalHook<std::shared_ptr<const platform::Sprite>(const std::string& characterId)> headSprite;
    // CharacterPlacer: draws the character in `area` in the given animation.
    RequiredHook<void(platform::SceneObject& area, const std::string& characterId, CharacterAnim anim)> placeCharacter{
        "BRSceneryServices", "placeCharacter"};
    // Length in seconds of a character animation (the skeleton's clip); 0: a table.
    RequiredHook<float(CharacterAnim anim)> animationSeconds{"BRSceneryServices", "animationSeconds"};
    // PlayfabTitleUserId of the identity record (stand-in: none, nobody is the local one).
    RequiredHook<std::string()> ownTitleUserId{"BRSceneryServices", "ownTitleUserId"};
    // SoundProvider.PlayOneShot by clip name.
    RequiredHook<void(const std::string& clip, float volume, float pitch)> playSound{"BRSceneryServices", "playSound"};
    // MenuSounds: "click" (button click) and "back" (button back).
    RequiredHook<void(const char* which)> menuSound{"BRSceneryServices", "menuSound"};
    // LoggingClient.MarkShouldSendLogs.
    RequiredHook<void(const std::string& reason)> markShouldSendLogs{"BRSceneryServices", "markShouldSendLogs"};
    // BattleRoyalMatchManager.IsEpic; empty: the scenery answers from the match's statics.
    // Optional: empty, the scenery answers from the match's statics.
    OptionalHook<bool()> isEpic;
    // Uniform in [0, 1); empty: the scenery's own generator, seeded once per process.
    // Optional: empty, the scenery's own generator, seeded once per process.
    OptionalHook<float()> random01;
    // The client's keyboard shortcuts (the player tabs' Tab key, the tablet's tools); none:
    // the named null, nothing fires.
    KeyboardShortcuts* shortcuts = nullptr;

    std::string SafeCharacter(const std::string& id) const {
        if (safeCharacter) return safeCharacter(id);
        return id.empty() ? "default" : id;
    }
    std::string OwnId() const { return ownTitleUserId ? ownTitleUserId() : std::string(); }
    void Sound(const std::string& clip, float volume, float pitch = 1.0f) const {
        if (playSound) playSound(clip, volume, pitch);
    }
    void MenuSound(const char* which) const {
        if (menuSound) menuSound(which);
    }
    void MarkLogs(const std::string& reason) const {
        if (markShouldSendLogs) markShouldSendLogs(reason);
    }
    KeyboardShortcuts& Shortcuts() const { return shortcuts != nullptr ? *shortcuts : noShortcuts_; }
    bool IsEpic() const { return isEpic && isEpic(); }
    float Random01() const {
        if (random01) return random01();
        static std::mt19937 generator{std::random_device{}()};
        return std::uniform_real_distribution<float>(0.0f, 1.0f)(generator);
    }
    // Uniform in [min, max).
    float Range(float min, float max) const { return min + (max - min) * Random01(); }
    float AnimationSeconds(CharacterAnim anim) const;

    // This scenery's tables, shared by every component made with these services; a
    // client's scenery never sees another's.
    std::shared_ptr<BRSceneryTables> tables = std::make_shared<BRSceneryTables>();

private:
    mutable NoKeyboardShortcuts noShortcuts_;
};

}  // namespace scrivora
