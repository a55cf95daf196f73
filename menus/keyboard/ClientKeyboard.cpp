// Makes one client's keyboard configuration and installs it as its shortcuts.
#include "menus/keyboard/ClientKeyboard.h"

namespace scrivora {

std::shared_ptr<KeyboardConfiguration> InstallKeyboardConfiguration(platform::SceneObject& keptAcrossLoads,
                                                                    KeyboardConfigurationServices services,
                                                                    InstalledKeyboardShortcuts& into) {
    auto config = std::make_shared<KeyboardConfiguration>(services);
    into.Install(config);
    keptAcrossLoads.AddComponent<KeyboardFrameDriver>(config);
    config->Initialize();
    return config;
}

}  // namespace scrivora
