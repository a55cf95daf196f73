// Registers the common in-match message handlers, each with the rule on who may send it.
#include "net/sync/GameMsgRouter.h"

#include <algorithm>

#include "core/log/LogHelper.h"
#include "core/text/TalvenStringExt.h"
#include "net/party/LobbyCanvasMessages.h"
#include "net/sync/CommonGameModeMessages.h"
#include "net/sync/CommonMessages.h"
#include "net/sync/StreamMessages.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {

namespace cc = CommonConnectionMessages;
namespace cm = CommonMessages;
namespace gm = CommonGameModeMessages;
namespace lm = LobbyMessages;

namespace {

// The drawing id of a recorded drawing; 0 (no drawing) when the message carries none.
template <class M>
std::int32_t RecordedDrawingId(const M& msg) {
    // The acceptance rule needs an id for every recorded drawing message, so one without a drawing
    // has to yield a value too instead of being dereferenced.
    return msg.Drawing ? msg.Drawing->DrawingId : 0;
}

}  // namespace

std::string_view AcceptanceName(Acceptance rule) {
    // There is no default case, so a compiler that checks enum switches can point out a rule added
    // without a name.
    switch (rule) {
        case Acceptance::Anyone: return "anyone";
        case Acceptance::FromOthers: return "from others";
        case Acceptance::FromMatchPlayer: return "from a match player";
        case Acceptance::FromHost: return "from host";
        case Acceptance::OnHost: return "on host";
        case Acceptance::DrawingOwnerOrHost: return "drawing owner or host";
    }
    return "unknown";
}

// A null drawings argument selects the controller's own store. The partner pointers filled in by
// WithDefaults point into this router's defaults_, so they are valid only as long as the router
// itself.
GameMsgRouter::GameMsgRouter(MatchSyncController& controller, MatchRouterPartners partners, MatchRouterConfig config,
                             DrawingContainerLookup* drawings)
    : controller_(controller),
      partners_(WithDefaults(partners, defaults_)),
      config_(config),
      drawings_(drawings ? drawings : &controller.Drawings()) {
    // Registration comes last because the handlers use the partners, the configuration and the
    // drawing store, which are all set by now.
    RegisterCommonHandlers(controller_.MessageDispatcher());
}

// Works on its own copy of the partners and replaces each null slot on its own, so a caller can
// supply just the chat, say, and get defaults for the rest.
MatchRouterPartners GameMsgRouter::WithDefaults(MatchRouterPartners partners, DefaultPartners& defaults) {
    if (!partners.roundManager) partners.roundManager = &defaults.roundManager;
    if (!partners.localPlayer) partners.localPlayer = &defaults.localPlayer;
    if (!partners.chat) partners.chat = &defaults.chat;
    if (!partners.scene) partners.scene = &defaults.scene;
    if (!partners.logUpload) partners.logUpload = &defaults.logUpload;
    if (!partners.reconnectPrompt) partners.reconnectPrompt = &defaults.reconnectPrompt;
    if (!partners.lobbyStrokes) partners.lobbyStrokes = &defaults.lobbyStrokes;
    return partners;
}

// ---- acceptance ------------------------------------------------------------------------

