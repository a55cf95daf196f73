/*
 * Gives the lobby tests a hosted two-player lobby over a fake link and one object that writes down
 * what is asked of the router's partners. The set-up declares the messages first, then builds the
 * link and the controller on it, and last makes that controller the party's lobby. Screen, chat
 * and canvas calls share one list, so a test can check their order across the three roles by
 * comparing plain strings.
 */
#pragma once
// Shared pieces of the lobby networking tests: the message tables with the lobby's own
// message declared, and recording partners of the router.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "lobby/sync/LobbyPartyContext.h"
#include "lobby/sync/LobbyReadyMessages.h"
#include "lobby/sync/LobbyRouterPartners.h"
#include "lobby/sync/LobbySyncController.h"
#include "net/sync/tests/SyncTestSupport.h"

namespace scrivora::lobby_test {

using sync_test::FakeMatchLink;
using sync_test::PayloadOf;

inline void DeclareLobbyMessagesForTests() {
    DeclareNetPartyMessages();
    DeclareSyncPartyMessages();
    DeclareLobbyPartyMessages();
    // Runs last, once the three message sets are declared; a further Declare call belongs above
    // it.
    MessageDispatcher::InitTypes();
}

// The settings tests' lobby: "me" hosting and "bob" over a fake link, synced, the party's
// lobby until the test sets it back to none.
inline void StartHostedLobby(std::shared_ptr<FakeMatchLink>& link, std::unique_ptr<LobbySyncController>& sync,
                             LobbyPartyContext& party) {
    DeclareLobbyMessagesForTests();
    link = std::make_shared<FakeMatchLink>("me", "me", std::vector<std::string>{"me", "bob"});
    sync = std::make_unique<LobbySyncController>(link, nullptr, true, GameSpec{});
    sync->GotFirstSpecMsg = true;
    // Passes a raw pointer while the caller's unique_ptr keeps ownership, so the party has to be
    // reset before `sync` is destroyed.
    party.SetLobbySync(sync.get());
}

// Every call of a partner, as one line ("chat bob: hi", "canvas clear bob 1", ...).
struct RecordingPartners final : ILobbyScreen, ILobbyChat, ILobbyCanvasLink {
    std::vector<std::string> calls;
    bool canvasExists = true;
    // Filled by the test alone: SendStrokesTo records its call but adds no id here.
    std::vector<std::string> streamingTo;

    void OnStartMatch(const std::shared_ptr<GameSpec>&) override { calls.push_back("start"); }
    void BlockReadyForGameStart() override { calls.push_back("block ready"); }
    void ReceiveUserChat(const std::string& id, const std::string& name, const std::string& text) override {
        calls.push_back("chat " + id + " " + name + ": " + text);
    }
    void ReceiveSystemChat(const LobbySystemLine& line) override {
        // An empty argument still leaves the separating space at the end, as in "system
        // GameOptionsChanged "; the settings tests cut that last character off.
        calls.push_back("system " + line.textKey + " " + line.argument);
    }
    bool Exists() const override { return canvasExists; }
    void ReceiveLiveLine(const LineInformation&) override { calls.push_back("canvas live"); }
    void ReceiveResyncLine(const LineInformation&) override { calls.push_back("canvas resync"); }
    void ClearOwnerLayer(const std::string& owner, std::int32_t layer) override {
        calls.push_back("canvas clear " + owner + " " + std::to_string(layer));
    }
    void DeleteOwnerStroke(const std::string& owner, std::int32_t num) override {
        calls.push_back("canvas delete " + owner + " " + std::to_string(num));
    }
    void RecolourOwnerStroke(const std::string& owner, std::int32_t num, std::uint32_t rgb) override {
        // The colour is written in decimal, so 0xFF0000 on bob's stroke 2 gives "canvas recolour
        // bob 2 16711680".
        calls.push_back("canvas recolour " + owner + " " + std::to_string(num) + " " + std::to_string(rgb));
    }
    void RefreshCollaborators() override { calls.push_back("canvas collaborators"); }
    void TakeLineCounts(const std::vector<std::int32_t>&, const std::vector<std::int32_t>&,
                        std::int32_t total) override {
        calls.push_back("canvas counts " + std::to_string(total));
    }
    void DeleteAllStrokesOf(const std::string& id) override { calls.push_back("canvas delete all " + id); }
    void SendLineCountTo(const std::string& id) override { calls.push_back("canvas count to " + id); }
    void SendStrokesTo(const std::string& id) override { calls.push_back("canvas strokes to " + id); }
    bool IsStreamingTo(const std::string& id) const override {
        return std::find(streamingTo.begin(), streamingTo.end(), id) != streamingTo.end();
    }

    // The same object fills all three places, unowned, so it must outlive whatever uses the
    // result.
    LobbyRouterPartners All() { return LobbyRouterPartners{this, this, this}; }
};

}  // namespace scrivora::lobby_test
