// The round managers' base: publishes itself as the client's active round manager and sends chains
// in messages under the size cap.
#include "match/round/RoundManager.h"

#include <algorithm>
#include <vector>

#include "core/log/LogHelper.h"
#include "match/round/LeaveGameHelper.h"
#include "match/round/ZoPlayer.h"
#include "net/party/DrawingMessages.h"
#include "net/party/PartyPayload.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {

namespace {

// Ties a mode's round manager to its match: it registers itself as the active one, listens for
// escape, runs the leave prompts and answers other players' requests for chains and drawings.
// CancelExitPrompt is the prompts' shared state, and a non-null value means that one is open. The
// two sync methods refuse booted players and measure messages against kChainSyncChunkBytes before
// sending. The sync controller may be null, so the methods that use it check it first.
std::string EnabledText(bool on) { return on ? "Enabled" : "Disabled"; }

}  // namespace

// A newer manager overwrites this pointer, which is why the teardown compares it before clearing.
RoundManager::RoundManager(MatchContext& match) : MatchPartyBehaviour(match.ClientMatch()), match_(match) {
    match_.Round().activeRoundManager = this;
}

// Fills `leaveLobby` only when the caller left it empty. The match's own hook is looked up at the
// moment of leaving, so one set after this call still counts, and the match must outlive the
// returned hooks.
SyncControllerHooks RoundManager::LeavingThroughMatch(MatchContext& match, SyncControllerHooks hooks) {
    if (!hooks.leaveLobby)
        hooks.leaveLobby = [&match](DCReason reason) { match.Round().hooks.leaveLobby(true, reason); };
    return hooks;
}

// Does the same work as OnDestroyed, and whichever runs second finds nothing left to do: the
// exchange empties `removeEscape_` before the call, so the listener is removed once. The pointer
// is cleared only while it still names this manager, so an old manager that dies late does not
// unregister its successor.
RoundManager::~RoundManager() {
    if (auto remove = std::exchange(removeEscape_, nullptr)) remove();
    if (match_.Round().activeRoundManager == this) match_.Round().activeRoundManager = nullptr;
}

// The match has one slot for the local player, and its player counts only if this manager owns it.
// A player that belongs to another manager gives null here.
ZoPlayer* RoundManager::LocalPlayer() const {
    ZoPlayer* local = match_.Round().localPlayer;
    return local != nullptr && &local->Owner() == this ? local : nullptr;
}

std::int64_t RoundManager::CurrentFrame() const { return GetRuntime().FrameCount(); }

void RoundManager::OnStarted() {
    Hooks().logCurrentNetworkType();
    MatchPartyBehaviour::OnStarted();
    // The ending ceremony's object is switched off by the mode that owns it.
    if (Hooks().boxes.showWaitBox) CancelWaitForConnectBox = Hooks().boxes.showWaitBox();
    // The check on `removeEscape_` keeps a second start from adding another listener and
    // overwriting the first one's remover.
    if (Hooks().addEscapeListener && !removeEscape_)
        removeEscape_ = Hooks().addEscapeListener([this] { ToggleDcPrompt(); });
    if (DesignEvents* design = Hooks().design) {
        const SafetySettings& safety = match_.Safety();
        design->Design("SafetySettings:OnGameStart:HideLobbyCode:" + EnabledText(safety.HideLobbyCode.Value()));
        design->Design("SafetySettings:OnGameStart:ModerateContent:" + EnabledText(safety.ModerateContent.Value()));
        design->Design("SafetySettings:OnGameStart:ApplyImageModeration:" + EnabledText(safety.ApplyImageModeration()));
        design->Design("SafetySettings:OnGameStart:ApplyTextModeration:" + EnabledText(safety.ApplyTextModeration()));
        design->Design("SafetySettings:OnGameStart:UseShowStopperAI:" + EnabledText(safety.UseShowStopperAI()));
    }
}

void RoundManager::OnDestroyed() {
    if (auto remove = std::exchange(removeEscape_, nullptr)) remove();
    if (match_.Round().activeRoundManager == this) match_.Round().activeRoundManager = nullptr;
}

