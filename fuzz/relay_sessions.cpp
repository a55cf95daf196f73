// Arbitrary packets into the relay's session handling, from three connections of which
// two are in one match. The input is cut into packets at 0xFE 0xFE markers; the first
// byte of each picks the sending connection, and the clock moves on between packets.
// Nothing may crash, and everything the relay sends must decode as its record.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "tools/relay/RelaySessions.h"

namespace {

using namespace scrivora;
using Bytes = std::vector<std::uint8_t>;

void Feed(RelaySessions& sessions, RelayConnectionId from, const Bytes& packet, std::int64_t nowMs, RelayActions& out) {
    PooledReader reader(MessageReader::Get(packet));
    sessions.HandlePacket(from, *reader, nowMs, out);
}

template <typename Record>
void MustDecode(const Bytes& payload) {
    PooledReader reader(MessageReader::Get(payload));
    Record record;
    try {
        record.ReadFrom(*reader);
    } catch (const std::exception&) {
        std::abort();
    }
}

void CheckActions(const RelayActions& actions) {
    for (const auto& send : actions.sends) {
        switch (send.tag) {
            case PlayerMessageTags::CreateGame: MustDecode<GameCreatedMsg>(send.payload); break;
            case PlayerMessageTags::JoinGame: MustDecode<JoinGameMsg>(send.payload); break;
            case PlayerMessageTags::PresenceChanged: MustDecode<MatchPresenceMsg>(send.payload); break;
            case PlayerMessageTags::GameDataBroadcast: MustDecode<GameDataMsg>(send.payload); break;
            case PlayerMessageTags::GameDataSelective: MustDecode<SelectiveGameDataMsg>(send.payload); break;
            default: std::abort();  // the relay sends nothing else on its own from packets
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    RelayServerConfig config;
    config.maxPlayersPerMatch = 4;
    config.missingTimeoutMs = 1000;
    RelaySessions sessions(config);
    for (RelayConnectionId id = 1; id <= 3; ++id) {
        HandshakeMsg hello;
        hello.PlayfabTitleUserId = std::string("p").append(std::to_string(id));
        sessions.AddConnection(id, hello);
    }
    RelayActions setup;
    Feed(sessions, 1, {0, 0, 0}, 0, setup);              // p1 creates match 1
    Feed(sessions, 2, {4, 0, 1, 1, 0, 0, 0}, 0, setup);  // p2 joins it
    if (sessions.MatchIds().size() != 1) std::abort();

    const std::span<const std::uint8_t> input(data, size);
    std::int64_t nowMs = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= input.size(); ++i) {
        const bool end = i == input.size();
        if (!end && !(input[i] == 0xFE && i + 1 < input.size() && input[i + 1] == 0xFE)) continue;
        if (i > start) {
            const RelayConnectionId from = 1 + input[start] % 3;
            const Bytes packet(input.begin() + static_cast<std::ptrdiff_t>(start + 1),
                               input.begin() + static_cast<std::ptrdiff_t>(i));
            RelayActions actions;
            Feed(sessions, from, packet, nowMs, actions);
            CheckActions(actions);
            nowMs += 300;
        }
        start = i + 2;
        ++i;
    }
    RelayActions ending;
    sessions.ConnectionEnded(2, false, nowMs, ending);
    sessions.ExpireMissing(nowMs + config.missingTimeoutMs, ending);
    sessions.ConnectionEnded(1, true, nowMs, ending);
    CheckActions(ending);
    return 0;
}
