#pragma once
// The controller of the battle-royale scene. The service runs the match; this client joins
// it (the join card), waits for its start (BattleRoyalMatchBeginWaiter) and then follows
// it by fetching the numbered events one after the other: a round start opens the canvas
// with the label and a real-time drawing timer, the end of the drawing time submits the
// drawing and fetches the next event, a round end shows the result (and who is out), the
// match end runs the finale. An eliminated player stops fetching. The leave request at the
// end of the scene goes to a dispatcher that outlives it.
//
// Everything outside the AI modes is a hook (BattleRoyalMatchHooks, filled by the
// composition root; empty members do nothing); the finale's scene pieces plug in through
// BattleRoyalFinaleHooks. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/Callback.h"
#include "core/RequiredHook.h"
#include "core/DesignEvents.h"
#include "modes/ai/royale/AIBattleRoyaleMenuJoin.h"
#include "modes/ai/royale/BattleRoyaleConnector.h"
#include "modes/ai/royale/BattleRoyaleMatch.h"
#include "modes/ai/royale/match/BattleRoyaleFinaleHooks.h"
#include "modes/ai/royale/match/BattleRoyaleMatchStatics.h"
#include "platform/runtime/Component.h"

namespace scrivora {

class BattleRoyalMatchBeginWaiter;
class ShipManager;
class Timer;

// The canvas of the scene as the manager drives it (BattleRoyalDrawModule).
class IBattleRoyalCanvas {
public:
    virtual ~IBattleRoyalCanvas() = default;
    virtual void OpenRound(const std::string& word, int players, int round, int toEliminate) = 0;
    virtual void SetRoundSpecialMode(GameSpecialMode mode) = 0;
    virtual void SubmitDrawing() = 0;
    virtual void BackToLobby() = 0;
    virtual void HideCanvas() = 0;  // the module's scene object
    virtual void SetEpic() = 0;
    virtual void SetWarning(GameSpecialMode mode) = 0;
};

struct BattleRoyalMatchHooks {
    BattleRoyalConnector* connector = nullptr;   // required
    BattleRoyalJoinState* joinState = nullptr;   // required: JoinedMatch
    BattleRoyalMatchStatics* statics = nullptr;  // required
    BattleRoyalTexts texts;
    // The local wall clock in ticks since 0001-01-01 (the service clock is it plus the offset).
    RequiredHook<std::int64_t()> localNowTicks{"BattleRoyalMatchHooks", "localNowTicks"};
    // ModeScenes.LoadMenu.
    RequiredHook<void()> loadMenu{"BattleRoyalMatchHooks", "loadMenu"};
    // BoxManager.ShowInfoBox with a text (low priority).
    RequiredHook<void(const std::string& text)> showInfoBox{"BattleRoyalMatchHooks", "showInfoBox"};
    // BoxManager.ShowLeaveBox for AIBattleRoyal (high priority): `answered(confirmed)` runs
    // once; returns the prompt's close action.
    RequiredHook<std::function<void()>(std::function<void(bool confirmed)> answered)> showLeaveBox{
        "BattleRoyalMatchHooks", "showLeaveBox"};
    // BoxManager.ShowBRMLLeaderboard; returns its close action.
    RequiredHook<std::function<void()>()> showLeaderboard{"BattleRoyalMatchHooks", "showLeaderboard"};
    // The client's analytics; none: nothing is sent.
    DesignEvents* design = nullptr;
    // LoggingClient.MarkShouldSendLogs.
    RequiredHook<void(const std::string& reason)> markShouldSendLogs{"BattleRoyalMatchHooks", "markShouldSendLogs"};
    // GamesPlayedTracker: adds one to the persisted counter.
    RequiredHook<void(const char* counter)> incrementCounter{"BattleRoyalMatchHooks", "incrementCounter"};
    // LabelDictionary.GetLabelByIndex and GetLocalisedLabel(label text, prefix).
    RequiredHook<std::string(std::int32_t index)> labelByIndex{"BattleRoyalMatchHooks", "labelByIndex"};
    RequiredHook<std::string(const std::string& label, bool withPrefix)> localisedLabel{"BattleRoyalMatchHooks",
                                                                                        "localisedLabel"};
    // Sounds by clip name, and MenuSounds ("click", "back").
    RequiredHook<void(const std::string& clip, float volume)> playSound{"BattleRoyalMatchHooks", "playSound"};
    RequiredHook<void(const char* which)> menuSound{"BattleRoyalMatchHooks", "menuSound"};
    // The main-thread dispatcher that outlives the scene: runs `request` on an owner of its own.
    // Optional: empty, the scene makes its own dispatcher that outlives it.
    OptionalHook<void(std::function<void(platform::Component& owner)> request)> dispatch;
    // Frame number (Escape in the frame the prompt was cancelled is ignored).
    RequiredHook<std::int64_t()> frameCount{"BattleRoyalMatchHooks", "frameCount"};
    // KeyEventDistributor: adds the Escape listener, returns its removal.
    RequiredHook<std::function<void()>(std::function<void()> onEscape)> addEscapeListener{"BattleRoyalMatchHooks",
                                                                                          "addEscapeListener"};
    // MLCapabilityCheck.IS_CAPABLE_OF_ONNX.
    RequiredHook<bool()> capableOfOnnx{"BattleRoyalMatchHooks", "capableOfOnnx"};
    // Scenery calls: characters' animations and the ships' pulses (empty: none).
    // Optional: the scenery fills it; a headless client has no characters to animate.
    OptionalHook<void(const std::string& anim, const std::string& playerId)> characterAnim;  // "" id: everyone
    // Optional: the scenery fills it; a headless client has no ships.
    OptionalHook<void()> pulseGreen;
    // Optional: only the phone layout zooms its ships.
    OptionalHook<void(bool in)> scaleMobileShips;
    // Optional: the scenery fills it; a headless client has no top display.
    OptionalHook<void(bool shown, bool animate)> topDisplay;               // TabletMover of the top display
    RequiredHook<void()> playMusic{"BattleRoyalMatchHooks", "playMusic"};  // BGMProvider.PlayBGMLSong
    bool isMobile = false;
};

class BattleRoyalMatchManager final : public platform::Component {
public:
    static constexpr int REQ_WINS_BRML = 2;
    static constexpr int kRetries = 8;
    static constexpr double kRetryDelay = 2.5;
    static constexpr const char* GamesFinished_BRML = "GamesFinished_BRML";
    static constexpr const char* GamesWon_BRML = "GamesWon_BRML";