// Resolves the id and passes the choice to the overload that takes the player. An unknown id or a
// null entry is dropped with a warning.
void RoundManager::ReceiveWordChoice(const std::string& playerId, std::uint8_t index) {
    auto found = SpawnedPlayersById.find(playerId);
    if (found == SpawnedPlayersById.end() || found->second == nullptr) {
        LogHelper::Warn("Received word choice from '" + playerId + "', but we don't know that player!");
        return;
    }
    ReceiveWordChoice(*found->second, index);
}

void RoundManager::ReceiveWordChoice(const std::string& playerId, const std::string& word) {
    auto found = SpawnedPlayersById.find(playerId);
    if (found == SpawnedPlayersById.end() || found->second == nullptr) {
        LogHelper::Warn("Received word choice from '" + playerId + "', but we don't know that player!");
        return;
    }
    ReceiveWordChoice(*found->second, word);
}

// Only flags the state and sets the accumulator back to zero; nothing is sent here. On a client
// the call has no effect.
void RoundManager::SetStateDirtyAsHost() {
    if (!IsHost()) return;
    SyncAccum = 0.0f;
    SyncDirty = true;
}

MatchRouterPartners RoundManager::RouterPartners(ILocalMatchPlayer* localPlayer) {
    MatchRouterPartners partners;
    partners.roundManager = this;
    partners.localPlayer = localPlayer;
    partners.chat = &ChatPartner();
    partners.scene = &ScenePartner();
    partners.reconnectPrompt = Hooks().reconnectPrompt;
    return partners;
}

void RoundManager::HideWaitForConnect() {
    // The member is emptied before the closer runs, so a repeated or nested call does nothing.
    if (auto close = std::exchange(CancelWaitForConnectBox, nullptr)) close();
}

void RoundManager::WelcomeBack(const std::string& nick) {
    if (auto* controller = MatchSyncController()) controller->SendSystemChatToAllWelcomeBack(nick);
}

void RoundManager::PrepareForDisconnect(bool prepare) {
    if (auto* controller = MatchSyncController()) controller->AnnounceDisconnect(prepare);
}

void RoundManager::OnNotEnoughPlayersMsg() {
    LogHelper::Debug("Host said we're not enough players, going back to the lobby");
    // Comes before the return to the lobby because it reads the settings from the running match's
    // controller.
    ForwardGameSpecToLobby();
    LeaveGameHelper::ReturnLobby(match_);
    if (Hooks().boxes.showInfoBox) Hooks().boxes.showInfoBox("NotEnoughPlayers");
}

// Hands the lobby a copy of the settings with InMatch off and every player not ready. Without a
// controller or a spec it returns early, and then the relay is not told that the match is over
// either.
void RoundManager::ForwardGameSpecToLobby() {
    auto* controller = MatchSyncController();
    if (controller == nullptr || !controller->GameSpec) return;
    auto clone = std::make_shared<scrivora::GameSpec>(controller->GameSpec->Clone());
    // Each player entry is its own copy, so the running match's entries keep their flags.
    for (auto& player : clone->PlayersAtStartOfGame) {
        if (!player) continue;
        player = player->Clone();
        player->Ready = false;
    }
    clone->InMatch = false;
    controller->NotifyRelayAboutGameState(false);
    if (Hooks().setGameSpecToLoadOnLoad) Hooks().setGameSpecToLoadOnLoad(std::move(clone));
}

