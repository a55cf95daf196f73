#pragma once
// BR: battle royale.
// The battle-royale evaluation board: after a round, the local player's drawing (small
// panel) beside the round's best drawing (big panel), each with the guessed label, the
// classifier's confidence as a bar and a status badge; at the match end the finale plays
// the epic rounds one by one, own drawing against the opponent's, the round's winner
// enlarged, then hands back to the match manager through the done action.
//
// The board of the running scene publishes itself when created (Instance(), a weak
// handle). Names pass SanitizeNick and labels the label dictionary; nothing the service
// sends reaches rich text raw. Main thread only; the finale is a timed step.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/RequiredHook.h"
#include "modes/ai/royale/AIBattleRoyaleMenuJoin.h"
#include "modes/ai/royale/BattleRoyaleRecords.h"
#include "modes/ai/royale/ships/BattleRoyaleSceneryServices.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/TimedStep.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace scrivora {

class ComplexProgressBar;
class ProgressBarColorEffect;
class ScaleAnimation;

// What the board asks of the layers above it; every member left empty answers a neutral
// value, so headless clients and tests build the board without them.
struct BRBoardHooks {
    BattleRoyalTexts texts;
    // LabelDictionary.GetLocalisedLabel(index, no prefix); empty: "label#<index>".
    RequiredHook<std::string(int label)> localisedLabel{"BRBoardHooks", "localisedLabel"};
    // The match manager's StartPlayers (the place of an eliminated player without rank).
    RequiredHook<int()> startPlayers{"BRBoardHooks", "startPlayers"};
    // DrawHelpers.SpawnDrawElements into `container` (the board's draw module settings,
    // sort offset 0, upper sorting layer, discs kept, out-of-bounds strokes removed).
    RequiredHook<void(platform::SceneObject& container, std::vector<LineInformation>& lines)> spawnStrokes{
        "BRBoardHooks", "spawnStrokes"};
    // ModeScenes.LoadMenu.
    RequiredHook<void()> loadMenu{"BRBoardHooks", "loadMenu"};

    std::string Label(int index) const;
};

class BREvalStatusBobble;

// BREvaluationBoard.EvalStatus. In the finale Accepted also means "not decided yet" and
// Lost "round lost".
enum class EvalStatus { Lead = 0, Accepted = 1, Lost = 2 };

class BREvalStatusBobble final : public platform::Component {
public:
    platform::Handle<platform::SceneObject> LeaderBobb, AcceptBobb, LossBob, FinalEval;
    std::vector<platform::Handle<platform::Image>> FinalBobbs;
    std::shared_ptr<const platform::Sprite> FinalWinSprite, FinalLossSprite;
    platform::Handle<platform::Label> NickText;

    void Set(EvalStatus status, const std::string& name);
    void SetFinalEval(const std::vector<EvalStatus>& statuses);
};

class BREvaluationPanel final : public platform::Component {
public:
    std::shared_ptr<const platform::Sprite> LeaderBG, AcceptedBG, LostBG;
    platform::Handle<platform::Image> BG;
    platform::Handle<ComplexProgressBar> ProgressBar;
    platform::Handle<scrivora::ProgressBarColorEffect> ProgressBarColorEffect;
    platform::Color LeadColor{1.0f, 0.78f, 0.2f, 1}, AcceptedColor{0.3f, 0.85f, 0.45f, 1},
        LostColor{0.9f, 0.28f, 0.28f, 1};
    platform::Handle<platform::Image> DrawHostBorder, HeadSprite;
    platform::Handle<BREvalStatusBobble> EvalStatusBobble;
    platform::Handle<platform::Label> Guess, Nick;
    platform::Handle<platform::RectTransform> LineParent;
    platform::Handle<ScaleAnimation> Scale;
    const BRBoardHooks* hooks = nullptr;

    void Activate(const std::string& name, const std::string& guess, float confidence,
                  std::shared_ptr<const platform::Sprite> head, EvalStatus status,
                  const std::vector<LineInformation>& drawing);
    void ActivateFinalEval(const std::string& name, const std::string& guess, float confidence,
                           std::shared_ptr<const platform::Sprite> head, const std::vector<LineInformation>& drawing,
                           const std::vector<EvalStatus>& statuses);
    void SetStatus(EvalStatus status);
    void Hide();

    EvalStatus ShownStatus() const { return status_; }
    // The strokes handed to the stroke spawner last (after the out-of-bounds trim).
    std::size_t ShownStrokes() const { return shownStrokes_; }

private:
    void Fill(const std::string& name, const std::string& guess, float confidence,
              std::shared_ptr<const platform::Sprite> head, const std::vector<LineInformation>& drawing, bool reset);
    EvalStatus status_ = EvalStatus::Accepted;
    std::size_t shownStrokes_ = 0;
};

class BREvaluationBoard final : public platform::Component {
public:
    using EvalStatus = scrivora::EvalStatus;
    static constexpr int REQ_WINS_BRML = 2;
    static constexpr float kVolume = 0.5f;
    static constexpr float kFinalVolume = 0.6f;
    static constexpr double kRoundShowSeconds = 4.3;
    static constexpr double kRoundGapSeconds = 0.7;
    static constexpr double kEndSeconds = 0.75;

    BREvaluationBoard(std::shared_ptr<const BRSceneryServices> services, BRBoardHooks hooks);

    static BREvaluationBoard* Instance();

    platform::Handle<platform::Label> BigInfo, SmallInfo;
    platform::Handle<platform::SceneObject> QuitButton;
    platform::Handle<BREvaluationPanel> SmallPanel, BigPanel;
    std::string WinSound = "br_eval_win", AcceptSound = "br_eval_accept", FailSound = "br_eval_fail",
                FinalFailSound = "br_eval_final_fail";

    // Null entries: nothing happens.
    void Set(EvalStatus status, const BRMLPlayerInfoWithDrawing* self, const BRMLPlayerInfoWithDrawing* first,
             int roundCount, int elim);
    void DisplayFinale(std::vector<BRMLPlayerInfoWithDrawing> self, std::vector<BRMLPlayerInfoWithDrawing> other,
                       std::vector<bool> selfWins, std::vector<std::int16_t> labelHistory,
                       std::function<void()> onDone);
    void EnableQuitButton();
    void Hide();
    void Quit();

    const BRBoardHooks& Hooks() const { return hooks_; }
    bool HasWon() const { return hasWon_; }

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void ActivatePanel(BREvaluationPanel* panel, const BRMLPlayerInfoWithDrawing& entry, EvalStatus status);
    std::shared_ptr<const platform::Sprite> Head(const std::string& characterId) const;
    platform::TimedStep Finale(std::vector<BRMLPlayerInfoWithDrawing> self,
                               std::vector<BRMLPlayerInfoWithDrawing> other, std::vector<bool> selfWins,
                               std::vector<std::int16_t> labelHistory, std::function<void()> onDone);

    std::shared_ptr<const BRSceneryServices> services_;
    BRBoardHooks hooks_;
    bool hasWon_ = false;
};

// The board built in code over `parent` (simple generated art), hidden.
BREvaluationBoard& BuildEvaluationBoard(platform::SceneObject& parent,
                                        std::shared_ptr<const BRSceneryServices> services, BRBoardHooks hooks);

}  // namespace scrivora
