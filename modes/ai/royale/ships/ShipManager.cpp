// Seats the joined players on ships: the own ship in front, other ship numbers on back ships, and
// an id listed twice seated once.
#include "modes/ai/royale/ships/ShipManager.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

#include "core/GlobalVars.h"
#include "core/log/LogHelper.h"
#include "modes/ai/royale/ships/BRMLTab.h"
#include "modes/ai/royale/ships/MLBRCharAnimation.h"
#include "modes/ai/royale/ships/ShipSlot.h"
#include "modes/ai/royale/ships/Ships.h"

namespace scrivora {

namespace {

// Turns the list of joined players into filled seats and keeps two lookup tables: player id to
// seat, and ship number to back ship. ConfigureShips groups the players by number, finds a ship
// for each group, lets the ships release seats before any are filled, then rebuilds the id table
// from what the ships report. RemovePlayers shows the round's outcome on the seats through
// TrySetRoundResult, which drops eliminated ids from the id table. The query methods read these
// tables, so their answers depend on which of the two ran last.
constexpr float kSurvivorVariationSeconds = 0.4f;

// Puts each argument in place of the first token with its index; later repeats of that token stay
// as they are. The pattern "{0}/{1}" with the arguments 3 and 4 gives "3/4".
std::string Format(const char* pattern, const std::vector<std::string>& args) {
    std::string text = pattern;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string token = "{" + std::to_string(i) + "}";
        if (auto at = text.find(token); at != std::string::npos) text.replace(at, token.size(), args[i]);
    }
    return text;
}

}  // namespace

void ShipManager::ConfigureShips(const std::vector<BRLobbyPlayerInfo>& joined, std::uint8_t ownShipNum) {
    // Groups in the order their numbers first appear; an id listed twice is seated once
    // (the first time), so it can never take two seats.
    std::vector<std::pair<std::uint8_t, std::vector<BRLobbyPlayerInfo>>> groups;
    std::unordered_set<std::string> seen;
    // The returned pointer leads into groups and is invalid after the next emplace_back there, so
    // it has to be used at once.
    auto groupOf = [&groups](std::uint8_t number) -> std::vector<BRLobbyPlayerInfo>* {
        for (auto& [n, players] : groups)
            if (n == number) return &players;
        return nullptr;
    };
    for (const BRLobbyPlayerInfo& player : joined) {
        // The first entry also decides the ship: an id listed under number 2 and later under 5 is
        // seated by number 2.
        if (!seen.insert(player.PlayerID).second) {
            LogHelper::Warn("Player '" + player.PlayerID + "' is listed twice among the joined players");
            continue;
        }
        std::vector<BRLobbyPlayerInfo>* group = groupOf(player.ShipNum);
        if (group == nullptr) group = &groups.emplace_back(player.ShipNum, std::vector<BRLobbyPlayerInfo>{}).second;
        group->push_back(player);
    }
    // Numbers that already have a back ship but no joined player get an empty group, so
    // ReleaseAbsent reaches those ships too and players who left do not keep their seats.
    for (const std::uint8_t number : _shipIdxToBackship.Keys())
        if (groupOf(number) == nullptr) groups.emplace_back(number, std::vector<BRLobbyPlayerInfo>{});
    if (groupOf(ownShipNum) == nullptr) groups.emplace_back(ownShipNum, std::vector<BRLobbyPlayerInfo>{});

    // The entries point into groups, so groups must not grow from here on.
    std::vector<std::pair<BRMLShip*, const std::vector<BRLobbyPlayerInfo>*>> work;
    // A group for which no ship is found is dropped here; its players stay unseated and show up in
    // the count check at the end.
    for (const auto& [number, players] : groups)
        if (BRMLShip* ship = GetShipWithNum(number, ownShipNum)) work.emplace_back(ship, &players);
    // All ships release before the first one seats. A player who moves from ship 2 to ship 5 has
    // thus left the old seat before taking the new one, whatever the order of the groups.
    for (const auto& [ship, players] : work) ship->ReleaseAbsent(*players);
    for (const auto& [ship, players] : work) ship->SeatPlayers(*players);

    UpdateRegisteredPlayers();
    if (RegisteredPlayerCount() != joined.size())
        LogHelper::Warn(Format("We now have {0}/{1} players registered locally! That's not right!",
                               {std::to_string(RegisteredPlayerCount()), std::to_string(joined.size())}));
}

// More than a lookup: an unknown number is given to the first back ship without one and stored, so
// later calls with it find the same ship. The result is null when no ship is free, and also when
// the handle of the front or mapped ship is empty.
BRMLShip* ShipManager::GetShipWithNum(std::uint8_t number, std::uint8_t ownShipNum) {
    if (number == ownShipNum) return Front.Get();
    if (const platform::Handle<BackShip>* mapped = _shipIdxToBackship.Find(number)) return mapped->Get();
    for (const platform::Handle<BackShip>& handle : BackShips) {
        BackShip* ship = handle.Get();
        if (ship == nullptr || ship->HasShipNum) continue;
        ship->AssignShipNum(number);
        _shipIdxToBackship.Set(number, handle);
        return ship;
    }
    std::string numbers;
    for (const std::uint8_t n : _shipIdxToBackship.Keys()) numbers += (numbers.empty() ? "" : ",") + std::to_string(n);
    LogHelper::Warn(Format("Tried to retrieve new ship for idx {0} but all ships already have a number: ",
                           {std::to_string(number)}) +
                    numbers);
    services_->MarkLogs("BRML: no more ships available");
    return nullptr;
}

