// Arbitrary payloads into every relay record's decoder. The first byte picks the record,
// the rest is its payload. Decoding may fail only with an error; what decodes must
// encode to bytes that decode to the same encoding again.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <vector>

#include "net/relay/RelayRecords.h"

namespace {

using namespace scrivora;
using Bytes = std::vector<std::uint8_t>;

std::unique_ptr<MsgRW> MakeRecord(std::uint8_t kind) {
    switch (kind % 9) {
        case 0: return std::make_unique<HandshakeMsg>();
        case 1: return std::make_unique<UserPresence>();
        case 2: return std::make_unique<GameCreatedMsg>();
        case 3: return std::make_unique<JoinGameMsg>();
        case 4: return std::make_unique<MatchPresenceMsg>();
        case 5: return std::make_unique<GameDataMsg>();
        case 6: return std::make_unique<SelectiveGameDataMsg>();
        case 7: return std::make_unique<KickRequest>();
        default: return std::make_unique<SetMatchStateMsg>();
    }
}

bool Decode(MsgRW& record, std::span<const std::uint8_t> bytes) {
    PooledReader reader(MessageReader::Get(bytes));
    try {
        record.ReadFrom(*reader);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

Bytes Encode(const MsgRW& record) {
    PooledWriter writer = GetPooledWriter(SendOption::None);
    record.WriteTo(*writer);
    return writer->ToByteArray(false);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const std::uint8_t kind = data[0];
    const std::span<const std::uint8_t> payload(data + 1, size - 1);
    auto record = MakeRecord(kind);
    if (!Decode(*record, payload)) return 0;
    if (auto* presence = dynamic_cast<MatchPresenceMsg*>(record.get())) {
        (void)presence->GetSummary();
        (void)presence->ToString();
    }
    Bytes first;
    try {
        first = Encode(*record);
    } catch (const std::out_of_range&) {
        return 0;  // a decoded record can exceed one writer (a 64000-byte buffer) only by its text forms
    }
    auto again = MakeRecord(kind);
    if (!Decode(*again, first)) std::abort();
    if (Encode(*again) != first) std::abort();
    return 0;
}
