// Hides the lobby widgets a game mode does not use, by a table of rules over the kit's conditional
// hides.
#include "client/LobbyModeHides.h"

#include <initializer_list>
#include <utility>
#include <vector>

#include "platform/runtime/SceneObject.h"

namespace scrivora {

namespace {

platform::SceneObject* FindNamed(platform::SceneObject& object, const std::string& name) {
    if (object.Name() == name) return &object;
    for (platform::SceneObject* child : object.Children())
        if (platform::SceneObject* found = FindNamed(*child, name)) return found;
    return nullptr;
}

}  // namespace

int PlaceLobbyModeHides(LobbyScreen& screen, UiKitContext& kit) {
    platform::SceneObject* window = screen.Settings.options ? screen.Settings.options->SettingsWindow.Get() : nullptr;
    platform::SceneObject* words = window ? FindNamed(*window, "Words") : nullptr;
    if (words == nullptr) return 0;
    struct Rule {
        const char* name;
        ConditionalHide modifier;
        std::vector<GameMode> modes;
    };
    // The AI modes judge drawings of labels and the lobby drawing has a topic: no word
    // source there; the topic belongs to the lobby drawing alone.
    const std::vector<GameMode> noWords{GameMode::ML, GameMode::OnlyLobbyDrawing, GameMode::AIBattleRoyal};
    const Rule rules[] = {
        {"UseWordlist", ConditionalHide::HideForModes, noWords},
        {"UseOwnWords", ConditionalHide::HideForModes, noWords},
        {"Wordlist", ConditionalHide::HideForModes, noWords},
        {"TopicCaption", ConditionalHide::ShowForModes, {GameMode::OnlyLobbyDrawing}},
        {"Topic", ConditionalHide::ShowForModes, {GameMode::OnlyLobbyDrawing}},
    };
    int placed = 0;
    for (const Rule& rule : rules) {
        platform::SceneObject* object = FindNamed(*words, rule.name);
        if (object == nullptr) continue;
        auto* hide = object->AddComponent<GameModeConditionalHide>(kit);
        hide->Modifier = rule.modifier;
        hide->AppliedFor = rule.modes;
        hide->InitialiseDisabled();
        ++placed;
    }
    return placed;
}

}  // namespace scrivora
