#pragma once
// The identity record of the logged-in player, built once per successful login from the
// backend's login answer: the session ticket, the title player id (towards relays, the
// lobby service and the makers' services), the master account id (gifts, name lookups),
// the nickname and what the account screens read from the combined account info. The
// session ticket is a credential: registered with the log redaction, never in the text form.
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/RequiredHook.h"
#include "platform/codec/JsonText.h"
#include "platform/runtime/Callback.h"

namespace scrivora::platform {
class KeyValueStore;
}

namespace scrivora {

class PlayfabHasAgeChecker;

class PlayfabData {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    using Clock = Callback<TimePoint()>;

    static constexpr const char* HAS_RECEIVED_STARTERPACK_VARIABLE = "HasReceivedStarterPack";
    static constexpr const char* NAME_CHANGE_TIMESTAMPS_VARIABLE = "changedNicknameTimestamps";
    static constexpr int NAME_CHANGE_TIMESPAN_DAYS = 29;
    static constexpr int NAME_CHANGE_LIMIT_ALLOWED_REQUESTS = 1;
    static constexpr const char* kRetriesToSetMailKey = "retries_to_set_email";
    static constexpr const char* kDataCollectionKey = "data_collection";

    // What reading a payload needs from the rest of the client. Unset hooks do nothing
    // (tests and fuzzing read payloads alone).
    struct Context {
        platform::KeyValueStore* preferences = nullptr;  // "retries_to_set_email", "data_collection"
        PlayfabHasAgeChecker* ageChecker = nullptr;      // queued age, terms and consent writes
        Clock now;                                       // the system clock when unset
        bool isMobile = false;
        // This device's "and_" id, for the device link after a mail login.
        RequiredHook<std::string()> deviceId{"PlayfabData::Context", "deviceId"};
        // Re-registers the account mail as contact address with the backend (even retries).
        RequiredHook<void(const std::string& mail)> updateContactMail{"PlayfabData::Context", "updateContactMail"};
        // Asks the makers' mail service to re-set the contact address (odd retries).
        RequiredHook<void(const std::string& sessionTicket)> refreshMailAddress{"PlayfabData::Context",
                                                                                "refreshMailAddress"};
        // Hands the user data to the gift history.
        RequiredHook<void(const platform::Json& userData)> checkUserdataForNewGifts{"PlayfabData::Context",
                                                                                    "checkUserdataForNewGifts"};
    };

    PlayfabData() = default;
    // From a login answer {"SessionTicket","PlayFabId","EntityToken":{"Entity":{"Id"}},"InfoResultPayload"}.
    static PlayfabData FromLoginResult(const platform::Json& login, const Context& context);
    // From a combined-info payload and a session ticket (the browser login).
    static PlayfabData FromPayload(const platform::Json& payload, std::string sessionTicket, const Context& context);

    std::string SessionTicket;
    std::string PlayfabTitleUserId;
    std::string MasterPlayerUserId;
    bool StartingCharsAssigned = false;
    bool PlayfabUserNameAvailable = false;
    std::string PlayfabUserName;
    std::string LoginLocation = "Unknown";  // the backend's country code
    bool EmailVerified = false;
    bool BirthYearAvailable = false;
    bool AcceptedToS = false;

    // Raised after every change of the nickname. Optional: the profile root passes it on to
    // the menu's nickname area; a record read alone (tests, tools) has no listener.
    OptionalHook<void()> OnPlayfabUserNameChanged;

    void SetName(std::string_view name);
    void TrackSuccessfulNameChange(TimePoint now = std::chrono::system_clock::now());
    // True while a change lies within the last 29 days; `timeLeft` until the next is allowed.
    bool IsRateLimited(std::chrono::system_clock::duration& timeLeft, TimePoint now = std::chrono::system_clock::now());
    bool TryGetCreationDate(TimePoint& date) const;
    void TrackBirthyearAdded() { BirthYearAvailable = true; }
    void TrackToSAccept() { AcceptedToS = true; }
    const std::vector<TimePoint>& RecentNameChanges() const { return recentNameChanges_; }

    // "PlayfabData [AccountId: …, TitleId: …, Name: '…']".
    std::string ToString() const;

    // Parses the backend's time text ("2026-12-27T10:00:00.000Z"); nothing when malformed.
    static std::optional<TimePoint> ParseTime(const std::string& text);

private:
    void ReadPayload(const platform::Json* payload, const Context& context);

    std::optional<TimePoint> accountCreationDate_;
    std::vector<TimePoint> recentNameChanges_;
};

}  // namespace scrivora