void RoundManager::SyncWholeGameChain(const SkiffPresence& requester) {
    const ModeState* state = GetActiveModeState();
    if (state != nullptr && state->BootedPlayerIds.contains(requester.PlayfabUserId)) {
        LogHelper::Debug("[GameChainSync][" + requester.PlayfabUserId +
                         "] Not syncing anything - User is booted from game!");
        return;
    }
    auto* controller = MatchSyncController();
    if (controller == nullptr) return;
    const auto whole = match_.Chains().ExportState();

    // Whole chains, the newest round first, in messages that each stay under the cap: one
    // message of a long match's store would be too large to send.
    using Entry = std::pair<GameChainIdentifier, CommonGameModeMessages::GameChainState::Chain>;
    std::vector<Entry> entries(whole->GameChainByIdx.begin(), whole->GameChainByIdx.end());
    // The sort is stable, so chains of the same round keep their exported order.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.first.MajorRound > b.first.MajorRound; });

    // Measures a message by serialising it, which is the only way here to learn its size on the
    // wire.
    auto sizeOf = [](const CommonGameModeMessages::GameChainState& msg) {
        Bytes payload;
        PartyPayload::TryGetMsgAsBytes(msg, payload);
        return payload.size();
    };
    std::vector<std::shared_ptr<CommonGameModeMessages::GameChainState>> messages;
    auto current = std::make_shared<CommonGameModeMessages::GameChainState>();
    std::size_t currentSize = 1;  // the header
    for (const Entry& entry : entries) {
        CommonGameModeMessages::GameChainState single;
        single.GameChainByIdx.insert_or_assign(entry.first, entry.second);
        // The header is taken off so that entry sizes can be added up: entries of 100 and 200
        // bytes count as 1 + 100 + 200 = 301.
        const std::size_t entrySize = sizeOf(single) - 1;
        // A chain that exceeds the cap even alone is logged and skipped, and the remaining chains
        // still go out.
        if (1 + entrySize > kChainSyncChunkBytes) {
            LogHelper::Error("[GameChainSync][" + requester.PlayfabUserId + "] Chain of player " +
                             std::to_string(entry.first.PlayerIdx) + " in round " +
                             std::to_string(entry.first.MajorRound) + " is too large to send (" +
                             std::to_string(entrySize) + " bytes)");
            continue;
        }
        // With a cap of 1000, a message at 701 bytes cannot take an entry of 300, so it is closed
        // and the next one starts at 1 + 300 = 301. At 700 the entry would still fit exactly.
        // Since every entry that gets here fits alone, no empty message is closed.
        if (currentSize + entrySize > kChainSyncChunkBytes) {
            messages.push_back(std::exchange(current, std::make_shared<CommonGameModeMessages::GameChainState>()));
            currentSize = 1;
        }
        current->GameChainByIdx.insert_or_assign(entry.first, entry.second);
        currentSize += entrySize;
    }
    // An empty store still answers with one (empty) message, which ends the wait.
    if (!current->GameChainByIdx.empty() || messages.empty()) messages.push_back(current);
    for (const auto& message : messages) controller->SendGameChainState(message, &requester);
    LogHelper::Debug("[GameChainSync][" + requester.PlayfabUserId + "] We've sent " +
                     std::to_string(whole->GameChainByIdx.size()) + " chains in " + std::to_string(messages.size()) +
                     " message(s)!");
}

