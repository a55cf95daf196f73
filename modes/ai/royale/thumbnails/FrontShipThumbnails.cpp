// Polls the service every 5 s for the other front-seat drawings once the own one is sent, and
// redraws a thumbnail only when its content hash changed.
#include "modes/ai/royale/thumbnails/FrontShipThumbnails.h"

#include "core/log/LogHelper.h"
#include "modes/ai/classifier/MLCapabilityCheck.h"
#include "modes/ai/royale/BattleRoyaleConnector.h"
#include "modes/ai/royale/ships/ShipManager.h"
#include "modes/ai/royale/ships/ShipSeats.h"
#include "modes/ai/royale/ships/Ships.h"
#include "modes/sync/stage/StageArt.h"
#include "app/dialogs/BoxWidgets.h"
#include "platform/runtime/StepAwaitables.h"

namespace scrivora {

namespace {

// FNV-1a over the bytes of plain values.
struct ContentHasher {
    // The starting value also counts for an empty drawing: its line count of 0 is still mixed in
    // as bytes, so it gets a hash of its own kind rather than a special case.
    std::uint64_t hash = 14695981039346656037ULL;
    template <class T>
    void Add(const T& value) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
        for (std::size_t i = 0; i < sizeof(T); ++i) {
            // Each byte is mixed in before the multiplication, so the result depends on the order
            // of the Add calls as well as on the values.
            hash ^= bytes[i];
            hash *= 1099511628211ULL;
        }
    }
};

}  // namespace

// Equal drawings give equal hashes only while the fields are added in one fixed order. A new field
// that affects the look or the verdict must be added here too, or CheckNSFW would reuse a verdict
// across a change in it.
std::uint64_t DrawingContentHash(const std::vector<LineInformation>& lines) {
    // Everything that changes how a drawing looks or what the classifier sees.
    ContentHasher h;
    h.Add(lines.size());
    for (const LineInformation& line : lines) {
        h.Add(static_cast<std::uint8_t>(line.DrawElementType));
        h.Add(line.BrushSize);
        h.Add(line.Color);
        h.Add(line.Layer);
        h.Add(line.IsNormalized);
        h.Add(line.AspectRatio);
        h.Add(line.ScaleFactorWidth);
        // The point count marks where a line ends: without it, the hash would lean on the other
        // fields alone to tell lines of 1 and 2 points from lines of 2 and 1.
        h.Add(line.Points.size());
        for (const SerializableV2& p : line.Points) {
            h.Add(p.x);
            h.Add(p.y);
        }
    }
    return h.hash;
}

// ---- seat

void FrontShipSlotThumbnail::LoadThumbnail(std::vector<LineInformation> lines) {
    HasThumbnail = true;
    if (platform::SceneObject* white = WhiteScreen.Get()) white->SetActive(true);
    platform::RectTransform* parent = LineParent.Get();
    if (parent == nullptr) return;
    // Old strokes go first, so a repeated load replaces the drawing instead of stacking a second
    // one on it.
    parent->Object().DestroyAllChildren();
    if (spawnStrokes) spawnStrokes(parent->Object(), lines);
    shownStrokes_ = lines.size();
}

void FrontShipSlotThumbnail::DeleteThumbnail() {
    HasThumbnail = false;
    shownStrokes_ = 0;
    if (platform::RectTransform* parent = LineParent.Get()) parent->Object().DestroyAllChildren();
    if (platform::SceneObject* white = WhiteScreen.Get()) white->SetActive(false);
}

// ---- poller

void FrontShipThumbnails::StartCollectingThumbnails() {
    // On an inactive object this returns before the stop, leaving a poll already under way
    // untouched. Otherwise the old poll is replaced and the new one begins from the top of its
    // loop.
    if (!Object().ActiveInHierarchy()) return;
    StopCollectingThumbnails();
    collecting_ = StartStep(Poll());
}

void FrontShipThumbnails::StopCollectingThumbnails() {
    if (collecting_.IsRunning()) StopStep(collecting_);
    collecting_.Reset();
}

void FrontShipThumbnails::ResetThumbnails() {
    StopCollectingThumbnails();
    // Answers still on their way carry the old number: one sent under generation 3 finds 4 here
    // and OnReceive drops it. The verdicts per player are cleared as well, while judged_ stays, so
    // an unchanged drawing need not be classified again.
    ++generation_;
    ImageIsSFW.clear();
    if (FrontShip* ship = Ship.Get())
        for (const auto& seat : ship->Slots)
            if (FrontShipSlot* slot = seat.Get())
                if (auto* thumb = slot->Object().GetComponent<FrontShipSlotThumbnail>()) thumb->DeleteThumbnail();
}

std::vector<std::string> FrontShipThumbnails::ExistingDrawings() const {
    std::vector<std::string> ids;
    if (const FrontShip* ship = Ship.Get())
        for (const auto& seat : ship->Slots)
            if (const FrontShipSlot* slot = seat.Get())
                if (const auto* thumb = slot->Object().GetComponent<FrontShipSlotThumbnail>();
                    thumb && thumb->HasThumbnail)
                    ids.push_back(slot->PlayerID());
    return ids;
}

