// The parsing steps the modes share: per-player data, the match view, and the chat, drawing and
// timing accolades.
#include "match/accolades/parsing/CommonAccoladeParser.h"

#include <algorithm>
#include <exception>
#include <numeric>
#include <set>
#include <unordered_map>

#include "core/log/LogHelper.h"
#include "drawing/DrawingContainerLookup.h"
#include "match/MatchContext.h"
#include "match/round/RoundManager.h"
#include "match/round/ZoPlayer.h"
#include "net/sync/MatchSyncController.h"

namespace scrivora {

// Turns the measurements merged during a match into accolade candidates. Reports are folded into
// one record per player, and at match end a mode's parser passes its steps to RunAccoladeSteps,
// which runs them in order until one fails. The steps read the match view, the records and the
// stores, keep the best values in trackers, and add candidates for the trackers' holders. The
// drawing step also writes line counts back into the records, so TotalLineCount is 0 until it has
// run.
void PlayerPersistedData::AddTimeElapsedToWordChoice(float seconds) {
    TimesElapsedToWordChoice.push_back(seconds);
    // The push above guarantees a non-empty list, so dereferencing the minimum is valid. With no
    // word choice timed the field keeps its default 0, which the timing step skips.
    MinTimeElapsedToWordChoice = *std::min_element(TimesElapsedToWordChoice.begin(), TimesElapsedToWordChoice.end());
}

void PlayerPersistedData::AddTimeRemainingOnAnySubmit(float seconds) {
    TimesRemainingOnSubmit.push_back(seconds);
    // Summed afresh over the whole list, so the total always matches the stored times: 4, then
    // 2.5, gives 6.5.
    SumTimeRemaining = std::accumulate(TimesRemainingOnSubmit.begin(), TimesRemainingOnSubmit.end(), 0.0f);
}

int PlayerPersistedData::TotalLineCount() const {
    int total = 0;
    for (const auto& [id, drawing] : DataPerDrawing) total += drawing.LineCount;
    return total;
}

// A set hook answers alone, with no fall back to the spawned players. Otherwise the first player
// with the index wins, and an unknown index gives the empty text.
std::string AccoladeMatchView::PlayerIndexToId(std::uint8_t index) const {
    if (indexToId) return indexToId(index);
    for (const SpawnedPlayer& player : spawnedPlayers)
        if (player.index == index) return player.id;
    return {};
}

// Copies the settings, ids and indexes into the view. Without a controller or game spec the
// settings stay at their defaults, and without an active mode state nobody counts as booted.
AccoladeMatchView AccoladeMatchView::Of(RoundManager& roundManager) {
    AccoladeMatchView view;
    if (auto* controller = roundManager.MatchSyncController(); controller != nullptr && controller->GameSpec)
        view.spec = *controller->GameSpec;
    for (const auto& [id, player] : roundManager.SpawnedPlayersById) {
        // Null entries are skipped because the index is read through the pointer.
        if (player != nullptr) view.spawnedPlayers.push_back({id, player->PlayerIndex});
    }
    if (const ModeState* state = roundManager.GetActiveModeState()) view.bootedPlayerIds = state->BootedPlayerIds;
    return view;
}

// Binds references in the order the struct declares its members. Nothing is copied, so the match
// context and the drawing store must outlive the result.
AccoladeSources AccoladeSources::Of(MatchContext& match, const DrawingContainerLookup& drawings) {
    return AccoladeSources{match.Chat(),       drawings,       match.AnnouncedDisconnects(),
                           match.RoundTimes(), match.Chains(), match.AccoladeCandidates()};
}

std::optional<std::string> RunAccoladeSteps(const std::vector<AccoladeStep>& steps) {
    for (const AccoladeStep& step : steps) {
        std::optional<std::string> failure;
        try {
            // A returned text and a thrown std::exception end up in the same failure path.
            // Exceptions of other types are not caught here and leave the function.
            failure = step();
        } catch (const std::exception& e) {
            failure = e.what();
        }
        if (failure) {
            LogHelper::Error("Failed to parse accolades: " + *failure + "\n\n---------------\n");
            // Later steps do not run, but candidates added before the failure, including those of
            // the failing step itself, are not rolled back.
            return failure;
        }
    }
    return std::nullopt;
}

namespace CommonAccoladeParser {

using AccoladeMessages::AwardedAccoladeValues;

std::shared_ptr<AwardedAccoladeValues> Real(double value) { return std::make_shared<AwardedAccoladeValues>(value); }
std::shared_ptr<AwardedAccoladeValues> Integer(std::int32_t value) {
    return std::make_shared<AwardedAccoladeValues>(value);
}
std::shared_ptr<AwardedAccoladeValues> Text(std::string value) {
    return std::make_shared<AwardedAccoladeValues>(std::move(value));
}

// Every holder gets the one tracked value, not their own: with holders at 12.0004 and then 12.0,
// both are given 12.0. Counts go out as real numbers too. A tracker that no value qualified for
// has no holders and emits nothing.
void EmitToHolders(AccoladeTracker& out, const MaxValueTracker& tracker, AccoladeEnum accolade) {
    for (const std::string& id : tracker) out.AddNewAccolade(id, accolade, Real(tracker.Value));
}

void EmitToHolders(AccoladeTracker& out, const MinValueTracker& tracker, AccoladeEnum accolade) {
    for (const std::string& id : tracker) out.AddNewAccolade(id, accolade, Real(tracker.Value));
}

void PersistClientData(PlayerPersistedData& record, std::int32_t drawingId,
                       const AccoladeMessages::ClientAccoladeData& data, ReportKeys keys) {
    // Creates the drawing's entry if it is new, even when the report carries no drawing figures,
    // so the drawing step will visit that id.
    DrawingSpecificData& drawing = record.ForDrawing(drawingId);
    for (const auto& [key, value] : data.Ints) {
        switch (key) {
            case AccoladeEnum::Draw_ClearedMostOften_SingleRound:
                // Counters of one drawing merge by maximum, so a repeated or older report cannot
                // lower or double them: 2, then 3, then 2 clears stays 3.
                drawing.NrOfClears = std::max(drawing.NrOfClears, value);
                break;
            case AccoladeEnum::Draw_Gravity_Bouncer_SingleRound:
                drawing.MaxGravityBounces = std::max(drawing.MaxGravityBounces, value);
                break;
            case AccoladeEnum::Draw_Undo_Most_SingleRound:
                drawing.NrOfUndos = std::max(drawing.NrOfUndos, value);
                break;
            case AccoladeEnum::Draw_Erase_Most_SingleRound:
                drawing.NrOfErases = std::max(drawing.NrOfErases, value);
                break;
            // Shortcut uses add up over reports, so 2 and then 3 gives 5, and merging the same
            // report twice would count it twice. The focus counter below is overwritten by the
            // latest report instead.
            case AccoladeEnum::Draw_Tools_ShortcutUser_TotalGame: record.NrOfShortcutsUsedTotal += value; break;
            case AccoladeEnum::Misc_Distracted: record.FocusLostCounter = value; break;
            default: break;
        }
    }
    for (const auto& [key, value] : data.Floats) {
        switch (key) {
            case AccoladeEnum::WordChoice_Unfazed_TotalGame: record.AddTimeElapsedToWordChoice(value); break;
            case AccoladeEnum::Draw_TookTheirTimeToPlan_SingleRound: drawing.ElapsedTimeOnFirstDraw = value; break;
            case AccoladeEnum::Draw_SpeedDrawer_SingleRound:
                // When the mode does not read this key the time stays 0, which the drawing step's
                // lower bound of 0.1 excludes.
                if (keys.speedDrawer) drawing.ElapsedTimeOnSubmit = value;
                break;
            case AccoladeEnum::Misc_CloseToLeave: record.TotalMsOnLeaveScreen = value; break;
            case AccoladeEnum::Misc_Lightning: record.AddTimeRemainingOnAnySubmit(value); break;
            default: break;
        }
    }
}

void EvaluateChat(const AccoladeSources& sources) {
    std::unordered_map<std::string, int> counts;
    std::vector<std::string> order;
    for (const auto& entry : sources.chat.GetAllMsgs(ChatManager::IterateDirection::Forward, INT32_MAX)) {
        // Only log entries that are player messages count; other kinds fail the cast and are
        // passed over.
        const auto* line = dynamic_cast<const PlayerMessageLogEntry*>(entry.get());
        if (line == nullptr) continue;
        // The post-increment is 0 only on a sender's first line, so each id enters the order once.
        // Emission follows this list because the iteration order of the unordered map is
        // unspecified.
        if (counts[line->SenderId]++ == 0) order.push_back(line->SenderId);
    }
    if (order.empty()) return;
    int top = 0;
    for (const auto& [id, count] : counts) top = std::max(top, count);
    // With counts of 7, 7 and 4 both leaders get the accolade with the value 7; with a top count
    // of 5 nobody does.
    if (top < kChattyMinimum) return;
    for (const std::string& id : order)
        if (counts[id] == top) sources.candidates.AddNewAccolade(id, AccoladeEnum::Chat_Chatty, Integer(top));
}

void EvaluateDrawings(const AccoladeMatchView& view, const AccoladeSources& sources,
                      const std::vector<PlayerRecordRef>& records, bool withSpeedDrawer) {
    AccoladeTracker& out = sources.candidates;
    const GameSpecialMode strokeMode = view.spec.BrushOptions.StrokeMode;
    const bool invisible = strokeMode == GameSpecialMode::Invisible;
    // The second argument is the smallest value that counts: for single-drawing clears, 2 is
    // ignored and 3 competes. Totals are fed once per player, single values once per drawing.
    MaxValueTracker maxColorsTotal(0, 10), maxColorsSingle(0, 10), lineWeightsTotal(0, 10), lineCountTotal(0, 10),
        lineCountSingle(0, 10), clearTotal(0, 8), clearSingle(0, 3), undoTotal(0, 8), undoSingle(0, 3),
        eraseTotal(0, 8), eraseSingle(0, 3), delayTotal(0, 20), delaySingle(0, 10), gravitySingle(0, 1),
        longestLine(0, 10), shortcutsTotal(0, 5);
    // Times above 10 do not count, and neither does 0, the default of a drawing without a submit
    // time.
    MinValueTracker minElapsedTimeToSubmit(0, 10, true);
    std::vector<std::string> singleSize;

    for (const PlayerRecordRef& ref : records) {
        const std::string& id = *ref.id;
        PlayerPersistedData& record = *ref.record;
        shortcutsTotal.SaveIfLarger(record.NrOfShortcutsUsedTotal, id);
        std::set<std::int32_t> colors;
        std::set<std::uint8_t> sizes;
        double delaySum = 0;
        int clears = 0, undos = 0, erases = 0, lines = 0;
        // Taken by non-const reference because the line count is written back into the record.
        for (auto& [drawingId, drawing] : record.DataPerDrawing) {
            delaySingle.SaveIfLarger(drawing.ElapsedTimeOnFirstDraw, id);
            delaySum += drawing.ElapsedTimeOnFirstDraw;
            clearSingle.SaveIfLarger(drawing.NrOfClears, id);
            clears += drawing.NrOfClears;
            undos += drawing.NrOfUndos;
            gravitySingle.SaveIfLarger(drawing.MaxGravityBounces, id);
            // Undos and erases are not told apart from strokes nobody sees: no undo or
            // erase accolade with invisible strokes, the single-drawing ones included.
            if (!invisible) {
                undoSingle.SaveIfLarger(drawing.NrOfUndos, id);
                eraseSingle.SaveIfLarger(drawing.NrOfErases, id);
                erases += drawing.NrOfErases;
                // Added directly, as having none needs no comparison between players. Several such
                // drawings still give one candidate, since the tracker keeps the first per player
                // and accolade.
                if (drawing.NrOfErases == 0) out.AddNewAccolade(id, AccoladeEnum::Draw_Erase_None_SingleRound);
                if (drawing.NrOfUndos == 0) out.AddNewAccolade(id, AccoladeEnum::Draw_Undo_None_SingleRound);
            }
            const auto stored = sources.drawings.GetDrawing(drawingId);
            // A drawing missing from the store loses only the stroke-based measures; the reported
            // figures above are already taken.
            if (!stored) continue;
            const auto& strokes = stored->GetLines();
            drawing.LineCount = static_cast<int>(strokes.size());
            lineCountSingle.SaveIfLarger(drawing.LineCount, id);
            lines += drawing.LineCount;
            if (strokes.empty()) continue;
            // A submit time competes only with at least two strokes and more than 0.1 on the
            // clock, so a single stroke or an unset time cannot win.
            if (withSpeedDrawer && strokes.size() > 1 && drawing.ElapsedTimeOnSubmit > 0.1f)
                minElapsedTimeToSubmit.SaveIfSmaller(drawing.ElapsedTimeOnSubmit, id);
            float longest = 0.0f;
            std::set<std::int32_t> drawingColors;
            for (const LineInformation& line : strokes) {
                longest = std::max(longest, line.GetLength());
                drawingColors.insert(line.Color);
                sizes.insert(line.BrushSize);
            }
            longestLine.SaveIfLarger(longest, id);
            // The union over drawings feeds the game total, the per-drawing set the single value.
            // Two drawings of 8 colors sharing 3 give 13 in total, which passes the bound of 10,
            // while neither drawing does alone.
            colors.insert(drawingColors.begin(), drawingColors.end());
            maxColorsSingle.SaveIfLarger(static_cast<double>(drawingColors.size()), id);
        }
        delayTotal.SaveIfLarger(delaySum, id);
        clearTotal.SaveIfLarger(clears, id);
        if (!invisible) {
            undoTotal.SaveIfLarger(undos, id);
            if (undos == 0) out.AddNewAccolade(id, AccoladeEnum::Draw_Undo_None_TotalGame);
            eraseTotal.SaveIfLarger(erases, id);
            if (erases == 0) out.AddNewAccolade(id, AccoladeEnum::Draw_Erase_None_TotalGame);
        }
        maxColorsTotal.SaveIfLarger(static_cast<double>(colors.size()), id);
        if (strokeMode != GameSpecialMode::PixelArt) {
            // Two or more sizes rule out the single-size accolade, but the tracker still asks for
            // 10, so a player with 4 sizes gets neither.
            if (sizes.size() >= 2) {
                lineWeightsTotal.SaveIfLarger(static_cast<double>(sizes.size()), id);
            } else if (view.spec.BrushOptions.MultipleBrushes) {
                singleSize.push_back(id);
            }
        }
        lineCountTotal.SaveIfLarger(lines, id);
    }

    // Emitted only after all records are seen, because a later player can still displace the
    // holders.
    EmitToHolders(out, maxColorsTotal, AccoladeEnum::Draw_Rainbow_TotalGame);
    EmitToHolders(out, maxColorsSingle, AccoladeEnum::Draw_Rainbow_SingleRound);
    EmitToHolders(out, lineWeightsTotal, AccoladeEnum::Draw_LineWeights_MostDifferent_TotalGame);
    for (const std::string& id : singleSize) out.AddNewAccolade(id, AccoladeEnum::Draw_LineWeights_SingleOne_TotalGame);
    EmitToHolders(out, lineCountTotal, AccoladeEnum::Draw_LineCount_TotalGame);
    EmitToHolders(out, lineCountSingle, AccoladeEnum::Draw_LineCount_SingleDrawing);
    EmitToHolders(out, clearTotal, AccoladeEnum::Draw_ClearedMostOften_TotalGame);
    EmitToHolders(out, clearSingle, AccoladeEnum::Draw_ClearedMostOften_SingleRound);
    EmitToHolders(out, undoTotal, AccoladeEnum::Draw_Undo_Most_TotalGame);
    EmitToHolders(out, undoSingle, AccoladeEnum::Draw_Undo_Most_SingleRound);
    EmitToHolders(out, eraseTotal, AccoladeEnum::Draw_Erase_Most_TotalGame);
    EmitToHolders(out, eraseSingle, AccoladeEnum::Draw_Erase_Most_SingleRound);
    EmitToHolders(out, delayTotal, AccoladeEnum::Draw_TookTheirTimeToPlan_TotalGame);
    EmitToHolders(out, delaySingle, AccoladeEnum::Draw_TookTheirTimeToPlan_SingleRound);
    EmitToHolders(out, gravitySingle, AccoladeEnum::Draw_Gravity_Bouncer_SingleRound);
    EmitToHolders(out, longestLine, AccoladeEnum::Draw_LongestLine_TotalGame);
    if (withSpeedDrawer) EmitToHolders(out, minElapsedTimeToSubmit, AccoladeEnum::Draw_SpeedDrawer_SingleRound);
    EmitToHolders(out, shortcutsTotal, AccoladeEnum::Draw_Tools_ShortcutUser_TotalGame);
}

void TimingStep::Feed(const std::string& playerId, const PlayerPersistedData& record) {
    maxTabbedOut_.SaveIfLarger(record.FocusLostCounter, playerId);
    maxTimeMsOverLeavePrompt_.SaveIfLarger(record.TotalMsOnLeaveScreen, playerId);
    maxSumTimeRemaining_.SaveIfLarger(record.SumTimeRemaining, playerId);
    // A minimum of 0 means no word choice was timed and is ignored; minimums above 5 do not count
    // either.
    minElapsedTimeToWordChoice_.SaveIfSmaller(record.MinTimeElapsedToWordChoice, playerId);
}

void TimingStep::Emit(const AccoladeMatchView& view, const AccoladeSources& sources,
                      const std::vector<PlayerRecordRef>& records) const {
    AccoladeTracker& out = sources.candidates;
    EmitToHolders(out, minElapsedTimeToWordChoice_, AccoladeEnum::WordChoice_Unfazed_TotalGame);
    EmitToHolders(out, maxTabbedOut_, AccoladeEnum::Misc_Distracted);
    // Tracked in milliseconds with a bound of 10000, but emitted in seconds: 12500 becomes 12.5.
    for (const std::string& id : maxTimeMsOverLeavePrompt_)
        out.AddNewAccolade(id, AccoladeEnum::Misc_CloseToLeave, Real(maxTimeMsOverLeavePrompt_.Value / 1000.0));
    const double saved = sources.roundTimes.TotalTimeSaved() - maxSumTimeRemaining_.Value;
    if (saved > 5.0) {
        for (const std::string& id : maxSumTimeRemaining_)
            out.AddNewAccolade(id, AccoladeEnum::Misc_Lightning, Real(saved));
    }
    // This prompt time is already in seconds, so its bound is 10 and no conversion follows.
    MaxValueTracker dcPromptTime(0, 10);
    for (const PlayerRecordRef& ref : records)
        dcPromptTime.SaveIfLarger(sources.announcedDisconnects.GetSecondsWithDcPromptOpen(*ref.id), *ref.id);
    for (const std::string& id : dcPromptTime) {
        // Booted players are filtered after the ranking, so a booted leader is not replaced by the
        // runner-up. A player who already got this accolade from the leave screen above keeps that
        // first value.
        if (!view.bootedPlayerIds.contains(id))
            out.AddNewAccolade(id, AccoladeEnum::Misc_CloseToLeave, Real(dcPromptTime.Value));
    }
}

}  // namespace CommonAccoladeParser
}  // namespace scrivora

#include "match/accolades/parsing/AccoladeEvaluationEntry.h"

namespace scrivora {

// The drawings come from the round manager itself, all other stores from its match context.
AccoladeSources AccoladeSourcesOf(RoundManager& roundManager) {
    return AccoladeSources::Of(roundManager.Match(), roundManager.Drawings());
}

}  // namespace scrivora
