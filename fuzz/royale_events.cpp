// Event answers of the battle-royale service, decoded as the connector does (the subtype
// named in the message decides the class).
#include "fuzz/royale_records.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    royale_fuzz::Quiet();
    std::unique_ptr<scrivora::BRMatchEvent> event;
    if (!scrivora::platform::proto::DecodeNew(std::span<const std::uint8_t>(data, size), event)) return 0;
    if (!event) std::abort();
    const scrivora::platform::Bytes again = scrivora::platform::proto::Encode(*event);
    std::unique_ptr<scrivora::BRMatchEvent> back;
    if (!scrivora::platform::proto::DecodeNew(again, back) || scrivora::platform::proto::Encode(*back) != again)
        std::abort();
    if (auto* end = dynamic_cast<scrivora::RoundEndInfo*>(event.get())) (void)end->PlayerOut("a");
    return 0;
}