void GameMsgRouter::RegisterCommonHandlers(MessageDispatcher& d) {
    using R = GameMsgRouter;
    // Settings and the rejoin syncs. DrawingLookupSyncDone goes only from the host to a
    // rejoining player: a forged one would end the wait early.
    RegisterFromHost<GameSpec>(d, &R::OnGameSpec);
    // The on-host rules test the receiving client and not the sender: any client may ask, and the
    // clients that are not the host ignore the request.
    RegisterOnHost<cm::GameSpecRequest>(d, &R::OnGameSpecRequest);
    RegisterFromAnyone<cc::RequestMatchPlayerState>(d, &R::OnRequestMatchPlayerState);
    RegisterOnHost<gm::DrawingLookupState>(d, &R::OnDrawingLookupState);
    RegisterFromHost<gm::DrawingLookupSyncDone>(d, &R::OnDrawingLookupSyncDone);
    RegisterOnHost<gm::GameChainSyncRequest>(d, &R::OnGameChainSyncRequest);
    // GameChainState belongs to the match framework's chain store: its router registers it
    // with RegisterFromHost and calls OnGameChainStateImported.

    // Players, connections, host commands.
    RegisterFromAnyone<gm::PlayerFinishedLoadingMatch>(d, &R::OnPlayerFinishedLoadingMatch);
    RegisterFromHost<cc::CallToReregister>(d, &R::OnCallToReregister);
    // Open to anyone because the message can only speak about its sender: the handler takes the
    // player id from the presence, not from the message.
    RegisterFromAnyone<cc::AnnounceDisconnect>(d, &R::OnAnnounceDisconnect);
    RegisterOnHost<cc::ReintegratePlayer>(d, &R::OnReintegratePlayer);
    RegisterFromHost<cc::ReconnectRejectedByHost>(d, &R::OnReconnectRejectedByHost);
    RegisterFromHost<cc::DisconnectTarget>(d, &R::OnDisconnectTarget);
    RegisterFromHost<cc::HostNotifyAboutPermaLeave>(d, &R::OnHostNotifyAboutPermaLeave);
    RegisterFromHost<gm::NotEnoughPlayers>(d, &R::OnNotEnoughPlayers);

    // Chat and system lines; the system lines are host announcements.
    RegisterFromAnyone<cm::PlayerChatMsg>(d, &R::OnPlayerChat);
    RegisterFromHost<cc::WelcomeBackMsg>(d, &R::OnWelcomeBack);
    RegisterFromHost<StreamMessages::StreamFirstCorrect>(d, &R::OnStreamFirstCorrect);
    RegisterFromAnyone<cc::ReturnToLobbyAnnounce>(d, &R::OnReturnToLobbyAnnounce);
    // AccoladeState and ClientAccoladeData belong to the match framework's accolade
    // records: its router registers them (AccoladeState with RegisterFromHost).

    // Pings, confetti, leaving, pause, logs, the reconnect timer. The confetti bomb's
    // counts are bounded (maxConfettiBurstsPerPlatform); the log request is taken once.
    RegisterFromAnyone<cc::Ping>(d, &R::OnPing);
    RegisterFromAnyone<gm::ConfettiMsg>(d, &R::OnConfetti);
    RegisterFromHost<gm::ConfettiBombMsg>(d, &R::OnConfettiBomb);
    RegisterFromHost<gm::MatchOver>(d, &R::OnMatchOver);
    RegisterFromHost<cc::ReconnectBackToLobbyMsg>(d, &R::OnReconnectBackToLobby);
    RegisterFromHost<gm::SetPause>(d, &R::OnSetPause);
    RegisterFromMatchPlayer<cm::SendLogsAtSessionEndMsg>(d, &R::OnSendLogsRequest);
    RegisterFromHost<cc::ResetReconnectTimerMessage>(d, &R::OnResetReconnectTimer);

    // The shared drawing store.
    RegisterDrawingEdit<gm::RecordDrawingV>(d, &RecordedDrawingId<gm::RecordDrawingV>, &R::OnRecordDrawingV);
    // The second argument tells the acceptance rule where to find the drawing id. It is a function
    // for recorded drawings, where the id sits inside an optional drawing, and a member pointer
    // for the edits, whose field is called DrawId, DrawingId or Id.
    RegisterDrawingEdit<gm::RecordDrawingR>(d, &RecordedDrawingId<gm::RecordDrawingR>, &R::OnRecordDrawingR);
    RegisterDrawingEdit<gm::AddSingleLine>(d, &gm::AddSingleLine::DrawId, &R::OnReceiveSingleLine);
    RegisterDrawingEdit<gm::RemoveDrawing>(d, &gm::RemoveDrawing::Id, &R::OnRemoveDrawing);
    RegisterDrawingEdit<gm::CallClear>(d, &gm::CallClear::DrawingId, &R::OnDrawingClear);
    RegisterDrawingEdit<gm::CallDeletePrecise>(d, &gm::CallDeletePrecise::DrawingId, &R::OnDrawingDeletePrecise);
    RegisterDrawingEdit<gm::CallDeleteBulk>(d, &gm::CallDeleteBulk::DrawingId, &R::OnDrawingDeleteBulk);
    RegisterDrawingEdit<gm::CallUpdateColorPrecise>(d, &gm::CallUpdateColorPrecise::DrawId, &R::OnUpdateColorMsg);
    RegisterDrawingEdit<gm::CallDeleteRow>(d, &gm::CallDeleteRow::DrawingId, &R::OnDrawingDeleteRowMsg);
    RegisterDrawingEdit<gm::CallUpdateColorRow>(d, &gm::CallUpdateColorRow::DrawId, &R::OnUpdateColorRowMsg);
    RegisterDrawingEdit<gm::CallUpdatePositionPrecise>(d, &gm::CallUpdatePositionPrecise::DrawId,
                                                       &R::OnUpdatePositionMsg);

    // Lobby strokes of other players wait in the cache for the return to the lobby.
    RegisterFromOthers<lm::AddLobbyDrawLine>(d, &R::OnLobbyDrawLine);
    // Refusing the local player's own messages keeps a stroke edit from being applied a second
    // time should it come back to its sender.
    RegisterFromOthers<lm::CallLobbyDeletePrecise>(d, &R::OnLobbyDeletePrecise);
    RegisterFromOthers<lm::CallLobbyClear>(d, &R::OnLobbyClear);
}

