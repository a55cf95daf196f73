#pragma once
// The battle-royale finale pieces headless: a runtime on a manual clock with a screen
// canvas, scenery services that record sounds, menu sounds, log reasons and character
// placements, a fixed random source (0.5) and texts that spell their keys. Frames are
// stepped, never slept.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "modes/ai/royale/BattleRoyaleRecords.h"
#include "modes/ai/royale/ships/BattleRoyaleSceneryServices.h"
#include "modes/ai/royale/ships/tests/StandInFigure.h"
#include "platform/ui/tests/UiTestScene.h"
#include "ui/scaling/ScreenCanvas.h"

namespace scrivora::finale_test {

struct FinaleRig {
    platform::testing::UiTestScene scene;
    std::shared_ptr<BRSceneryServices> services = std::make_shared<BRSceneryServices>();
    std::vector<std::string> sounds, menuSounds, reasons, placements;
    platform::SceneObject* root = nullptr;

    FinaleRig() {
        services->random01 = [this] { return random; };
        services->playSound = [this](const std::string& clip, float volume, float) {
            sounds.push_back(clip + "@" + std::to_string(volume).substr(0, 3));
        };
        services->menuSound = [this](const char* which) { menuSounds.emplace_back(which); };
        services->markShouldSendLogs = [this](const std::string& reason) { reasons.push_back(reason); };
        services->placeCharacter = [this](platform::SceneObject& area, const std::string& character,
                                          CharacterAnim anim) {
            placements.push_back(character + ":" + std::to_string(static_cast<int>(anim)));
            ships_test::PaintStandInFigure(area, character);
        };
        root = &MakeScreenCanvas(scene.runtime, "Root");
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Frame();
    }
    // Game time forward in frames of 1/60 s.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }

    float random = 0.5f;
};

inline BRMLPlayerInfoWithDrawing Entry(const std::string& id, std::int8_t rank = 0, std::int16_t points = 0,
                                       std::int16_t label = 3, float confidence = 0.5f) {
    BRMLPlayerInfoWithDrawing e;
    e.PlayerID = id;
    e.PlayerName = "nick-" + id;
    e.CharacterId = "char-" + id;
    e.Rank = rank;
    e.Points = points;
    e.Confidence = confidence;
    e.GuessedLabel = label;
    LineInformation line;
    line.Points = {{0.2f, 0.2f}, {0.5f, 0.5f}, {0.8f, 0.3f}};
    line.IsNormalized = true;
    line.BrushSize = 4;
    e.Drawing = {line};
    return e;
}

}  // namespace scrivora::finale_test
