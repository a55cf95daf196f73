#pragma once
// The contributor rows' view of the lobby (lobby/canvas/contributors): the relay match's
// players with the names the local settings show (hashed for a streamer who hides names),
// the local player and host, and the avatars of the lobby's match settings record, all
// read from this client's lobby controller. What the lobby screen owns (dialogs, report
// box, chat, sounds, character heads, texts) comes through the hooks, each doing nothing
// while empty; the lobby screen fills them when it builds the canvas panel. One per
// client, living as long as its lobby screen. Main thread only.
#include <functional>
#include <string>

#include "core/TextLookup.h"
#include "lobby/canvas/contributors/ContributorServices.h"
#include "lobby/sync/LobbyPartyContext.h"

namespace scrivora {

class LobbyContributorServices final : public ContributorServices {
public:
    explicit LobbyContributorServices(LobbyPartyContext& party) : party_(party) {}

    // The "hide player names" setting of the streamer options; names shown when empty.
    std::function<bool()> hidePlayerNames;
    std::function<std::optional<ContributorCharacter>(const std::string& avatarId)> characterFor;
    std::function<ContributorCharacter()> randomCharacter;
    std::function<void(ContributorSound)> playSound;
    std::function<void(const std::string& text, std::function<void()> onAccept)> prompt;
    std::function<void(const std::string& nick, const std::string& playerId, const ContributorCharacter&,
                       std::function<void(const std::string&)> onSent)>
        openReportBox;
    std::function<void(const std::string& text)> chatSystemLine;
    const TextLookup* uiTexts = nullptr;

    std::vector<ContributorPlayer> AllPlayersInclMissing() const override;
    std::string LocalPlayerId() const override;
    bool HasLobbyScreen() const override { return party_.Sync() != nullptr; }
    bool LocalIsHost() const override { return party_.LocalUserIsHost(); }
    std::optional<std::vector<std::pair<std::string, std::string>>> SettingsAvatars() const override;
    std::optional<ContributorCharacter> CharacterFor(const std::string& avatarId) const override {
        return characterFor ? characterFor(avatarId) : std::nullopt;
    }
    ContributorCharacter RandomCharacter() const override {
        return randomCharacter ? randomCharacter() : ContributorCharacter{};
    }
    void PlaySound(ContributorSound sound) override {
        if (playSound) playSound(sound);
    }
    void Prompt(const std::string& text, std::function<void()> onAccept) override {
        if (prompt) prompt(text, std::move(onAccept));
    }
    void OpenReportBox(const std::string& nick, const std::string& playerId, const ContributorCharacter& character,
                       std::function<void(const std::string&)> onSent) override {
        if (openReportBox) openReportBox(nick, playerId, character, std::move(onSent));
    }
    void ChatSystemLine(const std::string& text) override {
        if (chatSystemLine) chatSystemLine(text);
    }
    std::string Localise(const std::string& key) override { return UiTextOf(uiTexts, key); }

private:
    LobbyPartyContext& party_;
};

}  // namespace scrivora
