#pragma once
// The match settings page's controller, one per lobby scene. The host's controls record
// pending changes in the sections; OK applies them (time, modifiers, tools, mode, then the
// streamer options), lets the mode's validator repair the record and broadcasts it; Cancel
// drops them and shows the record again. Every frame it hashes the record plus the host
// flag and does everything else only when that changed: the chat lines of a noteworthy
// change (and the unready with its sound), the client's controls, the read-only switch and
// OnNewGameSpec. The host flag in the hash makes a promoted host's page editable.
#include <cstdint>
#include <optional>

#include "lobby/settings/MatchOptionChangeDiff.h"
#include "lobby/settings/MatchOptionSegment.h"
#include "lobby/settings/MatchSettingsServices.h"
#include "lobby/sync/LobbyPartyContext.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Button.h"
#include "ui/forms/readonly/ReadOnlyHub.h"

namespace scrivora {

class GameModeSwitcher;
class GameModifierSettings;

class MatchOptions final : public LobbyPartyBehaviour {
public:
    explicit MatchOptions(MatchSettingsServices services) : services_(std::move(services)) {}

    platform::Handle<platform::SceneObject> SettingsWindow;
    // The sections; time, tools and the streamer options plug in when they exist.
    platform::Handle<MatchOptionSegment> TimeSettings;
    platform::Handle<scrivora::GameModifierSettings> GameModifierSettings;
    platform::Handle<MatchOptionSegment> ToolSettings;
    platform::Handle<scrivora::GameModeSwitcher> GameModeSwitcher;
    platform::Handle<MatchOptionSegment> LobbyStreamGamemodeSettings;
    platform::Handle<platform::Button> SettingsCancelButton;
    platform::Handle<scrivora::ReadOnlyHub> ReadOnlyHub;

    void ReloadGameSpec(bool force);
    void RestoreFromPersistedValues(bool distributeUpdateImmediately);
    void OpenMatchOptions() { OpenMatchOptions(true, false); }
    void OpenMatchOptions(bool withSound, bool deactivateCancel);
    void Ok();
    void Cancel();
    // The sections follow the record (time, modifiers, tools, mode), then the
    // mode-dependent objects.
    void SetValues();
    void SetValuesForHost() { SetValues(); }

    bool WindowOpen() const;
    const MatchSettingsServices& Services() const { return services_; }
    LobbyMatchSettings& Settings() const { return *services_.settings; }
    MatchSettingsState& State() const { return *services_.state; }
    std::int32_t LastHash() const { return dirty_brushOptionsHash; }

    // The record hash plus one for the host, as the frame check compares it.
    static std::int32_t FrameHash(const scrivora::GameSpec& spec, bool host);

protected:
    void OnUpdate() override { ReloadGameSpec(false); }

private:
    void CheckNoteworthyChange(const scrivora::GameSpec& spec);
    void RefreshModeObjects(GameMode mode) const;
    std::vector<MatchOptionSegment*> SectionsInApplyOrder() const;

    MatchSettingsServices services_;
    std::int32_t dirty_brushOptionsHash = -1;
    std::optional<MatchOptionChangeDiff> lastMatchOptionDiff;
};

}  // namespace scrivora
