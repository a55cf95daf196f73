#pragma once
// Tells the player once, when the main menu first shows, that the preference file could
// not be used and was set aside: the settings start afresh (with what could still be read,
// the device login among it), and the old file is kept for a report.
#include <functional>
#include <utility>

#include "platform/runtime/Component.h"

namespace scrivora {

class PreferencesSetAsideNotice final : public platform::Component {
public:
    // Both are given at construction by the root (ClientComposition::Build), the only place
    // that makes one; the bots' damaged-preferences test reaches them.
    PreferencesSetAsideNotice(std::function<bool()> inMainMenu, std::function<void()> tell)
        : inMainMenu_(std::move(inMainMenu)), tell_(std::move(tell)) {}

    bool Told() const { return told_; }

protected:
    void OnUpdate() override;

private:
    std::function<bool()> inMainMenu_;
    std::function<void()> tell_;
    bool told_ = false;
};

}  // namespace scrivora