// Keeps one entry per message header. Registering a header again overwrites the entry in place, so
// the list shows the latest rule and keeps its order: two registrations of header 38 leave one
// entry.
void GameMsgRouter::Record(const AcceptanceEntry& entry) {
    for (AcceptanceEntry& known : acceptance_) {
        if (known.header == entry.header) {
            known = entry;
            return;
        }
    }
    acceptance_.push_back(entry);
}

// Evaluates one rule for one message. This is more than a query: refusals by the last four rules
// raise a counter and write a log line, and DrawingOwnerOrHost may record the sender as the owner
// of a drawing. Call it once per message. Only that last rule reads drawingId.
bool GameMsgRouter::Accepts(Acceptance rule, std::string_view type, const SkiffPresence& from, std::int32_t drawingId) {
    switch (rule) {
        case Acceptance::Anyone: return true;
        // A message refused here leaves no counter or log line, since one's own message coming
        // back is nothing unusual.
        case Acceptance::FromOthers: return from.PlayfabUserId != controller_.Match().LocalPlayerId();
        case Acceptance::FromMatchPlayer: return AcceptFromMatchPlayer(type, from);
        case Acceptance::FromHost: return AcceptFromHost(type, from);
        case Acceptance::OnHost: return AcceptOnHost(type);
        case Acceptance::DrawingOwnerOrHost: return AcceptDrawingEdit(type, drawingId, from);
    }
    // A value outside the enumeration is refused, not let through.
    return false;
}

bool GameMsgRouter::IsHost(const SkiffPresence& from) const {
    const std::optional<SkiffPresence> host = controller_.GetHostPresence();
    // The comparison uses user ids only. The empty check matters: without it, a host whose id is
    // not known yet would match a sender that has no id either.
    return host && !host->PlayfabUserId.empty() && host->PlayfabUserId == from.PlayfabUserId;
}

bool GameMsgRouter::AcceptFromHost(std::string_view type, const SkiffPresence& from) {
    if (IsHost(from)) return true;
    ++counters_.notFromHost;
    LogHelper::Warn("Ignoring " + std::string(type) + " from " + from.ToStringShort() + ": only the host sends it");
    return false;
}

// Looks at the role of this client, so a refusal says nothing against the sender. It is logged at
// Debug, whereas the rules that judge the sender log warnings.
bool GameMsgRouter::AcceptOnHost(std::string_view type) {
    if (controller_.IsHost()) return true;
    ++counters_.notHost;
    LogHelper::Debug("Ignoring " + std::string(type) + ": only the host answers it");
    return false;
}

