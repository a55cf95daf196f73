/*
 * Holds everything one simulated peer shows, so that a test can run several players in one process
 * and compare them. PeerScreens owns the fakes; Screens() hands the player raw pointers to them
 * and Hooks() hands it callbacks that write into the same struct. Calls from the player end up as
 * counters, as the last arguments received or as an ordered log, which the test reads after
 * running frames. Some fakes also answer the player from those fields, so a test can steer it by
 * setting them first. A PeerScreens must therefore stay at its address for as long as a player
 * uses it.
 */
#pragma once
// Recording stand-ins for the screens the local ML player drives: each counts or logs its
// calls, so tests read what a state did to the screen. The word choice is the real
// MLChooseWordModule where a test needs it. The pieces every mode's fakes share are in
// testsupport/match/LocalPlayerFakes.h.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "drawing/VectorDrawingContainer.h"
#include "modes/ai/ml/MLModeMessages.h"
#include "modes/ai/ml/player/MLPlayerScreens.h"
#include "testsupport/match/CallLog.h"
#include "testsupport/match/LocalPlayerFakes.h"

namespace scrivora::ml_test {

struct FakeChooseWord final : IMLChooseWord {
    int intros = 0, activations = 0, hides = 0, resends = 0;
    bool submitted = false, chosen = false, lastRoundChanged = false;
    std::vector<std::int16_t> words;
    std::function<void()> pick;
    void PlayIntroAnimation() override { ++intros; }
    // Only a changed round clears the flags; a repeated activation in the same round keeps an
    // earlier submission. The returned callback looks up pick when it is called, so a test may set
    // pick after the activation, and an empty pick does nothing.
    std::function<void()> Activate(const std::vector<std::int16_t>& w, bool roundChanged) override {
        ++activations;
        words = w;
        lastRoundChanged = roundChanged;
        if (roundChanged) submitted = chosen = false;
        return [this] { pick ? pick() : void(); };
    }
    void Hide() override { ++hides; }
    void SetHasSubmitted() override { submitted = true; }
    bool HasSubmitted() const override { return submitted; }
    bool HasChosen() const override { return chosen; }
    void ResendToHost() override { ++resends; }
};

struct FakeDrawScreen final : testsupport::FakeCanvasOf<IMLDrawScreen>, testsupport::CallLog {
    // Flags are appended as words with a leading space, for example "activate label 7 prepare
    // clear", so tests can match the prefix and search for " clear". Clearing also empties lines,
    // after which HasOwnLines() is false.
    void Activate(const std::string& word, const SyncedTimerState&, bool prepare, bool clear) override {
        calls.push_back("activate " + word + (prepare ? " prepare" : "") + (clear ? " clear" : ""));
        if (clear) lines.clear();
    }
    void Hide() override { calls.push_back("hide"); }
    bool HasOwnLines() const override { return !lines.empty(); }
    std::vector<LineInformation> OwnLines(bool) override { return lines; }
    // Logs the number of restored lines, as in "restore 2", and replaces the canvas content
    // instead of adding to it.
    void RestoreOwnDrawing(const VectorDrawingContainer& d) override {
        calls.push_back("restore " + std::to_string(d.GetLines().size()));
        lines = d.GetLines();
    }
};

struct FakePresentation final : IMLPresentation {
    int activations = 0, deactivations = 0;
    std::size_t verdicts = 0;
    void Activate(const MLModeMessages::MLRoundEndState& v, const SyncedTimerState&) override {
        ++activations;
        // The size of the latest verdict list, not a sum over rounds.
        verdicts = v.Players.size();
    }
    void Deactivate() override { ++deactivations; }
};

struct FakeScenery final : IMLScenery {
    bool robot = false, general = false, headRow = true, headRowShown = false, tabletUp = false, appOpen = false;
    std::vector<std::string> headIds, chosenIds;
    int headRowFills = 0;
    void ShowRobot(bool shown) override { robot = shown; }
    void HideTabletNow() override { tabletUp = false, appOpen = false; }
    void SlideTabletAway() override { tabletUp = false, appOpen = false; }
    // Sliding in raises the tablet but leaves appOpen alone; OpenDrawingApp() has to follow.
    // PlaceTabletNow() sets both in one step.
    void SlideTabletIn() override { tabletUp = true; }
    void PlaceTabletNow() override { tabletUp = true, appOpen = true; }
    void OpenDrawingApp() override { appOpen = true; }
    double TabletSlideSeconds() const override { return 0.3; }
    double AppAppearSeconds() const override { return 0.2; }
    void ShowGeneral(bool shown) override { general = shown; }
    bool HasHeader() const override { return false; }
    void SetHeader(bool, const std::string&) override {}
    bool HasHeadRow() const override { return headRow; }
    // headIds keeps the last filled row, so visibility has to be read from headRowShown.
    void HideHeadRow() override { headRowShown = false; }
    void FillHeadRow(const std::vector<std::string>& ids) override {
        ++headRowFills;
        headIds = ids;
        headRowShown = true;
    }
    void MarkHeadRowChosen(const std::vector<std::string>& ids) override { chosenIds = ids; }
};

struct FakeSelectTimer final : IMLSelectWordTimer, testsupport::FakeCountdown {
    SyncedTimerState timer;
    void Start(const SyncedTimerState& t, std::function<void()> end) override {
        // The copy lets tests compare the runtime the player passed on; the end callback goes to
        // the shared countdown.
        timer = t;
        Started(std::move(end));
    }
    void Stop() override { Stopped(); }
};

struct FakeWaitScreen final : testsupport::FakeWaitListOf<IMLWaitScreen> {
    bool shown = false;
    MLListAction action = MLListAction::Other;
    std::map<std::uint8_t, bool> submitted;
    void UpdateSubmissionStates(MLListAction a, const std::map<std::uint8_t, bool>& s) override {
        action = a;
        submitted = s;
    }
    void Show(bool on) override { shown = on; }
};

// The screens of one peer and the counters of its services.
struct PeerScreens {
    FakeChooseWord choose;
    FakeDrawScreen draw;
    FakePresentation presentation;
    FakeScenery scenery;
    FakeSelectTimer timer;
    FakeWaitScreen wait;
    int gamesFinished = 0, choiceSongs = 0;
    std::vector<std::string> archived;  // "round/word/correct/last"
    // Not owned. Screens() reads it when called, so after setting it a test must assign a fresh
    // Screens() to the player.
    IMLChooseWord* chooseOverride = nullptr;

    MLPlayerScreens Screens() {
        return {.ChooseWordModule = chooseOverride != nullptr ? chooseOverride : &choose,
                .DrawModule = &draw,
                .PresentationModule = &presentation,
                .Scenery = &scenery,
                .TimerSelectWord = &timer,
                .WaitScreen = &wait};
    }
    MLPlayerHooks Hooks() {
        MLPlayerHooks h;
        h.countFinishedMLMatch = testsupport::CountCalls(gamesFinished);
        h.playChoiceSong = testsupport::CountCalls(choiceSongs);
        // Verdicts are appended in call order: a correct one ends in "/1/0", or in "/1/1" if it is
        // flagged as the last.
        h.startOrSetML = [this](std::uint32_t round, const std::vector<LineInformation>&, const std::string&,
                                const std::string&, const std::string& word, const std::string&, bool correct,
                                GameSpecialMode, float, bool last) {
            archived.push_back(std::to_string(round) + "/" + word + "/" + (correct ? "1" : "0") + "/" +
                               (last ? "1" : "0"));
        };
        return h;
    }
};

}  // namespace scrivora::ml_test
