// Makes one client's keyboard configuration and installs it as its shortcuts.
#include "menus/keyboard/ClientKeyboard.h"

namespace scrivora {

std::shared_ptr<KeyboardConfiguration> InstallKeyboardConfiguration(platform::SceneObject& keptAcrossLoads,
                                                                    KeyboardConfigurationServices services) {
    auto config = std::make_shared<KeyboardConfiguration>(services);
    KeyboardShortcuts::Install(config);
    keptAcrossLoads.AddComponent<KeyboardFrameDriver>(config);
    config->Initialize();
    return config;
}

}  // namespace scrivora
