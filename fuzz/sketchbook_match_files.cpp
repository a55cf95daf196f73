// Arbitrary bytes as a saved-match file and as the meta table. Nothing may crash; what
// decodes encodes again and decodes to the same kind, and its export lists and text form
// can be built.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <typeinfo>

#include "core/MiscFunctions.h"
#include "platform/codec/ProtoCodec.h"
#include "sketchbook/matches/SavedMatch.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace scrivora;
    const std::span<const std::uint8_t> bytes(data, size);
    if (auto match = DecodeSavedMatch(bytes)) {
        const auto again = DecodeSavedMatch(EncodeSavedMatch(*match));
        if (again == nullptr) std::abort();
        const auto& decoded = *match;
        const auto& redecoded = *again;
        if (typeid(redecoded) != typeid(decoded)) std::abort();
        const auto all = match->GetAllImages();
        const auto some = match->GetAllImagesOf(match->Id);
        if (some.size() > all.size()) std::abort();
        for (const auto& e : all) (void)e.Identifier();
        (void)match->ToString();
        (void)match->ConvertPixelArtToVector(all.empty() ? std::span<const LineInformation>{} : all.front().Lines);
    }
    MatchMetaInfoTable table;
    if (platform::proto::DecodeInto(bytes, table)) (void)platform::proto::Encode(table);
    return 0;
}
