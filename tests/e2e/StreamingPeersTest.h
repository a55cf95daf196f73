#pragma once
// The end-to-end match fixture for streaming tests: every peer has its own streaming hub,
// bound with the peer's contexts around each of its frames, as each client's streaming
// root binds its hub in the game. A test hands a chat service to a peer's hub inside
// BindPeer(peer); the other peers see no stream.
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

    std::shared_ptr<void> BindPeer(Peer& peer) override {
        auto& hub = hubs_[peer.client->Id()];
        if (!hub) hub = std::make_unique<StreamingBridge::Hub>();
        return std::make_shared<StreamingBridge::Hub::Scope>(*hub);
    }

    // Ends the peers' chat services (and the threads of their chat clients) before the
    // test's own queues and chat server go: the hubs outlive the derived test's members.
    void DropHubs() { hubs_.clear(); }

private:
    std::map<std::string, std::unique_ptr<StreamingBridge::Hub>> hubs_;
};

}  // namespace scrivora::e2e
