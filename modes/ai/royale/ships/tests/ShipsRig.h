#pragma once
// The battle-royale ships headless: a runtime on a manual clock, the scene built in code
// (no hover, no circuits), services that record sounds, menu sounds, log reasons and
// character placements, and a fixed random source (0.5, so every random delay is the
// middle of its range). Frames are stepped, never slept.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "modes/ai/royale/ships/BRMLTab.h"
#include "modes/ai/royale/ships/MLBRCharAnimation.h"
#include "modes/ai/royale/ships/RoyaleShipsScene.h"
#include "modes/ai/royale/ships/SceneryEffects.h"
#include "modes/ai/royale/ships/ShipManager.h"
#include "modes/ai/royale/ships/ShipSeats.h"
#include "modes/ai/royale/ships/Ships.h"
#include "modes/ai/royale/ships/tests/StandInFigure.h"
#include "platform/ui/tests/UiTestScene.h"
#include "ui/scaling/ScreenCanvas.h"

namespace scrivora::ships_test {

inline BRLobbyPlayerInfo P(const std::string& id, std::uint8_t ship) { return {id, "nick-" + id, "char-" + id, ship}; }

struct ShipsRig {
    platform::testing::UiTestScene scene;
    std::shared_ptr<BRSceneryServices> services = std::make_shared<BRSceneryServices>();
    std::vector<std::string> sounds, menuSounds, reasons, placements;
    platform::SceneObject* root = nullptr;
    RoyaleShips ships;

    explicit ShipsRig(RoyaleShipsLayout layout = NoMotion(), std::string ownId = "me",
                      KeyboardShortcuts* shortcuts = nullptr) {
        services->shortcuts = shortcuts;
        services->ownTitleUserId = [ownId] { return ownId; };
        services->random01 = [] { return 0.5f; };
        services->playSound = [this](const std::string& clip, float volume, float) {
            sounds.push_back(clip + "@" + std::to_string(volume).substr(0, 3));
        };
        services->menuSound = [this](const char* which) { menuSounds.emplace_back(which); };
        services->markShouldSendLogs = [this](const std::string& reason) { reasons.push_back(reason); };
        services->placeCharacter = [this](platform::SceneObject& area, const std::string& character,
                                          CharacterAnim anim) {
            placements.push_back(character + ":" + BRSeatCharacter::AnimationName(anim));
            PaintStandInFigure(area, character);
        };
        root = &MakeScreenCanvas(scene.runtime, "Root");
        ships = BuildRoyaleShips(*root, services, layout);
        scene.Frame();
    }
    static RoyaleShipsLayout NoMotion() {
        RoyaleShipsLayout layout;
        layout.hover = false;
        layout.circuits = false;
        return layout;
    }
    ShipManager& Manager() { return *ships.manager; }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Frame();
    }
    // Game time forward in frames of 1/60 s.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }

    FrontShipSlot& Front(int seat) { return *ships.front->Slots[static_cast<std::size_t>(seat)].Get(); }
    BackShipSlot& Back(int ship, int seat) {
        return *ships.back[static_cast<std::size_t>(ship)]->Slots[static_cast<std::size_t>(seat)].Get();
    }
    // The ids on a ship's seats in seat order ("" for a free seat).
    static std::vector<std::string> Seats(const BRMLShip& ship) {
        std::vector<std::string> ids;
        for (const ShipSlot* seat : ship.GetSlots()) ids.push_back(seat->Assigned ? seat->PlayerID() : "");
        return ids;
    }
};

// The registry's invariants: an id on at most one seat of all ships, the registry holds
// exactly the mapped players, and every mapped seat is Assigned with its id.
inline void ExpectInvariants(const RoyaleShips& ships) {
    std::map<std::string, int> seatsOf;
    std::vector<const BRMLShip*> all{ships.front};
    for (const BackShip* back : ships.back) all.push_back(back);
    for (const BRMLShip* ship : all) {
        for (const auto& [id, seat] : ship->GetFilledSlots()) {
            ++seatsOf[id];
            EXPECT_TRUE(seat->Assigned) << id;
            EXPECT_EQ(seat->PlayerID(), id);
        }
        for (const ShipSlot* seat : ship->GetSlots()) {
            if (seat->Assigned) {
                EXPECT_EQ(seatsOf.count(seat->PlayerID()), 1u) << "unmapped " << seat->PlayerID();
            }
        }
    }
    for (const auto& [id, count] : seatsOf) EXPECT_EQ(count, 1) << id;
    EXPECT_EQ(ships.manager->RegisteredPlayerCount(), seatsOf.size());
    for (const std::string& id : ships.manager->JoinedPlayers()) {
        ShipSlot* slot = nullptr;
        EXPECT_TRUE(ships.manager->TryGetSlotOfPlayer(id, slot));
        EXPECT_EQ(seatsOf.count(id), 1u) << id;
    }
}

}  // namespace scrivora::ships_test
