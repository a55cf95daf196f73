// Outside input of the file layout, web, compression and platform helpers of the core:
// word-list ids and file names that become paths, authentication error bodies, access-
// denied messages, gzip data, Protocol Buffers records and addresses handed to the system.
// Besides crashes it checks that an accepted name never leads out of its folder and that
// an encoded id holds only address-safe characters.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "core/AsyncWebHelper.h"
#include "core/log/LogHandler.h"
#include "core/MiscFunctions.h"
#include "core/UrlOpener.h"
#include "core/ValueExtensions.h"
#include "core/ZipUtility.h"
#include "core/ZoIO.h"
#include "platform/runtime/FileHelper.h"

namespace {

using namespace scrivora;

void Require(bool condition) {
    if (!condition) std::abort();
}

struct FuzzRecord {
    std::int32_t number = 0;
    std::string text;
    std::vector<std::int32_t> list;
    static constexpr auto ProtoFields() {
        using namespace scrivora::platform::proto;
        return Fields(Field(1, "number", &FuzzRecord::number), Field(2, "text", &FuzzRecord::text),
                      Field(3, "list", &FuzzRecord::list));
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        EngineLog::SetHandler(std::make_shared<SilentLogHandler>());
        return true;
    }();
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::span<const std::uint8_t> bytes(data, size);

    const std::filesystem::path folder = "/product/cached";
    if (ZoIO::IsValidWordlistId(text)) {
        Require(platform::FileHelper::IsInsideFolder(folder, folder / (std::string(text) + ".zowl")));
    }
    if (ZoIO::IsValidFileName(text)) {
        Require(platform::FileHelper::IsInsideFolder(folder, folder / (std::string(text) + ".zom")));
    }

    const AuthError error = ParseAuthError(text);
    Require(static_cast<std::int32_t>(error) >= 0 && static_cast<std::int32_t>(error) <= 6);

    if (auto path = ExceptionExt::TryGetPath(text)) Require(path->size() <= size);

    (void)ZipUtility::Decompress(bytes);

    FuzzRecord record;
    if (MiscFunctions::Deserialize(bytes, record)) {
        FuzzRecord again;
        Require(MiscFunctions::Deserialize(MiscFunctions::GetProtobuf(record), again));
        Require(again.number == record.number && again.text == record.text && again.list == record.list);
    }

    (void)UrlOpener::IsOpenable(text);
    for (char c : UrlOpener::UrlEncode(text)) {
        const bool safe = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' ||
                          c == '.' || c == '_' || c == '~' || c == '%';
        Require(safe);
    }
    return 0;
}
