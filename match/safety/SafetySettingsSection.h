#pragma once
// The safety section of the settings page: toggles for the options, wired when the section
// is enabled. Each change registers a pending change with the page's reversible settings
// (confirmed: stored; cancelled: dropped). The moderation rows are dimmed while moderation
// is off, and the decency-model row also while images are not moderated or the device
// cannot run the model. The settings page (menus) hosts it and gives it its pending store;
// on phones only the three core toggles are set.
#include <functional>

#include "core/RequiredHook.h"
#include "core/persistence/ReversibleSettings.h"
#include "match/safety/SafetySettings.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Toggle.h"

namespace scrivora {

// What the section needs of the page around it; the settings page fills these.
struct SafetySectionHooks {
    // Plays the toggle sound (MenuSounds.ToggleSound); the settings page passes on its menu's.
    RequiredHook<void()> toggleSound{"SafetySectionHooks", "toggleSound"};
    // Sets the page's restart-required flag (MenuGameSettings.RestartReqChange). Empty:
    // nothing to set.
    // Optional: only the settings menu's page has a restart flag; empty: nothing to set.
    OptionalHook<void()> restartRequired;
};

class SafetySettingsSection : public platform::Component {
public:
    static constexpr float kDimmedAlpha = 0.3f;

    // Set before the section is enabled; all outlive it.
    SafetySettings* settings = nullptr;
    ReversibleSettings<void>* pending = nullptr;
    SafetySectionHooks hooks;
    bool desktop = true;

    platform::Handle<platform::Toggle> HidePlayerNamesToggle;
    platform::Handle<platform::Toggle> HideMatureWordlistLobbiesToggle;
    platform::Handle<platform::Toggle> HideIncomingChatToggle;
    platform::Handle<platform::Toggle> HideLobbyCodyToggle;
    platform::Handle<platform::Toggle> ModerateContentToggle;
    platform::Handle<platform::Toggle> ModerateImagesToggle;
    platform::Handle<platform::Toggle> ModerateTextToggle;
    platform::Handle<platform::Toggle> UseShowstopperToggle;
    std::vector<platform::Handle<platform::CanvasGroup>> ModerationDisabledCGs;
    platform::Handle<platform::CanvasGroup> UseShowstopperCG;
    platform::Handle<platform::Button> PositionPreviewButton;

    void SetDetailedModeration(bool active);
    void SetShowstopperAvailability();

protected:
    void OnEnabled() override;

private:
    void Bind(platform::Toggle* toggle, bool value, const char* key, std::function<void(bool)> store,
              std::function<void(bool)> also = {});
};

}  // namespace scrivora
