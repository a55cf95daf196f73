#pragma once
// The mode-independent base of every mode's round manager: one per match scene, published
// as its client's active round manager while it lives. On the host it owns the spawned
// player objects, takes word choices, marks the mode state for broadcast, answers a
// rejoining player's chain sync and tells everybody when too few players are left. On
// every peer it runs the leave prompt, closes the wait-for-players box and hands the
// settings back to the lobby when the match ends early. The generic layer
// (RoundManagerOf<TState,TSync>) adds the typed mode state; each mode derives from that.
// Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "core/RequiredHook.h"
#include "match/MatchContext.h"
#include "match/accolades/AccoladeMessages.h"
#include "match/chat/MatchChatPartner.h"
#include "match/ending/flow/IEndingManager.h"
#include "match/round/MatchRoundHooks.h"
#include "match/round/MatchScenePartner.h"
#include "match/round/RCController.h"
#include "net/sync/MatchPartyBehaviour.h"
#include "net/sync/MatchRouterPartners.h"

namespace scrivora {

class DrawingContainerLookup;
class ZoPlayer;

class RoundManager : public MatchPartyBehaviour, public IRoundManager {
public:
    // A chain resync message stays below this many bytes (header and body), under the
    // party-message cap with room for the relay envelope.
    static constexpr std::size_t kChainSyncChunkBytes = 60000;

    // The match context of the client whose match scene builds it.
    explicit RoundManager(MatchContext& match);
    ~RoundManager() override;


    bool SyncDirty = false;
    float SyncAccum = 0.0f;  // unscaled seconds since the state was last marked dirty
    std::map<std::string, ZoPlayer*> SpawnedPlayersById;
    bool GameIsEnding = false;
    CloseMatchBox CancelWaitForConnectBox;
    CloseMatchBox CancelExitPrompt;
    std::int64_t ExitPromptLastCloseFrame = -1;

    // ---- what the mode fills in
    virtual MatchGameMode GameMode() const = 0;
    virtual void ReceiveWordChoice(ZoPlayer& player, std::uint8_t index) = 0;
    virtual void ReceiveWordChoice(ZoPlayer& player, const std::string& word) = 0;
    virtual void RegisterClientAccoladeData(const std::string& /*playerId*/,
                                            const std::shared_ptr<AccoladeMessages::ClientAccoladeData>& /*data*/) {}
    virtual void HandlePlayerGoneForGoodOnHost(const std::string& playerId, bool intentionalDC) = 0;
    virtual bool GameCanContinue() const = 0;
    virtual void SendEveryoneBackToLobby() = 0;
    virtual void DoSyncStateNow() = 0;
    // The mode state to change (the generic layer's), or null.
    virtual ModeState* MutableModeState() { return nullptr; }
    // The mode is in its round end or match end (a give-up there boots every awaited player).
    virtual bool InRoundOrMatchEnd() const { return false; }

    // ---- what the base does
    // A word choice from the sender; dropped (logged) when no such player was spawned.
    void ReceiveWordChoice(const std::string& playerId, std::uint8_t index);
    void ReceiveWordChoice(const std::string& playerId, const std::string& word);
    // Host only: broadcast the state at the end of this frame.
    void SetStateDirtyAsHost();
    void HideWaitForConnect();
    void WelcomeBack(const std::string& nick);
    void PrepareForDisconnect(bool prepare);
    void OnNotEnoughPlayersMsg() override;
    // A copy of the settings, nobody ready and not in a match, for the lobby to load with.
    void ForwardGameSpecToLobby();
    void SyncWholeGameChain(const SkiffPresence& requester) override;
    // The drawings a rejoining player lacks or holds in another version. One whose record
    // would not fit in a message goes stroke by stroke, then its final hash when it has one.
    void SyncSharedDrawingLookup(const DrawingLookupSyncRequest& request) override;
    void DumpMatchState() override {}

    // The partners every mode hands its router: this round manager, the local player
    // object, the client's chat, the scene and the reconnect prompt.
    MatchRouterPartners RouterPartners(ILocalMatchPlayer* localPlayer);

    // The leave prompt.
    void ToggleDcPrompt();
    void CancelDCPrompt();
    void ConfigureSliderMenuExitButton() {}

    MatchContext& Match() { return match_; }
    // The drawing store of the client this match runs in (its send controller's).
    virtual DrawingContainerLookup& Drawings() = 0;
    // This match's local player object once it has started, or null.
    ZoPlayer* LocalPlayer() const;
    template <class TPlayer>
    TPlayer* LocalPlayerAs() const {
        return dynamic_cast<TPlayer*>(LocalPlayer());
    }
    RoundSession& Session() { return match_.Round(); }
    MatchRoundHooks& Hooks() { return match_.Round().hooks; }
    const MatchRoundHooks& Hooks() const { return match_.Round().hooks; }
    // The chat partner a mode hands its router: lines go to the client's chat log.
    MatchChatPartner& ChatPartner() { return chatPartner_; }
    // The scene partner it hands its router: SetPause reaches the client's pause.
    MatchScenePartner& ScenePartner() { return scenePartner_; }
    // The host's wait for dropped players.
    RCController& Reconnects() { return rcController_; }
    // The ending of this match scene: what the player object starts when the match-end
    // state arrives (does nothing until the scene installs its ending).
    IEndingManager& Ending() { return ending_ ? *ending_ : noEnding_; }
    void SetEndingManager(IEndingManager* ending) { ending_ = ending; }

protected:
    // The send controller's hooks with the leave connected unless the mode gave one: a
    // kick, a rejected reconnect or a cancel during the match leaves through the match's
    // round hooks, back to the menu, as it does in the lobby.
    static SyncControllerHooks LeavingThroughMatch(MatchContext& match, SyncControllerHooks hooks);

    // The start step of every peer; the generic layer extends it.
    void OnStarted() override;
    void OnDestroyed() override;

    std::int64_t CurrentFrame() const;

private:
    CloseMatchBox GetLeavePrompt_Client();
    CloseMatchBox GetLeavePrompt_Host();
    CloseMatchBox ShowPlainLeaveBox();
    void OnLeaveConfirmed(bool asHost);
    void OnLeaveDeclined(bool asHost);

    MatchContext& match_;
    MatchChatPartner chatPartner_{match_};
    MatchScenePartner scenePartner_{*this};
    RCController rcController_{*this};
    struct NoEnding final : IEndingManager {
        void StartEnding(const std::vector<EndingPlayerInfo>&, bool) override {}
    } noEnding_;
    IEndingManager* ending_ = nullptr;
    // Removes the Escape listener of the leave prompt; empty while none is registered.
    // Optional: removes the leave prompt's Escape listener; empty while none is registered.
    OptionalHook<void()> removeEscape_;
};

}  // namespace scrivora
