#pragma once
// What a lobby slot reaches outside the lobby: the player cards, trust ranks, characters,
// badges, gifting, the wardrobe, the store platform's profile page and the boxes. The root
// fills them per lobby scene; an optional one left empty does nothing (or shows its plain
// default, as noted).
#include <functional>
#include <string>

#include "core/RequiredHook.h"
#include "core/StorePlatform.h"
#include "core/persistence/PersistentCollections.h"
#include "net/party/MatchEnums.h"
#include "net/party/SkiffPresence.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {

class CharacterObject;
class LobbyPlayerInfo_Abstract;
struct LobbySlotParts;

struct LobbySlotSeams {
    // Optional: a click on a slot opens the player card of the lobby's player cards, or on
    // phones the player viewer (another player's slot); empty: the desktop slot's own
    // button row opens and closes.
    OptionalHook<void(LobbyPlayerInfo_Abstract&)> openPlayerCard;
    // Optional, phone-only: a slot made from the screen's template, and a change of what a
    // slot shows (its visual refresh, a mute): the characters' part of a phone slot (its
    // head, the player viewer) joins the slot and follows it.
    OptionalHook<void(LobbyPlayerInfo_Abstract&)> slotMade;
    OptionalHook<void(LobbyPlayerInfo_Abstract&)> visualsChanged;
    // The trust rank on the slot's icon object (shown) or none (the lobby is locked).
    RequiredHook<void(platform::SceneObject& icon, const std::string& playerId, bool shown)> showTrust{"LobbySlotSeams",
                                                                                                       "showTrust"};
    // The character in the slot's character area (the client's placed characters).
    RequiredHook<void(platform::SceneObject& area, const std::string& avatarId)> placeCharacter{"LobbySlotSeams",
                                                                                                "placeCharacter"};
    // Optional: a client without characters leaves it empty. Dresses a slot the template just
    // made for its characters (the scale adjuster the grid scales the slot through, the mask
    // of its character area, the props that move per character); empty: the slot takes the
    // grid's scale with z kept at 1.
    OptionalHook<void(const LobbySlotParts& parts)> dressSlot;
    // Optional: a client without the shop's badge table shows no badges.
    OptionalHook<void(platform::SceneObject& badge, BadgeType)> showBadge;
    // Optional, phone-only: the catalogue's character of an avatar id (a blank or unknown
    // id: the default one), for the phone player viewer. Empty: none.
    OptionalHook<const CharacterObject*(const std::string& avatarId)> characterOf;
    // Optional: the shop's pickers exist only with the shop's catalogue; empty: the slot
    // offers none. The lobby gifting picker for a player's shown name, the wardrobe, and the
    // badge picker opened in the middle of `parent` (from the own player card).
    OptionalHook<void(const std::string& name)> openGift;
    OptionalHook<void()> openWardrobe;
    OptionalHook<void(platform::SceneObject& parent)> openBadgePicker;
    // The store platform's profile page; called only with a checked id.
    RequiredHook<void(StorePlatform, const std::string& platformId)> showProfile{"LobbySlotSeams", "showProfile"};
    // The kick confirmation; `kick` runs on confirm.
    RequiredHook<void(const std::string& name, std::function<void()> kick)> showKickBox{"LobbySlotSeams",
                                                                                        "showKickBox"};
    // The report box; `sent` gets the text of a sent report.
    RequiredHook<void(const std::string& name, const std::string& playerId,
                      std::function<void(const std::string& text)> sent)>
        showReportBox{"LobbySlotSeams", "showReportBox"};
    // A report's text as a system line of the chat log.
    RequiredHook<void(const std::string& text)> reportSent{"LobbySlotSeams", "reportSent"};
    // The presence's name as this client shows it (hashed for streamers who hide names).
    // Not connected: the relay user name.
    RequiredHook<std::string(const SkiffPresence&)> displaySafeName{"LobbySlotSeams", "displaySafeName"};
    // Names are hidden by the local safety setting: no gifts by name.
    RequiredHook<bool()> hidePlayerNames{"LobbySlotSeams", "hidePlayerNames"};
    // Optional: empty, the lobby screen plays its own click when it has sounds.
    OptionalHook<void()> clickSound;
    // The client's muted account ids ("muted_users"); none: no slot shows muted and a mute
    // lasts as long as its slot.
    PersistentHashSet<std::string>* mutedPlayers = nullptr;
};

// A store platform id that is safe to hand to the platform: Steam ids are 1 to 20 decimal
// digits; other platforms' ids 1 to 64 letters, digits, '-' or '_'.
bool IsCheckedPlatformId(StorePlatform platform, const std::string& platformId);

}  // namespace scrivora
