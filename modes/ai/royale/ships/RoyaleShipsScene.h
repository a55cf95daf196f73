#pragma once
// Builds the battle-royale scene's ships in code: the own ship in front with its seats,
// the back ships in an arc behind it with their seats, dark overlays and data wires, the
// judge's connector point, the light circuits, the player tab (desktop overlay or phone
// list), the hovers and, on phones, the zoom. The registry (ShipManager) is ready to seat
// players when this returns. Sizes are in the 1280x720 reference canvas, origin centred.
// Main thread only.
#include <memory>
#include <vector>

#include "modes/ai/royale/ships/BattleRoyaleSceneryServices.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {

class ShipManager;
class FrontShip;
class BackShip;
class BRMLTab;
class BRMLTab_M;
class ScaleShips_M;
class CircuitLightMover;
class PhysicsWorld2D;

struct RoyaleShipsLayout {
    // The local service numbers ships by seats per ship (8) for up to 63 players: the own
    // ship and seven others.
    int seatsPerShip = 8;
    int backShips = 7;
    bool hover = true;
    bool circuits = true;
    // The client's 2D physics: the wires' segments then float as dynamic bodies under a
    // varying gravity (and turn static when the wire burns). None: plain images.
    PhysicsWorld2D* physics = nullptr;
};

struct RoyaleShips {
    ShipManager* manager = nullptr;
    FrontShip* front = nullptr;
    std::vector<BackShip*> back;
    BRMLTab* tab = nullptr;        // desktop
    BRMLTab_M* tabM = nullptr;     // phones
    ScaleShips_M* zoom = nullptr;  // phones
    std::vector<CircuitLightMover*> circuits;
    platform::SceneObject* judge = nullptr;  // where the data wires connect
};

RoyaleShips BuildRoyaleShips(platform::SceneObject& root, std::shared_ptr<const BRSceneryServices> services,
                             const RoyaleShipsLayout& layout = {});

}  // namespace scrivora