bool GameMsgRouter::AcceptFromMatchPlayer(std::string_view type, const SkiffPresence& from) {
    // An empty id is turned away before the lookup, so it can never stand for a player.
    if (!from.PlayfabUserId.empty() && controller_.Match().GetPlayerFromUserId(from.PlayfabUserId)) return true;
    ++counters_.notMatchPlayer;
    LogHelper::Warn("Ignoring " + std::string(type) + " from " + from.ToStringShort() + ": not a player of this match");
    return false;
}

// Decides in this order: the host may edit everything; then the owner known to the round manager
// counts; then the owner claimed earlier; and if there is none, the sender becomes the owner.
// Example: nobody is known for drawing 7 and player A edits it first. A keeps passing, while B is
// refused unless B is the host or the round manager names B as the owner.
bool GameMsgRouter::AcceptDrawingEdit(std::string_view type, std::int32_t drawingId, const SkiffPresence& from) {
    if (IsHost(from)) return true;
    // Asked on every edit, so as soon as the round manager knows an owner, its answer overrides an
    // earlier claim.
    std::optional<std::string> owner = RoundManager().DrawingOwner(drawingId);
    if (!owner) {
        const auto claimed = claimedDrawingOwners_.find(drawingId);
        if (claimed == claimedDrawingOwners_.end()) {
            // The empty owner only gives the comparison below something to read; that comparison
            // refuses a sender without an id anyway.
            if (from.PlayfabUserId.empty()) owner = std::string();  // an unknown sender claims nothing
            else {
                // The host has already returned above, so its edits never claim a drawing. A host
                // touching a player's new drawing first therefore does not lock that player out.
                claimedDrawingOwners_.emplace(drawingId, from.PlayfabUserId);
                return true;
            }
        } else {
            owner = claimed->second;
        }
    }
    // Every path to this line has filled in owner, so the dereference is valid.
    if (!from.PlayfabUserId.empty() && *owner == from.PlayfabUserId) return true;
    ++counters_.foreignDrawingEdit;
    LogHelper::Warn("Ignoring " + std::string(type) + " of drawing " + std::to_string(drawingId) + " from " +
                    from.ToStringShort() + ": neither its owner nor the host");
    return false;
}

// A configured clock goes first, then the clock of the running platform runtime, then the system
// clock. Resync windows compare two of these readings, so they rely on the source staying the same
// between requests.
double GameMsgRouter::NowSeconds() const {
    if (config_.clock != nullptr) return config_.clock->NowSeconds();
    if (platform::Runtime* runtime = platform::Runtime::Current()) return runtime->GetClock().NowSeconds();
    return systemClock_.NowSeconds();
}

// Lets one full resync per player through in each window. With storeResyncSeconds at 10, a request
// at 100 passes, 104 is refused and logged, 109 is refused without a log line, and 110 passes and
// opens the next window. Refusals do not move answeredAt, so asking repeatedly does not prolong
// the wait. Each kind of resync passes its own windows, so a drawing request does not use up the
// chain request of a rejoining player.
bool GameMsgRouter::AcceptStoreResync(ResyncWindows& windows, std::string_view type, const SkiffPresence& from) {
    const double now = NowSeconds();
    // try_emplace leaves an existing window as it is and reports through first whether this player
    // is new. A new player passes whatever the clock says.
    const auto [entry, first] = windows.try_emplace(from.PlayfabUserId);
    ResyncWindow& window = entry->second;
    if (first || now - window.answeredAt >= config_.storeResyncSeconds) {
        // Starting a window also clears refusalLogged, so the next window may log one refusal
        // again.
        window = ResyncWindow{now, false};
        return true;
    }
    ++counters_.storeResyncLimited;
    // One line per window: a flood of requests must not flood the log as well.
    if (!window.refusalLogged) {
        window.refusalLogged = true;
        // The cast drops the fraction: a setting of 2.5 seconds is logged as 2.
        LogHelper::Warn("Ignoring " + std::string(type) + " from " + from.ToStringShort() + ": answered less than " +
                        std::to_string(static_cast<int>(config_.storeResyncSeconds)) + " s ago");
    }
    return false;
}

