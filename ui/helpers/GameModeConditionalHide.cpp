// Shows or hides lobby option widgets by mode, stroke mode and host role, re-evaluated when any of
// them changes.
#include "ui/helpers/GameModeConditionalHide.h"

#include <algorithm>

#include "core/log/LogHelper.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/StepAwaitables.h"
#include "ui/kit/UiKitContext.h"

namespace scrivora {

// Works out for each option widget whether its object is active and applies it through a registry
// shared by one kit. Instances enter the registry once; after start, a step waits for the lobby
// view to be complete, then refreshes every live entry, not just its own. SetStatus is the single
// place that decides, and it remembers its last inputs so that repeated refreshes cost little.
void GameModeHideRegistry::Add(GameModeConditionalHide& entry) { entries_.emplace_back(&entry); }

std::vector<GameModeConditionalHide*> GameModeHideRegistry::Live() {
    // Dead handles are dropped first, so every pointer returned is non-null at the time of the
    // call.
    std::erase_if(entries_, [](const auto& h) { return !h; });
    std::vector<GameModeConditionalHide*> live;
    for (auto& h : entries_) live.push_back(h.Get());
    return live;
}

void GameModeConditionalHide::Register() {
    // Creation and InitialiseDisabled both lead here, so without this guard one widget could be
    // listed twice.
    if (registered_) return;
    registered_ = true;
    kit_->hides.Add(*this);
}

void GameModeConditionalHide::OnStarted() { StartStep(WaitForLobby()); }

platform::TimedStep GameModeConditionalHide::WaitForLobby() {
    co_await platform::WaitUntil([this] {
        const auto* lobby = kit_->lobby;
        return lobby && lobby->HasLobbyManager() && lobby->HasSyncController() && lobby->CurrentSpec();
    });
    Refresh(*kit_, kit_->lobby->SelectedMode());
}

void GameModeConditionalHide::Refresh(UiKitContext& kit, GameMode mode) {
    // Widgets keep their present state until a later refresh.
    if (kit.lobby != nullptr && kit.lobby->LobbySettingsOpen()) return;
    for (auto* entry : kit.hides.Live()) entry->SetStatus(mode);
}

void GameModeConditionalHide::SetStatus(GameMode newMode) {
    const auto* lobby = kit_->lobby;
    const char* error = nullptr;
    if (lobby == nullptr || !lobby->HasLobbyManager()) error = "Unable to configure GameModeHide: LobbyManager is null";
    else if (!lobby->HasSyncController())
        error = "Unable to configure GameModeHide: LobbyManager.SyncController is null";
    else if (lobby->CurrentSpec() == nullptr)
        error = "Unable to configure GameModeHide: GameSpec is null";
    if (error != nullptr) {
        // A failed attempt is not repeated for the same mode.
        if (failedMode_ == newMode) return;
        // Remembered so that an unready lobby logs once per mode; a successful pass clears it, and
        // a later failure is reported again.
        failedMode_ = newMode;
        LogHelper::Error(error);
        kit_->markShouldSendLogs(error);
        return;
    }
    // Re-evaluated when the mode, the stroke mode or the host role changed: each of them
    // decides the widget's visibility.
    const auto key = std::make_tuple(newMode, lobby->CurrentSpec()->BrushOptions.StrokeMode, lobby->IsHost());
    if (applied_ == key) return;
    applied_ = key;
    failedMode_.reset();

    const bool listed = std::find(AppliedFor.begin(), AppliedFor.end(), newMode) != AppliedFor.end();
    bool show = true;
    // The mode list is tested first. An empty list hides nothing under HideForModes but always
    // hides under ShowForModes. With both flags set in pixel art, the host role decides.
    if (Modifier == ConditionalHide::HideForModes ? listed : !listed) show = false;
    else if (OnlyPixelArt && std::get<1>(key) != GameSpecialMode::PixelArt)
        show = false;
    else if (OnlyHost)
        show = std::get<2>(key);
    Object().SetActive(show);
}

}  // namespace scrivora
