// The match settings record: derived values, part hashes, clone sharing and the player
// list check against the relay's presences.
#include <gtest/gtest.h>

#include "core/GlobalVars.h"
#include "net/party/GameSpecRecord.h"
#include "net/party/tests/PartyTestSupport.h"

namespace scrivora::party_test {
namespace {

std::vector<std::string> Ids(const GameSpec& spec) { return spec.PlayerIdsAtStartOfGame(); }

// The join number decides the order in which SpecValidator appends players it did not have yet;
// the nickname is the same for all of them.
SkiffPresence Presence(std::string id, std::int32_t joinNumber) {
    SkiffPresence presence(std::move(id), "nick");
    presence.PlayerNumber = joinNumber;
    return presence;
}

TEST(GameSpecTest, MinPlayersByModeAndStreamingHost) {
    struct Case {
        GameMode mode;
        bool streamingHost;
        int expected;
    };
    // A streaming host lowers the minimum for Sync from 2 to 1 but leaves Chain at 4. The last row
    // casts a bare number to the enum and expects 4, the same as Chain.
    const Case cases[] = {{GameMode::Sync, true, 1},
                          {GameMode::Sync, false, 2},
                          {GameMode::Chain, true, 4},
                          {GameMode::ML, false, 1},
                          {GameMode::OnlyLobbyDrawing, false, 17},
                          {GameMode::AIBattleRoyal, false, 1},
                          {static_cast<GameMode>(9), false, 4}};
    for (const Case& c : cases) {
        GameSpec spec;
        spec.Mode = c.mode;
        auto host = std::make_shared<GameSpecPlayer>("host", "", true);
        // The flag sits on the host's player entry, not on the settings record, so MinPlayers()
        // has to find it in the player list.
        host->IsStreaming = c.streamingHost;
        spec.PlayersAtStartOfGame.push_back(host);
        EXPECT_EQ(spec.MinPlayers(), c.expected) << static_cast<int>(c.mode);
    }
}

TEST(GameSpecTest, SceneNameFollowsTheMode) {
    GameSpec spec;
    spec.Mode = GameMode::ML;
    EXPECT_EQ(spec.SceneName(), GlobalVars::SCENE_ACTIVE_PLATFORM_ML());
    spec.Mode = GameMode::Sync;
    EXPECT_EQ(spec.SceneName(), GlobalVars::SCENE_ACTIVE_PLATFORM_SYNC());
    // This mode has no scene of its own in this check: it shares the one for Chain.
    spec.Mode = GameMode::AIBattleRoyal;
    EXPECT_EQ(spec.SceneName(), GlobalVars::SCENE_ACTIVE_PLATFORM_CHAIN());
}

TEST(GameSpecTest, PartHashesStartAt17OrContinueTheCallersHasher) {
    GameSpec spec;
    // The default mode adds 0 to the start value: 17 * 31 + 0 = 527. Sync adds 1 and gives 528.
    EXPECT_EQ(spec.GetGameModeHashCode(), 527);
    spec.Mode = GameMode::Sync;
    EXPECT_EQ(spec.GetGameModeHashCode(), 528);

    DeterministicHasher hasher;
    hasher.Add(std::int32_t{5});
    // With a hasher passed in, the mode is added to what is already there: 17 * 31 + 5 = 532, then
    // 532 * 31 + 1 = 16493. The caller's hasher itself advances, so several parts can be chained
    // through it.
    const std::int32_t running = spec.GetGameModeHashCode(&hasher);
    EXPECT_EQ(running, (17 * 31 + 5) * 31 + 1);
    EXPECT_EQ(hasher.GetHashCode(), running);
}

TEST(GameSpecTest, WholeHashNoticesChangesOfEveryPart) {
    GameSpec spec;
    spec.PlayersAtStartOfGame.push_back(std::make_shared<GameSpecPlayer>("a", "char", false));
    const std::int32_t before = spec.GetHashCode();
    const std::int32_t modifiers = spec.GetGameModifierHashCode();

    spec.PlayersAtStartOfGame[0]->Ready = true;
    EXPECT_NE(spec.GetHashCode(), before);
    spec.PlayersAtStartOfGame[0]->Ready = false;
    // Undoing the change brings the old value back, so the hash depends on the contents and not on
    // how often they were edited.
    EXPECT_EQ(spec.GetHashCode(), before);

    spec.BrushOptions.FastMode = true;
    EXPECT_NE(spec.GetGameModifierHashCode(), modifiers);
    EXPECT_NE(spec.GetHashCode(), before);
    // Put back so that the ban below is the only difference from the state hashed in before.
    spec.BrushOptions.FastMode = false;

    spec.BannedPlayerIds.insert("b");
    EXPECT_NE(spec.GetHashCode(), before);
    // Locking the lobby redraws every player row.
    const std::int32_t row = spec.PlayersAtStartOfGame[0]->GetHashCodeFull(spec);
    spec.IsLobbyLocked = true;
    // The entry itself has not changed. The lock reaches its hash through the spec passed as an
    // argument, so a row's full hash is only comparable when the settings are taken into account.
    EXPECT_NE(spec.PlayersAtStartOfGame[0]->GetHashCodeFull(spec), row);
}

TEST(GameSpecTest, CloneSharesEntriesButNotTheContainers) {
    GameSpec spec;
    spec.PlayersAtStartOfGame.push_back(std::make_shared<GameSpecPlayer>("a", "", false));
    GameSpec copy = spec.Clone();
    // The clone copies the shared pointers, so a write to an entry through either record is seen
    // in both. Code that needs an independent player must copy the entry itself.
    copy.PlayersAtStartOfGame[0]->Ready = true;
    EXPECT_TRUE(spec.PlayersAtStartOfGame[0]->Ready);
    copy.PlayersAtStartOfGame.push_back(std::make_shared<GameSpecPlayer>("b", "", false));
    copy.BannedPlayerIds.insert("c");
    // The vector and the set are separate objects, so adding to the copy's list or bans does not
    // reach the original.
    EXPECT_EQ(spec.PlayersAtStartOfGame.size(), 1u);
    EXPECT_TRUE(spec.BannedPlayerIds.empty());
}

TEST(GameSpecTest, EntriesAreEqualByUserIdAndLookedUpExactly) {
    GameSpecPlayer a("id", "one", false);
    GameSpecPlayer b("id", "two", true);
    // The two differ in avatar and in the last constructor argument, yet compare equal. Their hash
    // codes must then match too, or hashed containers would treat them as different players.
    EXPECT_TRUE(a == b);
    EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
    EXPECT_FALSE(a.Equals(nullptr));

    GameSpec spec;
    spec.PlayersAtStartOfGame = {std::make_shared<GameSpecPlayer>(a), std::make_shared<GameSpecPlayer>(b)};
    // Both entries have this id, and the lookup returns the first in list order, the one with
    // avatar "one".
    EXPECT_EQ(spec.GetPlayerFromGameSpec("id")->AvatarId, "one");
    // The comparison is case-sensitive, and a miss gives a null pointer that callers have to
    // check.
    EXPECT_EQ(spec.GetPlayerFromGameSpec("ID"), nullptr);
    EXPECT_EQ(a.ToString(), "GameSpecPlayer id");

    a.PlatformInfo = std::make_shared<UserPlatformInfo>(UserPlatformInfo{StorePlatform::IOS, ""});
    EXPECT_TRUE(a.IsMobile());
    a.PlatformInfo->Platform = StorePlatform::Steam;
    EXPECT_FALSE(a.IsMobile());
    // No platform info was assigned to b, and that counts as not mobile.
    EXPECT_FALSE(b.IsMobile());
}

TEST(GameSpecTest, BrushOptionsText) {
    BrushOptions options;
    options.ColorMode = GameColorMode::RGB;
    options.StrokeMode = GameSpecialMode::Weight;
    options.STime = 60;
    options.SGuessTime = 30;
    options.MultipleBrushes = true;
    // Booleans are expected as True and False with a capital letter. FastMode was not set above,
    // so its default appears in the text.
    EXPECT_EQ(options.ToString(),
              "ColorMode: RGB, StrokeMode: Weight, RoundTime: 60, GuessTime: 30, MultiBrush: True, FastMode: False");
}

TEST(GameSpecTest, AsStringIsTheRecordAsJson) {
    DeclareAllForTests();
    GameSpec spec;
    spec.RoomCode = "QW12";
    const std::string text = spec.AsString(false);
    auto json = platform::ParseJson(text);
    ASSERT_TRUE(json.has_value()) << text;
    EXPECT_EQ((*json)["RoomCode"], "QW12");
    // The limit was not set here: the default of 16 is written out all the same.
    EXPECT_EQ((*json)["PlayerLimit"], 16);
    EXPECT_NE(spec.AsString(true).find('\n'), std::string::npos);
}

TEST(SpecValidatorTest, RemovesDepartedAndAppendsConnectedPlayersInJoinOrder) {
    GameSpec spec;
    spec.PlayersAtStartOfGame = {std::make_shared<GameSpecPlayer>("A", "ava", true),
                                 std::make_shared<GameSpecPlayer>("B", "avb", true)};
    // B is not connected and goes. A stays first although its join number is 3, since join numbers
    // only order the newcomers: C with 1, then L with 2.
    const std::vector<SkiffPresence> connected = {Presence("A", 3), Presence("C", 1), Presence("L", 2)};
    SpecValidator::CheckAndFix(&spec, connected);
    EXPECT_EQ(Ids(spec), (std::vector<std::string>{"A", "C", "L"}));
    EXPECT_EQ(spec.PlayersAtStartOfGame[0]->AvatarId, "ava");  // kept as it was
    EXPECT_EQ(spec.PlayersAtStartOfGame[1]->AvatarId, "");
    // An appended player starts with an empty avatar id and not ready, whatever the other entries
    // hold.
    EXPECT_FALSE(spec.PlayersAtStartOfGame[1]->Ready);
}

TEST(SpecValidatorTest, KeepsTheOrderOfStayingEntriesAndRemovesEveryDuplicateOfAGonePlayer) {
    GameSpec spec;
    spec.PlayersAtStartOfGame = {
        std::make_shared<GameSpecPlayer>("Z", "", false), std::make_shared<GameSpecPlayer>("G", "", false),
        std::make_shared<GameSpecPlayer>("Y", "", false), std::make_shared<GameSpecPlayer>("G", "", false)};
    // Equal join numbers keep their order: X before W.
    const std::vector<SkiffPresence> connected = {Presence("Y", 1), Presence("Z", 2), Presence("X", 5),
                                                  Presence("W", 5)};
    SpecValidator::CheckAndFix(&spec, connected);
    // Both G entries are gone, and Z still precedes Y although Y joined earlier. Sorting the whole
    // list by join number would give Y, Z, X, W instead.
    EXPECT_EQ(Ids(spec), (std::vector<std::string>{"Z", "Y", "X", "W"}));
    SpecValidator::CheckAndFix(nullptr, connected);  // nothing to do
}

}  // namespace
}  // namespace scrivora::party_test
