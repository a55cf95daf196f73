// The trust service's outside input: the rank answer body the client parses and the rating
// body the local service decodes. None may crash; a rank that parses prints back the same,
// and a rating that decodes encodes to bytes that decode to the same rating.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>

#include "lobby/trust/TrustManager.h"
#include "platform/codec/ProtoCodec.h"

using namespace scrivora;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto rank = TrustManager::ParseRankAnswer(text)) {
        if (TrustManager::ParseRankAnswer(std::to_string(*rank)) != rank) std::abort();
    }
    (void)TrustManager::IsValidTitleUserId(text);

    TrustRatingTransfer rating;
    if (platform::proto::DecodeInto(std::span<const std::uint8_t>(data, size), rating)) {
        const platform::Bytes again = platform::proto::Encode(rating);
        TrustRatingTransfer back;
        if (!platform::proto::DecodeInto(again, back) || back.From != rating.From || back.To != rating.To ||
            back.RatingType != rating.RatingType || back.PlayfabKey != rating.PlayfabKey)
            std::abort();
    }
    return 0;
}