// Rebuilds the table from the seats instead of patching it, so ids whose seats were released drop
// out. It must run after seating, as in ConfigureShips.
void ShipManager::UpdateRegisteredPlayers() {
    _playerIdToShipSlot.Clear();
    auto add = [this](const BRMLShip* ship) {
        if (ship == nullptr) return;
        for (const auto& [id, seat] : ship->GetFilledSlots()) _playerIdToShipSlot.Set(id, seat);
    };
    add(Front.Get());
    for (const platform::Handle<BackShip>& ship : BackShips) add(ship.Get());
}

// Takes the ids eliminated this round. Every other registered player counts as a survivor and gets
// the win animation and a correct result, which leaves the table unchanged; only the second loop
// takes ids out.
void ShipManager::RemovePlayers(const std::vector<std::string>& incorrectIds) {
    const std::size_t before = RegisteredPlayerCount();
    const std::unordered_set<std::string> incorrect(incorrectIds.begin(), incorrectIds.end());
    for (const std::string& id : JoinedPlayers()) {
        if (incorrect.count(id) != 0) continue;
        MLBRCharAnimation::DoAnim(*services_, id, CharacterAnim::Win_StartThenLoop, false, true,
                                  kSurvivorVariationSeconds);
        TrySetRoundResult(id, true);
    }
    for (const std::string& id : incorrectIds) {
        TrySetRoundResult(id, false);
        if (GlobalVars::IsMobile())
            if (BRMLTab_M* tab = BRMLTab_M::Instance()) tab->InformDC(id);
    }
    const std::size_t after = RegisteredPlayerCount();
    const std::size_t freed = before - after;
    LogHelper::Debug(Format("We're now going from {0} filled slots to {1} => Slots freed: {2}",
                            {std::to_string(before), std::to_string(after), std::to_string(freed)}));
    // Only ids that really left the table count as freed. With 10 registered and three ids given,
    // one of them unknown, the table shrinks to 8: 2 freed against 3 expected, so this warns. An
    // id given twice has the same effect.
    if (freed != incorrectIds.size()) {
        LogHelper::Warn(Format("We were supposed to remove {0} players but we only removed {1}!",
                               {std::to_string(incorrectIds.size()), std::to_string(freed)}));
        services_->MarkLogs("BRML: Failed to free the correct number of player slots");
    }
}

void ShipManager::TrySetRoundResult(const std::string& id, bool wasCorrect) {
    const platform::Handle<ShipSlot>* found = _playerIdToShipSlot.Find(id);
    ShipSlot* seat = found ? found->Get() : nullptr;
    if (seat == nullptr) {
        LogHelper::Warn("Unable to highlight round result on playerId '" + id + "' : They are not registered!");
        services_->MarkLogs("BRML: Failed to highlight missing player!");
        return;
    }
    seat->SetCorrect(wasCorrect);
    // Only a wrong result unregisters the id; the seat was told first and plays its ejection
    // without the table.
    if (!wasCorrect) _playerIdToShipSlot.Remove(id);
}

std::vector<BackShip*> ShipManager::GetBackShipsWithPlayers(const std::vector<std::string>& ids) const {
    const std::unordered_set<std::string> wanted(ids.begin(), ids.end());
    std::vector<BackShip*> ships;
    // Walks the registry, not the ships, so the ships of eliminated players have to be asked for
    // before RemovePlayers takes their ids out.
    for (const auto& [id, handle] : _playerIdToShipSlot) {
        const ShipSlot* seat = handle.Get();
        if (seat == nullptr || !seat->IsBackSeat() || wanted.count(seat->PlayerID()) == 0) continue;
        auto* ship = dynamic_cast<BackShip*>(seat->MyShip.Get());
        if (ship && std::find(ships.begin(), ships.end(), ship) == ships.end()) ships.push_back(ship);
    }
    return ships;
}

std::vector<BRPodInfo> ShipManager::GetPodInfo() const {
    std::vector<BRPodInfo> pods;
    for (const auto& [id, handle] : _playerIdToShipSlot)
        if (const ShipSlot* seat = handle.Get()) pods.push_back({seat->PlayerID(), seat->Nick, seat->Character});
    return pods;
}

// Returns a copy, so a loop over it stays valid while the registry changes.
std::vector<std::string> ShipManager::JoinedPlayers() const {
    std::vector<std::string> ids;
    for (const std::string& id : _playerIdToShipSlot.Keys()) ids.push_back(id);
    return ids;
}

bool ShipManager::TryGetSlotOfPlayer(const std::string& id, ShipSlot*& slot) const {
    const platform::Handle<ShipSlot>* found = _playerIdToShipSlot.Find(id);
    // The output is overwritten in either case: null when the id is unregistered or its seat no
    // longer exists.
    slot = found ? found->Get() : nullptr;
    return slot != nullptr;
}

// Unlike GetShipWithNum, this never gives a ship a new number.
BackShip* ShipManager::BackShipOfNum(std::uint8_t number) const {
    const platform::Handle<BackShip>* found = _shipIdxToBackship.Find(number);
    return found ? found->Get() : nullptr;
}

}  // namespace scrivora
