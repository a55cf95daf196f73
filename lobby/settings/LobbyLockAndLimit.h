#pragma once
// The host's player limit (4..16, kept in "lobbylimit" on the host's device) and the lock
// (a locked lobby is not listed publicly), each with a desktop and a phone widget. Only the
// host edits: a change writes the record, distributes it and forces the heartbeat so the
// lobby service learns it at once; every other player sees the host's values read-only.
// A host applies its own stored limit on its first synced frame as host, also after a
// promotion. Widgets refresh only when their change detector (value, host flag) moves.
#include <cstdint>
#include <string>

#include "lobby/settings/LobbyChoicePopup.h"
#include "lobby/sync/LobbyPartyContext.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/KeyValueStore.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "ui/anim/UiSounds.h"
#include "ui/toggles/TwoOptionToggle.h"

namespace scrivora {

// One client's shared state of the limit widgets: the game mode's minimum player count
// (-1: none shown), kept between lobbies.
struct LobbyLimitState {
    int lastMin = 4;
    // The mode chooser's minimum; 17 and more (the lobby drawing) shows none.
    void SetMin(int min) { lastMin = min < 17 ? min : -1; }
};

struct LobbyLockAndLimitServices {
    platform::KeyValueStore* preferences = nullptr;  // required by the limit widgets
    LobbyLimitState* state = nullptr;                // required by the limit widgets
    UiSounds* sounds = nullptr;
    bool isMobile = false;  // GlobalVars::IsMobile()
};

class LobbyPlayerLimit_Abstract : public LobbyPartyBehaviour {
public:
    explicit LobbyPlayerLimit_Abstract(LobbyLockAndLimitServices services) : services_(services) {}

    // The persisted limit, clamped to 4..16.
    std::uint8_t Limit() const;
    int PlayerLimit() const { return Limit(); }
    // The mode chooser's minimum; 17 and more (the lobby drawing) shows none.
    virtual void SetMin(int min);
    virtual void SetMaxPlayers(int limit);
    int LastMin() const { return services_.state ? services_.state->lastMin : -1; }

protected:
    // The detector over (the record's limit, local player is host).
    std::int32_t Detector() const;

    LobbyLockAndLimitServices services_;
    std::int32_t pseudoHash = -1;
};

class LobbyPlayerLimit final : public LobbyPlayerLimit_Abstract {
public:
    using LobbyPlayerLimit_Abstract::LobbyPlayerLimit_Abstract;

    platform::Handle<platform::Label> LimitText;
    int LimitFontSize = 48;
    platform::Handle<platform::Slider> Slider;

    void SetMin(int min) override;
    void SetMaxPlayers(int limit) override;
    void OnSliderChange();
    // "<b><size=48>16</size></b>" or, with a minimum, "4-<b><size=48>16</size></b>".
    std::string LimitTextFor(int value) const;
    bool HasSetSlider() const { return hasSetSlider; }

protected:
    void OnStarted() override;
    void OnUpdate() override;

private:
    void RefreshText();

    bool hasSetSlider = false;
    platform::Event<float>::Scoped sliderListener_;
};

class LobbyPlayerLimit_M final : public LobbyPlayerLimit_Abstract {
public:
    using LobbyPlayerLimit_Abstract::LobbyPlayerLimit_Abstract;

    platform::Handle<platform::Label> LimitTextReadonly;
    platform::Handle<LobbyChoicePopup> PopupSelector;
    int PopupOffset = 4;

    void OnPopupValueChange();
    void Ok();
    void Cancel();
    std::uint8_t NewLimit() const { return newLimit; }

protected:
    void OnStarted() override;
    void OnUpdate() override;

private:
    bool hasSetValue = false;
    std::uint8_t newLimit = 16;
    platform::Event<>::Scoped popupListener_;
};

class LockLobby final : public LobbyPartyBehaviour {
public:
    explicit LockLobby(UiSounds* sounds = nullptr) : sounds_(sounds) {}

    // The visible button names the current state and switches it when pressed.
    platform::Handle<platform::Button> PrivateLobby, PublicLobby;

    void ToggleLockLobby();

protected:
    void OnStarted() override;
    void OnUpdate() override;

private:
    UiSounds* sounds_;
    std::int32_t dirty_lockLobbyPseudoHash = 2;
};

class LockLobby_M final : public LobbyPartyBehaviour {
public:
    explicit LockLobby_M(UiSounds* sounds = nullptr) : sounds_(sounds) {}

    // Option 1 is private, option 2 public.
    platform::Handle<TwoOptionToggle> LobbyVisibilitySetter;
    platform::Handle<platform::SceneObject> ReadOnlyLobbyDetails, EditableLobbyDetails, PrivateObj, PublicObj,
        PrivateObjAll, PublicObjAll, CancelButton;

    void ToggleVisibility();
    void LockLobby(bool locked);
    void Ok();
    void Cancel();
    bool NewLock() const { return newLock; }

protected:
    void OnStarted() override;
    void OnUpdate() override;

private:
    void ShowToggle(bool locked);

    UiSounds* sounds_;
    std::int32_t dirty_lockLobbyPseudoHash = 2;
    bool newLock = false;
    platform::Event<>::Scoped toggleListener_;
};

}  // namespace scrivora
