#pragma once
// A lobby's party over a fake relay link, as the lobby screen's tests and benchmarks set
// it up: the players joined in order (numbered by their place, named when names are
// given), the lobby's send controller past its first settings (hosting when the local
// player is the host), its router into the screen context's chat, the party context that
// reads it, and the players at the start of the game. Header-only.
//
//   struct MyRig : testsupport::LobbyPartyRig {
//       MyRig() { Join({"p0", "p1"}, "p0", "p0", {...}, "QZRT"); }
//   };
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "lobby/screen/LobbyScreen.h"
#include "lobby/sync/LobbyMsgRouter.h"
#include "lobby/tests/MemoryLobbyChatLog.h"
#include "net/sync/tests/SyncTestSupport.h"
#include "platform/runtime/MemoryKeyValueStore.h"

namespace scrivora::testsupport {

struct LobbyPartyRig {
    std::shared_ptr<sync_test::FakeMatchLink> link;
    std::unique_ptr<LobbySyncController> sync;
    std::unique_ptr<LobbyMsgRouter> router;
    LobbyPartyContext party;
    platform::MemoryKeyValueStore preferences;
    MemoryLobbyChatLog chatLog;
    NoKeyboardShortcuts shortcuts;
    LobbyScreenContext context{preferences, chatLog, shortcuts};

    LobbyPartyRig() = default;
    ~LobbyPartyRig() { party.SetLobbySync(nullptr); }
    LobbyPartyRig(const LobbyPartyRig&) = delete;
    LobbyPartyRig& operator=(const LobbyPartyRig&) = delete;

    // `ids` join in that order; `names[i]` (when given) is the relay name of ids[i];
    // `players` are the game's starting players.
    void Join(const std::vector<std::string>& ids, const std::string& local, const std::string& host,
              std::vector<std::shared_ptr<GameSpecPlayer>> players, const std::string& roomCode,
              const std::vector<std::string>& names = {}) {
        link = std::make_shared<sync_test::FakeMatchLink>(local, host, ids);
        for (std::size_t i = 0; i < link->players.size(); ++i) {
            if (i < names.size()) link->players[i].Username = names[i];
            link->players[i].PlayerNumber = static_cast<std::int32_t>(i);
        }
        sync = std::make_unique<LobbySyncController>(link, nullptr, local == host, GameSpec{});
        sync->GotFirstSpecMsg = true;
        router = std::make_unique<LobbyMsgRouter>(*sync, LobbyRouterPartners{nullptr, &context.chat, nullptr});
        party.SetLobbySync(sync.get());
        for (auto& player : players) sync->GameSpec->PlayersAtStartOfGame.push_back(std::move(player));
        sync->GameSpec->RoomCode = roomCode;
    }
};

}  // namespace scrivora::testsupport
