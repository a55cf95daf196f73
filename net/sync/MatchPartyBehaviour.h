#pragma once
// Base component of every networked match object (players, round managers, pause, chat,
// presentation modules): an owner and quick access to its client's match controller. The owner is
// set by Init when the round manager spawns the object; when the component starts, an
// owned object runs its local or remote start step once. Main thread only.
#include <memory>
#include <string>

#include "net/party/GameSpecRecord.h"
#include "net/sync/MatchSyncController.h"
#include "platform/runtime/Component.h"

namespace scrivora {

class MatchPartyBehaviour : public platform::Component {
public:
    explicit MatchPartyBehaviour(ClientMatchState& client) : client_(client) {}

    // The user id of the player who owns this object; empty: no owner.
    std::string ObjectOwnerPlayfabUserId;
    // The owner's entry in the settings record.
    std::shared_ptr<GameSpecPlayer> AssocSpecPlayer;

    // The controller of this client's running match, or null.
    scrivora::MatchSyncController* MatchSyncController() const { return client_.running; }
    ClientMatchState& ClientMatch() const { return client_; }
    // False without a match controller.
    bool IsHost() const;
    // The match controller's settings record; std::logic_error without a controller.
    const std::shared_ptr<scrivora::GameSpec>& GameSpec() const;
    // False before login (no local id) and without a match controller.
    bool IsOwnedByLocalPlayer() const;
    bool HasOwner() const { return !ObjectOwnerPlayfabUserId.empty(); }

    virtual void Init(const std::shared_ptr<GameSpecPlayer>& ownerSpecPlayer);

protected:
    void OnStarted() override;
    virtual void OnStartRemoteClient() {}
    virtual void OnStartLocalClient() {}

private:
    ClientMatchState& client_;
};

// A component with no fields and no behaviour (kept for the scenes that carry it).
class SendTimedPing final : public platform::Component {};

}  // namespace scrivora
