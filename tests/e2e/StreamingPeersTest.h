#pragma once
// The end-to-end match fixture for streaming tests: every peer has its own streaming hub, as
// each client's streaming root owns one in the game. A test hands a chat service to a peer's
// hub (HubOf) and fills that peer's mode hooks over it; the other peers see no stream.
#include <map>
#include <memory>
#include <string>

#include "streaming/StreamingBridge.h"
#include "tests/e2e/MatchPeersTest.h"

namespace scrivora::e2e {

template <class RoundManager>
class StreamingPeersTest : public MatchPeersTest<RoundManager> {
protected:
    using Peer = MatchPeer<RoundManager>;

    // The hub of the peer with this id, made on first use.
    StreamingBridge& HubOf(const std::string& peerId) {
        auto& hub = hubs_[peerId];
        if (!hub) hub = std::make_unique<StreamingBridge>();
        return *hub;
    }
    StreamingBridge& HubOf(Peer& peer) { return HubOf(peer.client->Id()); }

    // Ends the peers' chat services (and the threads of their chat clients) before the
    // test's own queues and chat server go: the hubs outlive the derived test's members.
    void DropHubs() { hubs_.clear(); }

private:
    std::map<std::string, std::unique_ptr<StreamingBridge>> hubs_;
};

}  // namespace scrivora::e2e