// The loop has no exit of its own and runs until StopCollectingThumbnails ends the step.
platform::TimedStep FrontShipThumbnails::Poll() {
    for (;;) {
        // Read anew on each pass, so a ship number that is assigned later is picked up without
        // restarting the poll.
        const std::optional<std::int32_t> ship = sources_.lastShipNumber ? sources_.lastShipNumber() : std::nullopt;
        if (ship && sources_.connector) {
            const std::uint64_t generation = generation_;
            // The callback holds a handle, not `this`, because the answer may come after the
            // component is gone; Get() then yields null and the answer is ignored.
            platform::Handle<FrontShipThumbnails> self(this);
            sources_.connector->FetchThumbs(*this, sources_.lastMatchId ? sources_.lastMatchId() : std::string(), *ship,
                                            ExistingDrawings(), [self, generation](const ThumbNailResponse& response) {
                                                if (FrontShipThumbnails* t = self.Get())
                                                    t->OnReceive(response, generation);
                                            });
        } else {
            LogHelper::Warn("Collecting thumbnails but ship number is not assigned!");
        }
        co_await platform::WaitSeconds(kPollSeconds);
    }
}

// Gives null unless the player sits in a front seat of this very ship, so an answer naming someone
// seated elsewhere draws nothing.
FrontShipSlotThumbnail* FrontShipThumbnails::ThumbOf(const std::string& id) const {
    const ShipManager* ships = Ships.Get();
    ShipSlot* slot = nullptr;
    if (ships == nullptr || !ships->TryGetSlotOfPlayer(id, slot) || slot == nullptr) return nullptr;
    auto* front = dynamic_cast<FrontShipSlot*>(slot);
    if (front == nullptr || front->MyShip.Get() != Ship.Get()) return nullptr;
    return front->Object().GetComponent<FrontShipSlotThumbnail>();
}

void FrontShipThumbnails::OnReceive(const ThumbNailResponse& response, std::uint64_t generation) {
    // The round has moved on since this poll was sent, or nobody polls any more.
    if (generation != generation_ || !Polling()) return;
    // Must run before the loop below, which reads the verdicts it stores.
    CheckNSFW(response);
    // Drawings and ids are paired by index up to the shorter list: 3 drawings with 2 ids handle 2.
    for (std::size_t i = 0; i < response.drawings.size() && i < response.uids.size(); ++i) {
        const std::string& id = response.uids[i];
        const auto verdict = ImageIsSFW.find(id);
        // Only a stored false holds a drawing back. An id without a verdict, as when the
        // classifier cannot run, is shown.
        if (verdict != ImageIsSFW.end() && !verdict->second) continue;
        // The strokes are rebuilt for each accepted drawing, changed or not; the content hash
        // spares only the classifier.
        if (FrontShipSlotThumbnail* thumb = ThumbOf(id)) thumb->LoadThumbnail(response.drawings[i].lines);
    }
}

void FrontShipThumbnails::CheckNSFW(const ThumbNailResponse& response) {
    const bool capable = sources_.capable ? sources_.capable() : MLCapabilityCheck::IS_CAPABLE_OF_ONNX;
    if (!capable) return;
    for (std::size_t i = 0; i < response.drawings.size() && i < response.uids.size(); ++i) {
        const std::string& id = response.uids[i];
        const std::vector<LineInformation>& lines = response.drawings[i].lines;
        if (CacheVerdicts) {
            const std::uint64_t hash = DrawingContentHash(lines);
            // One verdict is kept per player, for the latest drawing judged. Drawings A, A, B, A
            // from one player classify three times: the second A is a hit, but B overwrites the
            // entry.
            if (auto known = judged_.find(id); known != judged_.end() && known->second.hash == hash) {
                ImageIsSFW[id] = known->second.decent;
                continue;
            }
            const bool decent = sources_.isDecent ? sources_.isDecent(lines) : true;
            ++classified_;
            judged_[id] = {hash, decent};
            ImageIsSFW[id] = decent;
        } else {
            ++classified_;
            ImageIsSFW[id] = sources_.isDecent ? sources_.isDecent(lines) : true;
        }
    }
}

void AddSeatThumbnails(FrontShip& ship,
                       std::function<void(platform::SceneObject&, std::vector<LineInformation>&)> spawnStrokes) {
    for (const auto& seat : ship.Slots) {
        FrontShipSlot* slot = seat.Get();
        // Seats that already have a thumbnail are skipped, so calling this again adds no second
        // one.
        if (slot == nullptr || slot->Object().GetComponent<FrontShipSlotThumbnail>()) continue;
        platform::SceneObject& object = slot->Object();
        auto* thumb = object.AddComponent<FrontShipSlotThumbnail>();
        platform::Image* white =
            stageart::Picture(object, "WhiteScreen", {0, 118}, {112, 64}, stageart::RoundedBox(112, 64, 6));
        thumb->WhiteScreen = &white->Object();
        // The strokes' parent is a child of the white picture, so switching that picture on or off
        // shows or hides both. It is 6 units smaller each way, 106 x 58 within 112 x 64.
        thumb->LineParent = &boxwidgets::Place(white->Object(), "LineParent", {0, 0}, {106, 58});
        thumb->spawnStrokes = spawnStrokes;
        white->Object().SetActive(false);
    }
}

}  // namespace scrivora
