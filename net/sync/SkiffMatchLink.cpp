// Adapts the relay match to the send controllers: forwards queries and sends, re-raises events.
#include "net/sync/SkiffMatchLink.h"

#include <stdexcept>

#include "net/client/SkiffMatch.h"

namespace scrivora {

// Each forwarded event takes one subscription on the match, whose lambda holds this object's
// address and re-raises the event on the link's own member. Queries and sends go the other way,
// straight to the match, so the link keeps no copy of the player list or host. The subscription
// ids are kept because the destructor needs them to take the lambdas off again. A null match is
// refused before the first subscription.
SkiffMatchLink::SkiffMatchLink(std::shared_ptr<SkiffMatch> match, std::function<std::string()> localPlayerId)
    : match_(std::move(match)), localPlayerId_(std::move(localPlayerId)) {
    if (!match_) throw std::invalid_argument("SkiffMatchLink needs a match");
    left_ =
        match_->OnNetworkLeft.Subscribe([this](std::int32_t id, DCReason reason) { OnNetworkLeft.Invoke(id, reason); });
    host_ = match_->OnHostPromotion.Subscribe([this](std::string id) { OnHostPromotion.Invoke(id); });
    data_ = match_->OnDataMessageRecd.Subscribe(
        [this](SkiffMatch*, const SkiffPresence& sender, std::span<const std::uint8_t> payload) {
            OnDataMessageRecd.Invoke(sender, payload);
        });
    // The match hands over a reference and the link passes on its address, so subscribers must
    // copy the presence if they need it after the call.
    joined_ = match_->OnRemotePlayerJoined.Subscribe(
        [this](SkiffMatch*, const SkiffPresence& presence) { OnRemotePlayerJoined.Invoke(&presence); });
    gone_ = match_->OnRemotePlayerLeft.Subscribe(
        [this](SkiffMatch*, const SkiffPresence& presence) { OnRemotePlayerLeft.Invoke(&presence); });
    goneBuffered_ = match_->OnRemotePlayerLeftBuffered.Subscribe(
        [this](SkiffMatch*, const SkiffPresence& presence) { OnRemotePlayerLeftBuffered.Invoke(&presence); });
}

// The link co-owns the match, which may outlive it; a subscription left behind would call into a
// destroyed link.
SkiffMatchLink::~SkiffMatchLink() {
    match_->OnNetworkLeft.Unsubscribe(left_);
    match_->OnHostPromotion.Unsubscribe(host_);
    match_->OnDataMessageRecd.Unsubscribe(data_);
    match_->OnRemotePlayerJoined.Unsubscribe(joined_);
    match_->OnRemotePlayerLeft.Unsubscribe(gone_);
    match_->OnRemotePlayerLeftBuffered.Unsubscribe(goneBuffered_);
}

std::string SkiffMatchLink::HostPlayerId() const { return match_->HostPlayerId(); }

// With no callback set the id is empty, the same answer as before login.
std::string SkiffMatchLink::LocalPlayerId() const { return localPlayerId_ ? localPlayerId_() : std::string(); }

// Until the match knows its local player, this builds a presence from the id alone, with an empty
// second argument.
SkiffPresence SkiffMatchLink::LocalPresence() const {
    if (const auto& local = match_->LocalPlayer()) return *local;
    return SkiffPresence(LocalPlayerId(), "");
}

bool SkiffMatchLink::IsConnected() const { return match_->Handler().IsConnected(); }

// Players marked missing are included, so callers have to test IsMissing themselves.
std::vector<SkiffPresence> SkiffMatchLink::KnownPlayers() const { return match_->AllPlayersInclMissing(); }

std::optional<SkiffPresence> SkiffMatchLink::GetPlayerFromUserId(std::string_view playerId) const {
    return match_->GetPlayerFromUserId(std::string(playerId));
}

void SkiffMatchLink::SendToAll(std::span<const std::uint8_t> payload) { match_->SendToAll(payload); }

void SkiffMatchLink::SendToPlayers(std::span<const std::uint8_t> payload, const std::vector<SkiffPresence>& targets) {
    match_->SendToPlayers(payload, targets);
}

void SkiffMatchLink::KickUser(const std::string& playerId, std::optional<std::string> translateKeyName) {
    match_->KickUser(playerId, std::move(translateKeyName));
}

void SkiffMatchLink::SetGameRunning(bool isOngoing) { match_->SetGameRunning(isOngoing); }

void SkiffMatchLink::TryLeaveNetwork(DCReason reason) { match_->TryLeaveNetwork(reason); }

}  // namespace scrivora
