// Menu indicators: preference-driven dots, the one-time phone announcement, date-picked sprites and
// delayed blinks.
#include "ui/dots/NotificationDots.h"

#include <ctime>

#include "core/log/LogHelper.h"
#include "platform/runtime/StepAwaitables.h"

namespace scrivora {

// Decides what menu indicators show from stored preferences, the local date, the UI language and
// timers. Dots combine driver results into one visibility, and the announcement records itself in
// the same kind of store. The date image picks a sprite whenever it is enabled or started, while
// the blinking image runs a timed step between OnEnabled and OnDisabled. Decorations are two lists
// switched against each other.
bool NotificationDotDriver::CheckResult(const platform::KeyValueStore& store) const {
    const auto stored = store.GetInt(persistedValueKey);
    bool met = false;
    switch (driverType) {
        // A missing key counts as not met, so with ifNegate it passes.
        case NotificationDotDriverType::PersistedBool: met = stored.has_value() && *stored != 0; break;
        case NotificationDotDriverType::PersistedInt: met = stored.has_value() && *stored >= valueToTrigger; break;
        // Returns before the negation, so an unknown type fails even with ifNegate set.
        default: LogHelper::Error("Unknown driver type: " + std::to_string(static_cast<int>(driverType))); return false;
    }
    return ifNegate ? !met : met;
}

void NotificationDot::CheckAndSetDot() {
    const platform::KeyValueStore& kv = store_;
    bool show;
    if (ifAllDriversMet) {
        // With no drivers at all this stays true and the dot shows; in the any-one mode below, an
        // empty list hides it.
        show = true;
        for (const auto& d : NotificationDotDrivers) {
            if (!d.CheckResult(kv)) {
                show = false;
                break;
            }
        }
    } else {
        show = false;
        for (const auto& d : NotificationDotDrivers) {
            if (d.CheckResult(kv)) {
                show = true;
                break;
            }
        }
    }
    Object().SetActive(show);
}

void MobileAnnouncement::OnStarted() {
    platform::KeyValueStore& kv = store_;
    auto* ui = UI.Get();
    if (kv.GetInt(kShownKey, 0) != 0) {
        if (ui != nullptr) ui->SetActive(false);
        return;
    }
    // Recorded and saved before anything is shown, so the next start takes the early return above.
    kv.SetInt(kShownKey, 1);
    kv.Save();
    if (ui != nullptr) ui->SetActive(true);
    const Language language = loc_->ActiveLanguage();
    const bool chinese = language == Language::SChinese || language == Language::TChinese;
    if (auto* bg = BG.Get()) bg->SetSprite(chinese ? China : Global);
}

std::chrono::sys_days ImageDateSwap::LocalToday() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0, so 124 and 0 become January 2024. The result
    // carries the local calendar date, with no time of day.
    return std::chrono::sys_days(std::chrono::year(local.tm_year + 1900) /
                                 std::chrono::month(unsigned(local.tm_mon + 1)) /
                                 std::chrono::day(unsigned(local.tm_mday)));
}

void ImageDateSwap::SetSpriteToImage() {
    auto* image = Object().GetComponent<platform::Image>();
    if (image == nullptr) return;
    const auto day = today ? today() : LocalToday();
    for (const auto& entry : _spriteSwapEntries) {
        // As the end is excluded, one entry may end on the date the next begins; where ranges
        // overlap, the earlier entry in the list wins.
        if (entry.StartDate <= day && day < entry.EndDate) {
            image->SetSprite(entry.Sprite);
            return;
        }
    }
    image->SetSprite(spriteFallback);
}

namespace {

// The step belongs to the component and ends with it; the delays are read when they
// start, so values set after the component was added count.
platform::TimedStep Blink(const ImageOnOffFlipFlop* owner, platform::Handle<platform::Image> image) {
    co_await platform::WaitSeconds(owner->InitialDelay);
    for (;;) {
        // The handle is resolved again after each wait, because the image may have been destroyed
        // meanwhile.
        if (auto* img = image.Get()) img->SetEnabled(true);
        co_await platform::WaitSeconds(owner->DelayBetween);
        if (auto* img = image.Get()) img->SetEnabled(false);
        co_await platform::WaitSeconds(owner->DelayBetween);
    }
}

}  // namespace

void ImageOnOffFlipFlop::OnEnabled() {
    auto* image = Object().GetComponent<platform::Image>();
    if (image == nullptr) return;
    // Hidden before the step starts, so the initial delay passes with no image, also when a
    // previous run stopped in its visible phase.
    image->SetEnabled(false);
    step_ = StartStep(Blink(this, image));
}

void ImageOnOffFlipFlop::OnDisabled() { step_.Stop(); }

void MainMenuDecoHandler::SetDecos() {
    for (const auto& d : OriginalDecos) {
        if (auto* o = d.Get()) o->SetActive(!IsEventActive);
    }
    for (const auto& d : EventDecos) {
        if (auto* o = d.Get()) o->SetActive(IsEventActive);
    }
    // Shared decorations stay on either way.
    for (const auto& d : OriginalDecos) {
        // An object in both lists was switched on by one loop above and off by the other, in an
        // order that depends on IsEventActive; this pass turns it back on.
        for (const auto& e : EventDecos) {
            if (d.Get() != nullptr && d.Get() == e.Get()) d.Get()->SetActive(true);
        }
    }
}

}  // namespace scrivora
