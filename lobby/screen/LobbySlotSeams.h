#pragma once
// What a lobby slot reaches outside the lobby: the player cards, trust ranks, characters,
// badges, gifting, the wardrobe, the store platform's profile page and the boxes. Every
// hook may stay empty; the slot then does nothing (or shows its plain default, as noted).
// The lobby screen fills them per lobby scene.
#include <functional>
#include <string>

#include "core/StorePlatform.h"
#include "net/party/MatchEnums.h"
#include "net/party/SkiffPresence.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {

class CharacterObject;
class LobbyPlayerInfo_Abstract;
struct LobbySlotParts;

struct LobbySlotSeams {
    // A click on a slot: the player card of the lobby's player cards, or on phones the
    // player viewer (another player's slot). Empty: the desktop slot's own button row opens
    // and closes.
    std::function<void(LobbyPlayerInfo_Abstract&)> openPlayerCard;
    // A slot made from the screen's template, and a change of what a slot shows (its
    // visual refresh, a mute): the characters' part of a phone slot (its head, the player
    // viewer) joins the slot and follows it.
    std::function<void(LobbyPlayerInfo_Abstract&)> slotMade;
    std::function<void(LobbyPlayerInfo_Abstract&)> visualsChanged;
    // The trust rank on the slot's icon object (shown) or none (the lobby is locked).
    std::function<void(platform::SceneObject& icon, const std::string& playerId, bool shown)> showTrust;
    // The character in the slot's character area (the client's placed characters). Empty:
    // the area stays empty (a client without a character catalogue).
    std::function<void(platform::SceneObject& area, const std::string& avatarId)> placeCharacter;
    // Dresses a slot the screen's template just made for its characters: the scale adjuster
    // the grid scales the slot through, the mask of its character area, the props that move
    // per character. Empty: the slot takes the grid's scale with z kept at 1.
    std::function<void(const LobbySlotParts& parts)> dressSlot;
    std::function<void(platform::SceneObject& badge, BadgeType)> showBadge;
    // The catalogue's character of an avatar id (a blank or unknown id: the default one),
    // for the phone player viewer. Empty: none.
    std::function<const CharacterObject*(const std::string& avatarId)> characterOf;
    // The lobby gifting picker for a player's shown name.
    std::function<void(const std::string& name)> openGift;
    std::function<void()> openWardrobe;
    // The badge picker, opened in the middle of `parent` (from the own player card).
    std::function<void(platform::SceneObject& parent)> openBadgePicker;
    // The store platform's profile page; called only with a checked id.
    std::function<void(StorePlatform, const std::string& platformId)> showProfile;
    // The kick confirmation; `kick` runs on confirm. Empty: no kick.
    std::function<void(const std::string& name, std::function<void()> kick)> showKickBox;
    // The report box; `sent` gets the text of a sent report. Empty: no report.
    std::function<void(const std::string& name, const std::string& playerId,
                       std::function<void(const std::string& text)> sent)>
        showReportBox;
    // A report's text as a system line of the chat log.
    std::function<void(const std::string& text)> reportSent;
    // The presence's name as this client shows it (hashed for streamers who hide names).
    // Empty: the relay user name.
    std::function<std::string(const SkiffPresence&)> displaySafeName;
    // Names are hidden by the local safety setting: no gifts by name.
    std::function<bool()> hidePlayerNames;
    std::function<void()> clickSound;
};

// A store platform id that is safe to hand to the platform: Steam ids are 1 to 20 decimal
// digits; other platforms' ids 1 to 64 letters, digits, '-' or '_'.
bool IsCheckedPlatformId(StorePlatform platform, const std::string& platformId);

}  // namespace scrivora
