// Runs the ending once per match: trust ratings, the phone's orientation, the stages and the return
// to the lobby after a real-time limit.
#include "match/ending/flow/EndingManager.h"

#include <algorithm>
#include <set>

#include "core/log/LogHelper.h"
#include "lobby/trust/PlayerPraiser.h"
#include "match/ending/ceremony/EndingAwardCeremony.h"
#include "match/ending/slides/EndingAccolades.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/StepAwaitables.h"
#include "platform/ui/RectTransform.h"

namespace scrivora {

// Carries the ending from the match-end state to the lobby button. Install leaves the stages
// hidden; StartEnding then does its one-off work at once (ratings, review prompt, quests, rewards)
// and hands the timed part to AnimateEnding, which fills the stages before its first wait and
// reveals the slides later. endingIsPlaying_ lets this happen once per instance. The phone variant
// differs only through IsMobile and AfterStart.
void EndingManager::Install() {
    if (auto* o = CeremonyManager.Get()) o->Object().SetActive(false);
    if (auto* o = AccoladeManager.Get()) o->Object().SetActive(false);
    if (auto* o = ChatArea.Get()) o->SetActive(false);
    if (auto* b = BackToLobbyButton.Get()) {
        b->Object().SetActive(false);
        b->onClick.Subscribe([this] { ReturnToLobby(); });
    }
}

void EndingManager::ReturnToLobby() {
    if (hooks_.returnLobby) hooks_.returnLobby();
    if (hooks_.sendReturnToLobbyAnnouncement) hooks_.sendReturnToLobbyAnnouncement();
    if (IsMobile() && hooks_.setPlayedOneGame) hooks_.setPlayedOneGame();
}

void EndingManager::Event(const std::string& name) const { SendDesignEvent(hooks_.design, name); }

void EndingManager::StartEnding(const std::vector<EndingPlayerInfo>& infos, bool wasDisconnected) {
    // Runs ahead of the guard, so a repeated call still switches the object on but starts nothing
    // else.
    Object().SetActive(true);
    if (endingIsPlaying_) return;
    endingIsPlaying_ = true;
    BeforeStart();
    if (auto* b = BackToLobbyButton.Get()) b->Object().SetActive(true);
    if (auto* o = ChatArea.Get()) o->SetActive(true);
    // Presence is read here, before the long waits, so a player who leaves while the slides run
    // still counts as having completed.
    SendTrustRatings(infos, wasDisconnected);
    if (IsMobile()) {
        if (hooks_.resetOrientation) hooks_.resetOrientation();
        if (hooks_.shouldInitReviewFlow && hooks_.shouldInitReviewFlow() && hooks_.initReviewFlow)
            hooks_.initReviewFlow();
    }
    if (hooks_.hasQuestManager && hooks_.hasQuestManager()) CheckQuests(infos);
    if (hooks_.triggerRewardTasks) hooks_.triggerRewardTasks();
    animate_ = StartStep(AnimateEnding(infos));
    AfterStart();
}

void EndingManager::SendTrustRatings(const std::vector<EndingPlayerInfo>& infos, bool wasDisconnected) {
    const GameSpec* spec = hooks_.gameSpec ? hooks_.gameSpec() : nullptr;
    if (spec == nullptr || spec->IsLobbyLocked || wasDisconnected) return;
    const std::vector<std::string> started = spec->PlayerIdsAtStartOfGame();
    const std::set<std::string> ofThisMatch(started.begin(), started.end());
    const std::string own = hooks_.ownId ? hooks_.ownId() : std::string();
    std::set<std::string> rated;
    for (const EndingPlayerInfo& entry : infos) {
        if (entry.StreamerService != Platform::None || entry.PlayerId.empty() || entry.PlayerId == own) continue;
        if (!ofThisMatch.contains(entry.PlayerId)) {
            LogHelper::Warn("Not rating " + entry.PlayerId + ": not a player of this match");
            continue;
        }
        // insert reports false for an id already present: entries A, B, A rate A once.
        if (!rated.insert(entry.PlayerId).second) continue;
        const bool present = hooks_.inRelayMatch && hooks_.inRelayMatch(entry.PlayerId);
        const RatingType type = present ? RatingType::CompletedGame : RatingType::LeftGame;
        hooks_.rank(entry.PlayerId, type);
        sent_.push_back({entry.PlayerId, type});
    }
}

// The special quest needs at least four counted entries and no counted player in another skin.
// Disconnected entries, unknown players and those without a character are passed over: of six
// entries with one disconnected and one unknown, the remaining four must all match.
void EndingManager::CheckQuests(const std::vector<EndingPlayerInfo>& infos) {
    if (hooks_.checkQuestsProgress) hooks_.checkQuestsProgress();
    const std::vector<std::string> skins =
        hooks_.specialQuestSkinIds ? hooks_.specialQuestSkinIds() : std::vector<std::string>{};
    int count = 0;
    for (const EndingPlayerInfo& entry : infos) {
        if (entry.Disconnected) continue;
        auto player = hooks_.findPlayer ? hooks_.findPlayer(entry.PlayerId) : std::nullopt;
        if (!player) {
            LogHelper::Warn("Unable to find player for ID '" + entry.PlayerId + "'!");
            continue;
        }
        if (player->characterId.empty()) continue;
        // Leaves the whole method, not just this entry: one skin outside the list rules the quest
        // out, and an empty list does so at the first character.
        if (std::find(skins.begin(), skins.end(), player->characterId) == skins.end()) return;
        ++count;
    }
    if (count >= 4 && hooks_.hasSpecialQuest && hooks_.hasSpecialQuest() && hooks_.completeSpecialQuest)
        hooks_.completeSpecialQuest();
}

// infos is taken by value because the step is suspended across waits and must not depend on the
// caller's vector.
platform::TimedStep EndingManager::AnimateEnding(std::vector<EndingPlayerInfo> infos) {
    Event("Ending:StageCeremony");
    EndingAwardCeremonyManager_Abstract* ceremony = CeremonyManager.Get();
    if (ceremony) {
        ceremony->Object().SetActive(true);
        ceremony->SetUpCharacters(infos);
    }
    if (auto* praiser = PlayerPraiser.Get()) {
        std::vector<EndingPlayerInfoView> views;
        for (const auto& e : infos) {
            auto player = hooks_.findPlayer ? hooks_.findPlayer(e.PlayerId) : std::nullopt;
            // An unknown player still gets a view, with an empty character id, so views match
            // infos one to one.
            views.push_back(
                {e.PlayerId, player ? player->characterId : std::string(), e.StreamerService != Platform::None});
        }
        praiser->SetUp(views);
    }
    if (auto* accolades = AccoladeManager.Get()) accolades->SetUpAccolades(infos);

    if (IsMobile()) {
        co_await platform::WaitSeconds(kPhoneAccoladeDelaySeconds);
        // Started without co_await, so the slides need not wait for the podium to finish.
        if (ceremony) ceremony->StartStep(ceremony->AnimatePedestalPlayers());
    } else {
        if (ceremony) co_await ceremony->AnimatePedestalPlayers();
        // With the default values the slides follow the podium's end by 3 s plus the 0.5 s move.
        co_await platform::WaitSeconds(SecsBetweenCeremonyAndAccolades);
        co_await MovePedestalView();
    }

    Event("Ending:AccoladeScroll");
    accoladesStarted_ = true;
    if (auto* accolades = AccoladeManager.Get()) {
        accolades->Object().SetActive(true);
        accolades->StartScrolling();
    }
    // How long players stay on the ending, in real time.
    for (int i = 1; i <= 12; ++i) {
        // Twelve waits log 5sec to 60sec; the 60 s wait after the loop brings the total to two
        // minutes.
        co_await platform::WaitRealSeconds(5.0);
        Event("Ending:AccoladesAfter" + std::to_string(i * 5) + "sec");
    }
    co_await platform::WaitRealSeconds(60.0);
    Event("Ending:AccoladesAfter2min");
}

platform::TimedStep EndingManager::MovePedestalView() {
    EndingAwardCeremonyManager_Abstract* ceremony = CeremonyManager.Get();
    if (ceremony == nullptr || MovePedestalViewBy == 0) co_return;
    auto& rect = platform::RectTransform::Of(ceremony->Object());
    const platform::Vector2 start = rect.AnchoredPosition();
    double passed = 0;
    // A duration of zero or less skips the loop, so the division below never sees a zero divisor.
    while (passed < MovePedestalViewSeconds) {
        co_await platform::NextFrame();
        passed += GetRuntime().DeltaTime();
        // Eases out from start: halfway through, t = 0.5 gives 1 - 0.25 = 0.75, so a distance of
        // -300 is already at -225. The clamp ends an overlong last frame exactly at the full
        // distance.
        const float t = static_cast<float>(std::clamp(passed / MovePedestalViewSeconds, 0.0, 1.0));
        rect.SetAnchoredPosition({start.x + MovePedestalViewBy * (1 - (1 - t) * (1 - t)), start.y});
    }
}

void EndingManager_M::AfterStart() {
    for (auto& handle : DeactivateOnStart)
        if (auto* o = handle.Get()) o->SetActive(false);
}

}  // namespace scrivora
