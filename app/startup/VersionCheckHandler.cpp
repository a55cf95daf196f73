// The version gate: asks the store for an update, then the version service, and answers whether
// this client may play.
#include "app/startup/VersionCheckHandler.h"

#include <algorithm>
#include <memory>

#include "core/log/LogHelper.h"

namespace scrivora {

// Calls back before returning, so on this path the whole store answer is handled inside
// StartCheckForUpdate(). Setting succeeded keeps onAnswer off its failure warning.
void NoStoreUpdateCheck(std::function<void(StoreUpdateAnswer)> answer) {
    StoreUpdateAnswer none;
    none.succeeded = true;
    answer(none);
}

// maxRetries_ reads the count from services_, not from the moved parameter, so services_ must stay
// declared first. Three addresses give 2 retries; a count of 0 would give -1 and is raised to 0.
VersionCheckHandler::VersionCheckHandler(VersionCheckServices services, VersionData clientVersion)
    : services_(std::move(services)),
      clientVersion_(clientVersion),
      maxRetries_(std::max(services_.lobbyAddressCount - 1, 0)) {}

void VersionCheckHandler::StartCheckForUpdate() {
    inProgress_ = true;
    updateCheckFailed_ = false;
    // The callback may outlive the gate, so it holds only a weak pointer; lock() fails once self_
    // is destroyed with the gate.
    std::weak_ptr<VersionCheckHandler*> weak = self_;
    auto onAnswer = [weak](StoreUpdateAnswer answer) {
        auto self = weak.lock();
        if (!self) return;
        VersionCheckHandler& gate = **self;
        if (answer.succeeded) {
            gate.newVersionAvailable_ = answer.updateAvailable;
            if (answer.updateAvailable) {
                LogHelper::Debug("New version available: " + std::to_string(answer.offeredVersionCode));
                // An offered update settles the check, so the lobby service is not asked.
                gate.inProgress_ = false;
                return;
            }
        } else {
            LogHelper::Warn("Failed to fetch current google play version state: " + std::to_string(answer.errorCode));
        }
        gate.CheckVersionInfoFromLobbyServer();
    };
    if (services_.storeCheck) {
        services_.storeCheck(onAnswer);
    } else {
        NoStoreUpdateCheck(onAnswer);
    }
}

// Needs a cached version as well as a recent time, because the check time starts at 0 and would
// look fresh during the first 30 s. A minimum received at 100 s counts until just before 130 s.
bool VersionCheckHandler::CachedMinVersionFromLobbyServerIsUpToDate() const {
    return HasVersionDataCached() && unscaledTime_ < lastLobbyVersionCheckTime_ + LobbyMinVersionCacheDuration;
}

// False while no minimum is known, so false alone does not prove the client is too old.
bool VersionCheckHandler::ClientHasMinVersion() const {
    return minVersion_ && clientVersion_.IsEqualOrHigherThan(*minVersion_);
}

void VersionCheckHandler::CheckVersionInfoFromLobbyServer() {
    if (CachedMinVersionFromLobbyServerIsUpToDate()) {
        CheckCachedVersionIfUpdateNeeded();
        return;
    }
    LogHelper::Debug("Checking latest version from lobby service...");
    if (!services_.getVersion) {
        // Without the hook the check takes the empty answer path, retries included.
        OnLobbyAnswer(std::nullopt);
        return;
    }
    std::weak_ptr<VersionCheckHandler*> weak = self_;
    services_.getVersion(kEndpoint, [weak](std::optional<std::string> answer) {
        if (auto self = weak.lock()) (*self)->OnLobbyAnswer(std::move(answer));
    });
}

void VersionCheckHandler::OnLobbyAnswer(std::optional<std::string> answer) {
    std::optional<VersionData> parsed;
    if (answer && !answer->empty()) {
        std::string text = *answer;
        // Quotes are dropped so that a quoted body such as "1.2" parses like a bare 1.2.
        std::erase(text, '"');
        parsed = VersionData::FromString(text);
        if (!parsed) LogHelper::Warn("Lobby service answered a version that does not parse: '" + text + "'");
    }
    if (parsed) {
        minVersion_ = parsed;
        lastLobbyVersionCheckTime_ = unscaledTime_;
        LogHelper::Debug("Got version info '" + minVersion_->ToString() + "' from lobby service. Client version is: '" +
                         clientVersion_.ToString() + "'");
        updateCheckFailed_ = false;
        CheckCachedVersionIfUpdateNeeded();
        return;
    }
    if (retriesUsed_ < maxRetries_) {
        ++retriesUsed_;
        LogHelper::Warn("Failed to check Lobby Server for updated version: returned empty result. Retrying (" +
                        std::to_string(retriesUsed_) + "/" + std::to_string(maxRetries_) + ") ...");
        // Only Update() runs the retry, and inProgress_ is left as it was meanwhile. The delay
        // counts in game time, while the cache age counts in unscaled time.
        retryAtGameTime_ = gameTime_ + VERSION_CHECK_RETRY_DELAY;
        return;
    }
    LogHelper::Warn("Failed to check Lobby Server for updated version: returned NULL and we reached our retry limit");
    updateCheckFailed_ = true;
    inProgress_ = false;
    OnVersionCheckChange.Invoke();
}

void VersionCheckHandler::CheckCachedVersionIfUpdateNeeded() {
    // Dereferences minVersion_, so callers must make sure it is set: OnLobbyAnswer() has just
    // stored it, and the cached path has tested for it.
    newVersionAvailable_ = clientVersion_.IsLessThan(*minVersion_);
    inProgress_ = false;
    OnVersionCheckChange.Invoke();
}

void VersionCheckHandler::TriggerUpdate() {
    if (!newVersionAvailable_) return;
    if (!services_.startStoreUpdate) {
        LogHelper::Warn("Failed to start app update: No update info available");
        return;
    }
    services_.startStoreUpdate();
}

void VersionCheckHandler::Update(double gameTime, double unscaledTime) {
    gameTime_ = gameTime;
    unscaledTime_ = unscaledTime;
    if (retryAtGameTime_ && gameTime_ >= *retryAtGameTime_) {
        // Cleared before the check, since an answer given inside the call may schedule the next
        // retry, which a later reset would erase.
        retryAtGameTime_.reset();
        CheckVersionInfoFromLobbyServer();
    }
}

}  // namespace scrivora
