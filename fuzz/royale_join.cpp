// Join answers and ping answers of the battle-royale service.
#include "fuzz/royale_records.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    royale_fuzz::Quiet();
    const std::span<const std::uint8_t> bytes(data, size);
    scrivora::MatchJoinResponse join;
    royale_fuzz::RoundTrip(bytes, join);
    scrivora::BRLobbyInfo info;
    royale_fuzz::RoundTrip(bytes, info);
    return 0;
}