    // Scene references.
    IBattleRoyalCanvas* DrawModule = nullptr;
    BattleRoyalMatchBeginWaiter* BeginWaiter = nullptr;
    // The clips of the drawings going up and of players being removed.
    std::string DataTransfer = "DataTransfer", DataFailTransfer = "DataFailTransfer";
    ShipManager* ShipMan = nullptr;
    Timer* DrawTimer = nullptr;  // empty: a plain real-time wait
    BattleRoyalFinaleHooks* Finale = &BattleRoyalFinaleHooks::None();
    // Optional: the scenery fills it; a headless match has no canvas button.
    OptionalHook<void(bool shown)> showDrawModuleButton;
    // Optional: the scenery fills it; a headless match has no scene objects to switch.
    OptionalHook<void(bool started)> onStartObjects;  // DisableOnStart off and EnableOnStart on

    // What the scene's texts and dialogues show.
    struct View {
        std::string TopText;
        bool CountDownShown = false;
        bool TransferringShown = false;
        bool TopButtonsShown = true;
        bool WinDialogueShown = false, LossDialogueShown = false;
        std::string WinPoints, LossText;
        float RedFade = 0;  // opacity; 0: inactive
    } ViewState;

    void Configure(BattleRoyalMatchHooks hooks);

    // ---- the event loop
    void GetNextEvent();
    void OnNewEvent(const std::shared_ptr<BRMatchEvent>& event);
    void OnNoEvent();
    void OnError();

    // ---- called by other parts
    void SendDrawing(std::vector<LineInformation> strokes);
    void ShowPointsDialogue();
    void ToggleDcPrompt();
    void OpenLeaderboard();
    void OnWin();
    void OnOut();
    void OnEndOfDrawTime();

    // ---- state
    const BattleRoyalMatch& MatchInfo() const { return matchInfo_; }
    std::int32_t LastEvent() const { return lastEvent_; }
    std::int32_t Retries() const { return retries_; }
    int RoundsPlayed() const { return roundsPlayed_; }
    const std::vector<std::shared_ptr<BRMatchEvent>>& Events() const { return events_; }
    bool Fetching() const { return fetching_; }
    bool Eliminated() const { return eliminated_; }
    bool Ended() const { return ended_; }  // final, out, or left for the menu
    bool LeavePromptOpen() const { return static_cast<bool>(closeLeavePrompt_); }
    // Whole seconds of drawing time left (rounded up); -1 while no drawing timer runs.
    int DrawSecondsLeft() const;
    std::int32_t WinnerWins = 0, WinnerScore = 0, LoserScore = 0;
    std::string WinnerNick, RewardChar;

protected:
    void OnStarted() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    platform::TimedStep StartSequence();
    platform::TimedStep RetryAfterDelay();
    platform::TimedStep DrawTimeWait(int seconds);
    platform::TimedStep EpicDrawingStart(std::string label, double delay, int keptSeconds, std::int64_t eventTime,
                                         std::int32_t time, GameSpecialMode modifier);
    platform::TimedStep RoundEndSequence(std::shared_ptr<RoundEndInfo> end, bool anyOut, bool out);
    platform::TimedStep WinnerOutro();
    platform::TimedStep LoserOutro();
    void StartRound(const std::string& label, const RoundInfo& round);
    void StartEpicRound(const std::string& label, const EpicRoundInfo& round);
    void EndRound(const std::shared_ptr<RoundEndInfo>& end);
    void MatchEnd(const MatchVictoryInfo& victory);
    void NotEnoughPlayers();
    void EvalBoardDone(bool won, const std::string& winnerId, const std::string& loserId);
    void StartDrawTimer(int seconds);
    std::int32_t DetermineSecondsLeft(std::int64_t eventTime, std::int32_t time) const;
    std::string Label(std::int32_t index) const;
    void MarkLogs(const std::string& reason) const;
    void Count(const char* counter) const;
    void Anim(const std::string& anim, const std::string& id = {}) const;
    void LeaveForMenu();

    BattleRoyalMatchHooks h_;
    BattleRoyalMatch matchInfo_;
    std::int32_t lastEvent_ = -1;
    std::int32_t retries_ = kRetries;
    std::vector<std::shared_ptr<BRMatchEvent>> events_;
    int roundsPlayed_ = 0;
    bool fetching_ = false;
    bool eliminated_ = false;
    bool ended_ = false;
    bool left_ = false;
    Callback<void()> closeLeavePrompt_, closeLeaderboard_, removeEscape_;
    std::int64_t exitPromptLastCloseFrame_ = 0;
    platform::StepHandle drawWait_;
    double drawEndsAt_ = -1;  // unscaled runtime seconds
};

}  // namespace scrivora
