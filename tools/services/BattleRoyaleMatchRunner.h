#pragma once
// The local battle-royale service's run of one started match, as numbered events:
// normal rounds (every entrant still in draws the round's label) until two remain, then
// epic rounds between the two finalists until one has won two of them. Each round ends
// when its drawing time (plus a grace for the upload) has passed or every entrant still in
// has submitted; the judge scores each drawing for the round's label, the lowest
// `ToEliminate` and every one who sent nothing are out. Fewer than two left (or too few
// entrants at the start) end the match with `MatchEndNotEnoughPlayers`.
//
// The run has no thread and no timer: every request advances it to the time asked with
// (`Advance`), so a test's stepped service clock drives it. Bots submit a sketch of the
// label as soon as a round starts. Not thread-safe: the routes hold their lock.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "modes/ai/royale/BattleRoyaleRecords.h"

namespace scrivora {

struct BattleRoyaleRunSettings {
    int roundSeconds = 60;          // drawing time of a normal round
    int epicSeconds = 45;           // drawing time of an epic round (the intro of modifier 0 comes on top)
    int epicIntroSeconds = 13;      // the client's intro before the drawing of a modifier-0 epic round
    int uploadGraceSeconds = 5;     // after the drawing time, while submissions are still taken
    int intermissionSeconds = 14;   // from a round end to the next round's start (the client's board)
    int epicPauseSeconds = 3;       // from an epic round's end to the next one (or the match end)
    int requiredEpicWins = 2;       // epic rounds a finalist must win
    int minPlayers = 2;             // entrants a match needs at its start
    std::string rewardCharacterId;  // the winner's reward character (empty: none)
};

// A drawing's confidence for the round's label, 0 to 1.
using BattleRoyaleJudge = std::function<float(const std::vector<LineInformation>& lines, std::int32_t label)>;

struct BattleRoyaleEntrant {
    BRLobbyPlayerInfo info;
    std::string key;
    bool bot = false;
};

// A player's result when their match ends for them (out, or the final).
struct BattleRoyaleResult {
    std::string playerId, nick, charId;
    std::uint32_t score = 0;
    bool won = false;
};

class BattleRoyaleMatchRunner {
public:
    // `labels`: the label texts by index (the bots sketch them); `random`: the label and
    // modifier picks, uniform in [0, n).
    BattleRoyaleMatchRunner(BattleRoyaleRunSettings settings, std::vector<BattleRoyaleEntrant> entrants,
                            std::vector<std::string> labels, BattleRoyaleJudge judge,
                            std::function<std::uint32_t(std::uint32_t n)> random, std::int64_t startMs);

    // Brings the match up to `nowMs`: starts and ends rounds that are due.
    void Advance(std::int64_t nowMs);
    // The event after `lastEvent` as the player sees it (encoded), none while it has not
    // happened; a player not in the match gets none either.
    std::optional<std::string> EventAfter(const std::string& playerId, std::int32_t lastEvent) const;

    enum class SubmitResult { Accepted, AlreadySubmitted, NotDrawing, NotInMatch, WrongKey };
    SubmitResult Submit(const std::string& playerId, const std::string& key, std::vector<LineInformation> lines,
                        std::int64_t nowMs);

    bool Ended() const { return phase_ == Phase::Ended; }
    // Rounds started so far: the number of the round being drawn (epic rounds count too).
    std::int32_t RoundsStarted() const { return roundsStarted_; }
    std::size_t EventCount() const { return events_.size(); }
    std::vector<std::string> Alive() const { return {alive_.begin(), alive_.end()}; }
    const BattleRoyaleEntrant* Find(const std::string& playerId) const;
    // Results of players whose match ended since the last call (once each).
    std::vector<BattleRoyaleResult> TakeResults();

    // The winner's match wins before this one (the store's count; empty: 0).
    std::function<std::uint32_t(const std::string& playerId)> winsBefore;

private:
    enum class Phase { Drawing, Pause, Ended };
    struct Submission {
        std::vector<LineInformation> lines;
    };
    struct Entry {  // a stored event; round ends carry the asker's own entry
        std::shared_ptr<BRMatchEvent> event;
        std::map<std::string, BRMLPlayerInfoWithDrawing> ownEntries;
    };

    void StartRound(std::int64_t atMs);
    void EndRound(std::int64_t atMs);
    void EndNormalRound(std::int64_t atMs, const std::vector<BRMLPlayerInfoWithDrawing>& ranked);
    void EndEpicRound(std::int64_t atMs, std::vector<BRMLPlayerInfoWithDrawing> ranked);
    void EndForLackOfPlayers();
    void BotsSubmit();
    BRMLPlayerInfoWithDrawing EntryOf(const std::string& playerId) const;
    std::int64_t DeadlineMs() const;
    void Push(std::shared_ptr<BRMatchEvent> event, std::map<std::string, BRMLPlayerInfoWithDrawing> own = {});
    void Finish(const std::string& playerId, bool won);

    BattleRoyaleRunSettings s_;
    std::vector<BattleRoyaleEntrant> entrants_;
    std::vector<std::string> labels_;
    BattleRoyaleJudge judge_;
    std::function<std::uint32_t(std::uint32_t)> random_;

    Phase phase_ = Phase::Pause;
    std::int64_t nextStartMs_ = 0;
    std::int32_t roundsStarted_ = 0;
    std::int64_t roundStartMs_ = 0;
    std::int32_t roundSeconds_ = 0;
    std::int32_t label_ = 0;
    std::int32_t toEliminate_ = 0;
    bool epic_ = false;
    std::set<std::string> alive_;
    std::map<std::string, Submission> submissions_;
    std::map<std::string, std::uint32_t> points_;
    std::vector<Entry> events_;
    // The final: A and B with their entry of each epic round.
    std::string finalistA_, finalistB_;
    std::vector<BRMLPlayerInfoWithDrawing> epicA_, epicB_;
    std::vector<bool> aWon_;
    std::vector<std::int16_t> epicLabels_;
    std::vector<BattleRoyaleResult> results_;
    std::set<std::string> finished_;
};

}  // namespace scrivora
