// The ships and their seat maps: seats set up per ship, players placed and released, the own seat
// kept for the local player.
#include "modes/ai/royale/ships/Ships.h"

#include <algorithm>
#include <unordered_set>

#include "core/EasingFunction.h"
#include "core/log/LogHelper.h"
#include "core/text/TalvenStringExt.h"
#include "modes/ai/royale/ships/SceneryEffects.h"
#include "modes/ai/royale/ships/ShipManager.h"
#include "modes/ai/royale/ships/ShipSeats.h"
#include "platform/runtime/StepAwaitables.h"
#include "platform/ui/Canvas.h"
#include "ui/anim/AnimSteps.h"

namespace scrivora {

namespace {

// Keeps two records of who sits where in step: a seat's own Assigned flag and id, and the ship's
// map from id to seat. A sync first frees the seats of players not in the list and then places the
// listed ones, so a seat freed in the first half can be taken in the second. Back ships add a dark
// overlay that follows whether a seat is taken, and a data wire whose plug travels to a target.
// Those movements are steps that resume frame by frame, so whatever they touch is looked up
// through handles again after a wait.
std::unordered_set<std::string> IdsOf(const std::vector<BRLobbyPlayerInfo>& players) {
    std::unordered_set<std::string> ids;
    for (const BRLobbyPlayerInfo& p : players) ids.insert(p.PlayerID);
    return ids;
}

}  // namespace

// ---- BRMLShip

std::vector<std::pair<std::string, ShipSlot*>> BRMLShip::GetFilledSlots() const {
    std::vector<std::pair<std::string, ShipSlot*>> filled;
    for (const auto& [id, seat] : _playerIdToSlot)
        if (ShipSlot* s = seat.Get()) filled.emplace_back(id, s);
    return filled;
}

void BRMLShip::SetUpSeats() {
    const std::vector<ShipSlot*> slots = GetSlots();
    for (std::size_t i = 0; i < slots.size(); ++i) {
        slots[i]->IsEven = i % 2 == 0;
        slots[i]->MyShip = this;
    }
}

void BRMLShip::AssignShipNum(int number) {
    MyShipNum = number;
    HasShipNum = true;
    for (ShipSlot* seat : GetSlots()) seat->MyShip = this;
}

void BRMLShip::SyncPlayers(const std::vector<BRLobbyPlayerInfo>& players) {
    ReleaseAbsent(players);
    SeatPlayers(players);
}

void BRMLShip::ReleaseAbsent(const std::vector<BRLobbyPlayerInfo>& players) {
    const std::unordered_set<std::string> ids = IdsOf(players);
    for (ShipSlot* seat : GetSlots()) {
        if (!seat->Assigned || seat->PlayerID().empty() || ids.count(seat->PlayerID()) != 0) continue;
        // The id is copied before Clear, which empties the seat's own; without the copy the map
        // entry could no longer be found.
        const std::string id = seat->PlayerID();
        seat->Clear();
        _playerIdToSlot.Remove(id);
    }
    // Entries whose seat went away or moved on cannot stay: the map holds seated players.
    std::vector<std::string> stale;
    // Stale ids are collected first and removed after the loop, so the map does not change while
    // it is being walked. An entry is stale, for example, when it leads from "f" to a seat that by
    // now holds "g".
    for (const auto& [id, seat] : _playerIdToSlot) {
        const ShipSlot* s = seat.Get();
        if (ids.count(id) == 0 || s == nullptr || !s->Assigned || s->PlayerID() != id) stale.push_back(id);
    }
    for (const std::string& id : stale) _playerIdToSlot.Remove(id);
}

ShipSlot* BRMLShip::SeatFor(const BRLobbyPlayerInfo& player, const std::vector<ShipSlot*>& slots) const {
    // A player already mapped keeps the same seat across syncs. A mapping whose seat was destroyed
    // falls through to the search below.
    if (const platform::Handle<ShipSlot>* mapped = _playerIdToSlot.Find(player.PlayerID))
        if (ShipSlot* seat = mapped->Get()) return seat;
    std::size_t from = 0;
    if (IsFront()) {
        const ShipManager* manager = shipManager.Get();
        const std::string own = manager ? manager->Services().OwnId() : std::string();
        // The local player gets the first seat even if somebody else holds it; SeatPlayers evicts
        // that holder. Others are searched from index 1, so with an empty own id no newcomer is
        // put on index 0.
        if (!own.empty() && player.PlayerID == own) return slots.empty() ? nullptr : slots[0];
        from = 1;
    }
    for (std::size_t i = from; i < slots.size(); ++i)
        if (!slots[i]->Assigned) return slots[i];
    return nullptr;
}

void BRMLShip::SeatPlayers(const std::vector<BRLobbyPlayerInfo>& players) {
    const std::vector<ShipSlot*> slots = GetSlots();
    for (const BRLobbyPlayerInfo& player : players) {
        ShipSlot* seat = SeatFor(player, slots);
        if (seat == nullptr) {
            LogHelper::Warn("Failed to upsert " + TalvenStringExt::SanitizeNick(player.Nick) + " [" + player.PlayerID +
                            "] into a backship: Not yet there and all slots are taken!");
            if (const ShipManager* manager = shipManager.Get())
                manager->Services().MarkLogs("BRML: too many people for a ship!");
            // Ends the pass at the first player without a seat; those placed earlier in the list
            // stay seated.
            return;
        }
        // Front seat 0 belongs to the local player: whoever else it still holds is released
        // first, so no two ids ever map to one seat.
        if (seat->Assigned && !seat->PlayerID().empty() && seat->PlayerID() != player.PlayerID) {
            const std::string previous = seat->PlayerID();
            seat->Clear();
            _playerIdToSlot.Remove(previous);
        }
        seat->Register(player.Nick, player.PlayerID, player.CharID);
        _playerIdToSlot.Set(player.PlayerID, platform::Handle<ShipSlot>(seat));
    }
}

void BRMLShip::ForgetSeat(const std::string& id, const ShipSlot* seat) {
    // The id may have been mapped to another seat since the caller's seat held it. Comparing the
    // seat keeps a late call from an old seat from erasing the newer entry.
    if (const platform::Handle<ShipSlot>* mapped = _playerIdToSlot.Find(id); mapped && mapped->Get() == seat)
        _playerIdToSlot.Remove(id);
}

platform::TimedStep BRMLShip::MoveAwayAnim() {
    auto& rect = platform::RectTransform::Of(Object());
    const platform::Vector2 start = rect.AnchoredPosition();
    float elapsed = 0;
    while (elapsed < MoveAwayTime) {
        // Time is added before the position is set, so the last pass already reaches the end and
        // the ship is there for one frame before it is hidden. The easing starts slowly: 3 s into
        // a 6 s move the ship has covered about 13 percent of the way. A MoveAwayTime of 0 skips
        // the loop and hides the ship where it stands.
        elapsed += anim::FrameTime(*this);
        const float t = platform::Clamp01(EasingFunction::EaseInCirc(0, 1, anim::Fraction(elapsed, MoveAwayTime)));
        rect.SetAnchoredPosition(anim::Lerp(start, MoveAwayPosition, t));
        co_await platform::NextFrame();
    }
    Object().SetActive(false);
}

void BRMLShip::MoveAwayAsync() { StartStep(MoveAwayAnim()); }

// ---- FrontShip

std::vector<ShipSlot*> FrontShip::GetSlots() const {
    // Destroyed seats are left out, so an index in this list can differ from the index in Slots:
    // if the first seat is gone, the second becomes index 0 and with it the local player's seat.
    std::vector<ShipSlot*> slots;
    for (const auto& seat : Slots)
        if (FrontShipSlot* s = seat.Get()) slots.push_back(s);
    return slots;
}

// ---- BackShip

std::vector<ShipSlot*> BackShip::GetSlots() const {
    std::vector<ShipSlot*> slots;
    for (const auto& seat : Slots)
        if (BackShipSlot* s = seat.Get()) slots.push_back(s);
    return slots;
}

void BackShip::SetUpSeats() {
    BRMLShip::SetUpSeats();
    // Flag and alpha are set together and without a fade, so CheckDark starts from a known state
    // and the first taken seat counts as a change.
    IsDark = true;
    SetDarkAlpha(1.0f);
}

platform::RectTransform* BackShip::Connector() const {
    DataWireDestruct* wire = DataWireEffect.Get();
    return wire ? wire->ShiftConnector.Get() : nullptr;
}

platform::SceneObject* BackShip::DataWire() const {
    DataWireDestruct* wire = DataWireEffect.Get();
    return wire ? &wire->Object() : nullptr;
}

bool BackShip::AnySeatTaken() const {
    for (const ShipSlot* seat : GetSlots())
        if (seat->Assigned) return true;
    return false;
}

void BackShip::SetDarkAlpha(float alpha) {
    DarkAlpha = alpha;
    if (platform::CanvasGroup* overlay = DarkOverlay.Get()) overlay->alpha = alpha;
}

void BackShip::CheckDark() {
    const bool taken = AnySeatTaken();
    // Returns when the ship already has the right state. If a second player sits down, taken is
    // true and IsDark is false, so a fade still running is not restarted.
    if (IsDark == !taken) return;
    IsDark = !taken;
    // The earlier fade has to end first, or two steps would write the same alpha in turn. A ship
    // that is not active takes the final value directly.
    StopStep(fade_);
    if (IsActiveAndEnabled()) fade_ = StartStep(Fade(IsDark));
    else
        SetDarkAlpha(IsDark ? 1.0f : 0.0f);
}

platform::TimedStep BackShip::Fade(bool toDark) {
    float elapsed = 0;
    while (elapsed < kDarkFadeSeconds) {
        // The factor 2 belongs to the fade time of 0.5 s: after 0.25 s the alpha is 0.5 in both
        // directions. Changing kDarkFadeSeconds means changing this factor too.
        SetDarkAlpha(toDark ? 2 * elapsed : 1 - 2 * elapsed);
        co_await platform::NextFrame();
        elapsed += anim::FrameTime(*this);
    }
    // The loop stops short of the end, for example at 0.96 after 0.48 s, so the exact value is set
    // here.
    SetDarkAlpha(toDark ? 1.0f : 0.0f);
}

void BackShip::Connect() {
    if (IsDark || isMobile) return;
    platform::SceneObject* wire = DataWire();
    if (wire == nullptr) return;
    wire->SetActive(true);
    StartStep(ConnectStep());
}

platform::TimedStep BackShip::ConnectStep() {
    const ShipManager* manager = shipManager.Get();
    // The random wait of up to half a second keeps ships that connect together from plugging in at
    // the same instant.
    const float delay = manager ? manager->Services().Range(0, 0.5f) : 0.0f;
    co_await platform::WaitSeconds(delay);
    platform::RectTransform* connector = Connector();
    if (connector == nullptr) co_return;
    // The plug can be destroyed between frames, so it is held by handle and fetched anew on every
    // pass instead of keeping the raw pointer.
    platform::Handle<platform::RectTransform> plug(connector);
    const platform::Vector3 start = connector->Position();
    float elapsed = 0;
    while (elapsed < ConnectTime) {
        platform::RectTransform* target = ConnectorTarget.Get();
        platform::RectTransform* c = plug.Get();
        if (c == nullptr) co_return;
        const float t = platform::Clamp01(EasingFunction::EaseOutCirc(0, 1, anim::Fraction(elapsed, ConnectTime)));
        // The start is fixed but the target's position is read every frame, so the plug still
        // lands correctly if the target moves meanwhile.
        if (target) c->SetPosition(anim::Lerp(start, target->Position(), t));
        co_await platform::NextFrame();
        elapsed += anim::FrameTime(*this);
    }
    platform::RectTransform* c = plug.Get();
    if (c == nullptr) co_return;
    if (platform::RectTransform* target = ConnectorTarget.Get()) c->SetPosition(target->Position());
    if (platform::RectTransform* parent = ConnectorParent.Get()) {
        // The world position is saved and put back around the change of parent, so the plug stays
        // where it landed.
        const platform::Vector3 world = c->Position();
        c->Object().SetParent(&parent->Object());
        c->SetPosition(world);
    }
    // An existing canvas is reused, so connecting a second time does not add another. Its own
    // sorting order makes the plug draw independently of its new parent's.
    platform::Canvas* canvas = c->Object().GetComponent<platform::Canvas>();
    if (canvas == nullptr) canvas = c->Object().AddComponent<platform::Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(kConnectorSortingOrder);
    if (platform::SceneObject* wire = DataWire()) wire->SetActive(true);
}

void BackShip::PulseGreen() {
    DataWireDestruct* wire = DataWireEffect.Get();
    // Green needs a taken seat as well as a visible wire; red asks for the visible wire alone.
    if (wire && wire->Object().ActiveInHierarchy() && AnySeatTaken()) wire->PulseGreen();
}

void BackShip::PulseRed() {
    DataWireDestruct* wire = DataWireEffect.Get();
    if (wire && wire->Object().ActiveInHierarchy()) wire->PulseRed();
}

}  // namespace scrivora
