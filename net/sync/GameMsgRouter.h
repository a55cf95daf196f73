#pragma once
// Base of each mode's match router: registers the handlers of the common in-match messages
// on the match controller's dispatcher; the mode's router adds its own messages.
//
// How a mode's router adds a message. Derive from GameMsgRouter, and in the constructor
// register each message through the helper that names who may send it:
//
//     ChainRouter::ChainRouter(MatchSyncController& c, MatchRouterPartners partners, ChainStore& chains)
//         : GameMsgRouter(c, partners), chains_(chains) {
//         auto& d = Controller().MessageDispatcher();
//         RegisterFromHost<GameChainState>(d, &ChainRouter::OnGameChainState);
//         RegisterOnHost<ChainResendRequest>(d, &ChainRouter::OnChainResendRequest);
//         RegisterDrawingEdit<ChainStroke>(d, &ChainStroke::DrawingId, &ChainRouter::OnChainStroke);
//     }
//
// The handler is a member function (or any callable) taking (const std::shared_ptr<T>&,
// const SkiffPresence& from) or just the message; it runs only for accepted messages and
// only while the router lives (each registration is scoped to it). Register a mode's
// messages only through these helpers, never on the dispatcher directly: each helper names
// its rule (the Acceptance values below), so no message can skip its check, and
// AcceptanceTable() lists every registered message with its rule for the tests.
//
// Refusals are logged and counted by reason (MatchRouterCounters), nothing else: the relay
// stamps every sender, so "from host" is the sender the relay saw. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "drawing/DrawingContainerLookup.h"
#include "net/party/LobbyCanvasMessages.h"
#include "net/party/MessageDispatcher.h"
#include "net/sync/CommonConnectionMessages.h"
#include "net/sync/CommonGameModeMessages.h"
#include "net/sync/CommonMessages.h"
#include "net/sync/MatchRouterPartners.h"
#include "net/sync/MatchSyncController.h"
#include "net/sync/StreamMessages.h"
#include "platform/runtime/SystemClock.h"

namespace scrivora {

class MsgRouter {
public:
    virtual ~MsgRouter() = default;
};

struct MatchRouterConfig {
    // Bursts per streaming platform of one confetti bomb; each burst is an effect on
    // screen, so an unbounded count from a peer would freeze the match.
    std::int32_t maxConfettiBurstsPerPlatform = 100;
    // The host answers one sender's request for the whole drawing or chain store at most
    // once per this many seconds: each answer re-sends the store, and a peer that truly
    // lost its state asks again after its wait.
    double storeResyncSeconds = 3.0;
    // The time that limit reads; null: the running runtime's clock, else the system's.
    const platform::Clock* clock = nullptr;
};

// Messages the router ignored, by reason.
struct MatchRouterCounters {
    std::uint64_t notFromHost = 0;         // a host command from another player
    std::uint64_t notHost = 0;             // a request only the host answers, on a client
    std::uint64_t foreignDrawingEdit = 0;  // a drawing edit from neither its owner nor the host
    std::uint64_t notMatchPlayer = 0;      // a message only players of the match send, from another
    std::uint64_t logRequestRefused = 0;   // a repeated log request
    std::uint64_t confettiBounded = 0;     // a confetti bomb with counts cut to the bound
    std::uint64_t storeResyncLimited = 0;  // a store resync request again within the limit
};

// Who may send a message for the router to act on it.
enum class Acceptance : std::uint8_t {
    Anyone,              // every sender
    FromOthers,          // anyone but the local player (its own echoes are dropped silently)
    FromMatchPlayer,     // a player of this match
    FromHost,            // only the current host sends it
    OnHost,              // a request only the host answers: ignored on a client
    DrawingOwnerOrHost,  // an edit of a drawing: from its owner or the host
};

std::string_view AcceptanceName(Acceptance rule);

struct AcceptanceEntry {
    std::string_view type;
    std::uint8_t header = 0;
    Acceptance rule = Acceptance::Anyone;
};

class GameMsgRouter : public MsgRouter {
public:
    // Registers the common handlers on the controller's dispatcher. The store is the
    // process-wide drawing store unless one is given.
    GameMsgRouter(MatchSyncController& controller, MatchRouterPartners partners, MatchRouterConfig config = {},
                  DrawingContainerLookup* drawings = nullptr);
    GameMsgRouter(const GameMsgRouter&) = delete;
    GameMsgRouter& operator=(const GameMsgRouter&) = delete;

