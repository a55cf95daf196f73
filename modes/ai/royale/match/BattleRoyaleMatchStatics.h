#pragma once
// The match manager's class-wide state, one per client: the match followed, the own ship
// number from the last ping, the players of the first round and whether the epic rounds
// have begun. Other battle-royale pieces read it (the thumbnails, the player tab). Each
// scene start resets it.
#include <cstdint>
#include <string>

namespace scrivora {

struct BattleRoyalMatchStatics {
    struct ShipNumber {
        bool isAvailable = false;
        std::uint8_t value = 0;
    };
    std::string LastMatchID;
    ShipNumber LastShipNumber;
    std::int32_t StartPlayers = -1;
    bool IsEpic = false;

    void ResetForScene() {
        IsEpic = false;
        StartPlayers = -1;
        LastShipNumber = {};
    }
};

}  // namespace scrivora
