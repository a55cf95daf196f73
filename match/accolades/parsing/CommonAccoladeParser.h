#pragma once
// What the accolade parsers of the modes share: the view of the ending match they read
// (settings, spawned players, index to id, booted ids), the stores they read (chat log,
// drawings, trackers, chains) and write (the candidates), the merging of a report into a
// record, and the chat, drawing and timing steps. A step reports a failure as an error
// text; the evaluation then stops and keeps the candidates emitted so far
// (RunAccoladeSteps). Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/RequiredHook.h"
#include "match/accolades/AccoladeMessages.h"
#include "match/accolades/parsing/AccoladeValueTrackers.h"
#include "match/accolades/parsing/PlayerPersistedData.h"
#include "net/party/GameSpecRecord.h"
#include "net/party/WireOrderedCollections.h"

namespace scrivora {

class AccoladeTracker;
class AnnouncedDisconnectTracker;
class ChatManager;
class DrawingContainerLookup;
class GameChainLookup;
class GameRoundTimeTracker;
class MatchContext;
class RoundManager;

// The ending match as the parsers read it.
struct AccoladeMatchView {
    struct SpawnedPlayer {
        std::string id;
        std::uint8_t index = 0;
    };
    scrivora::GameSpec spec;
    std::vector<SpawnedPlayer> spawnedPlayers;  // the round manager's order
    WireOrderedSet<std::string> bootedPlayerIds;
    // A player index to its id; the empty text when unknown. Empty: from spawnedPlayers.
    // Optional: tests replace it; empty, the spawned players answer (the game's way).
    OptionalHook<std::string(std::uint8_t index)> indexToId;

    std::string PlayerIndexToId(std::uint8_t index) const;
    // The settings, spawned players and booted ids of a round manager.
    static AccoladeMatchView Of(RoundManager& roundManager);
};

// The stores an evaluation reads, and the candidates it writes.
struct AccoladeSources {
    const ChatManager& chat;
    const DrawingContainerLookup& drawings;
    const AnnouncedDisconnectTracker& announcedDisconnects;
    const GameRoundTimeTracker& roundTimes;
    const GameChainLookup& chains;
    AccoladeTracker& candidates;

    // The stores of a client's match context and drawing store.
    static AccoladeSources Of(MatchContext& match, const DrawingContainerLookup& drawings);
};

// One evaluation step: nothing, or the failure's text.
using AccoladeStep = std::function<std::optional<std::string>()>;

// Runs the steps in order; a step that fails (or throws) stops the rest. The failure is
// logged as "Failed to parse accolades: " and returned; the candidates stay.
std::optional<std::string> RunAccoladeSteps(const std::vector<AccoladeStep>& steps);

namespace CommonAccoladeParser {

// Candidate values.
std::shared_ptr<AccoladeMessages::AwardedAccoladeValues> Real(double value);
std::shared_ptr<AccoladeMessages::AwardedAccoladeValues> Integer(std::int32_t value);
std::shared_ptr<AccoladeMessages::AwardedAccoladeValues> Text(std::string value);

// The tracker's accolade, with its value as a real number, to each holder.
void EmitToHolders(AccoladeTracker& out, const MaxValueTracker& tracker, AccoladeEnum accolade);
void EmitToHolders(AccoladeTracker& out, const MinValueTracker& tracker, AccoladeEnum accolade);

// Which float keys a mode reads besides the common ones.
struct ReportKeys {
    bool speedDrawer = true;  // Draw_SpeedDrawer_SingleRound (Chain, ML)
};
// Merges the common keys of one report into the player's record.
void PersistClientData(PlayerPersistedData& record, std::int32_t drawingId,
                       const AccoladeMessages::ClientAccoladeData& data, ReportKeys keys);

// Chat_Chatty for the most player lines, when at least kChattyMinimum.
inline constexpr int kChattyMinimum = 6;
void EvaluateChat(const AccoladeSources& sources);

// The drawing step over the records; withSpeedDrawer adds Draw_SpeedDrawer_SingleRound.
void EvaluateDrawings(const AccoladeMatchView& view, const AccoladeSources& sources,
                      const std::vector<PlayerRecordRef>& records, bool withSpeedDrawer);

// The timing step: Feed per player (beside the mode's own rules of the same pass), then
// Emit once.
class TimingStep {
public:
    void Feed(const std::string& playerId, const PlayerPersistedData& record);
    void Emit(const AccoladeMatchView& view, const AccoladeSources& sources,
              const std::vector<PlayerRecordRef>& records) const;

private:
    MaxValueTracker maxTabbedOut_{0, 20};
    MaxValueTracker maxTimeMsOverLeavePrompt_{0, 10000};
    MaxValueTracker maxSumTimeRemaining_{0, 5};
    MinValueTracker minElapsedTimeToWordChoice_{0, 5, true};
};

}  // namespace CommonAccoladeParser
}  // namespace scrivora
