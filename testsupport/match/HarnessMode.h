#pragma once
// A small game mode for the match framework's tests: a mode state with a phase and a
// round (header 250, never sent by the game), its player object, its cutoffs and its round
// manager. Phases: 0 invalid, 1 wait for connect, 2 play, 3 round end, 4 match end. The
// play phase lasts `playSeconds` with a `playGrace` cutoff that moves to the round end;
// the round end lasts `roundEndSeconds` with a `roundEndGrace` cutoff, the round check:
// the next round, or the match end after the last round or with too few players.
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "match/MatchRecordsRouter.h"
#include "match/round/CutoffController.h"
#include "match/round/LeaveGameHelper.h"
#include "match/round/RoundManagerOf.h"
#include "match/round/ZoPlayer.h"
#include "net/party/ModeState.h"

namespace scrivora::testsupport {

class HarnessModeState final : public ModeStateOf<HarnessModeState, ModeState::kSyncSubtypeField> {
public:
    static constexpr PartyMessageHeader kPartyMessageHeader{250};
    static constexpr std::string_view kTypeName = "HarnessModeState";

    std::int32_t Phase = 0;
    std::int32_t Round = 0;

    bool IsValid() const override { return Phase != 0; }
    bool IsWaitingForPlayerConnections() const override { return Phase == 1; }
    bool IsMatchEnd() const override { return Phase == 4; }
    std::string PhaseName() const override;

    static constexpr auto ProtoFields() {
        using namespace platform::proto;
        return Fields(Field(1, "Phase", &HarnessModeState::Phase), Field(2, "Round", &HarnessModeState::Round));
    }
};

// Declares the harness's mode state (before MessageDispatcher::InitTypes).
void DeclareHarnessMessages();

class HarnessSyncController final : public MatchSyncController {
public:
    using MatchSyncController::MatchSyncController;
};

class HarnessPlayer final : public ZoPlayer {
public:
    static constexpr std::string_view kTypeName = "HarnessPlayer";
    using ZoPlayer::ZoPlayer;
    // Local players that do not start the ready handshake when they start (a peer that
    // never finishes loading).
    static inline std::set<std::string> notReady;
    bool TryGenDrawingId(std::int32_t& drawingId) const override {
        drawingId = -1;
        return false;
    }

protected:
    void OnStartLocalClient() override {
        ZoPlayer::OnStartLocalClient();
        if (!notReady.contains(ObjectOwnerPlayfabUserId)) SendStartInfoWhenLocalUserReady();
    }
};

class HarnessRoundManager;

class HarnessCutoffs final : public CutoffController<HarnessModeState> {
public:
    HarnessCutoffs(HarnessRoundManager& rm, const SyncController& sync) : CutoffController(sync), rm_(rm) {}

protected:
    void StartNewTimerForChangedState(const std::shared_ptr<HarnessModeState>& state) override;

private:
    HarnessRoundManager& rm_;
};

class HarnessRouter final : public MatchRecordsRouter {
public:
    HarnessRouter(HarnessRoundManager& rm, MatchRouterPartners partners, MatchContext& match);
};

class HarnessRoundManager final : public RoundManagerOf<HarnessModeState, HarnessSyncController> {
public:
    struct Config {
        std::int32_t playSeconds = 30;
        float waitGrace = 2.0f;
        float playGrace = 3.0f;
        // Below this many registered players the game cannot continue (the lobby's
        // low-player override aside).
        int minPlayers = 2;
        std::int32_t roundEndSeconds = 10;
        float roundEndGrace = 1.0f;
        std::int32_t rounds = 3;
    };

    HarnessRoundManager(MatchContext& match, std::shared_ptr<ISkiffMatchLink> link, Config config);

    Config config;
    // What happened on this peer, for the tests.
    int gameStarts = 0;
    int broadcasts = 0;
    int acceptedStates = 0;
    int playCutoffs = 0;
    int matchEnds = 0;
    std::vector<std::string> modeRegistrations;
    std::vector<std::string> accoladeReports;  // sender ids

    MatchGameMode GameMode() const override { return MatchGameMode::Sync; }
    void ReceiveWordChoice(ZoPlayer&, std::uint8_t) override {}
    void ReceiveWordChoice(ZoPlayer&, const std::string&) override {}
    void RegisterClientAccoladeData(const std::string& playerId,
                                    const std::shared_ptr<AccoladeMessages::ClientAccoladeData>&) override {
        accoladeReports.push_back(playerId);
    }
    void HandlePlayerGoneForGoodOnHost(const std::string& playerId, bool intentionalDC) override;
    bool GameCanContinue() const override;
    void DoSyncStateNow() override;
    bool WaitingForConnect() const override { return SyncedState->Phase == 1; }
    bool InRoundOrMatchEnd() const override { return SyncedState->Phase >= 3; }
    CutoffController<HarnessModeState>* GetCutoffController() override { return cutoffs_.get(); }
    void InitGameMode() override;
    void RegisterNewPlayerOnHostModeSpecific(ZoPlayer& player) override;
    bool MatchStateUpdated(const std::shared_ptr<HarnessModeState>& state) override;

    // Host: a new play phase (a new timer) and the broadcast.
    void StartPlayPhase();
    void OnPlayCutoff();
    // Host: the round end is over; the next round or the match end.
    void RoundCheck();

protected:
    void OnStarted() override;

private:
    std::unique_ptr<HarnessCutoffs> cutoffs_;
};

}  // namespace scrivora::testsupport
