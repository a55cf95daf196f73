// Payloads from peers through the lobby controller and the lobby router. The first byte
// picks the sender (host, a player, a stranger, the local player) and whether the local
// player hosts; the rest is the payload. Any bytes are logged and dropped or handled, never
// a crash; a host command from a sender that is not the host never reaches its effect, and
// a chat line never reaches the log with markup or past its cap.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>

#include "core/log/LogHandler.h"
#include "lobby/sync/LobbyMsgRouter.h"
#include "lobby/tests/LobbySyncTestSupport.h"

using namespace scrivora;

namespace {

bool Setup() {
    EngineLog::SetHandler(std::make_shared<SilentLogHandler>());
    lobby_test::DeclareLobbyMessagesForTests();
    return true;
}

struct Effects final : ILobbyScreen, ILobbyChat, ILobbyCanvasLink {
    bool hostEffect = false;
    void OnStartMatch(const std::shared_ptr<GameSpec>&) override { hostEffect = true; }
    void BlockReadyForGameStart() override { hostEffect = true; }
    void ReceiveUserChat(const std::string&, const std::string& name, const std::string& text) override {
        if (name.find('<') != std::string::npos && name.find('>') != std::string::npos) std::abort();
        if (text.size() > 200 * 3) std::abort();
    }
    bool Exists() const override { return true; }
    void ReceiveResyncLine(const LineInformation&) override { hostEffect = true; }
    void TakeLineCounts(const std::vector<std::int32_t>& lines, const std::vector<std::int32_t>& fills,
                        std::int32_t total) override {
        hostEffect = true;
        if (lines.size() > 16 || fills.size() > 16 || total < 0) std::abort();
    }
    void DeleteAllStrokesOf(const std::string&) override { hostEffect = true; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = Setup();
    (void)ready;
    if (size == 0) return 0;
    static const char* const kSenders[] = {"host", "other", "nobody", "me"};
    const std::string sender = kSenders[data[0] % 4];
    const bool localHosts = (data[0] & 0x10) != 0;

    auto link = std::make_shared<lobby_test::FakeMatchLink>("me", localHosts ? "me" : "host",
                                                            std::vector<std::string>{"host", "me", "other"});
    GameSpec defaults;
    for (const char* id : {"host", "me", "other"})
        defaults.PlayersAtStartOfGame.push_back(std::make_shared<GameSpecPlayer>(id, "avatar", false));
    LobbySyncController controller(link, nullptr, localHosts, defaults);
    Effects effects;
    LobbyMsgRouter router(controller, LobbyRouterPartners{&effects, &effects, &effects});

    const auto from = link->GetPlayerFromUserId(sender);
    link->OnDataMessageRecd.Invoke(from ? *from : SkiffPresence::Unknown(),
                                   std::span<const std::uint8_t>(data + 1, size - 1));
    if (effects.hostEffect && sender != link->hostId) std::abort();
    // On the host its own distribution loops back; a client takes a record only from the host.
    if (!localHosts && controller.GotFirstSpecMsg && sender != link->hostId) std::abort();
    return 0;
}
