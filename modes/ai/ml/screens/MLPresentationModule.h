#pragma once
// The ML round's presentation of the verdicts, the same on every peer: the judge's call
// opens on the tablet, then for every drawing in turn the drawer's card slides in, the
// drawing is redrawn stroke by stroke, the judge (GU-355) says how sure it is, names what
// it sees and shows stars or the loss mark. At the end the peer tells the host it has
// watched (MsgConfirm, once per presentation) and shows the waiting screen.
//
// A peer that comes in late (after a reconnection) skips the drawings it has missed, by
// the presentation time the host's round-end timer was made from (MLPresentationTime),
// and always presents at least the last drawing. A drawing no peer stored ends the wait
// after the 7 s that time allows and is presented empty. A drawing that changes while it
// is redrawn is redrawn with its newest strokes, without repeating those already shown.
// Deactivate stops the sequence; the next Activate starts afresh.
//
// What it shows is kept in the view fields below (cards, judge, stars, redrawn strokes),
// which the scene's drawing reads. Main thread only.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/RequiredHook.h"
#include "drawing/LineInformation.h"
#include "match/prompts/PromptServices.h"
#include "modes/ai/ml/MLModeMessages.h"
#include "modes/ai/ml/player/MLPlayerScreens.h"
#include "platform/runtime/Callback.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/StepHandle.h"
#include "platform/ui/UiMath.h"

namespace scrivora {

class DrawingContainerLookup;
class MLRoundManager;
class ZoPlayer;

// GU-355's stars: regular stars, the extra star of a difficult word, or the loss mark.
struct StarSetter {
    static constexpr double TIME_BETWEEN_STARS = 0.1;
    bool Shown = false;
    int RegularStars = 0;  // shown so far
    bool ExtraDifficultStar = false;
    bool Loss = false;
    void Reset() { *this = StarSetter{}; }
};

// The judge with its speech bubble.
struct Gu355 {
    static constexpr std::string_view Name = "GU-355";
    enum class Bubble { Neutral, Correct, Wrong };
    // "idle", "happy" or "sad", on the robot and its shadow.
    std::string Animation = "idle";
    bool SpeechBubbleShown = false;
    Bubble BubbleColor = Bubble::Neutral;
    std::string ConfidenceText;
    bool ConfidenceShown = false;
    std::string Guess;
    bool GuessShown = false;
    StarSetter Stars;
};

// One card of the player order.
struct MLPlayerOrderAvatar {
    static constexpr float DisplayTime = 0.2f;
    static constexpr float TargetX = -0.5f;
    std::string PlayerId;
    std::string Name;
    std::string Word;
    bool Difficult = false;
    std::optional<platform::Color> Colour;
    std::string Character;
    bool IsYou = false;
    // Phones outline the local player's card with its own sprite (SelfOutline).
    bool UsesSelfOutline = false;
    bool MenuShown = false;  // the name-and-word panel slid in
};

// Who is presented (the first card) and who comes next; at most Capacity cards, the rest
// counted on the badge "+N".
class MLPlayerOrder {
public:
    using CardOf = Callback<MLPlayerOrderAvatar(const MLModeMessages::MLRoundEndStatePlayer&)>;

    int Capacity = 6;
    std::vector<MLPlayerOrderAvatar> Remaining;                        // the cards on screen, first = current
    std::vector<MLModeMessages::MLRoundEndStatePlayer> EndingPlayers;  // still to present, first = current
    bool BadgeShown = false;
    std::string Extra;  // the badge's text

