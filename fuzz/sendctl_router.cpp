// Payloads from peers through the match controller and the common match router. The first
// byte picks the sender (host, a player, a stranger, the local player); the rest is the
// payload. Any bytes are logged and dropped or handled, never a crash, and a host command
// from a sender that is not the host never reaches its effect.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>

#include "core/log/LogHandler.h"
#include "net/sync/GameMsgRouter.h"
#include "net/sync/tests/SyncTestSupport.h"

using namespace scrivora;

namespace {

bool Setup() {
    EngineLog::SetHandler(std::make_shared<SilentLogHandler>());
    sync_test::DeclareMessagesForTests();
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = Setup();
    (void)ready;
    if (size == 0) return 0;
    static const char* const kSenders[] = {"host", "other", "nobody", "me"};
    const std::string sender = kSenders[data[0] % 4];

    auto link =
        std::make_shared<sync_test::FakeMatchLink>("me", "host", std::vector<std::string>{"host", "me", "other"});
    MatchSyncController controller(MatchSyncController::Standalone{}, link);
    DrawingContainerLookup drawings;
    // Every effect that only a host command may cause marks hostEffect.
    struct HostEffects final : IRoundManager, ILocalMatchPlayer, IMatchScene {
        bool hostEffect = false;
        void ReturnLobby() override { hostEffect = true; }
        void ReturnLobbyByHost() override { hostEffect = true; }
        void OnNotEnoughPlayersMsg() override { hostEffect = true; }
        void SendStartInfo() override { hostEffect = true; }
        void SetPauseLocally(const PauseChange&) override { hostEffect = true; }
        void SpawnConfettiBomb(const WireOrderedMap<Platform, std::int32_t>& counts) override {
            hostEffect = true;
            for (const auto& [platform, count] : counts)
                if (count < 0 || count > 100) std::abort();
        }
    } effects;
    MatchRouterPartners partners;
    partners.roundManager = &effects;
    partners.localPlayer = &effects;
    partners.scene = &effects;
    GameMsgRouter router(controller, partners, MatchRouterConfig{}, &drawings);

    const auto from = link->GetPlayerFromUserId(sender);
    link->OnDataMessageRecd.Invoke(from ? *from : SkiffPresence::Unknown(),
                                   std::span<const std::uint8_t>(data + 1, size - 1));
    if (effects.hostEffect && sender != "host") std::abort();
    if (!link->leaves.empty() && sender != "host") std::abort();
    return 0;
}
