#pragma once
// What the settings menus reach outside themselves. Every hook may stay empty: the
// default says what happens then. The composition root fills them per client; the
// preference store is required.
#include "core/RequiredHook.h"
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/text/TranslateKey.h"
#include "lobby/LobbyModels.h"
#include "platform/runtime/CrashReporter.h"
#include "platform/ui/DisplaySettings.h"

namespace scrivora {

class BoxManager;
class Localisation;
class KeyboardConfiguration;
class SafetySettings;
struct AudioSettings;
struct FormsContext;
struct UiKitContext;
namespace platform {
class Input;
class KeyValueStore;
}  // namespace platform

// One entry of the region table (the characters' region table fills it).
struct RegionChoice {
    ServerRegion region = ServerRegion::Global;
    std::string translation;  // full text key, e.g. "UIKey.RegionGlobal"
    bool isEnabled = true;
};

// The built-in table used while no region table is installed: Global and ASIA.
std::vector<RegionChoice> DefaultRegionChoices();

// The logged-in identity as the crash report names it.
struct CrashIdentity {
    bool loggedIn = false;
    std::string titleUserId;
    std::string masterUserId;
    // The platform's user or device id, when a platform identity exists.
    std::optional<std::string> platformUserOrDeviceId;
};

struct MenuSettingsServices {
    // Required: the client's preference store, which the menu's settings read and write.
    platform::KeyValueStore* preferences = nullptr;
    Localisation* loc = nullptr;                   // none: texts are their keys, the language never changes
    BoxManager* boxes = nullptr;                   // none: no boxes, and OK/Cancel hide nothing
    platform::DisplaySettings* display = nullptr;  // none: no display settings are offered
    KeyboardConfiguration* keyboard = nullptr;     // none: no shortcut rows
    SafetySettings* safety = nullptr;              // the client's safety options; none: no safety page
    RequiredHook<void()> clickSound{"MenuSettingsServices", "clickSound"};
    RequiredHook<void()> backSound{"MenuSettingsServices", "backSound"};
    RequiredHook<void()> toggleSound{"MenuSettingsServices", "toggleSound"};
    // The music and sound sliders: the stored volumes, the mixer that follows them
    // (ZoAudioSourceManager::SettingsChanged), the forms' sounds and the mouse they read
    // (none: platform::Input::Main()). Without `volumes` or `forms`: no sliders.
    AudioSettings* volumes = nullptr;
    RequiredHook<void(float musicVolume, float soundVolume)> mixerVolumes{"MenuSettingsServices", "mixerVolumes"};
    FormsContext* forms = nullptr;
    const platform::Input* input = nullptr;
    // The client's Escape handling: an open menu cancels on Escape. None: Escape leaves it.
    UiKitContext* kit = nullptr;
    // The classifier's capability check (MLCapabilityCheck): whether the probe succeeded
    // on this device, and the probe itself.
    RequiredHook<bool()> mlCapable{"MenuSettingsServices", "mlCapable"};
    RequiredHook<void()> performMLCheck{"MenuSettingsServices", "performMLCheck"};
    // Required: the account's consent record (PlayfabHasAgeChecker.WriteDataAccepted).
    RequiredHook<void(bool accepted)> writeDataAccepted{"MenuSettingsServices", "writeDataAccepted"};
    // Required: a changed region picks the relay for new games again (UpdateRelayForNewGames).
    RequiredHook<void()> updateRelayForNewGames{"MenuSettingsServices", "updateRelayForNewGames"};
    // Optional: the active scene's name answers when empty; only tests pose a menu scene.
    OptionalHook<bool()> inMainMenuScene;
    // The region table in its order. Empty: DefaultRegionChoices().
    std::vector<RegionChoice> regions;
};

}  // namespace scrivora
