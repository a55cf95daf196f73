#include "net/sync/GameMsgRouter.h"

#include <algorithm>

#include "core/LogHelper.h"
#include "net/party/LobbyCanvasMessages.h"
#include "net/sync/CommonGameModeMessages.h"
#include "net/sync/CommonMessages.h"
#include "net/sync/StreamMessages.h"

namespace scrivora {

namespace cc = CommonConnectionMessages;
namespace cm = CommonMessages;
namespace gm = CommonGameModeMessages;
namespace lm = LobbyMessages;

GameMsgRouter::GameMsgRouter(MatchSyncController& controller, MatchRouterServices services, MatchRouterConfig config,
                             DrawingContainerLookup* drawings)
    : controller_(controller),
      services_(std::move(services)),
      config_(config),
      drawings_(drawings ? drawings : &controller.Drawings()) {
    RegisterCommonHandlers(controller_.MessageDispatcher());
}

bool GameMsgRouter::IsHost(const SkiffPresence& from) const {
    const std::optional<SkiffPresence> host = controller_.GetHostPresence();
    return host && !host->PlayfabUserId.empty() && host->PlayfabUserId == from.PlayfabUserId;
}

bool GameMsgRouter::AcceptFromHost(std::string_view type, const SkiffPresence& from) {
    if (IsHost(from)) return true;
    ++counters_.notFromHost;
    LogHelper::Warn("Ignoring " + std::string(type) + " from " + from.ToStringShort() + ": only the host sends it");
    return false;
}

bool GameMsgRouter::AcceptOnHost(std::string_view type) {
    if (controller_.IsHost()) return true;
    ++counters_.notHost;
    LogHelper::Debug("Ignoring " + std::string(type) + ": only the host answers it");
    return false;
}

bool GameMsgRouter::AcceptDrawingEdit(std::string_view type, std::int32_t drawingId, const SkiffPresence& from) {
    if (IsHost(from)) return true;
    std::optional<std::string> owner;
    if (services_.drawingOwner) owner = services_.drawingOwner(drawingId);
    if (!owner) {
        const auto claimed = claimedDrawingOwners_.find(drawingId);
        if (claimed == claimedDrawingOwners_.end()) {
            if (from.PlayfabUserId.empty()) owner = std::string();  // an unknown sender claims nothing
            else {
                claimedDrawingOwners_.emplace(drawingId, from.PlayfabUserId);
                return true;
            }
        } else {
            owner = claimed->second;
        }
    }
    if (!from.PlayfabUserId.empty() && *owner == from.PlayfabUserId) return true;
    ++counters_.foreignDrawingEdit;
    LogHelper::Warn("Ignoring " + std::string(type) + " of drawing " + std::to_string(drawingId) + " from " +
                    from.ToStringShort() + ": neither its owner nor the host");
    return false;
}

void GameMsgRouter::Restored(RestorationTasks task) {
    if (services_.restorationDone) services_.restorationDone(task);
}

void GameMsgRouter::RegisterCommonHandlers(MessageDispatcher& disp) {
    // Settings and the rejoin syncs.
    On<GameSpec>(disp, [this](const std::shared_ptr<GameSpec>& msg, const SkiffPresence& from) {
        if (!AcceptFromHost(GameSpec::kTypeName, from)) return;
        controller_.GameSpec = msg;
        Restored(RestorationTasks::GameSpec);
    });
    On<cm::GameSpecRequest>(disp, [this](const auto&, const SkiffPresence& from) {
        if (!AcceptOnHost(cm::GameSpecRequest::kTypeName)) return;
        controller_.SendToPlayer(controller_.GameSpec, &from);
    });
    On<cc::RequestMatchPlayerState>(disp, [this](const auto&, const SkiffPresence& from) {
        auto state = std::make_shared<cc::MatchPlayerState>();
        if (const ModeState* mode = services_.activeModeState ? services_.activeModeState() : nullptr) {
            state->PlayerIdsRegisteredAfterStart = mode->PlayerIdsRegisteredAfterStart;
            state->BootedPlayerIds = mode->BootedPlayerIds;
            state->ReconnectingIDs = mode->ReconnectingIDs;
        }
        controller_.SendMatchPlayerState(from.PlayfabUserId, state);
    });
    On<gm::DrawingLookupState>(disp, [this](const std::shared_ptr<gm::DrawingLookupState>& msg, const SkiffPresence& from) {
        if (!AcceptOnHost(gm::DrawingLookupState::kTypeName)) return;
        if (services_.syncSharedDrawingLookup) services_.syncSharedDrawingLookup(from, msg);
    });
    // Sent only by the host to a rejoining player: a forged one would end the wait early.
    On<gm::DrawingLookupSyncDone>(disp, [this](const auto&, const SkiffPresence& from) {
        if (AcceptFromHost(gm::DrawingLookupSyncDone::kTypeName, from)) Restored(RestorationTasks::DrawingLookup);
    });
    On<gm::GameChainSyncRequest>(disp, [this](const auto&, const SkiffPresence& from) {
        if (!AcceptOnHost(gm::GameChainSyncRequest::kTypeName)) return;
        if (services_.syncWholeGameChain) services_.syncWholeGameChain(from);
    });
    // GameChainState belongs to the match framework's chain store: its router registers it
    // with RegisterFromHost and calls OnGameChainStateImported.

    // Players, connections, host commands.
    On<gm::PlayerFinishedLoadingMatch>(disp, [this](const auto&, const SkiffPresence& from) {
        if (services_.registerNewPlayerInSyncState) services_.registerNewPlayerInSyncState(from.PlayfabUserId);
    });
    On<cc::CallToReregister>(disp, [this](const auto&, const SkiffPresence& from) {
        if (!AcceptFromHost(cc::CallToReregister::kTypeName, from)) return;
        if (services_.sendStartInfo) services_.sendStartInfo();
    });
    On<cc::AnnounceDisconnect>(disp, [this](const std::shared_ptr<cc::AnnounceDisconnect>& msg, const SkiffPresence& from) {
        if (services_.handleDisconnectAnnouncement) services_.handleDisconnectAnnouncement(from.PlayfabUserId, msg->Prepare);
    });
    On<cc::ReintegratePlayer>(disp, [this](const auto&, const SkiffPresence& from) {
        if (!AcceptOnHost(cc::ReintegratePlayer::kTypeName)) return;
        if (services_.tryReintegrateOnHost) services_.tryReintegrateOnHost(from.PlayfabUserId);
    });
    On<cc::ReconnectRejectedByHost>(disp, [this](const auto&, const SkiffPresence& from) {
        if (AcceptFromHost(cc::ReconnectRejectedByHost::kTypeName, from))
            controller_.Match().TryLeaveNetwork(DCReason::ReconnectRejected);
    });
    On<cc::DisconnectTarget>(disp, [this](const std::shared_ptr<cc::DisconnectTarget>& msg, const SkiffPresence& from) {
        if (AcceptFromHost(cc::DisconnectTarget::kTypeName, from)) controller_.Match().TryLeaveNetwork(msg->DCReason);
    });
    On<cc::HostNotifyAboutPermaLeave>(
        disp, [this](const std::shared_ptr<cc::HostNotifyAboutPermaLeave>& msg, const SkiffPresence& from) {
            if (!AcceptFromHost(cc::HostNotifyAboutPermaLeave::kTypeName, from)) return;
            if (services_.onNotificationPlayerLeftForGood) services_.onNotificationPlayerLeftForGood(*msg);
        });
    On<gm::NotEnoughPlayers>(disp, [this](const auto&, const SkiffPresence& from) {
        if (!AcceptFromHost(gm::NotEnoughPlayers::kTypeName, from)) return;
        if (services_.onNotEnoughPlayersMsg) services_.onNotEnoughPlayersMsg();
    });

    // Chat and system lines. The system lines are host announcements.
    On<cm::PlayerChatMsg>(disp, [this](const std::shared_ptr<cm::PlayerChatMsg>& msg, const SkiffPresence& from) {
        if (!services_.receiveUserChat) return;
        const std::string name = services_.displaySafeName ? services_.displaySafeName(from) : from.Username;
        services_.receiveUserChat(from.PlayfabUserId, name, msg->Message, false);
    });
    On<cc::WelcomeBackMsg>(disp, [this](const std::shared_ptr<cc::WelcomeBackMsg>& msg, const SkiffPresence& from) {
        if (!AcceptFromHost(cc::WelcomeBackMsg::kTypeName, from) || !services_.receiveSystemChat) return;
        SystemChatLine line;
        line.textKey = "Smart.ReconnectWelcomeBack";
        line.nick = services_.hashNickIfNeeded ? services_.hashNickIfNeeded(msg->Nick) : msg->Nick;
        services_.receiveSystemChat(line);
    });
    On<StreamMessages::StreamFirstCorrect>(
        disp, [this](const std::shared_ptr<StreamMessages::StreamFirstCorrect>& msg, const SkiffPresence& from) {
            if (!AcceptFromHost(StreamMessages::StreamFirstCorrect::kTypeName, from) || !services_.receiveSystemChat)
                return;
            SystemChatLine line;
            line.textKey = "Smart.TwitchSyncFirstStrike";
            line.nick = msg->Nick;
            line.applyIconOverride = true;
            line.firstGuesserColour = true;
            line.iconPlatform = msg->Platform;
            services_.receiveSystemChat(line);
        });
    On<cc::ReturnToLobbyAnnounce>(disp, [this](const auto&, const SkiffPresence& from) {
        if (!services_.receiveSystemChat) return;
        SystemChatLine line;
        line.textKey = "Smart.UIReturnedToLobby";
        line.nick = services_.displaySafeName ? services_.displaySafeName(from) : from.Username;
        services_.receiveSystemChat(line);
    });
    // AccoladeState and ClientAccoladeData belong to the match framework's accolade
    // records: its router registers them (AccoladeState with RegisterFromHost).

    // Pings, confetti, leaving, pause, logs, the reconnect timer.
    On<cc::Ping>(disp, [this](const std::shared_ptr<cc::Ping>& msg, const SkiffPresence& from) {
        auto pong = std::make_shared<cc::Pong>();
        pong->Id = msg->Id;
        controller_.SendToPlayer(pong, &from);
    });
    On<gm::ConfettiMsg>(disp, [this](const std::shared_ptr<gm::ConfettiMsg>& msg, const SkiffPresence&) {
        if (services_.spawnConfetti) services_.spawnConfetti(msg->ViewPosition);
    });
    On<gm::ConfettiBombMsg>(disp, [this](const std::shared_ptr<gm::ConfettiBombMsg>& msg, const SkiffPresence& from) {
        if (AcceptFromHost(gm::ConfettiBombMsg::kTypeName, from)) OnConfettiBomb(*msg);
    });
    On<gm::MatchOver>(disp, [this](const auto&, const SkiffPresence& from) {
        if (AcceptFromHost(gm::MatchOver::kTypeName, from) && services_.returnLobby) services_.returnLobby();
    });
    On<cc::ReconnectBackToLobbyMsg>(disp, [this](const auto&, const SkiffPresence& from) {
        if (AcceptFromHost(cc::ReconnectBackToLobbyMsg::kTypeName, from) && services_.returnLobbyByHost)
            services_.returnLobbyByHost();
    });
    On<gm::SetPause>(disp, [this](const std::shared_ptr<gm::SetPause>& msg, const SkiffPresence& from) {
        if (AcceptFromHost(gm::SetPause::kTypeName, from) && services_.setPauseLocally)
            services_.setPauseLocally(msg->Paused, msg->ShowVisuals, msg->Reason);
    });
    On<cm::SendLogsAtSessionEndMsg>(
        disp, [this](const std::shared_ptr<cm::SendLogsAtSessionEndMsg>& msg, const SkiffPresence& from) {
            OnSendLogsRequest(msg->Reason, from);
        });
    On<cc::ResetReconnectTimerMessage>(
        disp, [this](const std::shared_ptr<cc::ResetReconnectTimerMessage>& msg, const SkiffPresence& from) {
            if (!AcceptFromHost(cc::ResetReconnectTimerMessage::kTypeName, from)) return;
            if (services_.reconnectPromptShown && services_.reconnectPromptShown() && services_.handleTimerReset)
                services_.handleTimerReset(msg->CreatedAt);
        });

    // The shared drawing store: owner or host only.
    OnDrawingEdit<gm::RecordDrawingV>(
        disp, [](const gm::RecordDrawingV& m) { return m.Drawing ? m.Drawing->DrawingId : 0; },
        &GameMsgRouter::OnRecordDrawingV);
    OnDrawingEdit<gm::RecordDrawingR>(
        disp, [](const gm::RecordDrawingR& m) { return m.Drawing ? m.Drawing->DrawingId : 0; },
        &GameMsgRouter::OnRecordDrawingR);
    OnDrawingEdit<gm::AddSingleLine>(disp, [](const gm::AddSingleLine& m) { return m.DrawId; },
                                     &GameMsgRouter::OnReceiveSingleLine);
    OnDrawingEdit<gm::RemoveDrawing>(disp, [](const gm::RemoveDrawing& m) { return m.Id; },
                                     &GameMsgRouter::OnRemoveDrawing);
    OnDrawingEdit<gm::CallClear>(disp, [](const gm::CallClear& m) { return m.DrawingId; },
                                 &GameMsgRouter::OnDrawingClear);
    OnDrawingEdit<gm::CallDeletePrecise>(disp, [](const gm::CallDeletePrecise& m) { return m.DrawingId; },
                                         &GameMsgRouter::OnDrawingDeletePrecise);
    OnDrawingEdit<gm::CallDeleteBulk>(disp, [](const gm::CallDeleteBulk& m) { return m.DrawingId; },
                                      &GameMsgRouter::OnDrawingDeleteBulk);
    OnDrawingEdit<gm::CallUpdateColorPrecise>(disp, [](const gm::CallUpdateColorPrecise& m) { return m.DrawId; },
                                              &GameMsgRouter::OnUpdateColorMsg);
    OnDrawingEdit<gm::CallDeleteRow>(disp, [](const gm::CallDeleteRow& m) { return m.DrawingId; },
                                     &GameMsgRouter::OnDrawingDeleteRowMsg);
    OnDrawingEdit<gm::CallUpdateColorRow>(disp, [](const gm::CallUpdateColorRow& m) { return m.DrawId; },
                                          &GameMsgRouter::OnUpdateColorRowMsg);
    OnDrawingEdit<gm::CallUpdatePositionPrecise>(disp, [](const gm::CallUpdatePositionPrecise& m) { return m.DrawId; },
                                                 &GameMsgRouter::OnUpdatePositionMsg);

    // Lobby strokes of other players wait in the cache for the return to the lobby.
    const auto fromOther = [this](const SkiffPresence& from) {
        return from.PlayfabUserId != controller_.Match().LocalPlayerId();
    };
    On<lm::AddLobbyDrawLine>(disp, [this, fromOther](const std::shared_ptr<lm::AddLobbyDrawLine>& msg, const SkiffPresence& from) {
        if (fromOther(from) && services_.lobbyAddLine) services_.lobbyAddLine(msg->Line);
    });
    On<lm::CallLobbyDeletePrecise>(
        disp, [this, fromOther](const std::shared_ptr<lm::CallLobbyDeletePrecise>& msg, const SkiffPresence& from) {
            if (fromOther(from) && services_.lobbyRemoveLine) services_.lobbyRemoveLine(msg->Owner, msg->Num);
        });
    On<lm::CallLobbyClear>(disp, [this, fromOther](const std::shared_ptr<lm::CallLobbyClear>& msg, const SkiffPresence& from) {
        if (fromOther(from) && services_.lobbyRemoveLinesByOwner) services_.lobbyRemoveLinesByOwner(msg->Owner, msg->Layer);
    });
}

void GameMsgRouter::OnSendLogsRequest(const std::string& reason, const SkiffPresence& from) {
    // Each request uploads whole log files, so only a player of this match may ask, and
    // only once per match.
    const bool known = !from.PlayfabUserId.empty() && controller_.Match().GetPlayerFromUserId(from.PlayfabUserId);
    if (!known || logRequestAccepted_) {
        ++counters_.logRequestRefused;
        LogHelper::Warn("Ignoring the log request of " + from.ToStringShort() +
                        (known ? ": logs were already requested in this match" : ": not a player of this match"));
        return;
    }
    logRequestAccepted_ = true;
    if (services_.dumpMatchState) services_.dumpMatchState();
    if (services_.markShouldSendLogs) services_.markShouldSendLogs(reason, from);
}

void GameMsgRouter::OnConfettiBomb(const gm::ConfettiBombMsg& msg) {
    WireOrderedMap<Platform, std::int32_t> bounded;
    bool cut = false;
    for (const auto& [platform, count] : msg.Count) {
        if (platform != Platform::None && platform != Platform::Twitch && platform != Platform::YouTube) {
            cut = true;
            continue;
        }
        const std::int32_t kept = std::clamp(count, 0, config_.maxConfettiBurstsPerPlatform);
        cut = cut || kept != count;
        bounded.insert_or_assign(platform, kept);
    }
    if (cut) {
        ++counters_.confettiBounded;
        LogHelper::Warn("Confetti bomb counts cut to " + std::to_string(config_.maxConfettiBurstsPerPlatform) +
                        " per known platform");
    }
    if (services_.spawnConfettiBomb) services_.spawnConfettiBomb(bounded);
}

void GameMsgRouter::OnGameChainStateImported(const std::function<std::vector<std::int32_t>()>& importChains) {
    try {
        const std::vector<std::int32_t> drawingIds = importChains ? importChains() : std::vector<std::int32_t>{};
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
        LogHelper::Error("Failed to populate drawing lookup based on gamechain: " + std::string(error.what()) + "\n" +
                         LogHelper::GetStacktrace(false));
    }
    Restored(RestorationTasks::GameChain);
}

// ---- drawing store --------------------------------------------------------------------

void GameMsgRouter::OnRecordDrawingV(const std::shared_ptr<gm::RecordDrawingV>& msg) {
    if (msg->Drawing) drawings_->Upsert(msg->Drawing);
}

void GameMsgRouter::OnRecordDrawingR(const std::shared_ptr<gm::RecordDrawingR>& msg) {
    if (msg->Drawing) drawings_->Upsert(*msg->Drawing);
}

void GameMsgRouter::OnReceiveSingleLine(const std::shared_ptr<gm::AddSingleLine>& msg) {
    drawings_->ReceiveSingleLine(SingleLineArrival{msg->Line, msg->DrawId, msg->Version});
}

void GameMsgRouter::OnRemoveDrawing(const std::shared_ptr<gm::RemoveDrawing>& msg) { drawings_->Remove(msg->Id); }

void GameMsgRouter::OnDrawingClear(const std::shared_ptr<gm::CallClear>& msg) { drawings_->DrawingClear(msg->DrawingId); }

void GameMsgRouter::OnDrawingDeletePrecise(const std::shared_ptr<gm::CallDeletePrecise>& msg) {
    drawings_->DrawingDelete(DeletePreciseEdit{msg->DrawingId, msg->LineInfoId});
}

void GameMsgRouter::OnDrawingDeleteBulk(const std::shared_ptr<gm::CallDeleteBulk>& msg) {
    DeleteBulkEdit edit;
    edit.DrawingId = msg->DrawingId;
    edit.LineInfoIdsToKeep.assign(msg->LineInfoIdsToKeep.begin(), msg->LineInfoIdsToKeep.end());
    drawings_->DrawingDeleteBulk(edit);
}

void GameMsgRouter::OnUpdateColorMsg(const std::shared_ptr<gm::CallUpdateColorPrecise>& msg) {
    drawings_->Update(UpdateColorPreciseEdit{msg->LineId, msg->Color, msg->DrawId});
}

void GameMsgRouter::OnUpdatePositionMsg(const std::shared_ptr<gm::CallUpdatePositionPrecise>& msg) {
    drawings_->Update(UpdatePositionPreciseEdit{msg->LineId, msg->DrawId, msg->Line});
}

void GameMsgRouter::OnUpdateColorRowMsg(const std::shared_ptr<gm::CallUpdateColorRow>& msg) {
    drawings_->Update(UpdateColorRowEdit{msg->DrawId, msg->Color, msg->From, msg->To});
}

void GameMsgRouter::OnDrawingDeleteRowMsg(const std::shared_ptr<gm::CallDeleteRow>& msg) {
    drawings_->DrawingDelete(DeleteRowEdit{msg->DrawingId, msg->From, msg->To});
}

}  // namespace scrivora
