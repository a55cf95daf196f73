// Word lists from outside as the sketchbook meets them: the first byte picks a ".zowl"
// file text (hosted in a registry and looked up by its id and save id), or one of the
// hub's answers (a list, a verdict, a container of hits, a search). Whatever decodes must
// encode again and decode to the same fields; nothing may crash or touch the disk with an
// id outside the code alphabet.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "core/ZoIO.h"
#include "core/log/LogHandler.h"
#include "match/wordlist/WordlistHubMessages.h"
#include "platform/codec/ProtoCodec.h"
#include "sketchbook/wordlists/WordlistRegistry.h"

using namespace scrivora;

namespace {

template <typename T>
void RoundTrip(std::span<const std::uint8_t> bytes) {
    T decoded{};
    if (!platform::proto::DecodeInto(bytes, decoded)) return;
    const platform::Bytes again = platform::proto::Encode(decoded);
    T back{};
    if (!platform::proto::DecodeInto(again, back)) std::abort();
    if (platform::proto::Encode(back) != again) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        EngineLog::SetHandler(std::make_shared<SilentLogHandler>());
        return true;
    }();
    (void)quiet;
    if (size == 0) return 0;
    const std::span<const std::uint8_t> rest(data + 1, size - 1);
    const std::string_view text(reinterpret_cast<const char*>(rest.data()), rest.size());
    switch (data[0] % 5) {
        case 0: {
            std::string error;
            auto list = ZoWordlist::FromJson(text, error);
            if (!list) return 0;
            auto hosted = std::make_shared<ZoWordlist>(std::move(*list));
            // A layout of its own: a hub code reaches the cache folder, never a player's.
            static ZoIO files(std::filesystem::temp_directory_path() / "scrivora-fuzz-wordlists");
            WordlistRegistry registry(files);
            registry.Host(hosted);
            // Only the in-memory steps may answer: a hosted id or save id, never the disk.
            if (!hosted->Id.empty() && registry.HasWordlistLocally(hosted->Id) != hosted) std::abort();
            if (registry.HasWordlistLocally(hosted->SaveId) == nullptr) std::abort();
            (void)WordlistMetaInfo::FromWordlist(*hosted, true).Status("me");
            registry.Remove(*hosted);
            if (!registry.HostedLists().empty()) std::abort();
            return 0;
        }
        case 1: RoundTrip<ZoWordlist>(rest); return 0;
        case 2: RoundTrip<FlaggedWordlist>(rest); return 0;
        case 3: RoundTrip<WordlistMetaInfoContainer>(rest); return 0;
        default: RoundTrip<WordlistRequest>(rest); return 0;
    }
}
