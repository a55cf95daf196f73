#pragma once
// The battle-royale ships: BRMLShip (one ship and the map of who sits where on it), the
// own ship in front (FrontShip, full characters) and the ships behind it (BackShip, small
// avatars, a dark overlay while empty and a data wire to the judge). Main thread only.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/collections/InsertionOrderedMap.h"
#include "modes/ai/royale/BattleRoyaleRecords.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/StepHandle.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace scrivora {

class ShipManager;
class ShipSlot;
class FrontShipSlot;
class BackShipSlot;
class DataWireDestruct;

class BRMLShip : public platform::Component {
public:
    platform::Handle<ShipManager> shipManager;
    platform::Vector2 MoveAwayPosition;
    float MoveAwayTime = 6.0f;
    int MyShipNum = 0;
    bool HasShipNum = false;

    std::size_t FilledSeats() const { return _playerIdToSlot.size(); }
    // The (id, seat) pairs of this ship in map order (seats destroyed since are left out).
    std::vector<std::pair<std::string, ShipSlot*>> GetFilledSlots() const;
    // The seats in scene order.
    virtual std::vector<ShipSlot*> GetSlots() const = 0;
    virtual bool IsFront() const = 0;

    // Seats these players (of this ship's number) and frees every other seat.
    void SyncPlayers(const std::vector<BRLobbyPlayerInfo>& players);
    // The two halves of SyncPlayers: ConfigureShips frees the seats on every ship before it
    // seats anyone, so a player who changes ships never holds two seats at once.
    void ReleaseAbsent(const std::vector<BRLobbyPlayerInfo>& players);
    void SeatPlayers(const std::vector<BRLobbyPlayerInfo>& players);
    // Drops the id from this ship's map while it still names `seat` (a back seat that
    // emptied itself at the end of its ejection).
    void ForgetSeat(const std::string& id, const ShipSlot* seat);
    void AssignShipNum(int number);
    platform::TimedStep MoveAwayAnim();
    void MoveAwayAsync();
    // Once the seats exist: each seat learns its ship and whether its index is even.
    virtual void SetUpSeats();

private:
    ShipSlot* SeatFor(const BRLobbyPlayerInfo& player, const std::vector<ShipSlot*>& slots) const;
    InsertionOrderedMap<std::string, platform::Handle<ShipSlot>> _playerIdToSlot;
};

class FrontShip final : public BRMLShip {
public:
    std::vector<platform::Handle<FrontShipSlot>> Slots;

    std::vector<ShipSlot*> GetSlots() const override;
    bool IsFront() const override { return true; }
};

class BackShip final : public BRMLShip {
public:
    static constexpr float kDarkFadeSeconds = 0.5f;
    static constexpr int kConnectorSortingOrder = 11;

    std::vector<platform::Handle<BackShipSlot>> Slots;
    platform::Handle<DataWireDestruct> DataWireEffect;  // none once destroyed
    platform::Handle<platform::RectTransform> ConnectorParent, ConnectorTarget;
    platform::Handle<platform::CanvasGroup> DarkOverlay;
    float ConnectTime = 2.0f;
    float DarkAlpha = 1.0f;  // the overlay's alpha now
    bool IsDark = true;
    bool isMobile = false;  // phones: no wire connection

    std::vector<ShipSlot*> GetSlots() const override;
    bool IsFront() const override { return false; }

    platform::RectTransform* Connector() const;
    platform::SceneObject* DataWire() const;
    platform::SceneObject* SparkEffect() const { return DataWire(); }

    // Lights an empty-turned-taken ship, darkens a taken-turned-empty one.
    void CheckDark();
    void Connect();
    void PulseGreen();
    void PulseRed();
    // Also starts the ship dark.
    void SetUpSeats() override;

private:
    bool AnySeatTaken() const;
    void SetDarkAlpha(float alpha);
    platform::TimedStep Fade(bool toDark);
    platform::TimedStep ConnectStep();
    platform::StepHandle fade_;
};

}  // namespace scrivora