    // The acceptance table of the common messages.
    void RegisterCommonHandlers(MessageDispatcher& disp);

    // True when the match has a host presence and it is the sender.
    bool IsHost(const SkiffPresence& from) const;

    const MatchRouterCounters& Counters() const { return counters_; }
    // Every message this router registered, with its rule, in registration order.
    const std::vector<AcceptanceEntry>& AcceptanceTable() const { return acceptance_; }

protected:
    // The drawing-operation handlers; a mode may override them. They run only for edits
    // the owner or the host sent.
    virtual void OnRecordDrawingV(const std::shared_ptr<CommonGameModeMessages::RecordDrawingV>& msg);
    virtual void OnRecordDrawingR(const std::shared_ptr<CommonGameModeMessages::RecordDrawingR>& msg);
    virtual void OnReceiveSingleLine(const std::shared_ptr<CommonGameModeMessages::AddSingleLine>& msg);
    virtual void OnRemoveDrawing(const std::shared_ptr<CommonGameModeMessages::RemoveDrawing>& msg);
    virtual void OnDrawingClear(const std::shared_ptr<CommonGameModeMessages::CallClear>& msg);
    virtual void OnDrawingDeletePrecise(const std::shared_ptr<CommonGameModeMessages::CallDeletePrecise>& msg);
    virtual void OnDrawingDeleteBulk(const std::shared_ptr<CommonGameModeMessages::CallDeleteBulk>& msg);
    virtual void OnUpdateColorMsg(const std::shared_ptr<CommonGameModeMessages::CallUpdateColorPrecise>& msg);
    virtual void OnUpdatePositionMsg(const std::shared_ptr<CommonGameModeMessages::CallUpdatePositionPrecise>& msg);
    virtual void OnUpdateColorRowMsg(const std::shared_ptr<CommonGameModeMessages::CallUpdateColorRow>& msg);
    virtual void OnDrawingDeleteRowMsg(const std::shared_ptr<CommonGameModeMessages::CallDeleteRow>& msg);

    // ---- registration, one helper per rule ---------------------------------------------
    // A later registration of the same message replaces the earlier one and its rule.
    template <PartyMessageClass T, class F>
    void RegisterFromAnyone(MessageDispatcher& disp, F handler) {
        RegisterWithRule<T>(disp, Acceptance::Anyone, std::move(handler), nullptr);
    }
    template <PartyMessageClass T, class F>
    void RegisterFromOthers(MessageDispatcher& disp, F handler) {
        RegisterWithRule<T>(disp, Acceptance::FromOthers, std::move(handler), nullptr);
    }
    template <PartyMessageClass T, class F>
    void RegisterFromMatchPlayer(MessageDispatcher& disp, F handler) {
        RegisterWithRule<T>(disp, Acceptance::FromMatchPlayer, std::move(handler), nullptr);
    }
    // Host commands: GameChainState, AccoladeState and the like.
    template <PartyMessageClass T, class F>
    void RegisterFromHost(MessageDispatcher& disp, F handler) {
        RegisterWithRule<T>(disp, Acceptance::FromHost, std::move(handler), nullptr);
    }
    template <PartyMessageClass T, class F>
    void RegisterOnHost(MessageDispatcher& disp, F handler) {
        RegisterWithRule<T>(disp, Acceptance::OnHost, std::move(handler), nullptr);
    }
    // drawingIdOf reads the drawing id from the message: a data member pointer
    // (&CallClear::DrawingId) or a function of const T&.
    template <PartyMessageClass T, class Id, class F>
    void RegisterDrawingEdit(MessageDispatcher& disp, Id drawingIdOf, F handler) {
        RegisterWithRule<T>(disp, Acceptance::DrawingOwnerOrHost, std::move(handler), std::move(drawingIdOf));
    }

    // The host's game chains arrived (the chain store and its GameChainState record belong
    // to the match framework, whose router registers the message with RegisterFromHost and
    // calls this). importChains replaces the local chains
    // and returns the drawing ids they hold; each id the drawing store lacks gets an empty
    // placeholder for the screens to wait on. The GameChain restoration ends in every case,
    // also when the import throws (logged).
    void OnGameChainStateImported(const std::function<std::vector<std::int32_t>()>& importChains);