// Compares the hashes the requester reported with the local drawings and sends those it lacks or
// holds with other content. The direction is one way: drawings that only the requester has are not
// looked at.
void RoundManager::SyncSharedDrawingLookup(const DrawingLookupSyncRequest& request) {
    const std::string& id = request.requester.PlayfabUserId;
    const ModeState* state = GetActiveModeState();
    if (state != nullptr && state->BootedPlayerIds.contains(id)) {
        LogHelper::Debug("[DrawingSync][" + id + "] Not syncing anything - User is booted from game!");
        return;
    }
    auto* controller = MatchSyncController();
    if (controller == nullptr || !request.held) return;
    std::int32_t requestersDrawing = -1;
    if (auto found = SpawnedPlayersById.find(id); found != SpawnedPlayersById.end() && found->second != nullptr) {
        // A failed attempt may have written to the id, as TryGenRoundDrawingId does with its 0, so
        // -1 is put back to mean that no drawing is known to be the requester's.
        if (!found->second->TryGenDrawingId(requestersDrawing)) requestersDrawing = -1;
    }
    DrawingContainerLookup& drawings = controller->Drawings();
    const auto& remote = request.held->IdToHash;
    LogHelper::Debug("[DrawingSync][" + id + "] Comparing our " + std::to_string(drawings.Count()) +
                     " drawing(s) against the " + std::to_string(remote.size()) + " drawing(s) from '" +
                     request.requester.Username + "' ...");
    int synced = 0;
    for (const auto& drawing : drawings.All()) {
        if (!drawing) continue;
        const std::string prefix = "[DrawingSync][" + id + "][" + std::to_string(drawing->DrawingId) + "]";
        if (drawing->NumLines() == 0) {
            LogHelper::Debug(prefix + " Skipping drawing with 0 lines in version " + std::to_string(drawing->Version));
            continue;
        }
        // A drawing the requester did not report skips these tests and is sent, even if it is the
        // requester's own.
        if (const std::int32_t* remoteHash = remote.find_value(drawing->DrawingId)) {
            // A reported drawing is left out when the content matches, when its hash equals our
            // final hash (0 means there is none yet), or when it is the requester's own and the
            // request did not ask for those.
            if (*remoteHash == drawing->Hash() || (drawing->FinalHash != 0 && drawing->FinalHash == *remoteHash) ||
                (drawing->DrawingId == requestersDrawing && !request.held->IncludeRequestersDrawingsInSync)) {
                continue;
            }
        }
        const auto mode = drawing->Mode;
        // This is the stored drawing, not a copy, so Overwrite holds only for the sends below and
        // the old mode is put back at the end of the pass. An exit from the loop body added in
        // between would leave the changed mode behind.
        drawing->Mode = DrawingContainer::RecordMode::Overwrite;
        if (drawing->IsPixelArt) {
            LogHelper::Debug(prefix + " Re-sending missing PA drawing with " + std::to_string(drawing->NumLines()) +
                             " blocks in version " + std::to_string(drawing->Version) + " ");
            auto raster = std::make_shared<RasterizedDrawingContainer>(drawing->AsRasterized());
            controller->RecordDrawing(raster, &request.requester);
        } else {
            std::size_t points = 0;
            for (const auto& line : drawing->GetLines()) points += line.Points.size();
            LogHelper::Debug(prefix + " Re-sending missing drawing with " + std::to_string(drawing->NumLines()) +
                             " lines and " + std::to_string(points) + " points in version " +
                             std::to_string(drawing->Version));
            // Built only to measure the record; the send below gets the drawing itself.
            CommonGameModeMessages::RecordDrawingV record;
            record.Drawing = drawing;
            Bytes payload;
            PartyPayload::TryGetMsgAsBytes(record, payload);
            if (payload.size() <= kChainSyncChunkBytes) {
                controller->RecordDrawing(drawing, &request.requester);
            } else {
                // The whole record would be refused: its strokes, one message each, then
                // the final hash, so the drawing still becomes final on the requester.
                for (const auto& line : drawing->GetLines()) {
                    auto single = std::make_shared<CommonGameModeMessages::AddSingleLine>();
                    single->Line = line;
                    single->DrawId = drawing->DrawingId;
                    single->Version = drawing->Version;
                    controller->SendToPlayer(single, &request.requester);
                }
                // A drawing without a final hash is not complete yet, so its strokes go out
                // without a finishing message.
                if (drawing->FinalHash != 0) {
                    auto finished = std::make_shared<CommonGameModeMessages::MsgDrawingFinished>();
                    finished->DrawingID = drawing->DrawingId;
                    finished->FinalHash = drawing->FinalHash;
                    controller->SendToPlayer(finished, &request.requester);
                }
            }
        }
        drawing->Mode = mode;
        ++synced;
    }
    if (synced != 0) {
        LogHelper::Debug("[DrawingSync][" + id + "] Synced " + std::to_string(synced) +
                         " drawing(s) that were a different version from ours!");
    } else {
        LogHelper::Debug("[DrawingSync][" + id + "] All drawings are the same version as ours!");
    }
    // Sent after the drawings, and also when none had to be sent, so the requester learns that the
    // comparison is over.
    controller->InformDrawingLookupSyncDone(&request.requester);
}

// ---- leave prompt ------------------------------------------------------------------------

