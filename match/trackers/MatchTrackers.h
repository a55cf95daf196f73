#pragma once
// Three small stores of how players behaved in a match, for the accolades of the misc
// family: how long each player kept the leave confirmation open, how often the local
// application lost focus, and how much of each phase's time was left when it ended. They
// belong to one client (MatchContext) and are emptied by the match data reset; nothing
// here travels on the wire by itself. Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

#include "net/party/SyncedTimerState.h"
#include "platform/runtime/Callback.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"

namespace scrivora {

struct AnnouncementData {
    bool PromptOpen = false;
    float TimeOfLastAnnouncement = 0;   // seconds of unscaled time
    float TotalTimeWithPromptOpen = 0;  // seconds of the closed intervals

    // The open and close steps on one record (a repeat changes nothing).
    void RegisterAnnouncement(float now);
    void CancelAnnouncement(float now);
};

class AnnouncedDisconnectTracker {
public:
    // The unscaled time in seconds, so a paused match keeps counting; without one, the
    // current runtime's.
    using Clock = Callback<double()>;
    explicit AnnouncedDisconnectTracker(Clock unscaledTime = {}) : unscaledTime_(std::move(unscaledTime)) {}

    void SetClock(Clock unscaledTime) { unscaledTime_ = std::move(unscaledTime); }
    void PlayerAnnouncedDC(const std::string& playerId, bool isPromptOpen);
    // The closed intervals; 0 for a player without record.
    float GetSecondsWithDcPromptOpen(const std::string& playerId) const;
    void Reset() { PlayersAnnouncedDisconnect.clear(); }

    std::unordered_map<std::string, AnnouncementData> PlayersAnnouncedDisconnect;

private:
    Clock unscaledTime_;
};

struct RoundTimeData {
    std::int32_t TotalRoundTime = 0;  // seconds: the phase timer's duration
    float TimeLeftWhenRoundEnded = 0;
    float TimeSaved = 0;

    void SetTimeLeftWhenRoundEnded(float timeLeft);
};

class GameRoundTimeTracker {
public:
    // round × 100 + turn, wrapping: round 2, turn 5 gives 205.
    static std::uint32_t RoundKey(std::uint32_t majorRound, std::uint32_t turn) { return majorRound * 100U + turn; }

    // A record with the timer's duration, unless the phase has one.
    void TrackNewRoundPhase(std::uint32_t majorRound, std::uint32_t turn, const SyncedTimerState& timer);
    // The time left (at least 0) and saved; a later call for the phase overwrites both.
    void EndRoundPhase(std::uint32_t majorRound, std::uint32_t turn, const SyncedTimerState& timer);
    float TotalTimeSaved() const;
    void ResetData() { TimeData.clear(); }

    std::unordered_map<std::uint32_t, RoundTimeData> TimeData;
};

// The count of focus losses of one client; GameFocusListener components feed it.
struct FocusLossCounter {
    int FocusLostCounter = 0;
    void ResetCount() { FocusLostCounter = 0; }
};

// Counts how often the application lost focus: the runtime's application pause events
// (on phones, going to the background) run Count with has-focus = not paused.
class GameFocusListener : public platform::Component {
public:
    FocusLossCounter* counter = nullptr;  // set before the component is enabled; outlives it

    void Count(bool hasFocus);

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    bool isFocused_ = true;
    platform::Event<bool>::Scoped paused_;
};

}  // namespace scrivora