    // The checks behind the rules, each logging and counting its refusals.
    bool AcceptFromHost(std::string_view type, const SkiffPresence& from);
    bool AcceptOnHost(std::string_view type);
    bool AcceptFromMatchPlayer(std::string_view type, const SkiffPresence& from);
    // Owner or host; the first player other than the host who writes a drawing the mode
    // names no drawer for becomes its owner.
    bool AcceptDrawingEdit(std::string_view type, std::int32_t drawingId, const SkiffPresence& from);

    MatchSyncController& Controller() { return controller_; }
    IRoundManager& RoundManager() { return *partners_.roundManager; }
    ILocalMatchPlayer& LocalPlayer() { return *partners_.localPlayer; }
    IMatchChat& Chat() { return *partners_.chat; }
    IMatchScene& Scene() { return *partners_.scene; }
    ILogUpload& LogUpload() { return *partners_.logUpload; }
    IReconnectPrompt& ReconnectPrompt() { return *partners_.reconnectPrompt; }
    ILobbyStrokeCache& LobbyStrokes() { return *partners_.lobbyStrokes; }
    DrawingContainerLookup& Drawings() { return *drawings_; }

private:
    template <class M>
    struct MemberOf;
    template <class R, class C, class... A>
    struct MemberOf<R (C::*)(A...)> {
        using type = C;
    };

    template <PartyMessageClass T, class F, class Id>
    void RegisterWithRule(MessageDispatcher& disp, Acceptance rule, F handler, Id drawingIdOf) {
        Record(AcceptanceEntry{T::kTypeName, T::kPartyMessageHeader.Header, rule});
        registrations_.push_back(
            disp.RegisterScoped<T>([this, rule, handler = std::move(handler), drawingIdOf = std::move(drawingIdOf)](
                                       const std::shared_ptr<T>& msg, const SkiffPresence& from) {
                if (!msg) return;
                std::int32_t drawingId = 0;
                if constexpr (!std::is_null_pointer_v<Id>) drawingId = std::invoke(drawingIdOf, *msg);
                if (Accepts(rule, T::kTypeName, from, drawingId)) Call(handler, msg, from);
            }));
    }

    template <class F, class T>
    void Call(const F& handler, const std::shared_ptr<T>& msg, const SkiffPresence& from) {
        if constexpr (std::is_member_function_pointer_v<F>) {
            // A member of this router or of the mode's router derived from it.
            auto* self = static_cast<typename MemberOf<F>::type*>(this);
            if constexpr (std::is_invocable_v<F, decltype(self), const std::shared_ptr<T>&, const SkiffPresence&>)
                std::invoke(handler, self, msg, from);
            else
                std::invoke(handler, self, msg);
        } else if constexpr (std::is_invocable_v<const F&, const std::shared_ptr<T>&, const SkiffPresence&>) {
            handler(msg, from);
        } else {
            handler(msg);
        }
    }

    bool Accepts(Acceptance rule, std::string_view type, const SkiffPresence& from, std::int32_t drawingId);
    void Record(const AcceptanceEntry& entry);
    void Restored(RestorationTasks task) { LocalPlayer().RestorationDone(task); }
    // Per sender, the last answered store resync request of one kind.
    struct ResyncWindow {
        double answeredAt = 0;
        bool refusalLogged = false;
    };
    using ResyncWindows = std::unordered_map<std::string, ResyncWindow>;
    // Whether the sender's request of this kind is answered now; a refusal is counted.
    bool AcceptStoreResync(ResyncWindows& windows, std::string_view type, const SkiffPresence& from);
    double NowSeconds() const;

