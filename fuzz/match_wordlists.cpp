// Word lists from outside (hub answers, cached and shared files, the host's list id):
// the first byte picks the JSON file form, the hub's Protocol Buffers form, or a list id
// through the word loader's host-following path. Whatever decodes must write again and
// read back; nothing may crash or reach a lookup with an id outside its alphabet.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "core/log/LogHandler.h"
#include "core/ZoIO.h"
#include "match/words/WordLoader.h"
#include "platform/codec/ProtoCodec.h"

using namespace scrivora;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        EngineLog::SetHandler(std::make_shared<SilentLogHandler>());
        return true;
    }();
    (void)quiet;
    if (size == 0) return 0;
    const std::span<const std::uint8_t> rest(data + 1, size - 1);
    const std::string_view text(reinterpret_cast<const char*>(rest.data()), rest.size());
    switch (data[0] % 3) {
        case 0: {
            std::string error;
            auto list = ZoWordlist::FromJson(text, error);
            if (!list) return 0;
            std::string again;
            if (!ZoWordlist::FromJson(list->ToJson(), again)) std::abort();
            (void)list->ToString("me");
            WordLoader loader;
            loader.AssignActiveWordsList(*list);
            (void)loader.GetWords(4, 3, nullptr);
            return 0;
        }
        case 1: {
            ZoWordlist list;
            if (!platform::proto::DecodeInto(rest, list)) return 0;
            ZoWordlist back;
            if (!platform::proto::DecodeInto(platform::proto::Encode(list), back)) std::abort();
            return 0;
        }
        default: {
            WordLoaderHooks hooks;
            hooks.localPlayerIsHost = [] { return std::optional<bool>(false); };
            hooks.findLocalList = [](const std::string& id) -> std::shared_ptr<ZoWordlist> {
                if (!ZoIO::IsValidWordlistId(id)) std::abort();
                return nullptr;
            };
            WordLoader loader(hooks);
            loader.MaybeRequestWordlist(std::string(text));
            return 0;
        }
    }
}
