#pragma once
// The start-up component of the splash scene. When created it logs the day and the
// system, and hooks the per-scene reset (time scale 1, default cursor); at its first
// frame it declares the program initialised, which every other start-up step waits for.
// A second one (the splash scene loaded again) stays passive.
#include <functional>

#include "app/startup/StartupState.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/SceneManager.h"

namespace scrivora {

class BootstrapComponent final : public platform::Component {
public:
    // `settleLanguage` runs at the first frame on desktop, before the program is initialised.
    BootstrapComponent(StartupState& state, std::function<void()> settleLanguage = {});

protected:
    void OnCreated() override;
    void OnUpdate() override;

private:
    StartupState& state_;
    std::function<void()> settleLanguage_;
    bool passive_ = false;
    bool firstFrameDone_ = false;
};

}  // namespace scrivora
