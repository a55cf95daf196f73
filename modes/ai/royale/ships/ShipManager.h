#pragma once
// The battle-royale scene's registry of who sits on which seat. The own ship number is the
// front ship; every other number that occurs gets the next back ship without a number,
// first come, first served, and keeps it for the scene. The match begin waiter and the
// match manager seat the joined players (ConfigureShips) and report the round results
// (RemovePlayers).
//
// After every ConfigureShips: an id sits on at most one seat, the registry holds exactly
// the seated players, and every mapped seat is Assigned with its id. After RemovePlayers
// the eliminated players stay seated (their ejection plays) but are out of the registry
// until the next ConfigureShips releases their seats. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/collections/InsertionOrderedMap.h"
#include "modes/ai/royale/BattleRoyaleRecords.h"
#include "modes/ai/royale/ships/BattleRoyaleSceneryServices.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"

namespace scrivora {

class BRMLShip;
class FrontShip;
class BackShip;
class ShipSlot;

// One escape pod's player (GetPodInfo).
struct BRPodInfo {
    std::string PlayerID;
    std::string Nick;
    std::string Character;
    bool operator==(const BRPodInfo&) const = default;
};

class ShipManager final : public platform::Component {
public:
    explicit ShipManager(std::shared_ptr<const BRSceneryServices> services) : services_(std::move(services)) {}

    platform::Handle<FrontShip> Front;                  // FrontShip
    std::vector<platform::Handle<BackShip>> BackShips;  // in the order new numbers take them

    void ConfigureShips(const std::vector<BRLobbyPlayerInfo>& joined, std::uint8_t ownShipNum);
    BRMLShip* GetShipWithNum(std::uint8_t number, std::uint8_t ownShipNum);
    void UpdateRegisteredPlayers();
    void RemovePlayers(const std::vector<std::string>& incorrectIds);
    void TrySetRoundResult(const std::string& id, bool wasCorrect);
    // Distinct, in registry order.
    std::vector<BackShip*> GetBackShipsWithPlayers(const std::vector<std::string>& ids) const;
    std::vector<BRPodInfo> GetPodInfo() const;

    std::size_t RegisteredPlayerCount() const { return _playerIdToShipSlot.size(); }
    std::vector<std::string> JoinedPlayers() const;
    bool TryGetSlotOfPlayer(const std::string& id, ShipSlot*& slot) const;
    // The back ship a number has (none when the number has none).
    BackShip* BackShipOfNum(std::uint8_t number) const;

    const BRSceneryServices& Services() const { return *services_; }

private:
    std::shared_ptr<const BRSceneryServices> services_;
    InsertionOrderedMap<std::string, platform::Handle<ShipSlot>> _playerIdToShipSlot;
    InsertionOrderedMap<std::uint8_t, platform::Handle<BackShip>> _shipIdxToBackship;
};

}  // namespace scrivora