// ---- the common handlers ---------------------------------------------------------------

void GameMsgRouter::OnGameSpec(const std::shared_ptr<GameSpec>& msg) {
    // The settings are stored before the step is reported as restored, so whatever continues on
    // that report finds them in place.
    controller_.GameSpec = msg;
    Restored(RestorationTasks::GameSpec);
}

void GameMsgRouter::OnGameSpecRequest(const std::shared_ptr<cm::GameSpecRequest>&, const SkiffPresence& from) {
    controller_.SendToPlayer(controller_.GameSpec, &from);
}

void GameMsgRouter::OnRequestMatchPlayerState(const std::shared_ptr<cc::RequestMatchPlayerState>&,
                                              const SkiffPresence& from) {
    auto state = std::make_shared<cc::MatchPlayerState>();
    // Without an active mode the reply still goes out, with three empty sets, so the asking player
    // is not left waiting for an answer.
    if (const ModeState* mode = RoundManager().GetActiveModeState()) {
        state->PlayerIdsRegisteredAfterStart = mode->PlayerIdsRegisteredAfterStart;
        state->BootedPlayerIds = mode->BootedPlayerIds;
        state->ReconnectingIDs = mode->ReconnectingIDs;
    }
    controller_.SendMatchPlayerState(from.PlayfabUserId, state);
}

void GameMsgRouter::OnDrawingLookupState(const std::shared_ptr<gm::DrawingLookupState>& msg,
                                         const SkiffPresence& from) {
    // The window opens before the sync runs, so a sync that fails still counts as this player's
    // answer for the window.
    if (!AcceptStoreResync(drawingResyncs_, gm::DrawingLookupState::kTypeName, from)) return;
    RoundManager().SyncSharedDrawingLookup(DrawingLookupSyncRequest{from, msg});
}

void GameMsgRouter::OnDrawingLookupSyncDone(const std::shared_ptr<gm::DrawingLookupSyncDone>&) {
    // The message has no content to apply; it marks the end of what the host sent for the drawing
    // lookup.
    Restored(RestorationTasks::DrawingLookup);
}

void GameMsgRouter::OnGameChainSyncRequest(const std::shared_ptr<gm::GameChainSyncRequest>&,
                                           const SkiffPresence& from) {
    if (!AcceptStoreResync(chainResyncs_, gm::GameChainSyncRequest::kTypeName, from)) return;
    RoundManager().SyncWholeGameChain(from);
}

void GameMsgRouter::OnPlayerFinishedLoadingMatch(const std::shared_ptr<gm::PlayerFinishedLoadingMatch>&,
                                                 const SkiffPresence& from) {
    // The player is registered under the id of the presence, as the message names nobody.
    RoundManager().RegisterNewPlayerInSyncState(from.PlayfabUserId);
}

void GameMsgRouter::OnCallToReregister(const std::shared_ptr<cc::CallToReregister>&) { LocalPlayer().SendStartInfo(); }

void GameMsgRouter::OnAnnounceDisconnect(const std::shared_ptr<cc::AnnounceDisconnect>& msg,
                                         const SkiffPresence& from) {
    RoundManager().HandleDisconnectAnnouncement(DisconnectAnnouncement{from.PlayfabUserId, msg->Prepare});
}

void GameMsgRouter::OnReintegratePlayer(const std::shared_ptr<cc::ReintegratePlayer>&, const SkiffPresence& from) {
    RoundManager().TryReintegrateOnHost(from.PlayfabUserId);
}

void GameMsgRouter::OnReconnectRejectedByHost(const std::shared_ptr<cc::ReconnectRejectedByHost>&) {
    // The reason is fixed here because the message carries none, unlike DisconnectTarget, where
    // the host chooses it.
    controller_.Match().TryLeaveNetwork(DCReason::ReconnectRejected);
}

