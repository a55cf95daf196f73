#pragma once
// The key of one chain: the starter's player index and the game round it belongs to.
// Also a Protocol Buffers record (1 PlayerIdx, 2 MajorRound); it keys the chain store's
// wire form, so a map entry without a key reads as (0, 0).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/codec/ProtoFields.h"

namespace scrivora {

struct GameChainIdentifier {
    std::uint8_t PlayerIdx = 0;
    std::uint32_t MajorRound = 0;

    bool operator==(const GameChainIdentifier&) const = default;
    // "[Turn {MajorRound}, pIdx {PlayerIdx}]"
    std::string ToString() const {
        return "[Turn " + std::to_string(MajorRound) + ", pIdx " + std::to_string(PlayerIdx) + "]";
    }

    static constexpr auto ProtoFields() {
        using namespace platform::proto;
        return Fields(Field(1, "PlayerIdx", &GameChainIdentifier::PlayerIdx),
                      Field(2, "MajorRound", &GameChainIdentifier::MajorRound));
    }
};

}  // namespace scrivora

template <>
struct std::hash<scrivora::GameChainIdentifier> {
    std::size_t operator()(const scrivora::GameChainIdentifier& id) const noexcept {
        return (static_cast<std::size_t>(id.MajorRound) << 8U) ^ id.PlayerIdx;
    }
};