    void SetUp(const std::vector<MLModeMessages::MLRoundEndStatePlayer>& players, CardOf cardOf);
    void Next();
    void Last();
    void Clear();

private:
    void UpdateBadge();
    CardOf cardOf_;
    int remaining_ = 0;  // players without a card yet
    bool firstShown_ = false;
};

struct MLPresentationHooks {
    MatchScreenServices services;
    // LabelDictionary: the label's text (with or without its prefix) and its prefix.
    RequiredHook<std::string(std::int16_t label, bool withPrefix)> labelText{"MLPresentationHooks", "labelText"};
    RequiredHook<std::string(std::int16_t label)> labelPrefix{"MLPresentationHooks", "labelPrefix"};
    // PlayerColorTracker.TryGetColorForUser.
    RequiredHook<std::optional<platform::Color>(const std::string& playerId)> playerColor{"MLPresentationHooks",
                                                                                          "playerColor"};
    // The drawing's strokes are shown anew (the view's redraw), from the first.
    // Optional: the presentation's view sets it once it exists; without a view nothing is redrawn.
    OptionalHook<void()> linesCleared;
    // Tells the host the presentation was watched (stand-in: the running ML match's
    // SendMLPresentationDone) and shows the waiting screen (the local ML player's).
    // Optional (both): empty, the stand-ins above.
    OptionalHook<void()> sendDone;
    OptionalHook<void()> showWaiting;
    // BrushOptions.FastMode of the running match (stand-in: its settings).
    // Optional: empty, the running match's settings answer.
    OptionalHook<bool()> fastMode;
    // The phone's tab-menu button, clicked when open.
    // Optional: only the phone layout has the tab menu; the desktop client has none to close.
    OptionalHook<void()> closeTabMenu;
    // Whether this client is a phone (GlobalVars.IsMobile).
    bool isMobile = false;
    // The drawing store and the drawer of an account id (stand-in: the running ML match's).
    // Optional: empty, the running ML match's drawing store answers.
    OptionalHook<DrawingContainerLookup*()> drawings;
    // Optional: empty, the running ML match's players answer.
    OptionalHook<const ZoPlayer*(const std::string& playerId)> player;
    // The match the presentation belongs to (empty: none, as in a screen test).
    platform::Handle<MLRoundManager> roundManager;
};

class MLPresentationModule : public platform::Component, public IMLPresentation {
public:
    static constexpr double TIME_BEFORE_SHOWING_TITLE = 0.2;
    static constexpr double TIME_BETWEEN_TITLE_AND_LINES = 0.5;
    static constexpr double TIME_TO_WAIT_FOR_DRAWING_UPDATE = 0.5;
    static constexpr double TIME_BETWEEN_LINES_AND_CONFIDENCE_TEXT = 0.5;
    static constexpr double TIME_BETWEEN_CONFIDENCE_TEXT_AND_GUESS = 2.2;
    static constexpr double TIME_BETWEEN_GUESS_AND_SCREENSHOT = 2.0;
    static constexpr double TIME_AFTER_SCREENSHOT = 4.0;
    // How long a drawing no peer stored is waited for.
    static constexpr double kMissingDrawingWait = 7.0;

    explicit MLPresentationModule(MLPresentationHooks hooks = {});

    // ---- the view
    bool IsAnimating = false;
    bool CallAppOpen = false;
    bool PresentationAppOpen = false;
    bool IsWaitingForLineSpawnToFinish = false;
    std::vector<std::int32_t> SpawnedLines;   // ids redrawn for the current drawing
    std::vector<LineInformation> ShownLines;  // the redrawn strokes, in order
    Gu355 Gu533;
    MLPlayerOrder PlayerOrder;
    // Confirmations sent (tests read it).
    int ConfirmationsSent = 0;
    // The position of the first presented verdict (0: none skipped).
    std::size_t FirstPresented = 0;

    // ---- IMLPresentation
    void Activate(const MLModeMessages::MLRoundEndState& verdicts, const SyncedTimerState& hostTimer) override;
    void Deactivate() override;
    void SetLinesCleared(std::function<void()> cleared) { hooks_.linesCleared = std::move(cleared); }

    // The presentation time of these verdicts, by the drawings this peer stores.
    std::int32_t CalculatePresentationTime(const std::vector<MLModeMessages::MLRoundEndStatePlayer>& players) const;
    // How many verdicts a peer with `remaining` seconds of the host's timer skips.
    std::size_t SegmentsToSkip(const std::vector<MLModeMessages::MLRoundEndStatePlayer>& players,
                               float remaining) const;
    // The judge's sentence on a confidence about a label.
    std::string GetConfidenceText(float confidence, std::int16_t label) const;

    // ---- the judge
    void ResetJudge();
    void SetConfidenceText(const std::string& text);
    void SetGuess(const std::string& guess, std::int32_t score, bool difficult);

private:
    platform::TimedStep OpenCall(std::vector<MLModeMessages::MLRoundEndStatePlayer> players);
    platform::TimedStep AnimateEnding(std::vector<MLModeMessages::MLRoundEndStatePlayer> players);
    platform::TimedStep SpawnLinesLive(std::vector<LineInformation> lines);
    platform::TimedStep ShowStars(int stars, bool difficult);
    platform::TimedStep EndWaitForMissingDrawing();
    void Subscribe(std::int32_t drawingId);
    void ForgetLines();
    MLPlayerOrderAvatar CardOf(const MLModeMessages::MLRoundEndStatePlayer& player) const;
    std::string Label(std::int16_t label, bool withPrefix) const;
    bool FastMode() const;
    DrawingContainerLookup* Drawings() const;
    const ZoPlayer* PlayerOf(const std::string& playerId) const;
    void Clip(const std::string& name, float volume) const;

    MLPresentationHooks hooks_;
    platform::StepHandle sequence_;
    platform::StepHandle spawn_;
    platform::StepHandle stars_;
    platform::StepHandle missingWait_;
    // Subscriptions of an earlier drawing or presentation find a newer generation and stop.
    std::uint64_t generation_ = 0;
    std::int32_t currentDrawing_ = 0;
    bool drawingArrived_ = false;
    bool drawingTimedOut_ = false;
};

}  // namespace scrivora