void GameMsgRouter::OnDisconnectTarget(const std::shared_ptr<cc::DisconnectTarget>& msg) {
    controller_.Match().TryLeaveNetwork(msg->DCReason);
}

void GameMsgRouter::OnHostNotifyAboutPermaLeave(const std::shared_ptr<cc::HostNotifyAboutPermaLeave>& msg) {
    RoundManager().OnNotificationPlayerLeftForGood(*msg);
}

void GameMsgRouter::OnNotEnoughPlayers(const std::shared_ptr<gm::NotEnoughPlayers>&) {
    RoundManager().OnNotEnoughPlayersMsg();
}

void GameMsgRouter::OnPlayerChat(const std::shared_ptr<cm::PlayerChatMsg>& msg, const SkiffPresence& from) {
    UserChatLine line;
    line.senderId = from.PlayfabUserId;
    line.displaySafeName = Chat().DisplaySafeName(from);
    line.text = msg->Message;
    line.hiddenForGuessers = false;
    Chat().ReceiveUserChat(line);
}

void GameMsgRouter::OnWelcomeBack(const std::shared_ptr<cc::WelcomeBackMsg>& msg) {
    SystemChatLine line;
    line.textKey = "Smart.ReconnectWelcomeBack";
    // The host sends this line about another player, so the name comes from the message and goes
    // through the chat's nick hashing. OnReturnToLobbyAnnounce is about its own sender and builds
    // the name from the presence instead.
    line.nick = Chat().HashNickIfNeeded(msg->Nick);
    Chat().ReceiveSystemChat(line);
}

void GameMsgRouter::OnStreamFirstCorrect(const std::shared_ptr<StreamMessages::StreamFirstCorrect>& msg) {
    SystemChatLine line;
    line.textKey = "Smart.TwitchSyncFirstStrike";
    // A chatter's name from the stream, relayed by the host: no markup reaches the chat line.
    line.nick = TalvenStringExt::SanitizeNick(msg->Nick);
    line.applyIconOverride = true;
    line.firstGuesserColour = true;
    line.iconPlatform = msg->Platform;
    Chat().ReceiveSystemChat(line);
}

void GameMsgRouter::OnReturnToLobbyAnnounce(const std::shared_ptr<cc::ReturnToLobbyAnnounce>&,
                                            const SkiffPresence& from) {
    SystemChatLine line;
    line.textKey = "Smart.UIReturnedToLobby";
    line.nick = Chat().DisplaySafeName(from);
    Chat().ReceiveSystemChat(line);
}

void GameMsgRouter::OnPing(const std::shared_ptr<cc::Ping>& msg, const SkiffPresence& from) {
    auto pong = std::make_shared<cc::Pong>();
    // The id goes back unchanged, and only to the player who asked, so that player can match the
    // pong to the ping it sent.
    pong->Id = msg->Id;
    controller_.SendToPlayer(pong, &from);
}

void GameMsgRouter::OnConfetti(const std::shared_ptr<gm::ConfettiMsg>& msg, const SkiffPresence& from) {
    Scene().SpawnConfettiFrom(msg->ViewPosition, from);
}

void GameMsgRouter::OnMatchOver(const std::shared_ptr<gm::MatchOver>&) { Scene().ReturnLobby(); }

void GameMsgRouter::OnReconnectBackToLobby(const std::shared_ptr<cc::ReconnectBackToLobbyMsg>&) {
    Scene().ReturnLobbyByHost();
}

void GameMsgRouter::OnSetPause(const std::shared_ptr<gm::SetPause>& msg) {
    Scene().SetPauseLocally(PauseChange{msg->Paused, msg->ShowVisuals, msg->Reason});
}

