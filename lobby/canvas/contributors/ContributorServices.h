#pragma once
// What the contributor rows beside the lobby canvas need from above drawing/: the players
// of the relay match (missing ones too) with their display-safe names, the local player and
// host, the lobby's match settings avatars, the character heads, the dialogs, sounds and the
// chat. (The host's deletion of a player's strokes goes out through the canvas's sender.) The lobby fills it when it
// builds the canvas panel; the defaults do nothing (no players, no lobby, nobody is host).
//
// Character heads come from the characters subsystem once it lands: until then
// CharacterFor knows no avatar and RandomCharacter gives the plain head (no sprite: the row
// draws a flat disc in a colour of the player id). Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/Sprite.h"

namespace scrivora {

struct ContributorPlayer {
    std::string id;
    std::string displaySafeName;  // the relay match's display-safe name (sanitised again by the row)
    bool missing = false;         // disconnected, still in the match
};

// A catalogue entry as far as a row shows it; sprites may be none (the plain head).
struct ContributorCharacter {
    std::string id;
    std::shared_ptr<const platform::Sprite> sprite;
    std::shared_ptr<const platform::Sprite> outline;
};

enum class ContributorSound { Toggle, ButtonClick, Back };

class ContributorServices {
public:
    virtual ~ContributorServices() = default;
    // Every player of the relay match including missing ones, in the match's order.
    virtual std::vector<ContributorPlayer> AllPlayersInclMissing() const { return {}; }
    virtual std::string LocalPlayerId() const { return {}; }
    // A lobby screen exists, and whether the local player hosts it.
    virtual bool HasLobbyScreen() const { return false; }
    virtual bool LocalIsHost() const { return false; }
    // (player id, avatar id) of the lobby's match settings record; none without a lobby
    // screen holding a record.
    virtual std::optional<std::vector<std::pair<std::string, std::string>>> SettingsAvatars() const {
        return std::nullopt;
    }
    // The catalogue entry of an avatar id; none when the catalogue lacks it.
    virtual std::optional<ContributorCharacter> CharacterFor(const std::string& /*avatarId*/) const {
        return std::nullopt;
    }
    // A random character free for everyone or purchasable.
    virtual ContributorCharacter RandomCharacter() const { return {}; }
    virtual void PlaySound(ContributorSound) {}
    // A yes/no prompt of low priority; `onAccept` runs when the player agrees.
    virtual void Prompt(const std::string& /*text*/, std::function<void()> /*onAccept*/) {}
    // The report box in the lobby report context, high priority; `onSent` gets the
    // confirmation text when a report was sent.
    virtual void OpenReportBox(const std::string& /*nick*/, const std::string& /*playerId*/,
                               const ContributorCharacter& /*character*/,
                               std::function<void(const std::string& confirmation)> /*onSent*/) {}
    virtual void ChatSystemLine(const std::string& /*text*/) {}
    virtual std::string Localise(const std::string& key) { return key; }

    static ContributorServices& None() {
        static ContributorServices none;
        return none;
    }
};

}  // namespace scrivora
