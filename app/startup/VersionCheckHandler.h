#pragma once
// The version gate of one client: finds out whether this client may play, once at start
// and again each time the main menu is entered. It first asks the store whether a newer
// build is offered, else fetches the minimum client version from the lobby service,
// retrying empty answers 2 s apart. The retry budget (one less than the lobby service's
// addresses) is shared by every check of the run: once it is used up, a later empty
// answer fails at once. A malformed answer counts as an empty one. Versions compare as
// (major, minor).
//
// Time comes in through Update(), which the gate's driver (kept across scene loads) calls
// each frame with the game time and the unscaled time. Main thread only.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/RequiredHook.h"
#include "core/VersionData.h"
#include "platform/runtime/Event.h"

namespace scrivora {

// What the store's in-app update check answers.
struct StoreUpdateAnswer {
    bool succeeded = false;
    bool updateAvailable = false;
    int offeredVersionCode = 0;
    int errorCode = 0;
};

struct VersionCheckServices {
    using VersionCallback = std::function<void(std::optional<std::string>)>;
    // GET "/liveVersion/" + endpoint of the lobby service: the body, or nothing.
    RequiredHook<void(std::string_view endpoint, VersionCallback)> getVersion{"VersionCheckServices", "getVersion"};
    // How many lobby service addresses there are (the retries are one less).
    int lobbyAddressCount = 1;
    // Optional: only a phone store has an update check; none (the desktop): answers "no
    // update" at once.
    OptionalHook<void(std::function<void(StoreUpdateAnswer)>)> storeCheck;
    // Optional: only a phone store starts an immediate update; none: nothing to start.
    OptionalHook<void()> startStoreUpdate;
};

// Linux has no store: this stands in for the store's update service and always answers
// that no update is offered, so the lobby service's minimum decides.
void NoStoreUpdateCheck(std::function<void(StoreUpdateAnswer)> answer);

class VersionCheckHandler {
public:
    static constexpr double LobbyMinVersionCacheDuration = 30.0;
    static constexpr double VERSION_CHECK_RETRY_DELAY = 2.0;
    static constexpr std::string_view kEndpoint = "GooglePlay";

    explicit VersionCheckHandler(VersionCheckServices services,
                                 VersionData clientVersion = VersionData::CurrentVersion());

    // The store check, then (no update offered or a failed store check) the lobby check.
    void StartCheckForUpdate();
    // The lobby check; runs on every menu entry. Within 30 s of the last received minimum
    // it only evaluates the cached one.
    void CheckVersionInfoFromLobbyServer();
    // Starts the store's update when one is needed; else nothing.
    void TriggerUpdate();

    // Frame time: runs a due retry.
    void Update(double gameTime, double unscaledTime);

    bool VersionCheckInProgress() const { return inProgress_; }
    bool NewVersionAvailable() const { return newVersionAvailable_; }
    bool UpdateCheckFailed() const { return updateCheckFailed_; }
    bool HasVersionDataCached() const { return minVersion_.has_value(); }
    bool CachedMinVersionFromLobbyServerIsUpToDate() const;
    bool ClientHasMinVersion() const;
    const std::optional<VersionData>& MinVersion() const { return minVersion_; }
    int MaxRetries() const { return maxRetries_; }
    int RetriesUsed() const { return retriesUsed_; }

    // Raised when a lobby check ends (an answer or the retry limit), after the flags are final.
    platform::Event<> OnVersionCheckChange;

private:
    void OnLobbyAnswer(std::optional<std::string> answer);
    void CheckCachedVersionIfUpdateNeeded();

    VersionCheckServices services_;
    const VersionData clientVersion_;
    const int maxRetries_;
    bool inProgress_ = false;
    bool newVersionAvailable_ = false;
    bool updateCheckFailed_ = false;
    std::optional<VersionData> minVersion_;
    double lastLobbyVersionCheckTime_ = 0;
    int retriesUsed_ = 0;
    std::optional<double> retryAtGameTime_;
    double gameTime_ = 0;
    double unscaledTime_ = 0;
    // Answers that come after this object is gone are dropped.
    std::shared_ptr<VersionCheckHandler*> self_ = std::make_shared<VersionCheckHandler*>(this);
};

}  // namespace scrivora