void GameMsgRouter::OnResetReconnectTimer(const std::shared_ptr<cc::ResetReconnectTimerMessage>& msg) {
    // A reset that arrives while no prompt is shown is dropped, not kept for a prompt opened
    // later.
    if (ReconnectPrompt().IsShown()) ReconnectPrompt().HandleTimerReset(msg->CreatedAt);
}

void GameMsgRouter::OnLobbyDrawLine(const std::shared_ptr<lm::AddLobbyDrawLine>& msg) {
    // Lobby strokes go to their own partner and never into drawings_, which holds the drawings of
    // the match.
    LobbyStrokes().AddLine(msg->Line);
}

void GameMsgRouter::OnLobbyDeletePrecise(const std::shared_ptr<lm::CallLobbyDeletePrecise>& msg) {
    LobbyStrokes().RemoveLine(LobbyLineRemoval{msg->Owner, msg->Num});
}

void GameMsgRouter::OnLobbyClear(const std::shared_ptr<lm::CallLobbyClear>& msg) {
    LobbyStrokes().RemoveLinesByOwner(LobbyOwnerClear{msg->Owner, msg->Layer});
}

void GameMsgRouter::OnSendLogsRequest(const std::shared_ptr<cm::SendLogsAtSessionEndMsg>& msg,
                                      const SkiffPresence& from) {
    // Each request uploads whole log files, so only once per match (and only from a player
    // of the match: the rule of the message).
    if (logRequestAccepted_) {
        ++counters_.logRequestRefused;
        LogHelper::Warn("Ignoring the log request of " + from.ToStringShort() +
                        ": logs were already requested in this match");
        return;
    }
    // The flag is set before the work starts, so a second request is refused even if the dump
    // fails. Nothing in these handlers clears it again. The state is dumped before the upload is
    // marked, so the dump is already done when the upload is asked for.
    logRequestAccepted_ = true;
    RoundManager().DumpMatchState();
    LogUpload().MarkShouldSendLogs(LogUploadRequest{msg->Reason, from});
}

// Builds a bounded copy and leaves the message untouched. With a maximum of 50, counts of Twitch
// 80, YouTube -3 and an unlisted platform 5 become Twitch 50 and YouTube 0; the third is dropped,
// and the message is counted once as cut.
void GameMsgRouter::OnConfettiBomb(const std::shared_ptr<gm::ConfettiBombMsg>& msg) {
    WireOrderedMap<Platform, std::int32_t> bounded;
    bool cut = false;
    for (const auto& [platform, count] : msg->Count) {
        if (platform != Platform::None && platform != Platform::Twitch && platform != Platform::YouTube) {
            cut = true;
            continue;
        }
        // std::clamp requires its lower bound not to exceed the upper one, so the configured
        // maximum must not be negative.
        const std::int32_t kept = std::clamp(count, 0, config_.maxConfettiBurstsPerPlatform);
        cut = cut || kept != count;
        bounded.insert_or_assign(platform, kept);
    }
    if (cut) {
        ++counters_.confettiBounded;
        LogHelper::Warn("Confetti bomb counts cut to " + std::to_string(config_.maxConfettiBurstsPerPlatform) +
                        " per known platform");
    }
    // The bomb is spawned even when every entry was dropped, in which case the scene gets an empty
    // map.
    Scene().SpawnConfettiBomb(bounded);
}

// Runs the framework's chain import and then gives every drawing id it returns a placeholder in
// the store, so later lookups and edits find an entry. Placeholders do not replace drawings that
// arrived earlier. An empty function counts as an import without drawings.
void GameMsgRouter::OnGameChainStateImported(const std::function<std::vector<std::int32_t>()>& importChains) {
    try {
        const std::vector<std::int32_t> drawingIds = importChains ? importChains() : std::vector<std::int32_t>{};
        // Read after the import. Without a spec the placeholders are marked as not pixel art, so
        // the result depends on the settings having arrived first.
        const bool pixelArt =
            controller_.GameSpec && controller_.GameSpec->BrushOptions.StrokeMode == GameSpecialMode::PixelArt;
        for (std::int32_t id : drawingIds) {
            auto placeholder = std::make_shared<VectorDrawingContainer>();
            placeholder->DrawingId = id;
            placeholder->Mode = DrawingContainer::RecordMode::Lazy;  // stored only when absent
            placeholder->IsPixelArt = pixelArt;
            drawings_->Upsert(placeholder);
        }
    } catch (const std::exception& error) {
        // An error ends the loop but is not passed on; placeholders stored before it remain.
        LogHelper::Error("Failed to populate drawing lookup based on gamechain: " + std::string(error.what()) + "\n" +
                         LogHelper::GetStacktrace(false));
    }
    // Reported after a failed import as well, so that a bad chain does not hold up the rejoin for
    // good.
    Restored(RestorationTasks::GameChain);
}

