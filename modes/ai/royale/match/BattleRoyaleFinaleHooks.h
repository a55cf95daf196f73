#pragma once
// What the battle-royale match manager asks of the scene pieces that show a round's
// results and the final: the evaluation board, the escape pods, the GU-355 creature and
// the own ship's thumbnails. The finale pieces implement it and the scene plugs them in
// (BattleRoyalMatchManager::Finale); the defaults do nothing, and a finale without a board
// is over at once, so the match flow runs without those pieces (headless clients, tests).
// Main thread only.
#include <functional>
#include <string>
#include <vector>

#include "modes/ai/royale/BattleRoyaleRecords.h"

namespace scrivora {

// The board's verdict on the own drawing of a round.
enum class BREvalStatus : std::int32_t { Lead = 0, Accepted = 1, Lost = 2 };

// One finalist of the pods: id, name and the catalogue character.
struct BRFinalist {
    std::string PlayerID;
    std::string Name;
    std::string CharacterId;
};

class BattleRoyalFinaleHooks {
public:
    virtual ~BattleRoyalFinaleHooks() = default;

    // ---- evaluation board
    // Shows the round's result; a missing entry shows nothing.
    virtual void ShowBoard(BREvalStatus status, const BRMLPlayerInfoWithDrawing* own,
                           const BRMLPlayerInfoWithDrawing* best, int round, int toEliminate) {
        (void)status, (void)own, (void)best, (void)round, (void)toEliminate;
    }
    virtual void EnableBoardQuit() {}
    virtual void HideBoard() {}
    // Presents the epic rounds from the local player's side, then runs `done`.
    virtual void DisplayFinale(const std::vector<BRMLPlayerInfoWithDrawing>& own,
                               const std::vector<BRMLPlayerInfoWithDrawing>& opponent, const std::vector<bool>& ownWins,
                               const std::vector<std::int16_t>& labels, std::function<void()> done) {
        (void)own, (void)opponent, (void)ownWins, (void)labels;
        if (done) done();
    }

    // ---- escape pods
    virtual bool PodsAssigned() const { return false; }
    virtual void AssignPods(const BRFinalist& left, const BRFinalist& right) { (void)left, (void)right; }
    virtual void SetLeftPod(const std::string& playerId) { (void)playerId; }
    virtual void CrashPod(const std::string& playerId) { (void)playerId; }
    virtual void FirePodLaser(const std::string& playerId) { (void)playerId; }

    // ---- GU-355
    virtual void SetCreatureHealth(int startPlayers, int playerCount) { (void)startPlayers, (void)playerCount; }
    virtual void CreatureToNormal() {}
    virtual void CreatureToGiga() {}
    // Purifies the creature; its closing speech ends by running `showPoints`.
    virtual void Purify(std::function<void()> showPoints) {
        if (showPoints) showPoints();
    }

    // ---- own ship's thumbnails
    virtual void ResetThumbnails() {}
    virtual void StartCollectingThumbnails() {}

    static BattleRoyalFinaleHooks& None() {
        static BattleRoyalFinaleHooks none;
        return none;
    }
};

}  // namespace scrivora
