// Small stores of player behaviour for the misc accolades, such as time with the leave prompt open.
#include "match/trackers/MatchTrackers.h"

#include <algorithm>

#include "core/log/LogHelper.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {

// Turns prompt, timer and focus reports into per-player, per-phase and per-client totals.
// PlayerAnnouncedDC opens or closes an interval on the player's record, and the sum grows only at
// the close, so an interval still open counts for nothing yet. Round phases are stored under a
// RoundKey at their start and completed at their end, whichever call comes first. The focus
// listener counts changes from focused to unfocused, not repeated reports.
void AnnouncementData::RegisterAnnouncement(float now) {
    if (PromptOpen) return;
    PromptOpen = true;
    TimeOfLastAnnouncement = now;
}

void AnnouncementData::CancelAnnouncement(float now) {
    if (!PromptOpen) return;
    TotalTimeWithPromptOpen += now - TimeOfLastAnnouncement;
    PromptOpen = false;
}

void AnnouncedDisconnectTracker::PlayerAnnouncedDC(const std::string& playerId, bool isPromptOpen) {
    const platform::Runtime* runtime = platform::Runtime::Current();
    // The injected clock wins, then the current runtime, and with neither the time is 0.
    const double unscaled = unscaledTime_ ? unscaledTime_() : runtime != nullptr ? runtime->UnscaledTime() : 0.0;
    const auto now = static_cast<float>(unscaled);
    AnnouncementData& data = PlayersAnnouncedDisconnect[playerId];
    if (isPromptOpen) {
        data.RegisterAnnouncement(now);
    } else {
        data.CancelAnnouncement(now);
    }
}

float AnnouncedDisconnectTracker::GetSecondsWithDcPromptOpen(const std::string& playerId) const {
    const auto found = PlayersAnnouncedDisconnect.find(playerId);
    return found == PlayersAnnouncedDisconnect.end() ? 0.0f : found->second.TotalTimeWithPromptOpen;
}

void RoundTimeData::SetTimeLeftWhenRoundEnded(float timeLeft) {
    // A negative time left counts as 0: with a total of 80, 30 left stores 50, while -2 left
    // stores 80.
    TimeLeftWhenRoundEnded = std::max(0.0f, timeLeft);
    TimeSaved = static_cast<float>(TotalRoundTime) - TimeLeftWhenRoundEnded;
}

void GameRoundTimeTracker::TrackNewRoundPhase(std::uint32_t majorRound, std::uint32_t turn,
                                              const SyncedTimerState& timer) {
    TimeData.try_emplace(RoundKey(majorRound, turn), RoundTimeData{timer.RuntimeInSeconds, 0, 0});
}

void GameRoundTimeTracker::EndRoundPhase(std::uint32_t majorRound, std::uint32_t turn, const SyncedTimerState& timer) {
    // An existing record keeps the duration taken at its start; the timer's own is used only when
    // the phase was never tracked.
    auto [entry, added] = TimeData.try_emplace(RoundKey(majorRound, turn), RoundTimeData{timer.RuntimeInSeconds, 0, 0});
    entry->second.SetTimeLeftWhenRoundEnded(timer.DistanceToExpiry());
}

float GameRoundTimeTracker::TotalTimeSaved() const {
    float total = 0;
    // Phases that have not ended add 0.
    for (const auto& [key, data] : TimeData) total += data.TimeSaved;
    return total;
}

void GameFocusListener::Count(bool hasFocus) {
    if (hasFocus == isFocused_) return;
    isFocused_ = hasFocus;
    LogHelper::Debug(std::string("Application focussed: ") + (hasFocus ? "True" : "False"));
    // Without a counter the state above still follows the focus, but no loss is counted.
    if (!hasFocus && counter != nullptr) ++counter->FocusLostCounter;
}

void GameFocusListener::OnEnabled() {
    paused_ = platform::Event<bool>::Scoped(GetRuntime().ApplicationPaused, [this](bool paused) { Count(!paused); });
}

void GameFocusListener::OnDisabled() { paused_ = {}; }

}  // namespace scrivora
