#pragma once
// One match vote on a chain: whether its last guess matches its start word. The Chain
// mode's records carry it (ChainModeMessages::WordMatchVote) and the chain summaries keep
// the votes cast on each chain, so it lives here, below the mode.
// Wire form: 1 PlayerIdx (byte), 2 Accept, 3 AutoAcceptOnTimeout.
#include <cstdint>
#include <string>

#include "platform/codec/ProtoFields.h"

namespace scrivora {

class WordMatchVote {
public:
    WordMatchVote() = default;  // for reading
    WordMatchVote(std::uint8_t playerIdx, bool accept, bool autoAcceptOnTimeout)
        : PlayerIdx(playerIdx), Accept(accept), AutoAcceptOnTimeout(autoAcceptOnTimeout) {}

    std::uint8_t PlayerIdx = 0;
    bool Accept = false;
    bool AutoAcceptOnTimeout = false;

    // Votes are the same when cast by the same player: a list tested with Contains before
    // adding holds one vote per voter.
    bool Equals(const WordMatchVote& other) const { return PlayerIdx == other.PlayerIdx; }
    bool operator==(const WordMatchVote& other) const { return Equals(other); }
    std::size_t GetHashCode() const { return PlayerIdx; }
    // "(pIdx {0}: {1})"
    std::string ToString() const {
        return "(pIdx " + std::to_string(PlayerIdx) + ": " + (Accept ? "True" : "False") + ")";
    }

    static constexpr auto ProtoFields() {
        using namespace platform::proto;
        return Fields(Field(1, "PlayerIdx", &WordMatchVote::PlayerIdx), Field(2, "Accept", &WordMatchVote::Accept),
                      Field(3, "AutoAcceptOnTimeout", &WordMatchVote::AutoAcceptOnTimeout));
    }
};

}  // namespace scrivora
