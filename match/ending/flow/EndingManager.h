#pragma once
// The ending of a match on every peer: once started (a second StartEnding does nothing),
// it sends the trust ratings, runs the phone's orientation reset and review prompt,
// checks the quests and the special quest, shows the queued rewards, then plays the
// ceremony, sets up the praise panel and the slides, and after the ceremony (desktop: its
// end plus SecsBetweenCeremonyAndAccolades; phones: 2 s, while the podium still plays)
// the slides, with design events while the player stays. The "Ending.BackToLobby" button
// returns to the lobby and tells the other players.
//
// Ratings go only to ids of this client's own list of the players at the start of the
// game, never to the local account or an audience entry, once each; "left" or
// "completed" is what the local relay sees of the player, not the host's flag (a host
// could otherwise have every client rate strangers as leavers). Waits up to the slides
// are in game time, the design events' waits in real time. Main thread only.
#include <functional>
#include <string>
#include <vector>

#include "match/ending/EndingHooks.h"
#include "match/ending/EndingPlayerInfo.h"
#include "match/ending/flow/IEndingManager.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/StepHandle.h"
#include "platform/runtime/TimedStep.h"
#include "platform/ui/Button.h"

namespace scrivora {

class EndingAwardCeremonyManager_Abstract;
class EndingAccoladeManager_Abstract;
class PlayerPraiser_Abstract;

class EndingManager : public platform::Component, public IEndingManager {
public:
    static constexpr const char* kBackToLobbyName = "Ending.BackToLobby";
    static constexpr double kPhoneAccoladeDelaySeconds = 2.0;

    explicit EndingManager(EndingHooks& hooks) : hooks_(hooks) {}

    platform::Handle<EndingAwardCeremonyManager_Abstract> CeremonyManager;
    platform::Handle<EndingAccoladeManager_Abstract> AccoladeManager;
    platform::Handle<PlayerPraiser_Abstract> PlayerPraiser;
    platform::Handle<platform::Button> BackToLobbyButton;
    // The ending chat's area: shown with the ending.
    platform::Handle<platform::SceneObject> ChatArea;
    float SecsBetweenCeremonyAndAccolades = 3.0f;
    // Desktop: the ceremony moves aside (x units, in this many seconds) for the slides.
    float MovePedestalViewBy = -300.0f;
    float MovePedestalViewSeconds = 0.5f;

    void StartEnding(const std::vector<EndingPlayerInfo>& infos, bool wasDisconnected) override;
    bool EndingIsPlaying() const { return endingIsPlaying_; }
    bool AccoladesStarted() const { return accoladesStarted_; }

    // The ids rated and how, in the order sent (for the record and the tests).
    struct SentRating {
        std::string id;
        RatingType type;
    };
    const std::vector<SentRating>& SentRatings() const { return sent_; }

    // Once the parts are set: switches the stages and the button off and binds the button.
    void Install();
    // The back-to-lobby button's three steps, in order.
    void ReturnToLobby();

protected:
    virtual bool IsMobile() const { return false; }
    virtual void BeforeStart() {}
    virtual void AfterStart() {}

    void SendTrustRatings(const std::vector<EndingPlayerInfo>& infos, bool wasDisconnected);
    void CheckQuests(const std::vector<EndingPlayerInfo>& infos);
    platform::TimedStep AnimateEnding(std::vector<EndingPlayerInfo> infos);
    platform::TimedStep MovePedestalView();
    void Event(const std::string& name) const;

    EndingHooks& hooks_;
    bool endingIsPlaying_ = false;
    bool accoladesStarted_ = false;
    std::vector<SentRating> sent_;
    platform::StepHandle animate_;
};

// The phone variant: the objects of DeactivateOnStart go off once the ending started.
class EndingManager_M final : public EndingManager {
public:
    using EndingManager::EndingManager;
    std::vector<platform::Handle<platform::SceneObject>> DeactivateOnStart;

protected:
    bool IsMobile() const override { return true; }
    void AfterStart() override;
};

}  // namespace scrivora
