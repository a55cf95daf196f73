#pragma once
// Base of each mode's match router: registers the handlers of the common in-match messages
// on the match controller's dispatcher; the mode's router adds its own messages.
//
// Acceptance: commands only the host sends are acted on only when the current host sent
// them (the relay stamps every sender); edits of a drawing only from its owner or the
// host; audience confetti counts are bounded; the log-upload request only from a player of
// the match, once per match. An ignored message is logged and counted, nothing else.
// Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "drawing/DrawingContainerLookup.h"
#include "net/party/MessageDispatcher.h"
#include "net/sync/CommonGameModeMessages.h"
#include "net/sync/MatchRouterServices.h"
#include "net/sync/MatchSyncController.h"

namespace scrivora {

class MsgRouter {
public:
    virtual ~MsgRouter() = default;
};

struct MatchRouterConfig {
    // Bursts per streaming platform of one confetti bomb; each burst is an effect on
    // screen, so an unbounded count from a peer would freeze the match.
    std::int32_t maxConfettiBurstsPerPlatform = 100;
};

// Messages the router ignored, by reason.
struct MatchRouterCounters {
    std::uint64_t notFromHost = 0;        // a host command from another player
    std::uint64_t notHost = 0;            // a request only the host answers, on a client
    std::uint64_t foreignDrawingEdit = 0; // a drawing edit from neither its owner nor the host
    std::uint64_t logRequestRefused = 0;  // unknown sender, or a repeated request
    std::uint64_t confettiBounded = 0;    // a confetti bomb with counts cut to the bound
};

class GameMsgRouter : public MsgRouter {
public:
    // Registers the common handlers on the controller's dispatcher. The store is the
    // process-wide drawing store unless one is given.
    GameMsgRouter(MatchSyncController& controller, MatchRouterServices services, MatchRouterConfig config = {},
                  DrawingContainerLookup* drawings = nullptr);

    void RegisterCommonHandlers(MessageDispatcher& disp);

    // True when the match has a host presence and it is the sender.
    bool IsHost(const SkiffPresence& from) const;

    const MatchRouterCounters& Counters() const { return counters_; }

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

    // For the mode routers: a handler that runs only for messages the current host sent
    // (GameChainState, AccoladeState and the like).
    template <PartyMessageClass T>
    void RegisterFromHost(MessageDispatcher& disp, std::function<void(const std::shared_ptr<T>&, const SkiffPresence&)> handler) {
        disp.Register<T>([this, alive = std::weak_ptr<const int>(lifetime_), handler = std::move(handler)](
                             const std::shared_ptr<T>& msg, const SkiffPresence& from) {
            if (alive.expired() || !msg || !AcceptFromHost(T::kTypeName, from)) return;
            handler(msg, from);
        });
    }

    // The host's game chains arrived (the chain store and its GameChainState record belong
    // to the match framework, whose router registers the message with RegisterFromHost and
    // calls this). importChains replaces the local chains
    // and returns the drawing ids they hold; each id the drawing store lacks gets an empty
    // placeholder for the screens to wait on. The GameChain restoration ends in every case,
    // also when the import throws (logged).
    void OnGameChainStateImported(const std::function<std::vector<std::int32_t>()>& importChains);

    bool AcceptFromHost(std::string_view type, const SkiffPresence& from);
    bool AcceptOnHost(std::string_view type);
    // Owner or host; the first player other than the host who writes a drawing the mode
    // names no drawer for becomes its owner.
    bool AcceptDrawingEdit(std::string_view type, std::int32_t drawingId, const SkiffPresence& from);

    MatchSyncController& Controller() { return controller_; }
    MatchRouterServices& Services() { return services_; }
    DrawingContainerLookup& Drawings() { return *drawings_; }

private:
    template <PartyMessageClass T>
    void On(MessageDispatcher& disp, std::function<void(const std::shared_ptr<T>&, const SkiffPresence&)> handler) {
        disp.Register<T>([alive = std::weak_ptr<const int>(lifetime_), handler = std::move(handler)](
                             const std::shared_ptr<T>& msg, const SkiffPresence& from) {
            if (!alive.expired() && msg) handler(msg, from);
        });
    }
    template <PartyMessageClass T, class Id>
    void OnDrawingEdit(MessageDispatcher& disp, Id drawingIdOf,
                       void (GameMsgRouter::*apply)(const std::shared_ptr<T>&)) {
        On<T>(disp, [this, drawingIdOf, apply](const std::shared_ptr<T>& msg, const SkiffPresence& from) {
            if (AcceptDrawingEdit(T::kTypeName, drawingIdOf(*msg), from)) (this->*apply)(msg);
        });
    }
    void Restored(RestorationTasks task);
    void OnSendLogsRequest(const std::string& reason, const SkiffPresence& from);
    void OnConfettiBomb(const CommonGameModeMessages::ConfettiBombMsg& msg);

    MatchSyncController& controller_;
    MatchRouterServices services_;
    MatchRouterConfig config_;
    DrawingContainerLookup* drawings_;
    MatchRouterCounters counters_;
    std::unordered_map<std::int32_t, std::string> claimedDrawingOwners_;
    bool logRequestAccepted_ = false;
    // Handlers stay on the controller's dispatcher after the router is gone; they check
    // this token and do nothing then.
    std::shared_ptr<const int> lifetime_ = std::make_shared<const int>(0);
};

}  // namespace scrivora
