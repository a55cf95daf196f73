// Runs one started battle-royale match as numbered events: rounds, scores and eliminations; a
// round's first drawing counts.
#include "tools/services/BattleRoyaleMatchRunner.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/log/LogHelper.h"
#include "modes/ai/classifier/LabelSketcher.h"
#include "platform/codec/ProtoCodec.h"

namespace scrivora {
namespace {

// Moves a match through drawing and pause phases until it ends, driven by the times passed to
// Advance; it reads no clock itself. StartRound opens a round and lets the bots draw, Submit
// stores players' drawings, and EndRound judges and ranks them before a normal round removes
// players or an epic round records a win. What happens is appended to one event list, which
// EventAfter serves one event at a time. Callers must keep calling Advance, because Submit never
// ends a round, and collect finished players through TakeResults.
constexpr std::int64_t kTicksPerMs = 10'000;

// Converts Unix milliseconds to 100-nanosecond ticks on the events' own epoch: 1500 ms become the
// epoch offset plus 15,000,000.
std::int64_t TicksAt(std::int64_t ms) { return kBattleRoyalUnixEpochTicks + ms * kTicksPerMs; }

// The epic rounds' modifiers in turn: the first one is plain (it has the intro).
constexpr GameSpecialMode kEpicModifiers[] = {GameSpecialMode::Normal, GameSpecialMode::Invisible,
                                              GameSpecialMode::Weight};

// Turns a confidence into 0 to 100 points, rounded to the nearest: 0.876 gives 88, and zero or
// less gives none.
std::uint32_t Points(float confidence) {
    return confidence <= 0 ? 0U : static_cast<std::uint32_t>(std::lround(std::min(confidence, 1.0f) * 100.0f));
}

}  // namespace

BattleRoyaleMatchRunner::BattleRoyaleMatchRunner(BattleRoyaleRunSettings settings,
                                                 std::vector<BattleRoyaleEntrant> entrants,
                                                 std::vector<std::string> labels, BattleRoyaleJudge judge,
                                                 std::function<std::uint32_t(std::uint32_t)> random,
                                                 std::int64_t startMs)
    : s_(std::move(settings)),
      entrants_(std::move(entrants)),
      labels_(std::move(labels)),
      judge_(std::move(judge)),
      random_(std::move(random)),
      nextStartMs_(startMs) {
    for (const auto& e : entrants_) alive_.insert(e.info.PlayerID);
}

// Returns nullptr for an id that is not in the match. The pointer leads into entrants_, so that
// vector must not change while it is in use.
const BattleRoyaleEntrant* BattleRoyaleMatchRunner::Find(const std::string& playerId) const {
    const auto it = std::find_if(entrants_.begin(), entrants_.end(),
                                 [&](const BattleRoyaleEntrant& e) { return e.info.PlayerID == playerId; });
    return it == entrants_.end() ? nullptr : &*it;
}

std::int64_t BattleRoyaleMatchRunner::DeadlineMs() const {
    // The grace time is added here only; the events announce roundSeconds_ without it. A 30-second
    // round with 5 seconds of grace that starts at 100,000 closes at 135,000. Widening to 64 bits
    // comes before the multiplication.
    return roundStartMs_ + (std::int64_t{roundSeconds_} + s_.uploadGraceSeconds) * 1000;
}

// Loops until nothing more is due, so one late call can close a round, pass the pause and open the
// next. Each pass returns or changes the phase.
void BattleRoyaleMatchRunner::Advance(std::int64_t nowMs) {
    while (true) {
        if (phase_ == Phase::Ended) return;
        if (phase_ == Phase::Pause) {
            if (nowMs < nextStartMs_) return;
            // The configured minimum counts only before the first event; later rounds go on with
            // fewer players as long as two are left. Two is the floor whatever the settings say.
            if (events_.empty() && alive_.size() < static_cast<std::size_t>(std::max(2, s_.minPlayers))) {
                EndForLackOfPlayers();
                continue;
            }
            // Uses the planned time rather than nowMs, so a late call does not lengthen the round.
            StartRound(nextStartMs_);
            continue;
        }
        // Only players still alive are waited for. Bots submit when the round starts, so in
        // practice this waits for the humans, and a round with bots alone ends at once.
        const bool allIn =
            std::all_of(alive_.begin(), alive_.end(), [&](const std::string& id) { return submissions_.contains(id); });
        if (allIn) {
            EndRound(nowMs);
        } else if (nowMs >= DeadlineMs()) {
            // Closes at the deadline, not at the time of the call, so the next pause is measured
            // from when the round was really over.
            EndRound(DeadlineMs());
        } else {
            return;
        }
    }
}

void BattleRoyaleMatchRunner::Push(std::shared_ptr<BRMatchEvent> event,
                                   std::map<std::string, BRMLPlayerInfoWithDrawing> own) {
    // The number equals the event's index in events_, which EventAfter relies on; events must only
    // ever be appended.
    event->Num = static_cast<std::int32_t>(events_.size());
    events_.push_back({std::move(event), std::move(own)});
}

void BattleRoyaleMatchRunner::StartRound(std::int64_t atMs) {
    // Exactly two players left make the final, even if the match began with two.
    epic_ = alive_.size() == 2;
    // With no labels the index is 0 and the random source is not called, which avoids asking for a
    // number below zero.
    label_ = labels_.empty() ? 0 : static_cast<std::int32_t>(random_(static_cast<std::uint32_t>(labels_.size())));
    submissions_.clear();
    ++roundsStarted_;
    roundStartMs_ = atMs;
    phase_ = Phase::Drawing;
    if (!epic_) {
        const auto count = static_cast<std::int32_t>(alive_.size());
        // Half the players stay, rounded up, but never fewer than two: of 10 five go, of 5 two go
        // and of 3 one goes. This is the planned number; missing drawings can raise it.
        toEliminate_ = count - std::max(2, (count + 1) / 2);
        roundSeconds_ = s_.roundSeconds;
        auto round = std::make_shared<RoundInfo>();
        round->EventType = MatchEventType::RoundStart;
        round->Label = label_;
        round->EventTime = TicksAt(atMs);
        round->Time = roundSeconds_;
        round->ToEliminate = toEliminate_;
        round->PlayerCount = count;
        for (const auto& e : entrants_)
            if (alive_.contains(e.info.PlayerID)) round->JoinedPlayers.push_back(e.info);
        Push(round);
    } else {
        // The finalists are fixed in entrant order at the first epic round and kept, because the
        // win list and both drawing lists refer to them by position.
        if (finalistA_.empty()) {
            for (const auto& e : entrants_) {
                if (!alive_.contains(e.info.PlayerID)) continue;
                (finalistA_.empty() ? finalistA_ : finalistB_) = e.info.PlayerID;
            }
        }
        // aWon_ grows by one per finished epic round, so the rounds run Normal, Invisible, Weight
        // and then Normal again. Each Normal round gets the intro seconds on top.
        const GameSpecialMode modifier = kEpicModifiers[aWon_.size() % std::size(kEpicModifiers)];
        roundSeconds_ = s_.epicSeconds + (modifier == GameSpecialMode::Normal ? s_.epicIntroSeconds : 0);
        auto epic = std::make_shared<EpicRoundInfo>();
        epic->EventType = MatchEventType::EpicRoundStart;
        epic->Label = label_;
        epic->EventTime = TicksAt(atMs);
        epic->Time = roundSeconds_;
        epic->Modifier = modifier;
        Push(epic);
    }
    // Comes last: it needs the new label, the emptied submissions_ and the event count that
    // includes this round's start.
    BotsSubmit();
}

void BattleRoyaleMatchRunner::BotsSubmit() {
    const std::string label = label_ >= 0 && static_cast<std::size_t>(label_) < labels_.size()
                                  ? labels_[static_cast<std::size_t>(label_)]
                                  : "";
    // The seed depends on the event count and the entrant's place: after the first event the first
    // entrant gets 978 and the second 979. It is raised before the skip below, so a player leaving
    // does not shift the others' seeds.
    std::uint64_t seed = events_.size() * 977U;
    for (const auto& e : entrants_) {
        ++seed;
        if (!e.bot || !alive_.contains(e.info.PlayerID)) continue;
        std::vector<LineInformation> lines;
        // For a label that cannot be sketched the bot still submits an empty drawing, so it counts
        // as having sent one and the round need not wait for it.
        if (LabelSketcher::CanSketch(label)) {
            SketchRandom random(seed);
            lines = LabelSketcher::Sketch(label, random);
        }
        for (std::size_t i = 0; i < lines.size(); ++i) lines[i].Ident = static_cast<std::int32_t>(i + 1);
        submissions_[e.info.PlayerID] = {std::move(lines)};
    }
}

BRMLPlayerInfoWithDrawing BattleRoyaleMatchRunner::EntryOf(const std::string& playerId) const {
    BRMLPlayerInfoWithDrawing entry;
    entry.PlayerID = playerId;
    if (const BattleRoyaleEntrant* e = Find(playerId)) {
        entry.PlayerName = e->info.Nick;
        entry.CharacterId = e->info.CharID;
    }
    return entry;
}

BattleRoyaleMatchRunner::SubmitResult BattleRoyaleMatchRunner::Submit(const std::string& playerId,
                                                                      const std::string& key,
                                                                      std::vector<LineInformation> lines,
                                                                      std::int64_t nowMs) {
    const BattleRoyaleEntrant* entrant = Find(playerId);
    if (entrant == nullptr) return SubmitResult::NotInMatch;
    // An entrant without a key can never submit, not even by sending an empty one.
    if (entrant->key.empty() || entrant->key != key) return SubmitResult::WrongKey;
    // The deadline test matches the one in Advance, so a drawing at the exact deadline is late
    // whichever of the two is called first.
    if (phase_ != Phase::Drawing || !alive_.contains(playerId) || nowMs >= DeadlineMs())
        return SubmitResult::NotDrawing;
    // The first drawing of a round counts; a repeated upload changes nothing.
    if (submissions_.contains(playerId)) return SubmitResult::AlreadySubmitted;
    submissions_[playerId] = {std::move(lines)};
    return SubmitResult::Accepted;
}

void BattleRoyaleMatchRunner::EndRound(std::int64_t atMs) {
    std::vector<BRMLPlayerInfoWithDrawing> ranked;
    for (const auto& e : entrants_) {
        const std::string& id = e.info.PlayerID;
        if (!alive_.contains(id)) continue;
        BRMLPlayerInfoWithDrawing entry = EntryOf(id);
        entry.GuessedLabel = static_cast<std::int16_t>(label_);
        if (const auto it = submissions_.find(id); it != submissions_.end()) {
            entry.Drawing = it->second.lines;
            // Without a judge each drawing scores 0, which still ranks above the -1 of a player
            // who sent nothing.
            entry.Confidence = judge_ ? std::clamp(judge_(entry.Drawing, label_), 0.0f, 1.0f) : 0.0f;
            points_[id] += Points(entry.Confidence);
        } else {
            entry.Confidence = -1;  // sent nothing
        }
        // This is the total over the match so far, not this round's points. It is capped at 32,767
        // for the 16-bit field, while points_ keeps the full sum.
        entry.Points = static_cast<std::int16_t>(std::min<std::uint32_t>(points_[id], INT16_MAX));
        ranked.push_back(std::move(entry));
    }
    // Stable, so equal confidences keep entrant order. Missing players, at -1, end up together at
    // the tail, where EndNormalRound cuts.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.Confidence > b.Confidence; });
    for (std::size_t i = 0; i < ranked.size(); ++i)
        ranked[i].Rank = static_cast<std::int8_t>(std::min<std::size_t>(i + 1, 127));
    if (epic_) EndEpicRound(atMs, std::move(ranked));
    else
        EndNormalRound(atMs, ranked);
}

void BattleRoyaleMatchRunner::EndNormalRound(std::int64_t atMs, const std::vector<BRMLPlayerInfoWithDrawing>& ranked) {
    const auto missing = static_cast<std::size_t>(
        std::count_if(ranked.begin(), ranked.end(), [](const auto& e) { return e.Confidence < 0; }));
    // Whoever sent nothing goes, even beyond the plan. With 10 players and 5 planned, 2 missing
    // still means 5 out, while 6 missing means 6 out.
    const std::size_t out =
        std::min(ranked.size(), std::max(missing, static_cast<std::size_t>(std::max(0, toEliminate_))));
    auto end = std::make_shared<RoundEndInfo>();
    end->EventType = MatchEventType::RoundEnd;
    end->Label = label_;
    // Stays unset when nobody sent a drawing.
    if (!ranked.empty() && ranked.front().Confidence >= 0) end->BestPlayer = ranked.front();
    std::map<std::string, BRMLPlayerInfoWithDrawing> own;
    for (const auto& entry : ranked) own[entry.PlayerID] = entry;
    std::vector<std::string> booted;
    for (std::size_t i = ranked.size() - out; i < ranked.size(); ++i) {
        end->BootedPlayers.push_back(static_cast<const BRMLPlayerInfo&>(ranked[i]));
        booted.push_back(ranked[i].PlayerID);
    }
    // The own entries include the players about to leave, so they can still see their result. The
    // ids were copied because alive_ and the results change only after the event is recorded.
    Push(end, std::move(own));
    for (const auto& id : booted) {
        alive_.erase(id);
        Finish(id, false);
    }
    // Too many missing drawings can leave one player or none. With 4 players and 3 missing, the
    // one who drew is left, yet the match ends without a winner.
    if (alive_.size() < 2) {
        EndForLackOfPlayers();
        return;
    }
    phase_ = Phase::Pause;
    nextStartMs_ = atMs + std::int64_t{s_.intermissionSeconds} * 1000;
}

void BattleRoyaleMatchRunner::EndEpicRound(std::int64_t atMs, std::vector<BRMLPlayerInfoWithDrawing> ranked) {
    auto of = [&](const std::string& id) {
        const auto it = std::find_if(ranked.begin(), ranked.end(), [&](const auto& e) { return e.PlayerID == id; });
        return it == ranked.end() ? EntryOf(id) : *it;
    };
    BRMLPlayerInfoWithDrawing a = of(finalistA_), b = of(finalistB_);
    // If neither finalist sent a drawing, both stand at -1 and the round goes to the first one. A
    // missing drawing costs the round here, not the place in the final.
    const bool aWon = a.Confidence >= b.Confidence;  // a tie goes to the first finalist
    epicA_.push_back(a);
    epicB_.push_back(b);
    aWon_.push_back(aWon);
    epicLabels_.push_back(static_cast<std::int16_t>(label_));
    const auto aWins = std::count(aWon_.begin(), aWon_.end(), true);
    const auto bWins = static_cast<std::int64_t>(aWon_.size()) - aWins;
    // The final runs until one side has the required wins: with 2 needed, a win, a loss and a win
    // end it after three rounds.
    if (aWins < s_.requiredEpicWins && bWins < s_.requiredEpicWins) {
        phase_ = Phase::Pause;
        nextStartMs_ = atMs + std::int64_t{s_.epicPauseSeconds} * 1000;
        return;
    }
    const bool aIsWinner = aWins >= s_.requiredEpicWins;
    const std::string& winner = aIsWinner ? finalistA_ : finalistB_;
    const std::string& loser = aIsWinner ? finalistB_ : finalistA_;
    auto victory = std::make_shared<MatchVictoryInfo>();
    victory->EventType = MatchEventType::MatchEndWinner;
    victory->Label = label_;
    victory->PlayerA = epicA_;
    victory->PlayerB = epicB_;
    victory->PlayerAWinner = aWon_;
    victory->OriginalLabels = epicLabels_;
    // Scores are the points of the whole match, while the winner is decided by rounds won, so the
    // loser's score can be the higher one.
    victory->WinnerScore = static_cast<std::int16_t>(std::min<std::uint32_t>(points_[winner], INT16_MAX));
    victory->LoserScore = static_cast<std::int16_t>(std::min<std::uint32_t>(points_[loser], INT16_MAX));
    // Asked before Finish records this victory; without a callback the count is 0.
    victory->WinnerWins =
        static_cast<std::int16_t>(std::min<std::uint32_t>(winsBefore ? winsBefore(winner) : 0, INT16_MAX));
    victory->RewardChar = s_.rewardCharacterId;
    Push(victory);
    Finish(winner, true);
    Finish(loser, false);
    phase_ = Phase::Ended;
}

void BattleRoyaleMatchRunner::EndForLackOfPlayers() {
    auto end = std::make_shared<BRMatchEvent>();
    end->EventType = MatchEventType::MatchEndNotEnoughPlayers;
    Push(end);
    // Everyone still alive gets a result, and it is never a win.
    for (const auto& id : std::vector<std::string>(alive_.begin(), alive_.end())) Finish(id, false);
    phase_ = Phase::Ended;
}

void BattleRoyaleMatchRunner::Finish(const std::string& playerId, bool won) {
    // The first call for a player decides; later ones are ignored, so nobody gets two results.
    // Bots are marked finished but produce none.
    if (!finished_.insert(playerId).second) return;
    const BattleRoyaleEntrant* e = Find(playerId);
    if (e == nullptr || e->bot) return;
    results_.push_back({playerId, e->info.Nick, e->info.CharID, points_[playerId], won});
}

// Hands over the results gathered since the last call and leaves the list empty. Players knocked
// out early appear here while the match is still running.
std::vector<BattleRoyaleResult> BattleRoyaleMatchRunner::TakeResults() { return std::exchange(results_, {}); }

std::optional<std::string> BattleRoyaleMatchRunner::EventAfter(const std::string& playerId,
                                                               std::int32_t lastEvent) const {
    if (Find(playerId) == nullptr) return std::nullopt;
    // A client with no events yet passes -1 and gets event 0. The sum is made in 64 bits so that
    // the largest lastEvent cannot overflow; it simply lies past the end.
    const std::int64_t next = std::int64_t{lastEvent} + 1;
    if (next < 0 || next >= static_cast<std::int64_t>(events_.size())) return std::nullopt;
    const Entry& entry = events_[static_cast<std::size_t>(next)];
    platform::Bytes bytes;
    if (const auto* end = dynamic_cast<const RoundEndInfo*>(entry.event.get())) {
        // The stored event is shared by all players, so the caller's own entry goes into a copy. A
        // player who was out before this round has no entry, and the field is left as it was.
        RoundEndInfo copy = *end;
        if (const auto own = entry.ownEntries.find(playerId); own != entry.ownEntries.end())
            copy.RequestingPlayer = own->second;
        bytes = platform::proto::Encode(static_cast<const BRMatchEvent&>(copy));
    } else {
        bytes = platform::proto::Encode(*entry.event);
    }
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace scrivora
