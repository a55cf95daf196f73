// Outside bytes as one of the gift and makers' service inputs: the first byte picks the
// reader, the rest is the input. Decoded records are encoded again and must decode to the
// same bytes.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <string_view>

#include "account/GiftTypes.h"
#include "account/MakersService.h"
#include "account/PlayfabGiftHistoryHandler.h"
#include "account/ProfileMessages.h"
#include "platform/codec/ProtoCodec.h"

namespace {

using namespace scrivora;

// Feeds bytes to the decoders and aborts when an accepted record does not survive being written
// and read back. RoundTrip does this for most of the message types by comparing two encodings,
// while the badge case compares decoded values. The remaining cases only decode, so there a crash
// is the sole failure. Refused input is a normal end in all of them.
template <class T>
void RoundTrip(std::span<const std::uint8_t> bytes) {
    T record;
    if (!platform::proto::DecodeInto(bytes, record)) return;
    // This first encoding is the reference, not the input, because one message can be written in
    // several valid ways.
    const auto once = platform::proto::Encode(record);
    T again;
    // The order matters: the second record is encoded only once its decoding has succeeded.
    if (!platform::proto::DecodeInto(once, again) || platform::proto::Encode(again) != once) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::span<const std::uint8_t> bytes(data + 1, size - 1);
    // The remainder is 0 to 8 and each value has a case, so no default is needed.
    switch (data[0] % 9) {
        case 0: {
            // A user-data map whose keys and values come from the input, split at newlines.
            PlayfabGiftHistoryHandler::UserData userData;
            std::size_t start = 0;
            // The text "a\n1\nb\n2" gives a the value 1 and b the value 2. A newline at the very
            // end puts start at the text's size, which ends the loop.
            while (start < text.size()) {
                const auto key_end = text.find('\n', start);
                // A last key with no newline after it has no value and is dropped.
                if (key_end == std::string_view::npos) break;
                const auto value_end = text.find('\n', key_end + 1);
                // For "k\nvv\n" the newlines are at 1 and 4, so the length is 4 - 1 - 1 = 2.
                // Without a closing newline the value runs to the end of the text.
                const auto value =
                    text.substr(key_end + 1,
                                value_end == std::string_view::npos ? std::string_view::npos : value_end - key_end - 1);
                // A repeated key keeps its last value, and an empty key is possible when a line is
                // blank.
                userData[std::string(text.substr(start, key_end - start))] =
                    platform::Json::object({{"Value", std::string(value)}});
                if (value_end == std::string_view::npos) break;
                start = value_end + 1;
            }
            for (const auto& entry : PlayfabGiftHistoryHandler::UserDataToGiftHistory(userData))
                (void)entry.TimeItWasSent();  // every entry has its time
            break;
        }
        case 1: {
            const auto json = platform::ParseJson(text);
            if (json) {
                (void)DecodeGiftingResponse(*json, nullptr);
                (void)DecodeInventoryResponse(*json, nullptr);
            }
            break;
        }
        case 2: {
            const auto badges = DecodeBadges(text);
            if (badges) {
                // Values are compared here rather than text, so the input may be laid out
                // differently from what EncodeBadges writes.
                const auto again = DecodeBadges(EncodeBadges(*badges));
                if (!again || *again != *badges) std::abort();
            }
            break;
        }
        case 3: RoundTrip<ReferralResponse>(bytes); break;
        case 4: RoundTrip<ReferralRequest>(bytes); break;
        case 5: {
            // Owns whatever the decoder creates and frees it at the end of the case, whether or
            // not decoding succeeded.
            std::unique_ptr<profile::PlayerProfileResponse> decoded;
            (void)platform::proto::DecodeNew(bytes, decoded);
            break;
        }
        case 6: RoundTrip<profile::ChatUpdateRequest>(bytes); break;
        case 7: RoundTrip<profile::ArtbooksContainer>(bytes); break;
        case 8: RoundTrip<profile::FriendRequestList>(bytes); break;
    }
    return 0;
}
