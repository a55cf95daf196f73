// Outside bytes through the record codec and the JSON helpers. The first byte picks the
// decoder; whatever decodes must encode again, and (for records whose constructors leave
// their lists empty, so that appending on decode does not add to them) reach stable bytes.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <string_view>

#include "platform/codec/ProtoCodec.h"
#include "platform/codec/ProtoJson.h"
#include "platform/codec/tests/CodecTestRecords.h"

namespace {

using namespace scrivora::platform;
using namespace scrivora::platform::codectest;

// Decodes, then checks that encoding is stable from the second round on (the first round may
// turn a zero that is not written into the constructor's non-zero default).
template <class T, bool kStable = true>
void RoundTripInto(std::span<const std::uint8_t> bytes) {
    T first;
    if (!proto::DecodeInto(bytes, first)) return;
    const Bytes once = proto::Encode(first);
    (void)proto::ToJson(first);
    if (!kStable) return;
    T second;
    if (!proto::DecodeInto(once, second)) std::abort();
    const Bytes twice = proto::Encode(second);
    T third;
    if (!proto::DecodeInto(twice, third)) std::abort();
    if (proto::Encode(third) != twice) std::abort();
}

void RoundTripDrawing(std::span<const std::uint8_t> bytes) {
    std::unique_ptr<Drawing> first;
    if (!proto::DecodeNew(bytes, first)) return;
    std::unique_ptr<Drawing> second;
    if (!proto::DecodeNew(proto::Encode(*first), second)) std::abort();
    const Bytes twice = proto::Encode(*second);
    std::unique_ptr<Drawing> third;
    if (!proto::DecodeNew(twice, third)) std::abort();
    if (third->Kind() != first->Kind() || proto::Encode(*third) != twice) std::abort();
}

void JsonIntoRecords(std::span<const std::uint8_t> bytes) {
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    auto json = ParseJson(text);
    if (!json) return;
    (void)DumpJson(*json);
    Holder holder;
    (void)proto::FromJson(*json, holder);
    Stroke stroke;
    (void)proto::FromJson(*json, stroke);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::span<const std::uint8_t> rest(data + 1, size - 1);
    switch (data[0] % 6) {
        case 0: RoundTripInto<Stroke>(rest); break;
        case 1: RoundTripDrawing(rest); break;
        case 2: RoundTripInto<Holder, false>(rest); break;
        case 3: RoundTripInto<Chain>(rest); break;
        case 4: JsonIntoRecords(rest); break;
        default: RoundTripInto<ChainTable>(rest); break;
    }
    return 0;
}
