#pragma once
// The start-up component of the splash scene. When created it logs the day and the
// system; at its first frame it settles the desktop language (and with it the server
// region) and declares the program initialised, which every other start-up step waits
// for. A second one (the splash scene loaded again) stays passive. The per-scene reset
// (time scale 1, default cursor) is the client start-up's and the application's.
#include <functional>

#include "app/settings/MenuSettingKeys.h"
#include "app/startup/StartupState.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/SceneManager.h"
#include "platform/runtime/Callback.h"

namespace scrivora {

class BootstrapComponent final : public platform::Component {
public:
    // `settleLanguage` runs at the first frame on desktop, before the program is initialised.
    // Optional: the start-up always passes one; empty only where no first-run language step
    // exists (phones settle it in the content check, tests of the frame rate).
    // `settings` gives the stored frame rate ("mfps") put in force at creation; none: the
    // runtime's rate stays.
    BootstrapComponent(StartupState& state, std::function<void()> settleLanguage = {},
                       const MenuSettings* settings = nullptr);

protected:
    void OnCreated() override;
    void OnUpdate() override;

private:
    StartupState& state_;
    Callback<void()> settleLanguage_;
    const MenuSettings* settings_;
    bool passive_ = false;
    bool firstFrameDone_ = false;
};

}  // namespace scrivora
