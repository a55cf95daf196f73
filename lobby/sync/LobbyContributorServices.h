#pragma once
// The contributor rows' view of the lobby (lobby/canvas/contributors): the relay match's
// players with the names the local settings show (hashed for a streamer who hides names),
// the local player and host, and the avatars of the lobby's match settings record, all
// read from this client's lobby controller. What the lobby screen owns (dialogs, report
// box, chat, sounds, character heads, texts) comes through the required hooks, which the
// lobby flow of the client fills when it builds the canvas panel. One per
// client, living as long as its lobby screen. Main thread only.
#include <functional>
#include <string>

#include "core/RequiredHook.h"
#include "core/TextLookup.h"
#include "lobby/canvas/contributors/ContributorServices.h"
#include "lobby/sync/LobbyPartyContext.h"

namespace scrivora {

class LobbyContributorServices final : public ContributorServices {
public:
    explicit LobbyContributorServices(LobbyPartyContext& party) : party_(party) {}

    // Required: a streamer who hides player names sees hashed names in the rows.
    RequiredHook<bool()> hidePlayerNames{"LobbyContributorServices", "hidePlayerNames"};
    // Required: the hashed name such a streamer sees, from the client's replacement names.
    RequiredHook<std::string(const std::string& nick)> hashedName{"LobbyContributorServices", "hashedName"};
    // Required: each row shows the head of its player's character.
    RequiredHook<std::optional<ContributorCharacter>(const std::string& avatarId)> characterFor{
        "LobbyContributorServices", "characterFor"};
    // Required: a player whose character is not known yet gets a random character's head.
    RequiredHook<ContributorCharacter()> randomCharacter{"LobbyContributorServices", "randomCharacter"};
    // Required: the rows' toggles and buttons sound.
    RequiredHook<void(ContributorSound)> playSound{"LobbyContributorServices", "playSound"};
    // Required: deleting a player's drawing from the lobby canvas asks first.
    RequiredHook<void(const std::string& text, std::function<void()> onAccept)> prompt{"LobbyContributorServices",
                                                                                       "prompt"};
    // Required: a row's report button opens the report box.
    RequiredHook<void(const std::string& nick, const std::string& playerId, const ContributorCharacter&,
                      std::function<void(const std::string&)> onSent)>
        openReportBox{"LobbyContributorServices", "openReportBox"};
    // Required: a sent report's confirmation shows as a line of the lobby chat.
    RequiredHook<void(const std::string& text)> chatSystemLine{"LobbyContributorServices", "chatSystemLine"};
    const TextLookup* uiTexts = nullptr;

    std::vector<ContributorPlayer> AllPlayersInclMissing() const override;
    std::string LocalPlayerId() const override;
    bool HasLobbyScreen() const override { return party_.Sync() != nullptr; }
    bool LocalIsHost() const override { return party_.LocalUserIsHost(); }
    std::optional<std::vector<std::pair<std::string, std::string>>> SettingsAvatars() const override;
    std::optional<ContributorCharacter> CharacterFor(const std::string& avatarId) const override {
        return characterFor(avatarId);
    }
    ContributorCharacter RandomCharacter() const override { return randomCharacter(); }
    void PlaySound(ContributorSound sound) override { playSound(sound); }
    void Prompt(const std::string& text, std::function<void()> onAccept) override { prompt(text, std::move(onAccept)); }
    void OpenReportBox(const std::string& nick, const std::string& playerId, const ContributorCharacter& character,
                       std::function<void(const std::string&)> onSent) override {
        openReportBox(nick, playerId, character, std::move(onSent));
    }
    void ChatSystemLine(const std::string& text) override { chatSystemLine(text); }
    std::string Localise(const std::string& key) override { return UiTextOf(uiTexts, key); }

private:
    LobbyPartyContext& party_;
};

}  // namespace scrivora
