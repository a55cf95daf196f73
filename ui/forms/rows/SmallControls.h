#pragma once
// Small buttons the screens reuse: slide-show controls, the phone's page tabs, the phone
// button for the in-match player tab, and an object that disappears after a date.
#include <chrono>
#include <vector>

#include "platform/runtime/Callback.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "ui/forms/FormsContext.h"

namespace scrivora {

class SlideShowControlButton final : public platform::Component {
public:
    platform::Color ActiveButtonBackgroundColor, ActiveButtonGlyphColor;
    platform::Color InactiveButtonBackgroundColor, InactiveButtonGlyphColor;
    platform::Handle<platform::Button> Button;
    platform::Handle<platform::Image> BG, Glyph;

    void SetEnabled(bool isEnabled);
    bool IsEnabled() const { return isEnabled_; }

private:
    bool isEnabled_ = false;
};

// A phone page tab: switching one on switches its siblings' pages off.
class NavButton_Mobile final : public platform::Component {
public:
    explicit NavButton_Mobile(FormsContext& context) : context_(context) {}

    bool IsActive = false;
    platform::Handle<platform::SceneObject> AssociatedPage;
    platform::Color InactiveBGColor, InactiveTextColor, ActiveBGColor, ActiveTextColor;
    platform::Handle<platform::Graphic> BG, Text;

    void Click();
    void ClickNoSound();
    void Deactivate();

protected:
    void OnStarted() override;

private:
    FormsContext& context_;
    std::vector<platform::Handle<NavButton_Mobile>> siblings_;
    bool siblingsFound_ = false;
};

// The phone button that opens and closes the match's player tab.
class ToggleTabViaButton_M final : public platform::Component {
public:
    explicit ToggleTabViaButton_M(FormsContext& context) : context_(context) {}

    platform::Handle<platform::SceneObject> TabClosedButton, TabOpenButton;
    void ToggleTab();

private:
    FormsContext& context_;
};

// Deactivates its object when enabled after a fixed local date and time.
class DisableAfterTime final : public platform::Component {
public:
    using Clock = Callback<std::chrono::system_clock::time_point()>;
    explicit DisableAfterTime(Clock now = [] { return std::chrono::system_clock::now(); }) : now_(std::move(now)) {}

    // A local calendar date and time of day.
    struct LocalDateTime {
        int year = 2000, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    };
    LocalDateTime disableAfter;

    // The moment the local date and time stands for, in this machine's time zone.
    static std::chrono::system_clock::time_point ToTimePoint(const LocalDateTime& local);

protected:
    // Configured after it is added, so the first check waits for its start.
    void OnEnabled() override {
        if (HasStarted()) Check();
    }
    void OnStarted() override { Check(); }

private:
    void Check();
    Clock now_;
};

}  // namespace scrivora