// ---- drawing store --------------------------------------------------------------------

void GameMsgRouter::OnRecordDrawingV(const std::shared_ptr<gm::RecordDrawingV>& msg) {
    // A message without a drawing can get this far, because its id simply counts as 0 for the
    // acceptance rule; it is ignored here.
    if (msg->Drawing) drawings_->Upsert(msg->Drawing);
}

void GameMsgRouter::OnRecordDrawingR(const std::shared_ptr<gm::RecordDrawingR>& msg) {
    if (msg->Drawing) drawings_->Upsert(*msg->Drawing);
}

void GameMsgRouter::OnReceiveSingleLine(const std::shared_ptr<gm::AddSingleLine>& msg) {
    drawings_->ReceiveSingleLine(SingleLineArrival{msg->Line, msg->DrawId, msg->Version});
}

void GameMsgRouter::OnRemoveDrawing(const std::shared_ptr<gm::RemoveDrawing>& msg) { drawings_->Remove(msg->Id); }

void GameMsgRouter::OnDrawingClear(const std::shared_ptr<gm::CallClear>& msg) {
    drawings_->DrawingClear(msg->DrawingId);
}

void GameMsgRouter::OnDrawingDeletePrecise(const std::shared_ptr<gm::CallDeletePrecise>& msg) {
    drawings_->DrawingDelete(DeletePreciseEdit{msg->DrawingId, msg->LineInfoId});
}

void GameMsgRouter::OnDrawingDeleteBulk(const std::shared_ptr<gm::CallDeleteBulk>& msg) {
    DeleteBulkEdit edit;
    edit.DrawingId = msg->DrawingId;
    // These are the ids that stay, not the ones to delete, so the list has to be complete: an id
    // left out puts its line among those to be removed.
    edit.LineInfoIdsToKeep.assign(msg->LineInfoIdsToKeep.begin(), msg->LineInfoIdsToKeep.end());
    drawings_->DrawingDeleteBulk(edit);
}

void GameMsgRouter::OnUpdateColorMsg(const std::shared_ptr<gm::CallUpdateColorPrecise>& msg) {
    // The edit structs are filled by position and their orders differ: line, colour, drawing here;
    // line, drawing, geometry for a position; drawing, colour, range for a row. Swapping two
    // integer ids would still compile and address the wrong line.
    drawings_->Update(UpdateColorPreciseEdit{msg->LineId, msg->Color, msg->DrawId});
}

void GameMsgRouter::OnUpdatePositionMsg(const std::shared_ptr<gm::CallUpdatePositionPrecise>& msg) {
    drawings_->Update(UpdatePositionPreciseEdit{msg->LineId, msg->DrawId, msg->Line});
}

void GameMsgRouter::OnUpdateColorRowMsg(const std::shared_ptr<gm::CallUpdateColorRow>& msg) {
    drawings_->Update(UpdateColorRowEdit{msg->DrawId, msg->Color, msg->From, msg->To});
}

void GameMsgRouter::OnDrawingDeleteRowMsg(const std::shared_ptr<gm::CallDeleteRow>& msg) {
    // From and To are handed on as received, with no check of their order or range here.
    drawings_->DrawingDelete(DeleteRowEdit{msg->DrawingId, msg->From, msg->To});
}

}  // namespace scrivora