    // The common handlers, in the order of the table in RegisterCommonHandlers.
    void OnGameSpec(const std::shared_ptr<GameSpec>& msg);
    void OnGameSpecRequest(const std::shared_ptr<CommonMessages::GameSpecRequest>&, const SkiffPresence& from);
    void OnRequestMatchPlayerState(const std::shared_ptr<CommonConnectionMessages::RequestMatchPlayerState>&,
                                   const SkiffPresence& from);
    void OnDrawingLookupState(const std::shared_ptr<CommonGameModeMessages::DrawingLookupState>& msg,
                              const SkiffPresence& from);
    void OnDrawingLookupSyncDone(const std::shared_ptr<CommonGameModeMessages::DrawingLookupSyncDone>&);
    void OnGameChainSyncRequest(const std::shared_ptr<CommonGameModeMessages::GameChainSyncRequest>&,
                                const SkiffPresence& from);
    void OnPlayerFinishedLoadingMatch(const std::shared_ptr<CommonGameModeMessages::PlayerFinishedLoadingMatch>&,
                                      const SkiffPresence& from);
    void OnCallToReregister(const std::shared_ptr<CommonConnectionMessages::CallToReregister>&);
    void OnAnnounceDisconnect(const std::shared_ptr<CommonConnectionMessages::AnnounceDisconnect>& msg,
                              const SkiffPresence& from);
    void OnReintegratePlayer(const std::shared_ptr<CommonConnectionMessages::ReintegratePlayer>&,
                             const SkiffPresence& from);
    void OnReconnectRejectedByHost(const std::shared_ptr<CommonConnectionMessages::ReconnectRejectedByHost>&);
    void OnDisconnectTarget(const std::shared_ptr<CommonConnectionMessages::DisconnectTarget>& msg);
    void OnHostNotifyAboutPermaLeave(const std::shared_ptr<CommonConnectionMessages::HostNotifyAboutPermaLeave>& msg);
    void OnNotEnoughPlayers(const std::shared_ptr<CommonGameModeMessages::NotEnoughPlayers>&);
    void OnPlayerChat(const std::shared_ptr<CommonMessages::PlayerChatMsg>& msg, const SkiffPresence& from);
    void OnWelcomeBack(const std::shared_ptr<CommonConnectionMessages::WelcomeBackMsg>& msg);
    void OnStreamFirstCorrect(const std::shared_ptr<StreamMessages::StreamFirstCorrect>& msg);
    void OnReturnToLobbyAnnounce(const std::shared_ptr<CommonConnectionMessages::ReturnToLobbyAnnounce>&,
                                 const SkiffPresence& from);
    void OnPing(const std::shared_ptr<CommonConnectionMessages::Ping>& msg, const SkiffPresence& from);
    void OnConfetti(const std::shared_ptr<CommonGameModeMessages::ConfettiMsg>& msg, const SkiffPresence& from);
    void OnConfettiBomb(const std::shared_ptr<CommonGameModeMessages::ConfettiBombMsg>& msg);
    void OnMatchOver(const std::shared_ptr<CommonGameModeMessages::MatchOver>&);
    void OnReconnectBackToLobby(const std::shared_ptr<CommonConnectionMessages::ReconnectBackToLobbyMsg>&);
    void OnSetPause(const std::shared_ptr<CommonGameModeMessages::SetPause>& msg);
    void OnSendLogsRequest(const std::shared_ptr<CommonMessages::SendLogsAtSessionEndMsg>& msg,
                           const SkiffPresence& from);
    void OnResetReconnectTimer(const std::shared_ptr<CommonConnectionMessages::ResetReconnectTimerMessage>& msg);
    void OnLobbyDrawLine(const std::shared_ptr<LobbyMessages::AddLobbyDrawLine>& msg);
    void OnLobbyDeletePrecise(const std::shared_ptr<LobbyMessages::CallLobbyDeletePrecise>& msg);
    void OnLobbyClear(const std::shared_ptr<LobbyMessages::CallLobbyClear>& msg);

    // The do-nothing partners that stand in for those not given.
    struct DefaultPartners {
        IRoundManager roundManager;
        ILocalMatchPlayer localPlayer;
        IMatchChat chat;
        IMatchScene scene;
        ILogUpload logUpload;
        IReconnectPrompt reconnectPrompt;
        ILobbyStrokeCache lobbyStrokes;
    };
    static MatchRouterPartners WithDefaults(MatchRouterPartners partners, DefaultPartners& defaults);

    MatchSyncController& controller_;
    DefaultPartners defaults_;
    MatchRouterPartners partners_;  // every pointer set
    MatchRouterConfig config_;
    DrawingContainerLookup* drawings_;
    MatchRouterCounters counters_;
    std::vector<AcceptanceEntry> acceptance_;
    std::unordered_map<std::int32_t, std::string> claimedDrawingOwners_;
    bool logRequestAccepted_ = false;
    ResyncWindows drawingResyncs_;
    ResyncWindows chainResyncs_;
    platform::SystemClock systemClock_;
    // Last member: the handlers go from the dispatcher before anything they use.
    std::vector<MessageDispatcher::Registration> registrations_;
};

}  // namespace scrivora
