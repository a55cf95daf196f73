/*
 * Gives a test a fake match: the test spawns players, fills the tables it needs, passes the hooks
 * to the code under test and then reads what the hooks recorded. The hooks are lambdas over the
 * rig's own members, so a table changed after construction counts from the next hook call on.
 * Entries and Spawn use the same ids, p0, p1 and so on, and that is what joins a result entry to
 * its player. Frames and RunFor move the scene's clock.
 */
#pragma once
// The ending tests' fixture: a UI scene on a stepped clock, entries made from scores, and
// hooks over a table of spawned players with recorders of what the ending asked.
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "match/ending/EndingHooks.h"
#include "match/ending/EndingPlayerInfo.h"
#include "platform/ui/tests/UiTestScene.h"
#include "testsupport/core/SharedInterfaceFakes.h"

namespace scrivora::ending_test {

// Scores are taken in the given order and not sorted: {3, 2} gives p0 three points and p1 two.
// Other fields keep their defaults for the test to change.
inline std::vector<EndingPlayerInfo> Entries(const std::vector<std::int32_t>& scores) {
    std::vector<EndingPlayerInfo> entries;
    for (std::size_t i = 0; i < scores.size(); ++i) {
        EndingPlayerInfo e;
        e.PlayerId = "p" + std::to_string(i);
        e.Score = scores[i];
        entries.push_back(e);
    }
    return entries;
}

// The hooks capture this, so a copied rig's hooks would still work on the original's tables.
struct EndingRig {
    platform::testing::UiTestScene scene;
    std::map<std::string, EndingPlayerView> players;
    std::vector<std::string> events;
    // Writes into events, which is declared above it and is therefore constructed first.
    testsupport::RecordingDesignEvents designSink{events};
    std::vector<std::pair<std::string, RatingType>> ratings;
    std::map<std::uint8_t, std::vector<EndingDrawing>> drawings;
    GameSpec spec;
    int lobbyReturns = 0, announcements = 0, playedOneGame = 0, questChecks = 0, specialQuests = 0, rewards = 0,
        reviewPrompts = 0, orientationResets = 0, ads = 0;
    std::vector<std::string> skins;
    std::vector<std::string> present;
    testsupport::FakeTextLookup uiTexts;
    EndingHooks hooks;

    explicit EndingRig(bool mobile = false) {
        hooks.isMobile = mobile;
        hooks.findPlayer = [this](const std::string& id) -> std::optional<EndingPlayerView> {
            const auto found = players.find(id);
            if (found == players.end()) return std::nullopt;
            return found->second;
        };
        hooks.gameSpec = [this] { return &spec; };
        hooks.ownId = [] { return std::string("p0"); };
        // Kept apart from players, so a test can let someone leave the match while findPlayer
        // still knows them.
        hooks.inRelayMatch = [this](const std::string& id) {
            return std::find(present.begin(), present.end(), id) != present.end();
        };
        hooks.rank = [this](const std::string& id, RatingType type) { ratings.emplace_back(id, type); };
        hooks.design = &designSink;
        // A player index without drawings yields an empty list, since operator[] creates one.
        hooks.startDrawings = [this](std::uint8_t idx) { return drawings[idx]; };
        hooks.allDrawings = [this](std::uint8_t idx) { return drawings[idx]; };
        hooks.returnLobby = [this] { ++lobbyReturns; };
        hooks.sendReturnToLobbyAnnouncement = [this] { ++announcements; };
        hooks.setPlayedOneGame = [this] { ++playedOneGame; };
        hooks.hasQuestManager = [] { return true; };
        hooks.checkQuestsProgress = [this] { ++questChecks; };
        hooks.specialQuestSkinIds = [this] { return skins; };
        hooks.hasSpecialQuest = [] { return true; };
        hooks.completeSpecialQuest = [this] { ++specialQuests; };
        hooks.triggerRewardTasks = [this] { ++rewards; };
        hooks.shouldInitReviewFlow = [] { return true; };
        hooks.initReviewFlow = [this] { ++reviewPrompts; };
        hooks.resetOrientation = [this] { ++orientationResets; };
        hooks.showEndingAdIfDue = [this] { ++ads; };
        hooks.uiTexts = &uiTexts;
        hooks.accoladeTexts = [](const AccoladeMessages::AwardedAccolade& a, const std::string& nick) {
            // A missing value becomes an empty string, so the text ends in a colon, as in
            // "Nick0:".
            const std::string value = a.AccoladeSmartVals ? a.AccoladeSmartVals->Value : std::string();
            return std::make_pair("T" + std::to_string(static_cast<int>(a.Accolade)), nick + ":" + value);
        };
    }
    // Players p0..p(n-1) spawned with index i, p0 the local one.
    void Spawn(int n) {
        // Call it once per rig: players would be overwritten, but the spec and present lists would
        // get the same ids twice.
        for (int i = 0; i < n; ++i) {
            const std::string id = "p" + std::to_string(i);
            players[id] = EndingPlayerView{"Nick" + std::to_string(i), "char" + std::to_string(i),
                                           static_cast<std::uint8_t>(i), i == 0};
            spec.PlayersAtStartOfGame.push_back(std::make_shared<GameSpecPlayer>(id, "char" + std::to_string(i), true));
            present.push_back(id);
        }
    }
    // RunFor rounds to whole frames before it calls this: 13.5 s in steps of 0.1 makes 135 frames.
    void Frames(int n, double seconds = 0.1) {
        for (int i = 0; i < n; ++i) scene.Frame(seconds);
    }
    // Frames of `step` seconds for `seconds` of game time.
    void RunFor(double seconds, double step = 0.1) { Frames(static_cast<int>(seconds / step + 0.5), step); }
};

}  // namespace scrivora::ending_test
