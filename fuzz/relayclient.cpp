// The relay client's decoders of outside input. The first byte picks the decoder:
//   even: a packet from the relay, through the game connection's message handler (every
//         relay message kind, bad lengths and counts, unknown tags);
//   odd:  the stored port history text, through its JSON reader.
// Neither may crash, hang or leak; parsed packets only queue main-thread actions, which
// are discarded after each input.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "core/log/LogHandler.h"
#include "net/client/SkiffConnectionHandler.h"
#include "net/client/SkiffGameConnection.h"
#include "net/client/SkiffRelayServerHandler.h"
#include "platform/netio/IoService.h"
#include "platform/runtime/MemoryKeyValueStore.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "transport/MessageReader.h"
#include "transport/SystemTransportRuntime.h"

namespace {

struct Rig {
    Rig() {
        scrivora::EngineLog::SetHandler(std::make_shared<scrivora::SilentLogHandler>());
        relays = std::make_unique<scrivora::SkiffRelayServerHandler>(store);
        handler = scrivora::SkiffConnectionHandler::Create(runtime, transport, *relays, {});
        game = scrivora::SkiffGameConnection::Create(handler);
    }
    scrivora::platform::IoService io;
    std::shared_ptr<scrivora::SystemTransportRuntime> transport =
        std::make_shared<scrivora::SystemTransportRuntime>(io);
    scrivora::platform::Runtime runtime;
    scrivora::platform::MemoryKeyValueStore store;
    std::unique_ptr<scrivora::SkiffRelayServerHandler> relays;
    std::shared_ptr<scrivora::SkiffConnectionHandler> handler;
    std::shared_ptr<scrivora::SkiffGameConnection> game;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Rig rig;
    if (size == 0) return 0;
    const std::span<const std::uint8_t> rest(data + 1, size - 1);
    if ((data[0] & 1) == 0) {
        rig.game->HandleMessage(scrivora::MessageReader::Get(rest));
        rig.handler->DiscardQueuedActions();
    } else {
        std::string error;
        (void)scrivora::SkiffRelayServerHandler::HistoryFromJson(std::string(rest.begin(), rest.end()), error);
    }
    return 0;
}
