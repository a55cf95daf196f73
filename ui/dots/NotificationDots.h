#pragma once
// Menu indicators: notification dots driven by stored preferences, the one-time phone
// announcement, a sprite chosen by date ranges, a delayed blinking image and the main
// menu's event decorations.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/text/Localisation.h"
#include "core/RequiredHook.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/KeyValueStore.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/StepHandle.h"
#include "platform/ui/Image.h"

namespace scrivora {

enum class NotificationDotDriverType : int { PersistedBool = 0, PersistedInt = 1 };

struct NotificationDotDriver {
    NotificationDotDriverType driverType = NotificationDotDriverType::PersistedBool;
    bool ifNegate = false;
    std::string persistedValueKey;
    std::int32_t valueToTrigger = 0;

    bool CheckResult(const platform::KeyValueStore& store) const;
};

// Shows its own object while the drivers are met (all of them, or any one).
class NotificationDot : public platform::Component {
public:
    // `store`: the client's preference store, which the drivers read.
    explicit NotificationDot(const platform::KeyValueStore& store) : store_(store) {}
    std::vector<NotificationDotDriver> NotificationDotDrivers;
    bool ifAllDriversMet = false;

    void CheckAndSetDot();

protected:
    void OnStarted() override { CheckAndSetDot(); }

private:
    const platform::KeyValueStore& store_;
};

// Shows UI once per installation, with the Chinese or the global background.
class MobileAnnouncement : public platform::Component {
public:
    // `loc` gives the active UI language, which picks the background; `store` is the
    // client's preference store, which remembers that it was shown.
    MobileAnnouncement(const Localisation& loc, platform::KeyValueStore& store) : loc_(&loc), store_(store) {}
    static constexpr const char* kShownKey = "PP_MOBILE_ANNOUNCEMENT";
    platform::Handle<platform::Image> BG;
    std::shared_ptr<const platform::Sprite> Global, China;
    platform::Handle<platform::SceneObject> UI;

protected:
    void OnStarted() override;

private:
    const Localisation* loc_;
    platform::KeyValueStore& store_;
};

struct SpriteSwapEntry {
    std::string name;
    std::chrono::sys_days StartDate, EndDate;
    std::shared_ptr<const platform::Sprite> Sprite;
};

// The image takes the sprite of the first entry whose range holds today (end excluded).
class ImageDateSwap : public platform::Component {
public:
    std::shared_ptr<const platform::Sprite> spriteFallback;
    std::vector<SpriteSwapEntry> _spriteSwapEntries;
    // Today's local date. Optional: empty reads the system clock in the local time zone,
    // which is the game's own date.
    OptionalHook<std::chrono::sys_days()> today;

    void SetSpriteToImage();
    static std::chrono::sys_days LocalToday();

protected:
    void OnEnabled() override { SetSpriteToImage(); }
    void OnStarted() override { SetSpriteToImage(); }
};

// Hidden when enabled; after InitialDelay it blinks, DelayBetween on and off.
class ImageOnOffFlipFlop : public platform::Component {
public:
    float InitialDelay = 3;
    float DelayBetween = 0.5f;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    platform::StepHandle step_;
};

class MainMenuDecoHandler : public platform::Component {
public:
    std::vector<platform::Handle<platform::SceneObject>> OriginalDecos, EventDecos;
    bool IsEventActive = false;

    void SetDecos();
    void ToggleEventDecos() {
        IsEventActive = !IsEventActive;
        SetDecos();
    }

protected:
    void OnStarted() override { SetDecos(); }
};

}  // namespace scrivora
