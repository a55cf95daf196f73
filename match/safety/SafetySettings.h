#pragma once
// The player's protective options, persisted in their client's preference store: hide other players' names, hide
// incoming chat, hide the room code, and moderate other players' drawings and texts
// (optionally with the on-device decency model). Read at any time by the rest of the
// game, also while no settings page exists. SafetySettingsCore holds what every platform
// offers; SafetySettings adds the desktop options. Values are stored as 1 or 0 under their
// "saf_" key; a missing key reads as the default and no default is written.
#include <functional>
#include <string_view>

#include "core/persistence/PersistentSettings.h"
#include "core/RequiredHook.h"

namespace scrivora {

class SafetySettingsCore {
public:
    // Keys of the pending changes on the settings page.
    struct ReversibleSettingKeys {
        static constexpr const char* KEY_HideLobbyCode = "hidelobbycode";
        static constexpr const char* KEY_ModContent = "modcon";
        static constexpr const char* KEY_ModText = "modtxt";
        static constexpr const char* KEY_ModImg = "modimg";
        static constexpr const char* KEY_HidePName = "hidepname";
        static constexpr const char* KEY_HideMatLob = "hidematlob";
        static constexpr const char* KEY_HideIncomingChat = "hideincChat";
        static constexpr const char* KEY_UseShowstopper = "showstopper";
    };

    explicit SafetySettingsCore(platform::KeyValueStore& preferences)
        : HidePlayerNames{preferences, "saf_hidepn", false},
          HideMatureWordlistLobbies{preferences, "saf_hidelmwl", false},
          HideIncomingChat{preferences, "saf_hidechat", false} {}
    SafetySettingsCore(const SafetySettingsCore&) = delete;
    SafetySettingsCore& operator=(const SafetySettingsCore&) = delete;

    PersistentBool HidePlayerNames;
    PersistentBool HideMatureWordlistLobbies;  // shown and stored only
    PersistentBool HideIncomingChat;
};

class SafetySettings : public SafetySettingsCore {
public:
    explicit SafetySettings(platform::KeyValueStore& preferences)
        : SafetySettingsCore(preferences),
          HideLobbyCode{preferences, "saf_hidelobbycode", false},
          ModerateContent{preferences, "saf_modcontent", false},
          ModerateTexts{preferences, "saf_modtext", true},
          ModerateImages{preferences, "saf_modimg", true},
          UseShowstopper{preferences, "saf_showstopper", true} {}

    PersistentBool HideLobbyCode;
    PersistentBool ModerateContent;
    PersistentBool ModerateTexts;
    PersistentBool ModerateImages;
    PersistentBool UseShowstopper;

    // Whether the device can run the on-device classifier (the AI modes' capability
    // check). Unconnected: not capable (the root's census reports it).
    RequiredHook<bool()> isCapableOfOnnx{"SafetySettings", "isCapableOfOnnx"};

    bool CapableOfOnnx() const { return isCapableOfOnnx.Connected() && isCapableOfOnnx(); }
    bool ApplyTextModeration() const { return ModerateContent.Value() && ModerateTexts.Value(); }
    bool ApplyImageModeration() const { return ModerateContent.Value() && ModerateImages.Value(); }
    bool UseShowStopperAI() const { return ApplyImageModeration() && UseShowstopper.Value() && CapableOfOnnx(); }
};

}  // namespace scrivora
