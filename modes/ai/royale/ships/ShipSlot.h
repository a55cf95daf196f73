#pragma once
// One seat of a battle-royale ship, the base of the front seats (full characters) and the
// back seats (small avatars), and IHasPlayerID, by which a scene component names the
// player it shows. A seat is free, then taken (Register), then shows a round result
// (SetCorrect), then free again (Clear). Main thread only.
#include <memory>
#include <string>

#include "modes/ai/royale/ships/BattleRoyaleSceneryServices.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"

namespace scrivora {

class BRMLShip;
class BRMLTabEntry;

class IHasPlayerID {
public:
    virtual ~IHasPlayerID() = default;
    // The player shown; empty when none.
    virtual std::string PlayerID() const = 0;
};

class ShipSlot : public platform::Component, public IHasPlayerID {
public:
    explicit ShipSlot(std::shared_ptr<const BRSceneryServices> services) : services_(std::move(services)) {}

    platform::Handle<BRMLTabEntry> TabEntry;  // the desktop tab's entry of this seat
    platform::Handle<BRMLShip> MyShip;
    std::string Nick;       // sanitised
    std::string Character;  // the character id as retrieved (SafeRetrieve)
    bool Assigned = false;
    bool IsEven = false;  // the seat's index in its ship is even

    std::string PlayerID() const override { return playerId_; }
    // Takes the seat for a player: nothing when it already holds `id`.
    virtual void Register(const std::string& nick, const std::string& id, const std::string& characterId) = 0;
    virtual void SetCorrect(bool correct) = 0;
    // Drops the player's character animation entry and frees the seat.
    virtual void Clear();
    void Assign(const std::string& id, const std::string& nick, const std::string& character);
    virtual bool IsBackSeat() const { return false; }

    const BRSceneryServices& Services() const { return *services_; }
    const std::shared_ptr<const BRSceneryServices>& SharedServices() const { return services_; }

protected:
    // Registers the seat's player in the player tab: the phone list on phones, the seat's
    // desktop entry otherwise.
    void RegisterInTab();

private:
    std::shared_ptr<const BRSceneryServices> services_;
    std::string playerId_;
};

}  // namespace scrivora
