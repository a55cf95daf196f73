/*
 * Implements the local player's round info, draw, guess, word choice and stage interfaces in
 * memory, with no scene behind them. PeerScreens owns one fake of each and hands out pointers to
 * them, plus hooks that count music, sounds and finished matches. The player's calls end in plain
 * fields for the latest value, in counters, or in a text log where the order matters. Control runs
 * back through stored callbacks, the timer's expiry and the word submission, and through queries
 * whose answers a test can set beforehand. Several overrides are empty, so those calls leave no
 * trace to check.
 */
#pragma once
// Recording stand-ins for the screens and the stage the local Sync player drives: each
// counts or logs its calls, so tests read what a state did to the screen. The pieces every
// mode's fakes share are in testsupport/match/LocalPlayerFakes.h.
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "drawing/VectorDrawingContainer.h"
#include "modes/sync/player/SyncPlayerScreens.h"
#include "testsupport/match/CallLog.h"
#include "testsupport/match/LocalPlayerFakes.h"

namespace scrivora::sync_test {

struct FakeRoundInfo final : ISyncRoundInfo, testsupport::FakeCountdown {
    int deactivations = 0;
    // Stays at -1 until a StartTimer call succeeds.
    std::int32_t lastOverride = -1;
    std::string points;
    std::uint32_t round = 0, rounds = 0;
    // Throws from the next StartTimer calls (a failing step).
    int failNextStarts = 0;
    void SetRounds(std::uint32_t current, std::uint32_t total) override { round = current, rounds = total; }
    void StartTimer(const SyncedTimerState&, std::function<void()> expiry, std::int32_t override) override {
        // The failure comes before anything is recorded, so a failed start leaves the previous
        // expiry and override in place. With failNextStarts at 2 the first two calls throw and the
        // third goes through.
        if (failNextStarts > 0) {
            --failNextStarts;
            throw std::runtime_error("timer display failed");
        }
        Started(std::move(expiry));
        lastOverride = override;
    }
    void StopTimer() override { Stopped(); }
    void SetPossiblePoints(const std::string& text) override { points = text; }
    void Deactivate() override { ++deactivations; }
};

struct FakeDrawScreen final : testsupport::FakeCanvasOf<ISyncDrawScreen>, testsupport::CallLog {
    // Both answers can be set by a test directly, and hasLines is not derived from the lines list.
    bool hasLines = false, canDraw = false;
    std::vector<LineInformation> received;
    // Logs for example "configure drawer clear". Clearing empties the canvas lines but keeps the
    // received list, which goes on growing across turns.
    void Configure(bool drawer, bool clear) override {
        calls.push_back(std::string("configure ") + (drawer ? "drawer" : "viewer") + (clear ? " clear" : ""));
        canDraw = drawer;
        if (clear) hasLines = false, lines.clear();
    }
    bool HasLines() const override { return hasLines; }
    bool UserCanDraw() const override { return canDraw; }
    void SetUserCanDraw(bool on) override { canDraw = on; }
    // The clear flag ends up in the log text only; unlike Configure, this leaves the lines and
    // hasLines as they were.
    void Activate(const std::string& word, const SyncedTimerState&, bool clear, bool) override {
        calls.push_back("activate " + word + (clear ? " clear" : ""));
    }
    void SaveToolState() override {}
    void RestoreToolState() override {}
    std::vector<LineInformation> GetDrawingAsLineInfo(bool, bool) override { return lines; }
    // Replaces the held lines, so GetDrawingAsLineInfo returns the restored drawing afterwards.
    // ShowDrawing just logs the line count and changes nothing.
    void RestoreOwnDrawing(const VectorDrawingContainer& d) override {
        calls.push_back("restore " + std::to_string(d.GetLines().size()));
        lines = d.GetLines();
        hasLines = !lines.empty();
    }
    void ShowDrawing(const VectorDrawingContainer& d, bool) override {
        calls.push_back("show " + std::to_string(d.GetLines().size()));
    }
    void ReinitSurface() override {}
    std::int32_t PixelCanvasWidth() const override { return -1; }
    std::int32_t PixelCanvasHeight() const override { return -1; }
    // Received strokes go to their own list and not to the log. HasLines does not become true
    // through them; a test that needs that has to set hasLines.
    void ReceiveLine(const LineInformation& line, bool) override { received.push_back(line); }
    void ReceiveDeletePrecise(std::int32_t id) override { calls.push_back("delete " + std::to_string(id)); }
    // Logs how many ids were passed, not which ones: two ids give "bulk 2".
    void ReceiveDeleteBulk(const std::vector<std::int32_t>& keep) override {
        calls.push_back("bulk " + std::to_string(keep.size()));
    }
    void ReceiveUpdatePrecise(std::int32_t, platform::Color) override {}
    // Logged without emptying lines or received, so a test checks for the log entry and not for an
    // empty canvas.
    void ReceiveClear() override { calls.push_back("clear"); }
    void ReceiveUpdateRow(std::int32_t from, std::int32_t to, platform::Color) override {
        calls.push_back("colour row " + std::to_string(from) + ".." + std::to_string(to));
    }
    void ReceiveDeleteRow(std::int32_t from, std::int32_t to) override {
        calls.push_back("delete row " + std::to_string(from) + ".." + std::to_string(to));
    }
};

struct FakeGuessScreen final : ISyncGuessScreen {
    std::vector<std::uint8_t> correct;
    int total = 0;
    bool inputOn = false;
    std::vector<std::string> announced;
    bool hidden = false;
    // Each update overwrites the previous list and total, so a test sees the latest call and not
    // the history.
    void UpdateCorrectPlayers(const std::vector<std::uint8_t>& c, int t) override { correct = c, total = t; }
    void DisplayCorrectGuessMsg(const std::string&, const std::string& nick, std::optional<platform::Color>) override {
        announced.push_back(nick);
    }
    // Nothing in this fake sets the flag back, so a test that checks a second hide must reset it
    // first.
    void Hide() override { hidden = true; }
    void SetInputActive(bool on) override { inputOn = on; }
    void EnableHeaderButtons(bool) override {}
};

struct FakeChooseWord final : ISyncChooseWord {
    int activations = 0, resends = 0;
    // Activate does not reset submitted, so a pick from one turn is still reported in the next
    // unless the test clears it.
    bool submitted = false, shown = false;
    std::vector<std::string> words;
    std::function<void(std::uint8_t)> submit;
    void Activate(const std::vector<std::string>& w, const SyncedTimerState&, bool,
                  std::function<void(std::uint8_t)> s) override {
        ++activations, words = w, submit = std::move(s), shown = true;
    }
    void Hide() override { shown = false; }
    bool HasSubmitted() const override { return submitted; }
    // Submits index 0 whatever was picked: after Pick(2) and a resend the callback has received 2
    // and then 0. The callback is empty until Activate stores one, hence the check.
    void ResendToHost() override {
        ++resends;
        if (submit) submit(0);
    }
    void Pick(std::uint8_t index) {
        // Set before the callback runs, so code reached from submit already sees HasSubmitted as
        // true.
        submitted = true;
        if (submit) submit(index);
    }
};

struct FakeStage final : ISyncStage, testsupport::CallLog {
    int strip = 0, rebuilds = 0, advances = 0;
    bool curtainOpen = false;
    std::vector<SyncDeskEntry> players;
    bool HasAudience() const override { return true; }
    void SetUpDesks(int, bool) override {}
    void SetPlayers(const std::vector<SyncDeskEntry>& e) override { players = e; }
    void AddAudiencePlayers(const std::vector<SyncDeskEntry>&) override {}
    // Writes to the same list as SetPlayers, so players shows the latest entries whichever of the
    // two calls delivered them.
    void UpdatePlayerScores(const std::vector<SyncDeskEntry>& e) override { players = e; }
    void SetCorrect(const std::string& id) override { Add("correct " + id); }
    void SetBrb(const std::string& id) override { Add("brb " + id); }
    void ResetHighlighting() override {}
    void SetDarkExceptCorrect() override {}
    void DeactivateAudience() override {}
    bool HasCurtain() const override { return true; }
    bool CurtainIsOpen() const override { return curtainOpen; }
    void OpenCurtain() override { curtainOpen = true; }
    void CloseCurtain() override { curtainOpen = false; }
    void EnsureShadowVisibility(bool) override {}
    void HideSign() override { Add("sign hidden"); }
    void SetWordInfo(std::uint8_t count, const std::vector<std::uint8_t>& blanks) override {
        // Logs the letter count and the number of blanks, not their positions. "ice cream" gives
        // "sign shape 8/1".
        Add("sign shape " + std::to_string(count) + "/" + std::to_string(blanks.size()));
    }
    void SetWord(const std::string& word) override { Add("sign word " + word); }
    void SetNormal() override {}
    void SetIncorrect() override { Add("sign incorrect"); }
    void SetPartialCorrect() override { Add("sign partial"); }
    void SetCorrectSign() override { Add("sign correct"); }
    bool HasStrip() const override { return true; }
    int StripCount() const override { return strip; }
    // Empties the strip but keeps the advances and rebuilds counters, which add up over the life
    // of the fake.
    void ResetStrip() override { strip = 0; }
    void AddStripPlayer(const std::string&, const std::string&, const std::string&,
                        std::optional<platform::Color>) override {
        ++strip;
    }
    void StartRound() override { ++rebuilds; }
    // Three added players and one advance leave strip at 2 and advances at 1. There is no floor,
    // so advancing an empty strip makes the count negative.
    void NextPlayer() override { ++advances, --strip; }
};

// One peer's set of fakes and the music and sound counts.
struct PeerScreens {
    FakeRoundInfo info;
    FakeDrawScreen draw;
    FakeGuessScreen guess;
    FakeChooseWord words;
    FakeStage stage;
    int songs = 0, stops = 0, correctSounds = 0, finished = 0;
    // The pointers lead into this object, so it must stay at the same address and outlive the
    // player that uses them. Moving it, for instance by growing a vector of these, would leave
    // them dangling.
    SyncPlayerScreens Screens() {
        return {.DrawModule = &draw,
                .GuessModule = &guess,
                .ChooseWordModule = &words,
                .RoundInfoDisplay = &info,
                .Stage = &stage};
    }
    // The counters are members of this object too, so the hooks share the lifetime rule of
    // Screens.
    SyncPlayerHooks Hooks() {
        SyncPlayerHooks h;
        h.playSyncSong = testsupport::CountCalls(songs);
        h.stopMusic = testsupport::CountCalls(stops);
        h.playCorrectGuessSound = testsupport::CountCalls(correctSounds);
        h.countFinishedSyncMatch = testsupport::CountCalls(finished);
        return h;
    }
};

}  // namespace scrivora::sync_test
