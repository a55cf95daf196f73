#pragma once
// Binds a handler to every message the lobby understands, on the lobby send controller's
// dispatcher. Each message is registered through the helper that names who may send it,
// so no message skips its check; AcceptanceTable() lists them for the tests.
//
// "From host" is the relay's current host as the relay stamped the sender; requests only
// the host answers are ignored on a client; the canvas edits of an owner come only from
// that owner. Peers' chat is sanitised and capped, peers' avatar ids, badges and counts
// are bounded before use. Refusals are logged and counted. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "lobby/sync/LobbyReadyMessages.h"
#include "lobby/sync/LobbyRouterPartners.h"
#include "lobby/sync/LobbySyncController.h"
#include "net/party/DrawingMessages.h"
#include "net/party/LobbyCanvasMessages.h"
#include "net/party/MessageDispatcher.h"
#include "net/sync/CommonConnectionMessages.h"
#include "net/sync/CommonMessages.h"

namespace scrivora {

enum class LobbyAcceptance : std::uint8_t {
    Anyone,             // every sender
    FromOthers,         // not the local player (own echoes are dropped silently)
    FromHost,           // only the relay's current host
    OnHost,             // a request or change only the host takes: ignored on a client
    OwnerIsSender,      // a canvas edit whose owner must be the sender
    OwnerIsOtherSender  // as OwnerIsSender, and own echoes are dropped
};

std::string_view LobbyAcceptanceName(LobbyAcceptance rule);

struct LobbyAcceptanceEntry {
    std::string_view type;
    std::uint8_t header = 0;
    LobbyAcceptance rule = LobbyAcceptance::Anyone;
};

struct LobbyRouterCounters {
    std::uint64_t notFromHost = 0;
    std::uint64_t notHost = 0;
    std::uint64_t foreignOwner = 0;
    std::uint64_t ownEcho = 0;
    std::uint64_t noEntry = 0;        // ready, avatar or badge from a player without entry
    std::uint64_t bounded = 0;        // a value cut or refused by its bound
    std::uint64_t streamRunning = 0;  // a canvas request while a stream to the sender runs
};

struct LobbyRouterLimits {
    std::size_t maxChatUnits = 200;     // UTF-16 units of one chat line
    std::size_t maxAvatarIdBytes = 64;  // a catalogue id
    std::int32_t maxBadge = 255;
    std::size_t maxLayers = 16;  // entries of each count list
    std::int32_t maxTotalLines = 100000;
    std::size_t maxSpecPlayers = 32;  // entries of a received settings record
};

class LobbyMsgRouter {
public:
    static constexpr int BLOCK_READY_TIME = 2;

    LobbyMsgRouter(LobbySyncController& sync, LobbyRouterPartners partners, LobbyRouterLimits limits = {});
    LobbyMsgRouter(const LobbyMsgRouter&) = delete;
    LobbyMsgRouter& operator=(const LobbyMsgRouter&) = delete;

    const std::vector<LobbyAcceptanceEntry>& AcceptanceTable() const { return acceptance_; }
    const LobbyRouterCounters& Counters() const { return counters_; }

private:
    template <PartyMessageClass T, class F>
    void Register(LobbyAcceptance rule, F handler) {
        Register<T>(rule, std::move(handler), nullptr);
    }
    template <PartyMessageClass T, class F, class Owner>
    void Register(LobbyAcceptance rule, F handler, Owner ownerOf) {
        acceptance_.push_back(LobbyAcceptanceEntry{T::kTypeName, T::kPartyMessageHeader.Header, rule});
        registrations_.push_back(sync_.MessageDispatcher().RegisterScoped<T>(
            [this, rule, handler = std::move(handler), ownerOf = std::move(ownerOf)](const std::shared_ptr<T>& msg,
                                                                                     const SkiffPresence& from) {
                if (!msg) return;
                std::string owner;
                if constexpr (!std::is_null_pointer_v<Owner>) owner = std::invoke(ownerOf, *msg, from);
                if (Accepts(rule, T::kTypeName, from, owner)) std::invoke(handler, this, msg, from);
            }));
    }

