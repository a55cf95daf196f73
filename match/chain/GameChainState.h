#pragma once
// The whole chain store of a match in one message (header 96): the host sends it to a
// player who rejoins. Map entries carry the key in field 1 and one field-2 element per
// segment of the chain, in chain order.
#include <memory>
#include <string_view>
#include <vector>

#include "match/chain/GameChainIdentifier.h"
#include "match/chain/GameChainSegments.h"
#include "net/party/PartyMessage.h"
#include "net/party/WireOrderedCollections.h"

namespace scrivora::CommonGameModeMessages {

class GameChainState final : public PartyMessageOf<GameChainState> {
public:
    static constexpr PartyMessageHeader kPartyMessageHeader{96};
    static constexpr std::string_view kTypeName = "GameChainState";

    using Chain = std::vector<std::shared_ptr<GameChainSegment>>;
    WireOrderedMap<GameChainIdentifier, Chain> GameChainByIdx;

    static constexpr auto ProtoFields() {
        using namespace platform::proto;
        return Fields(Field(1, "GameChainByIdx", &GameChainState::GameChainByIdx));
    }
};

}  // namespace scrivora::CommonGameModeMessages
