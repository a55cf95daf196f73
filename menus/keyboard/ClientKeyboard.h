#pragma once
// Puts one client's keyboard configuration in place: makes it, installs it into the
// client's KeyboardShortcuts (the core's query and listener registry), puts a driver on
// the client's object kept across scene loads that fires the key triggers every frame,
// and runs Initialize (the bindings from the store). The composition root calls it once
// per client, before the first scene loads:
//
//   KeyboardConfigurationServices keys;
//   keys.input = &input;  keys.loc = &app.Loc();  keys.audio = &app.Audio();
//   auto keyboard = InstallKeyboardConfiguration(*app.Persistent(), keys, client.Shortcuts());
//
// The configuration lives as long as `into` keeps it; the returned pointer is for the
// settings screen's rows.
#include <memory>

#include "core/InstalledKeyboardShortcuts.h"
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
                                                                    KeyboardConfigurationServices services,
                                                                    InstalledKeyboardShortcuts& into);

}  // namespace scrivora
