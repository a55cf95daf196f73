// The bodies the local battle-royale service takes in (a drawing submission, a thumbnail
// request) and the thumbnail answer the client takes in.
#include "fuzz/royale_records.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    royale_fuzz::Quiet();
    const std::span<const std::uint8_t> bytes(data, size);
    scrivora::LineInformationCollection lines;
    royale_fuzz::RoundTrip(bytes, lines);
    scrivora::ThumbNailRequest request;
    royale_fuzz::RoundTrip(bytes, request);
    scrivora::ThumbNailResponse response;
    royale_fuzz::RoundTrip(bytes, response);
    return 0;
}
