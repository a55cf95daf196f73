/*
 * Stands in for the relay match around a contributor list: the services answer from plain fields
 * and record what the list asks of them, and the rig joins them to a lobby canvas and a UI root. A
 * test sets the players, then feeds a stroke, and the canvas refresh makes the list read the
 * services again. Tests build the strip or list themselves and attach it to the canvas.
 */
#pragma once
// A lobby canvas as player "me" with a contributor strip or phone list built in code, the
// relay match's players scripted, and the dialogs answered by the test.
#include <functional>
#include <string>
#include <vector>

#include "lobby/canvas/contributors/ContributorBuilder.h"
#include "lobby/canvas/tests/LobbyCanvasTestRig.h"

namespace scrivora::testing {

struct ScriptedContributorServices final : ContributorServices {
    std::vector<ContributorPlayer> players;
    bool lobbyScreen = true, host = false, accept = true;
    std::vector<std::pair<std::string, std::string>> avatars;
    std::vector<std::string> prompts, reports, chat;
    std::vector<ContributorSound> sounds;
    std::string confirmation = "Report sent";

    std::vector<ContributorPlayer> AllPlayersInclMissing() const override { return players; }
    std::string LocalPlayerId() const override { return "me"; }
    bool HasLobbyScreen() const override { return lobbyScreen; }
    bool LocalIsHost() const override { return host; }
    std::optional<std::vector<std::pair<std::string, std::string>>> SettingsAvatars() const override {
        // Without a lobby screen there is no record at all, which differs from a record with no
        // avatars.
        if (!lobbyScreen) return std::nullopt;
        return avatars;
    }
    std::optional<ContributorCharacter> CharacterFor(const std::string& avatarId) const override {
        // Only the id "unknown" has no character; other ids, even blank ones, get one without
        // sprites.
        if (avatarId == "unknown") return std::nullopt;
        return ContributorCharacter{avatarId, nullptr, nullptr};
    }
    ContributorCharacter RandomCharacter() const override { return {"random", nullptr, nullptr}; }
    void PlaySound(ContributorSound s) override { sounds.push_back(s); }
    void Prompt(const std::string& text, std::function<void()> onAccept) override {
        prompts.push_back(text);
        // The answer comes inside the call, so effects can be checked right after the press. A
        // refused prompt is still recorded.
        if (accept) onAccept();
    }
    void OpenReportBox(const std::string& nick, const std::string& id, const ContributorCharacter&,
                       std::function<void(const std::string&)> onSent) override {
        reports.push_back(nick + "/" + id);
        onSent(confirmation);
    }
    void ChatSystemLine(const std::string& text) override { chat.push_back(text); }
};

struct ContributorRig {
    LobbyCanvasRig c;
    ScriptedContributorServices services;
    platform::SceneObject* ui = nullptr;

    ContributorRig() {
        ui = platform::SceneObject::Create(c.rig.runtime, "UI");
        platform::RectTransform::Of(*ui).SetSizeDelta({1280, 720});
    }
    // Replaces the whole list but refreshes no rows; follow it with StrokeOf or
    // UpdateCollaborators.
    void Players(std::vector<ContributorPlayer> players) { services.players = std::move(players); }
    // A stroke of another player; the canvas then refreshes its contributor rows.
    void StrokeOf(const std::string& owner, std::int32_t ident) { c.canvas->ReceiveLine(Remote(owner, ident), false); }
};

}  // namespace scrivora::testing
