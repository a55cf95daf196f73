#pragma once
// Puts one client's keyboard configuration in place: makes it, installs it as the
// client's KeyboardShortcuts (the core's query and listener registry), puts a driver on
// the client's object kept across scene loads that fires the key triggers every frame,
// and runs Initialize (the bindings from the store). The composition root calls it once
// per client, with the client bound, before the first scene loads:
//
//   KeyboardConfigurationServices keys;
//   keys.input = &input;  keys.loc = &app.Loc();  keys.audio = &app.Audio();
//   auto keyboard = InstallKeyboardConfiguration(*app.Persistent(), keys);
//
// The configuration lives as long as the client's services (the core keeps it); the
// returned pointer is for the settings screen's rows.
#include <memory>

#include "menus/keyboard/KeyboardConfiguration.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {

// Fires the configuration's key triggers once per frame.
class KeyboardFrameDriver final : public platform::Component {
public:
    explicit KeyboardFrameDriver(std::shared_ptr<KeyboardConfiguration> config) : config_(std::move(config)) {}

protected:
    void OnUpdate() override { config_->Update(); }

private:
    std::shared_ptr<KeyboardConfiguration> config_;
};

std::shared_ptr<KeyboardConfiguration> InstallKeyboardConfiguration(platform::SceneObject& keptAcrossLoads,
                                                                    KeyboardConfigurationServices services);

}  // namespace scrivora
