#pragma once
// The relay client's SkiffMatch as the send controllers see it: forwards the queries and
// sends, and re-raises the match's events. Main thread only, like SkiffMatch.
#include <functional>
#include <memory>
#include <string>

#include "net/sync/ISkiffMatchLink.h"
#include "platform/runtime/Callback.h"

namespace scrivora {

class SkiffMatch;

class SkiffMatchLink final : public ISkiffMatchLink {
public:
    // localPlayerId: the logged-in player's PlayfabTitleUserId (empty before login).
    SkiffMatchLink(std::shared_ptr<SkiffMatch> match, std::function<std::string()> localPlayerId);
    ~SkiffMatchLink() override;
    SkiffMatchLink(const SkiffMatchLink&) = delete;
    SkiffMatchLink& operator=(const SkiffMatchLink&) = delete;

    SkiffMatch& Match() { return *match_; }

    std::string HostPlayerId() const override;
    std::string LocalPlayerId() const override;
    SkiffPresence LocalPresence() const override;
    bool IsConnected() const override;
    std::vector<SkiffPresence> KnownPlayers() const override;
    std::optional<SkiffPresence> GetPlayerFromUserId(std::string_view playerId) const override;
    void SendToAll(std::span<const std::uint8_t> payload) override;
    void SendToPlayers(std::span<const std::uint8_t> payload, const std::vector<SkiffPresence>& targets) override;
    void KickUser(const std::string& playerId, std::optional<std::string> translateKeyName) override;
    void SetGameRunning(bool isOngoing) override;
    void TryLeaveNetwork(DCReason reason) override;

private:
    std::shared_ptr<SkiffMatch> match_;
    Callback<std::string()> localPlayerId_;
    platform::SubscriptionId left_ = 0, host_ = 0, data_ = 0, joined_ = 0, gone_ = 0, goneBuffered_ = 0;
};

}  // namespace scrivora
