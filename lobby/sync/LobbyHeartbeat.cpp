// Posts the host's lobby record to the lobby service on a schedule while this client hosts.
#include "lobby/sync/LobbyHeartbeat.h"

#include <algorithm>

#include "core/AsyncWebHelper.h"
#include "core/log/LogHelper.h"

namespace scrivora {

namespace {

// Runs lobby posting from a per-frame step. It first waits for a sync controller, then adds up
// frame time and, past the interval, posts if the local player is present and host. A post without
// a room code starts a hold on further posts, which ends with the answer or after a timeout. The
// answer writes the room code into the settings record, where the next post picks it up.
bool IsBlank(const std::string& text) {
    // Empty text counts as blank too, since all_of is true for an empty range.
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); });
}

}  // namespace

LobbyHeartbeat::LobbyHeartbeat(LobbyHeartbeatHooks hooks) : hooks_(std::move(hooks)) {}

bool LobbyHeartbeat::LocalUserIsHost() const {
    SyncController* sync = hooks_.sync ? hooks_.sync() : nullptr;
    return sync != nullptr && sync->IsHost();
}

void LobbyHeartbeat::Step(double unscaledFrameSeconds, double unscaledNow) {
    if (!started_) {
        SyncController* sync = hooks_.sync ? hooks_.sync() : nullptr;
        if (sync == nullptr) {
            waitCounter_ += unscaledFrameSeconds;
            // Resetting the counter after the warning makes it repeat about every 5 s instead of
            // on each frame.
            if (waitCounter_ > LOBBY_INIT_TIMEOUT) {
                LogHelper::Warn("Still waiting for a sync controller before we can heart beat the lobby!");
                waitCounter_ = 0.0;
            }
        } else {
            // A host starts with a full timer, so the addition below passes the limit in this same
            // step: 10.0 plus a 0.02 s frame is more than 10.0.
            if (sync->IsHost()) timeSinceLastPoll_ = LOBBY_HEARTBEAT_INTERVAL;
            started_ = true;
        }
    }

    timeSinceLastPoll_ += unscaledFrameSeconds;
    // The timer keeps growing during the hold, so an overdue post goes out as soon as the hold
    // ends. With a request at 100.0, steps before 105.0 stop here.
    if (waitForLobbyCreation_ && unscaledNow - timeOfLobbyCreationRequest_ < LOBBY_INIT_TIMEOUT) return;
    if (timeSinceLastPoll_ <= LOBBY_HEARTBEAT_INTERVAL) return;
    // Reset before the host check, so the timer also restarts on clients that do not post. A
    // client that becomes host waits out the rest of the running interval unless Force is called.
    timeSinceLastPoll_ = 0.0;
    const bool present = hooks_.localPlayerPresent && hooks_.localPlayerPresent();
    if (present && LocalUserIsHost()) SendPost(unscaledNow);
}

std::optional<UpsertLobbyRequest> LobbyHeartbeat::BuildRequest() const {
    SyncController* sync = hooks_.sync ? hooks_.sync() : nullptr;
    if (sync == nullptr || !sync->GameSpec) return std::nullopt;
    const GameSpec& spec = *sync->GameSpec;
    UpsertLobbyRequest request;
    if (hooks_.matchId) request.SkiffMatchId = hooks_.matchId();
    // Without a relay the record is still built, with address and region left at their defaults;
    // SendPost is what refuses to post then.
    if (auto relay = hooks_.lastRelay ? hooks_.lastRelay() : std::nullopt) {
        request.RelayHostIP = relay->Ip;
        request.Region = relay->SupportedRegion;
    }
    request.PlayerCountAccordingToHost = static_cast<std::int32_t>(spec.PlayersAtStartOfGame.size());
    request.LobbyPlayerLimit = static_cast<std::uint8_t>(hooks_.lobbyPlayerLimit ? hooks_.lobbyPlayerLimit() : 0);
    request.MinTrust = spec.MinTrustScore;
    request.RoomCode = spec.RoomCode;
    request.IsPublic = !spec.IsLobbyLocked;
    request.MatchHasStarted = spec.InMatch;
    if (hooks_.nickname) request.LobbyOwnerName = hooks_.nickname();
    if (hooks_.lobbyName) request.LobbyTopic = hooks_.lobbyName();
    request.Wordlist = spec.WordListName;
    request.GameMode = static_cast<std::uint8_t>(spec.Mode);
    request.GameModifiers = {static_cast<std::uint8_t>(spec.BrushOptions.StrokeMode)};
    request.RoundCount = spec.RoundCount;
    request.DrawTime = spec.BrushOptions.STime;
    return request;
}

void LobbyHeartbeat::SendPost(double unscaledNow) {
    if (!hooks_.lastRelay || !hooks_.lastRelay()) return;
    const std::optional<UpsertLobbyRequest> request = BuildRequest();
    if (!request || !hooks_.post) return;
    if (IsBlank(request->RoomCode)) {
        // Set before the post, so that an answer arriving during the call can clear the hold and
        // is not overwritten.
        timeOfLobbyCreationRequest_ = unscaledNow;
        waitForLobbyCreation_ = true;
    }
    ++postsSent_;
    const Language language = hooks_.sync()->GameSpec->Lang;
    std::weak_ptr<LobbyHeartbeat*> alive = alive_;
    hooks_.post(
        language, *request,
        [alive](const TrackedLobby& answer) {
            auto self = alive.lock();
            if (!self) return;
            LobbyHeartbeat& heartbeat = **self;
            // The controller is asked for again because it may have changed since the post. If it
            // or its settings are gone, the room code is dropped and the hold runs until its
            // timeout.
            SyncController* sync = heartbeat.hooks_.sync ? heartbeat.hooks_.sync() : nullptr;
            if (sync == nullptr || !sync->GameSpec) return;
            sync->GameSpec->RoomCode = answer.RoomCode;
            heartbeat.waitForLobbyCreation_ = false;
        },
        [](AuthError error) {
            // A failure does not lift the hold; after a creation post it lapses by time.
            LogHelper::Warn("Unable to create or update lobby: " + std::string(AuthErrorName(error)));
        });
}

}  // namespace scrivora
