// The settings page controller: applies the host's pending changes on OK; a client's OK only closes
// the page.
#include "lobby/settings/MatchOptions.h"

#include "core/log/LogHelper.h"
#include "lobby/settings/GameModeSwitcher.h"
#include "lobby/settings/GameModifierSettings.h"
#include "lobby/settings/ModeSwitchValidator.h"

namespace scrivora {

// Keeps the lobby record, the section controls and the mode-dependent objects in step.
// ReloadGameSpec runs each frame and returns early unless the hash moved or the caller forces it;
// Ok, Cancel and RestoreFromPersistedValues are the paths started from outside. They all work on
// the record from GameSpec() and do little or nothing to it when there is none. FrameHash adds the
// host's one in unsigned arithmetic, so 2147483647 wraps to -2147483648 instead of overflowing.
std::int32_t MatchOptions::FrameHash(const scrivora::GameSpec& spec, bool host) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(spec.GetHashCode()) + (host ? 1u : 0u));
}

bool MatchOptions::WindowOpen() const {
    auto* window = SettingsWindow.Get();
    return window != nullptr && window->ActiveSelf();
}

std::vector<MatchOptionSegment*> MatchOptions::SectionsInApplyOrder() const {
    std::vector<MatchOptionSegment*> sections;
    // Empty slots are skipped, so a page without time or tool sections still works. The casts give
    // the braced list a single element type.
    for (MatchOptionSegment* s :
         {TimeSettings.Get(), static_cast<MatchOptionSegment*>(GameModifierSettings.Get()), ToolSettings.Get(),
          static_cast<MatchOptionSegment*>(GameModeSwitcher.Get()), LobbyStreamGamemodeSettings.Get()})
        if (s != nullptr) sections.push_back(s);
    return sections;
}

void MatchOptions::RefreshModeObjects(GameMode mode) const {
    if (services_.refreshModeObjects) services_.refreshModeObjects(mode);
}

void MatchOptions::ReloadGameSpec(bool force) {
    if (!IsSyncdInLobby()) return;
    auto spec = GameSpec();
    if (!spec) return;
    const bool host = LocalUserIsHost();
    const std::int32_t hash = FrameHash(*spec, host);
    if (!force && hash == dirty_brushOptionsHash) return;
    // Stored before the work below, so a listener that calls ReloadGameSpec(false) with the same
    // record returns at once.
    dirty_brushOptionsHash = hash;
    CheckNoteworthyChange(*spec);
    // Only a client's controls follow here; refilling the host's could overwrite choices not yet
    // confirmed.
    if (!host) SetValues();
    if (auto* hub = ReadOnlyHub.Get()) hub->SetReadOnly(!host);
    State().OnNewGameSpec.Invoke(*spec);
}

void MatchOptions::CheckNoteworthyChange(const scrivora::GameSpec& spec) {
    const MatchOptionChangeDiff diff = MatchOptionChangeDiff::From(spec);
    std::vector<std::string> messages;
    bool unready = false;
    // The first record has nothing to compare with, so it only becomes the baseline: no chat lines
    // and no unready.
    if (lastMatchOptionDiff && lastMatchOptionDiff->NoteworthyChange(diff, messages, unready)) {
        for (const auto& key : messages)
            if (services_.chat) services_.chat->ReceiveSystemChat({key, {}});
        LobbySyncController* sync = Sync();
        // The hook toggles, so it must run only for a player who is ready; otherwise it would make
        // an unready player ready.
        if (unready && sync != nullptr && sync->LocalOnlyStateReady()) {
            if (services_.sounds)  // a missing clip plays nothing
                services_.sounds->PlayOneShot(services_.forceUnreadyAllClip, 0.3f, 1.0f);
            if (services_.togglePlayerReady) services_.togglePlayerReady();
        }
    }
    lastMatchOptionDiff = diff;
}

void MatchOptions::RestoreFromPersistedValues(bool distributeUpdateImmediately) {
    auto spec = GameSpec();
    if (!spec) return;
    const LobbyMatchSettings& s = Settings();
    spec->BrushOptions = s.CreateBrushOptionsFromPersisted();
    spec->RoundCount = static_cast<std::uint8_t>(s.PRoundCount());
    spec->ChainLength = static_cast<std::int8_t>(s.PChainLength());
    spec->PAGranularity = static_cast<std::uint8_t>(s.PPAGranularity());
    spec->ProvideOwnWords = s.PAllowPlayerWords();
    spec->AnonymousVoting = s.PAnonymousVote();
    const GameMode mode = s.PGameMode();
    spec->Mode = mode;
    // Runs after all fields are copied, because it judges the combination: persisted pixel art
    // together with ML becomes the normal stroke mode.
    ModeSwitchValidator::For(mode).Coerce(*spec, services_.Words());
    if (auto* switcher = GameModeSwitcher.Get()) switcher->ChangeModeAsHost(mode, false);
    UpdateLobbyService();
    RefreshModeObjects(mode);
    // UpdateLobbyService has run either way; with false, sending the record is left to the caller.
    if (distributeUpdateImmediately) UpdateGameSpec();
}

void MatchOptions::OpenMatchOptions(bool withSound, bool deactivateCancel) {
    if (auto* window = SettingsWindow.Get()) window->SetActive(true);
    if (auto* hub = ReadOnlyHub.Get()) hub->SetReadOnly(!LocalUserIsHost());
    if (withSound) services_.Click();
    if (deactivateCancel) {
        if (auto* cancel = SettingsCancelButton.Get()) cancel->SetInteractable(false);
    }
}

void MatchOptions::Ok() {
    // OpenMatchOptions may have disabled Cancel. It is enabled again before the host check, so
    // both paths leave it usable for the next opening.
    if (auto* cancel = SettingsCancelButton.Get()) cancel->SetInteractable(true);
    if (!LocalUserIsHost()) {
        // A client's page only follows the host: its OK closes it and changes nothing,
        // neither the local record nor the persisted choices.
        for (MatchOptionSegment* section : SectionsInApplyOrder()) section->Discard();
        SetValues();
        if (auto* window = SettingsWindow.Get()) window->SetActive(false);
        services_.Click();
        return;
    }
    for (MatchOptionSegment* section : SectionsInApplyOrder()) section->Apply(*this);
    // Read after the sections have applied, so the validator is chosen by the confirmed mode: a
    // switch from Chain to ML gets ML's repair.
    auto spec = GameSpec();
    if (spec) {
        ModeSwitchValidator::For(spec->Mode).Coerce(*spec, services_.Words());
        UpdateGameSpec();
    }
    // Follows the repair, so the controls show what was sent and not what was picked.
    SetValues();
    if (auto* window = SettingsWindow.Get()) window->SetActive(false);
    services_.Click();
    if (spec) RefreshModeObjects(spec->Mode);
}

void MatchOptions::Cancel() {
    for (MatchOptionSegment* section : SectionsInApplyOrder()) section->Discard();
    SetValues();
    if (auto* window = SettingsWindow.Get()) window->SetActive(false);
    services_.Back();
}

void MatchOptions::SetValues() {
    for (MatchOptionSegment* s : {TimeSettings.Get(), static_cast<MatchOptionSegment*>(GameModifierSettings.Get()),
                                  ToolSettings.Get(), static_cast<MatchOptionSegment*>(GameModeSwitcher.Get())})
        if (s != nullptr) s->SetValues(*this);
    if (auto spec = GameSpec()) RefreshModeObjects(spec->Mode);
}

}  // namespace scrivora