void RoundManager::ToggleDcPrompt() {
    // Despite the name this only opens a prompt. The frame check covers one key press that both
    // closes a box and reaches this listener: a box closed in frame 500 cannot reopen in frame
    // 500, but can from 501 on.
    if (CancelExitPrompt || ExitPromptLastCloseFrame == CurrentFrame()) return;
    CancelExitPrompt = IsHost() ? GetLeavePrompt_Host() : GetLeavePrompt_Client();
    // A box service that shows nothing leaves a prompt that can still be cancelled.
    if (!CancelExitPrompt) CancelExitPrompt = [] {};
}

void RoundManager::CancelDCPrompt() {
    if (auto close = std::exchange(CancelExitPrompt, nullptr)) close();
}

// Used while the game is ending: leaving happens at once, without a confirmation and without
// announcing the disconnect to the others.
CloseMatchBox RoundManager::ShowPlainLeaveBox() {
    return Hooks().boxes.showLeaveBox(
        GameMode(),
        [this] {
            CancelExitPrompt = nullptr;
            LeaveGameHelper::LeaveGame(match_, true);
        },
        [this] { CancelExitPrompt = nullptr; });
}

// Leaving takes two steps. The first choice announces the disconnect and swaps this box for a
// confirmation, whose closer replaces the old one in CancelExitPrompt, so CancelDCPrompt closes
// whichever box is showing.
CloseMatchBox RoundManager::GetLeavePrompt_Client() {
    if (GameIsEnding) return ShowPlainLeaveBox();
    return Hooks().boxes.showLeaveBox(
        GameMode(),
        [this] {
            PrepareForDisconnect(true);
            CancelExitPrompt = Hooks().boxes.showPromptBox(
                "ConfirmLeavingGame", [this] { OnLeaveConfirmed(false); }, [this] { OnLeaveDeclined(false); });
        },
        [this] {
            CancelExitPrompt = nullptr;
            ExitPromptLastCloseFrame = CurrentFrame();
        });
}

// Follows the client's two steps and adds a third choice, which takes everyone back to the lobby
// without a confirmation.
CloseMatchBox RoundManager::GetLeavePrompt_Host() {
    if (GameIsEnding) return ShowPlainLeaveBox();
    return Hooks().boxes.showLeaveReturnLobbyBox(
        GameMode(),
        [this] {
            PrepareForDisconnect(true);
            CancelExitPrompt = Hooks().boxes.showConfirmLeaveBox(
                "ConfirmLeavingGame", [this] { OnLeaveConfirmed(true); }, [this] { OnLeaveDeclined(true); });
        },
        [this] {
            CancelExitPrompt = nullptr;
            ExitPromptLastCloseFrame = CurrentFrame();
        },
        [this] {
            CancelExitPrompt = nullptr;
            // The settings must be stored for the lobby while the match still runs, so this
            // precedes sending everyone back.
            ForwardGameSpecToLobby();
            SendEveryoneBackToLobby();
        });
}

void RoundManager::OnLeaveConfirmed(bool /*asHost*/) {
    CancelExitPrompt = nullptr;
    auto* controller = MatchSyncController();
    // Assumed missing until the match lists the local player as present. Only then does leaving
    // count as done on purpose; a player already marked missing still leaves, but without the
    // event or the phone's manual disconnect mark.
    bool missing = true;
    if (controller != nullptr) {
        auto local = controller->Match().GetPlayerFromUserId(controller->Match().LocalPlayerId());
        missing = !local || local->IsMissing;
    }
    if (!missing) {
        SendDesignEvent(Hooks().design, "Connection:QuitOnPurpose");
        if (Hooks().isPhone && Hooks().isPhone() && Hooks().setManuallyDisconnected) Hooks().setManuallyDisconnected();
    }
    LeaveGameHelper::LeaveGame(match_, true);
}

// Withdraws the announcement made by the first step and goes back to the first box. The box is
// chosen anew, so if the game began to end in the meantime, the plain one appears.
void RoundManager::OnLeaveDeclined(bool asHost) {
    ExitPromptLastCloseFrame = CurrentFrame();
    PrepareForDisconnect(false);
    CancelExitPrompt = asHost ? GetLeavePrompt_Host() : GetLeavePrompt_Client();
    if (!CancelExitPrompt) CancelExitPrompt = [] {};
}

}  // namespace scrivora
