// The per-player match object; only the host may boot a player.
#include "match/round/ZoPlayer.h"

#include <cmath>
#include <exception>

#include "core/log/LogHelper.h"
#include "core/text/TalvenStringExt.h"
#include "match/MatchContext.h"
#include "match/round/RoundManager.h"
#include "platform/runtime/StepAwaitables.h"

namespace scrivora {

// Ties one player of the match to the client's round session and to the sync controller. Init
// works out the character, index and nick, OnStartLocalClient publishes the object as the
// session's local player, and destruction withdraws it. The ready handshake is a timed step: it
// polls the round manager's mode state, then repeats the ready message until that state lists this
// player as registered or booted. Code that needs the controller fetches it at the time of use and
// copes with null.
ZoPlayer::ZoPlayer(RoundManager& owner)
    : MatchPartyBehaviour(owner.Match().ClientMatch()), owner_(owner), match_(owner.Match()) {}

ZoPlayer::~ZoPlayer() {
    // Cleared only if it still points here, so a different object that has since become the local
    // player stays registered. OnDestroyed makes the same check, and whichever runs second changes
    // nothing.
    if (match_.Round().localPlayer == this) match_.Round().localPlayer = nullptr;
}

bool ZoPlayer::IsDisconnected() const { return match_.Round().isDisconnected; }

void ZoPlayer::SetDisconnected(bool disconnected) { match_.Round().isDisconnected = disconnected; }


void ZoPlayer::OnDestroyed() {
    if (match_.Round().localPlayer == this) match_.Round().localPlayer = nullptr;
}

void ZoPlayer::Init(const std::shared_ptr<GameSpecPlayer>& ownerSpecPlayer) {
    MatchPartyBehaviour::Init(ownerSpecPlayer);
    const MatchRoundHooks& hooks = match_.Round().hooks;
    const std::string avatar = ownerSpecPlayer ? ownerSpecPlayer->AvatarId : std::string();
    CharacterName = hooks.characterName ? hooks.characterName(avatar) : std::string("Default");

    // Reset before the early return below, so a missing controller or game spec leaves kNoIndex
    // and not the index of an earlier Init.
    PlayerIndex = kNoIndex;
    auto* controller = MatchSyncController();
    if (controller == nullptr || !controller->GameSpec) return;
    const auto& spec = *controller->GameSpec;
    try {
        if (spec.PlayersAtStartOfGame.empty()) {
            LogHelper::Error("NO PLAYER IDS!? GameSpec:" + spec.AsString(true));
        } else {
            // The list size stands for "not found". With four starting players, an owner in the
            // third slot gives 2, while an absent owner leaves 4 and fails the range check below.
            std::size_t index = spec.PlayersAtStartOfGame.size();
            for (std::size_t i = 0; i < spec.PlayersAtStartOfGame.size(); ++i) {
                const auto& entry = spec.PlayersAtStartOfGame[i];
                if (entry && entry->PlayfabUserId == ObjectOwnerPlayfabUserId) {
                    index = i;
                    break;
                }
            }
            // The second test keeps the cast to a byte lossless and 255 reserved for kNoIndex, so
            // 254 is the highest index accepted.
            if (index >= spec.PlayersAtStartOfGame.size() || index >= kNoIndex) {
                LogHelper::Error("PlayerIDX is out of bounds, clamping to 255. GameSpec:" + spec.AsString(true));
            } else {
                PlayerIndex = static_cast<std::uint8_t>(index);
            }
        }
    } catch (const std::exception& error) {
        LogHelper::Exception("Error trying to retrieve playerIdx via ID '" + ObjectOwnerPlayfabUserId + "'", error);
        PlayerIndex = kNoIndex;
    }
    // Without a presence for this id, Nick keeps the value it had.
    if (auto presence = controller->Match().GetPlayerFromUserId(ObjectOwnerPlayfabUserId)) {
        Nick = presence->Username.empty() ? std::string() : TalvenStringExt::SanitizeNick(presence->Username);
    }
}

void ZoPlayer::OnStartLocalClient() { match_.Round().localPlayer = this; }

void ZoPlayer::OnSelfDisconnected(std::int32_t skiffMatchId, bool userInitiated) {
    // The flag is set for a chosen leave as well; only an unintended drop starts the reconnection.
    // The next StateApplication reads the flag and clears it.
    match_.Round().isDisconnected = true;
    if (!userInitiated && match_.Round().hooks.startReconnection) match_.Round().hooks.startReconnection(skiffMatchId);
}

void ZoPlayer::SendOwnWord(const std::string& word) {
    if (auto* controller = MatchSyncController()) controller->SendWordChoice(word);
}

void ZoPlayer::SendOwnWord(std::uint8_t index) {
    if (auto* controller = MatchSyncController()) controller->SendWordChoice(index);
}

std::string ZoPlayer::DisplaySafeName() const {
    // The local player's own nick is shown as it is even when names are hidden; the setting
    // affects the other players only.
    if (IsOwnedByLocalPlayer() || !match_.Safety().HidePlayerNames.Value()) return Nick;
    return match_.Names().GetHashedName(Nick);
}

void ZoPlayer::SetMutedForLocalPlayer(bool muted) {
    mutedForLocalPlayer_ = muted;
    // Chat_Silence goes to the local accolade data of the phase, which the modes' player
    // objects keep; nothing is recorded here until they do.
}

void ZoPlayer::KickAction(const std::string& playerId) {
    auto* controller = MatchSyncController();
    if (controller == nullptr) {
        LogHelper::Error("Unable to kick player: No SyncController");
        return;
    }
    // Only the host may boot a player; a client would only change its own copy.
    if (!controller->IsHost()) {
        LogHelper::Warn("Tried to kick but was not host!");
        return;
    }
    // An id with no presence in the match is ignored without a log line, before the round manager
    // or the controller is told anything.
    if (!controller->Match().GetPlayerFromUserId(playerId)) return;
    owner_.HandlePlayerGoneForGoodOnHost(playerId, true);
    controller->Kick(playerId, true);
}

bool ZoPlayer::IsDevMode() const {
    const auto& hooks = match_.Round().hooks;
    if (!hooks.isTestClient || !hooks.isTestClient()) return false;
    auto* controller = MatchSyncController();
    // Counts the starting players, not those still present: a test client has dev mode with two
    // starters but not with three.
    return controller != nullptr && controller->GameSpec && controller->GameSpec->PlayersAtStartOfGame.size() < 3;
}

void ZoPlayer::SendStartInfoWhenLocalUserReady() {
    const ModeState* state = owner_.GetActiveModeState();
    // A player the state already lists as registered starts no handshake, and the poll count stays
    // as it was.
    if (state != nullptr && state->PlayerIdsRegisteredAfterStart.contains(ObjectOwnerPlayfabUserId)) return;
    handshakePolls_ = 0;
    handshake_ = StartStep(ReadyHandshake());
}

bool ZoPlayer::LocalIsBooted(const ModeState& state) const {
    return state.BootedPlayerIds.contains(ObjectOwnerPlayfabUserId);
}

void ZoPlayer::LeaveMatch(DCReason reason) {
    if (auto* controller = MatchSyncController()) controller->Match().TryLeaveNetwork(reason);
}

platform::TimedStep ZoPlayer::ReadyHandshake() {
    double pollTime = 0.0;
    // The state pointer is fetched again after each wait, because the round manager may hold a
    // different state, or none, by the time the step resumes.
    const ModeState* state = owner_.GetActiveModeState();
    while ((state == nullptr || !state->IsValid()) && pollTime < kPollLimitSeconds) {
        co_await platform::WaitSeconds(kPollStepSeconds);
        state = owner_.GetActiveModeState();
        // Adds up the requested waits, not measured time: 11 seconds in steps of 0.1 come to about
        // 110 polls.
        pollTime += kPollStepSeconds;
        ++handshakePolls_;
        // Fifty polls of 0.1 seconds make one warning about every 5 seconds of waiting.
        if (handshakePolls_ % 50 == 0) {
            LogHelper::Warn("[" + std::to_string(std::lround(pollTime)) +
                            "s] No valid gamestate received from host yet!");
        }
    }
    state = owner_.GetActiveModeState();
    if (state == nullptr) {
        LogHelper::Warn("Giving up on connection attempt since we received no gamestate from host!");
        LeaveMatch(DCReason::RegisterTimeout);
        co_return;
    }
    // Tested before the registration list, so a player found in both lists leaves the match.
    if (LocalIsBooted(*state)) {
        LogHelper::Warn("We've received a state that reconnect was rejected. Not sending a registration message.");
        LeaveMatch(DCReason::ReconnectRejected);
        co_return;
    }
    if (state->PlayerIdsRegisteredAfterStart.contains(ObjectOwnerPlayfabUserId)) {
        LogHelper::Debug("We're already registered in the hosts state. Nothing to do!");
        co_return;
    }
    SendStartInfo();
    // Repeats every 2 seconds with no limit of its own, so one lost ready message does not strand
    // the player. Being booted or registered ends it; while the state is null, the message keeps
    // going out.
    for (;;) {
        co_await platform::WaitSeconds(kReadyRepeatSeconds);
        state = owner_.GetActiveModeState();
        if (state != nullptr && LocalIsBooted(*state)) {
            LogHelper::Warn("We've received a state that reconnect was rejected. Not sending a register message.");
            LeaveMatch(DCReason::ReconnectRejected);
            co_return;
        }
        if (state != nullptr && state->PlayerIdsRegisteredAfterStart.contains(ObjectOwnerPlayfabUserId)) co_return;
        SendStartInfo();
    }
}

void ZoPlayer::SendStartInfo() {
    LogHelper::Debug("Going to tell everyone that we're ready");
    if (auto* controller = MatchSyncController()) controller->BroadcastLocalPlayerReady();
}

// Erasing a task that is not in the set does nothing, so reporting the same task twice is
// harmless.
void ZoPlayer::RestorationDone(RestorationTasks task) { match_.Round().restorationTasks.erase(task); }

void ZoPlayer::ForwardDCPromptToggle() { owner_.ToggleDcPrompt(); }

void ZoPlayer::ForwardCancelDCPrompt() { owner_.CancelDCPrompt(); }

std::string ZoPlayer::ToStringTechnical() const {
    const bool local = match_.Round().localPlayer == this;
    return "Name: " + Nick + " (PlayerID: " + ObjectOwnerPlayfabUserId + ", PlayerIdx: " + std::to_string(PlayerIndex) +
           ", Avatar: " + CharacterName + ", IsLocal: " + (local ? "True" : "False") + ")";
}

EndingPlayerInfo ZoPlayer::AsEndingPlayerInfo(const ModeState& state) const {
    EndingPlayerInfo info;
    info.PlayerId = ObjectOwnerPlayfabUserId;
    info.Score = state.ScoreFromIndex(PlayerIndex);
    std::optional<SkiffPresence> presence;
    if (auto* controller = MatchSyncController()) presence = controller->Match().GetPlayerFromUserId(info.PlayerId);
    // With no controller the presence stays empty, so the player counts as disconnected, just like
    // one whose presence is flagged missing.
    info.Disconnected = !presence || presence->IsMissing;
    return info;
}

}  // namespace scrivora
