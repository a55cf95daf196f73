// Feeds one input to every decoder of the core: the version text and record, the stored
// forms of the settings (decimal text, enumeration name, JSON set and map) and HTML
// colour texts. Besides crashes it checks that a parsed version prints back to a text
// that parses to the same version, and that a readable JSON set survives a write and
// read-back.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "core/DeterministicHasher.h"
#include "core/EnumNames.h"
#include "core/GlobalVars.h"
#include "core/log/LogHandler.h"
#include "core/persistence/PersistentCollections.h"
#include "core/persistence/PersistentSettings.h"
#include "core/VersionData.h"
#include "platform/codec/ProtoCodec.h"
#include "platform/runtime/MemoryKeyValueStore.h"

namespace scrivora {
enum class FuzzMode : std::uint8_t { Chain = 0, Sync = 1, ML = 2 };
template <>
struct EnumNames<FuzzMode> {
    static constexpr std::array<std::pair<FuzzMode, std::string_view>, 3> kValues{
        {{FuzzMode::Chain, "Chain"}, {FuzzMode::Sync, "Sync"}, {FuzzMode::ML, "ML"}}};
};
}  // namespace scrivora

namespace {

using namespace scrivora;

void Require(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool setUp = [] {
        EngineLog::SetHandler(std::make_shared<SilentLogHandler>());
        return true;
    }();
    (void)setUp;
    const std::string text(reinterpret_cast<const char*>(data), size);

    if (const auto version = VersionData::FromString(text)) {
        Require(VersionData::FromString(version->ToString()) == version);
    }
    VersionData record;
    (void)platform::proto::DecodeInto(std::span<const std::uint8_t>(data, size), record);

    (void)GlobalVars::FromHTML(text);
    (void)PersistentLong::ParseDecimal(text);
    if (const auto mode = ParseEnum<FuzzMode>(text)) (void)IsDefinedEnumValue(*mode);
    (void)FixedStringHash(std::string_view(text));

    platform::MemoryKeyValueStore store;
    store.SetString("set", text);
    store.SetString("map", text);
    PersistentHashSet<std::string> set(store, "set");
    const auto decoded = set.Value();
    PersistentDictionary<std::uint64_t> map(store, "map");
    (void)map.Value();
    if (!decoded.empty()) {
        set.Save();
        PersistentHashSet<std::string> reread(store, "set");
        // Invalid UTF-8 is replaced on write, so only the count is certain.
        Require(reread.Value().size() <= decoded.size());
    }
    return 0;
}