    bool Accepts(LobbyAcceptance rule, std::string_view type, const SkiffPresence& from, const std::string& owner);
    bool IsOwn(const SkiffPresence& from) const;
    std::shared_ptr<GameSpecPlayer> EntryOf(std::string_view type, const SkiffPresence& from);
    ILobbyCanvasLink* Canvas() const { return canvas_->Exists() ? canvas_ : nullptr; }

    void OnGameSpecRequest(const std::shared_ptr<CommonMessages::GameSpecRequest>&, const SkiffPresence& from);
    void OnGameSpec(const std::shared_ptr<GameSpec>& msg, const SkiffPresence&);
    void OnStartMatch(const std::shared_ptr<CommonMessages::StartMatchMsg>& msg, const SkiffPresence&);
    void OnGameStartTime(const std::shared_ptr<CommonMessages::GameStartTimeMsg>& msg, const SkiffPresence&);
    void OnPlatformInfo(const std::shared_ptr<CommonMessages::PlayerPlatformInfoMsg>& msg, const SkiffPresence& from);
    void OnPlayerReady(const std::shared_ptr<LobbyMessages::PlayerReadyMsg>& msg, const SkiffPresence& from);
    void OnSelectedCharacter(const std::shared_ptr<CommonMessages::SelectedCharacterMsg>& msg,
                             const SkiffPresence& from);
    void OnBadgeChange(const std::shared_ptr<CommonMessages::BadgeChangeMsg>& msg, const SkiffPresence& from);
    void OnPlayerChat(const std::shared_ptr<CommonMessages::PlayerChatMsg>& msg, const SkiffPresence& from);
    void OnRequestLineCount(const std::shared_ptr<CommonMessages::RequestLobbyDrawingLineCount>&,
                            const SkiffPresence& from);
    void OnRequestDrawingState(const std::shared_ptr<CommonMessages::RequestLobbyDrawingState>&,
                               const SkiffPresence& from);
    void OnDrawLine(const std::shared_ptr<LobbyMessages::AddLobbyDrawLine>& msg, const SkiffPresence&);
    void OnClear(const std::shared_ptr<LobbyMessages::CallLobbyClear>& msg, const SkiffPresence&);
    void OnDeletePrecise(const std::shared_ptr<LobbyMessages::CallLobbyDeletePrecise>& msg, const SkiffPresence&);
    void OnUpdatePrecise(const std::shared_ptr<LobbyMessages::CallLobbyUpdatePrecise>& msg, const SkiffPresence&);
    void OnPlayerLeft(const std::shared_ptr<LobbyMessages::CallLobbyDrawingPlayerLeft>&, const SkiffPresence&);
    void OnResync(const std::shared_ptr<LobbyMessages::CallLobbyDrawingResync>& msg, const SkiffPresence&);
    void OnLineCountResync(const std::shared_ptr<LobbyMessages::CallLobbyDrawingLineCountResync>& msg,
                           const SkiffPresence&);
    void OnHostLineDeletion(const std::shared_ptr<CommonConnectionMessages::HostIssuedLineDeletion>& msg,
                            const SkiffPresence&);
    void OnReintegrate(const std::shared_ptr<CommonConnectionMessages::ReintegratePlayer>&, const SkiffPresence& from);
    void OnReturnToLobby(const std::shared_ptr<CommonConnectionMessages::ReturnToLobbyAnnounce>&,
                         const SkiffPresence& from);

    struct Defaults {
        ILobbyScreen screen;
        ILobbyChat chat;
        ILobbyCanvasLink canvas;
    };

    LobbySyncController& sync_;
    Defaults defaults_;
    ILobbyScreen* screen_;
    ILobbyChat* chat_;
    ILobbyCanvasLink* canvas_;
    LobbyRouterLimits limits_;
    LobbyRouterCounters counters_;
    std::vector<LobbyAcceptanceEntry> acceptance_;
    // Last member: the handlers leave the dispatcher before anything they use.
    std::vector<MessageDispatcher::Registration> registrations_;
};

}  // namespace scrivora
