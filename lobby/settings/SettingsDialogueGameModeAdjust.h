#pragma once
// Rearranges the settings page for a mode: which boxes show and where. A mode without an
// entry leaves the page as it is.
#include <functional>
#include <map>
#include <vector>

#include "core/RequiredHook.h"
#include "net/party/MatchEnums.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "platform/ui/RectTransform.h"

namespace scrivora {

struct SettingsBoxConfig {
    platform::Handle<platform::RectTransform> Target;
    bool Active = true;
    bool ApplyPosition = true;
    platform::Vector2 Position{0, 0};
    // Optional: a box of the mode's layout may need no step beyond being shown and placed.
    OptionalHook<void()> Action;
};

struct GameModeSettingsConfig {
    GameMode Mode = GameMode::Chain;
    std::vector<SettingsBoxConfig> BoxConfigs;
};

class SettingsDialogueGameModeAdjust final : public platform::Component {
public:
    std::vector<GameModeSettingsConfig> Config;
    void Apply(GameMode mode);

private:
    std::map<GameMode, std::vector<SettingsBoxConfig>> boxConfigs_;
    bool initialised_ = false;
};

}  // namespace scrivora
