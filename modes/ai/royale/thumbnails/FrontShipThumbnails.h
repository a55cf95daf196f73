#pragma once
// Own-ship drawing thumbnails. Once the local player has sent the round's drawing, the
// front ship polls the battle-royale service every 5 s for the drawings the other players
// of the same ship have submitted, lets the on-device classifier reject indecent ones and
// hands each accepted drawing to its seat, which draws it on a small white screen. The
// thumbnails are wiped at the next round start.
//
// Each poll remembers the generation current when it was sent; every reset bumps it, and
// an answer of an older generation is dropped, so a late answer of one round never lands
// in the next. A drawing already judged for the same player and content is not classified
// again. Main thread only; the requests are timed steps of this component.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/RequiredHook.h"
#include "modes/ai/royale/BattleRoyaleRecords.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/StepHandle.h"
#include "platform/runtime/TimedStep.h"
#include "platform/ui/RectTransform.h"

namespace scrivora {

class BattleRoyalConnector;
class FrontShip;
class ShipManager;

// One front seat's thumbnail (FrontShipSlot's LineParent, WhiteScreen and HasThumbnail).
class FrontShipSlotThumbnail final : public platform::Component {
public:
    platform::Handle<platform::RectTransform> LineParent;
    platform::Handle<platform::SceneObject> WhiteScreen;
    bool HasThumbnail = false;
    // DrawHelpers.SpawnDrawElements into the container (no draw module, sorting offset 0,
    // layer 0, discs kept, out-of-bounds points removed); empty: nothing is drawn.
    RequiredHook<void(platform::SceneObject& container, std::vector<LineInformation>& lines)> spawnStrokes{
        "FrontShipSlotThumbnail", "spawnStrokes"};

    // Shows the drawing (an earlier one of the seat is replaced).
    void LoadThumbnail(std::vector<LineInformation> lines);
    void DeleteThumbnail();
    // Strokes handed to the spawner last.
    std::size_t ShownStrokes() const { return shownStrokes_; }

private:
    std::size_t shownStrokes_ = 0;
};

// What the poller needs of the match manager and the classifier.
struct ThumbnailSources {
    BattleRoyalConnector* connector = nullptr;
    // BattleRoyalMatchManager.LastShipNumber (none: not assigned yet) and LastMatchID.
    RequiredHook<std::optional<std::int32_t>()> lastShipNumber{"ThumbnailSources", "lastShipNumber"};
    RequiredHook<std::string()> lastMatchId{"ThumbnailSources", "lastMatchId"};
    // MLCapabilityCheck.IS_CAPABLE_OF_ONNX (empty: read the flag).
    RequiredHook<bool()> capable{"ThumbnailSources", "capable"};
    // MLProcessor.Predict in OnlyDecency: the decency flag of a drawing (empty: decent).
    // Optional: only a machine that runs the classifier model has it.
    OptionalHook<bool(const std::vector<LineInformation>& lines)> isDecent;
};

class FrontShipThumbnails final : public platform::Component {
public:
    static constexpr double kPollSeconds = 5.0;

    explicit FrontShipThumbnails(ThumbnailSources sources) : sources_(std::move(sources)) {}

    platform::Handle<FrontShip> Ship;
    platform::Handle<ShipManager> Ships;
    // Keep verdicts by player and content (off: every received drawing is judged again).
    bool CacheVerdicts = true;
    // Decency verdict of the drawing last received per player (true = decent).
    std::map<std::string, bool> ImageIsSFW;

    void StartCollectingThumbnails();
    void StopCollectingThumbnails();
    void ResetThumbnails();
    bool Polling() const { return collecting_.IsRunning(); }
    void OnReceiveThumbnails(const ThumbNailResponse& response) { OnReceive(response, generation_); }
    void CheckNSFW(const ThumbNailResponse& response);

    // The ids of the own-ship seats that show a thumbnail, in seat order.
    std::vector<std::string> ExistingDrawings() const;
    // Drawings judged by the classifier so far.
    int Classified() const { return classified_; }

private:
    platform::TimedStep Poll();
    void OnReceive(const ThumbNailResponse& response, std::uint64_t generation);
    FrontShipSlotThumbnail* ThumbOf(const std::string& id) const;

    ThumbnailSources sources_;
    platform::StepHandle collecting_;
    std::uint64_t generation_ = 0;
    int classified_ = 0;
    struct Verdict {
        std::uint64_t hash = 0;
        bool decent = true;
    };
    std::map<std::string, Verdict> judged_;
};

// Adds a white screen and a stroke container to every seat of the front ship.
void AddSeatThumbnails(FrontShip& ship,
                       std::function<void(platform::SceneObject&, std::vector<LineInformation>&)> spawnStrokes);

// A hash of a drawing's content: each stroke's kind, brush, colour, layer, framing and points.
std::uint64_t DrawingContentHash(const std::vector<LineInformation>& lines);

}  // namespace scrivora
